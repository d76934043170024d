#include "ui/DesktopSession.h"

#include <QTemporaryDir>
#include <QTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

// The session bus address the program leaves for libdbus: a session's own bus is kept (given in
// DBUS_SESSION_BUS_ADDRESS, or the user bus socket in XDG_RUNTIME_DIR), and only where libdbus
// would fall back to autolaunching a daemon of its own is the session bus disabled. And the title
// bar Qt would draw on Wayland.
namespace {

enum class Runtime { Unset, Empty, BusSocket, BusFile };

// Makes a listening Unix socket at `path`; the descriptor is closed by the caller.
int listenAt(const QByteArray& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.constData(), sizeof(address.sun_path) - 1);
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0
        || ::listen(fd, 1) != 0)
        return -1;
    return fd;
}

} // namespace

class DesktopSessionTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sessionBusAddress_data()
    {
        QTest::addColumn<QByteArray>("address"); // "-" for unset
        QTest::addColumn<Runtime>("runtime");
        QTest::addColumn<QByteArray>("expected"); // "-" for unset

        const QByteArray unset = "-";
        const QByteArray given = "unix:path=/run/user/1000/bus";
        QTest::newRow("address given") << given << Runtime::Empty << given;
        QTest::newRow("address given, user bus too") << given << Runtime::BusSocket << given;
        QTest::newRow("user bus socket") << unset << Runtime::BusSocket << unset;
        QTest::newRow("no runtime folder") << unset << Runtime::Unset << QByteArray("disabled:");
        QTest::newRow("runtime folder without bus")
            << unset << Runtime::Empty << QByteArray("disabled:");
        QTest::newRow("bus that is no socket")
            << unset << Runtime::BusFile << QByteArray("disabled:");
        QTest::newRow("empty address") << QByteArray() << Runtime::Empty << QByteArray("disabled:");
    }

    void sessionBusAddress()
    {
        QFETCH(QByteArray, address);
        QFETCH(Runtime, runtime);
        QFETCH(QByteArray, expected);

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QByteArray bus = QFile::encodeName(dir.path()) + "/bus";
        int socket = -1;
        if (runtime == Runtime::BusSocket) {
            socket = listenAt(bus);
            QVERIFY(socket >= 0);
        } else if (runtime == Runtime::BusFile) {
            QFile file(QString::fromLocal8Bit(bus));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        if (runtime == Runtime::Unset)
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir.path()));
        if (address == "-")
            qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        else
            qputenv("DBUS_SESSION_BUS_ADDRESS", address);

        prepareDesktopSession();

        if (socket >= 0)
            ::close(socket);
        if (expected == "-")
            QVERIFY(!qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"));
        else
            QCOMPARE(qgetenv("DBUS_SESSION_BUS_ADDRESS"), expected);
    }

    // No title bar of Qt's own on Wayland, unless the user asks for it.
    void waylandDecoration()
    {
        qunsetenv("QT_WAYLAND_DISABLE_WINDOWDECORATION");
        prepareDesktopSession();
        QCOMPARE(qgetenv("QT_WAYLAND_DISABLE_WINDOWDECORATION"), QByteArray("1"));
        qputenv("QT_WAYLAND_DISABLE_WINDOWDECORATION", "0");
        prepareDesktopSession();
        QCOMPARE(qgetenv("QT_WAYLAND_DISABLE_WINDOWDECORATION"), QByteArray("0"));
    }
};

QTEST_GUILESS_MAIN(DesktopSessionTest)
#include "desktop_session_test.moc"
