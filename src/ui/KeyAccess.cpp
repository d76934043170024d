/*
 * Turns keys that reach a screen into button clicks and focus moves. handle() lets a key in only
 * for a control of its own enabled window; key() then offers it to the screen's own handler before
 * Escape, Space, Enter and the arrows get their turn. Clicks go through press() or type(), which
 * both end in click(), so the ordinary clicked() handlers do the work. The option groups are one
 * table for the whole program, while the Escape buttons, own keys and grid belong to one screen.
 * focusIn() and pointerPressed() keep the record that chosenByKeys() answers from.
 */
#include "ui/KeyAccess.h"

#include "ui/InputGate.h"
#include "ui/Screen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

// The option groups of chooseWithArrows(), by each of their options.
using OptionGroup = std::vector<QPointer<QAbstractButton>>;
// Every option of a group maps to the same shared list, which goes when the last of them leaves
// the table.
QHash<const QObject*, std::shared_ptr<OptionGroup>>& optionGroups()
{
    static QHash<const QObject*, std::shared_ptr<OptionGroup>> groups;
    return groups;
}

// isVisibleTo() asks whether the button would show if its window did, so a hidden window does not
// by itself make its buttons unusable.
bool usable(const QAbstractButton* b)
{
    return b && b->isEnabled() && b->isVisibleTo(b->window());
}

} // namespace

KeyAccess::KeyAccess(Screen* window)
    : QObject(window)
    , window_(window)
{
    // Keys go to the focused control and on to its parents; the screen's gate hands them here
    // before any control of this window acts on them.
    window->setKeyAccess(this);
}

KeyAccess::~KeyAccess()
{
    // A later KeyAccess may have taken this one's place on the screen; its registration must stay.
    if (window_ && window_->keyAccess() == this)
        window_->setKeyAccess(nullptr);
}

void KeyAccess::setEscape(std::vector<QAbstractButton*> buttons)
{
    escape_ = std::move(buttons);
}

void KeyAccess::setKeys(std::function<bool(const QKeyEvent&)> keys)
{
    keys_ = std::move(keys);
}

void KeyAccess::setGrid(std::vector<std::vector<QAbstractButton*>> rows)
{
    grid_ = std::move(rows);
}

bool KeyAccess::press(QAbstractButton* button)
{
    // usable() comes first: it also stops a null button before the gate is asked.
    if (!usable(button) || !Screen::takesPress(button))
        return false;
    button->click();
    return true;
}

bool KeyAccess::type(QAbstractButton* button)
{
    if (!usable(button) || !InputGate::takesTyping(button))
        return false;
    button->click();
    return true;
}

void KeyAccess::chooseWithArrows(const std::vector<QAbstractButton*>& options)
{
    auto group = std::make_shared<OptionGroup>(options.begin(), options.end());
    for (QAbstractButton* option : options) {
        optionGroups().insert(option, group);
        // The table is keyed by address: without this, a new object at the same address would
        // inherit the old group.
        QObject::connect(option, &QObject::destroyed, [option] { optionGroups().remove(option); });
    }
}

