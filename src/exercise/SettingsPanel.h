#pragma once

#include <QObject>
#include <QPoint>

#include <functional>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QWidget;
enum class Level;

// The settings panel of an exercise screen: the three frames fraInstellen (time limit chkTijd),
// fraInstellen2 (sounds chkGeluid) and fraInstellen3 (level opt1/opt2 and "Sluiten"
// cmdInstellen), stacked from a top-left corner in twips on the design area. Hidden until the
// screen shows it; every click is handed on.
class SettingsPanel : public QObject {
    Q_OBJECT
public:
    struct Handlers {
        std::function<void(bool ticked)> timeLimitClicked; // chkTijd
        std::function<void(bool ticked)> soundsClicked; // chkGeluid
        std::function<void(Level level)> levelChosen; // opt1 gemakkelijk, opt2 moeilijk
        std::function<void()> closeClicked; // cmdInstellen
    };

    SettingsPanel(QWidget* area, QPoint at, Handlers handlers);

    // Shows or hides the three frames (on top of everything else while shown) and sets the
    // controls to the settings.
    void show(bool visible, bool timeLimit, bool sounds, bool hard);

    QGroupBox* settingsFrame = nullptr;
    QGroupBox* levelFrame = nullptr;
    QGroupBox* optionsFrame = nullptr;
    QCheckBox* timeLimitCheck = nullptr;
    QCheckBox* soundsCheck = nullptr;
    QRadioButton* easyLevel = nullptr;
    QRadioButton* hardLevel = nullptr;
    QPushButton* closeSettingsButton = nullptr;
};
