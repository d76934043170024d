// The FluidSynth music player rendered by the test itself, block by block as the audio device would
// pull it: plays, stops and track lengths are counted in samples, never by the clock.

#include "audio/GeneratedAudio.h"
#include "media/sdl/FluidMidiPlayer.h"
#include "support/TestFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

using PlayState = MidiPlayer::PlayState;

namespace {

constexpr int rate = 44100;
constexpr int block = 1024; // the device's buffer
const QString timgm = QStringLiteral("/usr/share/sounds/sf2/TimGM6mb.sf2");

// One play of GeneratedAudio::midi(2, 50, 100): 200 ms.
constexpr int onePlayFrames = rate / 5;

// Rendered output, and where the player stood while it was made.
struct Rendered {
    long long frames = 0; // frames rendered until the player reported Stopped (or the limit)
    long long loudFrames = 0; // frames with a sample above the noise floor
    bool stopped = false;
};

// Renders block after block until the player reports Stopped or `limitFrames` have gone.
Rendered renderUntilStopped(FluidMidiPlayer& player, long long limitFrames)
{
    Rendered r;
    std::vector<std::int16_t> buffer(block * 2);
    while (r.frames < limitFrames) {
        if (player.playState() == PlayState::Stopped) {
            r.stopped = true;
            break;
        }
        player.render(buffer.data(), block);
        for (int f = 0; f < block; ++f) {
            if (std::abs(buffer[2 * f]) > 8 || std::abs(buffer[2 * f + 1]) > 8)
                ++r.loudFrames;
        }
        r.frames += block;
    }
    return r;
}

// Frames with a sample above the noise floor in the next `frames` frames.
long long loudFramesIn(FluidMidiPlayer& player, int frames)
{
    std::vector<std::int16_t> buffer(block * 2);
    long long loud = 0;
    for (int done = 0; done < frames; done += block) {
        player.render(buffer.data(), block);
        for (int f = 0; f < block; ++f) {
            if (std::abs(buffer[2 * f]) > 8 || std::abs(buffer[2 * f + 1]) > 8)
                ++loud;
        }
    }
    return loud;
}

} // namespace

class FluidMidiPlayerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void playCountEndsOnItsLastSample_data();
    void playCountEndsOnItsLastSample();
    void stopSilencesAndPlayStartsAfresh();
    void quietPlayerStartsInTheNextBuffer();
    void openingUntilTheSoundFontIsIn();
    void backgroundLoadingStartsTheTrack();
    void unplayableTrackIsSilent_data();
    void unplayableTrackIsSilent();
    void brokenSoundFontIsSilent_data();
    void brokenSoundFontIsSilent();
    void soundFontChoice();

private:
    QTemporaryDir dir_;
    QString track_;
};

void FluidMidiPlayerTest::initTestCase()
{
    QVERIFY(dir_.isValid());
    QVERIFY2(QFile::exists(timgm), "timgm6mb-soundfont is not installed");
    track_ = writeFile(dir_, QStringLiteral("tel.mid"), GeneratedAudio::midi(2, 50, 100));
}

void FluidMidiPlayerTest::playCountEndsOnItsLastSample_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("plays");
    QTest::newRow("initial 20") << -1 << 20;
    QTest::newRow("1") << 1 << 1;
    QTest::newRow("3") << 3 << 3;
    QTest::newRow("0 plays once") << 0 << 1;
}

// The player's own play count: Stopped comes with the end of the last play, not seconds later,
// and every play is there.
void FluidMidiPlayerTest::playCountEndsOnItsLastSample()
{
    QFETCH(int, count);
    QFETCH(int, plays);
    FluidMidiPlayer player(rate, timgm, FluidMidiPlayer::Loading::Deferred);
    QVERIFY(player.finishLoading());
    // As the music host chooses a track: the file name (which starts it), then the count.
    player.setFileName(track_);
    QCOMPARE(player.fileName(), track_);
    if (count >= 0)
        player.setPlayCount(count);
    player.play();
    QCOMPARE(player.playState(), PlayState::Playing);
    const Rendered r = renderUntilStopped(player, 60LL * rate);
    QVERIFY(r.stopped);
    // The end is seen at the next device buffer; each play may start up to one synthesizer
    // block (64 frames) late.
    const long long expected = static_cast<long long>(plays) * onePlayFrames;
    QVERIFY2(r.frames >= expected && r.frames <= expected + plays * 64 + block,
        qPrintable(QStringLiteral("%1 frames for %2 plays of %3")
                       .arg(r.frames)
                       .arg(plays)
                       .arg(onePlayFrames)));
    // Sound all along: each play has two notes of 50 ms in its 200 ms.
    QVERIFY2(r.loudFrames >= expected / 2, qPrintable(QString::number(r.loudFrames)));
}

