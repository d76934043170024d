// The music procedures StartMuziek, WisselMuziek and KiesMuziek over a recording player, and the
// host's player before and after the audio device opens.

#include "core/Folders.h"
#include "media/LateAudio.h"
#include "media/MusicHost.h"
#include "support/FakeAudioDevice.h"
#include "support/FakeMidiPlayer.h"
#include "support/LogicFakes.h"

#include <QTest>

using PlayState = MidiPlayer::PlayState;

namespace {

// Tracks come from the working folder, never from the program folder.
const FixedFolders folders(QStringLiteral("/prog"), QStringLiteral("/werk"));

// Expected paths are built from the working folder, so track("ballet.mid") gives
// "/werk/Geluid/ballet.mid". A host that took its tracks from "/prog" would fail every comparison
// made with it.
QString track(const char* name)
{
    return QStringLiteral("/werk/Geluid/") + QLatin1String(name);
}

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data fills the table for the slot of
// the same name, which then runs once per row, so the two must be renamed together. Each run
// builds its own fakes and host, so no state carries over between rows.
class MusicHostTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void toggleMusicActsOnTheState_data();
    void toggleMusicActsOnTheState();
    void startUpPlaysTrack8_data();
    void startUpPlaysTrack8();
    void playChosenTrackPlaysIt_data();
    void playChosenTrackPlaysIt();
    void closeStopsOnlyPlayingMusic();
    void lateAudioOpensOnlyWhenAsked();
    void lateAudioOpensForTheFirstSound_data();
    void lateAudioOpensForTheFirstSound();
};

void MusicHostTest::toggleMusicActsOnTheState_data()
{
    QTest::addColumn<PlayState>("before");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<PlayState>("after");
    QTest::newRow("playing: stop")
        << PlayState::Playing << QStringList { QStringLiteral("stop") } << PlayState::Stopped;
    QTest::newRow("stopped: play")
        << PlayState::Stopped << QStringList { QStringLiteral("play") } << PlayState::Playing;
    // Neither playing nor stopped: the switch must leave the player alone, so the call list stays
    // empty and the state unchanged.
    QTest::newRow("opening: nothing") << PlayState::Other << QStringList {} << PlayState::Other;
}

void MusicHostTest::toggleMusicActsOnTheState()
{
    QFETCH(PlayState, before);
    QFETCH(QStringList, calls);
    QFETCH(PlayState, after);
    FakeMidiPlayer player;
    MusicHost host(player, folders);
    // The host's constructor has already set the play count, which the fake records as "count 20".
    // Clearing leaves only what the switch itself does.
    player.calls.clear();
    // Set directly on the fake, so that reaching the state adds no call to the list.
    player.state = before;
    host.toggleMusic();
    QCOMPARE(player.calls, calls);
    QCOMPARE(player.state, after);
}

void MusicHostTest::startUpPlaysTrack8_data()
{
    QTest::addColumn<bool>("opensAtOnce");
    QTest::addColumn<QStringList>("calls");
    // The first two entries come from starting track 8. What follows depends on the state the two
    // switches then find.
    const QString file = QStringLiteral("file ") + track("cooleys.mid");
    const QString play = QStringLiteral("play");
    const QString stop = QStringLiteral("stop");
    // Playing at once: the first WisselMuziek stops it, the second starts it again.
    QTest::newRow("player opens at once") << true << QStringList { file, play, stop, play };
    // Still opening: both do nothing and auto-start begins the track.
    QTest::newRow("player still opening") << false << QStringList { file, play };
}

void MusicHostTest::startUpPlaysTrack8()
{
    QFETCH(bool, opensAtOnce);
    QFETCH(QStringList, calls);
    FakeMidiPlayer player;
    // Must be set before load(), since it decides whether the player is already playing when the
    // switches come.
    player.autoStart = opensAtOnce;
    MusicHost host(player, folders);
    // The initial play count of the player.
    QCOMPARE(player.count, 20);
    player.calls.clear();
    host.load();
    QCOMPARE(player.calls, calls);
    QCOMPARE(player.file, track("cooleys.mid"));
    // With auto-start off the fake is still opening here, so only its calls and its file are
    // checked.
    if (opensAtOnce)
        QCOMPARE(player.state, PlayState::Playing);
}

void MusicHostTest::playChosenTrackPlaysIt_data()
{
    QTest::addColumn<QVariant>("chosenTrack"); // none: the host's initial track
    QTest::addColumn<QString>("file");
    // The empty QVariant makes the test skip setChosenTrack(), so this row covers the host's own
    // starting value.
    QTest::newRow("initial 7") << QVariant() << track("pipeswed.mid");
    QTest::newRow("1") << QVariant(1) << track("wilucome.mid");
    QTest::newRow("2") << QVariant(2) << track("ballet.mid");
    QTest::newRow("3") << QVariant(3) << track("highreel.mid");
    QTest::newRow("4") << QVariant(4) << track("furelise2.mid");
    QTest::newRow("5") << QVariant(5) << track("duits.mid");
    QTest::newRow("6") << QVariant(6) << track("singingrain.mid");
    QTest::newRow("8") << QVariant(8) << track("cooleys.mid");
    // Any other number keeps the file: the previous track starts again.
    QTest::newRow("9 keeps the file") << QVariant(9) << QStringLiteral("/vorige.mid");
    QTest::newRow("0 keeps the file") << QVariant(0) << QStringLiteral("/vorige.mid");
    QTest::newRow("-1 keeps the file") << QVariant(-1) << QStringLiteral("/vorige.mid");
}

