#include "support/ProgramOnFakes.h"
#include "support/PupilPace.h"
#include "support/WidgetDriving.h"

#include "exercise/ExerciseKind.h"
#include "exercise/ExerciseScreen.h"
#include "info/LadderScreen.h"
#include "info/PrefixScreen.h"
#include "shell/ChooserScreen.h"
#include "shell/FarewellScreen.h"
#include "shell/IntroScreen.h"
#include "shell/MenuScreen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// A pupil's way through the program with the shipped data beside the test: the name, the menu, the
// chooser, a whole series of 20 right answers on each of the six screens at both levels (each
// question drawn can be built on its screen's keypad), back to the menu, and the farewell screen
// that ends the program.
namespace {

// Clicks the keypad buttons that build `answer`: digits and "," one by one, or one unit button.
void build(QWidget* screen, const ExerciseKind& kind, const QString& answer)
{
    QStringList presses;
    if (kind.findsAmount()) {
        for (const QChar c : answer)
            presses << QString(c);
    } else {
        presses << answer;
    }
    for (const QString& caption : presses) {
        const int index = static_cast<int>(kind.keypad.indexOf(caption));
        QVERIFY2(index >= 0,
            qPrintable(
                QStringLiteral("\"%1\" is not on the keypad of %2").arg(caption, kind.name)));
        press(screen, QStringLiteral("cmdCijfer_%1").arg(index));
    }
}

// The answer the open question on `screen` expects, as the screen holds it: its right answer (in
// mode 1 "getal    (eenheid)") waits, hidden, until the question is closed.
QString rightAnswer(const ExerciseScreen& screen, const ExerciseKind& kind)
{
    const QString rightText = screen.series().view().rightAnswer;
    return kind.findsAmount() ? rightText.section(QStringLiteral("    ("), 0, 0) : rightText;
}

// Whether the question on `screen` is a line of the question file at `path`.
bool questionFrom(const ExerciseScreen& screen, const ExerciseKind& kind, const QString& path)
{
    const ExerciseView& v = screen.series().view();
    for (int n = 1; n <= ExerciseSeries::linesPerFile; ++n) {
        const Question o = QuestionBank::readQuestion(path, n);
        if (o.text == v.questionText
            && (kind.findsAmount() ? o.unit : o.amount) == v.answerUnitText)
            return true;
    }
    return false;
}

// The information button of `screen` and back: the ladder of its quantity, two steps up, twice
// over the prefix page and back to the same ladder at the same line, and
// "VERDER" to the very screen that was left, with its series as it stood.
void ladderRoundTrip(ExerciseScreen* screen, const ExerciseKind& kind)
{
    const QString ladderName = QStringLiteral("frmSchaal%1").arg(number(kind.quantity));
    const int score = screen->series().view().score;
    const int seconds = screen->series().view().secondsLeft;
    const QString answer = screen->series().view().answerText;
    auto* countdownTimer = screen->findChild<QTimer*>(QStringLiteral("tmrTijd"));

    press(screen, QStringLiteral("imgInfo"));
    QVERIFY(!screen->isVisible());
    QVERIFY(!countdownTimer->isActive());
    QPointer<LadderScreen> ladder = topLevel<LadderScreen>(ladderName);
    QVERIFY2(ladder, qPrintable(ladderName));
    QCOMPARE(ladder->windowTitle(), LadderKinds::of(kind.quantity).caption);
    QCOMPARE(ladder->ladder().line(), 4);
    press(ladder, QStringLiteral("imgB1"));
    press(ladder, QStringLiteral("imgB1"));

    for (int visit = 0; visit < 2; ++visit) {
        press(ladder, QStringLiteral("cmdInfo"));
        QVERIFY(!ladder->isVisible());
        QPointer<PrefixScreen> prefix = topLevel<PrefixScreen>(QStringLiteral("frmSchaal0c"));
        QVERIFY(prefix);
        QVERIFY(prefix->isVisible());
        press(prefix, QStringLiteral("imgVerder"));
        QTRY_VERIFY(!prefix);
        QVERIFY(ladder && ladder->isVisible());
        QCOMPARE(ladder->ladder().line(), 6);
        QCOMPARE(topLevel<LadderScreen>(ladderName), ladder.data());
        QVERIFY(!ladder->findChild<QWidget*>(QStringLiteral("imgB1"))->isHidden());
    }

    press(ladder, QStringLiteral("imgVerder"));
    QTRY_VERIFY(!ladder);
    QCOMPARE(topLevel<ExerciseScreen>(kind.name), screen);
    QCOMPARE(screen->series().view().score, score);
    QCOMPARE(screen->series().view().secondsLeft, seconds);
    QCOMPARE(screen->series().view().answerText, answer);
    QVERIFY(!countdownTimer->isActive());
}

// The program on the shipped data beside the test, past the intro screen and the name: the main
// menu is up. `working` is the working folder (the program folder when empty).
struct Program : ProgramOnFakes<> {
    explicit Program(const QString& working = QString())
        : ProgramOnFakes(QCoreApplication::applicationDirPath(), working)
    {
        app.start();
        fire(app.intro()->showTimer());
    }

