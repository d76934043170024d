#pragma once

#include <QObject>
#include <QWidget>

#include <functional>
#include <utility>

// The announcer's one-pixel notice: it paints nothing and takes no clicks; its accessible name is
// the latest message, and a screen reader is told it is a notification.
class AnnouncerNotice : public QWidget {
    Q_OBJECT
public:
    explicit AnnouncerNotice(QWidget* parent);
};

// Tells assistive technology (a screen reader) what changed on a screen without a click: a
// judgement, a score, the seconds left. Up to Qt 6.7, each message is shown afresh as a
// notification (its accessible name the message), which Orca reads out as soon as it shows: the
// value and name changes of a plain label it does not read, and Qt 6.4's bridge drops the first.
// From Qt 6.8 on, Qt's announcement event carries it instead.
class Announcer : public QObject {
    Q_OBJECT
public:
    explicit Announcer(QWidget* parent);

    // Queues `text`; what is said during one event goes out as one message when it is over.
    void say(const QString& text);
    // As say(), once the window is active: a screen reader reads a window's name and focus as it
    // is activated, and would cut short what was said before. At once when it is active already.
    void sayWhenActive(const QString& text);
    // What say() queued and has not told yet, no longer queued: for sayWhenActive() after a modal
    // box, which takes the screen reader to itself while it is up.
    QString takeQueued() { return std::exchange(pending_, QString()); }
    // What to say again each time the window is active again after another window of the program
    // (the help, the unit ladder, a message box) had the keyboard: what the pupil was doing there.
    // An empty text says nothing.
    void setOnReturn(std::function<QString()> onReturn) { onReturn_ = std::move(onReturn); }
    AnnouncerNotice* notice() const { return notice_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void tell();

    AnnouncerNotice* notice_;
    QString pending_;
    QString whenActive_;
    std::function<QString()> onReturn_;
    bool away_ = false; // the window was active and has lost the keyboard since
};