void MusicHostTest::playChosenTrackPlaysIt()
{
    QFETCH(QVariant, chosenTrack);
    QFETCH(QString, file);
    FakeMidiPlayer player;
    MusicHost host(player, folders);
    // A known earlier file and a count other than 20, so that the test can tell a kept file from a
    // changed one and see the count being set again.
    player.setFileName(QStringLiteral("/vorige.mid"));
    player.setPlayCount(3);
    player.calls.clear();
    if (chosenTrack.isValid())
        host.setChosenTrack(chosenTrack.toInt());
    host.playChosenTrack();
    // Track 1 expects stop, file, count 20, play; track 9 expects stop, count 20, play, without a
    // file call.
    const bool changes = file != QStringLiteral("/vorige.mid");
    QStringList expected { QStringLiteral("stop") };
    if (changes)
        expected << QStringLiteral("file ") + file;
    // The count is set before play and for every number, also when the file stays the same.
    expected << QStringLiteral("count 20") << QStringLiteral("play");
    QCOMPARE(player.calls, expected);
    QCOMPARE(player.file, file);
    QCOMPARE(player.state, PlayState::Playing);
}

void MusicHostTest::closeStopsOnlyPlayingMusic()
{
    FakeMidiPlayer player;
    MusicHost host(player, folders);
    // One host is closed again and again, so close() must also work when repeated. The calls are
    // cleared in each round to tie a failure to its state.
    for (PlayState state : { PlayState::Stopped, PlayState::Other }) {
        player.state = state;
        player.calls.clear();
        host.close();
        QVERIFY(player.calls.isEmpty());
    }
    // The list is still empty from the last round, so exactly one stop may appear.
    player.state = PlayState::Playing;
    host.close();
    QCOMPARE(player.calls, QStringList { QStringLiteral("stop") });
}

void MusicHostTest::lateAudioOpensOnlyWhenAsked()
{
    FakeMidiPlayer midi;
    FakeWavePlayer wave;
    QStringList log;
    // The fakes and the log are declared before audio, and audio before the host, so each outlives
    // what uses it.
    LateAudio audio(FakeAudioDevice::opener(wave, midi, log));
    MusicHost host(audio.midiPlayer(), folders);
    // The host's play count, a switch and the host's closing need no device: the player is still
    // "opening", so neither acts.
    host.toggleMusic();
    host.close();
    QCOMPARE(audio.midiPlayer().playState(), PlayState::Other);
    QVERIFY(log.isEmpty());

    audio.open();
    // A second request finds the device open and must not run the opener again: the log keeps one
    // entry.
    audio.open();
    QCOMPARE(log, QStringList { QStringLiteral("open") });
    // The count given before the opening reaches the real player, once.
    QCOMPARE(midi.calls, QStringList { QStringLiteral("count 20") });

    // From here every call goes straight through.
    midi.state = PlayState::Playing;
    // The state was changed on the fake behind LateAudio, so this shows that the question is
    // passed on and not answered from a remembered state.
    QCOMPARE(audio.midiPlayer().playState(), PlayState::Playing);
    host.toggleMusic();
    QCOMPARE(midi.calls, QStringList({ QStringLiteral("count 20"), QStringLiteral("stop") }));
    QCOMPARE(audio.midiPlayer().playState(), PlayState::Stopped);
}

// In the KiesMuziek row the first "count 20" is the one from the host's constructor, handed over
// at the opening; the second is set by playChosenTrack() itself.
void MusicHostTest::lateAudioOpensForTheFirstSound_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<int>("effects");
    const QString count = QStringLiteral("count 20");
    const QString play = QStringLiteral("play");
    QTest::newRow("StartMuziek") << QStringLiteral(
        "start") << QStringList({ count, QStringLiteral("file ") + track("cooleys.mid"), play })
                                 << 0;
    // Its stop comes before the opening, when nothing plays.
    QTest::newRow("KiesMuziek") << QStringLiteral("choose")
                                << QStringList(
                                       { count, QStringLiteral("file ") + track("pipeswed.mid"),
                                           count, play })
                                << 0;
    // An effect opens the device for the music too: the midi player receives its waiting count but
    // no file and no play.
    QTest::newRow("sound effect") << QStringLiteral("effect") << QStringList { count } << 1;
}

void MusicHostTest::lateAudioOpensForTheFirstSound()
{
    QFETCH(QString, first);
    QFETCH(QStringList, calls);
    QFETCH(int, effects);
    FakeMidiPlayer midi;
    FakeWavePlayer wave;
    QStringList log;
    LateAudio audio(FakeAudioDevice::opener(wave, midi, log));
    MusicHost host(audio.midiPlayer(), folders);

    // Used before the device was asked for: it opens at once and nothing is lost.
    if (first == QLatin1String("start"))
        host.startMusic();
    else if (first == QLatin1String("choose"))
        host.playChosenTrack();
    else
        audio.wavePlayer().play(QByteArrayLiteral("RIFF"));
    // One opening, even though choosing a track makes several player calls in a row.
    QCOMPARE(log, QStringList { QStringLiteral("open") });
    QCOMPARE(midi.calls, calls);
    QCOMPARE(wave.played.size(), effects);

    // Asking explicitly after a sound has opened the device changes nothing.
    audio.open();
    QCOMPARE(log.size(), 1);
}

// Supplies main() with a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(MusicHostTest)
#include "music_host_test.moc"
