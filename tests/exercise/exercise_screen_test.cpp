/*
 * Drives exercise screens through their widgets and timers and checks what a pupil would see. A
 * case builds a Ground with fake services, puts an ExerciseScreen on it, clicks controls by object
 * name and reads back labels, visibility, timers and the logs of the fakes. Timers are fired by
 * hand, so that no case has to wait for a countdown. The Ground is declared before the screen, so
 * the services outlive the screen that uses them. Where a case depends on which questions come, it
 * queues the random draws before clicking cmdStarten.
 */
#include "exercise/ExerciseScreen.h"
#include "support/ExerciseSupport.h"
#include "support/FakeMidiPlayer.h"
#include "support/PupilPace.h"
#include "support/ScreenGround.h"
#include "support/ShellFakes.h"
#include "support/WidgetDriving.h"

#include "core/FatalError.h"
#include "media/MusicHost.h"
#include "ui/Controls.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <map>

namespace {

// Dialogs that let the test look at the screen while the end-of-series box is open.
class WatchedDialogs final : public Dialogs {
public:
    // One "title|text" entry for each box, in the order of opening.
    QStringList log;
    // Runs inside information(), after the entry is logged and before control returns to the
    // screen. Left empty, it is skipped. The cases give it lambdas that hold their local variables
    // by reference, so it may run only while those are alive.
    std::function<void()> whileOpen;
    void information(QWidget*, const QString& title, const QString& text) override
    {
        // Returning without waiting for a click stands for the user closing the box, so the code
        // after it in the screen runs within the same click of the test.
        log << title + u'|' + text;
        if (whileOpen)
            whileOpen();
    }
    QString askText(QWidget*, const QString&, const QString&) override { return {}; }
};

// The services of one exercise screen on the test ground.
using Ground = ScreenGround<GroundFiles::Exercise, WatchedDialogs>;

// Reads the label whether it is visible or not; the peek case relies on this to get the right
// answer from a hidden label.
QString text(const QWidget& screen, const QString& name)
{
    return child<QLabel>(screen, name)->text();
}

// isVisible() also needs every parent to be visible, so this is false for all names until the
// screen itself has been shown. Check for "not shown" after show(), or the check proves nothing.
bool shown(const QWidget& screen, const QString& name)
{
    return child(screen, name)->isVisible();
}

// Finds the timer by object name at any depth below the screen; an unknown name gives a null
// pointer.
QTimer* timer(const QWidget& screen, const QString& name)
{
    return screen.findChild<QTimer*>(name);
}

} // namespace

