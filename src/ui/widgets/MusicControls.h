#pragma once

#include <QObject>
#include <QPoint>

#include <array>

class MusicHost;
class PictureButton;
class QGroupBox;
class QRadioButton;
class QPushButton;

// The music controls of a screen: the on/off button imgMuziek and, on the main menu and the
// exercise screens, the chooser button imgMuziek2 with the chooser frame fraMuziek (seven options
// optMuziek(0..6) and "O.K." cmdMuziekKeuze). Places are in twips on `area`. In the chooser the
// arrow keys choose the track above or below, through the screen's keyboard way (KeyAccess).
class MusicControls : public QObject {
    Q_OBJECT
public:
    // The order of the options "Iers deuntje 3" and "regendansje" differs between the two.
    enum class ChooserOrder { MainMenu, ExerciseScreen };

    // On/off button only (ladder and prefix screens).
    MusicControls(QWidget* area, MusicHost& host, QPoint imgMuziekAt);
    // On/off button, chooser button and chooser frame.
    MusicControls(QWidget* area, MusicHost& host, QPoint imgMuziekAt, QPoint imgMuziek2At,
        QPoint fraMuziekAt, ChooserOrder order);

    PictureButton* imgMuziek = nullptr;
    PictureButton* imgMuziek2 = nullptr;
    QGroupBox* fraMuziek = nullptr;
    std::array<QRadioButton*, 7> optMuziek {};
    QPushButton* cmdMuziekKeuze = nullptr;

private:
    void buildChooser(QWidget* area, QPoint imgMuziek2At, QPoint fraMuziekAt, ChooserOrder order);
    MusicHost& host_;
};