bool KeyAccess::choose(QWidget* target, const QKeyEvent& key)
{
    const auto it = optionGroups().constFind(target);
    if (it == optionGroups().cend())
        return false;
    // A held arrow is used up here, so it neither runs through the options nor falls through to
    // arrow().
    if (key.isAutoRepeat())
        return true;
    const OptionGroup& group = **it;
    const auto at = std::find(group.begin(), group.end(), target);
    const auto n = static_cast<std::ptrdiff_t>(group.size());
    const bool up = key.key() == Qt::Key_Up || key.key() == Qt::Key_Left;
    const std::ptrdiff_t i = at - group.begin();
    // Up adds n - 1 instead of subtracting 1, which keeps the sum from going negative: of three
    // options, Up from 0 gives (0 + 2) % 3 = 2, and Down from 2 gives (2 + 1) % 3 = 0.
    QAbstractButton* next = group[static_cast<std::size_t>((i + (up ? n - 1 : 1)) % n)];
    // A destroyed option leaves a null in its place in the list; the focus then stays where it is.
    if (!next)
        return true;
    // The focus moves before the click, with a reason that focusIn() counts as the keyboard's.
    next->setFocus(up ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    press(next);
    return true;
}

QWidget* KeyAccess::chosenByKeys() const
{
    return chosenByKeys_ && chosenByKeys_->hasFocus() ? chosenByKeys_.data() : nullptr;
}

void KeyAccess::focusIn(QWidget* control, Qt::FocusReason reason)
{
    // Any other reason clears the record, so the focus returning with its window does not count as
    // a keyboard choice.
    const bool keys = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
    chosenByKeys_ = keys ? control : nullptr;
}

void KeyAccess::pointerPressed()
{
    chosenByKeys_ = nullptr;
}

void KeyAccess::setOrder(const std::vector<QWidget*>& order)
{
    QWidget* previous = nullptr;
    for (QWidget* w : order) {
        // Skipped without touching `previous`, so A, null, B still links A to B.
        if (!w)
            continue;
        w->setFocusPolicy(Qt::TabFocus);
        if (previous)
            QWidget::setTabOrder(previous, w);
        else
            w->setFocus(Qt::OtherFocusReason);
        previous = w;
    }
}

void KeyAccess::focusAfter(QAbstractButton* button, std::function<QWidget*()> next,
    std::function<bool(const QWidget*)> had)
{
    // Shared by both handlers below: noted at pressed(), because by clicked() the button's own
    // handlers may have hidden the panel or moved the focus. click() emits both signals, so a key
    // takes the same path as the mouse.
    auto focused = std::make_shared<bool>(false);
    QObject::connect(button, &QAbstractButton::pressed, button, [button, focused, had] {
        const QWidget* focus = button->window()->focusWidget();
        *focused = focus && (focus == button || (had && had(focus)));
    });
    QObject::connect(button, &QAbstractButton::clicked, button, [focused, next = std::move(next)] {
        if (!*focused)
            return;
        *focused = false;
        // Asked only now, so next() can name a control that the button's handlers have just shown,
        // or null to leave the focus alone.
        if (QWidget* w = next(); w && w->isEnabled() && w->isVisibleTo(w->window()))
            w->setFocus(Qt::OtherFocusReason);
    });
}

bool KeyAccess::handle(QWidget* target, const QKeyEvent& key)
{
    if (!window_ || target->window() != window_ || !window_->isEnabled())
        return false;
    return this->key(target, key);
}

bool KeyAccess::key(QWidget* target, const QKeyEvent& key)
{
    // Shift is not in this list, so shifted keys go on to keys_ and the cases below.
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    // Auto-repeats are offered here too; the checks for them come later, case by case.
    if (keys_ && keys_(key))
        return true;
    switch (key.key()) {
    case Qt::Key_Escape:
        if (key.isAutoRepeat())
            return true;
        for (QAbstractButton* b : escape_) {
            if (press(b))
                return true;
        }
        return false;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (auto* button = qobject_cast<QAbstractButton*>(target)) {
            // The key counts as used even when nothing is pressed, so the button's own handling of
            // Space cannot click it after all.
            if (!key.isAutoRepeat())
                press(button);
            return true;
        }
        return false;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        // In a group an arrow clicks the next option; in the grid it only moves the focus.
        return choose(target, key) || arrow(target, key.key());
    default:
        return false;
    }
}

bool KeyAccess::arrow(QWidget* target, int key)
{
    for (std::size_t r = 0; r < grid_.size(); ++r) {
        const auto& row = grid_[r];
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (row[c] != target)
                continue;
            QAbstractButton* next = nullptr;
            if (key == Qt::Key_Left || key == Qt::Key_Right) {
                const int step = key == Qt::Key_Left ? -1 : 1;
                // Signed, so that stepping left from column 0 gives -1 and ends the loop. Unusable
                // buttons are stepped over, and the row does not wrap round.
                for (auto i = static_cast<long>(c) + step;
                     i >= 0 && i < static_cast<long>(row.size()) && !next; i += step) {
                    if (usable(row[static_cast<std::size_t>(i)]))
                        next = row[static_cast<std::size_t>(i)];
                }
            } else {
                const long other = static_cast<long>(r) + (key == Qt::Key_Up ? -1 : 1);
                if (other < 0 || other >= static_cast<long>(grid_.size()))
                    return true;
                // The key of the other row whose middle stands nearest.
                const int x = target->mapTo(target->window(), target->rect().center()).x();
                int best = 0;
                for (QAbstractButton* b : grid_[static_cast<std::size_t>(other)]) {
                    if (!usable(b))
                        continue;
                    // Measured in window coordinates, so buttons with different parents compare.
                    // On a tie the earlier one stays: from x = 50, middles at 30 and 70 are both
                    // 20 away, and 30 wins.
                    const int d = std::abs(b->mapTo(b->window(), b->rect().center()).x() - x);
                    if (!next || d < best) {
                        next = b;
                        best = d;
                    }
                }
            }
            if (next)
                next->setFocus(Qt::TabFocusReason);
            // At an edge of the grid, or with nothing usable that way, the key is still used up
            // and the focus stays.
            return true;
        }
    }
    return false;
}
