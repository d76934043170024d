#include "support/ProgramOnFakes.h"
#include "support/PupilPace.h"
#include "support/WidgetDriving.h"

#include "anim/HelpScroller.h"
#include "exercise/ExerciseScreen.h"
#include "exercise/HelpWindow.h"
#include "shell/IntroScreen.h"
#include "shell/MenuScreen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

// The help button of an exercise screen with the shipped help text: the countdown waits while the
// help is open and goes on from the same second when it closes; a second press brings the open
// window to the front, and the exercise screen stays usable beneath.
namespace {

QList<HelpWindow*> helpWindows(QWidget* screen)
{
    QList<HelpWindow*> open;
    for (HelpWindow* h : screen->findChildren<HelpWindow*>(Qt::FindDirectChildrenOnly)) {
        if (h->isVisible())
            open << h;
    }
    return open;
}

// Lets one help window scroll through its first pass and presses "Sluiten".
void readAndClose(HelpWindow* help)
{
    const int frames = HelpScroller::firstPassFrames(help->scroller().lineCount());
    for (int i = 0; i < frames && !QTest::currentTestFailed(); ++i) {
        QVERIFY(!help->closeButton()->isVisible());
        fire(help->frameTimer());
    }
    press(help, QStringLiteral("cmdEinde"));
}

struct App : ProgramOnFakes<> {

    // The length screen of mode 1, through the menu and the chooser.
    ExerciseScreen* lengthScreen()
    {
        app.start();
        fire(app.intro()->showTimer());
        press(app.menu(), QStringLiteral("cmdOefening1"));
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QStringLiteral("frmMenu2") && w->isVisible())
                press(w, QStringLiteral("cmdEinde"));
        }
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QStringLiteral("frmLengte1") && w->isVisible())
                return qobject_cast<ExerciseScreen*>(w);
        }
        return nullptr;
    }
};

} // namespace

class HelpNavigationTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void countdownWaitsForTheHelp()
    {
        App a;
        ExerciseScreen* screen = a.lengthScreen();
        QVERIFY(screen);
        auto* countdownTimer = screen->findChild<QTimer*>(QStringLiteral("tmrTijd"));
        auto* secondsLabel = screen->findChild<QLabel*>(QStringLiteral("lblTijd"));
        press(screen, QStringLiteral("cmdStarten"));
        fire(countdownTimer);
        fire(countdownTimer);
        QCOMPARE(secondsLabel->text(), QStringLiteral("18"));

        press(screen, QStringLiteral("imgHelp"));
        QVERIFY(!countdownTimer->isActive());
        press(screen, QStringLiteral("imgHelp"));
        const QList<HelpWindow*> helps = helpWindows(screen);
        QCOMPARE(helps.size(), 1);
        QVERIFY(helps[0]->scroller().lineCount() > 0);
        // The exercise screen stays shown and usable beneath: the keypad still types.
        QVERIFY(screen->isVisible());
        press(screen, QStringLiteral("cmdCijfer_1"));
        QVERIFY(!screen->series().view().answerText.isEmpty());
        QCOMPARE(secondsLabel->text(), QStringLiteral("18"));

        readAndClose(helps[0]);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(countdownTimer->isActive());
        QCOMPARE(secondsLabel->text(), QStringLiteral("18"));
        fire(countdownTimer);
        QCOMPARE(secondsLabel->text(), QStringLiteral("17"));
        QVERIFY(helpWindows(screen).isEmpty());

        // Back to the menu with a help still open: it goes with its exercise screen.
        press(screen, QStringLiteral("imgHelp"));
        QCOMPARE(helpWindows(screen).size(), 1);
        QPointer<HelpWindow> left = helpWindows(screen).first();
        press(screen, QStringLiteral("imgVerder"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(left.isNull());
        QVERIFY(a.app.menu()->isVisible());
    }

    void noQuestionOpenNoCountdown()
    {
        App a;
        ExerciseScreen* screen = a.lengthScreen();
        QVERIFY(screen);
        auto* countdownTimer = screen->findChild<QTimer*>(QStringLiteral("tmrTijd"));
        press(screen, QStringLiteral("imgHelp"));
        QCOMPARE(helpWindows(screen).size(), 1);
        readAndClose(helpWindows(screen).first());
        if (QTest::currentTestFailed())
            return;
        QVERIFY(!countdownTimer->isActive());
        QVERIFY(helpWindows(screen).isEmpty());
        QVERIFY(screen->findChild<QAbstractButton*>(QStringLiteral("cmdStarten"))->isVisible());
    }
};

QTEST_MAIN(HelpNavigationTest)
#include "help_navigation_test.moc"
