#pragma once

#include "exercise/ExerciseSeries.h"
#include "shell/Services.h"
#include "shell/ui/Screen.h"

#include <vector>

class MusicControls;
class PictureBox;
class PictureButton;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTimer;

// One of the six exercise screens (frmLengte1 ... frmMassa2), fed by its row of the table. The
// behaviour lives in ExerciseSeries: every click and timer tick is forwarded to it and then sync()
// brings every control in line with its description.
//
// The creator shows it with showMaximizedScreen(). While it is hidden (the unit ladder is up) its
// countdown does not run.
class ExerciseScreen : public Screen {
    Q_OBJECT
public:
    // `kind` is a row of ExerciseKinds::all() and outlives the screen; `services` too. Loads the
    // screen's pictures from Beeld (a missing picture throws FatalError) and its sounds.
    ExerciseScreen(const ExerciseKind& kind, const Services& services, QWidget* parent = nullptr);

    // Called by the help window when it closes: the countdown of an open question goes on when the
    // time limit is on.
    void resumeCountdown();

    const ExerciseSeries& series() const { return series_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void build();
    void buildKeypad();
    void buildSettings();
    void buildIcons();
    void laadPlaatjes();
    void meldEinde(const QString& title, const QString& text);
    // Forwards one event to the series, then brings the controls in line.
    template <class Event> void act(Event event);
    void sync();

    const ExerciseKind& kind_;
    Services services_;
    ExerciseSeries series_;
    Picture goed_;
    Picture fout_;

    QLabel* Label2 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* lblVraag2 = nullptr;
    QLabel* lblVraag = nullptr;
    QLabel* lblVraag3 = nullptr;
    QLabel* lblAntwoord = nullptr;
    QLabel* lblTijd3 = nullptr;
    QLabel* lblTijd = nullptr;
    QLabel* lblTijd2 = nullptr;
    QPushButton* cmdStarten = nullptr;
    QPushButton* cmdControle = nullptr;
    QPushButton* cmdVolgende = nullptr;
    QFrame* Frame1 = nullptr;
    std::vector<QPushButton*> cmdCijfer;
    PictureButton* cmdWissen = nullptr;
    QLabel* lblAntwoord2 = nullptr;
    QLabel* lblAntwoord3 = nullptr;
    QLabel* lbl1 = nullptr;
    QLabel* lblScore = nullptr;
    QLabel* lbl2 = nullptr;
    QLabel* lblMaxScore = nullptr;
    PictureBox* imgControle = nullptr;
    PictureBox* img01 = nullptr;
    PictureBox* imgOplossing = nullptr;
    MusicControls* music_ = nullptr;
    PictureButton* imgHelp = nullptr;
    PictureButton* imgInfo = nullptr;
    PictureButton* imgSpieken = nullptr;
    PictureButton* imgSpieken2 = nullptr;
    PictureButton* imgInstellen = nullptr;
    PictureButton* imgVerder = nullptr;
    QGroupBox* fraInstellen = nullptr;
    QGroupBox* fraInstellen2 = nullptr;
    QGroupBox* fraInstellen3 = nullptr;
    QCheckBox* chkTijd = nullptr;
    QCheckBox* chkGeluid = nullptr;
    QRadioButton* opt1 = nullptr;
    QRadioButton* opt2 = nullptr;
    QPushButton* cmdInstellen = nullptr;
    QTimer* tmrTijd = nullptr;
    QTimer* tmrSpieken = nullptr;
};
