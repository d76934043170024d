/*
 * Builds the settings of an exercise screen as three stacked frames and reports each choice
 * through the handlers it is given. The panel keeps no settings of its own: show() receives the
 * current values from the caller and writes them into the controls, and a click hands the new
 * value back.
 */
#include "exercise/SettingsPanel.h"

#include "exercise/ExerciseKind.h"
#include "ui/Controls.h"
#include "ui/Guard.h"
#include "ui/Palette.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

SettingsPanel::SettingsPanel(QWidget* area, QPoint at, Handlers handlers)
    : QObject(area)
{
    constexpr int width = 3735;
    constexpr double points = 9.75;
    // The three frames abut (each ends where the next begins, in twips), so no sliver of the
    // keypad beneath shows between them at any scale.
    settingsFrame
        = Controls::frame(area, QStringLiteral("fraInstellen"), tr("oplossen binnen de tijd ? "),
            QRect(at.x(), at.y(), width, 720), points, Palette::lightYellow);
    // The offsets add up the heights above: 720 for this frame, 720 + 720 = 1440 for the next.
    // Changing one height means moving the frames below it.
    levelFrame = Controls::frame(area, QStringLiteral("fraInstellen2"), tr("geluiden ?"),
        QRect(at.x(), at.y() + 720, width, 720), points, Palette::lightYellow);
    optionsFrame
        = Controls::frame(area, QStringLiteral("fraInstellen3"), tr("hoe wil je de oefeningen ? "),
            QRect(at.x(), at.y() + 1440, width, 1380), points, Palette::lightYellow);

    timeLimitCheck = Controls::checkBox(settingsFrame, QStringLiteral("chkTijd"), tr("20 seconden"),
        QRect(240, 300, 3000, 300), points);
    // Uses clicked, which Qt emits for the user's action but not for setChecked(), so show() can
    // fill in the values without calling the handlers.
    connect(timeLimitCheck, &QCheckBox::clicked, this,
        [clicked = handlers.timeLimitClicked](
            bool ticked) { Guard::run([&] { clicked(ticked); }); });
    soundsCheck = Controls::checkBox(levelFrame, QStringLiteral("chkGeluid"), tr("aan / uit"),
        QRect(240, 300, 3000, 300), points);
    connect(soundsCheck, &QCheckBox::clicked, this,
        [clicked = handlers.soundsClicked](bool ticked) { Guard::run([&] { clicked(ticked); }); });

    easyLevel = Controls::option(optionsFrame, QStringLiteral("opt1"), tr("gemakkelijk"),
        QRect(240, 300, 2160, 300), points);
    hardLevel = Controls::option(
        optionsFrame, QStringLiteral("opt2"), tr("moeilijk"), QRect(240, 660, 2160, 300), points);
    Guard::connect(easyLevel, &QRadioButton::clicked, this,
        [chosen = handlers.levelChosen] { chosen(Level::Easy); });
    Guard::connect(hardLevel, &QRadioButton::clicked, this,
        [chosen = handlers.levelChosen] { chosen(Level::Hard); });
    closeSettingsButton = Controls::button(optionsFrame, QStringLiteral("cmdInstellen"),
        tr("Sluiten"), QRect(2400, 840, 1095, 420), points, Palette::lightGrey);
    Guard::connect(closeSettingsButton, &QPushButton::clicked, this, handlers.closeClicked);
}

void SettingsPanel::show(bool visible, bool timeLimit, bool sounds, bool hard)
{
    // The frames share their place with the keypad, so they are raised each time they are shown.
    for (QGroupBox* f : { settingsFrame, levelFrame, optionsFrame }) {
        f->setVisible(visible);
        if (visible)
            f->raise();
    }
    // Both calls are needed. Qt does not let the checked button of an exclusive group be unchecked
    // directly, so going from easy to hard the first call changes nothing and the second moves the
    // mark.
    easyLevel->setChecked(!hard);
    hardLevel->setChecked(hard);
    timeLimitCheck->setChecked(timeLimit);
    soundsCheck->setChecked(sounds);
}
