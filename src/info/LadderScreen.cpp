/*
 * Builds the controls of one unit ladder screen and keeps them in line with a UnitLadder. The
 * constructor makes every control, loads the ladder and then copies its view into the controls
 * with sync(). From then on an arrow click goes through act(), which steps the ladder and runs
 * sync() again, so what is shown comes from the ladder's view. The sentences for a screen reader
 * are put together from that same view and therefore have to be asked for after the step.
 */
#include "info/LadderScreen.h"

#include "media/SoundLoader.h"
#include "ui/Announcer.h"
#include "ui/Backgrounds.h"
#include "ui/Controls.h"
#include "ui/Guard.h"
#include "ui/KeyAccess.h"
#include "ui/Navigator.h"
#include "ui/Palette.h"
#include "ui/QuantityText.h"
#include "ui/widgets/MusicControls.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {

// A free function has no tr() of its own; borrowing LadderScreen's keeps both remarks in that
// class's translation context.
QString endWords(LadderView::End end)
{
    return end == LadderView::End::Largest ? LadderScreen::tr("is de grootste eenheid")
                                           : LadderScreen::tr("is de kleinste eenheid");
}

const QColor darkGreen { 0, 64, 0 };

QColor colour(const Rgb& c)
{
    return { c.r, c.g, c.b };
}

} // namespace

LadderScreen::LadderScreen(const LadderKind& kind, const Services& services, QWidget* parent)
    : Screen(parent)
    , kind_(kind)
    , services_(services)
    , ladder_(kind, services.folders, services.wave)
{
    setObjectName(kind.name);
    setWindowTitle(QuantityText::shown(kind.caption));
    setAccessibleName(
        tr("De maten van %1 op een rij").arg(QuantityText::shown(Units::of(kind.quantity).name)));
    area()->setBackground(Backgrounds::seaGreen(), Backgrounds::twips);
    // The order matters from here on: sync() writes through the pointers that build() and
    // buildIcons() set, and needs the view that load() fills. setUpKeys() comes last because it
    // composes the opening speech from the loaded line and connects its slots behind those of
    // buildIcons().
    build();
    buildIcons();
    ladder_.load(loadSound(services_.folders, QStringLiteral("klik.wav")));
    sync();
    setUpKeys();
}

// Takes a callable so that both arrows share one path. When the step throws, sync() is skipped and
// the controls keep showing the previous line.
template <class Event> void LadderScreen::act(Event event)
{
    Guard::run([&] {
        event(ladder_);
        sync();
    });
}