void FluidMidiPlayerTest::stopSilencesAndPlayStartsAfresh()
{
    FluidMidiPlayer player(rate, timgm, FluidMidiPlayer::Loading::Deferred);
    QVERIFY(player.finishLoading());
    const QString longTrack
        = writeFile(dir_, QStringLiteral("lang.mid"), GeneratedAudio::midi(20, 150, 150));
    player.setFileName(longTrack);
    QVERIFY(loudFramesIn(player, rate / 2) > 0);
    player.play(); // while playing: changes nothing
    QCOMPARE(player.playState(), PlayState::Playing);

    player.stop();
    QCOMPARE(player.playState(), PlayState::Stopped);
    // The note ends with its release and the room dies away; after that, silence.
    loudFramesIn(player, rate);
    QCOMPARE(loudFramesIn(player, rate / 2), 0);

    // Play after a stop: from the beginning, with the count in force now.
    player.setFileName(track_);
    player.stop();
    player.setPlayCount(2);
    player.play();
    QCOMPARE(player.playState(), PlayState::Playing);
    Rendered r = renderUntilStopped(player, 60LL * rate);
    QVERIFY(r.stopped);
    QVERIFY2(r.frames >= 2 * onePlayFrames && r.frames <= 2 * onePlayFrames + 2 * 64 + block,
        qPrintable(QString::number(r.frames)));

    // Ended by itself, play starts it again; the same file name mid-track starts it afresh.
    player.setPlayCount(1);
    player.play();
    loudFramesIn(player, onePlayFrames / 2);
    player.setFileName(track_);
    r = renderUntilStopped(player, 60LL * rate);
    QVERIFY2(r.frames >= onePlayFrames && r.frames <= onePlayFrames + 64 + block,
        qPrintable(QString::number(r.frames)));
}

// After a long silence (when the synthesizer no longer runs) a track starts in the very next
// buffer, its first note whole, as it does on a fresh player; and a stream of commands that nothing
// renders (no device) keeps only what matters.
void FluidMidiPlayerTest::quietPlayerStartsInTheNextBuffer()
{
    const auto firstBlock = [](FluidMidiPlayer& player) {
        std::vector<std::int16_t> buffer(block * 2);
        player.render(buffer.data(), block);
        return buffer;
    };
    FluidMidiPlayer fresh(rate, timgm, FluidMidiPlayer::Loading::Deferred);
    QVERIFY(fresh.finishLoading());
    fresh.setFileName(track_);
    const std::vector<std::int16_t> expected = firstBlock(fresh);
    QVERIFY(std::any_of(expected.begin(), expected.end(), [](std::int16_t s) { return s != 0; }));

    FluidMidiPlayer player(rate, timgm, FluidMidiPlayer::Loading::Deferred);
    QVERIFY(player.finishLoading());
    player.setFileName(track_);
    loudFramesIn(player, rate / 2);
    player.stop();
    QCOMPARE(player.playState(), PlayState::Stopped);
    loudFramesIn(player, 2 * rate); // the tail dies away, then a long quiet
    QCOMPARE(loudFramesIn(player, rate), 0);
    // Many requests while nothing renders; the last one counts.
    for (int i = 0; i < 1000; ++i) {
        player.setFileName(i % 2 ? track_ : dir_.filePath(QStringLiteral("weg.mid")));
        player.setPlayCount(1 + i % 3);
    }
    player.setPlayCount(1);
    QCOMPARE(player.playState(), PlayState::Playing);
    // As loud from the same moment as on the fresh player (the synthesizer works in steps of 64
    // frames, which may fall differently after the silence).
    const auto loud = [](const std::vector<std::int16_t>& b) {
        long long n = 0;
        for (size_t f = 0; f < b.size() / 2; ++f)
            n += std::abs(b[2 * f]) > 8 || std::abs(b[2 * f + 1]) > 8 ? 1 : 0;
        return n;
    };
    const std::vector<std::int16_t> woken = firstBlock(player);
    QVERIFY2(std::abs(loud(woken) - loud(expected)) <= 64,
        qPrintable(QStringLiteral("%1 vs %2").arg(loud(woken)).arg(loud(expected))));
    const Rendered r = renderUntilStopped(player, 60LL * rate);
    QVERIFY(r.stopped);
    const long long total = r.frames + block;
    QVERIFY2(total >= onePlayFrames && total <= onePlayFrames + 64 + block,
        qPrintable(QString::number(total)));
}

// While the SoundFont loads the player is "opening": it reports neither playing nor stopped,
// and the last request made meanwhile is carried out once the SoundFont is in.
void FluidMidiPlayerTest::openingUntilTheSoundFontIsIn()
{
    {
        FluidMidiPlayer player(rate, timgm, FluidMidiPlayer::Loading::Deferred);
        QCOMPARE(player.playState(), PlayState::Other);
        player.setFileName(track_);
        QCOMPARE(player.playState(), PlayState::Other);
        // Silence while opening.
        QCOMPARE(loudFramesIn(player, 4 * block), 0);
        QVERIFY(player.finishLoading());
        QCOMPARE(player.playState(), PlayState::Playing);
        const Rendered r = renderUntilStopped(player, 60LL * rate);
        QVERIFY(r.frames >= 20LL * onePlayFrames);
    }
    {
        FluidMidiPlayer player(rate, timgm, FluidMidiPlayer::Loading::Deferred);
        player.setFileName(track_);
        player.stop();
        QCOMPARE(player.playState(), PlayState::Other);
        QVERIFY(player.finishLoading());
        QCOMPARE(player.playState(), PlayState::Stopped);
        QCOMPARE(loudFramesIn(player, rate / 2), 0);
    }
}

