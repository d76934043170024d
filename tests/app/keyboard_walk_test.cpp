#include "support/FakeMidiPlayer.h"
#include "support/ProgramOnFakes.h"
#include "support/PupilPace.h"
#include "support/ShellFakes.h"
#include "support/WidgetDriving.h"

#include "anim/HelpScroller.h"
#include "app/AppController.h"
#include "core/Folders.h"
#include "exercise/ExerciseKind.h"
#include "exercise/ExerciseScreen.h"
#include "exercise/HelpWindow.h"
#include "info/LadderScreen.h"
#include "info/PrefixScreen.h"
#include "media/MusicHost.h"
#include "shell/ChooserScreen.h"
#include "shell/FarewellScreen.h"
#include "shell/IntroScreen.h"
#include "shell/MenuScreen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <algorithm>

// The whole program from the keyboard, on the shipped data, with no mouse event at all: the menu,
// the chooser, a whole series on each of the six screens with the answers typed (units by their
// letters), the help window, the ladder to both ends and the prefix page, the settings panel
// closed with Escape, back to the menu and out through the farewell screen.
namespace {

// Counts every mouse event the program receives.
class MouseCounter final : public QObject {
public:
    int events = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            ++events;
            break;
        default:
            break;
        }
        return false;
    }
};

// The control that gets a key: the focused one of the active window. Where a window closed and
// nothing is active, the window manager would activate the visible screen that is left; the
// offscreen platform does not, so the test does.
QWidget* keyTarget()
{
    if (!QApplication::activeWindow()) {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && w->inherits("Screen")) {
                QApplication::setActiveWindow(w);
                break;
            }
        }
    }
    if (QWidget* f = QApplication::focusWidget())
        return f;
    return QApplication::activeWindow();
}

// A key pressed at a pupil's deliberate pace: a window or a button that the key before brought up
// has been there a moment.
void key(Qt::Key k)
{
    QWidget* target = keyTarget();
    QVERIFY(target);
    PupilPace::pause();
    QTest::keyClick(target, k);
}

void type(const QString& text)
{
    for (const QChar c : text) {
        QWidget* target = keyTarget();
        QVERIFY(target);
        QTest::keyClick(target, c.toLatin1());
    }
}

QString focused()
{
    QWidget* f = keyTarget();
    return f ? f->objectName() : QStringLiteral("<none>");
}

// Tab (or Shift+Tab) until the control `name` has the focus; it must be reached within one round.
void tabTo(const QString& name, bool back = false)
{
    for (int i = 0; i < 80 && focused() != name; ++i)
        QTest::keyClick(keyTarget(), Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
    QCOMPARE(focused(), name);
}

} // namespace

class KeyboardWalkTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void wholeProgramFromTheKeyboard()
    {
        ProgramOnFakes<> program;
        program.dialogs.answers.push_back(QStringLiteral("Sam"));
        AppController& app = program.app;
        FakeDialogs& dialogs = program.dialogs;
        const bool& ended = program.ended;
        MouseCounter mouse;
        qApp->installEventFilter(&mouse);

        app.start();
        fire(app.intro()->showTimer());
        QVERIFY(app.menu()->isVisible());
        QCOMPARE(focused(), QStringLiteral("cmdOefening1"));

        for (const ExerciseKind& kind : ExerciseKinds::all()) {
            tabTo(QStringLiteral("cmdOefening%1").arg(number(kind.quantity)));
            key(Qt::Key_Space);
            QPointer<ChooserScreen> chooser = topLevel<ChooserScreen>(QStringLiteral("frmMenu2"));
            QVERIFY(chooser);
            QCOMPARE(focused(), QStringLiteral("opt1"));
            if (kind.mode == Mode::Unit) {
                // An option group takes one Tab stop; the arrows choose within it.
                key(Qt::Key_Down);
                QCOMPARE(focused(), QStringLiteral("opt2"));
            }
            // Escape is the chooser's "Sluiten".
            key(Qt::Key_Escape);
            QTRY_VERIFY(!chooser);
            auto* screen = topLevel<ExerciseScreen>(kind.name);
            QVERIFY2(screen, qPrintable(kind.name));
            QCOMPARE(focused(), QStringLiteral("cmdStarten"));

            dialogs.log.clear();
            key(Qt::Key_Return); // Starten has the focus
            for (int question = 1; question <= 20; ++question) {
                // The right answer waits, hidden, in lblAntwoord3 ("getal    (eenheid)" in mode 1).
                const QString rightText = screen->series().view().rightAnswer;
                const QString answer = kind.findsAmount()
                    ? rightText.section(QStringLiteral("    ("), 0, 0)
                    : rightText;
                type(answer);
                // "m" waits for a possible "mm"; Enter presses it before "Juist ?".
                const bool waits = !kind.findsAmount()
                    && std::any_of(
                        kind.keypad.begin(), kind.keypad.end(), [&answer](const QString& unit) {
                            return unit != answer && unit.startsWith(answer);
                        });
                QCOMPARE(screen->series().view().answerText, waits ? QString() : answer);
                key(Qt::Key_Return); // "Juist ?"
                if (question < 20) {
                    QCOMPARE(screen->series().view().score, 2 * question);
                    QCOMPARE(focused(), QStringLiteral("cmdVolgende"));
                    key(Qt::Key_Space);
                    QCOMPARE(focused(), QStringLiteral("cmdControle"));
                }
            }
            QCOMPARE(dialogs.log.size(), 1);
            QVERIFY(dialogs.log.first().startsWith(QStringLiteral("information|EINDE")));
            QCOMPARE(focused(), QStringLiteral("cmdStarten"));

            if (kind.quantity == Quantity::Length) {
                sideTrips(screen, kind);
                if (QTest::currentTestFailed())
                    return;
            }

            tabTo(QStringLiteral("imgVerder"));
            key(Qt::Key_Space);
            QVERIFY(app.menu()->isVisible());
            QTRY_VERIFY(!topLevel<ExerciseScreen>(kind.name));
        }

        tabTo(QStringLiteral("imgSluiten"));
        key(Qt::Key_Return);
        auto* farewell = topLevel<FarewellScreen>(QStringLiteral("frmEinde"));
        QVERIFY(farewell);
        fire(farewell->showTimer());
        QVERIFY(ended);
        farewell->close();
        QCOMPARE(mouse.events, 0);
    }

    // What a key does is what the pupil expects: after a time-out the keyboard is on Volgende;
    // Enter on another button presses that button, not "Juist ?"; Escape leaves a help window that
    // has no "Sluiten" yet; after a peek the keyboard is on "Juist ?"; the arrow keys step the
    // ladder and choose a track in the music chooser.
    void keysThatNeverSurprise()
    {
        ProgramOnFakes<> program;
        program.app.start();
        fire(program.app.intro()->showTimer());
        key(Qt::Key_Space); // lengte
        key(Qt::Key_Escape); // the chooser's "Sluiten"
        auto* screen = topLevel<ExerciseScreen>(QStringLiteral("frmLengte1"));
        QVERIFY(screen);
        key(Qt::Key_Return); // Starten
        auto* countdownTimer = screen->findChild<QTimer*>(QStringLiteral("tmrTijd"));
        type(QStringLiteral("1"));
        while (countdownTimer->isActive())
            fire(countdownTimer);
        QCOMPARE(screen->series().view().answered, 1);
        QCOMPARE(focused(), QStringLiteral("cmdVolgende"));
        key(Qt::Key_Return);
        QCOMPARE(focused(), QStringLiteral("cmdControle"));

        tabTo(QStringLiteral("imgHelp"));
        key(Qt::Key_Return);
        QCOMPARE(screen->series().view().answered, 1); // nothing judged
        QList<HelpWindow*> helps = screen->findChildren<HelpWindow*>();
        QCOMPARE(helps.size(), 1);
        QTRY_COMPARE(QApplication::activeWindow(), helps.first());
        key(Qt::Key_Escape);
        QTRY_COMPARE(QApplication::activeWindow(), screen);
        QVERIFY(helps.first()->isVisible());

        tabTo(QStringLiteral("imgSpieken"));
        key(Qt::Key_Space);
        QCOMPARE(focused(), QStringLiteral("cmdControle"));

        tabTo(QStringLiteral("imgMuziek2"));
        key(Qt::Key_Space);
        const int track = program.music.chosenTrack();
        const QString first = focused();
        key(Qt::Key_Down);
        QVERIFY(focused() != first);
        QVERIFY(program.music.chosenTrack() != track);
        QVERIFY(screen->findChild<QRadioButton*>(focused())->isChecked());
        key(Qt::Key_Escape); // "O.K."

        tabTo(QStringLiteral("imgInfo"));
        key(Qt::Key_Space);
        auto* ladder = topLevel<LadderScreen>(QStringLiteral("frmSchaal1"));
        QVERIFY(ladder);
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(ladder));
        const int line = ladder->ladder().line();
        tabTo(QStringLiteral("imgVerder"));
        key(Qt::Key_Up);
        QCOMPARE(ladder->ladder().line(), line + 1);
        key(Qt::Key_Down);
        key(Qt::Key_Down);
        QCOMPARE(ladder->ladder().line(), line - 1);
        key(Qt::Key_Escape);
        QTRY_VERIFY(screen->isVisible());
    }

