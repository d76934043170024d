#pragma once

#include "core/FatalError.h"

#include <QObject>

#include <utility>

class QTimer;

// The edge of every signal handler of the program. A FatalError thrown inside a click or tick
// handler stops here and goes to the program's one reporting mechanism (the Application's error
// box, then the end of the program with status 1); it never unwinds through Qt's signal emission.
// The other catch point is Application::notify: it takes what an event handler of a widget itself
// throws (a key press, a paint) and hands it to the same mechanism.
namespace Guard {

// Hands the failure to the program's Application. Under a plain QApplication (a widget test) it is
// logged as a critical message and the event loop is asked to end with status 1.
void report(const FatalError& error);

template <class Body> void run(Body&& body) noexcept
{
    try {
        std::forward<Body>(body)();
    } catch (const FatalError& error) {
        report(error);
    }
}

// connect() for a handler that takes no arguments, run behind the guard.
template <class Sender, class Signal, class Handler>
QMetaObject::Connection connect(
    const Sender* sender, Signal signal, const QObject* context, Handler handler)
{
    return QObject::connect(
        sender, signal, context, [handler = std::move(handler)]() mutable { run(handler); });
}

} // namespace Guard

// Switches a timer on or off. Switching on a timer that already runs leaves its period alone (a
// plain QTimer::start() would begin the period again).
void switchTimer(QTimer* timer, bool on);
