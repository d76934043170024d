// The program's music and an effect through a real sound server with a null sink, recorded from
// the sink's monitor: heard before the server is killed, and heard again each time it has been
// started anew, without a new SdlAudio, on each of SDL's ways to a server: PulseAudio, PipeWire's
// PulseAudio server (pipewire-pulse) and PipeWire's own interface. The servers run in a private
// runtime folder, PipeWire's with a private D-Bus session bus. Everything is measured in recorded
// samples (the sink runs at its own pace); the waits only guard against a hang. A server that is
// not installed skips its rows.

#include "media/MidiPlayer.h"
#include "media/WavePlayer.h"
#include "media/sdl/SdlAudio.h"
#include "support/TestFiles.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

#include <algorithm>
#include <array>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <sys/prctl.h>
#include <unistd.h>
#include <utility>
#include <vector>

using PlayState = MidiPlayer::PlayState;

namespace {

constexpr int rate = 44100;
constexpr qint64 frameBytes = 4; // 16-bit stereo
constexpr double heardDbfs = -40.0;

enum class Kind { PulseAudio, PipeWirePulse, PipeWire };

// RMS level of interleaved 16-bit stereo, in dB below full scale.
double rmsDbfs(const std::int16_t* samples, qint64 count)
{
    if (count <= 0)
        return -999.0;
    double sum = 0;
    for (qint64 i = 0; i < count; ++i)
        sum += static_cast<double>(samples[i]) * samples[i];
    const double rms = std::sqrt(sum / static_cast<double>(count)) / 32768.0;
    return rms > 0 ? 20.0 * std::log10(rms) : -999.0;
}

bool installed(const QStringList& programs)
{
    return std::all_of(programs.begin(), programs.end(),
        [](const QString& p) { return !QStandardPaths::findExecutable(p).isEmpty(); });
}

// A process of a server, its output in a log of its own.
class Daemon {
public:
    ~Daemon() { kill(); }
    bool start(const QProcessEnvironment& env, const QString& log, const QString& program,
        const QStringList& arguments)
    {
        process_.setProcessEnvironment(env);
        // Ends with the test, however the test ends (a timeout's kill included).
        process_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
        process_.setStandardOutputFile(log, QIODevice::Append);
        process_.setStandardErrorFile(log, QIODevice::Append);
        process_.start(program, arguments);
        return process_.waitForStarted();
    }
    bool running() const { return process_.state() == QProcess::Running; }
    // As a crash: no goodbye to the clients.
    void kill()
    {
        if (process_.state() == QProcess::NotRunning)
            return;
        process_.kill();
        process_.waitForFinished();
    }

private:
    QProcess process_;
};

// A sound server of our own with a null sink named "probe" as the default sink, its socket in a
// private runtime folder (the test process's XDG_RUNTIME_DIR, set by the test), no autospawn.
// PulseAudio: one process, anonymous clients, no D-Bus. PipeWire: pipewire, wireplumber and
// pipewire-pulse (through which parec records) on a D-Bus session bus of their own.
class Server {
public:
    Server(Kind kind, const QTemporaryDir& dir)
        : kind_(kind)
        , dir_(dir)
    {
        QDir(dir_.path()).mkpath(QStringLiteral("run"));
        QFile::setPermissions(run(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QDir(dir_.path()).mkpath(QStringLiteral("home"));
        QDir(dir_.path()).mkpath(QStringLiteral("config/pipewire/pipewire.conf.d"));
        writeFile(dir_, QStringLiteral("server.pa"),
            "load-module module-null-sink sink_name=probe rate=44100 channels=2\n"
            "load-module module-native-protocol-unix auth-anonymous=1\n"
            "set-default-sink probe\n");
        writeFile(dir_, QStringLiteral("config/pipewire/pipewire.conf.d/probe.conf"),
            "context.objects = [\n"
            "    { factory = adapter\n"
            "        args = {\n"
            "            factory.name = support.null-audio-sink\n"
            "            node.name = probe\n"
            "            media.class = Audio/Sink\n"
            "            audio.position = [ FL FR ]\n"
            "            audio.rate = 44100\n"
            "            node.driver = true\n"
            "            priority.driver = 30000\n"
            "            priority.session = 30000\n"
            "        }\n"
            "    }\n"
            "]\n");
        writeFile(dir_, QStringLiteral("client.conf"), "autospawn = no\n");
        env_ = QProcessEnvironment::systemEnvironment();
        env_.insert(QStringLiteral("XDG_RUNTIME_DIR"), run());
        env_.insert(QStringLiteral("XDG_CONFIG_HOME"), dir_.filePath(QStringLiteral("config")));
        env_.insert(QStringLiteral("HOME"), dir_.filePath(QStringLiteral("home")));
        env_.insert(
            QStringLiteral("PULSE_CLIENTCONFIG"), dir_.filePath(QStringLiteral("client.conf")));
        env_.remove(QStringLiteral("PULSE_SERVER"));
        env_.remove(QStringLiteral("DISPLAY"));
        env_.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env_.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
            kind_ == Kind::PulseAudio
                ? QStringLiteral("disabled:")
                : QStringLiteral("unix:path=") + run() + QStringLiteral("/bus"));
    }
    ~Server() { kill(); }
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // What this process (the program, pactl and parec) needs to find the server.
    void useInThisProcess() const
    {
        for (const char* name : { "XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "HOME",
                 "PULSE_CLIENTCONFIG", "DBUS_SESSION_BUS_ADDRESS" })
            qputenv(name, env_.value(QString::fromLatin1(name)).toLocal8Bit());
        qunsetenv("PULSE_SERVER");
        qputenv("SDL_AUDIODRIVER", kind_ == Kind::PipeWire ? "pipewire" : "pulseaudio");
    }

    // Starts the server and waits until a client can play to its sink.
    bool start()
    {
        const QString log = dir_.filePath(QStringLiteral("server.log"));
        if (kind_ == Kind::PulseAudio) {
            if (!pulse_.start(env_, log, QStringLiteral("pulseaudio"),
                    { QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                        QStringLiteral("--use-pid-file=no"), QStringLiteral("-n"),
                        QStringLiteral("--log-target=stderr"), QStringLiteral("-F"),
                        dir_.filePath(QStringLiteral("server.pa")) }))
                return false;
        } else {
            if (!bus_.running()
                && !bus_.start(env_, log, QStringLiteral("dbus-daemon"),
                    { QStringLiteral("--session"), QStringLiteral("--nofork"),
                        QStringLiteral("--nopidfile"),
                        QStringLiteral("--address=unix:path=") + run() + QStringLiteral("/bus") }))
                return false;
            // A killed pipewire leaves its socket behind: waiting for that one would start the
            // session manager before pipewire listens, and the session manager gives up at once
            // (the PulseAudio server still answers, with a sink that nothing ever links to).
            QFile::remove(run() + QStringLiteral("/pipewire-0"));
            if (!pipewire_.start(env_, log, QStringLiteral("pipewire"), {}))
                return false;
            // pipewire-pulse gives up when another client (pactl, the program) makes its folder
            // between its look and its mkdir.
            QDir(run()).mkpath(QStringLiteral("pulse"));
            QFile::setPermissions(run() + QStringLiteral("/pulse"),
                QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            // The session manager and the PulseAudio server connect to pipewire when it listens.
            if (!waitFor(run() + QStringLiteral("/pipewire-0"))
                || !wireplumber_.start(env_, log, QStringLiteral("wireplumber"), {})
                || !pipewirePulse_.start(env_, log, QStringLiteral("pipewire-pulse"), {}))
                return false;
        }
        // Ready once the sink is the default one (PipeWire's session manager makes it so); 30 s
        // at the most, a pactl that hangs included.
        const QDeadlineTimer deadline(30000);
        while (!deadline.hasExpired()) {
            QProcess info;
            info.setProcessEnvironment(env_);
            info.start(QStringLiteral("pactl"), { QStringLiteral("info") });
            if (!info.waitForFinished(
                    static_cast<int>(std::max<qint64>(1, deadline.remainingTime())))) {
                info.kill();
                info.waitForFinished();
                break;
            }
            if (info.exitCode() == 0 && info.readAll().contains("Default Sink: probe\n"))
                return running();
            QTest::qWait(50);
        }
        return false;
    }

    // Whether every process of the server still runs (a session manager that gave up is not
    // seen by the PulseAudio clients, but no stream is linked without it).
    bool running() const
    {
        if (kind_ == Kind::PulseAudio)
            return pulse_.running();
        return bus_.running() && pipewire_.running() && wireplumber_.running()
            && pipewirePulse_.running();
    }

    // PipeWire's session manager alone.
    void stopSessionManager() { wireplumber_.kill(); }
    bool startSessionManager()
    {
        return wireplumber_.start(
            env_, dir_.filePath(QStringLiteral("server.log")), QStringLiteral("wireplumber"), {});
    }

    void kill()
    {
        pulse_.kill();
        pipewire_.kill();
        wireplumber_.kill();
        pipewirePulse_.kill();
    }

    QString log() const
    {
        QFile f(dir_.filePath(QStringLiteral("server.log")));
        return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll().right(2000))
                                           : QString();
    }

private:
    QString run() const { return dir_.filePath(QStringLiteral("run")); }
    static bool waitFor(const QString& path)
    {
        const QDeadlineTimer deadline(10000);
        while (!QFile::exists(path) && !deadline.hasExpired())
            QTest::qWait(20);
        return QFile::exists(path);
    }

    const Kind kind_;
    const QTemporaryDir& dir_;
    QProcessEnvironment env_;
    Daemon pulse_;
    Daemon bus_;
    Daemon pipewire_;
    Daemon wireplumber_;
    Daemon pipewirePulse_;
};

// Records the null sink's monitor as 16-bit stereo at 44.1 kHz.
class Recording {
public:
    Recording()
    {
        process_.start(QStringLiteral("parec"),
            { QStringLiteral("--device=probe.monitor"), QStringLiteral("--format=s16le"),
                QStringLiteral("--rate=44100"), QStringLiteral("--channels=2"),
                QStringLiteral("--latency-msec=50") });
        process_.waitForStarted();
    }
    ~Recording()
    {
        process_.kill();
        process_.waitForFinished();
    }
    Recording(const Recording&) = delete;
    Recording& operator=(const Recording&) = delete;