void FluidMidiPlayerTest::backgroundLoadingStartsTheTrack()
{
    FluidMidiPlayer player(rate, timgm);
    player.setFileName(track_);
    QVERIFY(player.playState() != PlayState::Stopped);
    QVERIFY(player.finishLoading());
    QCOMPARE(player.playState(), PlayState::Playing);
    QVERIFY(loudFramesIn(player, onePlayFrames) > 0);
}

void FluidMidiPlayerTest::unplayableTrackIsSilent_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    const QByteArray good = GeneratedAudio::midi(4, 100, 200);
    QTest::newRow("missing") << QStringLiteral("weg.mid") << QByteArray();
    QTest::newRow("empty") << QStringLiteral("leeg.mid") << QByteArray("");
    QTest::newRow("text") << QStringLiteral("tekst.mid") << QByteArray("geen muziek\r\n");
    QTest::newRow("cut header") << QStringLiteral("kapot.mid") << good.left(10);
    QTest::newRow("cut track") << QStringLiteral("half.mid") << good.left(30);
    QTest::newRow("no track chunk") << QStringLiteral("kop.mid") << good.left(14);
}

void FluidMidiPlayerTest::unplayableTrackIsSilent()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QString path = dir_.filePath(name);
    if (QTest::currentDataTag() != QByteArray("missing"))
        path = writeFile(dir_, name, content);
    FluidMidiPlayer player(rate, timgm, FluidMidiPlayer::Loading::Deferred);
    QVERIFY(player.finishLoading());
    player.setFileName(track_);
    QCOMPARE(player.playState(), PlayState::Playing);
    // The bad file stops the previous track and plays nothing: Stopped by the next device buffer.
    player.setFileName(path);
    QCOMPARE(player.fileName(), path);
    Rendered r = renderUntilStopped(player, 2LL * block);
    QVERIFY(r.stopped);
    player.play();
    r = renderUntilStopped(player, 2LL * block);
    QVERIFY(r.stopped);
    loudFramesIn(player, rate);
    QCOMPARE(loudFramesIn(player, rate / 2), 0);
    // The synthesizer is none the worse: a good track plays again.
    player.setFileName(track_);
    QVERIFY(loudFramesIn(player, onePlayFrames) > 0);
}

void FluidMidiPlayerTest::brokenSoundFontIsSilent_data()
{
    QTest::addColumn<QString>("soundFont");
    QTest::addColumn<int>("sampleRate");
    QTest::newRow("missing") << dir_.filePath(QStringLiteral("weg.sf2")) << rate;
    QTest::newRow("text") << writeFile(dir_, QStringLiteral("tekst.sf2"), "geen klanken") << rate;
    QTest::newRow("cut") << writeFile(dir_, QStringLiteral("half.sf2"), [] {
        QFile f(timgm);
        return f.open(QIODevice::ReadOnly) ? f.read(64 * 1024) : QByteArray();
    }()) << rate;
    QTest::newRow("empty name") << QString() << rate;
    QTest::newRow("no device") << timgm << 0;
}

void FluidMidiPlayerTest::brokenSoundFontIsSilent()
{
    QFETCH(QString, soundFont);
    QFETCH(int, sampleRate);
    FluidMidiPlayer player(sampleRate, soundFont);
    QVERIFY(!player.finishLoading());
    player.setFileName(track_);
    QCOMPARE(player.fileName(), track_);
    QCOMPARE(player.playState(), PlayState::Stopped);
    player.play();
    QCOMPARE(player.playState(), PlayState::Stopped);
    QCOMPARE(loudFramesIn(player, rate / 2), 0);
    player.stop();
    QCOMPARE(player.playState(), PlayState::Stopped);
}

void FluidMidiPlayerTest::soundFontChoice()
{
    // TimGM6mb whatever the system's default General MIDI set is.
    qunsetenv("METRIVO_SOUNDFONT");
    QCOMPARE(FluidMidiPlayer::chosenSoundFont(), timgm);
    qputenv("METRIVO_SOUNDFONT", "/elders/groot.sf2");
    QCOMPARE(FluidMidiPlayer::chosenSoundFont(), QStringLiteral("/elders/groot.sf2"));
    qputenv("METRIVO_SOUNDFONT", "");
    QCOMPARE(FluidMidiPlayer::chosenSoundFont(), timgm);
    qunsetenv("METRIVO_SOUNDFONT");
}

QTEST_GUILESS_MAIN(FluidMidiPlayerTest)
#include "fluid_midi_player_test.moc"
