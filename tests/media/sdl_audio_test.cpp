// The real audio stack on SDL's dummy driver: the synchronous WAV player and the music, checked on
// the samples the mixer hands to the device (a post-mix hook records them), never by the clock.
// (A sound server that goes away and comes back is tried by tests/media/sound-server-test.sh.)

#include "audio/GeneratedAudio.h"
#include "media/MidiPlayer.h"
#include "media/WavePlayer.h"
#include "media/sdl/SdlAudio.h"
#include "support/TestFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <SDL_mixer.h>

#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <vector>

using PlayState = MidiPlayer::PlayState;

namespace {

bool deviceOpen()
{
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    return Mix_QuerySpec(&frequency, &format, &channels) != 0;
}

// Every stereo frame the mixer hands to the device while it is attached.
class Recorder {
public:
    explicit Recorder()
    {
        int frequency = 0;
        Uint16 format = 0;
        int channels = 0;
        Mix_QuerySpec(&frequency, &format, &channels);
        if (frequency != 44100 || format != AUDIO_S16SYS || channels != 2)
            qFatal("unexpected device format %d Hz, %d channels", frequency, channels);
        Mix_SetPostMix(&Recorder::hook, this);
    }
    ~Recorder() { Mix_SetPostMix(nullptr, nullptr); }
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // Frames recorded so far, from the first one above the noise floor on; 0 when none was.
    long long framesSinceFirstSound() const
    {
        std::lock_guard lock(mutex_);
        const long long frames = static_cast<long long>(samples_.size() / 2);
        for (long long f = 0; f < frames; ++f) {
            if (loud(f))
                return frames - f;
        }
        return 0;
    }
    long long loudFrames() const
    {
        std::lock_guard lock(mutex_);
        long long n = 0;
        for (long long f = 0; f < static_cast<long long>(samples_.size() / 2); ++f)
            n += loud(f) ? 1 : 0;
        return n;
    }
    int peak() const
    {
        std::lock_guard lock(mutex_);
        int p = 0;
        for (std::int16_t s : samples_)
            p = std::max(p, std::abs(static_cast<int>(s)));
        return p;
    }
    void clear()
    {
        std::lock_guard lock(mutex_);
        samples_.clear();
    }

private:
    static void hook(void* data, Uint8* stream, int bytes)
    {
        auto* self = static_cast<Recorder*>(data);
        const auto* samples = reinterpret_cast<const std::int16_t*>(stream);
        std::lock_guard lock(self->mutex_);
        self->samples_.insert(self->samples_.end(), samples, samples + bytes / 2);
    }
    bool loud(long long f) const
    {
        return std::abs(samples_[static_cast<size_t>(2 * f)]) > 8
            || std::abs(samples_[static_cast<size_t>(2 * f + 1)]) > 8;
    }

    mutable std::mutex mutex_;
    std::vector<std::int16_t> samples_;
};

// Device frames of a GeneratedAudio::wav of `ms` milliseconds (22.05 kHz mono) once converted
// to the device's 44.1 kHz.
long long deviceFrames(int ms)
{
    return 44100LL * ms / 1000;
}

} // namespace

class SdlAudioTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void effectReturnsWhenHeard();
    void brokenImagesPlayNothing_data();
    void brokenImagesPlayNothing();
    void noDeviceIsSilentUntilOneComes();
    void musicReachesTheDeviceAndSurvivesEffects();
    void endStopsTheMusicAndClosesTheDevice();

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
    QVERIFY(audio.waitForDevice());
    QVERIFY(deviceOpen());
    Recorder recorder;
    const QByteArray sound = GeneratedAudio::wav(300);
    const QByteArray copy = sound;
    audio.wavePlayer().play(sound);
    // Back only once the whole sound has gone to the device. (The mixer reports the channel done
    // while it mixes the last buffer, just before the recorder sees that buffer.)
    QVERIFY2(recorder.framesSinceFirstSound() >= deviceFrames(300) - 1024,
        qPrintable(QString::number(recorder.framesSinceFirstSound())));
    QCOMPARE(sound, copy);
    // At the effects' volume: the tone's peak of 12000 comes out scaled by effectVolume / 128
    // (give or take the resampler's ripple at the sound's sudden start).
    const int scaled = 12000 * SdlAudio::effectVolume / 128;
    QVERIFY2(recorder.peak() > scaled * 9 / 10 && recorder.peak() < scaled * 12 / 10,
        qPrintable(QString::number(recorder.peak())));
    // A second effect plays as well (the channel is free again).
    recorder.clear();
    audio.wavePlayer().play(GeneratedAudio::wav(100));
    QVERIFY(recorder.framesSinceFirstSound() >= deviceFrames(100) - 1024);
}

