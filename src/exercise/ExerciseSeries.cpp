#include "exercise/ExerciseSeries.h"

#include "core/RandomSource.h"
#include "media/SoundLoader.h"
#include "media/WavePlayer.h"

#include <algorithm>

ExerciseSeries::ExerciseSeries(
    const ExerciseKind& kind, const Folders& folders, RandomSource& random, WavePlayer& wave)
    : kind_(kind)
    , folders_(folders)
    , random_(random)
    , wave_(wave)
{
}

void ExerciseSeries::laden()
{
    ++view_.laadStap;
    view_.einde = false;
    view_.imgControle = ExerciseView::Mark::None;
    view_.imgControleVisible = false;
    view_.imgOplossingVisible = false;
    view_.imgSpieken = { false, false };
    view_.imgSpieken2Visible = true;
    knoppen(false);
    txtAantalOef_ = QString::number(vragen);
    view_.lblMaxScore = QStringLiteral("0");
    view_.lblMaxScoreVisible = false;
    intGemaakt_ = 0;
    intScore_ = 0;
    view_.lblScore = QStringLiteral("0");
    intTijd_ = seconden;
    view_.lblTijd = QString::number(intTijd_);
    view_.lblTijd2 = QStringLiteral("seconden over");
    // A peek hint cut short here costs nothing.
    view_.tmrSpieken = false;
    txtNiveau_ = view_.opt2 ? QStringLiteral("2") : QStringLiteral("1");
    txtAntwoord_.clear();
    view_.lblAntwoord.clear();
    view_.questionVisible = false;
    view_.rightAnswerVisible = false;
    strGoed_ = LaadGeluid(folders_, QStringLiteral("goed.wav"));
    strFout_ = LaadGeluid(folders_, QStringLiteral("fout.wav"));
    view_.cmdStarten = { true, true };
    view_.cmdControle = { false, false };
    view_.cmdVolgende = { false, false };
    state_ = State::Ready;
}

void ExerciseSeries::starten()
{
    if (!view_.cmdStarten.visible || !view_.cmdStarten.enabled)
        return;
    // The step is drawn before KiesBestand reseeds: the first series after program start always
    // gets the same step.
    intStap_ = static_cast<int>(random_.next() * 4 + 2);
    view_.cmdStarten = { false, false };
    view_.cmdVolgende = { false, false };
    view_.cmdControle = { true, true };
    kiesBestand();
    toonTijd();
    startTijd();
    leesOpgave();
    view_.questionVisible = true;
    view_.imgSpieken2Visible = false;
    view_.imgSpieken = { true, true };
    knoppen(true);
    state_ = State::QuestionOpen;
}

void ExerciseSeries::kiesBestand()
{
    random_.reseedFromClock();
    const int start = static_cast<int>(random_.next() * lijnen + 1);
    strBestand_ = QuestionBank::kiesBestand(folders_, kind_, txtNiveau_.toInt());
    lngLijn_ = start;
}

void ExerciseSeries::toonTijd()
{
    view_.countdownVisible = view_.chkTijd;
}

void ExerciseSeries::startTijd()
{
    intTijd_ = seconden;
    view_.lblTijd = QString::number(intTijd_);
    view_.lblTijd2 = QStringLiteral("seconden over");
    view_.tmrTijd = view_.chkTijd && !hidden_;
}

void ExerciseSeries::leesOpgave()
{
    opgave_ = QuestionBank::leesOpgave(strBestand_, lngLijn_);
    strJuist_ = kind_.findsAmount()
        ? opgave_.getal + QStringLiteral("    (") + opgave_.eenheid + QStringLiteral(")")
        : opgave_.eenheid;
    view_.lblVraag = opgave_.vraag;
    view_.lblAntwoord3 = strJuist_;
    view_.lblVraag3 = kind_.findsAmount() ? opgave_.eenheid : opgave_.getal;
}

void ExerciseSeries::knoppen(bool on)
{
    view_.keypadEnabled = on;
}

void ExerciseSeries::cijfer(int index)
{
    if (!view_.keypadEnabled || index < 0 || index >= kind_.keypad.size())
        return;
    txtAntwoord_ = (txtAntwoord_ + kind_.keypad.at(index)).left(maxAntwoord);
    view_.lblAntwoord = txtAntwoord_;
}

void ExerciseSeries::wissen()
{
    if (!view_.keypadEnabled)
        return;
    txtAntwoord_.clear();
    view_.lblAntwoord.clear();
}

int ExerciseSeries::punten() const
{
    const bool hard = txtNiveau_.toInt() == 2;
    return 1 + (hard ? 1 : 0) + (view_.chkTijd ? 1 : 0);
}

void ExerciseSeries::telGemaakt()
{
    ++intGemaakt_;
    view_.lblMaxScore = QString::number(intGemaakt_);
    view_.lblMaxScoreVisible = true;
}

void ExerciseSeries::speel(const QByteArray& sound)
{
    if (view_.chkGeluid)
        wave_.play(sound);
}

