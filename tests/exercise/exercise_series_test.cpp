/*
 * Drives an exercise series by direct calls, with no window and no real clock, and checks the view
 * it publishes after the calls. A small harness scripts the two random draws of a start, types
 * answers as key numbers, and turns seconds into calls of tickCountdown(). The tests then follow a
 * series through its states: ready, question open, question closed and ended. They cover drawing
 * and wrapping of question lines, scoring, the countdown with its pauses, peeking at a hint, and
 * the settings panel. Load comes before start, and a question has to be closed by a check or a
 * time-out before the next one is asked.
 */
#include "exercise/ExerciseSeries.h"
#include "support/ExerciseSupport.h"
#include "support/GroundFolders.h"

#include <QTest>

#include <functional>
#include <memory>

namespace {

using Mark = ExerciseView::Mark;
using State = ExerciseSeries::State;

// A series of one screen on the test ground, with its random draws scripted, the questions it reads
// recorded, and the two answer sounds handed in as the screen hands them in.
struct Series {
    // Declaration order matters here: questions is built from ground.folders, so ground has to
    // come first, and s comes last so that it is destroyed before the objects it was given.
    GroundFolders<GroundFiles::Exercise> ground;
    RecordingQuestions questions { ground.folders };
    FakeRandom random;
    FakeWavePlayer wave;
    std::unique_ptr<ExerciseSeries> s;

    explicit Series(Quantity quantity = Quantity::Length, Mode mode = Mode::Amount)
    {
        s = std::make_unique<ExerciseSeries>(
            ExerciseKinds::of(quantity, mode), questions, random, wave);
        // The constructor already runs the load step, so a fresh Series is in the ready state with
        // a load count of 1.
        s->load();
        s->setSoundBuffers(rightSound, wrongSound);
    }

    // Scripts exactly the two draws a start consumes, step first and line second, because the
    // series asks for them in that order. Swapping the two values would feed the line's draw to
    // the step.
    void start(int line, int step)
    {
        random.values = { stepDraw(step), lineDraw(line) };
        s->start();
    }
    // Sends one key press per character: the comma is key 10 and a digit is its own value, so
    // "0,5" becomes the keys 0, 10, 5. Use only digits and commas, since digitValue() gives -1 for
    // other characters.
    void type(const QString& answer)
    {
        for (const QChar c : answer)
            s->pressKey(c == u',' ? 10 : c.digitValue());
    }
    // Answers the open question right (mode 1).
    void answerRight()
    {
        // Takes the answer from the question the recorder saw last, so it fits whatever line the
        // series is on. The answer field has to be empty, because the keys add to what is already
        // there.
        type(questions.last.amount);
        s->check();
    }
    void ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            s->tickCountdown();
    }
    // Hands out a reference, which lets a test fetch the view once and go on reading current
    // values through it after later calls.
    const ExerciseView& v() const { return s->view(); }

    // What the screen shows of the state and the counters.
    State state() const
    {
        // The end is tested first, so an ended series is reported as such whatever the question
        // flags say.
        if (v().seriesEnded)
            return State::SeriesEnded;
        if (!v().questionVisible)
            return State::Ready;
        return v().rightAnswerVisible ? State::QuestionClosed : State::QuestionOpen;
    }
    int score() const { return v().score; } // intScore
    int done() const { return v().answered; } // intGemaakt
    int seconds() const { return v().secondsLeft; } // intTijd while a question is open
    // The step of the series as the pupil meets it: closes the open question, goes on to the next
    // and gives the distance between the two lines (past line 60 the next line is the step).
    int step()
    {
        // The line has to be read before next() replaces it. From 5 to 7 the result is the
        // difference, 2; from 58 to 5 the line went down, so 5 is itself the step. The check
        // closes the question with whatever was typed, which counts as one answered question.
        const int line = questions.line();
        s->check();
        s->next();
        const int next = questions.line();
        return next > line ? next - line : next;
    }
};

} // namespace

