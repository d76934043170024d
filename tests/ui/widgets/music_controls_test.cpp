// The music controls of a screen: on/off button, chooser button and the chooser frame.

#include "core/Folders.h"
#include "media/MusicHost.h"
#include "support/FakeMidiPlayer.h"
#include "ui/Controls.h"
#include "ui/Screen.h"
#include "ui/widgets/MusicControls.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <algorithm>

using Order = MusicControls::ChooserOrder;
using PlayState = MidiPlayer::PlayState;

namespace {

// Different roots for the two folders, so a track looked up under the wrong one shows in the
// expected path.
const FixedFolders folders(QStringLiteral("/prog"), QStringLiteral("/werk"));

// The player's record of opening a track: "highreel.mid" gives "file /werk/Geluid/highreel.mid".
QString trackCall(const char* name)
{
    return QStringLiteral("file /werk/Geluid/") + QLatin1String(name);
}

} // namespace

// Each test builds its own player and host, so no choice or play state passes from one test to the
// next.
class MusicControlsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void chooserLayoutPerScreen_data();
    void chooserLayoutPerScreen();
    void okBeforeAnyChoicePlaysTrack7();
    void optionsChooseTheTrackOnlyOkPlaysIt();
    void onOffButtonSwitchesTheMusic();
};

// Captions and tags are listed by place from the top and belong together by position: the first
// row is "even dansen ?" with tag 5. The tag is the track number that the host gets when the
// option is clicked.
void MusicControlsTest::chooserLayoutPerScreen_data()
{
    QTest::addColumn<Order>("order");
    QTest::addColumn<QStringList>("topToBottom");
    QTest::addColumn<QStringList>("tags");
    QTest::newRow("main menu")
        << Order::MainMenu
        << QStringList { QStringLiteral("even dansen ?"), QStringLiteral("Iers deuntje 1"),
               QStringLiteral("kleine symfonie"), QStringLiteral("Iers deuntje 2"),
               QStringLiteral("piano-muziek"), QStringLiteral("Iers deuntje 3"),
               QStringLiteral("regendansje") }
        << QStringList { QStringLiteral("5"), QStringLiteral("1"), QStringLiteral("2"),
               QStringLiteral("7"), QStringLiteral("4"), QStringLiteral("3"), QStringLiteral("6") };
    // Differs from the main menu in the last two rows only: tag 6 now stands above tag 3.
    QTest::newRow("exercise screen")
        << Order::ExerciseScreen
        << QStringList { QStringLiteral("even dansen ?"), QStringLiteral("Iers deuntje 1"),
               QStringLiteral("kleine symfonie"), QStringLiteral("Iers deuntje 2"),
               QStringLiteral("piano-muziek"), QStringLiteral("regendansje"),
               QStringLiteral("Iers deuntje 3") }
        << QStringList { QStringLiteral("5"), QStringLiteral("1"), QStringLiteral("2"),
               QStringLiteral("7"), QStringLiteral("4"), QStringLiteral("6"), QStringLiteral("3") };
}

void MusicControlsTest::chooserLayoutPerScreen()
{
    QFETCH(Order, order);
    QFETCH(QStringList, topToBottom);
    QFETCH(QStringList, tags);
    FakeMidiPlayer player;
    MusicHost host(player, folders);
    Screen screen;
    MusicControls controls(
        screen.area(), host, QPoint(1080, 7560), QPoint(1800, 7560), QPoint(240, 3840), order);

    // The caller gives only the top left corners; the sizes, 630 x 630 for a button and 2295 x
    // 3495 for the frame, are the same on both screens.
    QCOMPARE(Twips::rect(controls.musicButton), QRect(1080, 7560, 630, 630));
    QCOMPARE(Twips::rect(controls.chooserButton), QRect(1800, 7560, 630, 630));
    QCOMPARE(Twips::rect(controls.chooserFrame), QRect(240, 3840, 2295, 3495));
    QCOMPARE(controls.chooserFrame->title(), QStringLiteral(" Kies de muziek :"));
    QCOMPARE(controls.musicButton->toolTip(), QStringLiteral("MUZIEK : aan / uit"));
    QCOMPARE(
        controls.chooserButton->toolTip(), QStringLiteral("ACHTERGRONDMUZIEK : maak je keuze"));
    QCOMPARE(controls.chooserOk->text(), QStringLiteral("O.K."));
    QCOMPARE(Twips::rect(controls.chooserOk), QRect(720, 3000, 855, 375));
    QVERIFY(controls.chooserFrame->isHidden());

    // A copy is sorted, because the checks at the end need trackOptions in its own index order.
    std::array<QRadioButton*, 7> byTop = controls.trackOptions;
    std::sort(byTop.begin(), byTop.end(), [](QRadioButton* a, QRadioButton* b) {
        return Twips::rect(a).top() < Twips::rect(b).top();
    });
    QStringList captions;
    QStringList tagsInOrder;
    for (std::size_t i = 0; i < byTop.size(); ++i) {
        // Rows stand 360 twips apart: the seventh starts at 360 + 360 * 6 = 2520 and ends at 2865,
        // above the "O.K." button at 3000. The width is read from the option itself, so it is left
        // unchecked.
        QCOMPARE(Twips::rect(byTop[i]),
            QRect(120, 360 + 360 * int(i), Twips::rect(byTop[i]).width(), 345));
        QCOMPARE(byTop[i]->parentWidget(), controls.chooserFrame);
        // No option is marked at first, although "O.K." already has a track to play.
        QVERIFY(!byTop[i]->isChecked());
        captions << byTop[i]->text();
        tagsInOrder << byTop[i]->property("Tag").toString();
    }
    QCOMPARE(captions, topToBottom);
    QCOMPARE(tagsInOrder, tags);
    // The index order is the same on every screen: 5 and 6 only swap places.
    QCOMPARE(controls.trackOptions[5]->text(), QStringLiteral("Iers deuntje 3"));
    QCOMPARE(controls.trackOptions[6]->text(), QStringLiteral("regendansje"));
}

