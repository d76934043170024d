#include "info/PrefixScreen.h"

#include "ui/Announcer.h"
#include "ui/Backgrounds.h"
#include "ui/Controls.h"
#include "ui/FocusRing.h"
#include "ui/Guard.h"
#include "ui/KeyAccess.h"
#include "ui/Navigator.h"
#include "ui/Palette.h"
#include "ui/RingedText.h"
#include "ui/widgets/MusicControls.h"

#include <QLabel>
#include <QPainter>

#include <array>

namespace {

// The page's lines for a screen reader, as one read-only text in the tab order: the arrow keys go
// from line to line and a screen reader reads each. It shows nothing itself (the labels beneath
// are the page) but the focus ring around the column when the keyboard is in it, and takes no
// clicks.
class PageText final : public RingedText {
public:
    explicit PageText(const QString& text, QWidget* parent)
        : RingedText(text, parent)
    {
        setReadOnly(true);
        setTextInteractionFlags(Qt::TextSelectableByKeyboard);
        setTabChangesFocus(true);
        setFocusPolicy(Qt::TabFocus);
        setFrameShape(QFrame::NoFrame);
        setCursorWidth(0);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        viewport()->setAttribute(Qt::WA_TransparentForMouseEvents);
        viewport()->setAutoFillBackground(false);
        QPalette clear = palette();
        for (const QPalette::ColorRole role : { QPalette::Base, QPalette::Text, QPalette::Highlight,
                 QPalette::HighlightedText, QPalette::Window })
            clear.setColor(role, Qt::transparent);
        setPalette(clear);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(viewport());
        FocusRing::paint(painter, this, viewport()->rect());
    }
};

} // namespace

PrefixScreen::PrefixScreen(const Services& services, QWidget* parent)
    : Screen(parent)
    , services_(services)
{
    setObjectName(QStringLiteral("frmSchaal0c"));
    setWindowTitle(tr("  ZODIVAD : IETS MEER UITLEG OVER METEN"));
    setAccessibleName(tr("Iets meer uitleg over meten"));
    area()->setBackground(Backgrounds::seaGreen(), Backgrounds::twips);
    area()->setWorkingAreaLines(true);
    QWidget* a = area();

    // The picture lies under the texts: the longest lines run into its box.
    auto* ladderPicture
        = Controls::picture(a, QStringLiteral("img01"), QRect(7080, 720, 4260, 5895));
    ladderPicture->setPicture(loadPicture(services_.folders, QStringLiteral("ladder.gif")));

    // The heading keeps its trailing blank, and the prefix lines their runs of blanks: plain text,
    // never read as markup.
    auto* heading = Controls::label(a, QStringLiteral("Label11"),
        tr("Maateenheden worden gebruikt bij het meten. "), QRect(360, 120, 9735, 495), 21.75,
        Palette::navy);
    heading->setTextFormat(Qt::PlainText);
    heading->setWordWrap(false);
    Twips::setFont(heading, 21.75, true, true);

    struct Line {
        const char16_t* name;
        const char* text; // through tr()
        int left;
        int top;
        bool sub; // a blue sub-heading; the rest is red
    };
    static const std::array<Line, 16> lines { {
        { u"Label17", QT_TR_NOOP("Bepaalde hoeveelheden hebben een eigen naam :"), 360, 840, true },
        { u"Label18", QT_TR_NOOP("bijv. een ONS = 100 g"), 360, 1200, false },
        { u"Label19", QT_TR_NOOP("bijv. een POND = 500 g = 0,5 kg"), 360, 1560, false },
        { u"Label20", QT_TR_NOOP("bijv. een TON = 1.000 kg, maar ook 1.000 l"), 360, 1920, false },
        { u"Label21", QT_TR_NOOP("De maten gebruiken dezelfde VOORVOEGSELS :"), 360, 2640, true },
        { u"Label22", QT_TR_NOOP("m = milli       >>>   bijv. mm - ml - mg"), 360, 3000, false },
        { u"Label23", QT_TR_NOOP("c = centi      >>>   bijv. cm - cl - cg - ca"), 360, 3360,
            false },
        { u"Label24", QT_TR_NOOP("d = deci       >>>   bijv. dm - dl - dg"), 360, 3720, false },
        { u"Label25", QT_TR_NOOP("da = deca    >>>   bijv. dam - dal - dag"), 360, 4080, false },
        { u"Label26", QT_TR_NOOP("h = hecto     >>>   bijv. hm - hl - hg - ha"), 360, 4440, false },
        { u"Label27", QT_TR_NOOP("k = kilo         >>>   bijv. km - kl - kg"), 360, 4800, false },
        { u"Label2", QT_TR_NOOP("De meest gebruikte maat is de lengtemaat."), 240, 5400, true },
        { u"Label7", QT_TR_NOOP("Bijvoorbeeld :"), 240, 5760, false },
        { u"Label8", QT_TR_NOOP("* een centimeter is ongeveer de dikte van je vinger"), 600, 6120,
            false },
        { u"Label12", QT_TR_NOOP("* een meter is ongeveer de breedte van een deur"), 600, 6480,
            false },
        { u"Label9", QT_TR_NOOP("* een kilometer zijn meer dan 1.000 grote stappen"), 600, 6840,
            false },
    } };
    QStringList page { heading->text() };
    for (const Line& l : lines) {
        auto* label = Controls::autoLabel(a, QString::fromUtf16(l.name), tr(l.text),
            QPoint(l.left, l.top), 15.75, l.sub ? Palette::textBlue : Palette::textRed);
        label->setTextFormat(Qt::PlainText);
        page << label->text();
    }
    // Over the column of texts, the same lines for a screen reader.
    auto* pageText = new PageText(page.join(u'\n'), a);
    pageText->setObjectName(QStringLiteral("txtUitleg"));
    pageText->setAccessibleName(tr("Uitleg over meten"));
    Twips::place(pageText, 180, 60, 9975, 7140);

    Controls::shape(a, QStringLiteral("shp1"), QRect(360, 7440, 1575, 855), Palette::lightYellow);
    auto* music = new MusicControls(a, services_.music, QPoint(480, 7560));
    auto* backButton = Controls::iconButton(a, QStringLiteral("imgVerder"),
        QStringLiteral("verder"), tr("VERDER : terug naar de OEFENING"),
        QRect(1200, 7560, Twips::iconSize, Twips::iconSize));
    Guard::connect(backButton, &PictureButton::clicked, this,
        [this] { services_.navigator.backFromPrefix(*this); });
    setUpKeys(pageText, music->musicButton, backButton);
    // A screen reader reads the page out as it opens, after the window's name and the focus.
    (new Announcer(a))->sayWhenActive(page.join(u'\n'));
}

void PrefixScreen::setUpKeys(
    QWidget* pageText, QAbstractButton* musicButton, QAbstractButton* backButton)
{
    // The page is read, not worked: the focus starts on the way back, which Escape also takes. Its
    // lines come first in the tab order, for reading them one by one.
    KeyAccess::setOrder({ pageText, musicButton, backButton });
    backButton->setFocus();
    (new KeyAccess(this))->setEscape({ backButton });
}
