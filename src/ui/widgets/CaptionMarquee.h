#pragma once

#include "anim/TitleMarquee.h"

#include <QObject>

class QTimer;
class QWidget;

// The scrolling caption of a window: tmrTitel (600 ms) moves the caption one character to the left
// at every tick. A child of its window; it runs until the window is destroyed, hidden or not.
class CaptionMarquee : public QObject {
    Q_OBJECT
public:
    explicit CaptionMarquee(QWidget* window);

    // Builds the text from the caption shown now and sets tmrTitel going; a running tmrTitel keeps
    // its period.
    void start();
    // Builds the text again from the caption shown now (an exercise screen's load step).
    void rebuild();
    QTimer* tmrTitel() const { return tmrTitel_; }

private:
    QWidget* window_;
    TitleMarquee marquee_;
    QTimer* tmrTitel_;
};
