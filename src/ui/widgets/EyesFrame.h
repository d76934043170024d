#pragma once

#include "anim/WatchingEyes.h"
#include "ui/Picture.h"

#include <QObject>

#include <array>

class DesignArea;
class PictureBox;
class Pointer;
class QTimer;
class QWidget;

// The watching eyes on an exercise screen, built on its design area: the frame fraOgen holds the
// eyeballs Picture1, which holds the pupils pupils(0) and pupils(1) and over them the lids imgOgen;
// lidFrames(0) to lidFrames(3) keep the four lid frames. tmrOgen1 (100 ms) moves the pupils after
// the cursor, tmrOgen2 blinks; both run from the creation until the screen is destroyed, hidden or
// not. A tick repaints only the eyes, and only when something changed there. Decoration only: the
// eyes take no input. While the cursor stands still over the program's windows (the pointer tells
// every move there), ten ticks of 100 ms in a row that find it in the same place slow tmrOgen1 to a
// tick a second; the first move puts it back to 100 ms at once, so the pupils follow a move as soon
// as before. An idle screen wakes once a second for the eyes, not ten times.
class EyesFrame : public QObject {
    Q_OBJECT
public:
    // `pointer` outlives the eyes.
    EyesFrame(DesignArea* area, const Pointer& pointer);

    // The set-up of the screen's load step: the pupils' travel from the controls and the screen's
    // size now; the blink goes on closing.
    void setUp();

    const WatchingEyes& logic() const { return eyes_; }
    QTimer* followTimer() const { return followTimer_; }
    QTimer* blinkTimer() const { return blinkTimer_; }

    QWidget* eyesFrame = nullptr;
    PictureBox* eyeballPicture = nullptr;
    std::array<PictureBox*, 2> pupils {};
    PictureBox* lidsOverlay = nullptr;
    std::array<PictureBox*, WatchingEyes::frames> lidFrames {};

protected:
    // A resized picture gets its drawing rendered anew at its size.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow();
    void blink();
    void followQuickly();

    // tmrOgen1 while the cursor stands still; ticks in the same place before it slows down.
    static constexpr int stillMs = 1000;
    static constexpr int stillTicks = 10;

    DesignArea* area_;
    const Pointer& pointer_;
    WatchingEyes eyes_;
    // The drawings; the boxes show them rendered at their size in device pixels, so a tick that
    // repaints the eyes copies bitmaps instead of drawing the vectors again.
    Picture eyeballs_;
    Picture pupil_;
    std::array<Picture, WatchingEyes::frames> lids_;
    QTimer* followTimer_;
    QTimer* blinkTimer_;
    QPoint lastCursor_ { -1, -1 };
    int stillFor_ = 0; // ticks in a row that found the cursor where it was
};