private:
    // The help window, the ladder to both ends with the prefix page, and the settings panel, all
    // from the keyboard; back on the exercise screen each time where the focus was.
    void sideTrips(ExerciseScreen* screen, const ExerciseKind& kind)
    {
        tabTo(QStringLiteral("imgHelp"));
        key(Qt::Key_Space);
        QList<HelpWindow*> helps = screen->findChildren<HelpWindow*>();
        QCOMPARE(helps.size(), 1);
        QPointer<HelpWindow> help = helps.first();
        QTRY_COMPARE(QApplication::activeWindow(), help.data());
        key(Qt::Key_Escape); // "Sluiten" is not there yet: nothing closes
        QVERIFY(help && help->isVisible());
        const int frames = HelpScroller::firstPassFrames(help->scroller().lineCount());
        for (int i = 0; i < frames; ++i)
            fire(help->frameTimer());
        // The pass took its time: a frame every 100 ms.
        PupilPace::now += frames * 100;
        QVERIFY(help->closeButton()->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), help.data()); // the keys went with the pupil
        QCOMPARE(focused(), QStringLiteral("cmdEinde"));
        key(Qt::Key_Escape);
        QTRY_VERIFY(!help);
        // The window manager gives the keyboard back to the screen beneath; offscreen, the test.
        screen->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), screen);
        QCOMPARE(focused(), QStringLiteral("imgHelp"));

        tabTo(QStringLiteral("imgInfo"));
        key(Qt::Key_Space);
        QPointer<LadderScreen> ladder
            = topLevel<LadderScreen>(QStringLiteral("frmSchaal%1").arg(number(kind.quantity)));
        QVERIFY(ladder);
        QCOMPARE(focused(), QStringLiteral("imgB1"));
        for (int step = 0; step < 3; ++step)
            key(Qt::Key_Space);
        QCOMPARE(ladder->ladder().line(), 7);
        QCOMPARE(focused(), QStringLiteral("imgO1")); // the up arrow is gone at the top
        for (int step = 0; step < 6; ++step)
            key(Qt::Key_Return);
        QCOMPARE(ladder->ladder().line(), 1);
        QCOMPARE(focused(), QStringLiteral("imgB1"));

        tabTo(QStringLiteral("cmdInfo"));
        key(Qt::Key_Space);
        QPointer<PrefixScreen> prefix = topLevel<PrefixScreen>(QStringLiteral("frmSchaal0c"));
        QVERIFY(prefix);
        QCOMPARE(focused(), QStringLiteral("imgVerder"));
        key(Qt::Key_Escape);
        QTRY_VERIFY(!prefix);
        QVERIFY(ladder && ladder->isVisible());
        QCOMPARE(focused(), QStringLiteral("cmdInfo"));
        key(Qt::Key_Escape);
        QTRY_VERIFY(!ladder);
        QVERIFY(screen->isVisible());
        QCOMPARE(focused(), QStringLiteral("imgInfo"));

        tabTo(QStringLiteral("imgInstellen"));
        key(Qt::Key_Space);
        QCOMPARE(focused(), QStringLiteral("chkTijd"));
        key(Qt::Key_Space); // no time limit
        tabTo(QStringLiteral("opt1"));
        key(Qt::Key_Down); // moeilijk
        QCOMPARE(focused(), QStringLiteral("opt2"));
        key(Qt::Key_Escape);
        QVERIFY(!screen->findChild<QWidget*>(QStringLiteral("fraInstellen"))->isVisible());
        QCOMPARE(focused(), QStringLiteral("imgInstellen"));
        QVERIFY(screen->series().view().hardLevel);
        QVERIFY(!screen->series().view().timeLimitCheck);
    }
};

QTEST_MAIN(KeyboardWalkTest)
#include "keyboard_walk_test.moc"
