#pragma once

#include "exercise/ExerciseSeries.h"
#include "ui/Screen.h"
#include "ui/Services.h"

#include <tuple>

class Announcer;
class CaptionMarquee;
class EyesFrame;
class Keypad;
class MusicControls;
class PictureBox;
class PictureButton;
class QKeyEvent;
class QLabel;
class QPushButton;
class QTimer;
class SettingsPanel;

// One exercise screen (frmLengte1 ... frmMassa2), fed by its kind, two of each quantity row. The
// behaviour lives in ExerciseSeries: every click and timer tick is forwarded to it and then sync()
// brings every control in line with its description.
//
// The creator shows it with showMaximizedScreen(). While it is hidden (the unit ladder is up) its
// countdown does not run; a minimised window is not hidden in that sense and its countdown goes on.
// Every handler runs behind the guard: a FatalError (a missing question file or picture) goes to
// the program's error report and stops at the handler's edge.
class ExerciseScreen : public Screen {
    Q_OBJECT
public:
    // `kind` is a row of ExerciseKinds::all() and outlives the screen; `services` too. Loads the
    // screen's pictures from Beeld (a missing picture throws FatalError) and its sounds from
    // Geluid, and does so again at every load step of the series.
    ExerciseScreen(const ExerciseKind& kind, const Services& services, QWidget* parent = nullptr);

    // Called by the help window when it closes: the countdown of an open question goes on when the
    // time limit is on.
    void resumeCountdown();

    const ExerciseSeries& series() const { return series_; }
    Keypad* keypad() const { return keypad_; }
    SettingsPanel* settings() const { return settings_; }
    EyesFrame* eyes() const { return eyes_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // The controls, built in steps from the top of the screen down, then the icon strip, the
    // settings panel, the peek picture and the timers.
    void build();
    void buildQuestion();
    void buildAnswerRow();
    void buildCountdown();
    void buildMainButtons();
    void buildKeypad();
    void buildRightAnswer();
    void buildScore();
    void buildIcons();
    void buildSettings();
    void buildTimers();
    // Forwards one event to the series, brings the controls in line, and shows the end-of-series
    // box when the series has ended.
    template <class Event> void act(Event event);
    void sync();
    // The keyboard way in (focus order, keys typed on the keypad, where the focus goes after a
    // button) and the announcer; set up once the controls are built.
    void setUpKeys();
    void setFocusOrder();
    // Where the focus goes after a button: the main button, into and out of the settings panel.
    void setUpFocusMoves();
    // A key of the screen's own: Enter for "Juist ?", the keys typed on the keypad.
    bool typeKey(const QKeyEvent& key);
    bool onKeypad(const QWidget* focus) const;
    // The one of Starten, "Juist ?" and Volgende that is offered, or null.
    QWidget* mainButton() const;
    // Tells a screen reader what the last event changed on its own: a new question, the seconds at
    // 10, 5 and 0, the judgement with the right answer, the score, the end of the series.
    void announce();
    // The open question with its seconds left and the answer built so far; empty while no question
    // is open.
    QString openQuestionWords() const;

    const ExerciseKind& kind_;
    Services services_;
    QuestionFiles questions_;
    ExerciseSeries series_;
    Picture rightMark_; // the right mark
    Picture wrongMark_; // the wrong mark
    int loadCount_ = 0; // the series' load step the pictures and sounds were loaded for
    CaptionMarquee* marquee_ = nullptr;
    EyesFrame* eyes_ = nullptr;

    QLabel* seriesIntro = nullptr;
    QLabel* instruction = nullptr;
    QLabel* questionCaption = nullptr;
    QLabel* questionText = nullptr;
    QLabel* answerUnitText = nullptr;
    QLabel* answerText = nullptr;
    QLabel* secondsBefore = nullptr;
    QLabel* secondsLabel = nullptr;
    QLabel* secondsAfter = nullptr;
    QPushButton* startButton = nullptr;
    QPushButton* checkButton = nullptr;
    QPushButton* nextButton = nullptr;
    Keypad* keypad_ = nullptr;
    QLabel* rightAnswerCaption = nullptr;
    QLabel* rightAnswer = nullptr;
    QLabel* scoreCaption = nullptr;
    QLabel* scoreLabel = nullptr;
    QLabel* questionNumberCaption = nullptr;
    QLabel* answeredLabel = nullptr;
    PictureBox* markPicture = nullptr;
    PictureBox* exercisePicture = nullptr; // exercisePicture
    PictureBox* solutionHint = nullptr;
    MusicControls* music_ = nullptr;
    PictureButton* helpButton = nullptr;
    PictureButton* ladderButton = nullptr;
    PictureButton* peekButton = nullptr;
    PictureButton* noPeekButton = nullptr;
    PictureButton* settingsButton = nullptr;
    PictureButton* backButton = nullptr;
    SettingsPanel* settings_ = nullptr;
    QTimer* countdownTimer = nullptr;
    QTimer* peekTimer = nullptr;

    Announcer* announcer_ = nullptr;
    struct Spoken {
        int question = 0; // number of the open question told, 0 when none is open
        bool answer = false;
        bool peek = false;
        int seconds = ExerciseSeries::secondsPerQuestion; // -1 while the countdown is hidden
        int score = 0;
        QString answerText;
        int questionNumber = 0;
        int loadCount = 0;
        bool settingsOpen = false;
        std::tuple<bool, bool, bool> settingsAtOpen; // time limit, sounds, hard
    } spoken_;
};
