#pragma once

#include <QPoint>
#include <QPointF>
#include <QSize>
#include <QSizeF>

#include <array>

// The watching eyes of an exercise screen: two pupils that follow the mouse cursor over the whole
// screen (tmrOgen1, every 100 ms) and lids that blink (tmrOgen2: 3000 ms open, then five frames of
// 100 ms each, lid frames 1, 2, 3, 2, 1: closing and opening again). Places and sizes are in twips;
// pupil places are relative to the eyeball picture Picture1, the container of the pupils and the
// lids.
class WatchingEyes {
public:
    // The controls as they are built (twips).
    static constexpr double pictureWidth = 1455; // Picture1, imgOgen and the lid frames
    static constexpr double pictureHeight = 735;
    static constexpr double pupilSize = 375; // pupils(0) and pupils(1), square
    static constexpr QPointF pupilDesign[2] = { { 120, 240 }, { 840, 240 } };
    static constexpr int frames = 4; // lid frames lidFrames(0) (open) to lidFrames(3) (closed)
    static constexpr int openMs = 3000; // tmrOgen2 while the eyes are open
    static constexpr int frameMs = 100; // tmrOgen2 while they blink
    static constexpr int followMs = 100; // tmrOgen1

    // The geometry the set-up reads from the controls (twips).
    struct Controls {
        QPointF lidsPos { 0, 0 };
        double lidsWidth = pictureWidth;
        QSizeF pupil[2] = { { pupilSize, pupilSize }, { pupilSize, pupilSize } };
    };

    // The set-up, the first part of the screen's load step: the travel of the pupils from the
    // controls' geometry and the screen's size in pixels (taken now; a later change of resolution
    // counts from the next load step on). Sets the blink direction to closing; the frame shown and
    // the blink interval stay as they are.
    void setUp(const Controls& controls, QSize screenPixels);

    // tmrOgen1: places both pupils for the cursor at `cursor` (screen pixels, origin at the top
    // left of the primary screen). Linear over the whole screen and not clamped: a cursor beyond
    // the screen (a second monitor) takes the pupils out of their travel. Returns whether a pupil
    // moved.
    bool follow(QPoint cursor);

    // tmrOgen2: one blink step: the next lid frame, the direction reversed at either end, and the
    // interval for the frame now shown (3000 ms when open, else 100 ms).
    void blink();

    // Left-top corner of pupils(i), twips in Picture1. The design places until the first tick.
    QPointF pupil(int i) const { return pupil_.at(static_cast<std::size_t>(i)); }
    // The lid frame shown: 0 open ... 3 closed.
    int lidFrame() const { return lidFrame_; }
    // +1 closing, -1 opening.
    int lidStep() const { return lidStep_; }
    // The interval of tmrOgen2 in ms.
    int interval() const { return interval_; }

    float pupilLeft(int i) const { return pupilLeft_.at(static_cast<std::size_t>(i)); }
    float pupilTop() const { return pupilTop_; }
    float pupilTravel() const { return pupilTravel_; }
    float screenWidth() const { return screenWidth_; }
    float screenHeight() const { return screenHeight_; }

private:
    std::array<float, 2> pupilLeft_ {};
    float pupilTop_ = 0;
    float pupilTravel_ = 0;
    float screenWidth_ = 0;
    float screenHeight_ = 0;
    int lidFrame_ = 0;
    int lidStep_ = 1;
    int interval_ = openMs;
    std::array<QPointF, 2> pupil_ { pupilDesign[0], pupilDesign[1] };
};
