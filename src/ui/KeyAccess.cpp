#include "ui/KeyAccess.h"

#include "ui/Screen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <cstdlib>
#include <memory>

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
    if (!button || !button->isEnabled() || !button->isVisibleTo(button->window())
        || !Screen::takesPress(button))
        return false;
    button->click();
    return true;
}

void KeyAccess::setOrder(const std::vector<QWidget*>& order)
{
    QWidget* previous = nullptr;
    for (QWidget* w : order) {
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
    auto focused = std::make_shared<bool>(false);
    QObject::connect(button, &QAbstractButton::pressed, button, [button, focused, had] {
        const QWidget* focus = button->window()->focusWidget();
        *focused = focus && (focus == button || (had && had(focus)));
    });
    QObject::connect(button, &QAbstractButton::clicked, button, [focused, next = std::move(next)] {
        if (!*focused)
            return;
        *focused = false;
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
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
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
            if (!key.isAutoRepeat())
                press(button);
            return true;
        }
        return false;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        return arrow(target, key.key());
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
            auto usable = [](QAbstractButton* b) {
                return b && b->isEnabled() && b->isVisibleTo(b->window());
            };
            QAbstractButton* next = nullptr;
            if (key == Qt::Key_Left || key == Qt::Key_Right) {
                const int step = key == Qt::Key_Left ? -1 : 1;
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
                    const int d = std::abs(b->mapTo(b->window(), b->rect().center()).x() - x);
                    if (!next || d < best) {
                        next = b;
                        best = d;
                    }
                }
            }
            if (next)
                next->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return false;
}
