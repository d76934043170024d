/*
 * Builds the main menu in its constructor: labels, a row of exercise buttons made from the
 * quantity table, three pictures, a strip of icon buttons and the music controls. A click goes
 * through Guard to the navigator, which opens the next screen; the menu creates none itself. The
 * constructor fills exercises_ and music_ on the way and setUpKeys() reads both, so that call has
 * to come after them.
 */
#include "shell/MenuScreen.h"

#include "core/Quantities.h"

#include "ui/Backgrounds.h"
#include "ui/Controls.h"
#include "ui/Guard.h"
#include "ui/KeyAccess.h"
#include "ui/Navigator.h"
#include "ui/Palette.h"
#include "ui/QuantityText.h"
#include "ui/Services.h"
#include "ui/widgets/CaptionMarquee.h"
#include "ui/widgets/MusicControls.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

MenuScreen::MenuScreen(const Services& services, QWidget* parent)
    : Screen(parent)
    , services_(services)
{
    setObjectName(QStringLiteral("frmMenu"));
    setWindowTitle(QStringLiteral("  METRIVO"));
    setAccessibleName(tr("METRIVO: hoofdmenu"));
    area()->setBackground(Backgrounds::lightBlue(), Backgrounds::twips);
    area()->setWorkingAreaLines(true);

    Controls::autoLabel(area(), QStringLiteral("lblVraag2"), tr("Ken je iets van maten ?"),
        QPoint(360, 240), 18, Palette::navy);
    Controls::label(area(), QStringLiteral("Label11"),
        tr("Kies een oefening door op een knop te klikken :"), QRect(360, 840, 6900, 900), 18,
        Palette::darkRed);

    // One button per quantity, left to right.
    int left = 360;
    // The buttons are 1935 twips wide and 2160 apart, so they start at 360, 2520 and 4680 with 225
    // between them. A fourth row would reach from 6840 to 8775, into img03, which starts at 7920.
    for (const QuantityRow& row : Quantities::all()) {
        auto* b = Controls::button(area(), row.menu.name, QuantityText::shown(row.menu.caption),
            QRect(left, 1920, 1935, 855), 21.75, QColor(QRgb(row.menu.face)));
        // Has to follow Controls::button(), which sets the font itself, without the third
        // argument.
        Twips::setFont(b, 21.75, false);
        left += 2160;
        // Copied for the lambda, which runs on a click, long after `row` is gone.
        const Quantity quantity = row.quantity;
        Guard::connect(b, &QPushButton::clicked, this,
            [this, quantity] { services_.navigator.openChooser(quantity); });
        exercises_.push_back(b);
    }

    // Load step: the three pictures from Beeld (a missing one ends the program with a message).
    auto* clumsyPicture
        = Controls::picture(area(), QStringLiteral("img02"), QRect(360, 3120, 3600, 3600));
    auto* balancePicture
        = Controls::picture(area(), QStringLiteral("img01"), QRect(4200, 3120, 3600, 3600));
    auto* girlPicture
        = Controls::picture(area(), QStringLiteral("img03"), QRect(7920, 240, 3840, 3600));
    balancePicture->setPicture(loadPicture(services_.folders, QStringLiteral("balans2.gif")));
    clumsyPicture->setPicture(loadPicture(services_.folders, QStringLiteral("klungel.gif")));
    girlPicture->setPicture(loadPicture(services_.folders, QStringLiteral("meisje.gif")));

    // The light-yellow strip of icon buttons at the bottom left.
    Controls::shape(
        area(), QStringLiteral("shpIcons"), QRect(240, 7440, 3030, 870), Palette::lightYellow);
    // Created after the strip, because Qt stacks later siblings on top and the strip would
    // otherwise cover the icon. Places on the strip are 720 twips apart: 360 and 2520 here, 1080
    // and 1800 handed to the music controls.
    auto* info = Controls::iconButton(area(), QStringLiteral("imgInfo"), QStringLiteral("info"),
        tr("Over ZINDOR"), QRect(360, 7560, Twips::iconSize, Twips::iconSize));
    Guard::connect(
        info, &PictureButton::clicked, this, [this] { services_.navigator.openAbout(); });
    music_ = new MusicControls(area(), services_.music, QPoint(1080, 7560), QPoint(1800, 7560),
        QPoint(240, 3840), MusicControls::ChooserOrder::MainMenu);
    auto* farewellButton
        = Controls::iconButton(area(), QStringLiteral("imgSluiten"), QStringLiteral("sluiten"),
            tr("AFSLUITEN"), QRect(2520, 7560, Twips::iconSize, Twips::iconSize));
    Guard::connect(farewellButton, &PictureButton::clicked, this,
        [this] { services_.navigator.openFarewell(); });

    marquee_ = new CaptionMarquee(this);
    marquee_->start();
    setUpKeys();
}

void MenuScreen::setUpKeys()
{
    // Reading order: the three exercises, the music chooser below them, the icon strip.
    std::vector<QWidget*> order(exercises_.begin(), exercises_.end());
    order.insert(order.end(), music_->trackOptions.begin(), music_->trackOptions.end());
    // The info and close buttons are not kept as members, so they are found by object name. The
    // names must match those given in the constructor, or a null pointer enters the order.
    order.insert(order.end(),
        { music_->chooserOk, area()->findChild<QWidget*>(QStringLiteral("imgInfo")),
            music_->musicButton, music_->chooserButton,
            area()->findChild<QWidget*>(QStringLiteral("imgSluiten")) });
    KeyAccess::setOrder(order);
    (new KeyAccess(this))->setEscape({ music_->chooserOk });
}

QTimer* MenuScreen::captionTimer() const
{
    return marquee_->captionTimer();
}
