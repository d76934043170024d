/*
 * Filters events for the whole application and keeps from widgets the input their screen does not
 * take, as well as the second of two quick presses when it lands on something that only appeared
 * after the first. Each new press gets a serial number in begin(), and appeared() stamps controls
 * with the latest number; secondOfPair() compares the two. begin() must run before takesPress(),
 * which judges the current press. Key presses are recorded by the filter without that judgement
 * and go on to KeyAccess through key().
 */
#include "ui/InputGate.h"

#include "ui/KeyAccess.h"
#include "ui/Screen.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineF>
#include <QMouseEvent>
#include <QStyleHints>

#include <utility>

InputGate* InputGate::get()
{
    // The gate belongs to the application and dies with it; the QPointer then turns null, so a
    // later application gets a new gate. Without an application the result is null.
    static QPointer<InputGate> gate;
    if (!gate && qApp) {
        gate = new InputGate(qApp);
        qApp->installEventFilter(gate);
    }
    return gate;
}

// While this function is empty, now() uses a monotonic timer; one that is set must return
// milliseconds, the unit of interval().
std::function<qint64()>& InputGate::clock()
{
    static std::function<qint64()> set;
    return set;
}

bool InputGate::takesPress(const QWidget* w)
{
    const Screen* screen = owner(w);
    if (screen && !screen->takesInput())
        return false;
    // Once refused, a press stays refused for the widgets it is offered to next, so a parent does
    // not take what its child was denied.
    if (current_ && (current_->refused || secondOfPair(w))) {
        current_->refused = true;
        return false;
    }
    return true;
}

bool InputGate::takesTyping(const QWidget* w)
{
    return !shut(w);
}

bool InputGate::secondOfPair(const QWidget* w) const
{
    if (!appearingRule || !current_ || !previous_)
        return false;
    const Press& first = *previous_;
    const Press& second = *current_;
    if (second.at < first.at || second.at - first.at >= interval()
        || second.pointer != first.pointer || second.button != first.button)
        return false;
    if (second.pointer
        && QLineF(first.global, second.global).length()
            > QGuiApplication::styleHints()->mouseDoubleClickDistance())
        return false;
    // What appeared during the second press itself (a control it shows, the focus it moves) is
    // its own doing; what appeared from the first press on is what the second lands on.
    for (const QWidget* c = w; c; c = c->parentWidget()) {
        // If the first press has serial 5 and the second 6, a control stamped 5 makes the second
        // refused; one stamped 4 or 6 does not. Parents are checked up to the window, so a panel
        // that appeared covers what it holds.
        const auto it = appeared_.constFind(c);
        if (it != appeared_.cend() && it->serial >= first.serial && it->serial < second.serial)
            return true;
        if (c->isWindow())
            break;
    }
    return false;
}

const Screen* InputGate::owner(const QObject* o)
{
    for (; o; o = o->parent()) {
        if (const auto* screen = qobject_cast<const Screen*>(o))
            return screen;
    }
    return nullptr;
}

void InputGate::begin(QObject* receiver, const QEvent* event)
{
    Press press;
    press.at = now();
    press.receiver = receiver;
    if (event->type() == QEvent::KeyPress) {
        press.button = static_cast<const QKeyEvent*>(event)->key();
    } else {
        press.pointer = true;
        if (event->isPointerEvent()) {
            const auto* pointer = static_cast<const QPointerEvent*>(event);
            press.timestamp = pointer->timestamp();
            if (!pointer->points().isEmpty())
                press.global = pointer->points().first().globalPosition();
            if (event->isSinglePointEvent())
                press.button = static_cast<const QSinglePointEvent*>(event)->button();
        }
    }
    if (event->isInputEvent())
        press.timestamp = static_cast<const QInputEvent*>(event)->timestamp();
    // Qt hands an event that a control leaves alone on to its parent: the same press.
    if (current_ && current_->receiver && receiver->isWidgetType()
        && current_->receiver->isWidgetType() && current_->pointer == press.pointer
        && current_->button == press.button && current_->timestamp == press.timestamp
        && current_->global == press.global && current_->at == press.at
        && static_cast<QWidget*>(receiver)->isAncestorOf(
            static_cast<QWidget*>(current_->receiver.data())))
        return;
    // A refused press does not become the first of a pair: if 5 is accepted and 6 refused, 7 is
    // still measured against 5.
    if (current_ && !current_->refused)
        previous_ = current_;
    press.serial = ++serial_;
    current_ = press;
}

