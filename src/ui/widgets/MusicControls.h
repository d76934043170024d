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
// trackOptions(0..6) and "O.K." cmdMuziekKeuze). Places are in twips on `area`. In the chooser the
// arrow keys choose the track above or below, through the screen's keyboard way (KeyAccess).
class MusicControls : public QObject {
    Q_OBJECT
public:
    // The order of the options "Iers deuntje 3" and "regendansje" differs between the two.
    enum class ChooserOrder { MainMenu, ExerciseScreen };

    // On/off button only (ladder and prefix screens).
    MusicControls(QWidget* area, MusicHost& host, QPoint musicButtonAt);
    // On/off button, chooser button and chooser frame.
    MusicControls(QWidget* area, MusicHost& host, QPoint musicButtonAt, QPoint chooserButtonAt,
        QPoint chooserFrameAt, ChooserOrder order);

    PictureButton* musicButton = nullptr;
    PictureButton* chooserButton = nullptr;
    QGroupBox* chooserFrame = nullptr;
    std::array<QRadioButton*, 7> trackOptions {};
    QPushButton* chooserOk = nullptr;

private:
    void buildChooser(
        QWidget* area, QPoint chooserButtonAt, QPoint chooserFrameAt, ChooserOrder order);
    MusicHost& host_;
};