    // Through the menu and the chooser to the exercise screen of `kind`.
    ExerciseScreen* open(const ExerciseKind& kind)
    {
        press(app.menu(), QStringLiteral("cmdOefening%1").arg(number(kind.quantity)));
        auto* chooser = topLevel<ChooserScreen>(QStringLiteral("frmMenu2"));
        if (!chooser)
            return nullptr;
        if (kind.mode == Mode::Unit)
            press(chooser, QStringLiteral("opt2"));
        press(chooser, QStringLiteral("cmdEinde"));
        return topLevel<ExerciseScreen>(kind.name);
    }
};

} // namespace

class PupilWalkthroughTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyScreenForAWholeSeries()
    {
        // The build lays Data, Beeld and Geluid beside its programs, the tests among them.
        const QString folder = QCoreApplication::applicationDirPath();
        QVERIFY(QFile::exists(folder + QStringLiteral("/Data/lengte1a.txt")));
        ProgramOnFakes<> program;
        FakeDialogs& dialogs = program.dialogs;
        FakeWavePlayer& wave = program.wave;
        AppController& app = program.app;
        dialogs.answers.push_back(QStringLiteral("Sam"));

        app.start();
        fire(app.intro()->showTimer());
        QVERIFY(app.menu()->isVisible());

        for (const ExerciseKind& kind : ExerciseKinds::all()) {
            press(app.menu(), QStringLiteral("cmdOefening%1").arg(number(kind.quantity)));
            QVERIFY(!app.menu()->isVisible());
            auto* chooser = topLevel<ChooserScreen>(QStringLiteral("frmMenu2"));
            QVERIFY(chooser);
            if (kind.mode == Mode::Unit)
                press(chooser, QStringLiteral("opt2"));
            press(chooser, QStringLiteral("cmdEinde"));
            auto* screen = topLevel<ExerciseScreen>(kind.name);
            QVERIFY2(screen, qPrintable(kind.name));
            QCOMPARE(screen->windowTitle(), kind.caption);

            for (const Level level : { Level::Easy, Level::Hard }) {
                if (level == Level::Hard) {
                    press(screen, QStringLiteral("imgInstellen"));
                    press(screen, QStringLiteral("opt2"));
                    press(screen, QStringLiteral("cmdInstellen"));
                }
                dialogs.log.clear();
                press(screen, QStringLiteral("cmdStarten"));
                QVERIFY(questionFrom(
                    *screen, kind, folder + QStringLiteral("/Data/") + kind.questionFile(level)));
                const int points = level == Level::Hard ? 3 : 2;
                for (int question = 1; question <= 20; ++question) {
                    const QString expected = rightAnswer(*screen, kind);
                    build(screen, kind, expected);
                    if (QTest::currentTestFailed())
                        return;
                    QCOMPARE(screen->series().view().answerText, expected);
                    press(screen, QStringLiteral("cmdControle"));
                    if (question < 20) {
                        QCOMPARE(screen->series().view().score, points * question);
                        press(screen, QStringLiteral("cmdVolgende"));
                    }
                }
                QCOMPARE(dialogs.log,
                    QStringList(QStringLiteral("information|EINDE VAN DE OEFENING !|De 20 "
                                               "oefeningen werden gemaakt.\r\nKlik op "
                                               "'Starten' of keer terug naar het Menu.")));
                QCOMPARE(screen->series().view().score, 0);
                QVERIFY(
                    screen->findChild<QAbstractButton*>(QStringLiteral("cmdStarten"))->isVisible());
            }
            // Forty right answers, each with goed.wav loaded from Geluid.
            QCOMPARE(wave.played.size(), 40);
            QVERIFY(!wave.played.first().isEmpty());
            wave.played.clear();

            ladderRoundTrip(screen, kind);
            if (QTest::currentTestFailed())
                return;
            QCOMPARE(wave.played.size(), 2); // one click a step
            wave.played.clear();
            QVERIFY(screen->findChild<QAbstractButton*>(QStringLiteral("cmdStarten"))->isVisible());

            press(screen, QStringLiteral("imgVerder"));
            QVERIFY(app.menu()->isVisible());
            QTRY_VERIFY(!topLevel<ExerciseScreen>(kind.name));
        }

        press(app.menu(), QStringLiteral("imgSluiten"));
        auto* farewell = topLevel<FarewellScreen>(QStringLiteral("frmEinde"));
        QVERIFY(farewell);
        QCOMPARE(farewell->nameLabel()->text(), QStringLiteral("Sam"));
        fire(farewell->showTimer());
        QVERIFY(program.ended);
        farewell->close();
    }

    void sideTripsFreezeTheQuestion()
    {
        // frmMassa2 in the middle of a question: the ladder and prefix trips bring back the same
        // screen with the question, the answer begun and the seconds left, standing still; a click
        // on the background sets them going again.
        Program program;
        const ExerciseKind& kind = ExerciseKinds::of(Quantity::Weight, Mode::Unit);
        ExerciseScreen* screen = program.open(kind);
        QVERIFY(screen);
        press(screen, QStringLiteral("cmdStarten"));
        auto* countdownTimer = screen->findChild<QTimer*>(QStringLiteral("tmrTijd"));
        fire(countdownTimer);
        fire(countdownTimer);
        press(screen, QStringLiteral("cmdCijfer_0"));
        const QString question = screen->series().view().questionText;
        QCOMPARE(screen->series().view().secondsLeft, 18);

        ladderRoundTrip(screen, kind);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(screen->series().view().questionText, question);
        QCOMPARE(
            screen->findChild<QLabel*>(QStringLiteral("lblTijd"))->text(), QStringLiteral("18"));
        QTest::mouseClick(screen->area(), Qt::LeftButton, {}, QPoint(2, 2));
        QVERIFY(countdownTimer->isActive());

        // A second visit makes a new ladder, at line 4 again.
        press(screen, QStringLiteral("imgInfo"));
        auto* ladder = topLevel<LadderScreen>(QStringLiteral("frmSchaal3"));
        QVERIFY(ladder);
        QCOMPARE(ladder->ladder().line(), 4);
        press(ladder, QStringLiteral("imgVerder"));
        QVERIFY(screen->isVisible());
        QVERIFY(!countdownTimer->isActive());
        press(screen, QStringLiteral("imgVerder"));
    }

    void missingLadderFileEndsTheProgram()
    {
        // Started in a working folder without Data: the ladder screen cannot open; the failure goes
        // to the one error report and no ladder is left on screen.
        QTemporaryDir working;
        Program program(working.path());
        ExerciseScreen* screen = program.open(ExerciseKinds::of(Quantity::Length, Mode::Amount));
        QVERIFY(screen);
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("schaal1\\.txt")));
        press(screen, QStringLiteral("imgInfo"));
        QVERIFY(!topLevel<LadderScreen>(QStringLiteral("frmSchaal1")));
        screen->close();
    }
};

QTEST_MAIN(PupilWalkthroughTest)
#include "pupil_walkthrough_test.moc"
