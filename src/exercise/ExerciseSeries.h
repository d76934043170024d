#pragma once

#include "exercise/ExerciseKind.h"
#include "exercise/QuestionBank.h"

#include <QByteArray>
#include <QString>

class RandomSource;
class WavePlayer;

// A visible/enabled pair of a control.
struct Shown {
    bool visible = false;
    bool enabled = false;
    bool operator==(const Shown&) const = default;
};

// Everything an exercise screen shows that the series drives: states and numbers, and the question
// file's own text; the screen puts them into words. The widget brings its controls in line with
// this after every event. It is an output only: the series never reads it back.
struct ExerciseView {
    enum class Mark { None, Right, Wrong };

    Shown startButton;
    Shown checkButton;
    Shown nextButton;
    bool keypadEnabled = false; // every keys and cmdWissen
    Shown peekButton;
    bool noPeekVisible = true;
    bool solutionHintVisible = false; // the peek hint
    bool settingsVisible = false; // fraInstellen, fraInstellen2, fraInstellen3
    bool questionVisible = false; // lblVraag2, lblVraag, lblVraag3 and the answer box lblAntwoord
    bool rightAnswerVisible = false; // lblAntwoord2 and lblAntwoord3
    bool countdownVisible = true; // lblTijd3, lblTijd, lblTijd2
    bool markVisible = false;
    Mark markPicture = Mark::None; // picture of imgControle
    bool answeredVisible = false;

    QString questionText;
    QString answerUnitText;
    QString answerText; // always exactly the answer being built (txtAntwoord)
    QString rightAnswer; // strJuist
    int secondsLeft = 20; // lblTijd: 0 after a time-out until the next question
    int score = 0; // lblScore (intScore)
    int answered = 0; // lblMaxScore (intGemaakt): questions closed in this series
    int questionNumber = 0; // the question on screen, 1 to 20; 0 before the first of a series

    // Settings panel controls.
    bool hardLevel = false; // opt1 selected otherwise
    bool timeLimitCheck = true;
    bool soundsCheck = true;

    // Whether the two timers run: the widget's tmrTijd (1000 ms) and tmrSpieken (6000 ms) follow.
    bool countdownTimer = false;
    bool peekTimer = false;

    // How often the load step has run. Each run (re)loads img01 and imgOplossing from Beeld and the
    // two answer sounds from Geluid, and builds the scrolling caption again: the screen does that
    // when it sees this number grow.
    int loadCount = 0;
    // The series has ended: the screen shows the end-of-series message box (information icon, OK)
    // with the final score still on display, then reports endAcknowledged().
    bool seriesEnded = false;
};

// The behaviour of one exercise screen without its window: series of 20 questions from the
// screen's question files, answer entry on the keypad, the 20-second countdown, judging and
// scoring, the settings panel, the peek hint and the pauses of the countdown. One method per event;
// every decision is taken on the state below, and view() is computed from it after each event.
//
// The countdown runs only while a question is open ("Juist ?" shown), the time limit is on and the
// screen is not hidden; every resume (end of a peek, background click, help closed) obeys that.
class ExerciseSeries {
public:
    enum class State {
        Ready, // "Starten" offered, no question
        QuestionOpen, // a question waits for "Juist ?"
        QuestionClosed, // judged or timed out; "Volgende" offered
        SeriesEnded, // the 20th question closed; the end-of-series box is up
    };

    // What the pupil set in the settings panel; kept by the load step, lost with the screen.
    struct Settings {
        Level level = Level::Easy; // opt1 / opt2
        bool timeLimit = true; // chkTijd: 20 seconds a question
        bool sounds = true; // chkGeluid: the answer sounds play
    };

    static constexpr int questionsPerSeries = 20;
    static constexpr int linesPerFile = 60;
    static constexpr int secondsPerQuestion = 20;
    static constexpr int maxAnswerLength = 7; // characters

    // `kind`, `questions`, `random` and `wave` outlive the series.
    ExerciseSeries(const ExerciseKind& kind, const QuestionSource& questions, RandomSource& random,
        WavePlayer& wave);

    // The load step: when the screen is created, at the end of a series and when the settings
    // panel closes. Abandons a running series and keeps the settings. The screen hands in the
    // sounds it loads at each load step (setSoundBuffers).
    void load();
    // strGoed and strFout, WAV images played as they are; an empty one is silence.
    void setSoundBuffers(const QByteArray& right, const QByteArray& wrong);

    // Series events.
    void start();
    void pressKey(int index);
    void erase();
    // BackSpace: the last key typed goes, a unit as a whole, a digit or the comma alone.
    void eraseLast();
    void check();
    void tickCountdown();
    void next();
    // The end-of-series box was closed: the load step runs.
    void endAcknowledged();

    // Settings panel.
    void openSettings();
    void closeSettings();
    void chooseLevel(Level level); // opt1 / opt2
    void setTimeLimit(bool on); // chkTijd clicked: its countdown labels follow at once
    void setSounds(bool on); // chkGeluid

    // A click on a free part of the screen's background: resumes a paused countdown.
    void backgroundClicked();

    // Peek hint.
    void peek();
    void tickPeek();

    // Side trips: the help button stops the countdown whatever the time limit; the information
    // button stops it when the time limit is on. Closing the help resumes it (same rule as the
    // background click); returning from the information screen does not.
    void pauseForHelp();
    void pauseForInfo();
    void helpClosed();
    // The screen was hidden (information screen up) or shown again. While hidden the countdown
    // is stopped and nothing resumes it.
    void setHidden(bool hidden);

    const ExerciseView& view() const { return view_; }

private:
    struct Describe;

    void chooseQuestionFile();
    void startCountdown();
    void readQuestion();
    void nextOrEnd();
    void countAnswered();
    void playSound(const QByteArray& sound);
    // Sets the countdown running again when the time limit is on, a question is open and the
    // screen is shown; otherwise nothing.
    void resumeCountdown();
    // Points a right answer earns now: 3 hard with time limit, 2 hard or with time limit, else 1.
    int points() const;
    // "Juist ?" is offered: a question is open and the settings panel does not hide the button.
    bool questionOpen() const;
    // The keypad and the peek button work: a question is open, or it timed out and "Volgende" has
    // not been pressed yet.
    bool answerEntryOpen() const;
    // view_ from the state; the only place that writes the view.
    void describe();

    const ExerciseKind& kind_;
    const QuestionSource& questions_;
    RandomSource& random_;
    WavePlayer& wave_;

    State state_ = State::Ready;
    Settings settings_;
    bool settingsOpen_ = false;
    bool closedByTimeOut_ = false; // how the question in QuestionClosed/SeriesEnded was closed
    bool countdownRunning_ = false; // tmrTijd
    bool peekShown_ = false; // imgOplossing up and tmrSpieken running
    bool hidden_ = false;
    ExerciseView::Mark mark_ = ExerciseView::Mark::None; // the last judgement
    int loadCount_ = 0;

    int answeredCount_ = 0;
    int score_ = 0;
    int secondsLeft_ = secondsPerQuestion;
    int drawStep_ = 0;
    int questionLine_ = 0;
    QString questionFile_;
    QString rightAnswer_;
    QString answer_;
    Question question_; // txtWoordA1..A3
    QByteArray rightSound_;
    QByteArray wrongSound_;

    ExerciseView view_;
};
