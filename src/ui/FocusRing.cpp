/*
 * Works out the ring's width from the scale of the nearest design area above the control, or of
 * its screen when there is none, and draws it as filled bands. clearance() and paint() each derive
 * the white line as a third of the black width, so the two must change together.
 */
#include "ui/FocusRing.h"

#include "ui/Screen.h"

#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace FocusRing {

int width(const QWidget* control)
{
    constexpr double twips = 45;
    for (const QWidget* w = control; w; w = w->parentWidget()) {
        if (const auto* area = qobject_cast<const DesignArea*>(w))
            return std::max(2, static_cast<int>(std::lround(twips * area->scale())));
    }
    return std::max(2, static_cast<int>(std::lround(twips * Twips::screenScale(control))));
}

int clearance(const QWidget* control)
{
    const int w = width(control);
    // A black part of 3 pixels gives 3 + 1 + 1 = 5.
    return w + std::max(1, w / 3) + 1;
}

void paint(QPainter& painter, const QWidget* control, const QRect& box)
{
    if (!control->hasFocus() || box.isEmpty())
        return;
    const int w = width(control);
    const int line = std::max(1, w / 3);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // The ring lies on the control's edge, where a clip set by the caller could cut it; restore()
    // brings the clip back.
    painter.setClipping(false);
    // Filled bands rather than a pen: exact pixels at any width.
    const QRect r = box;
    // QRect's bottom() and right() are the last pixel inside, hence the + 1.
    auto band = [&painter](const QRect& outerBox, int thickness, const QColor& colour) {
        const QRect o = outerBox;
        painter.fillRect(QRect(o.left(), o.top(), o.width(), thickness), colour);
        painter.fillRect(QRect(o.left(), o.bottom() - thickness + 1, o.width(), thickness), colour);
        painter.fillRect(QRect(o.left(), o.top(), thickness, o.height()), colour);
        painter.fillRect(QRect(o.right() - thickness + 1, o.top(), thickness, o.height()), colour);
    };
    band(r, w, outer);
    band(r.adjusted(w, w, -w, -w), line, inner);
    painter.restore();
}

} // namespace FocusRing
