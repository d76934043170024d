/*
 * Tells where the cursor is from the mouse events of the program's own windows, and asks the
 * window system only when those cannot tell. eventFilter() turns events into trust() or
 * distrust(), which set the window and place that cursor() answers from. Places are kept in global
 * coordinates and made relative to the primary screen only on the way out.
 */
#include "ui/Pointer.h"

#include <QEnterEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>

namespace {

QPoint primaryOrigin()
{
    const QScreen* primary = QGuiApplication::primaryScreen();
    return primary ? primary->geometry().topLeft() : QPoint();
}

} // namespace

TrackedPointer::TrackedPointer(Ask ask, QObject* parent)
    : Pointer(parent)
    , ask_(std::move(ask))
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
}

bool TrackedPointer::trusted() const
{
    return over_ && over_->isVisible();
}

void TrackedPointer::trust(QWindow* window, QPoint global)
{
    // The countdown restarts only when trust begins or changes windows; if every move restarted
    // it, a steadily moving mouse would put the check off for ever.
    if (!trusted() || over_ != window)
        untilCheck_ = checkEvery;
    over_ = window;
    last_ = global;
    reportSinceCheck_ = true;
    Q_EMIT changed();
}

void TrackedPointer::distrust()
{
    if (!over_)
        return;
    over_ = nullptr;
    Q_EMIT changed();
}

QPoint TrackedPointer::cursor() const
{
    if (!trusted())
        return ask_() - primaryOrigin();
    // From 10, nine calls answer with the last place and the tenth goes to check().
    if (--untilCheck_ > 0)
        return last_ - primaryOrigin();
    return check() - primaryOrigin();
}

QPoint TrackedPointer::check() const
{
    untilCheck_ = checkEvery;
    const QPoint asked = ask_();
    // A different place after a report may just be a move still on its way, so only a silent
    // change ends the trust.
    if (asked != last_ && !reportSinceCheck_)
        over_ = nullptr; // a report went missing: the caller asks again from now on
    last_ = asked;
    reportSinceCheck_ = false;
    return asked;
}

QSize TrackedPointer::screenSize() const
{
    const QScreen* primary = QGuiApplication::primaryScreen();
    return primary ? primary->size() : QSize();
}

bool TrackedPointer::eventFilter(QObject* watched, QEvent* event)
{
    // Widgets pass through this filter too; the test makes the cast below valid.
    if (!watched->isWindowType())
        return false;
    auto* window = static_cast<QWindow*>(watched);
    switch (event->type()) {
    case QEvent::Enter:
        trust(window, static_cast<QEnterEvent*>(event)->globalPosition().toPoint());
        break;
    case QEvent::Leave:
    case QEvent::Hide:
        // The Leave of an old window may come after the Enter of the next and must not end the new
        // trust.
        if (window == over_)
            distrust();
        break;
    case QEvent::MouseMove: {
        const auto* move = static_cast<QMouseEvent*>(event);
        // With no button held the report goes to the window under the cursor; with one held it
        // goes to the window the button went down in, wherever the cursor is.
        if (move->buttons() == Qt::NoButton || window == over_)
            trust(window, move->globalPosition().toPoint());
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (window == over_)
            trust(window, static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        break;
    case QEvent::MouseButtonRelease: {
        const auto* release = static_cast<QMouseEvent*>(event);
        if (window != over_)
            break;
        // position() is relative to the window, hence a rectangle starting at (0, 0).
        if (QRect(QPoint(0, 0), window->size()).contains(release->position().toPoint()))
            trust(window, release->globalPosition().toPoint());
        else
            distrust(); // let go outside the window: the report went to it by the grab
        break;
    }
    default:
        break;
    }
    // Events are only watched, never held back.
    return false;
}
