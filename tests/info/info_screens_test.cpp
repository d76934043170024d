/*
 * Builds the real ladder and prefix screens on fake services, drives them by clicks on named child
 * widgets, and compares texts, colours, places and visibility with the design. Each test makes its
 * own Ground, whose fakes record what the screens ask for: sounds in wave.played, music commands
 * in midi.calls, page changes in navigator.log. The navigator only logs, so no other page opens
 * and a test shows a hidden screen again itself. Building a ladder screen already runs its load
 * step, so texts can be checked without show(), while visibility checks need it.
 */
#include "support/FakeMidiPlayer.h"
#include "support/ScreenGround.h"
#include "support/ShellFakes.h"
#include "support/WidgetDriving.h"

#include "core/FatalError.h"
#include "core/Folders.h"
#include "info/LadderScreen.h"
#include "info/PrefixScreen.h"
#include "media/MusicHost.h"
#include "ui/Controls.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

// The ladder and prefix screens on the shipped data beside the test: every text as designed, the
// controls following the ladder at lines 4, 7 and 1, the music buttons, and the hand-over through
// the navigator; a missing ladder file or ladder.gif ends the program.

namespace {

using Ground = ScreenGround<GroundFiles::Shipped>;

QString text(const QWidget& screen, const QString& name)
{
    auto* l = child<QLabel>(screen, name);
    return l ? l->text() : QStringLiteral("<none>");
}

QColor fill(const QWidget& screen, const QString& name)
{
    return Controls::shapeFill(child(screen, name));
}

} // namespace

class InfoScreensTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void ladderTextsAsDesigned_data()
    {
        QTest::addColumn<int>("quantity");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("symbols");
        QTest::addColumn<QString>("line4");
        QTest::newRow("length") << 1 << QStringLiteral("  ZODIVAD : LENGTEMATEN")
                                << QStringLiteral("km hm dam m dm cm mm")
                                << QStringLiteral("m = meter|1 m|10 dm");
        QTest::newRow("volume") << 2 << QStringLiteral("  ZODIVAD : INHOUDSMATEN")
                                << QStringLiteral("kl hl dal l dl cl ml")
                                << QStringLiteral("l = liter|1 l|10 dl");
        QTest::newRow("weight") << 3 << QStringLiteral("  ZODIVAD : GEWICHTEN")
                                << QStringLiteral("kg hg dag g dg cg mg")
                                << QStringLiteral("g = gram|1 g|10 dg");
    }
    void ladderTextsAsDesigned()
    {
        QFETCH(int, quantity);
        QFETCH(QString, caption);
        QFETCH(QString, symbols);
        QFETCH(QString, line4);
        Ground g;
        const LadderKind& kind = LadderKinds::of(static_cast<Quantity>(quantity));
        LadderScreen screen(kind, g.services);
        QCOMPARE(screen.objectName(), QStringLiteral("frmSchaal%1").arg(quantity));
        QCOMPARE(screen.windowTitle(), caption);

        // The label numbers do not follow the row on the screen. This order runs from the largest
        // unit to the smallest, so for length Label12 must show "dam" and Label5 "m".
        const QStringList names { QStringLiteral("Label1"), QStringLiteral("Label2"),
            QStringLiteral("Label12"), QStringLiteral("Label5"), QStringLiteral("Label3"),
            QStringLiteral("Label4"), QStringLiteral("Label6") };
        QStringList shown;
        for (const QString& n : names)
            shown << text(screen, n);
        QCOMPARE(shown.join(u' '), symbols);
        QCOMPARE(text(screen, QStringLiteral("Label11")), QStringLiteral("eenheden"));
        QCOMPARE(text(screen, QStringLiteral("Label16")), QStringLiteral("(gebruik de pijltjes)"));
        // Compared with the LadderKind itself, as are the example and the step rule below: this
        // proves that each text reaches its own label, not how it is worded.
        QCOMPARE(text(screen, QStringLiteral("Label10")), kind.whatIsMeasured);
        QCOMPARE(text(screen, QStringLiteral("Label13")), kind.example);
        QCOMPARE(text(screen, QStringLiteral("Label14")),
            QStringLiteral("Het is belangrijk dat je de ene eenheid om kunt zetten in de andere "
                           "want anders kun je geen berekeningen uitvoeren."));
        QCOMPARE(text(screen, QStringLiteral("Label18")), kind.stepRule);
        QCOMPARE(text(screen, QStringLiteral("lblGelijk")), QStringLiteral("="));
        QCOMPARE(child<QPushButton>(screen, QStringLiteral("cmdInfo"))->text(),
            QStringLiteral("iets meer informatie ?"));

        // The load step read line 4 of the shipped file.
        const QStringList f = line4.split(u'|');
        // For length the split gives "m = meter", "1 m" and "10 dm", one part for each of the
        // three labels.
        QCOMPARE(text(screen, QStringLiteral("lblMaat1")), f[0]);
        QCOMPARE(text(screen, QStringLiteral("lblMaat2")), f[1]);
        QCOMPARE(text(screen, QStringLiteral("lblMaat3")), f[2]);
        QCOMPARE(screen.ladder().view().position, 4);

        // The arrows have no tooltip but a name a screen reader finds; the icons their tooltips.
        auto* up = child<QAbstractButton>(screen, QStringLiteral("imgB1"));
        auto* down = child<QAbstractButton>(screen, QStringLiteral("imgO1"));
        QCOMPARE(up->accessibleName(), QStringLiteral("pijl omhoog"));
        QCOMPARE(down->accessibleName(), QStringLiteral("pijl omlaag"));
        QVERIFY(up->toolTip().isEmpty() && down->toolTip().isEmpty());
        QCOMPARE(child(screen, QStringLiteral("imgVerder"))->toolTip(),
            QStringLiteral("VERDER : terug naar de OEFENING"));
        QCOMPARE(child(screen, QStringLiteral("imgMuziek"))->toolTip(),
            QStringLiteral("MUZIEK : aan / uit"));
        // Places are in twips, 15 to a pixel at 96 dots per inch, so each arrow is 23 pixels
        // square. The upper one ends at 1080 + 345 = 1425, which leaves one pixel before the lower
        // one at 1440.
        QCOMPARE(Twips::rect(up), QRect(3960, 1080, 345, 345));
        QCOMPARE(Twips::rect(down), QRect(3960, 1440, 345, 345));

        // Looked up with findChild() because null is a valid answer here: a ladder without a
        // rarely-used remark must not have the label at all.
        auto* gebruikt = screen.findChild<QLabel*>(QStringLiteral("lblGebruikt"));
        QCOMPARE(gebruikt != nullptr, !kind.rarelyUsed.isEmpty());
        if (gebruikt) {
            QCOMPARE(gebruikt->text(), kind.rarelyUsed);
            QCOMPARE(Twips::rect(gebruikt), kind.rarelyUsedTwips);
        }
    }

    void controlsFollowTheLadder()
    {
        // The weight ladder, the one with the remark at two positions: 4, up to 7, down to 1.
        Ground g;
        LadderScreen screen(LadderKinds::of(Quantity::Weight), g.services);
        // isVisible() is true only when the parents are shown too, so without this call every
        // visibility check would see false.
        screen.show();
        auto visible = [&screen](const QString& name) { return child(screen, name)->isVisible(); };
        // Checks that the ten small boxes share one colour and one visibility. A failing QCOMPARE
        // returns from this lambda only: the test is marked as failed, but the lines after the
        // call still run.
        auto boxes = [&](const QColor& c, bool shown) {
            for (int i = 0; i < 10; ++i) {
                const QString n = QStringLiteral("shpMaat2_%1").arg(i);
                QCOMPARE(fill(screen, n), c);
                QCOMPARE(visible(n), shown);
            }
        };
        QCOMPARE(fill(screen, QStringLiteral("shpMaat1")), QColor(0, 255, 255));
        boxes(QColor(255, 192, 192), true);
        QVERIFY(!visible(QStringLiteral("lblKleinst")));
        QVERIFY(!visible(QStringLiteral("lblGebruikt")));
        QVERIFY(visible(QStringLiteral("imgB1")) && visible(QStringLiteral("imgO1")));

        click(screen, QStringLiteral("imgB1"));
        QCOMPARE(text(screen, QStringLiteral("lblMaat1")), QStringLiteral("dag = decagram"));
        QVERIFY(visible(QStringLiteral("lblGebruikt")));
        click(screen, QStringLiteral("imgB1"));
        click(screen, QStringLiteral("imgB1"));
        QCOMPARE(screen.ladder().line(), 7);
        QCOMPARE(fill(screen, QStringLiteral("shpMaat1")), QColor(192, 192, 255));
        boxes(QColor(128, 255, 128), true);
        QCOMPARE(
            text(screen, QStringLiteral("lblKleinst")), QStringLiteral("is de grootste eenheid"));
        QVERIFY(visible(QStringLiteral("lblKleinst")));
        QVERIFY(!visible(QStringLiteral("lblGebruikt")));
        QVERIFY(!visible(QStringLiteral("imgB1")));
        QCOMPARE(screen.ladder().view().position, 7);

        for (int i = 0; i < 6; ++i)
            click(screen, QStringLiteral("imgO1"));
        QCOMPARE(text(screen, QStringLiteral("lblMaat1")), QStringLiteral("mg = milligram"));
        QCOMPARE(fill(screen, QStringLiteral("shpMaat1")), QColor(255, 255, 128));
        // Hidden at line 1, the boxes keep line 2's light yellow.
        boxes(QColor(255, 255, 128), false);
        QVERIFY(!visible(QStringLiteral("lblMaat3")) && !visible(QStringLiteral("lblGelijk")));
        QCOMPARE(
            text(screen, QStringLiteral("lblKleinst")), QStringLiteral("is de kleinste eenheid"));
        QVERIFY(!visible(QStringLiteral("imgO1")) && visible(QStringLiteral("imgB1")));
        // Nine steps, nine clicks of the shipped klik.wav.
        QCOMPARE(g.wave.played.size(), 9);
        // A missing klik.wav would give an empty buffer and the steps would still go on, so the
        // count alone does not show that the sound was found.
        QVERIFY(!g.wave.played.first().isEmpty());
    }

    void ladderOpensThePrefixPageAndGoesBack()
    {
        // "iets meer informatie ?" asks for the prefix page over this ladder; "VERDER" goes back.
        Ground g;
        // Made with new because the screen is destroyed after "VERDER"; on the stack it would be
        // destroyed twice.
        auto* screen = new LadderScreen(LadderKinds::of(Quantity::Volume), g.services);
        screen->show();
        click(*screen, QStringLiteral("cmdInfo"));
        QCOMPARE(g.navigator.log, QStringList(QStringLiteral("prefix")));
        // The ladder is hidden but not destroyed, as it must still be there when the reader
        // returns from the prefix page.
        QVERIFY(!screen->isVisible());
        screen->show();
        // A QPointer turns null when its object is destroyed, so it can be tested after the click
        // where the plain pointer could not.
        QPointer<LadderScreen> alive(screen);
        click(*screen, QStringLiteral("imgVerder"));
        QCOMPARE(g.navigator.log.last(), QStringLiteral("back from ladder"));
        // QTRY_VERIFY keeps the event loop running while it waits, so a deletion that is put off
        // until control returns to the loop also counts.
        QTRY_VERIFY(!alive);
    }

    void musicButtons()
    {
        // The on/off button of both pages switches the one music host.
        Ground g;
        // Set before the screens are built, so that the first click finds music playing and has
        // something to stop.
        g.midi.state = MidiPlayer::PlayState::Playing;
        LadderScreen ladder(LadderKinds::of(Quantity::Length), g.services);
        PrefixScreen prefix(g.services);
        ladder.show();
        prefix.show();
        QCOMPARE(
            Twips::rect(child(ladder, QStringLiteral("imgMuziek"))).topLeft(), QPoint(480, 7440));
        QCOMPARE(
            Twips::rect(child(prefix, QStringLiteral("imgMuziek"))).topLeft(), QPoint(480, 7560));
        // Drops whatever was asked of the player while the screens were built and shown; only the
        // two clicks are compared.
        g.midi.calls.clear();
        click(ladder, QStringLiteral("imgMuziek"));
        click(prefix, QStringLiteral("imgMuziek"));
        // The second click, on the other page, must find the music already stopped. If each page
        // kept its own state, both would start from Playing and the list would hold "stop" twice.
        QCOMPARE(g.midi.calls, QStringList({ QStringLiteral("stop"), QStringLiteral("play") }));
    }

    void prefixPage()
    {
        Ground g;
        auto* page = new PrefixScreen(g.services);
        page->show();
        QCOMPARE(page->objectName(), QStringLiteral("frmSchaal0c"));
        QCOMPARE(page->windowTitle(), QStringLiteral("  ZODIVAD : IETS MEER UITLEG OVER METEN"));
        // Every text is shown as typed: never read as markup, so no run of blanks collapses. The
        // heading keeps its trailing blank; the prefix lines, smallest unit first, keep their
        // blanks before ">>>" and three after it.
        for (const QLabel* l : page->area()->findChildren<QLabel*>())
            QCOMPARE(l->textFormat(), Qt::PlainText);
        QVERIFY(text(*page, QStringLiteral("Label11")).endsWith(QStringLiteral("meten. ")));
        // \1 repeats the captured prefix, so every example must begin with it, and at least two
        // examples are needed. A line such as "k = kilo    >>>   bijv. km - kg" matches with "k"
        // captured; "hm" in place of "km" would fail.
        const QRegularExpression prefixLine(
            QStringLiteral("^(\\w+) = \\w+ {4,}>>>   bijv\\. \\1\\w+( - \\1\\w+)+$"));
        QStringList prefixes;
        for (int n = 22; n <= 27; ++n) {
            const QString line = text(*page, QStringLiteral("Label%1").arg(n));
            const QRegularExpressionMatch m = prefixLine.match(line);
            QVERIFY2(m.hasMatch(), qPrintable(line));
            prefixes << m.captured(1);
        }
        // The captures are joined in label order, so this checks the order of the six lines as
        // well as their prefixes.
        QCOMPARE(prefixes.join(u' '), QStringLiteral("m c d da h k"));
        QVERIFY(child<QLabel>(*page, QStringLiteral("Label11"))->font().underline());
        QVERIFY(!child<PictureBox>(*page, QStringLiteral("img01"))->picture().isNull());
        QCOMPARE(child(*page, QStringLiteral("imgVerder"))->toolTip(),
            QStringLiteral("VERDER : terug naar de OEFENING"));

        QPointer<PrefixScreen> alive(page);
        click(*page, QStringLiteral("imgVerder"));
        QCOMPARE(g.navigator.log, QStringList(QStringLiteral("back from prefix")));
        QTRY_VERIFY(!alive);
    }

    void missingFilesEndTheProgram()
    {
        // A program folder without ladder.gif; a working folder without the ladder files.
        QTemporaryDir empty;
        FixedFolders folders(empty.path(), empty.path());
        Ground g;
        Services services { folders, g.wave, g.music, g.random, g.dialogs, g.navigator, g.pointer };
        // Building the screen is enough to read the file. If nothing is thrown, the returned
        // sentence becomes the message, and as it lacks the file's name the check below fails and
        // prints it.
        const QString ladder = fatalMessage([&] {
            LadderScreen screen(LadderKinds::of(Quantity::Weight), services);
            return QStringLiteral("ladder built without its file");
        });
        QVERIFY2(ladder.contains(QStringLiteral("schaal3.txt")), qPrintable(ladder));
        const QString prefix = fatalMessage([&] {
            PrefixScreen page(services);
            return QStringLiteral("prefix page built without its picture");
        });
        QVERIFY2(prefix.contains(QStringLiteral("ladder.gif")), qPrintable(prefix));
        // No screen was left behind half-built.
        for (QWidget* w : QApplication::topLevelWidgets())
            QVERIFY(!w->isVisible());
    }
};

// Widgets need a QApplication, which QTEST_MAIN creates; the tests of the ladder logic alone do
// with the GUI-less variant.
QTEST_MAIN(InfoScreensTest)
#include "info_screens_test.moc"
