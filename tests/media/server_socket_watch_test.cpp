// Where the sound servers' sockets are looked for, and that their appearance is seen: in a folder
// that exists, in one that comes later, and not for other files.

#include "media/sdl/ServerSocketWatch.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <string>
#include <vector>

class ServerSocketWatchTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void socketsFromEnvironment_data();
    void socketsFromEnvironment();
    void seesASocketAppear();
};

void ServerSocketWatchTest::socketsFromEnvironment_data()
{
    QTest::addColumn<QByteArrayList>("environment"); // NAME=value
    QTest::addColumn<QByteArrayList>("sockets");
    QTest::newRow("runtime folder")
        << QByteArrayList { "XDG_RUNTIME_DIR=/run/user/7" }
        << QByteArrayList { "/run/user/7/pulse/native", "/run/user/7/pipewire-0" };
    QTest::newRow("no runtime folder") << QByteArrayList {} << QByteArrayList {};
    QTest::newRow("servers named") << QByteArrayList { "XDG_RUNTIME_DIR=/r",
        "PULSE_SERVER=tcp:host unix:/p/native /q/native", "PIPEWIRE_REMOTE=/w/socket" }
                                   << QByteArrayList { "/p/native", "/q/native", "/w/socket" };
    QTest::newRow("a remote server only") << QByteArrayList { "PULSE_SERVER=tcp:host",
        "PIPEWIRE_RUNTIME_DIR=/w", "PIPEWIRE_REMOTE=pipewire-1" }
                                          << QByteArrayList { "/w/pipewire-1" };
    QTest::newRow("PulseAudio's own folder") << QByteArrayList { "XDG_RUNTIME_DIR=/r",
        "PULSE_RUNTIME_PATH=/p" } << QByteArrayList { "/p/native", "/r/pipewire-0" };
}

void ServerSocketWatchTest::socketsFromEnvironment()
{
    QFETCH(QByteArrayList, environment);
    QFETCH(QByteArrayList, sockets);
    for (const char* name : { "XDG_RUNTIME_DIR", "PULSE_SERVER", "PULSE_RUNTIME_PATH",
             "PIPEWIRE_REMOTE", "PIPEWIRE_RUNTIME_DIR" })
        qunsetenv(name);
    for (const QByteArray& setting : environment) {
        const qsizetype equals = setting.indexOf('=');
        qputenv(setting.left(equals).constData(), setting.mid(equals + 1));
    }
    QByteArrayList found;
    for (const std::string& socket : ServerSocketWatch::socketsFromEnvironment())
        found << QByteArray::fromStdString(socket);
    QCOMPARE(found, sockets);
}

void ServerSocketWatchTest::seesASocketAppear()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string run = dir.path().toStdString();
    ServerSocketWatch watch({ run + "/pulse/native", run + "/pipewire-0" });
    QVERIFY(watch.fd() >= 0);
    QVERIFY(!watch.socketAppeared());

    // Other files, and the folder that a socket will be in, are not a socket.
    writeFile(dir, QStringLiteral("pipewire-0.lock"), "");
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("pulse")));
    QVERIFY(!watch.socketAppeared());
    writeFile(dir, QStringLiteral("pulse/pid"), "1");
    QVERIFY(!watch.socketAppeared());

    // In the folder that came later, and in the one watched from the start; again after a restart.
    writeFile(dir, QStringLiteral("pulse/native"), "");
    QVERIFY(watch.socketAppeared());
    QVERIFY(!watch.socketAppeared());
    writeFile(dir, QStringLiteral("pipewire-0"), "");
    QVERIFY(watch.socketAppeared());
    QVERIFY(QFile::remove(dir.filePath(QStringLiteral("pipewire-0"))));
    writeFile(dir, QStringLiteral("pipewire-0"), "");
    QVERIFY(watch.socketAppeared());

    // The folder goes and comes back with its socket at once.
    QVERIFY(QDir(dir.filePath(QStringLiteral("pulse"))).removeRecursively());
    QVERIFY(!watch.socketAppeared());
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("pulse")));
    writeFile(dir, QStringLiteral("pulse/native"), "");
    QVERIFY(watch.socketAppeared());
}

QTEST_GUILESS_MAIN(ServerSocketWatchTest)
#include "server_socket_watch_test.moc"