void SdlAudioTest::brokenImagesPlayNothing_data()
{
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<long long>("audibleFrames");
    const QByteArray good = GeneratedAudio::wav(200);
    QTest::newRow("empty") << QByteArray() << 0LL;
    QTest::newRow("text") << QByteArray("dit is geen geluid") << 0LL;
    QTest::newRow("zeros") << QByteArray(4096, '\0') << 0LL;
    QTest::newRow("RIFF header only") << good.left(12) << 0LL;
    QTest::newRow("cut in the format chunk") << good.left(30) << 0LL;
    QTest::newRow("cut after the data header") << good.left(44) << 0LL;
    // 2000 bytes of data: 1000 mono frames at 22.05 kHz, 2000 at the device's rate.
    QTest::newRow("cut in the data") << good.left(44 + 2000) << 2000LL;
    QByteArray huge = good.left(44);
    huge.replace(40, 4, QByteArray(4, '\xFF')); // data chunk claims 4 GB
    QTest::newRow("data size beyond the end") << huge << 0LL;
}

void SdlAudioTest::brokenImagesPlayNothing()
{
    QFETCH(QByteArray, image);
    QFETCH(long long, audibleFrames);
    SdlAudio audio;
    QVERIFY(audio.waitForDevice());
    Recorder recorder;
    audio.wavePlayer().play(image);
    // Back (without waiting for a channel that never started), having played at most the part
    // that is there.
    QVERIFY2(
        recorder.loudFrames() <= audibleFrames, qPrintable(QString::number(recorder.loudFrames())));
}

// A machine without sound: silent and working, the music's state kept; when a device comes (a sound
// server started later), the music that was asked for is heard and the effects sound.
void SdlAudioTest::noDeviceIsSilentUntilOneComes()
{
    const QByteArray driver = qgetenv("SDL_AUDIODRIVER");
    qputenv("SDL_AUDIODRIVER", "no-such-driver");
    SdlAudio audio;
    QVERIFY(!audio.waitForDevice());
    QVERIFY(!deviceOpen());
    audio.wavePlayer().play(GeneratedAudio::wav(300));
    MidiPlayer& midi = audio.midiPlayer();
    const QString track
        = writeFile(dir_, QStringLiteral("later.mid"), GeneratedAudio::midi(40, 100, 150));
    midi.setFileName(track);
    QCOMPARE(midi.fileName(), track);
    QTRY_VERIFY_WITH_TIMEOUT(midi.playState() != PlayState::Other, 60000);
    QCOMPARE(midi.playState(), PlayState::Playing);
    midi.stop();
    QCOMPARE(midi.playState(), PlayState::Stopped);
    midi.play();
    QCOMPARE(midi.playState(), PlayState::Playing);

    // The device appears (the next attempt finds the driver).
    qputenv("SDL_AUDIODRIVER", driver);
    QTRY_VERIFY_WITH_TIMEOUT(audio.deviceOpen(), 30000);
    Recorder recorder;
    QTRY_VERIFY_WITH_TIMEOUT(recorder.loudFrames() > 44100 / 10, 60000);
    midi.stop();
    recorder.clear();
    audio.wavePlayer().play(GeneratedAudio::wav(300));
    QVERIFY2(recorder.loudFrames() >= deviceFrames(300) / 2,
        qPrintable(QString::number(recorder.loudFrames())));
}

void SdlAudioTest::musicReachesTheDeviceAndSurvivesEffects()
{
    SdlAudio audio;
    QVERIFY(audio.waitForDevice());
    MidiPlayer& midi = audio.midiPlayer();
    Recorder recorder;
    const QString track
        = writeFile(dir_, QStringLiteral("lang.mid"), GeneratedAudio::midi(40, 100, 150));
    midi.setFileName(track);
    // Opening while the SoundFont loads, then playing by itself (the wait only guards a hang).
    QTRY_VERIFY_WITH_TIMEOUT(midi.playState() != PlayState::Other, 60000);
    QCOMPARE(midi.playState(), PlayState::Playing);
    QTRY_VERIFY_WITH_TIMEOUT(recorder.loudFrames() > 44100 / 10, 60000);

    // Effects block the caller; the music goes on.
    audio.wavePlayer().play(GeneratedAudio::wav(200));
    audio.wavePlayer().play(QByteArray("kapot"));
    QCOMPARE(midi.playState(), PlayState::Playing);

    // A track change with the SoundFont in: playing at once, never "opening" again.
    const QString other
        = writeFile(dir_, QStringLiteral("ander.mid"), GeneratedAudio::midi(30, 100, 150));
    midi.setFileName(other);
    QCOMPARE(midi.fileName(), other);
    QCOMPARE(midi.playState(), PlayState::Playing);
    midi.stop();
    QCOMPARE(midi.playState(), PlayState::Stopped);
    midi.play();
    QCOMPARE(midi.playState(), PlayState::Playing);
}

void SdlAudioTest::endStopsTheMusicAndClosesTheDevice()
{
    {
        SdlAudio audio;
        QVERIFY(audio.waitForDevice());
        audio.midiPlayer().setFileName(
            writeFile(dir_, QStringLiteral("eind.mid"), GeneratedAudio::midi(20, 100, 150)));
        QTRY_VERIFY_WITH_TIMEOUT(audio.midiPlayer().playState() != PlayState::Other, 60000);
        QCOMPARE(audio.midiPlayer().playState(), PlayState::Playing);
    }
    QVERIFY(!deviceOpen());
}

QTEST_GUILESS_MAIN(SdlAudioTest)
#include "sdl_audio_test.moc"
