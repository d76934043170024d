#pragma once

#include <QHash>
#include <QObject>
#include <QPointF>
#include <QPointer>

#include <functional>
#include <optional>

class KeyAccess;
class QEvent;
class QWidget;
class Screen;

// The one input gate of the program (see Screen). Qt delivers events already queued for a window
// after the program has hidden or closed it, and the window system delivers the second click of a
// double click to whatever appeared under the mouse after the first: decided here once, for every
// screen and every control, rather than in each handler. A filter rather than disabling controls:
// disabling would repaint them in their disabled look, take the keyboard focus off them and change
// what they report as enabled, which the screens themselves decide.
//
// A double press is the second of two presses of one kind (the same mouse button within the
// desktop's double-click distance, or the same key) that comes within the desktop's double-click
// interval of the first and lands on a control that appeared (was shown), was enabled or took the
// keyboard focus after the first began, itself or with a control or window holding it. Only that
// press is refused. A first press counts at any pace; a character typed on a keypad, and an
// assistive technology's action (which arrives as no press at all), are never a double press.
class InputGate final : public QObject {
public:
    using QObject::QObject;

    // The gate, installed on the application at the first call; null without an application.
    static InputGate* get();

    // A function's own static: set from a test's static initialiser, it must exist by then.
    static std::function<qint64()>& clock();
    static inline bool appearingRule = true;
    static inline bool timersHeld = false;

    // Whether the press being handled counts on `w`: its screen takes input, and the press is not
    // the second of a double press onto it. A refused press stays refused for any other control.
    bool takesPress(const QWidget* w);
    // Whether a character typed now reaches `w`: its screen takes input.
    static bool takesTyping(const QWidget* w);

    // The innermost screen that holds `o` (a control, a timer, or the screen itself).
    static const Screen* owner(const QObject* o);

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    // One press of the mouse (a button at a place on the screen) or of a key.
    struct Press {
        quint64 serial = 0; // counts the presses; what appears during one carries its serial
        qint64 at = 0; // the gate's clock, milliseconds
        bool pointer = false;
        int button = 0; // the mouse button, or the key
        QPointF global; // where the mouse was pressed, in screen pixels
        quint64 timestamp = 0; // the event's own, to tell a press passed on to a parent
        QPointer<QObject> receiver;
        bool refused = false;
    };
    // The serial and clock at which a control appeared, was enabled or took the focus.
    struct Appearance {
        quint64 serial = 0;
        qint64 at = 0;
    };

    static qint64 now();
    static int interval();
    // Input for a widget of a screen that is hidden or closing.
    static bool shut(const QObject* receiver);
    void appeared(const QObject* o);
    // Starts a new press, unless `event` is the one being handled, passed on to a parent.
    void begin(QObject* receiver, const QEvent* event);
    // The press being handled is the second of a double press onto `w`.
    bool secondOfPair(const QWidget* w) const;
    // The screen's own keys, after the hidden-screen rule; a key that presses a button asks
    // takesPress() through KeyAccess.
    static bool key(QWidget* target, QEvent* event);
    // The keyboard way into the screen that holds `o`, if it has one.
    static KeyAccess* keysOf(const QObject* o);

    QHash<const QObject*, Appearance> appeared_;
    std::optional<Press> previous_; // the last press that counted before the current one
    std::optional<Press> current_; // the press being handled, or the last one
    quint64 serial_ = 0;
    bool pressRefused_ = false;
};
