#include "ui/InputGate.h"

#include "ui/KeyAccess.h"
#include "ui/Screen.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QStyleHints>

#include <utility>

InputGate* InputGate::get()
{
    static QPointer<InputGate> gate;
    if (!gate && qApp) {
        gate = new InputGate(qApp);
        qApp->installEventFilter(gate);
    }
    return gate;
}

std::function<qint64()>& InputGate::clock()
{
    static std::function<qint64()> set;
    return set;
}

bool InputGate::takesPress(const QWidget* w)
{
    const Screen* screen = owner(w);
    return !(screen && !screen->takesInput()) && settled(w);
}

bool InputGate::settled(const QWidget* w)
{
    if (!appearingRule)
        return true;
    const qint64 t = now();
    for (const QWidget* c = w; c; c = c->parentWidget()) {
        const auto it = appeared_.constFind(c);
        if (it != appeared_.cend() && t - *it < interval())
            return false;
        if (c->isWindow())
            break;
    }
    return true;
}

const Screen* InputGate::owner(const QObject* o)
{
    for (; o; o = o->parent()) {
        if (const auto* screen = qobject_cast<const Screen*>(o))
            return screen;
    }
    return nullptr;
}

bool InputGate::eventFilter(QObject* receiver, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
        if (receiver->isWidgetType())
            appeared(receiver);
        return false;
    case QEvent::EnabledChange:
        if (receiver->isWidgetType() && static_cast<QWidget*>(receiver)->isEnabled())
            appeared(receiver);
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
        if (!receiver->isWidgetType())
            return false;
        // A refused press takes its release with it.
        pressRefused_ = !takesPress(static_cast<QWidget*>(receiver));
        return pressRefused_;
    case QEvent::MouseButtonRelease:
    case QEvent::TouchEnd:
    case QEvent::TabletRelease:
        if (std::exchange(pressRefused_, false))
            return true;
        return shut(receiver);
    case QEvent::KeyPress:
        if (shut(receiver))
            return true;
        return receiver->isWidgetType() && key(static_cast<QWidget*>(receiver), event);
    case QEvent::Wheel:
    case QEvent::TouchUpdate:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
        return shut(receiver);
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
    return screen && !screen->takesInput();
}

void InputGate::appeared(const QObject* o)
{
    const qint64 t = now();
    // Only the appearances of the last interval count; older ones are forgotten.
    if (appeared_.size() > 64)
        appeared_.removeIf([t](const auto& it) { return t - it.value() >= interval(); });
    appeared_.insert(o, t);
}

bool InputGate::key(QWidget* target, QEvent* event)
{
    auto* screen = const_cast<Screen*>(owner(target));
    if (!screen || !screen->keyAccess())
        return false;
    return screen->keyAccess()->handle(target, *static_cast<QKeyEvent*>(event));
}
