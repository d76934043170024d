/*
 * Shows a frameless title card for three seconds and then tells the navigator to start the program
 * proper. The constructor builds the picture and labels and prepares the timer without starting
 * it; showIntro() shows the window and sets the timer going. Nothing happens after the card unless
 * showIntro() is called.
 */
#include "shell/IntroScreen.h"

#include "ui/Controls.h"
#include "ui/Guard.h"
#include "ui/Navigator.h"
#include "ui/Palette.h"

#include <QGroupBox>
#include <QLabel>
#include <QTimer>

IntroScreen::IntroScreen(Navigator& navigator, QWidget* parent)
    : Screen(parent)
    , showTimer_(new QTimer(this))
{
    setObjectName(QStringLiteral("frmIntro"));
    // Changing window flags hides a widget that is already visible, so this belongs before
    // showIntro().
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setWindowTitle(QStringLiteral("METRIVO"));
    setAccessibleName(tr("METRIVO"));

    const QColor red(0xFF, 0, 0);
    const QColor blue(0, 0, 0xFF);
    auto* frame = Controls::frame(area(), QStringLiteral("FrameIntro"), QString(),
        QRect(120, 60, 6120, 5160), 8.25, Palette::lightGrey);
    auto* logo = Controls::picture(frame, QStringLiteral("imgLogo"), QRect(120, 180, 3255, 2175));
    logo->setPicture(Picture::fromSvg(QStringLiteral(":/icons/logo.svg")));
    const QStringList name { QStringLiteral("MET"), QStringLiteral("RI"), QStringLiteral("VO") };
    // Stacks the three parts of the name 600 apart, at tops 120, 720 and 1320. The last ends at
    // 1320 + 660 = 1980, just where the version label begins.
    for (int i = 0; i < name.size(); ++i) {
        auto* l = Controls::label(frame, QStringLiteral("lblNaam_%1").arg(i), name[i],
            QRect(3600, 120 + 600 * i, 2400, 660), 32.25, red);
        l->setAlignment(Qt::AlignCenter);
    }
    auto* version = Controls::label(frame, QStringLiteral("lblVersion"), tr("Versie 1.0"),
        QRect(3600, 1980, 2400, 360), 12, blue);
    version->setAlignment(Qt::AlignCenter);
    Controls::label(frame, QStringLiteral("lblIntro2"), QStringLiteral(" "),
        QRect(120, 2520, 5880, 300), 9.75, blue);
    auto* introLine3 = Controls::label(frame, QStringLiteral("lblIntro3"),
        tr("KLIK IN HET VOLGENDE SCHERM IN HET MENU OP DE KNOP \"INFO ZINDOR\" VOOR "
           "MEER UITLEG."),
        QRect(240, 2880, 5640, 780), 9.75, blue);
    introLine3->setAlignment(Qt::AlignCenter);
    Controls::label(frame, QStringLiteral("lblDank"),
        tr("Met dank aan : All Internet Community - ..."), QRect(240, 4080, 5640, 600), 9.75, red);

    showTimer_->setObjectName(QStringLiteral("Timer1"));
    showTimer_->setInterval(3000);
    // A repeating timer would call startUp() again every three seconds while the screen exists.
    showTimer_->setSingleShot(true);
    // A coarse timer may fire up to 5 % early or late: the menu comes 3000 ms after the intro.
    showTimer_->setTimerType(Qt::PreciseTimer);
    // The navigator is captured by reference, so it has to be alive when the timer fires.
    Guard::connect(showTimer_, &QTimer::timeout, this, [&navigator] { navigator.startUp(); });
}

void IntroScreen::showIntro()
{
    // The frame ends at 6240 by 5220, which leaves 120 free on the right and below.
    showFixed(QSize(6360, 5340), true);
    // Started after the window is shown, so the three seconds count from then.
    showTimer_->start();
}
