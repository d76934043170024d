#pragma once

#include <QObject>
#include <QPoint>

#include <functional>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QWidget;

// The settings panel of an exercise screen: the three frames fraInstellen (time limit chkTijd),
// fraInstellen2 (sounds chkGeluid) and fraInstellen3 (level opt1/opt2 and "Sluiten"
// cmdInstellen), stacked from a top-left corner in twips on the design area. Hidden until the
// screen shows it; every click is handed on.
class SettingsPanel : public QObject {
    Q_OBJECT
public:
    struct Handlers {
        std::function<void(bool ticked)> zetTijd;
        std::function<void(bool ticked)> zetGeluid;
        std::function<void(int level)> kiesNiveau; // 1 gemakkelijk, 2 moeilijk
        std::function<void()> sluit;
    };

    SettingsPanel(QWidget* area, QPoint at, Handlers handlers);

    // Shows or hides the three frames (on top of everything else while shown) and sets the
    // controls to the settings.
    void show(bool visible, bool tijd, bool geluid, bool moeilijk);

    QGroupBox* fraInstellen = nullptr;
    QGroupBox* fraInstellen2 = nullptr;
    QGroupBox* fraInstellen3 = nullptr;
    QCheckBox* chkTijd = nullptr;
    QCheckBox* chkGeluid = nullptr;
    QRadioButton* opt1 = nullptr;
    QRadioButton* opt2 = nullptr;
    QPushButton* cmdInstellen = nullptr;
};