    // Reads until `frames` more frames have been recorded (or the recorder has ended); returns
    // them. `during` runs first, on this thread, while the recorder goes on.
    std::vector<std::int16_t> next(qint64 frames, const std::function<void()>& during = {})
    {
        if (during)
            during();
        const qint64 wanted = buffered_.size() + frames * frameBytes;
        while (buffered_.size() < wanted) {
            if (!process_.waitForReadyRead(10000))
                break;
            buffered_.append(process_.readAll());
        }
        const qint64 taken = std::min<qint64>(wanted, buffered_.size()) / frameBytes * frameBytes;
        std::vector<std::int16_t> samples(static_cast<size_t>(taken / 2));
        std::memcpy(samples.data(), buffered_.constData(), static_cast<size_t>(taken));
        buffered_.remove(0, taken);
        return samples;
    }

private:
    QProcess process_;
    QByteArray buffered_;
};

// The first frame from which half a second of the recording is heard (RMS above heardDbfs), or -1.
qint64 firstHeardFrame(const std::vector<std::int16_t>& samples)
{
    constexpr qint64 window = rate / 2;
    const qint64 frames = static_cast<qint64>(samples.size() / 2);
    for (qint64 f = 0; f + window <= frames; f += rate / 20) {
        if (rmsDbfs(samples.data() + 2 * f, 2 * window) > heardDbfs)
            return f;
    }
    return -1;
}

// Records half a second at a time until the music is heard, or `frames` have gone by; returns the
// frame from which it is heard, or -1.
qint64 musicHeardWithin(Recording& recording, qint64 frames)
{
    std::vector<std::int16_t> samples;
    qint64 at = -1;
    while (at < 0 && static_cast<qint64>(samples.size() / 2) < frames) {
        const std::vector<std::int16_t> more = recording.next(rate / 2);
        if (more.empty())
            break;
        samples.insert(samples.end(), more.begin(), more.end());
        at = firstHeardFrame(samples);
    }
    qInfo("music %s frame %lld of the recording (%.2f s)", at < 0 ? "not heard by" : "heard from",
        static_cast<long long>(at < 0 ? frames : at),
        static_cast<double>(at < 0 ? frames : at) / rate);
    return at;
}

// An effect over silence: its own samples are heard.
bool effectHeard(Recording& recording, WavePlayer& player, const QByteArray& effect)
{
    // goed.wav lasts about half a second; the recording takes a second from the call on.
    const std::vector<std::int16_t> samples = recording.next(rate, [&] { player.play(effect); });
    const qint64 at = firstHeardFrame(samples);
    qInfo("effect heard %s", at < 0 ? "not" : "yes");
    return at >= 0;
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What the process writes to stderr while it lives (the file descriptor itself, so the C
// libraries' output is caught as well as ours).
class StderrCapture {
public:
    StderrCapture()
    {
        file_.open();
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        ::dup2(file_.handle(), STDERR_FILENO);
    }
    ~StderrCapture() { restore(); }
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    QByteArray text()
    {
        restore();
        file_.seek(0);
        return file_.readAll();
    }

private:
    void restore()
    {
        if (saved_ < 0)
            return;
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
        saved_ = -1;
    }
    QTemporaryFile file_;
    int saved_ = -1;
};

bool skipUnlessInstalled(Kind kind)
{
    if (!installed({ QStringLiteral("parec"), QStringLiteral("pactl") }))
        return false;
    if (kind == Kind::PulseAudio)
        return installed({ QStringLiteral("pulseaudio") });
    return installed({ QStringLiteral("pipewire"), QStringLiteral("wireplumber"),
        QStringLiteral("pipewire-pulse"), QStringLiteral("dbus-daemon") });
}

} // namespace

Q_DECLARE_METATYPE(Kind)

class SoundServerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void musicAndEffectsComeBackAfterRestarts_data();
    void musicAndEffectsComeBackAfterRestarts();
    void musicBackSoonAfterALongOutage_data();
    void musicBackSoonAfterALongOutage();
    void pipeWireWithoutSessionManager();

private:
    // Runs the server, a device on it with the music playing, and `check`.
    void withServer(Kind kind, SdlAudioOptions options,
        const std::function<void(Server&, SdlAudio&, const QByteArray& effect)>& check);
};

namespace {

void addServers(bool withDetectionOff)
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<bool>("detectLoss");
    const std::array<std::pair<const char*, Kind>, 3> kinds { { { "pulseaudio", Kind::PulseAudio },
        { "pipewire-pulse", Kind::PipeWirePulse }, { "pipewire", Kind::PipeWire } } };
    for (const auto& [name, kind] : kinds) {
        QTest::newRow(name) << kind << true;
        if (withDetectionOff)
            QTest::addRow("%s, loss detection off", name) << kind << false;
    }
}

} // namespace

void SoundServerTest::withServer(Kind kind, SdlAudioOptions options,
    const std::function<void(Server&, SdlAudio&, const QByteArray&)>& check)
{
    if (!skipUnlessInstalled(kind))
        QSKIP("this sound server (or parec and pactl) is not installed");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    Server server(kind, dir);
    server.useInThisProcess();
    QVERIFY2(server.start(), qPrintable(server.log()));

    const QString geluid = QStringLiteral(METRIVO_GELUID);
    const QByteArray effect = readAll(geluid + QStringLiteral("/goed.wav"));
    QVERIFY(!effect.isEmpty());

    // On PipeWire the first attempt may come before SDL has heard of the default sink.
    SdlAudio audio(options);
    QTRY_VERIFY_WITH_TIMEOUT(audio.deviceOpen(), 10000);
    MidiPlayer& music = audio.midiPlayer();
    music.setFileName(geluid + QStringLiteral("/cooleys.mid"));
    QTRY_VERIFY_WITH_TIMEOUT(music.playState() != PlayState::Other, 60000);
    QCOMPARE(music.playState(), PlayState::Playing);
    {
        Recording recording;
        QVERIFY(musicHeardWithin(recording, 5LL * rate) >= 0);
    }
    check(server, audio, effect);
}

void SoundServerTest::musicAndEffectsComeBackAfterRestarts_data()
{
    addServers(true);
}

// The server is killed and started again three times in a row; each time the music is heard
// again within five seconds of the restart, in recorded samples, and nothing is written on stderr
// meanwhile. With loss detection off the device stays silent after a restart: the check is not
// passed by luck.
void SoundServerTest::musicAndEffectsComeBackAfterRestarts()
{
    QFETCH(Kind, kind);
    QFETCH(bool, detectLoss);
    SdlAudioOptions options;
    options.detectLoss = detectLoss;
    withServer(kind, options, [&](Server& server, SdlAudio& audio, const QByteArray& effect) {
        MidiPlayer& music = audio.midiPlayer();
        const int restarts = detectLoss ? 3 : 1;
        for (int restart = 1; restart <= restarts; ++restart) {
            StderrCapture stderrText;
            // The program goes on meanwhile, silent.
            server.kill();
            audio.wavePlayer().play(effect);
            QCOMPARE(music.playState(), PlayState::Playing);
            QVERIFY2(server.start(), qPrintable(server.log()));
            Recording recording;
            qInfo("restart %d", restart);
            const bool heard = musicHeardWithin(recording, 5LL * rate) >= 0;
            QCOMPARE(heard, detectLoss);
            QCOMPARE(music.playState(), PlayState::Playing);
            const QByteArray written = stderrText.text();
            QVERIFY2(written.isEmpty(), written.constData());
        }
        if (!detectLoss)
            return;
        Recording recording;
        music.stop();
        recording.next(2LL * rate); // the last notes and the room die away
        QVERIFY(effectHeard(recording, audio.wavePlayer(), effect));
    });
}

void SoundServerTest::musicBackSoonAfterALongOutage_data()
{
    addServers(false);
}

// After more than a minute without a server the device is tried only every ten seconds; a server
// that comes back meanwhile is heard within two seconds all the same. The minute is not waited
// out: the device starts at its slow pace.
void SoundServerTest::musicBackSoonAfterALongOutage()
{
    QFETCH(Kind, kind);
    SdlAudioOptions options;
    options.quickRetries = 0;
    withServer(kind, options, [](Server& server, SdlAudio& audio, const QByteArray&) {
        server.kill();
        QTRY_VERIFY_WITH_TIMEOUT(!audio.deviceOpen(), 10000);
        // The next timed attempt is ten seconds after the device was closed.
        QVERIFY2(server.start(), qPrintable(server.log()));
        Recording recording;
        const qint64 at = musicHeardWithin(recording, 4LL * rate);
        QVERIFY(at >= 0);
        QVERIFY2(at <= 2LL * rate, "the music came back more than two seconds after the server");
    });
}

// Without a session manager nothing links a PipeWire stream, and SDL would wait for that inside
// its call to open the device. The program goes on without a device (and can be ended), and has
// sound once the session manager is there.
void SoundServerTest::pipeWireWithoutSessionManager()
{
    if (!skipUnlessInstalled(Kind::PipeWire))
        QSKIP("PipeWire (or parec and pactl) is not installed");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    Server server(Kind::PipeWire, dir);
    server.useInThisProcess();
    QVERIFY2(server.start(), qPrintable(server.log()));
    server.stopSessionManager();
    {
        SdlAudio audio;
        QVERIFY(!audio.waitForDevice());
    }
    SdlAudio audio;
    QVERIFY(!audio.waitForDevice());
    MidiPlayer& music = audio.midiPlayer();
    music.setFileName(QStringLiteral(METRIVO_GELUID) + QStringLiteral("/cooleys.mid"));
    QTRY_VERIFY_WITH_TIMEOUT(music.playState() != PlayState::Other, 60000);
    QVERIFY2(server.startSessionManager(), qPrintable(server.log()));
    Recording recording;
    QVERIFY(musicHeardWithin(recording, 5LL * rate) >= 0);
}

QTEST_GUILESS_MAIN(SoundServerTest)
#include "sound_server_test.moc"
