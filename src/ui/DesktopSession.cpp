#include "ui/DesktopSession.h"

#include <QByteArray>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The user bus that libdbus looks for when DBUS_SESSION_BUS_ADDRESS is unset: a socket of ours
// at $XDG_RUNTIME_DIR/bus (the same test libdbus makes before it falls back to autolaunch).
bool hasUserBus()
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (runtime.isEmpty())
        return false;
    struct stat st { };
    const QByteArray bus = runtime + "/bus";
    return ::lstat(bus.constData(), &st) == 0 && S_ISSOCK(st.st_mode) && st.st_uid == ::getuid();
}

} // namespace

void prepareDesktopSession()
{
    // libdbus treats an empty address as no address.
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS") && !hasUserBus())
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    // Qt 6.4's own title bar on Wayland carries close, maximise and minimise buttons whatever the
    // window asks for. The variable is read by the Wayland plugin only; a user's own value stays.
    if (!qEnvironmentVariableIsSet("QT_WAYLAND_DISABLE_WINDOWDECORATION"))
        qputenv("QT_WAYLAND_DISABLE_WINDOWDECORATION", "1");
}
