#include "support/ProgramOnFakes.h"
#include "support/WidgetDriving.h"

#include "exercise/ExerciseScreen.h"
#include "info/LadderScreen.h"
#include "info/PrefixScreen.h"
#include "shell/ChooserScreen.h"
#include "shell/IntroScreen.h"
#include "shell/MenuScreen.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>

#include <algorithm>

// A child's double click on the buttons that lead away from a screen, through the real controller
// on the shipped data. Both clicks are queued before the first is handled, as the window system
// delivers them when the program was busy: either simply queued, or arriving while a sound plays
// (the sounds play synchronously). Either way the pupil gets the windows one click gives, the way
// back ends on the very exercise screen as it was left, and back on the main menu no other window
// is left.
namespace {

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

struct Program : ProgramOnFakes<> {
    Program()
    {
        app.start();
        fire(app.intro()->timer1());
    }

    // frmLengte1 through the menu and the chooser, in the middle of a question: a digit typed,
    // two seconds gone.
    ExerciseScreen* exercise()
    {
        press(app.menu(), QStringLiteral("cmdOefening1"));
        press(topLevel<ChooserScreen>(QStringLiteral("frmMenu2")), QStringLiteral("cmdEinde"));
        auto* screen = topLevel<ExerciseScreen>(QStringLiteral("frmLengte1"));
        if (!screen)
            return nullptr;
        press(screen, QStringLiteral("cmdStarten"));
        press(screen, QStringLiteral("cmdCijfer_1"));
        auto* tmrTijd = screen->findChild<QTimer*>(QStringLiteral("tmrTijd"));
        fire(tmrTijd);
        fire(tmrTijd);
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
        // A failed row leaves nothing behind for the next.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (qobject_cast<Screen*>(w))
                w->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

QTEST_MAIN(DoubleClickTest)
#include "double_click_test.moc"
