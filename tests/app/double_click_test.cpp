#include "support/ProgramOnFakes.h"
#include "support/WidgetDriving.h"

#include "anim/HelpScroller.h"
#include "exercise/ExerciseScreen.h"
#include "exercise/HelpWindow.h"
#include "exercise/SettingsPanel.h"
#include "info/LadderScreen.h"
#include "info/PrefixScreen.h"
#include "shell/ChooserScreen.h"
#include "shell/IntroScreen.h"
#include "shell/MenuScreen.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QStyleHints>
#include <QTest>

#include <algorithm>
#include <functional>
#include <optional>

// A child's double click on the buttons that lead away from a screen, through the real controller
// on the shipped data. Both clicks are queued before the first is handled, as the window system
// delivers them when the program was busy: either simply queued, or arriving while a sound plays
// (the sounds play synchronously). Either way the pupil gets the windows one click gives, the way
// back ends on the very exercise screen as it was left, and back on the main menu no other window
// is left.
//
// The gate's clock is the test's own: a row says when each press comes, in milliseconds after the
// first. A second press within the double-click interval of what the first brought up acts on
// nothing; the same presses at a pupil's pace each count.
namespace {

// The input gate's clock, set by the presses as they are delivered.
qint64 now = 0;

// The double-click interval of the desktop, which the gate goes by.
int interval()
{
    return QGuiApplication::styleHints()->mouseDoubleClickInterval();
}

// A press and a release on the middle of `button`, queued for later.
void postClick(QWidget* button)
{
    const QPointF at = QRectF(button->rect()).center();
    const QPointF global = button->mapToGlobal(at);
    QCoreApplication::postEvent(button,
        new QMouseEvent(
            QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(button,
        new QMouseEvent(
            QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
}

// A pupil's hand: a press and release at a place on the screen, or a key, queued now and delivered
// later to whatever is there by then, as the window system does: a click to the control under the
// mouse in the window on top, a key to the control with the keyboard focus. The gate's clock reads
// `at` when it is delivered.
class Hand final : public QObject {
public:
    Hand() { qApp->installEventFilter(this); }

    void click(QPoint global, qint64 at)
    {
        post(at, [this, global] { deliverClick(global); });
    }
    // `text`: what the key types, as the window system gives it ("2" for the digit key).
    void key(int key, qint64 at, const QString& text = {})
    {
        post(at, [this, key, text] { deliverKey(key, text); });
    }
    // Anything else the pupil's tools do at `at` (an assistive technology's action).
    void act(qint64 at, std::function<void()> action) { post(at, std::move(action)); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // The window shown last lies on top.
        if (e->type() == QEvent::Show && o->isWidgetType() && static_cast<QWidget*>(o)->isWindow())
            shown_[o] = ++showCount_;
        return false;
    }

    void customEvent(QEvent* e) override
    {
        if (e->type() != deliver)
            return;
        auto* press = static_cast<Press*>(e);
        now = press->at;
        press->act();
    }

private:
    static constexpr auto deliver = QEvent::Type(QEvent::User + 1);
    struct Press : QEvent {
        Press(qint64 time, std::function<void()> action)
            : QEvent(deliver)
            , at(time)
            , act(std::move(action))
        {
        }
        qint64 at;
        std::function<void()> act;
    };

    void post(qint64 at, std::function<void()> act)
    {
        QCoreApplication::postEvent(this, new Press(at, std::move(act)));
    }

    void deliverClick(QPoint global)
    {
        QWidget* top = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && w->frameGeometry().contains(global)
                && (!top || shown_.value(w) > shown_.value(top)))
                top = w;
        }
        if (!top)
            return;
        QWidget* target = top->childAt(top->mapFromGlobal(global));
        if (!target)
            target = top;
        const QPointF at = target->mapFromGlobal(QPointF(global));
        QMouseEvent down(
            QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &down);
        QMouseEvent up(
            QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &up);
    }

    void deliverKey(int key, const QString& text)
    {
        // Where the window with the keyboard has closed, the window manager gives it to the window
        // on top; the offscreen platform does not, so the hand does.
        if (!QApplication::activeWindow()) {
            QWidget* top = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (w->isVisible() && (!top || shown_.value(w) > shown_.value(top)))
                    top = w;
            }
            if (top)
                QApplication::setActiveWindow(top);
        }
        QWidget* target = QApplication::focusWidget();
        if (!target)
            target = QApplication::activeWindow();
        if (!target)
            return;
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(target, &down);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(target, &up);
    }

    QHash<QObject*, int> shown_;
    int showCount_ = 0;
};

// Every screen of the program still alive, by name, sorted: "name" when shown, "name(hidden)"
// when it waits hidden. Screens already closed and about to go are gone.
QString screens()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QStringList names;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        const auto* s = qobject_cast<Screen*>(w);
        if (s && !s->isClosing())
            names << s->objectName() + (s->isVisible() ? QString() : QStringLiteral("(hidden)"));
    }
    std::sort(names.begin(), names.end());
    return names.join(u' ');
}

