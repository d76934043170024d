#pragma once

#include "ui/Picture.h"

#include <QColor>
#include <QHash>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <optional>

// Places controls in twips (1440 per inch; 15 per pixel at 96 dpi; 20 per point) on a screen's
// design area. Positions are relative to the parent control, which is the design area itself or a
// frame placed on it. The screen turns twips into pixels whenever its window changes size.
namespace Twips {

constexpr int perPixel = 15; // at 96 dpi
constexpr int perPoint = 20;
// The working area every screen is designed on: 800 x 560 pixels at 96 dpi.
constexpr QSize designArea { 12000, 8400 };
// The side of a picture button in the icon rows of the screens.
constexpr int iconSize = 630;

// Fixed box.
void place(QWidget* w, int left, int top, int width, int height);
void place(QWidget* w, const QRect& twips);
// Top-left corner only: the size follows the control's content (a label that sizes itself).
void placeAuto(QWidget* w, int left, int top);
// Arial (Liberation Sans where Arial is missing) in points at 96 dpi, scaled with the screen.
void setFont(QWidget* w, double points, bool bold = true, bool underline = false);
// The box of a placed control, in twips.
QRect rect(const QWidget* w);
// Pixels per twip at which the design area fills the available area of w's screen: maximised
// screens get it by their size, fixed-size and floating windows use it to match them.
double screenScale(const QWidget* w);
// Twips at `scale` pixels per twip, rounded to whole pixels.
int pixels(double twips, double scale);

} // namespace Twips

// The canvas of a screen: holds the controls, scales every placed one, draws the background picture
// and the lines that close the working area.
class DesignArea : public QWidget {
    Q_OBJECT
public:
    explicit DesignArea(QWidget* parent);
    ~DesignArea() override;

    // Pixels per twip.
    double scale() const { return scale_; }
    void setScale(double pixelsPerTwip);
    // The design area in twips, which a maximised screen scales to fit its window: the 12000 x 8400
    // working area, or more where the screen always shows something beyond it. Hidden controls do
    // not count: panels placed beyond the extent are drawn shifted in together, just far enough
    // for the farthest to fit, so they keep their places to each other.
    QSize extent() const { return extent_; }
    // Set before the screen is first shown; the screen takes its scale from it when it is sized.
    void setExtent(QSize twips);

    void setBackground(const Picture& picture, QSize twips);
    // White line at the bottom (y 8400) and grey line at the right (x 12000) of the working area.
    void setWorkingAreaLines(bool on);

    // Brings every placed control (and its font) in line with the scale.
    void relayout();

    // What the twips functions record of a control on this area: its box, whether it sizes
    // itself, its font size. Kept by the area rather than in dynamic properties: a screen lays out
    // every control again whenever a label's text changes (the countdown, every second), and a
    // property looked up by its name costs a search through all of a control's own properties.
    struct Placement {
        std::optional<QRect> twips;
        bool autoSize = false;
        std::optional<double> points;
    };
    // The record of `w` on the nearest design area holding it.
    static Placement& placementOf(QWidget* w);
    static const Placement* findPlacement(const QWidget* w);

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    QHash<const QWidget*, Placement> placements_;
    double scale_ = 1.0 / Twips::perPixel;
    QSize extent_ = Twips::designArea;
    Picture background_;
    QSize backgroundTwips_;
    bool lines_ = false;
};
