#include "exercise/HelpWindow.h"

#include "core/FatalError.h"
#include "core/Folders.h"
#include "ui/Announcer.h"
#include "ui/Controls.h"
#include "ui/Guard.h"
#include "ui/KeyAccess.h"
#include "ui/Navigator.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace {

// Window and surfaces, in twips.
constexpr int windowWidth = 8415;
constexpr int windowHeight = 4920;
constexpr int pictureHeight = 4215;
constexpr int placeLeft = 3000;
constexpr int placeTop = 2400;
// The sunken border of a picture box, in design pixels.
constexpr int border = 2;

// A plain pixel copy of a whole surface onto one of the same size and format.
void copyPixels(const QImage& from, QImage& to)
{
    if (from.size() == to.size() && from.format() == to.format()
        && from.bytesPerLine() == to.bytesPerLine()) {
        std::memcpy(to.bits(), from.constBits(), static_cast<std::size_t>(from.sizeInBytes()));
        return;
    }
    QPainter p(&to);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, from);
}

// The help text as a screen reader says it: the visible text, with the icons called by the names a
// screen reader gives them (the help names their pictures) and, after each thing to click, what the
// keys do there. Lines are matched whole, so a help text of another wording is said as it stands.
QString spokenHelp(const QStringList& lines)
{
    struct Icon {
        const char* context;
        const char* picture; // the help's word for the picture, at the start of a line
        const char* name; // the icon's accessible name, its tooltip
    };
    static const std::array<Icon, 7> icons { {
        { "MusicControls", QT_TRANSLATE_NOOP("HelpWindow", "Luidspreker"), "MUZIEK : aan / uit" },
        { "MusicControls", QT_TRANSLATE_NOOP("HelpWindow", "Muzieknoten"),
            "ACHTERGRONDMUZIEK : maak je keuze" },
        { "ExerciseScreen", QT_TRANSLATE_NOOP("HelpWindow", "Boek met vraagteken"),
            "HELP : Uitleg" },
        { "ExerciseScreen", QT_TRANSLATE_NOOP("HelpWindow", "Wolkje met de letter i"),
            "INFORMATIE over deze MATEN" },
        { "ExerciseScreen", QT_TRANSLATE_NOOP("HelpWindow", "Spion"), "SPIEKEN : een beetje hulp" },
        { "ExerciseScreen", QT_TRANSLATE_NOOP("HelpWindow", "Gereedschap"), "INSTELLINGEN" },
        { "ExerciseScreen", QT_TRANSLATE_NOOP("HelpWindow", "Deur met pijl"),
            "TERUG : naar het HOOFDMENU" },
    } };
    struct Keys {
        const char* after; // the line that ends a sentence about clicking
        const char* said; // what the keys do there
    };
    static const std::array<Keys, 8> keys { {
        { QT_TRANSLATE_NOOP("HelpWindow", "Klik op \"Starten\" om te beginnen."),
            QT_TRANSLATE_NOOP("HelpWindow",
                "Met het toetsenbord: Tab gaat naar de volgende knop, Spatie of Enter drukt hem "
                "in.") },
        { QT_TRANSLATE_NOOP("HelpWindow", "al rechts van het antwoordvak."),
            QT_TRANSLATE_NOOP("HelpWindow", "Met het toetsenbord typ je de cijfers en de komma.") },
        { QT_TRANSLATE_NOOP("HelpWindow", "bijvoorbeeld cm, dl of kg."),
            QT_TRANSLATE_NOOP("HelpWindow",
                "Met het toetsenbord typ je de letters van de eenheid, bijvoorbeeld k en m voor "
                "km.") },
        { QT_TRANSLATE_NOOP("HelpWindow", "(WISSEN) en begin opnieuw."),
            QT_TRANSLATE_NOOP("HelpWindow",
                "Met het toetsenbord: BackSpace neemt de laatste toets terug, Delete wist het "
                "antwoord.") },
        { QT_TRANSLATE_NOOP("HelpWindow", "Klik op \"Volgende\" voor de volgende vraag."),
            QT_TRANSLATE_NOOP("HelpWindow", "Met het toetsenbord: Spatie of Enter.") },
        { QT_TRANSLATE_NOOP("HelpWindow", "een maatbalk met alle eenheden."),
            QT_TRANSLATE_NOOP("HelpWindow", "Met het toetsenbord: Tab naar SPIEKEN, dan Spatie.") },
        { QT_TRANSLATE_NOOP("HelpWindow", "groter of 10 keer kleiner."),
            QT_TRANSLATE_NOOP("HelpWindow", "Met het toetsenbord: pijl omhoog en pijl omlaag.") },
        { QT_TRANSLATE_NOOP("HelpWindow", "Daarmee ga je verder met je oefening."),
            QT_TRANSLATE_NOOP("HelpWindow",
                "Met het toetsenbord kan het meteen: Escape of Tab brengt je terug naar je "
                "oefening.") },
    } };
    QStringList said;
    for (QString line : lines) {
        for (const Icon& icon : icons) {
            const QString picture = HelpWindow::tr(icon.picture) + u':';
            if (line.startsWith(picture)) {
                line = QCoreApplication::translate(icon.context, icon.name) + u':'
                    + line.mid(picture.size());
            }
        }
        said << line;
        for (const Keys& k : keys) {
            if (line.trimmed() == HelpWindow::tr(k.after))
                said << HelpWindow::tr(k.said);
        }
    }
    return said.join(u'\n');
}

} // namespace

