#include "ui/Screen.h"

#include "ui/AccessibleRoles.h"
#include "ui/Palette.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHash>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// What the twips functions record of a control: its box, whether it sizes itself, its font size.
// Kept beside the controls rather than in dynamic properties: a screen lays out every control
// again whenever a label's text changes (the countdown, every second), and a property looked up
// by its name costs a search through all of a control's own properties first.
struct Placement {
    std::optional<QRect> twips;
    bool autoSize = false;
    std::optional<double> points;
};

QHash<const QObject*, Placement>& placements()
{
    static QHash<const QObject*, Placement> all;
    return all;
}

Placement& placementOf(QWidget* w)
{
    auto& all = placements();
    auto it = all.find(w);
    if (it == all.end()) {
        it = all.insert(w, {});
        QObject::connect(w, &QObject::destroyed, [](QObject* gone) { placements().remove(gone); });
    }
    return *it;
}

const Placement* findPlacement(const QWidget* w)
{
    const auto& all = placements();
    const auto it = all.constFind(w);
    return it == all.cend() ? nullptr : &*it;
}

int px(double twips, double scale)
{
    return static_cast<int>(std::lround(twips * scale));
}

// Input meant for a screen that has left (hidden or closing) never reaches it. Qt delivers events
// already queued for a window after the program has hidden or closed it: without this, the second
// click of a double click lands on a button of a screen the first click took away. Decided here
// once, for every screen, rather than in each handler. A filter rather than disabling the hidden
// screen: disabling would repaint every control in its disabled look, take the keyboard focus off
// the hidden screen and change what its controls report as enabled, which the screens themselves
// decide.
class InputGate final : public QObject {
public:
    using QObject::QObject;

    static void installOnce()
    {
        static bool installed = false;
        if (installed || !qApp)
            return;
        installed = true;
        qApp->installEventFilter(new InputGate(qApp));
    }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
            if (receiver->isWidgetType()) {
                const Screen* screen = owner(receiver);
                return screen && !screen->takesInput();
            }
            return false;
        case QEvent::Timer:
            // A hidden screen's timers go on (its marquee and eyes); a closing screen's stop.
            if (const Screen* screen = owner(receiver))
                return screen->isClosing();
            return false;
        default:
            return false;
        }
    }

private:
    // The innermost screen that holds `o` (a control, a timer, or the screen itself).
    static const Screen* owner(QObject* o)
    {
        for (; o; o = o->parent()) {
            if (const auto* screen = qobject_cast<const Screen*>(o))
                return screen;
        }
        return nullptr;
    }
};

} // namespace

namespace Twips {

void place(QWidget* w, int left, int top, int width, int height)
{
    Placement& p = placementOf(w);
    p.twips = QRect(left, top, width, height);
    p.autoSize = false;
}

void place(QWidget* w, const QRect& twips)
{
    place(w, twips.x(), twips.y(), twips.width(), twips.height());
}

void placeAuto(QWidget* w, int left, int top)
{
    Placement& p = placementOf(w);
    p.twips = QRect(left, top, 0, 0);
    p.autoSize = true;
}

void setFont(QWidget* w, double points, bool bold, bool underline)
{
    QFont f(QStringLiteral("Arial"));
    f.setStyleHint(QFont::SansSerif);
    f.setBold(bold);
    f.setUnderline(underline);
    f.setPixelSize(std::max(1, px(points * perPoint, 1.0 / perPixel)));
    w->setFont(f);
    placementOf(w).points = points;
}

QRect rect(const QWidget* w)
{
    const Placement* p = findPlacement(w);
    return p && p->twips ? *p->twips : QRect();
}

double screenScale(const QWidget* w)
{
    const QScreen* s = w->screen();
    const QRect avail = s ? s->availableGeometry() : QRect(0, 0, 800, 560);
    return std::min(
        double(avail.width()) / designArea.width(), double(avail.height()) / designArea.height());
}

} // namespace Twips

DesignArea::DesignArea(QWidget* parent)
    : QWidget(parent)
{
}

void DesignArea::setScale(double pixelsPerTwip)
{
    scale_ = pixelsPerTwip;
    relayout();
}

void DesignArea::setExtent(QSize twips)
{
    extent_ = twips.expandedTo(Twips::designArea);
    relayout();
}

void DesignArea::setBackground(const Picture& picture, QSize twips)
{
    background_ = picture;
    backgroundTwips_ = twips;
    update();
}

void DesignArea::setWorkingAreaLines(bool on)
{
    lines_ = on;
    update();
}

