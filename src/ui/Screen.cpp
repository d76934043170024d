#include "ui/Screen.h"

#include "ui/AccessibleRoles.h"
#include "ui/InputGate.h"
#include "ui/KeyAccess.h"
#include "ui/Palette.h"
#include "ui/WindowHints.h"

#include <QCloseEvent>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <utility>

Screen::Screen(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , area_(new DesignArea(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Palette::lightGrey);
    setPalette(pal);
    setAutoFillBackground(true);
    InputGate::get();
    // A window to a screen reader, under the fixed name each screen gives it.
    AccessibleRoles::refresh(this);
}

Screen::~Screen()
{
    delete keyAccess_;
}

bool Screen::takesPress(const QWidget* control)
{
    InputGate* gate = InputGate::get();
    return !gate || gate->takesPress(control);
}

void Screen::setGateClock(std::function<qint64()> clock)
{
    InputGate::clock() = std::move(clock);
}

void Screen::setAppearingRule(bool on)
{
    InputGate::appearingRule = on;
}

void Screen::holdAllTimers(bool held)
{
    InputGate::timersHeld = held;
}

void Screen::showMaximizedScreen()
{
    fixed_ = false;
    if (const QScreen* s = screen())
        setGeometry(s->availableGeometry());
    showMaximized();
    fitArea();
}

void Screen::showFixed(QSize twips, bool centred)
{
    fixed_ = true;
    const double scale = Twips::screenScale(this);
    setFixedSize(Twips::pixels(twips.width(), scale), Twips::pixels(twips.height(), scale));
    if (centred) {
        if (const QScreen* s = screen()) {
            QRect r(QPoint(0, 0), size());
            r.moveCenter(s->availableGeometry().center());
            move(r.topLeft());
        }
    }
    show();
    fitArea();
}

void Screen::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    fitArea();
}

void Screen::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    // Some window managers minimise all the same (openbox keeps its button and key whatever the
    // hints say): the screen comes straight back, so a pupil is never left with an empty desktop.
    // Until it is back, the rules for a minimised screen hold (an exercise's countdown goes on).
    if (e->type() == QEvent::WindowStateChange && isMinimized() && !closing_) {
        const Qt::WindowStates before
            = static_cast<QWindowStateChangeEvent*>(e)->oldState() & ~Qt::WindowMinimized;
        QTimer::singleShot(0, this, [this, before] {
            if (!isMinimized() || closing_)
                return;
            setWindowState(before);
            raise();
            activateWindow();
        });
    }
}

void Screen::showEvent(QShowEvent* e)
{
    if (!e->spontaneous())
        WindowHints::refuseMinimise(this);
    // A screen kept after its close (not deleted on close) takes input again once shown.
    if (!e->spontaneous())
        closing_ = false;
    QWidget::showEvent(e);
}

void Screen::closeEvent(QCloseEvent* e)
{
    // No close box: only the program's own buttons close a screen.
    if (e->spontaneous()) {
        e->ignore();
        return;
    }
    QWidget::closeEvent(e);
    // A closed screen is deleted only when control returns to the event loop; none of its timers
    // may tick on it in between. Its QTimers stop here (and read as stopped); the gate drops the
    // ticks of any other timer of a closing screen (see InputGate), and while the program reports
    // its fatal error, of every screen.
    closing_ = e->isAccepted();
    if (closing_) {
        for (QTimer* timer : findChildren<QTimer*>())
            timer->stop();
    }
}

void Screen::fitArea()
{
    if (fixed_) {
        area_->setGeometry(rect());
        area_->setScale(Twips::screenScale(this));
        return;
    }
    const QSize ext = area_->extent();
    const double scale = std::min(width() / double(ext.width()), height() / double(ext.height()));
    const int w = Twips::pixels(ext.width(), scale);
    const int h = Twips::pixels(ext.height(), scale);
    area_->setGeometry((width() - w) / 2, (height() - h) / 2, w, h);
    area_->setScale(scale);
}
