#pragma once

#include <QHash>
#include <QObject>

#include <functional>

class QEvent;
class QWidget;
class Screen;

// The one input gate of the program (see Screen). Qt delivers events already queued for a window
// after the program has hidden or closed it, and the window system delivers the second click of a
// double click to whatever appeared under the mouse after the first: decided here once, for every
// screen and every control, rather than in each handler. A filter rather than disabling controls:
// disabling would repaint them in their disabled look, take the keyboard focus off them and change
// what they report as enabled, which the screens themselves decide.
class InputGate final : public QObject {
public:
    using QObject::QObject;

    // The gate, installed on the application at the first call; null without an application.
    static InputGate* get();

    // A function's own static: set from a test's static initialiser, it must exist by then.
    static std::function<qint64()>& clock();
    static inline bool appearingRule = true;
    static inline bool timersHeld = false;

    // Whether a press on `w` counts now: its screen takes input, and nothing has just appeared.
    bool takesPress(const QWidget* w);

    // Nothing between `w` and its window appeared less than the double-click interval ago. A
    // window floating above a screen is judged on its own.
    bool settled(const QWidget* w);

    // The innermost screen that holds `o` (a control, a timer, or the screen itself).
    static const Screen* owner(const QObject* o);

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    static qint64 now();
    static int interval();
    // Input for a widget of a screen that is hidden or closing.
    static bool shut(const QObject* receiver);
    void appeared(const QObject* o);
    // The screen's own keys, after the hidden-screen rule; a key that presses a button asks
    // takesPress() through KeyAccess.
    static bool key(QWidget* target, QEvent* event);

    QHash<const QObject*, qint64> appeared_;
    bool pressRefused_ = false;
};