void MusicControlsTest::okBeforeAnyChoicePlaysTrack7()
{
    FakeMidiPlayer player;
    MusicHost host(player, folders);
    Screen screen;
    MusicControls controls(screen.area(), host, QPoint(360, 7560), QPoint(1080, 7560),
        QPoint(240, 3840), Order::ExerciseScreen);
    // Drops whatever was recorded while the host and controls were built, so that only the clicks
    // below count.
    player.calls.clear();

    controls.chooserButton->click();
    QVERIFY(!controls.chooserFrame->isHidden());
    // The button stays disabled as long as the frame is open; "O.K." enables it again.
    QVERIFY(!controls.chooserButton->isEnabled());
    // A second click on the disabled button does nothing.
    controls.chooserButton->click();
    // Opening the chooser leaves the player alone.
    QVERIFY(player.calls.isEmpty());

    controls.chooserOk->click();
    QVERIFY(controls.chooserFrame->isHidden());
    QVERIFY(controls.chooserButton->isEnabled());
    // The order matters: stop the old track, open the new file, set the count, then play. The
    // extra parentheses keep the commas inside the braces from splitting the macro's arguments.
    QCOMPARE(player.calls,
        (QStringList { QStringLiteral("stop"), trackCall("pipeswed.mid"),
            QStringLiteral("count 20"), QStringLiteral("play") }));
}

void MusicControlsTest::optionsChooseTheTrackOnlyOkPlaysIt()
{
    FakeMidiPlayer player;
    MusicHost host(player, folders);
    // Two screens share one host, and the choice must carry over from one to the other through it.
    Screen menu;
    Screen exercise;
    MusicControls onMenu(menu.area(), host, QPoint(1080, 7560), QPoint(1800, 7560),
        QPoint(240, 3840), Order::MainMenu);
    MusicControls onExercise(exercise.area(), host, QPoint(360, 7560), QPoint(1080, 7560),
        QPoint(13080, 4080), Order::ExerciseScreen);
    player.calls.clear();

    onMenu.chooserButton->click();
    onMenu.trackOptions[2]->click(); // "kleine symfonie"
    // The options exclude each other, so this click also clears the one before.
    onMenu.trackOptions[5]->click(); // "Iers deuntje 3"
    QVERIFY(onMenu.trackOptions[5]->isChecked());
    QVERIFY(!onMenu.trackOptions[2]->isChecked());
    // The host keeps the tag, not the index: option 5 carries tag 3.
    QCOMPARE(host.chosenTrack(), 3);
    QVERIFY(player.calls.isEmpty());
    onMenu.chooserOk->click();
    QCOMPARE(player.file, QStringLiteral("/werk/Geluid/highreel.mid"));

    // "O.K." on another screen without an option there plays the track chosen on the menu, from
    // its start, also while the music is off.
    onExercise.musicButton->click();
    // The music was playing after "O.K.", so one click on the on/off button stops it.
    QCOMPARE(player.state, PlayState::Stopped);
    player.calls.clear();
    onExercise.chooserButton->click();
    // The choice made on the menu is not marked on this screen's options; it is known only to the
    // host.
    QVERIFY(std::none_of(onExercise.trackOptions.begin(), onExercise.trackOptions.end(),
        [](QRadioButton* o) { return o->isChecked(); }));
    onExercise.chooserOk->click();
    // "O.K." opens the file again even though it is the same track, unlike the on/off button,
    // which only stops and plays.
    QCOMPARE(player.calls,
        (QStringList { QStringLiteral("stop"), trackCall("highreel.mid"),
            QStringLiteral("count 20"), QStringLiteral("play") }));
    QCOMPARE(player.state, PlayState::Playing);
}

void MusicControlsTest::onOffButtonSwitchesTheMusic()
{
    FakeMidiPlayer player;
    MusicHost host(player, folders);
    Screen ladder;
    // Without places for a chooser the controls have just the on/off button; the chooser pointers
    // are null and must be tested before use.
    MusicControls controls(ladder.area(), host, QPoint(480, 7440));
    QVERIFY(!controls.chooserButton);
    QVERIFY(!controls.chooserFrame);
    // Set by hand, since the button decides by the player's state: Playing makes the first click a
    // stop.
    player.state = PlayState::Playing;
    player.calls.clear();
    controls.musicButton->click();
    controls.musicButton->click();
    // The second click finds the player stopped and plays on without opening a file.
    QCOMPARE(player.calls, (QStringList { QStringLiteral("stop"), QStringLiteral("play") }));
    QCOMPARE(player.state, PlayState::Playing);
    // While the player is still opening a track the button does nothing.
    player.state = PlayState::Other;
    controls.musicButton->click();
    // Still the two calls from before: the third click added none.
    QCOMPARE(player.calls.size(), 2);
}

QTEST_MAIN(MusicControlsTest)
#include "music_controls_test.moc"