void LadderScreen::build()
{
    QWidget* a = area();
    // The row of the seven units, kilo at the left, each box in its position's colour.
    static const std::array<const char16_t*, 7> shapeNames { u"Shape2", u"Shape12", u"Shape19",
        u"Shape16", u"Shape14", u"Shape15", u"Shape17" };
    static const std::array<const char16_t*, 7> labelNames { u"Label1", u"Label2", u"Label12",
        u"Label5", u"Label3", u"Label4", u"Label6" };
    // Box i stands for position 7 - i: i = 0 is position 7 at left 360, and i = 6 is position 1 at
    // left 360 + 7920 = 8280. The position thus stays within 1..7, where colourOf() has a value to
    // dereference. Boxes are 15 twips wider than their step, so neighbours overlap at the edge.
    for (int i = 0; i < 7; ++i) {
        const auto k = static_cast<std::size_t>(i);
        unitBoxes[k] = Controls::shape(a, QString::fromUtf16(shapeNames[k]),
            QRect(360 + 1320 * i, 240, 1335, 735), colour(*UnitLadder::colourOf(7 - i)));
        // value(i) yields an empty text when the row holds fewer than seven symbols.
        auto* symbol = Controls::label(a, QString::fromUtf16(labelNames[k]), kind_.topRow.value(i),
            QRect(480 + 1320 * i, 360, 1095, 495), 21.75, Palette::navy);
        symbol->setAlignment(Qt::AlignCenter);
    }
    Controls::autoLabel(
        a, QStringLiteral("Label11"), tr("eenheden"), QPoint(9840, 360), 21.75, Palette::navy);

    Controls::autoLabel(a, QStringLiteral("Label16"), tr("(gebruik de pijltjes)"),
        QPoint(960, 1200), 15.75, Palette::textBlue);
    unitName = Controls::label(a, QStringLiteral("lblMaat1"), QString(),
        QRect(4560, 1080, 5055, 735), 27.75, Palette::navy);
    unitName->setWordWrap(false);

    // The bar, and over it the remark on little-used units (volume and weight only).
    unitBar = Controls::shape(
        a, QStringLiteral("shpMaat1"), QRect(360, 1920, 9600, 735), colour(UnitLadder::paleYellow));
    // Without a remark the pointer stays null, so every later use has to test it first.
    if (!kind_.rarelyUsed.isEmpty()) {
        rarelyUsed = Controls::label(a, QStringLiteral("lblGebruikt"),
            QuantityText::shown(kind_.rarelyUsed), kind_.rarelyUsedTwips, 18, darkGreen);
        rarelyUsed->setAlignment(Qt::AlignCenter);
        rarelyUsed->hide();
    }
    endRemark = Controls::label(a, QStringLiteral("lblKleinst"),
        endWords(LadderView::End::Smallest), QRect(3240, 2640, 4815, 495), 21.75, Palette::navy);
    // The ten boxes together span the bar above: the last starts at 360 + 8640 = 9000 and ends at
    // 9975, against 9960 for the bar. That shows one unit to be as long as ten smaller ones.
    for (int i = 0; i < 10; ++i) {
        smallerBoxes[static_cast<std::size_t>(i)]
            = Controls::shape(a, QStringLiteral("shpMaat2_%1").arg(i),
                QRect(360 + 960 * i, 3120, 975, 735), colour(UnitLadder::paleYellow));
    }

    // The equation right of the bar and the boxes.
    oneUnit = Controls::label(a, QStringLiteral("lblMaat2"), QString(),
        QRect(10080, 2040, 1695, 495), 21.75, Palette::navy);
    oneUnit->setWordWrap(false);
    equalsSign = Controls::label(a, QStringLiteral("lblGelijk"), QStringLiteral("="),
        QRect(9960, 2640, 615, 495), 21.75, Palette::navy);
    equalsSign->setAlignment(Qt::AlignCenter);
    tenSmaller = Controls::autoLabel(
        a, QStringLiteral("lblMaat3"), QString(), QPoint(10080, 3240), 21.75, Palette::navy);

    // Four lines of explanation, 11535 twips wide; each wraps onto a second line.
    struct Line {
        const char16_t* name;
        QString text;
        int top;
        QColor colour;
    };
    // Each line is 720 high, so the tops 4080 and 4800 adjoin, as do 5760 and 6480; the gap of 240
    // between 5520 and 5760 splits the four into two pairs.
    const std::array<Line, 4> lines { {
        { u"Label10", QuantityText::shown(kind_.whatIsMeasured), 4080, Palette::textBlue },
        { u"Label13", QuantityText::shown(kind_.example), 4800, Palette::darkRed },
        { u"Label14", QuantityText::shown(LadderKinds::whyConvert()), 5760, Palette::textBlue },
        { u"Label18", QuantityText::shown(kind_.stepRule), 6480, Palette::darkRed },
    } };
    for (const Line& l : lines) {
        Controls::label(
            a, QString::fromUtf16(l.name), l.text, QRect(360, l.top, 11535, 720), 15.75, l.colour);
    }
}

void LadderScreen::buildIcons()
{
    QWidget* a = area();
    // The arrows have no tooltip; a screen reader finds them by their accessible names.
    upButton = Controls::iconButton(a, QStringLiteral("imgB1"), QStringLiteral("pijl_op"),
        QString(), QRect(3960, 1080, 345, 345));
    upButton->setAccessibleName(tr("pijl omhoog"));
    // A plain connect is enough for the arrows because act() brings the guard itself; the other
    // buttons here go through Guard::connect.
    connect(upButton, &PictureButton::clicked, this, [this] { act([](auto& l) { l.up(); }); });
    downButton = Controls::iconButton(a, QStringLiteral("imgO1"), QStringLiteral("pijl_neer"),
        QString(), QRect(3960, 1440, 345, 345));
    downButton->setAccessibleName(tr("pijl omlaag"));
    connect(downButton, &PictureButton::clicked, this, [this] { act([](auto& l) { l.down(); }); });

    // Made before the music and back buttons, since a later sibling widget is stacked on top of an
    // earlier one.
    Controls::shape(a, QStringLiteral("shp1"), QRect(360, 7320, 1575, 855), Palette::lightYellow);
    music_ = new MusicControls(a, services_.music, QPoint(480, 7440));
    backButton = Controls::iconButton(a, QStringLiteral("imgVerder"), QStringLiteral("verder"),
        tr("VERDER : terug naar de OEFENING"), QRect(1200, 7440, Twips::iconSize, Twips::iconSize));
    Guard::connect(backButton, &PictureButton::clicked, this,
        [this] { services_.navigator.backFromLadder(*this); });

    prefixButton = Controls::button(a, QStringLiteral("cmdInfo"), tr("iets meer informatie ?"),
        QRect(3600, 7320, 4095, 855), 18, Palette::yellow);
    Guard::connect(prefixButton, &QPushButton::clicked, this,
        [this] { services_.navigator.openPrefix(*this); });
}

