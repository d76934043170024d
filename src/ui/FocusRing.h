#pragma once

#include <QColor>
#include <QRect>

class QPainter;
class QWidget;

// The ring that shows which control has the keyboard focus, drawn by the control itself over its
// own edge so it does not depend on the platform style: black outside, a white line inside it, so
// it stands out against light and dark faces alike. It scales with the screen: 45 twips (3 pixels
// at 96 dpi) on a screen's design area, and in a dialog (the name box, a message box) at the scale
// at which the design area fills the screen; never under 2 pixels. The program's style keeps ticks,
// dots and the text of text fields clear of it.
namespace FocusRing {

const QColor outer { 0, 0, 0 };
const QColor inner { 255, 255, 255 };

// The width of the black part in pixels for a control on its screen.
int width(const QWidget* control);
// The width of the whole ring, the white line inside included, and a pixel of air.
int clearance(const QWidget* control);
// Draws the ring along the inside of `box` (the control's own rectangle) when `control` has the
// focus; does nothing otherwise.
void paint(QPainter& painter, const QWidget* control, const QRect& box);

} // namespace FocusRing
