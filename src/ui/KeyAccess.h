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
// - The arrow keys move the focus within a grid of buttons (setGrid(), rows in reading order), and
//   choose within a group of options (chooseWithArrows()).
// - The window's own keys (setKeys()) are offered every key first.
// Held keys (auto-repeat) press nothing. Only keys of this window count; a modal box over it takes
// its own keys. The keys come through the screen's input gate (see Screen), so a key queued to a
// screen that has left reaches nothing, and the second Enter of a double press does not press the
// button the first one brought.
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

    // Clicks `button` when the pupil could click it (shown and enabled, its screen taking input,
    // and the key not the second of a double press onto it); true when it did.
    static bool press(QAbstractButton* button);
    // Clicks `button` for a character typed on a keypad (a digit, the comma, a unit's letters,
    // BackSpace, Delete): as press(), but a typed character is never a double press.
    static bool type(QAbstractButton* button);
    // The arrow keys on one of `options` (top to bottom as the pupil sees them) choose the option
    // above or below it, round from the last to the first, as a click on it would.
    static void chooseWithArrows(const std::vector<QAbstractButton*>& options);
    // The control the pupil moved the focus to with the keyboard (Tab, Shift+Tab, an arrow key)
    // while it still has the focus; null when the focus came there otherwise (a click, the program
    // moving it, the window coming back) or the mouse was pressed since.
    QWidget* chosenByKeys() const;
    // Told by the screen's input gate: the focus came to `control` for `reason`, or the mouse was
    // pressed in the window.
    void focusIn(QWidget* control, Qt::FocusReason reason);
    void pointerPressed();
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
    static bool choose(QWidget* target, const QKeyEvent& key);

    QPointer<Screen> window_;
    std::vector<QAbstractButton*> escape_;
    std::function<bool(const QKeyEvent&)> keys_;
    std::vector<std::vector<QAbstractButton*>> grid_;
    QPointer<QWidget> chosenByKeys_;
};