// Copies the whole view each time instead of only what changed, so it can run after any step and
// from any earlier state.
void LadderScreen::sync()
{
    const LadderView& v = ladder_.view();
    unitName->setText(QuantityText::shown(v.unitName));
    oneUnit->setText(QuantityText::shown(v.oneUnit));
    tenSmaller->setText(QuantityText::shown(v.tenSmaller));
    Controls::setShapeFill(unitBar, colour(v.unitBar));
    for (QWidget* box : smallerBoxes) {
        Controls::setShapeFill(box, colour(v.smallerBoxes));
        box->setVisible(v.smallerBoxesVisible);
    }
    tenSmaller->setVisible(v.tenSmallerVisible);
    // The equals sign has no flag of its own: it goes with the right side of the equation, while
    // oneUnit stays visible at every position.
    equalsSign->setVisible(v.tenSmallerVisible);
    endRemark->setText(endWords(v.endRemark));
    endRemark->setVisible(v.endRemarkVisible);
    if (rarelyUsed)
        rarelyUsed->setVisible(v.rarelyUsedVisible);
    upButton->setVisible(v.upButton);
    // Disabled as well as hidden: the focus rule in setUpKeys() asks isEnabled() to see whether an
    // arrow can still be used.
    upButton->setEnabled(v.upButton);
    downButton->setVisible(v.downButton);
    downButton->setEnabled(v.downButton);
}

void LadderScreen::setUpKeys()
{
    KeyAccess::setOrder({ upButton, downButton, music_->musicButton, backButton, prefixButton });
    auto* keys = new KeyAccess(this);
    keys->setEscape({ backButton });
    // The arrow keys step the ladder as its arrows do, wherever the focus is.
    keys->setKeys([this](const QKeyEvent& key) {
        if (key.key() != Qt::Key_Up && key.key() != Qt::Key_Down)
            return false;
        // A held key steps only once, because its repeats are ignored. They still return true, as
        // the first press does.
        if (!key.isAutoRepeat())
            KeyAccess::press(key.key() == Qt::Key_Up ? upButton : downButton);
        return true;
    });
    // At an end the arrow pressed hides itself: the focus goes to the other one. A screen reader
    // hears the line the arrow led to.
    auto* announcer = new Announcer(area());
    // Qt calls slots in the order they were connected. The arrows were connected to act() in
    // buildIcons(), so the ladder has already moved when this composes the line.
    auto tell = [this, announcer] { announcer->say(spokenLine()); };
    // Opening reads the screen as a sighted pupil reads it; back from the prefix page, the line.
    announcer->sayWhenActive(spokenPage());
    // The page text above is composed once, during construction; this callback composes its line
    // when it is called, and so names the unit shown at that moment.
    announcer->setOnReturn([this] { return spokenLine(); });
    for (PictureButton* arrow : { upButton, downButton }) {
        connect(arrow, &PictureButton::clicked, this, tell);
        KeyAccess::focusAfter(arrow, [this, arrow]() -> QWidget* {
            return arrow->isEnabled() ? arrow : (arrow == upButton ? downButton : upButton);
        });
    }
}

QString LadderScreen::spokenLine() const
{
    // As the screen shows it: the unit's name, the equation beside the bar, and at an end the
    // remark under the name (which reads on from it: "mm = millimeter is de kleinste eenheid").
    const LadderView& v = ladder_.view();
    QString line = QuantityText::shown(v.unitName);
    if (v.endRemarkVisible)
        line += u' ' + endWords(v.endRemark);
    line += u'.';
    if (v.rarelyUsedVisible && rarelyUsed)
        line += u' ' + rarelyUsed->text() + u'.';
    if (v.tenSmallerVisible) {
        // Both texts go into one arg() call, so a percent sign with a digit in the first is not
        // taken for a place marker. With "1 m" and "10 dm" this adds " 1 m = 10 dm."
        line += QStringLiteral(" %1 = %2.")
                    .arg(QuantityText::shown(v.oneUnit), QuantityText::shown(v.tenSmaller));
    }
    return line;
}

// Repeats the texts that build() puts on the screen, so a change to the one has to be made in the
// other too. The ladder must be loaded first, as spokenLine() is part of it.
QString LadderScreen::spokenPage() const
{
    // In reading order: the row of units, the hint beside the arrows, the line, the explanation.
    QStringList row;
    for (int i = 0; i < 7; ++i)
        row << kind_.topRow.value(i);
    const QStringList page { tr("De eenheden: %1.").arg(row.join(QStringLiteral(", "))),
        tr("(gebruik de pijltjes)"), spokenLine(), QuantityText::shown(kind_.whatIsMeasured),
        QuantityText::shown(kind_.example), QuantityText::shown(LadderKinds::whyConvert()),
        QuantityText::shown(kind_.stepRule) };
    return page.join(u'\n');
}
