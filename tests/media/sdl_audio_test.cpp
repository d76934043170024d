// The real audio stack on SDL's dummy driver: the synchronous WAV player and the MIDI player.

#include "audio/GeneratedAudio.h"
#include "media/MidiPlayer.h"
#include "media/SdlAudio.h"
#include "media/WavePlayer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <SDL_mixer.h>

#include <cmath>
#include <functional>

using PlayState = MidiPlayer::PlayState;

namespace {

bool deviceOpen()
{
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    return Mix_QuerySpec(&frequency, &format, &channels) != 0;
}

// Polls `done` every 2 ms for at most `limitMs`; returns the milliseconds it took, -1 on timeout.
qint64 msUntil(const std::function<bool()>& done, int limitMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > limitMs)
            return -1;
        QThread::msleep(2);
    }
    return clock.elapsed();
}

QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

} // namespace

class SdlAudioTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void effectReturnsWhenHeard();
    void brokenImagesPlayNothing_data();
    void brokenImagesPlayNothing();
    void noDeviceIsSilent();
    void midiPlaysStopsAndRestarts();
    void unplayableTrackIsSilent_data();
    void unplayableTrackIsSilent();
    void trackPlaysExactlyItsPlayCount();
    void effectLeavesMusicPlaying();

private:
    QTemporaryDir dir_;
};

void SdlAudioTest::initTestCase()
{
    QVERIFY(dir_.isValid());
    QCOMPARE(qgetenv("SDL_AUDIODRIVER"), QByteArray("dummy"));
}

void SdlAudioTest::effectReturnsWhenHeard()
{
    SdlAudio audio;
    QVERIFY(deviceOpen());
    const QByteArray sound = GeneratedAudio::wav(300);
    const QByteArray copy = sound;
    QElapsedTimer clock;
    clock.start();
    audio.wavePlayer().play(sound);
    const qint64 took = clock.elapsed();
    QVERIFY2(took >= 300, qPrintable(QString::number(took)));
    // The mixer's buffer is 23 ms: the call ends within about one buffer after the sound; the
    // rest of the margin is for a busy test machine, where the audio thread waits for a core.
    QVERIFY2(took < 300 + 250, qPrintable(QString::number(took)));
    QCOMPARE(sound, copy);
    // A second effect plays as well (the channel is free again).
    clock.restart();
    audio.wavePlayer().play(GeneratedAudio::wav(100));
    QVERIFY(clock.elapsed() >= 100);
}

void SdlAudioTest::brokenImagesPlayNothing_data()
{
    QTest::addColumn<QByteArray>("image");
    const QByteArray good = GeneratedAudio::wav(200);
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("text") << QByteArray("dit is geen geluid");
    QTest::newRow("zeros") << QByteArray(4096, '\0');
    QTest::newRow("RIFF header only") << good.left(12);
    QTest::newRow("cut in the format chunk") << good.left(30);
    QTest::newRow("cut after the data header") << good.left(44);
    QTest::newRow("cut in the data") << good.left(44 + 2000);
    QByteArray huge = good.left(44);
    huge.replace(40, 4, QByteArray(4, '\xFF')); // data chunk claims 4 GB
    QTest::newRow("data size beyond the end") << huge;
}

void SdlAudioTest::brokenImagesPlayNothing()
{
    QFETCH(QByteArray, image);
    SdlAudio audio;
    QElapsedTimer clock;
    clock.start();
    audio.wavePlayer().play(image);
    // Nothing (or only the part that is there) to hear: back at once, without waiting for a
    // channel that never started.
    QVERIFY2(clock.elapsed() < 200, qPrintable(QString::number(clock.elapsed())));
}

void SdlAudioTest::noDeviceIsSilent()
{
    const QByteArray driver = qgetenv("SDL_AUDIODRIVER");
    qputenv("SDL_AUDIODRIVER", "no-such-driver");
    {
        SdlAudio audio;
        QVERIFY(!deviceOpen());
        QElapsedTimer clock;
        clock.start();
        audio.wavePlayer().play(GeneratedAudio::wav(300));
        QVERIFY(clock.elapsed() < 100);
        const QString track
            = writeFile(dir_, QStringLiteral("stil.mid"), GeneratedAudio::midi(4, 100, 200));
        audio.midiPlayer().setFileName(track);
        QCOMPARE(audio.midiPlayer().fileName(), track);
        audio.midiPlayer().play();
        QCOMPARE(audio.midiPlayer().playState(), PlayState::Stopped);
    }
    qputenv("SDL_AUDIODRIVER", driver);
    // The next run of the stack finds its device again.
    SdlAudio audio;
    QVERIFY(deviceOpen());
}

