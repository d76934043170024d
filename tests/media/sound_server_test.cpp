// The program's music and an effect through a real PulseAudio server with a null sink, recorded
// from the sink's monitor: heard before the server is killed, and heard again once it has been
// started anew, without a new SdlAudio. Everything is measured in recorded samples (the server's
// sink runs at its own pace); the waits only guard against a hang. Skipped where PulseAudio is not
// installed.

#include "media/MidiPlayer.h"
#include "media/WavePlayer.h"
#include "media/sdl/SdlAudio.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

using PlayState = MidiPlayer::PlayState;

namespace {

constexpr int rate = 44100;
constexpr qint64 frameBytes = 4; // 16-bit stereo
constexpr double heardDbfs = -40.0;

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

// A PulseAudio server of our own: a null sink as the default sink, its socket in a private
// runtime folder, no cookie (anonymous clients), no autospawn, no D-Bus.
class Server {
public:
    explicit Server(const QTemporaryDir& dir)
        : dir_(dir)
    {
        writeFile(dir_, QStringLiteral("server.pa"),
            "load-module module-null-sink sink_name=probe rate=44100 channels=2\n"
            "load-module module-native-protocol-unix auth-anonymous=1\n"
            "set-default-sink probe\n");
        writeFile(dir_, QStringLiteral("client.conf"), "autospawn = no\n");
    }
    ~Server() { kill(); }
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    QString socket() const { return dir_.filePath(QStringLiteral("run/pulse/native")); }

    // Starts the server and waits until a client can reach it.
    bool start()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir_.filePath(QStringLiteral("run")));
        env.insert(QStringLiteral("HOME"), dir_.filePath(QStringLiteral("home")));
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("disabled:"));
        env.remove(QStringLiteral("DISPLAY"));
        process_.setProcessEnvironment(env);
        process_.setStandardOutputFile(QProcess::nullDevice());
        process_.setStandardErrorFile(dir_.filePath(QStringLiteral("server.log")));
        process_.start(QStringLiteral("pulseaudio"),
            { QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                QStringLiteral("--use-pid-file=no"), QStringLiteral("-n"),
                QStringLiteral("--log-target=stderr"), QStringLiteral("-F"),
                dir_.filePath(QStringLiteral("server.pa")) });
        if (!process_.waitForStarted())
            return false;
        for (int i = 0; i < 300 && process_.state() == QProcess::Running; ++i) {
            QProcess info;
            info.start(QStringLiteral("pactl"), { QStringLiteral("info") });
            if (info.waitForFinished() && info.exitCode() == 0)
                return true;
            QTest::qWait(100);
        }
        return false;
    }

    // As a crash: no goodbye to the clients.
    void kill()
    {
        if (process_.state() == QProcess::NotRunning)
            return;
        process_.kill();
        process_.waitForFinished();
    }

    QString log() const
    {
        QFile f(dir_.filePath(QStringLiteral("server.log")));
        return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll().right(2000))
                                           : QString();
    }

private:
    const QTemporaryDir& dir_;
    QProcess process_;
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

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class SoundServerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void musicAndEffectsComeBackAfterARestart();

private:
    QTemporaryDir dir_;
};

void SoundServerTest::initTestCase()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pulseaudio")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("parec")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("pactl")).isEmpty())
        QSKIP("PulseAudio (pulseaudio, pulseaudio-utils) is not installed");
    QVERIFY(dir_.isValid());
    QVERIFY(QDir(dir_.path()).mkpath(QStringLiteral("run")));
    QVERIFY(QFile::setPermissions(dir_.filePath(QStringLiteral("run")),
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QVERIFY(QDir(dir_.path()).mkpath(QStringLiteral("home")));
}

void SoundServerTest::musicAndEffectsComeBackAfterARestart()
{
    Server server(dir_);
    // This process (the program, pactl and parec) finds the server through these.
    qputenv("PULSE_SERVER", QByteArray("unix:") + QFile::encodeName(server.socket()));
    qputenv("PULSE_CLIENTCONFIG", QFile::encodeName(dir_.filePath(QStringLiteral("client.conf"))));
    qputenv("HOME", QFile::encodeName(dir_.filePath(QStringLiteral("home"))));
    qputenv("SDL_AUDIODRIVER", "pulseaudio");
    QVERIFY2(server.start(), qPrintable(server.log()));

    const QString geluid = QStringLiteral(METRIVO_GELUID);
    const QByteArray effect = readAll(geluid + QStringLiteral("/goed.wav"));
    QVERIFY(!effect.isEmpty());

    SdlAudio audio;
    QVERIFY(audio.waitForDevice());
    MidiPlayer& music = audio.midiPlayer();
    music.setFileName(geluid + QStringLiteral("/cooleys.mid"));
    QTRY_VERIFY_WITH_TIMEOUT(music.playState() != PlayState::Other, 60000);
    QCOMPARE(music.playState(), PlayState::Playing);

    // Records half a second at a time until the music is heard (or `frames` have gone by).
    const auto musicHeardWithin = [](Recording& recording, qint64 frames) {
        std::vector<std::int16_t> samples;
        qint64 at = -1;
        while (at < 0 && static_cast<qint64>(samples.size() / 2) < frames) {
            const std::vector<std::int16_t> more = recording.next(rate / 2);
            if (more.empty())
                break;
            samples.insert(samples.end(), more.begin(), more.end());
            at = firstHeardFrame(samples);
        }
        qInfo("music %s frame %lld of the recording (%.2f s); RMS %.1f dBFS over the half second "
              "from there",
            at < 0 ? "not heard by" : "heard from", static_cast<long long>(at < 0 ? frames : at),
            static_cast<double>(at < 0 ? frames : at) / rate,
            at < 0 ? -999.0 : rmsDbfs(samples.data() + 2 * at, 2LL * rate / 2));
        return at >= 0;
    };
    // An effect over silence: its own samples are heard.
    const auto effectHeard = [&audio, &effect](Recording& recording) {
        // goed.wav lasts about half a second; the recording takes a second from the call on.
        const std::vector<std::int16_t> samples
            = recording.next(rate, [&] { audio.wavePlayer().play(effect); });
        const qint64 at = firstHeardFrame(samples);
        qInfo("effect heard %s, RMS %.1f dBFS over its loudest half second", at < 0 ? "not" : "yes",
            at < 0 ? -999.0 : rmsDbfs(samples.data() + 2 * at, 2LL * rate / 2));
        return at >= 0;
    };

    {
        Recording recording;
        QVERIFY(musicHeardWithin(recording, 5LL * rate));
        music.stop();
        recording.next(2LL * rate); // the last notes and the room die away
        QVERIFY(effectHeard(recording));
        music.play();
        QVERIFY(musicHeardWithin(recording, 5LL * rate));
    }

    // The server goes away and comes back; the program goes on meanwhile, silent.
    server.kill();
    audio.wavePlayer().play(effect);
    QCOMPARE(music.playState(), PlayState::Playing);
    QVERIFY2(server.start(), qPrintable(server.log()));

    {
        Recording recording;
        // Heard again within five seconds of the restart, in recorded samples.
        QVERIFY(musicHeardWithin(recording, 5LL * rate));
        QCOMPARE(music.playState(), PlayState::Playing);
        music.stop();
        recording.next(2LL * rate);
        QVERIFY(effectHeard(recording));
    }
}

QTEST_GUILESS_MAIN(SoundServerTest)
#include "sound_server_test.moc"
