#include "shell/FarewellScreen.h"

#include "ui/Backgrounds.h"
#include "ui/Controls.h"

#include <QLabel>
#include <QTimer>

FarewellScreen::FarewellScreen(const Folders& folders, const QString& strNaam, QWidget* parent)
    : Screen(parent)
    , timer1_(new QTimer(this))
{
    setObjectName(QStringLiteral("frmEinde"));
    setWindowTitle(QStringLiteral("  METRIVO"));
    area()->setBackground(Backgrounds::lightBlue(), Backgrounds::twips);

    const QColor darkBlue(0, 0, 192);
    auto* einde
        = Controls::picture(area(), QStringLiteral("imgEinde"), QRect(3240, 120, 5655, 5295));
    Controls::autoLabel(area(), QStringLiteral("Label2"), QStringLiteral("Bedankt,"),
        QPoint(3960, 5760), 20.25, darkBlue);
    lblNaam_ = Controls::autoLabel(area(), QStringLiteral("lblNaam"), QStringLiteral("vriendje"),
        QPoint(5880, 5760), 20.25, QColor(192, 0, 0));
    lblNaam_->setAlignment(Qt::AlignCenter);
    Controls::label(area(), QStringLiteral("Label1"),
        QStringLiteral("Vond je het de moeite waard ?") + QString(18, u' ')
            + QStringLiteral("Fijn zo !") + QString(16, u' ')
            + QStringLiteral("Bedankt voor je moeite en ...") + QString(10, u' ')
            + QStringLiteral("tot een volgende keer !"),
        QRect(3960, 6360, 4815, 1455), 15.75, darkBlue);

    // Initialisation: the name (or "vriendje"), then the picture.
    lblNaam_->setText(strNaam.isEmpty() ? QStringLiteral("vriendje") : strNaam);
    einde->setPicture(loadPicture(folders, QStringLiteral("meisje.gif")));

    timer1_->setObjectName(QStringLiteral("Timer1"));
    timer1_->setInterval(3500);
    timer1_->setSingleShot(true);
    connect(timer1_, &QTimer::timeout, this, &FarewellScreen::endProgram);
    timer1_->start();
}
