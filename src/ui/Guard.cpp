/*
 * Hands a failure to the running Application, or logs it and asks for an exit when the instance is
 * null or of another class.
 */
#include "ui/Guard.h"

#include "core/FatalError.h"
#include "ui/Application.h"

#include <QTimer>

namespace Guard {

void report(const FatalError& error)
{
    if (auto* app = qobject_cast<Application*>(QCoreApplication::instance())) {
        app->fail(error);
        return;
    }
    qCritical("%s", error.what());
    QCoreApplication::exit(1);
}

} // namespace Guard

void switchTimer(QTimer* timer, bool on)
{
    if (on == timer->isActive())
        return;
    if (on)
        timer->start();
    else
        timer->stop();
}
