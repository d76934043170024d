#pragma once

#include "anim/TitleMarquee.h"

#include <QObject>

class QTimer;
class QWidget;

// The scrolling caption of a window: tmrTitel (600 ms) moves the caption one character to the left
// at every tick. A child of its window; it runs until the window is destroyed, hidden or not. A
// hidden window's caption is seen nowhere, so while the window is hidden the ticks go on without
// telling the window system (each change is a message to the display server and one back); the
// window shows the caption of the latest tick the moment it is shown again.
class CaptionMarquee : public QObject {
    Q_OBJECT
public:
    explicit CaptionMarquee(QWidget* window);

    // Builds the text from the caption shown now and sets tmrTitel going; a running tmrTitel keeps
    // its period.
    void start();
    // Builds the text again from the caption shown now (an exercise screen's load step).
    void rebuild();
    QTimer* captionTimer() const { return captionTimer_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void tick();
    // The window takes the caption of the latest tick, if it has not yet.
    void catchUp();

    QWidget* window_;
    TitleMarquee marquee_;
    QTimer* captionTimer_;
    bool behind_ = false; // ticks the hidden window has not shown yet
};
