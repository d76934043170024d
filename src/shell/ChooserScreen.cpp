/*
 * Asks one question, which exercise mode, and passes the answer on with the quantity it was built
 * for. The constructor creates the options and the button, then wires the keys and the spoken
 * heading; showChooser() puts the window up. A click on the button leads to startChosenExercise(),
 * which reads the options at that moment and hands the navigator the quantity, the mode and this
 * screen.
 */
#include "shell/ChooserScreen.h"

#include "ui/Announcer.h"
#include "ui/Controls.h"
#include "ui/Guard.h"
#include "ui/KeyAccess.h"
#include "ui/Navigator.h"
#include "ui/widgets/CaptionMarquee.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

ChooserScreen::ChooserScreen(Quantity quantity, Navigator& navigator, QWidget* parent)
    : Screen(parent)
    , quantity_(quantity)
    , navigator_(navigator)
{
    setObjectName(QStringLiteral("frmMenu2"));
    setWindowTitle(QStringLiteral("  METRIVO"));
    setAccessibleName(tr("METRIVO: kies hoe je oefent"));

    auto* heading = Controls::autoLabel(area(), QStringLiteral("lblVraag2"),
        tr("Maak eerst een keuze :"), QPoint(360, 120), 18, QColor(0, 0, 0x80));
    Twips::setFont(heading, 18, true, true);
    amountOption_ = Controls::option(
        area(), QStringLiteral("opt1"), tr("de afmetingen zoeken"), QRect(600, 840, 3600, 420), 12);
    unitOption_ = Controls::option(
        area(), QStringLiteral("opt2"), tr("de maten zoeken"), QRect(600, 1320, 3600, 420), 12);
    Twips::setFont(amountOption_, 12, false);
    Twips::setFont(unitOption_, 12, false);
    // One option is selected from the start, and radio buttons under one parent exclude each
    // other, so the button finds a choice made.
    amountOption_->setChecked(true);
    auto* endButton = Controls::button(area(), QStringLiteral("cmdEinde"), tr("Sluiten"),
        QRect(1440, 1980, 1695, 555), 12, QColor(0, 0xFF, 0xFF));
    Twips::setFont(endButton, 12, false);
    Guard::connect(endButton, &QPushButton::clicked, this, [this] { startChosenExercise(); });

    (new CaptionMarquee(this))->start();
    // Has to come after both options are created: setUpKeys() uses their member pointers, which
    // hold nothing valid before that.
    setUpKeys(endButton);
    // The heading is the options' question: said once as the chooser opens, after the focused
    // option, not with every option the arrows reach.
    (new Announcer(area()))->sayWhenActive(heading->text());
}

void ChooserScreen::setUpKeys(QAbstractButton* endButton)
{
    KeyAccess::setOrder({ amountOption_, unitOption_, endButton });
    // Escape is "Sluiten": the chooser has no other way out.
    (new KeyAccess(this))->setEscape({ endButton });
}

void ChooserScreen::showChooser()
{
    // Same units as the rectangles in the constructor: the button ends at 1980 + 555 = 2535,
    // within the height of 2865.
    showFixed(QSize(4650, 2865), false);
}

void ChooserScreen::startChosenExercise()
{
    // Testing one option is enough, as anything but a checked unitOption_ means Mode::Amount.
    navigator_.openExercise(quantity_, unitOption_->isChecked() ? Mode::Unit : Mode::Amount, *this);
}