void SdlAudioTest::midiPlaysStopsAndRestarts()
{
    SdlAudio audio;
    MidiPlayer& midi = audio.midiPlayer();
    QCOMPARE(midi.playState(), PlayState::Stopped);
    const QString track
        = writeFile(dir_, QStringLiteral("kort.mid"), GeneratedAudio::midi(8, 100, 150));
    // Auto-start: the file name alone starts it.
    midi.setFileName(track);
    QCOMPARE(midi.fileName(), track);
    QCOMPARE(midi.playState(), PlayState::Playing);
    // Play while playing changes nothing.
    midi.play();
    QCOMPARE(midi.playState(), PlayState::Playing);
    midi.stop();
    QCOMPARE(midi.playState(), PlayState::Stopped);
    midi.play();
    QCOMPARE(midi.playState(), PlayState::Playing);

    // Ended by itself after one play, it starts again on play.
    midi.setPlayCount(1);
    midi.stop();
    midi.play();
    QVERIFY(msUntil([&] { return midi.playState() == PlayState::Stopped; }, 5000) >= 0);
    midi.play();
    QCOMPARE(midi.playState(), PlayState::Playing);

    // The same file name again starts the track again, also after a stop.
    midi.stop();
    midi.setFileName(track);
    QCOMPARE(midi.playState(), PlayState::Playing);
    // A new file name replaces the track and starts it.
    const QString other
        = writeFile(dir_, QStringLiteral("ander.mid"), GeneratedAudio::midi(3, 100, 150));
    midi.setFileName(other);
    QCOMPARE(midi.fileName(), other);
    QCOMPARE(midi.playState(), PlayState::Playing);
}

void SdlAudioTest::unplayableTrackIsSilent_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("missing") << QStringLiteral("weg.mid") << QByteArray();
    QTest::newRow("empty") << QStringLiteral("leeg.mid") << QByteArray("");
    QTest::newRow("text") << QStringLiteral("tekst.mid") << QByteArray("geen muziek\r\n");
    QTest::newRow("cut header") << QStringLiteral("kapot.mid")
                                << GeneratedAudio::midi(4, 100, 200).left(10);
}

void SdlAudioTest::unplayableTrackIsSilent()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QString path = dir_.filePath(name);
    if (QTest::currentDataTag() != QByteArray("missing"))
        path = writeFile(dir_, name, content);
    SdlAudio audio;
    MidiPlayer& midi = audio.midiPlayer();
    midi.setFileName(
        writeFile(dir_, QStringLiteral("goed.mid"), GeneratedAudio::midi(4, 100, 200)));
    QCOMPARE(midi.playState(), PlayState::Playing);
    // The bad file stops the previous track; FluidSynth finds out that it cannot play it on the
    // audio thread, so the player reports Stopped after at most a few audio buffers.
    midi.setFileName(path);
    QCOMPARE(midi.fileName(), path);
    QVERIFY(msUntil([&] { return midi.playState() == PlayState::Stopped; }, 500) >= 0);
    midi.play();
    QVERIFY(msUntil([&] { return midi.playState() == PlayState::Stopped; }, 500) >= 0);
    midi.stop();
    QCOMPARE(midi.playState(), PlayState::Stopped);
}

// FluidSynth times a track by the system clock, and after the last play it lets the notes die
// away (some seconds) before it reports the end. So one play of the track is timed first, and the
// plays of the initial count are counted from the difference.
void SdlAudioTest::trackPlaysExactlyItsPlayCount()
{
    // One play of this track lasts 200 ms.
    const QString track
        = writeFile(dir_, QStringLiteral("tel.mid"), GeneratedAudio::midi(2, 50, 100));
    SdlAudio audio;
    MidiPlayer& midi = audio.midiPlayer();
    const auto msToEnd = [&](const std::function<void()>& start) {
        QElapsedTimer clock;
        clock.start();
        start();
        if (msUntil([&] { return midi.playState() == PlayState::Stopped; }, 20000) < 0)
            return qint64(-1);
        return clock.elapsed();
    };
    // The initial count (opening the file, which loads the SoundFont, stays out of the timing).
    midi.setFileName(track);
    QCOMPARE(midi.playState(), PlayState::Playing);
    midi.stop();
    const qint64 twenty = msToEnd([&] { midi.play(); });
    const qint64 once = msToEnd([&] {
        midi.setPlayCount(1);
        midi.play();
    });
    QVERIFY(twenty > 0 && once > 0);
    const double plays = 1.0 + static_cast<double>(twenty - once) / 200.0;
    QVERIFY2(std::abs(plays - 20) < 0.5,
        qPrintable(
            QStringLiteral("%1 plays in %2 ms, one in %3 ms").arg(plays).arg(twenty).arg(once)));
}

void SdlAudioTest::effectLeavesMusicPlaying()
{
    {
        SdlAudio audio;
        MidiPlayer& midi = audio.midiPlayer();
        midi.setFileName(
            writeFile(dir_, QStringLiteral("lang.mid"), GeneratedAudio::midi(20, 100, 150)));
        QCOMPARE(midi.playState(), PlayState::Playing);
        audio.wavePlayer().play(GeneratedAudio::wav(200));
        audio.wavePlayer().play(QByteArray("kapot"));
        QCOMPARE(midi.playState(), PlayState::Playing);
    }
    // The end of the program: music and device gone at once.
    QVERIFY(!deviceOpen());
    QVERIFY(!Mix_PlayingMusic());
}

QTEST_GUILESS_MAIN(SdlAudioTest)
#include "sdl_audio_test.moc"