// The class keeps no state: every case or data row makes its own Ground and screen, so cases can
// be added, dropped or run singly without touching the others.
class ExerciseScreenTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void builtFromItsRow_data()
    {
        QTest::addColumn<Quantity>("quantity");
        QTest::addColumn<Mode>("mode");
        // The rows come from the table itself, so a kind added there is tested without a change
        // here.
        for (const ExerciseKind& k : ExerciseKinds::all())
            QTest::newRow(qPrintable(k.name)) << k.quantity << k.mode;
    }
    void builtFromItsRow()
    {
        QFETCH(Quantity, quantity);
        QFETCH(Mode, mode);
        const ExerciseKind& kind = ExerciseKinds::of(quantity, mode);
        Ground g;
        ExerciseScreen screen(kind, g.services);
        QCOMPARE(screen.objectName(), kind.name);
        QCOMPARE(screen.windowTitle(), kind.caption);
        QVERIFY(!child<PictureBox>(screen, QStringLiteral("img01"))->picture().isNull());
        QVERIFY(!child<PictureBox>(screen, QStringLiteral("imgOplossing"))->picture().isNull());
        QCOMPARE(text(screen, QStringLiteral("Label1")), kind.instruction);

        auto* frame = child<QFrame>(screen, QStringLiteral("Frame1"));
        // Keys are numbered from 0 in the order of kind.keypad, and their number is their place in
        // that list. The check after the loop looks for one key more, which must not exist, so a
        // keypad longer than its row fails too.
        for (int i = 0; i < kind.keypad.size(); ++i) {
            auto* b = child<QPushButton>(screen, QStringLiteral("cmdCijfer_%1").arg(i));
            QVERIFY(b);
            QCOMPARE(b->text(), kind.keypad.at(i));
            QCOMPARE(b->parentWidget(), frame);
            QCOMPARE(b->cursor().shape(), Qt::BitmapCursor);
        }
        QVERIFY(
            !child<QPushButton>(screen, QStringLiteral("cmdCijfer_%1").arg(kind.keypad.size())));
        QCOMPARE(child(screen, QStringLiteral("cmdWissen"))->parentWidget(), frame);

        // Mode 1: the unit right of the answer box; mode 2: the amount left of it.
        const QRect box = Twips::rect(child(screen, QStringLiteral("lblAntwoord")));
        // Both places are compared in twips, the units of the design, so the outcome does not hang
        // on the size of the window. QRect::right() is left plus width minus one, so boxes that
        // just touch pass as well.
        const QRect beside = Twips::rect(child(screen, QStringLiteral("lblVraag3")));
        QVERIFY(mode == Mode::Amount ? beside.left() >= box.right() : beside.right() <= box.left());

        // In milliseconds: the countdown ticks once a second, and a peek hint stays for six
        // seconds.
        QCOMPARE(timer(screen, QStringLiteral("tmrTijd"))->interval(), 1000);
        QCOMPARE(timer(screen, QStringLiteral("tmrSpieken"))->interval(), 6000);
        QCOMPARE(
            Twips::rect(child(screen, QStringLiteral("imgVerder"))), QRect(4680, 7560, 630, 630));
        QCOMPARE(
            Twips::rect(child(screen, QStringLiteral("fraInstellen"))).topLeft(), kind.settingsAt);
    }

    void missingPictureIsFatal()
    {
        Ground g;
        // The picture goes from the test's own program folder before the screen is built, as the
        // constructor is what loads it and must throw.
        QFile::remove(g.program.path() + QStringLiteral("/Beeld/maatbalk.gif"));
        QVERIFY_THROWS_EXCEPTION(FatalError,
            ExerciseScreen(ExerciseKinds::of(Quantity::Length, Mode::Amount), g.services));
    }

    void aQuestionThroughClicks()
    {
        Ground g;
        g.random.values = { stepDraw(2), lineDraw(5) };
        ExerciseScreen screen(ExerciseKinds::of(Quantity::Length, Mode::Amount), g.services);
        screen.show();
        QVERIFY(!shown(screen, QStringLiteral("lblVraag")));
        // The digit keys exist from the start but stay disabled until a question is asked.
        QVERIFY(!child(screen, QStringLiteral("cmdCijfer_5"))->isEnabled());

        click(screen, QStringLiteral("cmdStarten"));
        QVERIFY(!shown(screen, QStringLiteral("cmdStarten")));
        QVERIFY(shown(screen, QStringLiteral("cmdControle")));
        QCOMPARE(text(screen, QStringLiteral("lblVraag")), QStringLiteral("Hoeveel m is 50 cm ?"));
        QCOMPARE(text(screen, QStringLiteral("lblVraag3")), QStringLiteral("m"));
        QVERIFY(shown(screen, QStringLiteral("imgSpieken")));
        QVERIFY(!shown(screen, QStringLiteral("imgSpieken2")));

        // Keys 0 to 9 carry their own digit and key 10 the comma, so these three clicks build
        // "0,5".
        click(screen, QStringLiteral("cmdCijfer_0"));
        click(screen, QStringLiteral("cmdCijfer_10"));
        click(screen, QStringLiteral("cmdCijfer_5"));
        QCOMPARE(text(screen, QStringLiteral("lblAntwoord")), QStringLiteral("0,5"));

        // One tick by hand takes the countdown from 20 to 19.
        fire(timer(screen, QStringLiteral("tmrTijd")));
        QCOMPARE(text(screen, QStringLiteral("lblTijd")), QStringLiteral("19"));

        click(screen, QStringLiteral("cmdControle"));
        QVERIFY(!timer(screen, QStringLiteral("tmrTijd"))->isActive());
        auto* mark = child<PictureBox>(screen, QStringLiteral("imgControle"));
        QVERIFY(mark->isVisible() && !mark->picture().isNull());
        // A right answer at the easy level with the time limit on is worth 2 points, while
        // lblMaxScore counts the questions checked, here 1. The two therefore differ after a
        // single question.
        QCOMPARE(text(screen, QStringLiteral("lblScore")), QStringLiteral("2"));
        QCOMPARE(text(screen, QStringLiteral("lblMaxScore")), QStringLiteral("1"));
        QVERIFY(shown(screen, QStringLiteral("lblAntwoord3")));
        // Four blanks stand between the number and the unit in brackets. The peek case cuts the
        // answer off at exactly this separator, so the two have to change together.
        QCOMPARE(text(screen, QStringLiteral("lblAntwoord3")), QStringLiteral("0,5    (m)"));
        QVERIFY(!child(screen, QStringLiteral("cmdCijfer_5"))->isEnabled());
        QCOMPARE(g.wave.played, QList<QByteArray> { rightSound });

        click(screen, QStringLiteral("cmdVolgende"));
        QCOMPARE(text(screen, QStringLiteral("lblVraag")), QStringLiteral("Opgave 7"));
        QCOMPARE(text(screen, QStringLiteral("lblAntwoord")), QString());
        QVERIFY(!mark->isVisible());
        QVERIFY(timer(screen, QStringLiteral("tmrTijd"))->isActive());
    }

    void enterKeyChecks()
    {
        Ground g;
        ExerciseScreen screen(ExerciseKinds::of(Quantity::Length, Mode::Amount), g.services);
        screen.show();
        screen.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&screen));
        // Return goes to the screen itself and not to a button. Before the start it must leave
        // everything as it is; during a question it checks, here an empty answer, which still
        // counts as one question made.
        QTest::keyClick(&screen, Qt::Key_Return); // nothing to check yet
        QVERIFY(shown(screen, QStringLiteral("cmdStarten")));
        click(screen, QStringLiteral("cmdStarten"));
        QTest::keyClick(&screen, Qt::Key_Return);
        QCOMPARE(text(screen, QStringLiteral("lblMaxScore")), QStringLiteral("1"));
        QVERIFY(shown(screen, QStringLiteral("cmdVolgende")));
    }

    void keysTypeOnTheKeypad_data()
    {
        // Keys as characters: "\b" is BackSpace, "~" Delete, "#" the numeric keypad's decimal key.
        QTest::addColumn<int>("mode");
        // Characters are sent one by one in the order of the string, and the answer is compared
        // after the last one. A unit that is still waiting for its next letter therefore counts as
        // not typed.
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("answer");
        QTest::newRow("digits and comma") << 1 << "0,5"
                                          << "0,5";
        QTest::newRow("numeric keypad decimal") << 1 << "0#5"
                                                << "0,5";
        QTest::newRow("BackSpace takes the last key") << 1 << "12\b3"
                                                      << "13";
        QTest::newRow("Delete clears") << 1 << "12~3"
                                       << "3";
        QTest::newRow("letters on digits") << 1 << "km1"
                                           << "1";
        // k alone is no unit, so nothing is pressed until m completes it.
        QTest::newRow("km at its second letter") << 2 << "km"
                                                 << "km";
        QTest::newRow("dam") << 2 << "dam"
                             << "dam";
        QTest::newRow("dm") << 2 << "dm"
                            << "dm";
        QTest::newRow("mm") << 2 << "mm"
                            << "mm";
        // m is a unit but also the start of mm, so it is held back until another key decides. With
        // no further key the answer stays empty.
        QTest::newRow("m waits for a possible mm") << 2 << "m"
                                                   << "";
        // h cannot turn m into mm, so the waiting m is pressed. The h by itself is no unit and
        // adds nothing to the answer.
        QTest::newRow("m pressed by a key that does not go on") << 2 << "mh"
                                                                << "m";
        QTest::newRow("capitals") << 2 << "KM"
                                  << "km";
        QTest::newRow("a letter of no unit is passed over") << 2 << "xkm"
                                                            << "km";
        // BackSpace takes the gathered d away, after which m waits as in the row above. Had the d
        // stayed, the answer would have been "dm".
        QTest::newRow("BackSpace drops a letter still gathering") << 2 << "d\bm"
                                                                  << "";
        // km and dm have both been pressed by then. BackSpace takes away dm and not just its last
        // letter, which would leave "kmd".
        QTest::newRow("BackSpace takes a unit as a whole") << 2 << "kmdm\b"
                                                           << "km";
    }
    void keysTypeOnTheKeypad()
    {
        QFETCH(int, mode);
        QFETCH(QString, keys);
        QFETCH(QString, answer);
        Ground g;
        // The rows give the mode as 1 or 2; any number but 1 is taken as Mode::Unit.
        ExerciseScreen screen(
            ExerciseKinds::of(Quantity::Length, mode == 1 ? Mode::Amount : Mode::Unit), g.services);
        screen.show();
        // Before Starten the keypad is disabled: keys press nothing.
        QTest::keyClicks(&screen, QStringLiteral("1km"));
        QCOMPARE(screen.series().view().answerText, QString());
        click(screen, QStringLiteral("cmdStarten"));
        for (const QChar c : keys) {
            if (c == u'#')
                QTest::keyClick(&screen, Qt::Key_Period, Qt::KeypadModifier);
            else if (c == u'~')
                QTest::keyClick(&screen, Qt::Key_Delete);
            else
                QTest::keyClick(&screen, c.toLatin1());
        }
        QCOMPARE(screen.series().view().answerText, answer);
    }

    void arrowsMoveOnTheKeypad()
    {
        Ground g;
        ExerciseScreen screen(ExerciseKinds::of(Quantity::Length, Mode::Amount), g.services);
        screen.show();
        // Without an active window QApplication::focusWidget() is null, and the steps below send
        // their keys to that widget.
        QApplication::setActiveWindow(&screen);
        click(screen, QStringLiteral("cmdStarten"));
        // The start has to come first, since a disabled key cannot take the focus.
        child(screen, QStringLiteral("cmdCijfer_1"))->setFocus(); // "1", top left
        // Within a row, to its end and no further; between rows, to the key below or above.
        const std::vector<std::pair<Qt::Key, const char*>> steps { { Qt::Key_Right, "cmdCijfer_2" },
            { Qt::Key_Down, "cmdCijfer_7" }, { Qt::Key_Left, "cmdCijfer_6" },
            { Qt::Key_Left, "cmdCijfer_6" }, { Qt::Key_Up, "cmdCijfer_1" } };
        // A row holds five keys, so going down adds 5 to the number and going up takes 5 off: 1,
        // right to 2, down to 7, left to 6, left again stays at 6, up to 1. Every step starts
        // where the one before ended, so their order matters.
        for (const auto& [key, name] : steps) {
            QTest::keyClick(QApplication::focusWidget(), key);
            QCOMPARE(QApplication::focusWidget()->objectName(), QString::fromLatin1(name));
        }
        // Space presses the focused key.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        // The walk ended on cmdCijfer_1, so Space must type "1".
        QCOMPARE(screen.series().view().answerText, QStringLiteral("1"));
    }

    void countdownRunsOutByTheTimer()
    {
        Ground g;
        ExerciseScreen screen(ExerciseKinds::of(Quantity::Length, Mode::Amount), g.services);
        screen.show();
        click(screen, QStringLiteral("cmdStarten"));
        // "seconde" only beside 1, also after the time-out's 0.
        const std::map<int, QString> words { { 0, QStringLiteral("seconden over") },
            { 1, QStringLiteral("seconde over") }, { 2, QStringLiteral("seconden over") },
            { 20, QStringLiteral("seconden over") } };
        // Here left runs from 20 down to 1 and is compared before the tick that lowers it. The map
        // holds just the values around the change of word, so 19 to 3 are passed over, and 0 is
        // reached and compared after the loop.
        for (int i = 0; i < 20; ++i) {
            const int left = 20 - i;
            if (words.count(left))
                QCOMPARE(text(screen, QStringLiteral("lblTijd2")), words.at(left));
            fire(timer(screen, QStringLiteral("tmrTijd")));
        }
        QVERIFY(!timer(screen, QStringLiteral("tmrTijd"))->isActive());
        QCOMPARE(text(screen, QStringLiteral("lblTijd")), QStringLiteral("0"));
        QCOMPARE(text(screen, QStringLiteral("lblTijd2")), words.at(0));
        QVERIFY(shown(screen, QStringLiteral("cmdVolgende")));
        // Unlike a checked answer, which disables the keypad, a time-out leaves the keys enabled
        // and the spy on offer, next to the button for the next question.
        QVERIFY(child(screen, QStringLiteral("cmdCijfer_5"))->isEnabled());
        QVERIFY(shown(screen, QStringLiteral("imgSpieken")));
    }

    void endOfSeriesBoxOverTheFinalScore()
    {
        Ground g;
        ExerciseScreen screen(ExerciseKinds::of(Quantity::Length, Mode::Amount), g.services);
        screen.show();
        QString seen;
        // Set before the start because the box opens inside the last click on cmdControle. By the
        // time that click returns the screen has been cleared, so the final count and mark can be
        // seen only from here.
        g.dialogs.whileOpen = [&] {
            seen = text(screen, QStringLiteral("lblMaxScore")) + u' '
                + (shown(screen, QStringLiteral("imgControle")) ? u'+' : u'-');
        };
        click(screen, QStringLiteral("cmdStarten"));
        for (int q = 1; q <= 20; ++q) {
            click(screen, QStringLiteral("cmdControle"));
            // The check of question 20 ends the series by itself, so there is no next question to
            // click for.
            if (q < 20)
                click(screen, QStringLiteral("cmdVolgende"));
        }
        QCOMPARE(g.dialogs.log,
            QStringList { QStringLiteral("EINDE VAN DE OEFENING !|De 20 oefeningen werden gemaakt."
                                         "\r\nKlik op 'Starten' of keer terug naar het Menu.") });
        QCOMPARE(seen, QStringLiteral("20 +"));
        // Once the box is closed the screen is back in its state before the start: score and mark
        // gone, Starten on offer.
        QVERIFY(shown(screen, QStringLiteral("cmdStarten")));
        QVERIFY(!shown(screen, QStringLiteral("lblMaxScore")));
        QVERIFY(!shown(screen, QStringLiteral("imgControle")));
    }

    void navigationButtons()
    {
        Ground g;
        ExerciseScreen screen(ExerciseKinds::of(Quantity::Length, Mode::Unit), g.services);
        // The screen lives on the stack, so a close must not make Qt delete it.
        screen.setAttribute(Qt::WA_DeleteOnClose, false);
        screen.show();
        QTimer* countdownTimer = timer(screen, QStringLiteral("tmrTijd"));
        click(screen, QStringLiteral("cmdStarten"));
        QVERIFY(countdownTimer->isActive());

        click(screen, QStringLiteral("imgHelp"));
        QCOMPARE(g.navigator.log, QStringList { QStringLiteral("help") });
        QVERIFY(!countdownTimer->isActive());
        // The fake navigator keeps the callback it was given with the help request. Calling the
        // last one plays the closing of the help window, which sets the countdown going again.
        g.navigator.helpClosed.back()(); // the help window closes
        QVERIFY(countdownTimer->isActive());

        click(screen, QStringLiteral("imgInfo"));
        QCOMPARE(g.navigator.log.last(), QStringLiteral("ladder 1"));
        QVERIFY(!countdownTimer->isActive());
        QVERIFY(screen.isHidden()); // while the ladder is up
        // A call to resume has no effect while the screen is hidden, and showing the screen again
        // does not start the countdown either. It takes the click on the background below.
        screen.resumeCountdown();
        QVERIFY(!countdownTimer->isActive());
        screen.show();
        QVERIFY(!countdownTimer->isActive());

        // A click on a free part of the background sets it going again; one on a control not.
        const double scale = screen.area()->scale();
        QTest::mouseClick(child(screen, QStringLiteral("lbl1")), Qt::LeftButton);
        QVERIFY(!countdownTimer->isActive());
        // The point is given in twips and scaled to pixels: in a window of 1024 by 768 the scale
        // is about 0.0852, which gives (255, 315). No control may lie there, or the click would
        // not reach the background.
        QTest::mouseClick(
            screen.area(), Qt::LeftButton, {}, QPoint(int(3000 * scale), int(3700 * scale)));
        QVERIFY(countdownTimer->isActive());

        click(screen, QStringLiteral("imgVerder"));
        QCOMPARE(g.navigator.log.last(), QStringLiteral("menu"));
        QVERIFY(!screen.isVisible());
        QVERIFY(!countdownTimer->isActive());
    }

    void captionScrollsAndEachResetAddsBlanks()
    {
        Ground g;
        ExerciseScreen screen(ExerciseKinds::of(Quantity::Weight, Mode::Unit), g.services);
        screen.show();
        const QString caption = QStringLiteral("  METRIVO  :  GEWICHTEN  2");
        QCOMPARE(screen.windowTitle(), caption);
        QTimer* captionTimer = timer(screen, QStringLiteral("tmrTitel"));
        QCOMPARE(captionTimer->interval(), 600);
        fire(captionTimer);
        // The creation put 30 blanks before the caption, which show from the first tick on. That
        // tick moves the first character to the end, leaving 29 blanks in front and one behind.
        QCOMPARE(screen.windowTitle(), QString(29, u' ') + caption + u' ');
        // Closing the settings panel twice: 30 more blanks each time, from the caption shown.
        for (int i = 0; i < 2; ++i) {
            click(screen, QStringLiteral("imgInstellen"));
            click(screen, QStringLiteral("cmdInstellen"));
            fire(captionTimer);
        }
        // 30 blanks from the creation and 30 from each of the two closings make 90; ticks move
        // characters but do not change the length. Three ticks have moved only blanks, so trimming
        // still finds the caption in one piece.
        QCOMPARE(screen.windowTitle().size(), 90 + caption.size());
        QCOMPARE(screen.windowTitle().trimmed(), caption.trimmed());
    }

    void settingsPanel()
    {
        Ground g;
        ExerciseScreen screen(ExerciseKinds::of(Quantity::Length, Mode::Amount), g.services);
        screen.show();
        // A series is running when the panel opens, so the checks below show that the panel
        // interrupts it: the check button goes and the countdown stops.
        click(screen, QStringLiteral("cmdStarten"));
        click(screen, QStringLiteral("imgInstellen"));
        QVERIFY(shown(screen, QStringLiteral("fraInstellen")));
        QVERIFY(shown(screen, QStringLiteral("fraInstellen3")));
        QVERIFY(!shown(screen, QStringLiteral("cmdControle")));
        QVERIFY(!timer(screen, QStringLiteral("tmrTijd"))->isActive());

        // Switching the limit off takes the time labels away at once, while the panel is still
        // open.
        click(screen, QStringLiteral("chkTijd"));
        QVERIFY(!shown(screen, QStringLiteral("lblTijd")));
        QVERIFY(!shown(screen, QStringLiteral("lblTijd3")));
        click(screen, QStringLiteral("chkGeluid"));
        click(screen, QStringLiteral("opt2"));
        // Closing the panel ends the series that was running: the question is gone and Starten is
        // back. The choices made in the panel must survive this, so they are read back from the
        // controls.
        click(screen, QStringLiteral("cmdInstellen"));
        QVERIFY(!shown(screen, QStringLiteral("fraInstellen")));
        QVERIFY(shown(screen, QStringLiteral("cmdStarten")));
        QVERIFY(!shown(screen, QStringLiteral("lblVraag")));
        QVERIFY(!child<QCheckBox>(screen, QStringLiteral("chkTijd"))->isChecked());
        QVERIFY(!child<QCheckBox>(screen, QStringLiteral("chkGeluid"))->isChecked());
        QVERIFY(child<QRadioButton>(screen, QStringLiteral("opt2"))->isChecked());
        QVERIFY(screen.series().view().hardLevel);

        // A new series shows that the choices take effect: no countdown without the time limit,
        // and no sound played at a check.
        click(screen, QStringLiteral("cmdStarten"));
        QVERIFY(!timer(screen, QStringLiteral("tmrTijd"))->isActive());
        click(screen, QStringLiteral("cmdControle"));
        QVERIFY(g.wave.played.isEmpty());
    }

    // The end of the series ends a shown peek hint at once and without charge, before the box.
    void peekAtTheLastQuestionCostsNothing()
    {
        Ground g;
        g.random.values = { stepDraw(2), lineDraw(1) };
        ExerciseScreen screen(ExerciseKinds::of(Quantity::Length, Mode::Amount), g.services);
        screen.show();
        QTimer* peekTimer = timer(screen, QStringLiteral("tmrSpieken"));
        QString seen;
        // Notes the score, then a plus or minus for the hint and another for its timer, all at the
        // moment the box is open.
        g.dialogs.whileOpen = [&] {
            seen = text(screen, QStringLiteral("lblScore")) + u' '
                + (shown(screen, QStringLiteral("imgOplossing")) ? u'+' : u'-')
                + (peekTimer->isActive() ? u'+' : u'-');
        };
        click(screen, QStringLiteral("cmdStarten"));
        for (int q = 1; q <= 20; ++q) {
            // The right answer "getal    (eenheid)" waits, hidden, in lblAntwoord3.
            const QString answer = text(screen, QStringLiteral("lblAntwoord3"))
                                       .section(QStringLiteral("    ("), 0, 0);
            // A digit's key has the digit as its number and the comma is key 10, so "0,5" clicks
            // keys 0, 10 and 5.
            for (const QChar c : answer)
                click(screen, QStringLiteral("cmdCijfer_%1").arg(c == u',' ? 10 : c.digitValue()));
            // The hint is opened after the answer is typed and is still up when the check ends the
            // series.
            if (q == 20)
                click(screen, QStringLiteral("imgSpieken"));
            click(screen, QStringLiteral("cmdControle"));
            if (q < 20)
                click(screen, QStringLiteral("cmdVolgende"));
        }
        // Twenty right answers at 2 points make 40, so nothing was taken off for the peek. The two
        // minus signs say that the hint and its timer had ended before the box opened.
        QCOMPARE(seen, QStringLiteral("40 --"));
        QVERIFY(!peekTimer->isActive());
    }

    // What the pupil reads from a question file is shown as it stands, never as markup; keys
    // that cannot be pressed look so.
    void questionTextIsPlainAndIdleKeysLookDisabled()
    {
        Ground g;
        ExerciseScreen screen(ExerciseKinds::of(Quantity::Length, Mode::Unit), g.services);
        screen.show();
        for (const char* name : { "lblVraag", "lblVraag3", "lblAntwoord", "lblAntwoord3" })
            QCOMPARE(child<QLabel>(screen, QString::fromLatin1(name))->textFormat(), Qt::PlainText);
        auto* key = child<QPushButton>(screen, QStringLiteral("cmdCijfer_0"));
        QVERIFY(!key->isEnabled());
        // A style that paints both states in one colour would leave the pupil no sign that the key
        // is idle.
        QVERIFY(key->palette().color(QPalette::Disabled, QPalette::ButtonText)
            != key->palette().color(QPalette::Active, QPalette::ButtonText));
    }

    // All six screens are drawn at one scale, from the design area the exercise screens share; an
    // opened settings panel or music chooser stands inside the window, also where it is placed
    // right of the working area.
    void sixScreensAtOneScale_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::newRow("1024x768") << QSize(1024, 768);
        QTest::newRow("1920x1080") << QSize(1920, 1080);
    }
    void sixScreensAtOneScale()
    {
        QFETCH(QSize, window);
        Ground g;
        QList<double> scales;
        for (const ExerciseKind& kind : ExerciseKinds::all()) {
            ExerciseScreen screen(kind, g.services);
            screen.setAttribute(Qt::WA_DeleteOnClose, false);
            screen.resize(window);
            screen.show();
            scales << screen.area()->scale();
            // The two clicks open the settings panel with its parts and the music chooser, so that
            // all four frames are on screen together when they are measured.
            click(screen, QStringLiteral("imgInstellen"));
            click(screen, QStringLiteral("imgMuziek2"));
            for (const char* panel :
                { "fraInstellen", "fraInstellen2", "fraInstellen3", "fraMuziek" }) {
                QWidget* w = child(screen, QString::fromLatin1(panel));
                QVERIFY2(w->isVisible(), panel);
                // mapTo() turns the frame's top left corner into window coordinates. A frame is
                // placed relative to its parent, so its own geometry could not be compared with
                // the window.
                QVERIFY2(screen.rect().contains(QRect(w->mapTo(&screen, QPoint()), w->size())),
                    qPrintable(kind.name + u' ' + QString::fromLatin1(panel)));
            }
        }
        QCOMPARE(scales.size(), 6);
        for (double scale : scales)
            QCOMPARE(scale, scales.first());
        // The design area is 12015 by 8400 twips and the tighter side decides. At 1024x768 that is
        // the width (0.0852 against 0.0914), at 1920x1080 the height (0.1286 against 0.1598), so
        // the two rows cover both sides.
        QVERIFY(qAbs(scales.first() - std::min(window.width() / 12015.0, window.height() / 8400.0))
            < 1e-9);
    }

    // A left click on the grey bands beside the design area is a background click too; another
    // button is not.
    void leftClickOnTheBandsResumes()
    {
        Ground g;
        ExerciseScreen screen(ExerciseKinds::of(Quantity::Length, Mode::Unit), g.services);
        screen.setAttribute(Qt::WA_DeleteOnClose, false);
        screen.resize(1920, 1080);
        screen.show();
        // At this size the area is about 1545 pixels wide, which leaves bands beside it. The check
        // makes sure that x = 10 really lies in the left one; otherwise the clicks below would
        // test the area again.
        QVERIFY(screen.area()->geometry().left() > 20);
        QTimer* countdownTimer = timer(screen, QStringLiteral("tmrTijd"));
        click(screen, QStringLiteral("cmdStarten"));
        click(screen, QStringLiteral("imgHelp"));
        QVERIFY(!countdownTimer->isActive());
        const QPoint band(10, 500);
        // These clicks go to the screen and not to its area, as a band belongs to the window. None
        // of the three clicks with other buttons may resume the countdown, so the left click after
        // them is what does it.
        QTest::mouseClick(&screen, Qt::RightButton, {}, band);
        QTest::mouseClick(&screen, Qt::MiddleButton, {}, band);
        const double scale = screen.area()->scale();
        QTest::mouseClick(
            screen.area(), Qt::RightButton, {}, QPoint(int(3000 * scale), int(3700 * scale)));
        QVERIFY(!countdownTimer->isActive());
        QTest::mouseClick(&screen, Qt::LeftButton, {}, band);
        QVERIFY(countdownTimer->isActive());
        // The band right of the area too.
        click(screen, QStringLiteral("imgHelp"));
        QTest::mouseClick(&screen, Qt::LeftButton, {}, QPoint(screen.width() - 5, 900));
        QVERIFY(countdownTimer->isActive());
    }

    // Minimising and restoring is no pause: the countdown and a peek hint go on.
    void minimiseLeavesTheCountdownRunning()
    {
        Ground g;
        ExerciseScreen screen(ExerciseKinds::of(Quantity::Length, Mode::Amount), g.services);
        screen.setAttribute(Qt::WA_DeleteOnClose, false);
        screen.show();
        QTimer* countdownTimer = timer(screen, QStringLiteral("tmrTijd"));
        click(screen, QStringLiteral("cmdStarten"));
        // Being minimised must not be treated like being hidden, which does stop the countdown.
        // Ticks fired in both states show that it also counts on, from 20 to 19 and then 18.
        screen.setWindowState(Qt::WindowMinimized);
        QVERIFY(screen.isMinimized());
        QVERIFY(countdownTimer->isActive());
        fire(countdownTimer);
        QCOMPARE(text(screen, QStringLiteral("lblTijd")), QStringLiteral("19"));
        screen.setWindowState(Qt::WindowNoState);
        QVERIFY(!screen.isMinimized());
        QVERIFY(countdownTimer->isActive());
        fire(countdownTimer);
        QCOMPARE(text(screen, QStringLiteral("lblTijd")), QStringLiteral("18"));
        // The ladder's hide still stops it.
        click(screen, QStringLiteral("imgInfo"));
        QVERIFY(!countdownTimer->isActive());
    }

    // The answer sounds come from Geluid at every load step and only then: a sound file changed
    // during a series is heard from the next load step on; a missing one is silence.
    void soundsLoadedAtEachLoadStep()
    {
        Ground g;
        // Gone before the screen is built, since the creation runs the first load step.
        QFile::remove(g.program.path() + QStringLiteral("/Geluid/fout.wav"));
        ExerciseScreen screen(ExerciseKinds::of(Quantity::Length, Mode::Amount), g.services);
        screen.show();
        click(screen, QStringLiteral("cmdStarten"));
        click(screen, QStringLiteral("cmdControle")); // nothing typed: wrong
        // A missing file still leads to a call of the player, with an empty array as its sound.
        QCOMPARE(g.wave.played, QList<QByteArray> { QByteArray() });
        const QByteArray newWrongSound = QByteArrayLiteral("RIFF nieuw");
        // The file appears in the middle of a series. The next wrong answer must still play the
        // empty sound, which shows that the file is not read again at each check.
        writeFile(g.program, QStringLiteral("Geluid/fout.wav"), newWrongSound);
        click(screen, QStringLiteral("cmdVolgende"));
        click(screen, QStringLiteral("cmdControle"));
        QCOMPARE(g.wave.played.last(), QByteArray());
        // Opening and closing the settings panel runs the load step, so the new file is heard from
        // here on. It also ends the series, hence the new click on cmdStarten.
        click(screen, QStringLiteral("imgInstellen"));
        click(screen, QStringLiteral("cmdInstellen"));
        click(screen, QStringLiteral("cmdStarten"));
        click(screen, QStringLiteral("cmdControle"));
        QCOMPARE(g.wave.played.last(), newWrongSound);
    }

    void peekThroughTheSpy()
    {
        Ground g;
        ExerciseScreen screen(ExerciseKinds::of(Quantity::Length, Mode::Amount), g.services);
        screen.show();
        QVERIFY(!timer(screen, QStringLiteral("tmrSpieken"))->isActive());
        click(screen, QStringLiteral("cmdStarten"));
        click(screen, QStringLiteral("imgSpieken"));
        QVERIFY(shown(screen, QStringLiteral("imgOplossing")));
        // The countdown stands still while the hint is up, so looking at it costs no time.
        QVERIFY(!timer(screen, QStringLiteral("tmrTijd"))->isActive());
        QTimer* peekTimer = timer(screen, QStringLiteral("tmrSpieken"));
        // A single firing ends the hint: its timer stops, the picture goes and the countdown runs
        // again.
        fire(peekTimer);
        QVERIFY(!peekTimer->isActive());
        QVERIFY(!shown(screen, QStringLiteral("imgOplossing")));
        QVERIFY(timer(screen, QStringLiteral("tmrTijd"))->isActive());
    }
};

// The cases build widgets, so they need the full QApplication that this macro sets up.
QTEST_MAIN(ExerciseScreenTest)
#include "exercise_screen_test.moc"
