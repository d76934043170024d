#pragma once

#include "ui/DesignArea.h"

#include <QWidget>

#include <functional>

class KeyAccess;
class QTimer;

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
// - the second press of a double press is refused: a press of the same mouse button (within the
//   desktop's double-click distance) or of the same key, within the desktop's double-click interval
//   of the first, that lands on a control shown, enabled or given the focus after the first began.
//   The second click of a double click, or a second Enter, does not press the button that replaced
//   the first one at its place. A first press counts at any pace; a character typed on a keypad
//   and an assistive technology's action are never refused;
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

    // Whether the press being handled counts on `control`: false when its screen takes no input,
    // or when the press is the second of a double press onto it. Clicks are judged by the gate
    // itself; KeyAccess asks before a key presses a button.
    static bool takesPress(const QWidget* control);

    // Tests only: the gate's clock in milliseconds (by default a monotonic clock; an empty function
    // restores it), and the double-press rule switched on or off.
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
    DesignArea* area_;
    KeyAccess* keyAccess_ = nullptr;
    bool fixed_ = false;
    bool closing_ = false;
};
