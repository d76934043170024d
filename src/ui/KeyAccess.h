#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

class QAbstractButton;
class QKeyEvent;
class Screen;
class QWidget;

// The keyboard way into one window: a key "clicks" the same button a mouse click would, through
// the same clicked() handlers, and a hidden or disabled button stays out of reach.
//
// - Space and Enter press the button that has the focus.
// - Escape presses the window's close button (the first of setEscape() that is shown and enabled).
// - The arrow keys move the focus within a grid of buttons (setGrid(), rows in reading order).
// - The window's own keys (setKeys()) are offered every key first.
// Held keys (auto-repeat) press nothing. Only keys of this window count; a modal box over it takes
// its own keys. The keys come through the screen's input gate (see Screen), so a key queued to a
// screen that has left reaches nothing, and a key never presses a button that has just appeared.
class KeyAccess : public QObject {
    Q_OBJECT
public:
    // `window` is a screen; the access lives as long as it.
    explicit KeyAccess(Screen* window);
    ~KeyAccess() override;

    void setEscape(std::vector<QAbstractButton*> buttons);
    // `keys` returns true when it used the key.
    void setKeys(std::function<bool(const QKeyEvent& key)> keys);
    void setGrid(std::vector<std::vector<QAbstractButton*>> rows);

    // Clicks `button` when the pupil could click it (shown and enabled, and not just appeared);
    // true when it did.
    static bool press(QAbstractButton* button);
    // A key that reached `target`, a control of the window; true when it used the key. Called by
    // the screen's input gate.
    bool handle(QWidget* target, const QKeyEvent& key);
    // Tab and Shift+Tab follow `order` (reading order; hidden and disabled controls are passed
    // over), and every control in it takes the focus from the keyboard only, so a mouse click
    // leaves the focus where it was. The first control takes the focus when the window is shown.
    static void setOrder(const std::vector<QWidget*>& order);
    // When `button` is pressed while it has the focus of its window (a key pressed it, or the mouse
    // clicked the focused button), or while `had` says yes of the focused control (one of the
    // panel that the button closes), the focus moves on to `next()` after the button's own
    // handlers have run: into a panel it opened, back to the button that opened a panel it closed,
    // to the main button that replaced it. Connect after the button's handlers.
    static void focusAfter(QAbstractButton* button, std::function<QWidget*()> next,
        std::function<bool(const QWidget* focus)> had = {});

private:
    bool key(QWidget* target, const QKeyEvent& key);
    bool arrow(QWidget* target, int key);

    QPointer<Screen> window_;
    std::vector<QAbstractButton*> escape_;
    std::function<bool(const QKeyEvent&)> keys_;
    std::vector<std::vector<QAbstractButton*>> grid_;
};