HelpPicture::HelpPicture(QWidget* parent)
    : QWidget(parent)
    , font_(bufferFont())
{
    setObjectName(QStringLiteral("picEinde"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(tr("Uitleg"));
}

QFont HelpPicture::bufferFont()
{
    QFont f(QStringLiteral("Arial"));
    f.setStyleHint(QFont::SansSerif);
    f.setBold(true);
    f.setPixelSize(HelpScroller::fontPoints * 96 / 72);
    return f;
}

QRect HelpPicture::inner() const
{
    const double perDesignPixel = height() / double(HelpScroller::H + 2 * border);
    const int b = std::max(1, static_cast<int>(std::lround(border * perDesignPixel)));
    return rect().adjusted(b, b, -b, -b);
}

void HelpPicture::resizeSurfaces()
{
    const QRect box = inner();
    const double dpr = devicePixelRatioF();
    const QSize device(std::max(1, static_cast<int>(std::lround(box.width() * dpr))),
        std::max(1, static_cast<int>(std::lround(box.height() * dpr))));
    for (QImage* image : { &backdrop_, &buffer_, &visible_ }) {
        *image = QImage(device, QImage::Format_RGB32);
        image->fill(Qt::black);
    }
    // Surfaces are addressed in device pixels; the scroller's design pixels are scaled onto them.
    scale_ = device.height() / double(HelpScroller::H);
    // The backdrop is drawn again at the new size; the next frame shows it.
    drawBackdrop();
    update();
}

void HelpPicture::drawBackdrop()
{
    // The backdrop is drawn in twips, as a surface of its own unit: W x H pixels of 15 twips.
    const int w = HelpScroller::W * 15;
    const int h = HelpScroller::H * 15;
    QPainter p(&backdrop_);
    p.scale(backdrop_.width() / double(w), backdrop_.height() / double(h));
    for (const HelpScroller::Band& band : HelpScroller::gradientBands(w, h))
        p.fillRect(
            QRectF(-1, band.top, w + 2, band.bottom - band.top + 1), QColor(0, 0, band.blue));
}

void HelpPicture::clearBuffer()
{
    buffer_.fill(Qt::black);
}

void HelpPicture::copyBackdrop()
{
    copyPixels(backdrop_, buffer_);
}

void HelpPicture::setLines(const QStringList& lines)
{
    // The whole text at once for a screen reader, which cannot read the scrolling picture.
    setAccessibleDescription(spokenHelp(lines));
    const QFontMetricsF metrics(font_);
    lines_.clear();
    widths_.clear();
    lines_.reserve(static_cast<std::size_t>(lines.size()));
    widths_.reserve(static_cast<std::size_t>(lines.size()));
    for (const QString& line : lines) {
        QStaticText text(line);
        text.setTextFormat(Qt::PlainText);
        text.setPerformanceHint(QStaticText::AggressiveCaching);
        lines_.push_back(text);
        widths_.push_back(metrics.horizontalAdvance(line));
    }
}

void HelpPicture::drawLines(const HelpScroller& scroller)
{
    QPainter p(&buffer_);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Design pixels onto device pixels, one scale both ways, centred across the width.
    p.translate((buffer_.width() - HelpScroller::W * scale_) / 2, 0);
    p.scale(scale_, scale_);
    p.setFont(font_);
    const int n = std::min(scroller.lineCount(), static_cast<int>(lines_.size()));
    const int lineHeight = HelpScroller::lineStep + 2;
    for (int i = 1; i <= n; ++i) {
        const int y = scroller.lineY(i);
        // Lines outside the buffer would be clipped whole: they are not drawn at all.
        if (y >= HelpScroller::H || y + lineHeight <= 0)
            continue;
        const QStaticText& text = lines_[static_cast<std::size_t>(i - 1)];
        if (text.text().isEmpty())
            continue;
        const HelpScroller::Rgb c = HelpScroller::colourAtHeight(y);
        p.setPen(QColor(c.r, c.g, c.b));
        // Top-left corner at (x, y).
        p.drawStaticText(
            QPointF(HelpScroller::lineX(widths_[static_cast<std::size_t>(i - 1)]), y), text);
    }
}

void HelpPicture::present()
{
    copyPixels(buffer_, visible_);
    update();
}

void HelpPicture::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    resizeSurfaces();
}

void HelpPicture::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect box = inner();
    // A sunken border: dark above and left, light below and right.
    p.fillRect(rect(), QColor(0xA0, 0xA0, 0xA0));
    p.fillRect(QRect(box.left(), box.bottom() + 1, width(), height()), Qt::white);
    p.fillRect(QRect(box.right() + 1, box.top(), width(), height()), Qt::white);
    p.drawImage(box, visible_);
}

