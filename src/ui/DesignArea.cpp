/*
 * Turns boxes and font sizes kept in twips into pixel geometry. The Twips functions write a record
 * into the hash of the nearest DesignArea above the control, and relayout() reads those records to
 * move the controls, so a new placement shows only after the next relayout. setScale(),
 * setExtent() and a layout request each run one. A control needs its area among its ancestors
 * before it is placed, or the record is lost.
 */
#include "ui/DesignArea.h"

#include <QEvent>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace {

// The design area a control is placed on: the nearest one holding it.
DesignArea* areaOf(const QWidget* w)
{
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        if (auto* area = qobject_cast<DesignArea*>(p))
            return area;
    }
    return nullptr;
}

int px(double twips, double scale)
{
    return static_cast<int>(std::lround(twips * scale));
}

} // namespace

namespace Twips {

void place(QWidget* w, int left, int top, int width, int height)
{
    DesignArea::Placement& p = DesignArea::placementOf(w);
    // The font size in the record is left alone, so place() and setFont() may come in either
    // order.
    p.twips = QRect(left, top, width, height);
    p.autoSize = false;
}

void place(QWidget* w, const QRect& twips)
{
    place(w, twips.x(), twips.y(), twips.width(), twips.height());
}

void placeAuto(QWidget* w, int left, int top)
{
    DesignArea::Placement& p = DesignArea::placementOf(w);
    p.twips = QRect(left, top, 0, 0);
    p.autoSize = true;
}

void setFont(QWidget* w, double points, bool bold, bool underline)
{
    QFont f(QStringLiteral("Arial"));
    f.setStyleHint(QFont::SansSerif);
    f.setBold(bold);
    f.setUnderline(underline);
    // 12 points are 240 twips, or 16 pixels at 15 twips each; relayout() later replaces this with
    // the size for the area's scale. The floor of 1 is there because Qt takes no pixel size of
    // zero.
    f.setPixelSize(std::max(1, px(points * perPoint, 1.0 / perPixel)));
    w->setFont(f);
    DesignArea::placementOf(w).points = points;
}

QRect rect(const QWidget* w)
{
    const DesignArea::Placement* p = DesignArea::findPlacement(w);
    return p && p->twips ? *p->twips : QRect();
}

double screenScale(const QWidget* w)
{
    const QScreen* s = w->screen();
    const QRect avail = s ? s->availableGeometry() : QRect(0, 0, 800, 560);
    // The tighter direction decides: 1920 x 1080 gives 0.16 across and about 0.129 down, so 0.129.
    return std::min(
        double(avail.width()) / designArea.width(), double(avail.height()) / designArea.height());
}

int pixels(double twips, double scale)
{
    return px(twips, scale);
}

} // namespace Twips

DesignArea::DesignArea(QWidget* parent)
    : QWidget(parent)
{
}

DesignArea::~DesignArea()
{
    // The controls go while their placements are still here to be dropped.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

// Adds an empty record on first use. The reference points into the hash and may not survive the
// next insertion, so callers write to it at once.
DesignArea::Placement& DesignArea::placementOf(QWidget* w)
{
    DesignArea* area = areaOf(w);
    if (!area) {
        // Only controls on a design area are laid out; a placement made elsewhere goes nowhere.
        static Placement nowhere;
        nowhere = {};
        return nowhere;
    }
    auto it = area->placements_.find(w);
    if (it == area->placements_.end()) {
        it = area->placements_.insert(w, {});
        // Without this a new control at the same address would inherit the record. The pointer
        // serves only as a key, since the widget part is already destroyed by then.
        connect(w, &QObject::destroyed, area,
            [area](QObject* gone) { area->placements_.remove(static_cast<QWidget*>(gone)); });
    }
    return *it;
}

const DesignArea::Placement* DesignArea::findPlacement(const QWidget* w)
{
    const DesignArea* area = areaOf(w);
    if (!area)
        return nullptr;
    const auto it = area->placements_.constFind(w);
    return it == area->placements_.cend() ? nullptr : &*it;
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
        const auto it = placements_.constFind(w);
        if (it != placements_.cend())
            placed.append({ w, *it });
    }
    // Fonts come first because sizeHint() below depends on them.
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
        // Starting from zero, the shift only goes left or up. With an extent of 12000, boxes at
        // 12300 (width 1000) and 13000 (width 2000) need -1300 and -3000; both move by -3000 to
        // 9300 and 10000, still 700 apart.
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
        // The far edge is rounded rather than the width, so neighbours meet: at scale 0.1 a box
        // from 104 with width 104 spans pixels 10 to 20, and the next, from 208, starts at 21. The
        // -1 is there because QRect's second corner is inclusive.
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
        // The lines mark the fixed working area, so with a larger extent they run inside the
        // canvas.
        const double right = Twips::designArea.width() * scale_;
        const double bottom = Twips::designArea.height() * scale_;
        painter.setPen(QPen(QColor(0xA0, 0xA0, 0xA0), lineWidth));
        painter.drawLine(QPointF(right, 0), QPointF(right, bottom));
        painter.setPen(QPen(Qt::white, lineWidth));
        painter.drawLine(QPointF(0, bottom), QPointF(right, bottom));
    }
}
