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
    intGemaakt_ = 0;
    intScore_ = 0;
    intTijd_ = secondsPerQuestion;
    txtAntwoord_.clear();
}

void ExerciseSeries::setSoundBuffers(const QByteArray& goed, const QByteArray& fout)
{
    strGoed_ = goed;
    strFout_ = fout;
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

void ExerciseSeries::starten()
{
    Describe d { *this };
    if (state_ != State::Ready || settingsOpen_)
        return;
    // The step is drawn before KiesBestand reseeds: the first series after program start always
    // gets the same step.
    intStap_ = static_cast<int>(random_.next() * 4 + 2);
    kiesBestand();
    startTijd();
    leesOpgave();
    state_ = State::QuestionOpen;
}

void ExerciseSeries::kiesBestand()
{
    random_.reseedFromClock();
    const int start = static_cast<int>(random_.next() * linesPerFile + 1);
    strBestand_ = questions_.kiesBestand(kind_, settings_.level);
    lngLijn_ = start;
}

void ExerciseSeries::startTijd()
{
    intTijd_ = secondsPerQuestion;
    countdownRunning_ = settings_.timeLimit && !hidden_;
}

void ExerciseSeries::leesOpgave()
{
    opgave_ = questions_.leesOpgave(strBestand_, lngLijn_);
    strJuist_ = kind_.findsAmount()
        ? opgave_.getal + QStringLiteral("    (") + opgave_.eenheid + QStringLiteral(")")
        : opgave_.eenheid;
}

void ExerciseSeries::cijfer(int index)
{
    Describe d { *this };
    if (!answerEntryOpen() || index < 0 || index >= kind_.keypad.size())
        return;
    txtAntwoord_ = (txtAntwoord_ + kind_.keypad.at(index)).left(maxAnswerLength);
}

void ExerciseSeries::wissen()
{
    Describe d { *this };
    if (answerEntryOpen())
        txtAntwoord_.clear();
}

void ExerciseSeries::eraseLast()
{
    Describe d { *this };
    if (!answerEntryOpen() || txtAntwoord_.isEmpty())
        return;
    qsizetype last = 1;
    for (const QString& key : kind_.keypad) {
        if (key.size() > last && txtAntwoord_.endsWith(key))
            last = key.size();
    }
    txtAntwoord_.chop(last);
}

int ExerciseSeries::points() const
{
    const bool hard = settings_.level == Level::Hard;
    return 1 + (hard ? 1 : 0) + (settings_.timeLimit ? 1 : 0);
}

void ExerciseSeries::countAnswered()
{
    ++intGemaakt_;
}

void ExerciseSeries::playSound(const QByteArray& sound)
{
    if (settings_.sounds)
        wave_.play(sound);
}

void ExerciseSeries::controle()
{
    Describe d { *this };
    if (!questionOpen())
        return;
    countAnswered();
    countdownRunning_ = false;
    closedByTimeOut_ = false;
    const QString& expected = kind_.findsAmount() ? opgave_.getal : opgave_.eenheid;
    if (txtAntwoord_ == expected) {
        mark_ = ExerciseView::Mark::Goed;
        playSound(strGoed_);
        intScore_ += points();
    } else {
        mark_ = ExerciseView::Mark::Fout;
        playSound(strFout_);
    }
    state_ = State::QuestionClosed;
    volgendeOfEinde();
}

void ExerciseSeries::tickTijd()
{
    Describe d { *this };
    if (!countdownRunning_)
        return;
    --intTijd_;
    if (intTijd_ > 0)
        return;

    // Time-out: always wrong, the answer is not compared. The countdown keeps showing "0"; the
    // keypad and the peek button stay as they are until "Volgende".
    intTijd_ = secondsPerQuestion;
    countAnswered();
    mark_ = ExerciseView::Mark::Fout;
    playSound(strFout_);
    countdownRunning_ = false;
    closedByTimeOut_ = true;
    state_ = State::QuestionClosed;
    volgendeOfEinde();
}

void ExerciseSeries::volgendeOfEinde()
{
    if (intGemaakt_ != questionsPerSeries)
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

void ExerciseSeries::volgende()
{
    Describe d { *this };
    if (state_ != State::QuestionClosed || settingsOpen_)
        return;
    // Past line 60 the series goes on at line `step`, not at the sum minus 60.
    lngLijn_ += intStap_;
    if (lngLijn_ > linesPerFile)
        lngLijn_ = intStap_;
    txtAntwoord_.clear();
    closedByTimeOut_ = false;
    startTijd();
    leesOpgave();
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

void ExerciseSeries::spieken()
{
    Describe d { *this };
    if (!answerEntryOpen())
        return;
    if (settings_.timeLimit)
        countdownRunning_ = false;
    // A hint already shown keeps its running six seconds.
    peekShown_ = true;
}

void ExerciseSeries::tickSpieken()
{
    Describe d { *this };
    if (!peekShown_)
        return;
    peekShown_ = false;
    intScore_ = std::max(0, intScore_ - 1);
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
    v.cmdStarten
        = shownIf((state_ == State::Ready || state_ == State::SeriesEnded) && !settingsOpen_);
    v.cmdControle = shownIf(questionOpen());
    v.cmdVolgende = shownIf(state_ == State::QuestionClosed && !settingsOpen_);
    v.keypadEnabled = entry;
    v.imgSpieken = shownIf(entry);
    v.imgSpieken2Visible = !entry;
    v.imgOplossingVisible = peekShown_;
    v.settingsVisible = settingsOpen_;

    v.questionVisible = state_ != State::Ready;
    v.lblVraag = opgave_.vraag;
    v.lblVraag3 = kind_.findsAmount() ? opgave_.eenheid : opgave_.getal;
    v.lblAntwoord = txtAntwoord_;
    v.rightAnswerVisible = closed;
    v.lblAntwoord3 = strJuist_;
    v.imgControleVisible = closed;
    v.imgControle = mark_;

    // After a time-out the count shows 0 until the next question starts, though intTijd is back
    // at 20; "seconde" only beside 1.
    v.secondsLeft = closed && closedByTimeOut_ ? 0 : intTijd_;
    v.countdownVisible = settings_.timeLimit;

    v.score = intScore_;
    v.answered = intGemaakt_;
    v.lblMaxScoreVisible = intGemaakt_ > 0;
    // The question on screen is the one after those answered, until it is closed itself.
    v.questionNumber = state_ == State::QuestionOpen ? intGemaakt_ + 1 : closed ? intGemaakt_ : 0;

    v.opt2 = settings_.level == Level::Hard;
    v.chkTijd = settings_.timeLimit;
    v.chkGeluid = settings_.sounds;

    v.tmrTijd = countdownRunning_;
    v.tmrSpieken = peekShown_;

    v.loadCount = loadCount_;
    v.seriesEnded = state_ == State::SeriesEnded;
}
