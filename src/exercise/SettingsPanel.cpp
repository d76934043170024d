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
    fraInstellen
        = Controls::frame(area, QStringLiteral("fraInstellen"), tr("oplossen binnen de tijd ? "),
            QRect(at.x(), at.y(), width, 720), points, Palette::lightYellow);
    fraInstellen2 = Controls::frame(area, QStringLiteral("fraInstellen2"), tr("geluiden ?"),
        QRect(at.x(), at.y() + 720, width, 720), points, Palette::lightYellow);
    fraInstellen3
        = Controls::frame(area, QStringLiteral("fraInstellen3"), tr("hoe wil je de oefeningen ? "),
            QRect(at.x(), at.y() + 1440, width, 1380), points, Palette::lightYellow);

    chkTijd = Controls::checkBox(fraInstellen, QStringLiteral("chkTijd"), tr("20 seconden"),
        QRect(240, 300, 3000, 300), points);
    connect(chkTijd, &QCheckBox::clicked, this, [clicked = handlers.timeLimitClicked](bool ticked) {
        Guard::run([&] { clicked(ticked); });
    });
    chkGeluid = Controls::checkBox(fraInstellen2, QStringLiteral("chkGeluid"), tr("aan / uit"),
        QRect(240, 300, 3000, 300), points);
    connect(chkGeluid, &QCheckBox::clicked, this,
        [clicked = handlers.soundsClicked](bool ticked) { Guard::run([&] { clicked(ticked); }); });

    opt1 = Controls::option(fraInstellen3, QStringLiteral("opt1"), tr("gemakkelijk"),
        QRect(240, 300, 2160, 300), points);
    opt2 = Controls::option(
        fraInstellen3, QStringLiteral("opt2"), tr("moeilijk"), QRect(240, 660, 2160, 300), points);
    Guard::connect(opt1, &QRadioButton::clicked, this,
        [chosen = handlers.levelChosen] { chosen(Level::Easy); });
    Guard::connect(opt2, &QRadioButton::clicked, this,
        [chosen = handlers.levelChosen] { chosen(Level::Hard); });
    cmdInstellen = Controls::button(fraInstellen3, QStringLiteral("cmdInstellen"), tr("Sluiten"),
        QRect(2400, 840, 1095, 420), points, Palette::lightGrey);
    Guard::connect(cmdInstellen, &QPushButton::clicked, this, handlers.closeClicked);
}

void SettingsPanel::show(bool visible, bool timeLimit, bool sounds, bool hard)
{
    for (QGroupBox* f : { fraInstellen, fraInstellen2, fraInstellen3 }) {
        f->setVisible(visible);
        if (visible)
            f->raise();
    }
    opt1->setChecked(!hard);
    opt2->setChecked(hard);
    chkTijd->setChecked(timeLimit);
    chkGeluid->setChecked(sounds);
}