void DesignArea::relayout()
{
    // Copies: laying out a control may run code that places others.
    struct Placed {
        QWidget* w;
        Placement p;
    };
    QList<Placed> placed;
    for (QWidget* w : findChildren<QWidget*>()) {
        if (const Placement* p = findPlacement(w))
            placed.append({ w, *p });
    }
    for (const auto& [w, p] : placed) {
        if (p.points) {
            QFont f = w->font();
            f.setPixelSize(std::max(1, px(*p.points * Twips::perPoint, scale_)));
            w->setFont(f);
        }
    }
    // Controls placed beyond the extent (panels right of the working area) are shifted in
    // together, by what the farthest of them needs, so they keep their places to each other.
    auto beyond = [this](const QRect& r) {
        return r.x() + r.width() > extent_.width() || r.y() + r.height() > extent_.height();
    };
    QPoint shift;
    for (const auto& [w, p] : placed) {
        if (!p.twips || w->parentWidget() != this || !beyond(*p.twips))
            continue;
        const QRect& r = *p.twips;
        shift.setX(std::min(shift.x(), extent_.width() - (r.x() + r.width())));
        shift.setY(std::min(shift.y(), extent_.height() - (r.y() + r.height())));
    }
    for (const auto& [w, p] : placed) {
        if (!p.twips)
            continue;
        QRect r = *p.twips;
        if (w->parentWidget() == this && beyond(r)) {
            r.translate(shift);
            r.moveTopLeft(QPoint(std::max(0, r.x()), std::max(0, r.y())));
        }
        const QPoint topLeft(px(r.x(), scale_), px(r.y(), scale_));
        if (p.autoSize)
            w->setGeometry(QRect(topLeft, w->sizeHint()));
        else
            w->setGeometry(QRect(topLeft,
                QPoint(px(r.x() + r.width(), scale_) - 1, px(r.y() + r.height(), scale_) - 1)));
    }
}

bool DesignArea::event(QEvent* e)
{
    // A label that sizes itself asks for a new layout when its text changes.
    if (e->type() == QEvent::LayoutRequest)
        relayout();
    return QWidget::event(e);
}

void DesignArea::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!background_.isNull())
        background_.paint(painter,
            QRectF(0, 0, backgroundTwips_.width() * scale_, backgroundTwips_.height() * scale_));
    if (lines_) {
        const double lineWidth = std::max(1.0, 2 * Twips::perPixel * scale_);
        const double right = Twips::designArea.width() * scale_;
        const double bottom = Twips::designArea.height() * scale_;
        painter.setPen(QPen(QColor(0xA0, 0xA0, 0xA0), lineWidth));
        painter.drawLine(QPointF(right, 0), QPointF(right, bottom));
        painter.setPen(QPen(Qt::white, lineWidth));
        painter.drawLine(QPointF(0, bottom), QPointF(right, bottom));
    }
}

Screen::Screen(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , area_(new DesignArea(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Palette::lightGrey);
    setPalette(pal);
    setAutoFillBackground(true);
    InputGate::installOnce();
    // A window to a screen reader, under the fixed name each screen gives it.
    AccessibleRoles::refresh(this);
}

void Screen::showMaximizedScreen()
{
    fixed_ = false;
    if (const QScreen* s = screen())
        setGeometry(s->availableGeometry());
    showMaximized();
    fitArea();
}

void Screen::showFixed(QSize twips, bool centred)
{
    fixed_ = true;
    const double scale = Twips::screenScale(this);
    setFixedSize(px(twips.width(), scale), px(twips.height(), scale));
    if (centred) {
        if (const QScreen* s = screen()) {
            QRect r(QPoint(0, 0), size());
            r.moveCenter(s->availableGeometry().center());
            move(r.topLeft());
        }
    }
    show();
    fitArea();
}

void Screen::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    fitArea();
}

void Screen::showEvent(QShowEvent* e)
{
    // A screen kept after its close (not deleted on close) takes input again once shown.
    if (!e->spontaneous())
        closing_ = false;
    QWidget::showEvent(e);
}

void Screen::closeEvent(QCloseEvent* e)
{
    // No close box: only the program's own buttons close a screen.
    if (e->spontaneous()) {
        e->ignore();
        return;
    }
    QWidget::closeEvent(e);
    closing_ = e->isAccepted();
    // A closed screen is deleted only when control returns to the event loop; none of its timers
    // may tick on it in between.
    for (QTimer* timer : findChildren<QTimer*>())
        timer->stop();
}

void Screen::fitArea()
{
    if (fixed_) {
        area_->setGeometry(rect());
        area_->setScale(Twips::screenScale(this));
        return;
    }
    const QSize ext = area_->extent();
    const double scale = std::min(width() / double(ext.width()), height() / double(ext.height()));
    const int w = px(ext.width(), scale);
    const int h = px(ext.height(), scale);
    area_->setGeometry((width() - w) / 2, (height() - h) / 2, w, h);
    area_->setScale(scale);
}
