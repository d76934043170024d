#pragma once

#include "anim/HelpScroller.h"
#include "ui/Screen.h"

#include <QImage>
#include <QStaticText>

#include <vector>

class Folders;
class Navigator;
class QPushButton;
class QTimer;

// The visible scroller picEinde with the two hidden surfaces behind it: the backdrop
// (backdrop, drawn by TekenVerloop once per set-up) and the frame buffer (frameBuffer) in which
// every frame is composed before it is copied onto the visible picture in one piece. The surfaces
// hold device pixels of the picture's inner box; the scroller's design pixels (HelpScroller::W x
// HelpScroller::H) are scaled onto them, so a larger window shows the same frame, only sharper.
class HelpPicture : public QWidget {
    Q_OBJECT
public:
    explicit HelpPicture(QWidget* parent);

    // The buffer's font: Arial 12 pt bold at 96 dpi, in design pixels.
    static QFont bufferFont();

    // Sizes the three surfaces to the picture's inner box (device pixels) and draws the backdrop
    // at that size; the visible picture turns black until the next frame. Done whenever the
    // picture changes size.
    void resizeSurfaces();
    // TekenVerloop on the backdrop.
    void drawBackdrop();
    // Clears the frame buffer to black.
    void clearBuffer();
    // Frame step 1: the backdrop onto the frame buffer.
    void copyBackdrop();
    // Lays out the lines of a newly read help text once (the set-up), for every frame to draw.
    void setLines(const QStringList& lines);
    // Frame step 2: every line of the scroller that reaches into the buffer, centred and coloured
    // by its height. The lines are those given to setLines().
    void drawLines(const HelpScroller& scroller);
    // Frame step 3: the frame buffer onto the visible picture, which is then refreshed.
    void present();

    const QImage& backdrop() const { return backdrop_; }
    const QImage& frameBuffer() const { return buffer_; }
    // What the pupil sees inside the border.
    const QImage& visibleImage() const { return visible_; }
    // Device pixels per design pixel.
    double scale() const { return scale_; }

protected:
    void resizeEvent(QResizeEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    QRect inner() const;

    QImage backdrop_;
    QImage buffer_;
    QImage visible_;
    double scale_ = 1.0;
    QFont font_;
    // The lines laid out in the buffer's font, and their widths in design pixels.
    std::vector<QStaticText> lines_;
    std::vector<double> widths_;
};

// The help screen frmHelp: a tool window that scrolls the help text (the program folder's
// Data/Help.txt) over a blue backdrop, one pixel every 100 ms (tmrVeld), and offers "Sluiten" once
// the whole text has passed. It floats above the screen that opened it (its parent) without
// blocking it; each opening is a window of its own.
class HelpWindow : public Screen {
    Q_OBJECT
public:
    // `folders` and `navigator` outlive the window. `parent` is the screen the help floats above.
    // "Sluiten" closes the window and tells the navigator (backFromHelp).
    HelpWindow(const Folders& folders, Navigator& navigator, QWidget* parent);

    // Shows the window and runs the set-up. A missing or unreadable help file, or one longer than
    // 3000 lines, throws FatalError; the caller closes the window then.
    void openHelp();

    QTimer* frameTimer() const { return frameTimer_; }
    QPushButton* closeButton() const { return closeButton_; }
    HelpPicture* helpPicture() const { return helpPicture_; }
    const HelpScroller& scroller() const { return scroller_; }
    // Where the set-up puts the window (outer top-left corner, screen pixels).
    QPoint startPlace() const;

    // One frame (a tick of tmrVeld).
    void scrollStep();

private:
    // The load step, run at opening and at the end of every pass.
    void setUp();

    const Folders& folders_;
    HelpScroller scroller_;
    HelpPicture* helpPicture_;
    QPushButton* closeButton_;
    QTimer* frameTimer_;
};