void ExerciseSeries::controle()
{
    if (!view_.cmdControle.visible || !view_.cmdControle.enabled)
        return;
    view_.imgSpieken = { false, false };
    view_.imgSpieken2Visible = true;
    knoppen(false);
    telGemaakt();
    stopTijd();
    const QString& expected = kind_.findsAmount() ? opgave_.getal : opgave_.eenheid;
    if (txtAntwoord_ == expected) {
        view_.imgControle = ExerciseView::Mark::Goed;
        speel(strGoed_);
        intScore_ += punten();
    } else {
        view_.imgControle = ExerciseView::Mark::Fout;
        speel(strFout_);
    }
    view_.lblScore = QString::number(intScore_);
    view_.imgControleVisible = true;
    view_.rightAnswerVisible = true;
    view_.cmdControle = { false, false };
    state_ = State::QuestionClosed;
    volgendeOfEinde();
}

void ExerciseSeries::tickTijd()
{
    if (!view_.tmrTijd)
        return;
    --intTijd_;
    view_.lblTijd2
        = intTijd_ == 1 ? QStringLiteral("seconde over") : QStringLiteral("seconden over");
    view_.lblTijd = QString::number(intTijd_);
    if (intTijd_ > 0)
        return;

    // Time-out: always wrong, the answer is not compared. lblTijd keeps showing "0"; the keypad
    // and the peek button stay as they are until "Volgende".
    intTijd_ = seconden;
    telGemaakt();
    view_.lblScore = QString::number(intScore_);
    view_.imgControleVisible = true;
    view_.imgControle = ExerciseView::Mark::Fout;
    speel(strFout_);
    stopTijd();
    view_.rightAnswerVisible = true;
    view_.cmdControle = { false, false };
    view_.cmdVolgende = { true, true };
    state_ = State::QuestionClosed;
    volgendeOfEinde();
}

void ExerciseSeries::volgendeOfEinde()
{
    if (intGemaakt_ != txtAantalOef_.toInt()) {
        view_.cmdVolgende = { true, true };
        return;
    }
    view_.cmdVolgende = { false, false };
    view_.cmdStarten = { true, true };
    // A peek hint still shown ends here, without charge, before the box opens: its tick must not
    // take a point off the final score while the box is up.
    view_.imgOplossingVisible = false;
    view_.tmrSpieken = false;
    // The final score and "20" stay on screen while the box is open; the reset follows its close.
    view_.einde = true;
    view_.eindeTitel = QStringLiteral("EINDE VAN DE OEFENING !");
    view_.eindeTekst = QStringLiteral(
        "De 20 oefeningen werden gemaakt.\r\nKlik op 'Starten' of keer terug naar het Menu.");
}

void ExerciseSeries::eindeGelezen()
{
    if (view_.einde)
        laden();
}

void ExerciseSeries::volgende()
{
    if (!view_.cmdVolgende.visible || !view_.cmdVolgende.enabled)
        return;
    view_.cmdVolgende = { false, false };
    view_.imgControleVisible = false;
    // Past line 60 the series goes on at line `step`, not at the sum minus 60.
    lngLijn_ += intStap_;
    if (lngLijn_ > lijnen)
        lngLijn_ = intStap_;
    txtAntwoord_.clear();
    view_.lblAntwoord.clear();
    view_.rightAnswerVisible = false;
    toonTijd();
    startTijd();
    leesOpgave();
    knoppen(true);
    view_.cmdControle = { true, true };
    view_.imgSpieken2Visible = false;
    view_.imgSpieken = { true, true };
    state_ = State::QuestionOpen;
}

void ExerciseSeries::openInstellen()
{
    stopTijd();
    view_.settingsVisible = true;
    view_.cmdStarten = { false, false };
    view_.cmdControle = { false, false };
    view_.cmdVolgende = { false, false };
}

void ExerciseSeries::sluitInstellen()
{
    if (!view_.settingsVisible)
        return;
    view_.settingsVisible = false;
    laden();
}

void ExerciseSeries::kiesNiveau(int level)
{
    view_.opt2 = level == 2;
    txtNiveau_ = view_.opt2 ? QStringLiteral("2") : QStringLiteral("1");
}

void ExerciseSeries::zetTijd(bool ticked)
{
    // The countdown itself is left alone: only its labels follow the box.
    view_.chkTijd = ticked;
    toonTijd();
}

void ExerciseSeries::zetGeluid(bool ticked)
{
    view_.chkGeluid = ticked;
}

void ExerciseSeries::hervatTijd()
{
    if (view_.chkTijd && vraagOpen() && !hidden_)
        view_.tmrTijd = true;
}

void ExerciseSeries::achtergrondKlik()
{
    hervatTijd();
}

void ExerciseSeries::spieken()
{
    if (!view_.imgSpieken.visible || !view_.imgSpieken.enabled)
        return;
    if (view_.chkTijd)
        stopTijd();
    view_.imgOplossingVisible = true;
    // A hint already shown keeps its running six seconds.
    view_.tmrSpieken = true;
}

void ExerciseSeries::tickSpieken()
{
    if (!view_.tmrSpieken)
        return;
    view_.tmrSpieken = false;
    view_.imgOplossingVisible = false;
    intScore_ = std::max(0, intScore_ - 1);
    view_.lblScore = QString::number(intScore_);
    hervatTijd();
}

void ExerciseSeries::pauzeVoorHelp()
{
    stopTijd();
}

void ExerciseSeries::pauzeVoorInfo()
{
    if (view_.chkTijd)
        stopTijd();
}

void ExerciseSeries::helpGesloten()
{
    hervatTijd();
}

void ExerciseSeries::zetVerborgen(bool hidden)
{
    hidden_ = hidden;
    if (hidden)
        stopTijd();
}
