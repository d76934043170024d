#pragma once

#include <QObject>

class QLabel;
class QWidget;

// Tells assistive technology (a screen reader) what changed on a screen without a click: a
// judgement, a score, the seconds left. Each message goes out as an accessibility event of a live
// label of the screen: a value change carrying the text (with Qt 6.8 and later also an
// announcement). The label stays empty to the eye, one pixel in the screen's corner.
class Announcer : public QObject {
    Q_OBJECT
public:
    explicit Announcer(QWidget* parent);

    void say(const QString& text);
    QLabel* live() const { return live_; }

private:
    QLabel* live_;
};