// What the pupil sees of the exercise screen's series.
QStringList seen(const ExerciseScreen& screen)
{
    QStringList texts;
    for (const char* name : { "lblVraag", "lblAntwoord", "lblScore", "lblTijd" })
        texts << child<QLabel>(screen, QString::fromLatin1(name))->text();
    return texts;
}

// Where the program stands: its screens, and of the exercise screen the main button, the questions
// answered, the score, the answer typed and whether the right one shows, the help windows and the
// music chooser; the ladder's line. Not the question itself, which is drawn at random.
QString where(ExerciseScreen* exercise)
{
    QStringList parts { screens() };
    if (exercise) {
        const ExerciseView& v = exercise->series().view();
        parts << (v.startButton.visible ? QStringLiteral("Starten")
                : v.checkButton.visible ? QStringLiteral("Juist ?")
                                        : QStringLiteral("Volgende"))
              << QStringLiteral("nr %1 score %2 answer '%3'%4")
                     .arg(QString::number(v.answered), QString::number(v.score), v.answerText,
                         v.rightAnswerVisible ? QStringLiteral(" right answer shown") : QString());
        int helps = 0;
        for (const HelpWindow* h : exercise->findChildren<HelpWindow*>())
            helps += h->isClosing() ? 0 : 1;
        parts << QStringLiteral("help windows %1").arg(helps);
        if (exercise->findChild<QWidget*>(QStringLiteral("fraMuziek"))->isVisible())
            parts << QStringLiteral("music chooser open");
    }
    if (auto* ladder = topLevel<LadderScreen>(QStringLiteral("frmSchaal1")))
        parts << QStringLiteral("ladder line %1").arg(ladder->ladder().line());
    return parts.join(QStringLiteral(" | "));
}

// The middle of a control, on the screen.
QPoint middleOf(QWidget* w)
{
    return w->mapToGlobal(w->rect().center());
}

struct Program : ProgramOnFakes<> {
    Program()
    {
        app.start();
        fire(app.intro()->showTimer());
    }

    // frmLengte1 through the menu and the chooser, in the middle of a question: a digit typed,
    // two seconds gone; or, not `started`, before Starten.
    ExerciseScreen* exercise(bool started = true)
    {
        press(app.menu(), QStringLiteral("cmdOefening1"));
        press(topLevel<ChooserScreen>(QStringLiteral("frmMenu2")), QStringLiteral("cmdEinde"));
        auto* screen = topLevel<ExerciseScreen>(QStringLiteral("frmLengte1"));
        if (!screen || !started)
            return screen;
        press(screen, QStringLiteral("cmdStarten"));
        press(screen, QStringLiteral("cmdCijfer_1"));
        auto* countdownTimer = screen->findChild<QTimer*>(QStringLiteral("tmrTijd"));
        fire(countdownTimer);
        fire(countdownTimer);
        return screen;
    }
};

} // namespace

class DoubleClickTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void oneClickWorthOfWindows_data()
    {
        // `on`: the screen clicked on; `clicks`: its buttons, clicked in this order; `sound`:
        // the clicks arrive while a sound plays (the answer on the exercise screen, an arrow's
        // click on the ladder), else simply queued; `windows`: what one click of each leaves.
        QTest::addColumn<QString>("on");
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<bool>("sound");
        QTest::addColumn<QString>("windows");
        const QString info = QStringLiteral("imgInfo");
        const QString help = QStringLiteral("imgHelp");
        const QString more = QStringLiteral("cmdInfo");
        const QString verder = QStringLiteral("imgVerder");
        // The help window floats on, above whatever screen is in front.
        const QString overExercise = QStringLiteral("frmLengte1(hidden) frmMenu(hidden) ");
        for (const bool sound : { false, true }) {
            const char* how = sound ? "during a sound" : "queued";
            QTest::addRow("info twice, %s", how)
                << QStringLiteral("exercise") << QStringList { info, info } << sound
                << overExercise + QStringLiteral("frmSchaal1");
            QTest::addRow("help and info, %s", how)
                << QStringLiteral("exercise") << QStringList { help, info } << sound
                << QStringLiteral("frmHelp ") + overExercise + QStringLiteral("frmSchaal1");
            QTest::addRow("info and help, %s", how)
                << QStringLiteral("exercise") << QStringList { info, help } << sound
                << overExercise + QStringLiteral("frmSchaal1");
            QTest::addRow("iets meer informatie twice, %s", how)
                << QStringLiteral("ladder") << QStringList { more, more } << sound
                << overExercise + QStringLiteral("frmSchaal0c frmSchaal1(hidden)");
            QTest::addRow("VERDER twice on the ladder, %s", how)
                << QStringLiteral("ladder") << QStringList { verder, verder } << sound
                << QStringLiteral("frmLengte1 frmMenu(hidden)");
        }
        // The prefix page has no sound of its own.
        QTest::addRow("VERDER twice on the prefix page, queued")
            << QStringLiteral("prefix") << QStringList { verder, verder } << false
            << overExercise + QStringLiteral("frmSchaal1");
    }

    void oneClickWorthOfWindows()
    {
        QFETCH(QString, on);
        QFETCH(QStringList, clicks);
        QFETCH(bool, sound);
        QFETCH(QString, windows);
        Program program;
        QPointer<ExerciseScreen> exercise = program.exercise();
        QVERIFY(exercise);
        QWidget* target = exercise;
        if (on != QStringLiteral("exercise")) {
            press(exercise, QStringLiteral("imgInfo"));
            target = topLevel<LadderScreen>(QStringLiteral("frmSchaal1"));
            QVERIFY(target);
        }
        if (on == QStringLiteral("prefix")) {
            press(target, QStringLiteral("cmdInfo"));
            target = topLevel<PrefixScreen>(QStringLiteral("frmSchaal0c"));
            QVERIFY(target);
        }

        // The pupil has looked at the screen a while before clicking.
        now += 10'000;
        auto postAll = [&] {
            for (const QString& name : clicks)
                postClick(child(*target, name));
        };
        if (sound) {
            // The clicks come in while the sound plays; they are handled once it has ended.
            bool posted = false;
            program.wave.whilePlaying = [&] {
                if (!std::exchange(posted, true))
                    postAll();
            };
            press(target,
                on == QStringLiteral("exercise") ? QStringLiteral("cmdControle")
                                                 : QStringLiteral("imgB1"));
            QVERIFY(posted);
        } else {
            postAll();
        }
        const QStringList before = seen(*exercise);
        QCoreApplication::processEvents();
        program.wave.whilePlaying = {};
        QCOMPARE(screens(), windows);

        // The way back, screen by screen, to the very exercise screen as it was left.
        if (auto* prefix = topLevel<PrefixScreen>(QStringLiteral("frmSchaal0c")))
            press(prefix, QStringLiteral("imgVerder"));
        if (auto* ladder = topLevel<LadderScreen>(QStringLiteral("frmSchaal1")))
            press(ladder, QStringLiteral("imgVerder"));
        QVERIFY(exercise && exercise->isVisible());
        // A help window opened before the ladder comes back with its exercise screen.
        QString back = screens();
        QCOMPARE(
            back.remove(QStringLiteral("frmHelp ")), QStringLiteral("frmLengte1 frmMenu(hidden)"));
        QCOMPARE(seen(*exercise), before);

        press(exercise, QStringLiteral("imgVerder"));
        QCOMPARE(screens(), QStringLiteral("frmMenu"));
    }

    void initTestCase()
    {
        // The offscreen platform on a screen of a given size says so at every window raised.
        static const QtMessageHandler standard = qInstallMessageHandler(nullptr);
        qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext& where, const QString& text) {
                if (text != QStringLiteral("This plugin does not support raise()"))
                    standard(type, where, text);
            });
    }

    void init()
    {
        // Long after the presses of the row before.
        now += 100'000;
        Screen::setGateClock([] { return now; });
        // By hand, METRIVO_GATE_RULE_OFF=1 runs every row with the rule for controls that have
        // just appeared switched off: all but help (one window per screen) then fail.
        Screen::setAppearingRule(qEnvironmentVariableIsEmpty("METRIVO_GATE_RULE_OFF"));
    }

    // A press, or two as a child's double click makes them: the second `apart` milliseconds after
    // the first, queued before the first is handled or while its sound plays. Two end exactly where
    // one ends.
    void doublePressActsOnce_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("sound");
        struct Row {
            const char* name;
            const char* start;
            const char* input;
            bool sound;
        };
        const Row rows[] = {
            { "Starten", "ready", "cmdStarten", false },
            { "Juist ?", "typed", "cmdControle", false },
            { "Juist ? during its sound", "typed", "cmdControle", true },
            { "Volgende", "judged", "cmdVolgende", false },
            { "VERDER on the ladder", "ladder", "imgVerder", false },
            { "VERDER on the prefix page", "prefix", "imgVerder", false },
            { "a quantity on the menu", "menu", "cmdOefening1", false },
            { "help", "typed", "imgHelp", false },
            { "Enter on Starten", "ready", "Enter", false },
            { "Enter on Juist ?", "typed", "Enter", false },
            { "Enter during the answer sound", "typed", "Enter", true },
            { "Enter on VERDER of the ladder", "ladder", "Enter", false },
            { "Escape on the prefix page", "prefix", "Escape", false },
        };
        for (const Row& row : rows) {
            QTest::addRow("%s", row.name)
                << QString::fromLatin1(row.start) << QString::fromLatin1(row.input) << row.sound;
        }
    }

    void doublePressActsOnce()
    {
        QFETCH(QString, start);
        QFETCH(QString, input);
        QFETCH(bool, sound);
        const QString once = pressed(start, input, sound, {});
        QVERIFY(!QTest::currentTestFailed());
        for (const int apart : { 0, 5, 30, 120, 300 })
            QCOMPARE(pressed(start, input, sound, apart) + QStringLiteral(" (%1 ms)").arg(apart),
                once + QStringLiteral(" (%1 ms)").arg(apart));
    }

    // The same two presses with the rule switched off: the second lands on what the first brought
    // up, so the table above would fail without the rule.
    void withoutTheRuleTheSecondPressLands()
    {
        Screen::setAppearingRule(false);
        for (const QString& input : { QStringLiteral("cmdStarten"), QStringLiteral("Enter") })
            QVERIFY(pressed(QStringLiteral("ready"), input, false, {})
                != pressed(QStringLiteral("ready"), input, false, 30));
        QVERIFY(pressed(QStringLiteral("ladder"), QStringLiteral("imgVerder"), false, {})
            != pressed(QStringLiteral("ladder"), QStringLiteral("imgVerder"), false, 30));
        Screen::setAppearingRule(true);
    }

    // A pupil's deliberate pace: Starten, "Juist ?" and Volgende, each the double-click interval
    // and a little after the one before, each count.
    void aPupilsPaceCounts()
    {
        Program program;
        QPointer<ExerciseScreen> exercise = program.exercise(false);
        QVERIFY(exercise);
        Hand hand;
        const QPoint place = middleOf(child(*exercise, QStringLiteral("cmdStarten")));
        const qint64 step = interval() + 20;
        qint64 at = now + 10'000;
        hand.click(place, at);
        QCoreApplication::processEvents();
        QCOMPARE(exercise->series().view().answered, 0);
        QVERIFY(exercise->series().view().checkButton.visible);
        hand.click(place, at += step);
        QCoreApplication::processEvents();
        QCOMPARE(exercise->series().view().answered, 1);
        QVERIFY(exercise->series().view().nextButton.visible);
        hand.click(place, at += step);
        QCoreApplication::processEvents();
        QVERIFY(exercise->series().view().checkButton.visible);
        QVERIFY(!exercise->series().view().rightAnswerVisible);
        // And the keyboard: Enter on "Juist ?", then on Volgende.
        exercise->activateWindow();
        QTRY_VERIFY(exercise->isActiveWindow());
        hand.key(Qt::Key_Return, at += step);
        QCoreApplication::processEvents();
        QCOMPARE(exercise->series().view().answered, 2);
        hand.key(Qt::Key_Return, at += step);
        QCoreApplication::processEvents();
        QVERIFY(exercise->series().view().checkButton.visible);
    }

    // A quick pupil's first press after each transition counts, whatever its pace: a click on a
    // key of the keypad, the digit typed, or the key pressed through its accessible action, 0 to
    // 450 ms after the pupil's last click (or Enter) of the transition. `steps`: the presses of the
    // transition, the same pace apart; "Enter" is the key, anything else a control clicked on the
    // screen in front.
    void firstPressCounts_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("way");
        QTest::addColumn<int>("delay");
        struct Transition {
            const char* name;
            const char* start;
            QStringList steps;
        };
        const Transition transitions[] = {
            { "Starten", "ready", { QStringLiteral("cmdStarten") } },
            { "Volgende after a check", "judged", { QStringLiteral("cmdVolgende") } },
            { "Enter on Volgende after a check", "judged", { QStringLiteral("Enter") } },
            { "Volgende after a time-out", "timed out", { QStringLiteral("cmdVolgende") } },
            { "WISSEN", "typed", { QStringLiteral("cmdWissen") } },
            { "settings panel closed, Starten", "settings",
                { QStringLiteral("cmdInstellen"), QStringLiteral("cmdStarten") } },
            { "help window closed", "help", { QStringLiteral("cmdEinde") } },
            { "back from the ladder", "ladder", { QStringLiteral("imgVerder") } },
        };
        for (const Transition& t : transitions) {
            for (const char* way : { "click", "typed key", "accessible action" }) {
                for (const int delay : { 0, 80, 150, 250, 450 })
                    QTest::addRow("%s, %s %d ms after", t.name, way, delay) << QString::fromLatin1(
                        t.start) << t.steps << QString::fromLatin1(way) << delay;
            }
        }
    }

    void firstPressCounts()
    {
        QFETCH(QString, start);
        QFETCH(QStringList, steps);
        QFETCH(QString, way);
        QFETCH(int, delay);
        Program program;
        Hand hand;
        QPointer<ExerciseScreen> exercise = program.exercise(start != QStringLiteral("ready"));
        QVERIFY(exercise);
        auto* countdownTimer = exercise->findChild<QTimer*>(QStringLiteral("tmrTijd"));
        // The state before the transition, reached at a pupil's pace.
        now += 10'000;
        QWidget* front = exercise;
        if (start == QStringLiteral("judged")) {
            press(exercise, QStringLiteral("cmdControle"));
            QVERIFY(exercise->series().view().nextButton.visible);
        } else if (start == QStringLiteral("timed out")) {
            while (countdownTimer->isActive())
                fire(countdownTimer);
            QVERIFY(exercise->series().view().nextButton.visible);
        } else if (start == QStringLiteral("settings")) {
            press(exercise, QStringLiteral("imgInstellen"));
        } else if (start == QStringLiteral("help")) {
            press(exercise, QStringLiteral("imgHelp"));
            auto* help = exercise->findChild<HelpWindow*>();
            QVERIFY(help);
            const int frames = HelpScroller::firstPassFrames(help->scroller().lineCount());
            for (int i = 0; i < frames; ++i)
                fire(help->frameTimer());
            QVERIFY(help->closeButton()->isVisible());
            front = help;
        } else if (start == QStringLiteral("ladder")) {
            press(exercise, QStringLiteral("imgInfo"));
            front = topLevel<LadderScreen>(QStringLiteral("frmSchaal1"));
            QVERIFY(front);
        }
        front->activateWindow();
        QTRY_VERIFY(front->isActiveWindow());
        now += 10'000;

        // The transition and the first press, `delay` ms apart.
        qint64 at = now;
        for (const QString& step : steps) {
            if (step == QStringLiteral("Enter")) {
                hand.key(Qt::Key_Return, at);
            } else {
                QWidget* target = front->findChild<QWidget*>(step);
                if (!target)
                    target = exercise->findChild<QWidget*>(step);
                QVERIFY2(target, qPrintable(step));
                hand.click(middleOf(target), at);
            }
            QCoreApplication::processEvents();
            at += delay;
        }
        QVERIFY(exercise->isVisible());
        QVERIFY(exercise->series().view().checkButton.visible);
        const QString before = exercise->series().view().answerText;
        auto* key = child<QAbstractButton>(*exercise, QStringLiteral("cmdCijfer_2"));
        if (way == QStringLiteral("click")) {
            hand.click(middleOf(key), at);
        } else if (way == QStringLiteral("typed key")) {
            hand.key(Qt::Key_2, at, QStringLiteral("2"));
        } else {
            hand.act(at, [key] {
                QAccessibleInterface* access = QAccessible::queryAccessibleInterface(key);
                QVERIFY(access && access->actionInterface());
                access->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            });
        }
        QCoreApplication::processEvents();
        // An accessible press lets the button be seen down a moment before it clicks.
        QTRY_COMPARE(exercise->series().view().answerText, before + u'2');
    }

    // Enter checks the answer whenever "Juist ?" is offered, after a side trip made with the mouse
    // or the keyboard, at a quick pupil's pace (150 ms a press); only a button the pupil chose with
    // the keyboard keeps Enter for itself. `presses`: controls clicked on the screen in front, or
    // keys ("Enter", "Escape", "Tab to <control>").
    void enterAfterASideTrip_data()
    {
        QTest::addColumn<bool>("started");
        QTest::addColumn<QStringList>("presses");
        QTest::addColumn<int>("answered");
        QTest::newRow("settings panel by mouse")
            << false
            << QStringList { QStringLiteral("imgInstellen"), QStringLiteral("cmdInstellen"),
                   QStringLiteral("cmdStarten"), QStringLiteral("cmdCijfer_2"),
                   QStringLiteral("Enter") }
            << 1;
        QTest::newRow("ladder by mouse")
            << true
            << QStringList { QStringLiteral("imgInfo"), QStringLiteral("imgVerder"),
                   QStringLiteral("cmdCijfer_2"), QStringLiteral("Enter") }
            << 1;
        QTest::newRow("music chooser by mouse")
            << true
            << QStringList { QStringLiteral("imgMuziek2"), QStringLiteral("cmdMuziekKeuze"),
                   QStringLiteral("cmdCijfer_2"), QStringLiteral("Enter") }
            << 1;
        QTest::newRow("ladder by keyboard")
            << true
            << QStringList { QStringLiteral("Tab to imgInfo"), QStringLiteral("Enter"),
                   QStringLiteral("Escape"), QStringLiteral("Enter") }
            << 1;
        QTest::newRow("the settings icon chosen with Tab keeps Enter")
            << true
            << QStringList { QStringLiteral("Tab to imgInstellen"), QStringLiteral("Enter") } << 0;
    }

    void enterAfterASideTrip()
    {
        QFETCH(bool, started);
        QFETCH(QStringList, presses);
        QFETCH(int, answered);
        Program program;
        Hand hand;
        QPointer<ExerciseScreen> exercise = program.exercise(started);
        QVERIFY(exercise);
        exercise->activateWindow();
        QTRY_VERIFY(exercise->isActiveWindow());
        const int before = exercise->series().view().answered;
        qint64 at = now + 10'000;
        for (const QString& p : presses) {
            at += 150;
            if (p == QStringLiteral("Enter") || p == QStringLiteral("Escape")) {
                hand.key(p == QStringLiteral("Enter") ? Qt::Key_Return : Qt::Key_Escape, at);
            } else if (p.startsWith(QStringLiteral("Tab to "))) {
                const QString name = p.mid(7);
                for (int i = 0; i < 60 && QApplication::focusWidget()->objectName() != name; ++i) {
                    hand.key(Qt::Key_Tab, at);
                    QCoreApplication::processEvents();
                }
                QCOMPARE(QApplication::focusWidget()->objectName(), name);
            } else {
                QWidget* front = QApplication::activeWindow();
                QWidget* target = front ? front->findChild<QWidget*>(p) : nullptr;
                if (!target)
                    target = exercise->findChild<QWidget*>(p);
                QVERIFY2(target && target->isVisible(), qPrintable(p));
                hand.click(middleOf(target), at);
            }
            QCoreApplication::processEvents();
        }
        QVERIFY(exercise->isVisible());
        QCOMPARE(exercise->series().view().answered - before, answered);
        if (answered == 0)
            QVERIFY(exercise->settings()->timeLimitCheck->isVisible());
    }

    void secondRequestsAreIgnored()
    {
        // The controller's own rule, whatever reaches it: asked twice, or by a screen that is not
        // on top of the path, it does nothing, and it never builds a screen on its way back.
        Program program;
        QPointer<ExerciseScreen> exercise = program.exercise();
        QVERIFY(exercise);
        AppController& app = program.app;
        app.openLadder(Quantity::Length, *exercise);
        app.openLadder(Quantity::Length, *exercise);
        QPointer<LadderScreen> ladder = app.path().ladder.data();
        QVERIFY(ladder);
        QCOMPARE(screens(), QStringLiteral("frmLengte1(hidden) frmMenu(hidden) frmSchaal1"));

        app.openPrefix(*ladder);
        app.openPrefix(*ladder);
        QPointer<PrefixScreen> prefix = app.path().prefix.data();
        QVERIFY(prefix);
        // The ladder beneath the prefix page cannot go back past it.
        app.backFromLadder(*ladder);
        QCOMPARE(screens(),
            QStringLiteral("frmLengte1(hidden) frmMenu(hidden) frmSchaal0c frmSchaal1(hidden)"));

        app.backFromPrefix(*prefix);
        app.backFromPrefix(*prefix);
        QCOMPARE(screens(), QStringLiteral("frmLengte1(hidden) frmMenu(hidden) frmSchaal1"));
        app.backFromLadder(*ladder);
        app.backFromLadder(*ladder);
        QCOMPARE(screens(), QStringLiteral("frmLengte1 frmMenu(hidden)"));
        QVERIFY(!ladder && !prefix);
        QVERIFY(!app.path().exercise && !app.path().ladder && !app.path().prefix);
    }

    void cleanup()
    {
        Screen::setAppearingRule(true);
        // A failed row leaves nothing behind for the next.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (qobject_cast<Screen*>(w))
                w->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private:
    // Brings the program to `start`, makes the press `input` (a control's name, clicked at its
    // middle, or a key), and a second one `apart` ms later unless none; returns where it ends.
    // A place on the menu's first quantity that the chooser's "Sluiten" covers once it opens.
    static QPoint menuOverlap()
    {
        static const QPoint place = [] {
            Program probe;
            QWidget* button = child(*probe.app.menu(), QStringLiteral("cmdOefening1"));
            const QRect under(button->mapToGlobal(QPoint(0, 0)), button->size());
            press(probe.app.menu(), QStringLiteral("cmdOefening1"));
            auto* chooser = topLevel<ChooserScreen>(QStringLiteral("frmMenu2"));
            QWidget* farewellButton
                = chooser ? child(*chooser, QStringLiteral("cmdEinde")) : nullptr;
            const QRect over = farewellButton
                ? QRect(farewellButton->mapToGlobal(QPoint(0, 0)), farewellButton->size())
                : QRect();
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (qobject_cast<Screen*>(w))
                    w->close();
            }
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            const QRect both = under & over;
            if (both.isEmpty())
                qWarning("the chooser's Sluiten does not cover the menu button on this screen");
            return both.isEmpty() ? under.center() : both.center();
        }();
        return place;
    }

    static QString pressed(
        const QString& start, const QString& input, bool sound, std::optional<int> apart)
    {
        const bool onMenu = start == QStringLiteral("menu");
        const QPoint menuPlace = onMenu ? menuOverlap() : QPoint();
        Program program;
        Hand hand;
        QPointer<ExerciseScreen> exercise;
        QWidget* screen = program.app.menu();
        if (!onMenu) {
            exercise = program.exercise(start != QStringLiteral("ready"));
            if (!exercise)
                return QStringLiteral("no exercise screen");
            screen = exercise;
        }
        if (start == QStringLiteral("judged"))
            press(exercise, QStringLiteral("cmdControle"));
        if (start == QStringLiteral("ladder") || start == QStringLiteral("prefix")) {
            press(exercise, QStringLiteral("imgInfo"));
            screen = topLevel<LadderScreen>(QStringLiteral("frmSchaal1"));
        }
        if (start == QStringLiteral("prefix")) {
            press(screen, QStringLiteral("cmdInfo"));
            screen = topLevel<PrefixScreen>(QStringLiteral("frmSchaal0c"));
        }
        if (!screen)
            return QStringLiteral("no screen for ") + start;

        // The pupil has looked at the screen a while before pressing.
        const qint64 first = now + 10'000;
        std::function<void(qint64)> act;
        const bool isKey = input == QStringLiteral("Enter") || input == QStringLiteral("Escape");
        if (isKey) {
            screen->activateWindow();
            if (!QTest::qWaitFor([screen] { return screen->isActiveWindow(); }, 5000))
                return QStringLiteral("the screen never took the keyboard");
            const int key = input == QStringLiteral("Enter") ? Qt::Key_Return : Qt::Key_Escape;
            if (key == Qt::Key_Return && start == QStringLiteral("ladder"))
                child(*screen, QStringLiteral("imgVerder"))->setFocus();
            if (key == Qt::Key_Return && start == QStringLiteral("typed"))
                child(*screen, QStringLiteral("cmdControle"))->setFocus();
            act = [&hand, key](qint64 at) { hand.key(key, at); };
        } else {
            QPoint place = middleOf(child(*screen, input));
            // On the menu, where the chooser's "Sluiten" comes to lie under the quantity's button.
            if (onMenu)
                place = menuPlace;
            act = [&hand, place](qint64 at) { hand.click(place, at); };
        }

        act(first);
        bool posted = false; // lives until the sound below has played, after this block
        if (apart) {
            if (sound) {
                program.wave.whilePlaying = [&] {
                    if (!std::exchange(posted, true))
                        act(first + *apart);
                };
            } else {
                act(first + *apart);
            }
        }
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        program.wave.whilePlaying = {};
        const QString end = where(exercise);
        // Nothing left behind for the next run.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (qobject_cast<Screen*>(w))
                w->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return end;
    }
};

QTEST_MAIN(DoubleClickTest)
#include "double_click_test.moc"
