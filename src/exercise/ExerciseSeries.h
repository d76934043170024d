#pragma once

#include "exercise/ExerciseKind.h"
#include "exercise/QuestionBank.h"

#include <QByteArray>
#include <QString>

class Folders;
class RandomSource;
class WavePlayer;

// A visible/enabled pair of a control.
struct Shown {
    bool visible = false;
    bool enabled = false;
    bool operator==(const Shown&) const = default;
};

// Everything an exercise screen shows that the series drives, as the screen must show it. The
// widget brings its controls in line with this after every event.
struct ExerciseView {
    enum class Mark { None, Goed, Fout };

    Shown cmdStarten;
    Shown cmdControle;
    Shown cmdVolgende;
    bool keypadEnabled = false; // every cmdCijfer and cmdWissen
    Shown imgSpieken;
    bool imgSpieken2Visible = true;
    bool imgOplossingVisible = false; // the peek hint
    bool settingsVisible = false; // fraInstellen, fraInstellen2, fraInstellen3
    bool questionVisible = false; // lblVraag2, lblVraag, lblVraag3 and the answer box lblAntwoord
    bool rightAnswerVisible = false; // lblAntwoord2 and lblAntwoord3
    bool countdownVisible = true; // lblTijd3, lblTijd, lblTijd2
    bool imgControleVisible = false;
    Mark imgControle = Mark::None; // picture of imgControle
    bool lblMaxScoreVisible = false;

    QString lblVraag;
    QString lblVraag3;
    QString lblAntwoord; // always exactly txtAntwoord
    QString lblAntwoord3; // strJuist
    QString lblTijd { QStringLiteral("20") };
    QString lblTijd2 { QStringLiteral("seconden over") };
    QString lblScore { QStringLiteral("0") };
    QString lblMaxScore { QStringLiteral("0") };

    // Settings panel controls.
    bool opt2 = false; // opt1 selected otherwise
    bool chkTijd = true;
    bool chkGeluid = true;

    // Whether the two timers run: the widget's tmrTijd (1000 ms) and tmrSpieken (6000 ms) follow.
    bool tmrTijd = false;
    bool tmrSpieken = false;

    // How often the load step has run. Each run (re)loads img01 and imgOplossing from Beeld and
    // builds the scrolling caption again: the screen does that when it sees this number grow.
    int laadStap = 0;
    // The series has ended: the screen shows the end-of-series message box (information icon, OK)
    // with the final score still on display, then reports eindeGelezen().
    bool einde = false;
    QString eindeTitel;
    QString eindeTekst;
};

// The behaviour of one exercise screen without its window: series of 20 questions from the
// screen's question files, answer entry on the keypad, the 20-second countdown, judging and
// scoring, the settings panel, the peek hint and the pauses of the countdown. One method per event;
// view() describes what is shown.
//
// The countdown runs only while a question is open ("Juist ?" shown), the time limit is on and the
// screen is not hidden; every resume (end of a peek, background click, help closed) obeys that.
class ExerciseSeries {
public:
    enum class State { Ready, QuestionOpen, QuestionClosed };

    static constexpr int vragen = 20; // questions a series
    static constexpr int lijnen = 60; // question lines of a file
    static constexpr int seconden = 20; // seconds a question
    static constexpr int maxAntwoord = 7; // characters of an answer

    ExerciseSeries(
        const ExerciseKind& kind, const Folders& folders, RandomSource& random, WavePlayer& wave);

    // The load step: when the screen is created, at the end of a series and when the settings
    // panel closes. Abandons a running series and keeps the settings.
    void laden();

    // Series events.
    void starten();
    void cijfer(int index);
    void wissen();
    void controle();
    void tickTijd();
    void volgende();
    // The end-of-series box was closed: the load step runs.
    void eindeGelezen();

    // Settings panel.
    void openInstellen();
    void sluitInstellen();
    void kiesNiveau(int level); // opt1 (1) or opt2 (2)
    void zetTijd(bool ticked); // chkTijd clicked; runs ToonTijd
    void zetGeluid(bool ticked); // chkGeluid

    // A click on a free part of the screen's background: resumes a paused countdown.
    void achtergrondKlik();

    // Peek hint.
    void spieken();
    void tickSpieken();

    // Side trips: the help button stops the countdown whatever the time limit; the information
    // button stops it when the time limit is on. Closing the help resumes it (same rule as the
    // background click); returning from the information screen does not.
    void pauzeVoorHelp();
    void pauzeVoorInfo();
    void helpGesloten();
    // The screen was hidden (information screen up) or shown again. While hidden the countdown
    // is stopped and nothing resumes it.
    void zetVerborgen(bool hidden);

    const ExerciseView& view() const { return view_; }
    State state() const { return state_; }
    const ExerciseKind& kind() const { return kind_; }

    int intScore() const { return intScore_; }
    int intGemaakt() const { return intGemaakt_; }
    int intTijd() const { return intTijd_; }
    int intStap() const { return intStap_; }
    int lngLijn() const { return lngLijn_; }
    const QString& strBestand() const { return strBestand_; }
    const QString& strJuist() const { return strJuist_; }
    const QString& txtNiveau() const { return txtNiveau_; }
    const QString& txtAantalOef() const { return txtAantalOef_; }
    const QString& txtAntwoord() const { return txtAntwoord_; }
    const Opgave& opgave() const { return opgave_; } // txtWoordA1..A3

    // Points a right answer earns now: 3 hard with time limit, 2 hard or with time limit, else 1.
    int punten() const;

private:
    void kiesBestand();
    void toonTijd();
    void startTijd();
    void leesOpgave();
    void knoppen(bool on);
    void volgendeOfEinde();
    void telGemaakt();
    void speel(const QByteArray& sound);
    void stopTijd() { view_.tmrTijd = false; }
    // Sets the countdown running again when the time limit is on, a question is open and the
    // screen is shown; otherwise nothing.
    void hervatTijd();
    bool vraagOpen() const { return view_.cmdControle.visible; }

    const ExerciseKind& kind_;
    const Folders& folders_;
    RandomSource& random_;
    WavePlayer& wave_;

    State state_ = State::Ready;
    ExerciseView view_;
    bool hidden_ = false;

    int intGemaakt_ = 0;
    int intScore_ = 0;
    int intTijd_ = seconden;
    int intStap_ = 0;
    int lngLijn_ = 0;
    QString strBestand_;
    QString strJuist_;
    QByteArray strGoed_;
    QByteArray strFout_;
    QString txtNiveau_ { QStringLiteral("1") };
    QString txtAantalOef_ { QStringLiteral("20") };
    QString txtAntwoord_;
    Opgave opgave_;
};
