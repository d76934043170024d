#include "exercise/ExerciseSeries.h"

#include "core/RandomSource.h"
#include "media/WavePlayer.h"

#include <algorithm>

// Brings the view in line with the state when an event method returns, however it returns (a
// question file that cannot be read throws FatalError half-way).
struct ExerciseSeries::Describe {
    ExerciseSeries& series;
    ~Describe() { series.describe(); }
};

ExerciseSeries::ExerciseSeries(const ExerciseKind& kind, const QuestionSource& questions,
    RandomSource& random, WavePlayer& wave)
    : kind_(kind)
    , questions_(questions)
    , random_(random)
    , wave_(wave)
{
    describe();
}

void ExerciseSeries::load()
{
    Describe d { *this };
    ++loadCount_;
    state_ = State::Ready;
    closedByTimeOut_ = false;
    mark_ = ExerciseView::Mark::None;
    // The countdown is already stopped whenever the load step runs; a peek hint cut short here
    // costs nothing.
    countdownRunning_ = false;
    peekShown_ = false;
    answeredCount_ = 0;
    score_ = 0;
    secondsLeft_ = secondsPerQuestion;
    answer_.clear();
}

void ExerciseSeries::setSoundBuffers(const QByteArray& right, const QByteArray& wrong)
{
    rightSound_ = right;
    wrongSound_ = wrong;
}

bool ExerciseSeries::questionOpen() const
{
    return state_ == State::QuestionOpen && !settingsOpen_;
}

bool ExerciseSeries::answerEntryOpen() const
{
    const bool closed = state_ == State::QuestionClosed || state_ == State::SeriesEnded;
    return state_ == State::QuestionOpen || (closed && closedByTimeOut_);
}

void ExerciseSeries::start()
{
    Describe d { *this };
    if (state_ != State::Ready || settingsOpen_)
        return;
    // The step is drawn before KiesBestand reseeds: the first series after program start always
    // gets the same step.
    drawStep_ = static_cast<int>(random_.next() * 4 + 2);
    chooseQuestionFile();
    startCountdown();
    readQuestion();
    state_ = State::QuestionOpen;
}

void ExerciseSeries::chooseQuestionFile()
{
    random_.reseedFromClock();
    const int start = static_cast<int>(random_.next() * linesPerFile + 1);
    questionFile_ = questions_.chooseQuestionFile(kind_, settings_.level);
    questionLine_ = start;
}

void ExerciseSeries::startCountdown()
{
    secondsLeft_ = secondsPerQuestion;
    countdownRunning_ = settings_.timeLimit && !hidden_;
}

void ExerciseSeries::readQuestion()
{
    question_ = questions_.readQuestion(questionFile_, questionLine_);
    rightAnswer_ = kind_.findsAmount()
        ? question_.amount + QStringLiteral("    (") + question_.unit + QStringLiteral(")")
        : question_.unit;
}

void ExerciseSeries::pressKey(int index)
{
    Describe d { *this };
    if (!answerEntryOpen() || index < 0 || index >= kind_.keypad.size())
        return;
    answer_ = (answer_ + kind_.keypad.at(index)).left(maxAnswerLength);
}

void ExerciseSeries::erase()
{
    Describe d { *this };
    if (answerEntryOpen())
        answer_.clear();
}

void ExerciseSeries::eraseLast()
{
    Describe d { *this };
    if (!answerEntryOpen() || answer_.isEmpty())
        return;
    qsizetype last = 1;
    for (const QString& key : kind_.keypad) {
        if (key.size() > last && answer_.endsWith(key))
            last = key.size();
    }
    answer_.chop(last);
}

int ExerciseSeries::points() const
{
    const bool hard = settings_.level == Level::Hard;
    return 1 + (hard ? 1 : 0) + (settings_.timeLimit ? 1 : 0);
}

void ExerciseSeries::countAnswered()
{
    ++answeredCount_;
}

void ExerciseSeries::playSound(const QByteArray& sound)
{
    if (settings_.sounds)
        wave_.play(sound);
}

void ExerciseSeries::check()
{
    Describe d { *this };
    if (!questionOpen())
        return;
    countAnswered();
    countdownRunning_ = false;
    closedByTimeOut_ = false;
    const QString& expected = kind_.findsAmount() ? question_.amount : question_.unit;
    if (answer_ == expected) {
        mark_ = ExerciseView::Mark::Right;
        playSound(rightSound_);
        score_ += points();
    } else {
        mark_ = ExerciseView::Mark::Wrong;
        playSound(wrongSound_);
    }
    state_ = State::QuestionClosed;
    nextOrEnd();
}

void ExerciseSeries::tickCountdown()
{
    Describe d { *this };
    if (!countdownRunning_)
        return;
    --secondsLeft_;
    if (secondsLeft_ > 0)
        return;

    // Time-out: always wrong, the answer is not compared. The countdown keeps showing "0"; the
    // keypad and the peek button stay as they are until "Volgende".
    secondsLeft_ = secondsPerQuestion;
    countAnswered();
    mark_ = ExerciseView::Mark::Wrong;
    playSound(wrongSound_);
    countdownRunning_ = false;
    closedByTimeOut_ = true;
    state_ = State::QuestionClosed;
    nextOrEnd();
}