// Qt Test runs each private slot as a test and feeds the rows of a slot ending in _data to the
// slot of the same name. The class has no fields, so tests share nothing and can run in any order
// or alone.
class ExerciseSeriesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void loadStepGivesTheReadyState()
    {
        Series t;
        const ExerciseView& v = t.v();
        QCOMPARE(t.state(), State::Ready);
        QCOMPARE(v.loadCount, 1);
        QVERIFY(!v.seriesEnded);
        QCOMPARE(v.startButton, (Shown { true, true }));
        QCOMPARE(v.checkButton, (Shown { false, false }));
        QCOMPARE(v.nextButton, (Shown { false, false }));
        QVERIFY(!v.keypadEnabled);
        QCOMPARE(v.peekButton, (Shown { false, false }));
        QVERIFY(v.noPeekVisible);
        QVERIFY(!v.questionVisible && !v.rightAnswerVisible && !v.markVisible);
        QVERIFY(v.countdownVisible && !v.countdownTimer && !v.peekTimer);
        QCOMPARE(v.secondsLeft, 20);
        QCOMPARE(v.score, 0);
        QCOMPARE(v.questionNumber, 0);
        QVERIFY(!v.answeredVisible);
        QVERIFY(v.timeLimitCheck && v.soundsCheck && !v.hardLevel);
        // Nothing reacts before "Starten".
        t.s->pressKey(5);
        // In the ready state these calls have to be ignored: no key reaches the answer, no
        // question is counted and no hint appears.
        t.s->check();
        t.s->peek();
        QCOMPARE(v.answerText, QString());
        QCOMPARE(t.done(), 0);
        QVERIFY(!v.solutionHintVisible);
    }

    void startDrawsStepBeforeReseedAndOpensTheQuestion()
    {
        Series t;
        t.start(58, 5);
        QCOMPARE(t.random.reseeds, 1);
        // An empty script shows that both prepared draws were used, so neither the step nor the
        // line came from elsewhere.
        QVERIFY(t.random.values.empty());
        QCOMPARE(t.questions.line(), 58);
        QCOMPARE(t.questions.file, exerciseFixtures() + QStringLiteral("/Data/lengte1a.txt"));
        QCOMPARE(t.state(), State::QuestionOpen);
        const ExerciseView& v = t.v();
        QCOMPARE(v.startButton, (Shown { false, false }));
        QCOMPARE(v.checkButton, (Shown { true, true }));
        QVERIFY(v.keypadEnabled && v.questionVisible && !v.rightAnswerVisible);
        QCOMPARE(v.peekButton, (Shown { true, true }));
        QVERIFY(!v.noPeekVisible);
        QVERIFY(v.countdownTimer);
        QCOMPARE(v.questionText, QStringLiteral("Opgave 58"));
        QCOMPARE(v.answerUnitText, QStringLiteral("cm"));
        // Four blanks before the parenthesis; shown only once the question is closed.
        QCOMPARE(v.rightAnswer, QStringLiteral("58    (cm)"));
        // 58 + 5 is 63, past the last line, so the next line is 5 and the helper returns that as
        // the step.
        QCOMPARE(t.step(), 5);
    }

    void stepIsDrawnBeforeTheReseed()
    {
        // Records the order of the calls into the generator.
        class LoggingRandom final : public RandomSource {
        public:
            QStringList log;
            // Returns a fixed middle value, since only the order of the calls matters in this test
            // and not what is drawn.
            double next() override
            {
                log << QStringLiteral("next");
                return 0.5;
            }
            void reseedFromClock() override { log << QStringLiteral("reseed"); }
        } random;
        GroundFolders<GroundFiles::Exercise> ground;
        RecordingQuestions questions(ground.folders);
        FakeWavePlayer wave;
        // Builds the series by hand because the harness always brings its own random source, which
        // does not log the order of draws and reseeds.
        ExerciseSeries s(
            ExerciseKinds::of(Quantity::Length, Mode::Amount), questions, random, wave);
        s.load();
        s.start();
        QCOMPARE(random.log,
            (QStringList {
                QStringLiteral("next"), QStringLiteral("reseed"), QStringLiteral("next") }));
    }

    // The two ends of the random range pin down the limits: steps run from 2 to 5 and start lines
    // from 1 to 60. The upper row stays just below 1 and must still give 60, not 61.
    void drawsCoverTheirWholeRange_data()
    {
        QTest::addColumn<double>("r");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("line");
        QTest::newRow("r = 0") << 0.0 << 2 << 1;
        QTest::newRow("r just below 1") << 0.999999 << 5 << 60;
    }
    void drawsCoverTheirWholeRange()
    {
        QFETCH(double, r);
        Series t;
        // The same number serves both draws, the step and then the line.
        t.random.values = { r, r };
        t.s->start();
        QTEST(t.questions.line(), "line");
        QTEST(t.step(), "step");
    }

    void keypadBuildsTheAnswer()
    {
        Series t;
        t.start(5, 2);
        t.type(QStringLiteral("0,5"));
        QCOMPARE(t.v().answerText, QStringLiteral("0,5"));
        // Erasing clears the whole answer and not just the last character, which is why the next
        // typing starts from an empty field.
        t.s->erase();
        QCOMPARE(t.v().answerText, QString());
        // Eight presses leave the first seven characters.
        t.type(QStringLiteral("12345678"));
        QCOMPARE(t.v().answerText, QStringLiteral("1234567"));
    }

    // In unit mode the roles turn round: the amount is shown beside the answer and the pupil puts
    // the unit together from key captions.
    void unitKeypadJoinsCaptions()
    {
        Series t(Quantity::Length, Mode::Unit); // lengte2a: line n is "Opgave n|n|mm"
        t.start(7, 3);
        QCOMPARE(t.v().answerUnitText, QStringLiteral("7"));
        QCOMPARE(t.v().rightAnswer, QStringLiteral("mm"));
        // Presses the key by number, because type() only translates digits and commas. Two presses
        // of "m" have to join into "mm" to match the right answer.
        t.s->pressKey(3); // "m"
        t.s->pressKey(3);
        QCOMPARE(t.v().answerText, QStringLiteral("mm"));
        t.s->check();
        QCOMPARE(t.v().markPicture, Mark::Right);
    }

    // A right answer earns 1 point on the easy level or 2 on the hard one, plus 1 with the time
    // limit on, so the range is 1 to 3. A wrong or empty answer earns 0 whatever the settings.
    void checkJudgesAndScores_data()
    {
        QTest::addColumn<Level>("level");
        QTest::addColumn<bool>("timeLimit");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("points");
        QTest::newRow("easy, no limit") << Level::Easy << false << QStringLiteral("0,5") << 1;
        QTest::newRow("easy, limit") << Level::Easy << true << QStringLiteral("0,5") << 2;
        QTest::newRow("hard, no limit") << Level::Hard << false << QStringLiteral("0,5") << 2;
        QTest::newRow("hard, limit") << Level::Hard << true << QStringLiteral("0,5") << 3;
        QTest::newRow("wrong") << Level::Hard << true << QStringLiteral("5") << 0;
        QTest::newRow("empty is wrong") << Level::Easy << true << QString() << 0;
    }
    void checkJudgesAndScores()
    {
        QFETCH(Level, level);
        QFETCH(bool, timeLimit);
        QFETCH(QString, answer);
        QFETCH(int, points);
        Series t;
        // The question is read before the level changes, so the right answer stays 0,5 in the rows
        // for the hard level too.
        t.start(5, 2); // line 5 of the easy file: 0,5 m
        // Level and time limit count as they are at the moment of the check.
        t.s->chooseLevel(level);
        t.s->setTimeLimit(timeLimit);
        t.type(answer);
        // Three seconds go by without changing the points: the limit counts as a setting, not by
        // the time used.
        t.ticks(3);
        t.s->check();

        const ExerciseView& v = t.v();
        QCOMPARE(t.score(), points);
        QCOMPARE(v.score, points);
        QCOMPARE(v.markPicture, points ? Mark::Right : Mark::Wrong);
        // Comparing the whole list also proves that the check played one sound and no more.
        QCOMPARE(t.wave.played, QList<QByteArray> { points ? rightSound : wrongSound });
        QCOMPARE(t.state(), State::QuestionClosed);
        QVERIFY(v.markVisible && v.rightAnswerVisible && v.answeredVisible);
        QCOMPARE(v.answered, 1);
        QCOMPARE(v.questionNumber, 1);
        QCOMPARE(v.checkButton, (Shown { false, false }));
        QCOMPARE(v.nextButton, (Shown { true, true }));
        QVERIFY(!v.keypadEnabled && !v.countdownTimer);
        QCOMPARE(v.peekButton, (Shown { false, false }));
        QVERIFY(v.noPeekVisible);
    }

    void soundsOffPlaysNothing()
    {
        Series t;
        t.s->setSounds(false);
        t.start(5, 2);
        // Nothing was typed, so this check is wrong; the mark is still set while the player is
        // left alone.
        t.s->check();
        QCOMPARE(t.v().markPicture, Mark::Wrong);
        QVERIFY(t.wave.played.isEmpty());
    }

    // A sound file that could not be loaded reaches the series as an empty buffer.
    void missingSoundsLeaveTheSeriesSilent()
    {
        Series t;
        t.s->setSoundBuffers(rightSound, QByteArray());
        // Loading again after the buffers were set shows that they outlast a load step.
        t.s->load();
        t.start(5, 2);
        t.s->check();
        // The empty buffer is still handed to the player, so the list has one empty entry instead
        // of none. The series does not filter it out.
        QCOMPARE(t.wave.played, QList<QByteArray> { QByteArray() });
    }

    void countdownWordsAndTimeOut()
    {
        Series t;
        t.start(5, 2);
        // 20 seconds minus 17 ticks leaves 3; the single ticks that follow bring the count to 2, 1
        // and then 0.
        t.ticks(17);
        QCOMPARE(t.v().secondsLeft, 3);
        t.ticks(1);
        QCOMPARE(t.v().secondsLeft, 2);
        t.ticks(1);
        QCOMPARE(t.v().secondsLeft, 1);
        t.type(QStringLiteral("0,5")); // the right answer, never judged
        // The twentieth tick closes the question as wrong, even with the right answer in the
        // field. It counts as answered, scores nothing and plays the wrong sound.
        t.ticks(1);

        const ExerciseView& v = t.v();
        QCOMPARE(v.secondsLeft, 0);
        QCOMPARE(t.score(), 0);
        QCOMPARE(t.done(), 1);
        QCOMPARE(v.markPicture, Mark::Wrong);
        QCOMPARE(t.wave.played, QList<QByteArray> { wrongSound });
        QVERIFY(!v.countdownTimer && v.rightAnswerVisible);
        QCOMPARE(v.checkButton, (Shown { false, false }));
        QCOMPARE(v.nextButton, (Shown { true, true }));
        // Keypad and peek stay usable; nothing is judged any more.
        QVERIFY(v.keypadEnabled);
        QCOMPARE(v.peekButton, (Shown { true, true }));
        t.s->erase();
        t.s->pressKey(5);
        QCOMPARE(v.answerText, QStringLiteral("5"));
        // A late tick must not close the same question a second time, so the number answered stays
        // at 1.
        t.ticks(1);
        QCOMPARE(t.done(), 1);

        t.s->next();
        QCOMPARE(v.answerText, QString());
        QCOMPARE(v.secondsLeft, 20);
        QVERIFY(v.countdownTimer && !v.markVisible && !v.rightAnswerVisible);
        QCOMPARE(t.questions.line(), 7);
    }

    void timeLimitOffHidesTheCountdown()
    {
        Series t;
        t.s->setTimeLimit(false);
        QVERIFY(!t.v().countdownVisible);
        t.start(5, 2);
        QVERIFY(!t.v().countdownTimer);
        // 25 ticks are more than the 20 seconds of a question, so a countdown that ignored the
        // setting would have closed it by now.
        t.ticks(25);
        QCOMPARE(t.state(), State::QuestionOpen);
        t.s->setTimeLimit(true);
        QVERIFY(t.v().countdownVisible);
        // Ticking the box shows the labels; the countdown itself waits for the next question.
        QVERIFY(!t.v().countdownTimer);
    }

    void twentiethQuestionEndsTheSeries_data()
    {
        QTest::addColumn<bool>("byTimeOut");
        QTest::newRow("by check") << false;
        QTest::newRow("by time-out") << true;
    }
    void twentiethQuestionEndsTheSeries()
    {
        QFETCH(bool, byTimeOut);
        Series t;
        t.start(1, 2);
        // Nineteen right answers on the easy level with the time limit on give 19 x 2 = 38 points.
        // The twentieth question adds 2 when answered, making 40, and nothing when it times out.
        for (int q = 1; q < 20; ++q) {
            t.answerRight();
            QVERIFY(!t.v().seriesEnded);
            t.s->next();
        }
        if (byTimeOut) {
            // A full countdown of 20 ticks runs out here, so the series has to end from a tick
            // just as it does from a check, without a call to next().
            t.ticks(20);
        } else {
            t.answerRight();
        }
        // The series has ended: the screen shows the box over the final score and "20".
        const int finalScore = byTimeOut ? 38 : 40;
        QVERIFY(t.v().seriesEnded);
        QCOMPARE(t.v().score, finalScore);
        QCOMPARE(t.v().answered, 20);
        QCOMPARE(t.v().questionNumber, 20);
        // The load step has not run again yet. It waits for endAcknowledged(), otherwise the
        // counters would be cleared before the final score could be seen.
        QCOMPARE(t.v().loadCount, 1);
        // After the box: the ready state, counters back to 0.
        t.s->endAcknowledged();
        QVERIFY(!t.v().seriesEnded);
        QCOMPARE(t.state(), State::Ready);
        QCOMPARE(t.score(), 0);
        QCOMPARE(t.done(), 0);
        QCOMPARE(t.v().score, 0);
        QCOMPARE(t.v().questionNumber, 0);
        QVERIFY(!t.v().answeredVisible && !t.v().questionVisible && !t.v().keypadEnabled);
        QCOMPARE(t.v().startButton, (Shown { true, true }));
        QCOMPARE(t.v().nextButton, (Shown { false, false }));
        QCOMPARE(t.v().loadCount, 2);
        // A new series draws a new step and start line.
        t.start(30, 4);
        QCOMPARE(t.questions.line(), 30);
        QCOMPARE(t.step(), 4);
    }

    void linesWrapToTheStep_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("step");
        QTest::addColumn<QList<int>>("lines");
        QTest::newRow("58 step 5") << 58 << 5
                                   << QList<int> { 58, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55,
                                          60, 5, 10, 15, 20, 25, 30, 35 };
        QTest::newRow("58 step 2: 60 is no wrap")
            << 58 << 2
            << QList<int> { 58, 60, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32, 34,
                   36 };
    }
    void linesWrapToTheStep()
    {
        QFETCH(int, start);
        QFETCH(int, step);
        QFETCH(QList<int>, lines);
        Series t;
        t.start(start, step);
        QList<int> asked;
        for (int q = 0; q < 20; ++q) {
            // The line is recorded before the check, so the last pass, whose check ends the
            // series, still adds its question to the list.
            asked << t.questions.line();
            t.s->check();
            t.s->next();
        }
        QCOMPARE(asked, lines);
    }

    void settingsPanelFreezesAndRestarts()
    {
        Series t;
        t.start(5, 2);
        t.type(QStringLiteral("0"));
        // Eight ticks leave 12 seconds, a value that shows later whether the panel froze the
        // countdown or reset it.
        t.ticks(8);
        t.s->openSettings();
        const ExerciseView& v = t.v();
        QVERIFY(v.settingsVisible && !v.countdownTimer);
        QCOMPARE(v.checkButton, (Shown { false, false }));
        QCOMPARE(v.startButton, (Shown { false, false }));
        QCOMPARE(v.nextButton, (Shown { false, false }));
        // The question stays on screen and the keypad keeps working; nothing can be judged.
        QVERIFY(v.questionVisible && v.keypadEnabled);
        QCOMPARE(t.seconds(), 12);
        // With the panel open a check is ignored and a background click does not restart the
        // countdown, so the open question is neither counted nor timed.
        t.s->check();
        t.s->backgroundClicked();
        QCOMPARE(t.done(), 0);
        QVERIFY(!v.countdownTimer);

        t.s->chooseLevel(Level::Hard);
        QVERIFY(v.hardLevel);
        // Closing the panel drops the running series and returns to the ready state with an empty
        // answer and a full 20 seconds, while the chosen settings stay.
        t.s->closeSettings();
        QVERIFY(!v.settingsVisible);
        QCOMPARE(t.state(), State::Ready);
        QCOMPARE(v.startButton, (Shown { true, true }));
        QVERIFY(!v.questionVisible && !v.keypadEnabled && v.answerText.isEmpty());
        QCOMPARE(t.seconds(), 20);
        QVERIFY(v.hardLevel && v.timeLimitCheck && v.soundsCheck);

        // The hard file and hard points from the next series on; the choice survives a series end.
        t.start(5, 2);
        QCOMPARE(t.questions.file, exerciseFixtures() + QStringLiteral("/Data/lengte1b.txt"));
        QCOMPARE(v.questionText, QStringLiteral("Moeilijke opgave 5"));
        // A hard question with the time limit on: 2 + 1 = 3 points.
        t.answerRight();
        QCOMPARE(t.score(), 3);
        t.s->openSettings();
        t.s->closeSettings();
        QVERIFY(v.hardLevel);
    }

    void panelBeforeAnySeriesHidesStarten()
    {
        Series t;
        t.s->openSettings();
        QCOMPARE(t.v().startButton, (Shown { false, false }));
        // A start while the panel is open has to be ignored, not just hidden from the pupil; no
        // draws are scripted for it.
        t.s->start();
        QCOMPARE(t.state(), State::Ready);
        t.s->closeSettings();
        QCOMPARE(t.v().startButton, (Shown { true, true }));
    }

    // Everything that may set a paused countdown going again: background click, help closed and
    // the end of a peek; each only with the time limit on, a question open and the screen shown.
    void resumeRule_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<bool>("resumes");
        QTest::newRow("paused question") << QStringLiteral("paused") << true;
        QTest::newRow("time limit off") << QStringLiteral("limit off") << false;
        QTest::newRow("before Starten") << QStringLiteral("ready") << false;
        QTest::newRow("after the check") << QStringLiteral("checked") << false;
        QTest::newRow("after a time-out") << QStringLiteral("timed out") << false;
        QTest::newRow("panel open") << QStringLiteral("panel") << false;
        QTest::newRow("screen hidden") << QStringLiteral("hidden") << false;
    }
    void resumeRule()
    {
        QFETCH(QString, situation);
        QFETCH(bool, resumes);
        // The three ways are a background click, closing help and the end of a peek. Each gets a
        // new Series, so one way cannot leave the countdown in a state that helps or hinders the
        // next.
        for (int way = 0; way < 3; ++way) {
            Series t;
            if (situation != QStringLiteral("ready")) {
                t.start(5, 2);
                t.ticks(8);
                t.s->pauseForHelp();
            }
            if (situation == QStringLiteral("limit off"))
                t.s->setTimeLimit(false);
            if (situation == QStringLiteral("checked"))
                t.s->check();
            // The countdown is paused at 12 seconds, so it has to be resumed before 12 more ticks
            // can run it out. The second pause puts this case on the same footing as the others.
            if (situation == QStringLiteral("timed out")) {
                t.s->backgroundClicked();
                t.ticks(12);
                t.s->pauseForHelp();
            }
            if (situation == QStringLiteral("panel"))
                t.s->openSettings();
            if (situation == QStringLiteral("hidden"))
                t.s->setHidden(true);
            // The countdown has to be off in each situation beforehand, otherwise finding it on
            // afterwards would not prove that it was resumed.
            QVERIFY(!t.v().countdownTimer);
            if (way == 0)
                t.s->backgroundClicked();
            if (way == 1)
                t.s->helpClosed();
            if (way == 2) {
                t.s->peek();
                t.s->tickPeek();
            }
            QCOMPARE(t.v().countdownTimer, resumes);
            if (resumes)
                QCOMPARE(t.seconds(), 12); // goes on from the seconds left
        }
    }

    void sideTripsPauseTheCountdown()
    {
        Series t;
        t.start(5, 2);
        t.s->pauseForInfo();
        QVERIFY(!t.v().countdownTimer);
        t.s->setHidden(true);
        t.s->setHidden(false);
        // Back from the ladder the countdown waits for a background click.
        QVERIFY(!t.v().countdownTimer);
        t.s->backgroundClicked();
        QVERIFY(t.v().countdownTimer);
        // A click while it runs changes nothing.
        t.ticks(2);
        t.s->backgroundClicked();
        // 20 minus 2 ticks: the click neither stopped the countdown nor set it back to 20.
        QCOMPARE(t.seconds(), 18);

        // Help stops the countdown even when the time limit is off.
        t.s->setTimeLimit(false);
        // Switching the limit off leaves a countdown that is already running alone. With the limit
        // off the info pause does not stop it, but the help pause does.
        QVERIFY(t.v().countdownTimer);
        t.s->pauseForInfo();
        QVERIFY(t.v().countdownTimer);
        t.s->pauseForHelp();
        QVERIFY(!t.v().countdownTimer);
    }

    void peekCostsAPointWhenItEnds()
    {
        Series t;
        t.start(1, 2);
        t.answerRight();
        t.s->next();
        t.answerRight();
        t.s->next();
        QCOMPARE(t.score(), 4);
        // Brings the countdown to 12 so that the test can see it resume from there when the hint
        // ends.
        t.ticks(8);

        t.s->peek();
        const ExerciseView& v = t.v();
        QVERIFY(v.solutionHintVisible && v.peekTimer && !v.countdownTimer);
        // A second click while the hint is up changes nothing and costs nothing extra.
        t.s->peek();
        QCOMPARE(t.score(), 4);
        // The point is taken when the hint ends, not when it opens: 4 becomes 3, and the countdown
        // goes on.
        t.s->tickPeek();
        QVERIFY(!v.solutionHintVisible && !v.peekTimer);
        QCOMPARE(t.score(), 3);
        QCOMPARE(v.score, 3);
        QVERIFY(v.countdownTimer);
        QCOMPARE(t.seconds(), 12);
        t.s->tickPeek(); // a stopped peek timer has nothing to end
        QCOMPARE(t.score(), 3);

        // Four more peeks against 3 points: the score goes 2, 1, 0 and then stays at 0 instead of
        // turning negative.
        for (int i = 0; i < 4; ++i) {
            t.s->peek();
            t.s->tickPeek();
        }
        QCOMPARE(t.score(), 0);
    }

    void peekLeavesAStoppedCountdownOff()
    {
        // Where the countdown is off while the hint is up, the end of the hint does not start it.
        using Step = std::function<void(Series&)>;
        // Each case is a small script around one peek. An empty std::function tests as false, so
        // the cases without extra steps simply skip them.
        const struct {
            const char* situation;
            Step setUp; // up to the peek
            Step duringPeek;
            Step afterPeek;
        } cases[] = {
            { "no time limit",
                [](Series& t) {
                    t.s->setTimeLimit(false);
                    t.start(5, 2);
                },
                {}, {} },
            { "after a time-out",
                [](Series& t) {
                    t.start(5, 2);
                    t.ticks(20);
                },
                {}, {} },
            { "screen hidden behind the ladder", [](Series& t) { t.start(5, 2); },
                [](Series& t) {
                    t.s->pauseForInfo();
                    t.s->setHidden(true);
                },
                [](Series& t) { t.s->setHidden(false); } },
        };
        for (const auto& c : cases) {
            Series t;
            c.setUp(t);
            t.s->peek();
            // Makes sure the hint really opened; without it the checks below would pass for a peek
            // that was ignored. The situation text names the failing case.
            QVERIFY2(t.v().solutionHintVisible, c.situation);
            if (c.duringPeek)
                c.duringPeek(t);
            t.s->tickPeek();
            QVERIFY2(!t.v().solutionHintVisible && !t.v().countdownTimer, c.situation);
            if (c.afterPeek)
                c.afterPeek(t);
            // Checked again after the last step, because showing the screen once more must not
            // start the countdown either.
            QVERIFY2(!t.v().countdownTimer, c.situation);
        }
    }

    void answeringDuringThePeek()
    {
        Series t;
        t.start(5, 2);
        t.s->peek();
        // Closing the question does not take the hint away. It runs on until its own tick, though
        // the peek button is already gone.
        t.answerRight();
        const ExerciseView& v = t.v();
        QVERIFY(v.solutionHintVisible && v.peekTimer);
        QCOMPARE(v.peekButton, (Shown { false, false }));
        QVERIFY(v.noPeekVisible);
        t.s->tickPeek();
        QCOMPARE(t.score(), 1); // 2 points earned, then the hint's point
        // The question is closed by now, so the end of the hint has no countdown to resume.
        QVERIFY(!v.countdownTimer);
    }

    void loadStepEndsAPeekWithoutCharge()
    {
        Series t;
        t.start(1, 2);
        t.answerRight();
        t.s->next();
        t.s->peek();
        // Opening the panel leaves the hint up; it is the load step run on closing that removes
        // the hint, stops its timer and sets the score back to 0.
        t.s->openSettings();
        QVERIFY(t.v().solutionHintVisible);
        t.s->closeSettings();
        QVERIFY(!t.v().solutionHintVisible && !t.v().peekTimer);
        QCOMPARE(t.score(), 0);
    }

    void endOfSeriesEndsAPeekWithoutCharge()
    {
        Series t;
        t.start(1, 2);
        for (int q = 1; q < 20; ++q) {
            t.answerRight();
            t.s->next();
        }
        // The hint is up while the twentieth question is answered, so the end of the series meets
        // a peek that has not been charged yet.
        t.s->peek();
        t.answerRight();
        // The hint is gone and its timer stopped before the box opens: the final score stays.
        QVERIFY(t.v().seriesEnded);
        QVERIFY(!t.v().solutionHintVisible && !t.v().peekTimer);
        QCOMPARE(t.v().score, 40);
        // A tick arriving after the end finds no hint to close, so the 20 x 2 = 40 points are not
        // reduced.
        t.s->tickPeek();
        QCOMPARE(t.v().score, 40);
    }
};

// The guiless main sets up a QCoreApplication, so the tests run without a display. The moc include
// below is needed because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(ExerciseSeriesTest)
#include "exercise_series_test.moc"