HelpWindow::HelpWindow(const Folders& folders, Navigator& navigator, QWidget* parent)
    : Screen(parent)
    , folders_(folders)
    , helpPicture_(new HelpPicture(area()))
    , closeButton_(Controls::button(area(), QStringLiteral("cmdEinde"), tr("Sluiten"),
          QRect(3720, 4320, 1215, 495), 15.75, QColor(0, 255, 255)))
    , frameTimer_(new QTimer(this))
{
    setObjectName(QStringLiteral("frmHelp"));
    // A fixed tool window with a small title bar and no window buttons; not in the task bar.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(tr("   UITLEG  BIJ  METRIVO"));
    setAccessibleName(tr("Uitleg bij METRIVO"));
    Twips::place(helpPicture_, 0, 0, windowWidth, pictureHeight);
    Twips::setFont(closeButton_, 15.75, false);
    closeButton_->hide();
    KeyAccess::setOrder({ closeButton_ });
    auto* keys = new KeyAccess(this);
    keys->setEscape({ closeButton_ });
    // The keyboard is never caught here: Tab, and Escape before "Sluiten" shows, give it back to
    // the screen beneath, as a click on that screen does; the help goes on scrolling.
    keys->setKeys([this](const QKeyEvent& key) {
        const bool away = key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab
            || (key.key() == Qt::Key_Escape && !closeButton_->isVisible());
        QWidget* beneath = parentWidget();
        if (!away || !beneath)
            return false;
        beneath->activateWindow();
        return true;
    });
    Guard::connect(closeButton_, &QPushButton::clicked, this, [this, &navigator] {
        frameTimer_->stop();
        close();
        navigator.backFromHelp(*this);
    });
    frameTimer_->setObjectName(QStringLiteral("tmrVeld"));
    frameTimer_->setInterval(1);
    Guard::connect(frameTimer_, &QTimer::timeout, this, [this] { scrollStep(); });
}

void HelpWindow::openHelp()
{
    // Placed before it is shown: the window system then puts the outer corner of the window, title
    // bar included, on the place, as the moves at the later pass ends do.
    move(startPlace());
    showFixed(QSize(windowWidth, windowHeight), false);
    // The keyboard goes with the pupil to the help, so Escape closes it once "Sluiten" is there;
    // the screen beneath stays usable with the mouse.
    activateWindow();
    setUp();
    // A screen reader reads the whole text out as the window opens, as the picture scrolls it by.
    (new Announcer(area()))->sayWhenActive(helpPicture_->accessibleDescription());
}

QPoint HelpWindow::startPlace() const
{
    // Over a screen of the program the place is taken in that screen's design area, so the help
    // lies on the same spot of the exercise screen at every screen size, also while that screen
    // is hidden behind the unit ladder (the help stays shown then).
    if (const auto* over = qobject_cast<const Screen*>(parentWidget())) {
        const DesignArea* a = over->area();
        return a->mapToGlobal(QPoint(static_cast<int>(std::lround(placeLeft * a->scale())),
            static_cast<int>(std::lround(placeTop * a->scale()))));
    }
    // Otherwise on the screen, at the scale at which the design area fills it.
    const QRect avail = screen() ? screen()->availableGeometry() : QRect(0, 0, 800, 560);
    const double scale = Twips::screenScale(this);
    return avail.topLeft()
        + QPoint(static_cast<int>(std::lround(placeLeft * scale)),
            static_cast<int>(std::lround(placeTop * scale)));
}

void HelpWindow::setUp()
{
    // 1. The window back at its place (at opening it was put there before it was shown).
    if (pos() != startPlace())
        move(startPlace());
    // 3. The frame buffer cleared.
    helpPicture_->clearBuffer();
    // 4, 5. The help text, read afresh; the first line just below the bottom edge.
    helpPicture_->setLines({});
    scroller_.readLines(folders_.programFile(QStringLiteral("Data"), QStringLiteral("Help.txt")));
    helpPicture_->setLines(scroller_.lines());
    // 6. The backdrop.
    helpPicture_->drawBackdrop();
    // 7. The clock, its period begun anew.
    frameTimer_->setInterval(100);
    frameTimer_->start();
    // 8. "Sluiten" waits for the end of the first pass; with an empty text no pass ever ends, so
    // it is there at once.
    closeButton_->setVisible(scroller_.lineCount() == 0);
}

void HelpWindow::scrollStep()
{
    helpPicture_->copyBackdrop();
    if (scroller_.passOver()) {
        // Every line is above the picture: the frame is the black buffer of the new set-up.
        frameTimer_->stop();
        try {
            setUp();
        } catch (const FatalError&) {
            // The help file went away (or grew too long) during the pass: the scroller stays
            // stopped on this black frame, and "Sluiten" still closes the window.
        }
        closeButton_->show();
        closeButton_->setFocus();
    } else {
        helpPicture_->drawLines(scroller_);
    }
    helpPicture_->present();
    scroller_.scrollOne();
}