void ExerciseSeries::nextOrEnd()
{
    if (answeredCount_ != questionsPerSeries)
        return;
    // A peek hint still shown ends here, without charge, before the box opens: its tick must not
    // take a point off the final score while the box is up.
    peekShown_ = false;
    // The final score and "20" stay on screen while the box is open; the reset follows its close.
    state_ = State::SeriesEnded;
}

void ExerciseSeries::endAcknowledged()
{
    if (state_ == State::SeriesEnded)
        load();
}

void ExerciseSeries::next()
{
    Describe d { *this };
    if (state_ != State::QuestionClosed || settingsOpen_)
        return;
    // Past line 60 the series goes on at line `step`, not at the sum minus 60.
    questionLine_ += drawStep_;
    if (questionLine_ > linesPerFile)
        questionLine_ = drawStep_;
    answer_.clear();
    closedByTimeOut_ = false;
    startCountdown();
    readQuestion();
    state_ = State::QuestionOpen;
}

void ExerciseSeries::openSettings()
{
    Describe d { *this };
    countdownRunning_ = false;
    settingsOpen_ = true;
}

void ExerciseSeries::closeSettings()
{
    Describe d { *this };
    if (!settingsOpen_)
        return;
    settingsOpen_ = false;
    load();
}

void ExerciseSeries::chooseLevel(Level level)
{
    Describe d { *this };
    settings_.level = level;
}

void ExerciseSeries::setTimeLimit(bool on)
{
    // The countdown itself is left alone: only its labels follow the box.
    Describe d { *this };
    settings_.timeLimit = on;
}

void ExerciseSeries::setSounds(bool on)
{
    Describe d { *this };
    settings_.sounds = on;
}

void ExerciseSeries::resumeCountdown()
{
    if (settings_.timeLimit && questionOpen() && !hidden_)
        countdownRunning_ = true;
}

void ExerciseSeries::backgroundClicked()
{
    Describe d { *this };
    resumeCountdown();
}

void ExerciseSeries::peek()
{
    Describe d { *this };
    if (!answerEntryOpen())
        return;
    if (settings_.timeLimit)
        countdownRunning_ = false;
    // A hint already shown keeps its running six seconds.
    peekShown_ = true;
}

void ExerciseSeries::tickPeek()
{
    Describe d { *this };
    if (!peekShown_)
        return;
    peekShown_ = false;
    score_ = std::max(0, score_ - 1);
    resumeCountdown();
}

void ExerciseSeries::pauseForHelp()
{
    Describe d { *this };
    countdownRunning_ = false;
}

void ExerciseSeries::pauseForInfo()
{
    Describe d { *this };
    if (settings_.timeLimit)
        countdownRunning_ = false;
}

void ExerciseSeries::helpClosed()
{
    Describe d { *this };
    resumeCountdown();
}

void ExerciseSeries::setHidden(bool hidden)
{
    Describe d { *this };
    hidden_ = hidden;
    if (hidden)
        countdownRunning_ = false;
}

void ExerciseSeries::describe()
{
    ExerciseView& v = view_;
    const bool closed = state_ == State::QuestionClosed || state_ == State::SeriesEnded;
    const bool entry = answerEntryOpen();
    auto shownIf = [](bool on) { return Shown { on, on }; };

    // Exactly one of the three series buttons, none while the settings panel is open.
    v.startButton
        = shownIf((state_ == State::Ready || state_ == State::SeriesEnded) && !settingsOpen_);
    v.checkButton = shownIf(questionOpen());
    v.nextButton = shownIf(state_ == State::QuestionClosed && !settingsOpen_);
    v.keypadEnabled = entry;
    v.peekButton = shownIf(entry);
    v.noPeekVisible = !entry;
    v.solutionHintVisible = peekShown_;
    v.settingsVisible = settingsOpen_;

    v.questionVisible = state_ != State::Ready;
    v.questionText = question_.text;
    v.answerUnitText = kind_.findsAmount() ? question_.unit : question_.amount;
    v.answerText = answer_;
    v.rightAnswerVisible = closed;
    v.rightAnswer = rightAnswer_;
    v.markVisible = closed;
    v.markPicture = mark_;

    // After a time-out the count shows 0 until the next question starts, though intTijd is back
    // at 20; "seconde" only beside 1.
    v.secondsLeft = closed && closedByTimeOut_ ? 0 : secondsLeft_;
    v.countdownVisible = settings_.timeLimit;

    v.score = score_;
    v.answered = answeredCount_;
    v.answeredVisible = answeredCount_ > 0;
    // The question on screen is the one after those answered, until it is closed itself.
    v.questionNumber = state_ == State::QuestionOpen ? answeredCount_ + 1
        : closed                                     ? answeredCount_
                                                     : 0;

    v.hardLevel = settings_.level == Level::Hard;
    v.timeLimitCheck = settings_.timeLimit;
    v.soundsCheck = settings_.sounds;

    v.countdownTimer = countdownRunning_;
    v.peekTimer = peekShown_;

    v.loadCount = loadCount_;
    v.seriesEnded = state_ == State::SeriesEnded;
}
