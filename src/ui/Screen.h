#pragma once

#include "ui/Picture.h"

#include <QColor>
#include <QHash>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <functional>
#include <optional>

class KeyAccess;
class QTimer;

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

// A window of the program. Its design area is scaled uniformly to the window (centred), so the
// screen looks the same on 1024 x 768, 1920 x 1080 and a high-DPI display, and every control is
// visible; the bands around it show the window's grey. Screens have no close box: a close
// asked for by the window system is refused; the program closes its screens itself. Closing stops
// every timer of the screen at once (the screen itself is deleted later, from the event loop).
//
// The input gate, one filter on the application, decides for every screen and every control on
// it which clicks and keys reach them:
// - a screen that is hidden or closing takes no input: clicks, keys and shortcuts that reach it
//   afterwards (a child's double click, queued while the first click was being handled) are
//   dropped before any control sees them, and so are the timer ticks of a closing screen;
// - a control that has just appeared (shown or enabled, itself or with its screen) takes no press
//   within the desktop's double-click interval of its appearing: the second click of a double
//   click, or a second Enter, does not press the button that replaced the first one at its place.
//   A pupil's deliberate pace (the interval and a little more) is never slowed;
// - keys go to the screen's KeyAccess, behind the same two rules.
// Screens ask the window manager for no minimise and no maximise toggle: a minimised screen would
// leave a pupil with an empty desktop. Where a window manager minimises one all the same, it comes
// straight back.
class Screen : public QWidget {
    Q_OBJECT
public:
    explicit Screen(QWidget* parent = nullptr);
    // The key access goes first, while this is still a Screen to it.
    ~Screen() override;

    // Whether a press on `control` counts now: false while it (or a control or screen holding it)
    // has just appeared, or while its screen takes no input. Clicks are judged by the gate itself;
    // KeyAccess asks before a key presses a button.
    static bool takesPress(const QWidget* control);

    // Tests only: the gate's clock in milliseconds (by default a monotonic clock; an empty function
    // restores it), and the rule for controls that have just appeared switched on or off.
    static void setGateClock(std::function<qint64()> clock);
    static void setAppearingRule(bool on);
    // While held, no timer of any screen ticks: the program is reporting its fatal error.
    static void holdAllTimers(bool held);

    DesignArea* area() const { return area_; }

    // Shown and not closing: the pupil's clicks and keys reach it.
    bool takesInput() const { return isVisible() && !closing_; }
    bool isClosing() const { return closing_; }

    // Maximised, filling the screen's available area also where no window manager maximises.
    void showMaximizedScreen();
    // A fixed-size window of the given twips, centred on the screen (intro screen, chooser).
    void showFixed(QSize twips, bool centred);

    // The keyboard way into this screen; the gate hands it the screen's keys. Set by KeyAccess.
    KeyAccess* keyAccess() const { return keyAccess_; }
    void setKeyAccess(KeyAccess* keys) { keyAccess_ = keys; }

protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    void fitArea();

private:
    void refuseMinimise();

    DesignArea* area_;
    KeyAccess* keyAccess_ = nullptr;
    bool fixed_ = false;
    bool closing_ = false;
};