bool InputGate::eventFilter(QObject* receiver, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
        if (receiver->isWidgetType())
            appeared(receiver);
        return false;
    case QEvent::FocusIn:
        if (receiver->isWidgetType()) {
            appeared(receiver);
            if (KeyAccess* keys = keysOf(receiver))
                keys->focusIn(
                    static_cast<QWidget*>(receiver), static_cast<QFocusEvent*>(event)->reason());
        }
        return false;
    // A control that becomes enabled counts as new, just like one that is shown.
    case QEvent::EnabledChange:
        if (receiver->isWidgetType() && static_cast<QWidget*>(receiver)->isEnabled())
            appeared(receiver);
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
        // Qt also sends these to the native window object; only widgets count, so one press is not
        // recorded twice.
        if (!receiver->isWidgetType())
            return false;
        begin(receiver, event);
        if (KeyAccess* keys = keysOf(receiver))
            keys->pointerPressed();
        // A refused press takes its release with it.
        pressRefused_ = !takesPress(static_cast<QWidget*>(receiver));
        return pressRefused_;
    case QEvent::MouseButtonRelease:
    case QEvent::TouchEnd:
    case QEvent::TabletRelease:
        // The exchange clears the mark, so one refused press swallows one release.
        if (std::exchange(pressRefused_, false))
            return true;
        return shut(receiver);
    case QEvent::KeyPress:
        if (shut(receiver))
            return true;
        if (!receiver->isWidgetType())
            return false;
        // Repeats of a held key are not new presses, and would otherwise pair with the first.
        if (!static_cast<QKeyEvent*>(event)->isAutoRepeat())
            begin(receiver, event);
        return key(static_cast<QWidget*>(receiver), event);
    case QEvent::Wheel:
    case QEvent::TouchUpdate:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
        return shut(receiver);
    // Only the events are dropped; the timer itself keeps running. Timers without a screen above
    // them pass through even while timersHeld is set.
    case QEvent::Timer:
        // A hidden screen's timers go on (its marquee and eyes); a closing screen's stop, and
        // every screen's while the program reports its error.
        if (const Screen* screen = owner(receiver))
            return timersHeld || screen->isClosing();
        return false;
    default:
        return false;
    }
}

qint64 InputGate::now()
{
    static QElapsedTimer monotonic;
    if (clock())
        return clock()();
    if (!monotonic.isValid())
        monotonic.start();
    return monotonic.elapsed();
}

int InputGate::interval()
{
    return QGuiApplication::styleHints()->mouseDoubleClickInterval();
}

bool InputGate::shut(const QObject* receiver)
{
    if (!receiver->isWidgetType())
        return false;
    const Screen* screen = owner(receiver);
    // A widget with no screen above it counts as open.
    return screen && !screen->takesInput();
}

void InputGate::appeared(const QObject* o)
{
    const qint64 t = now();
    // An appearance counts only from the press before the current one on, and only within the
    // interval: older ones are forgotten.
    if (appeared_.size() > 64) {
        // Entries from before previous_ cannot match a later press, as serials only grow. Without
        // a previous press, age alone removes them.
        const quint64 oldest = previous_ ? previous_->serial : 0;
        appeared_.removeIf([t, oldest](const auto& it) {
            return it.value().serial < oldest || t - it.value().at >= interval();
        });
    }
    // A repeated appearance overwrites the earlier stamp.
    appeared_.insert(o, { serial_, t });
}

KeyAccess* InputGate::keysOf(const QObject* o)
{
    const Screen* screen = owner(o);
    return screen ? screen->keyAccess() : nullptr;
}

bool InputGate::key(QWidget* target, QEvent* event)
{
    KeyAccess* keys = keysOf(target);
    return keys && keys->handle(target, *static_cast<QKeyEvent*>(event));
}
