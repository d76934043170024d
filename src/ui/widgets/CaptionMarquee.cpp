/*
 * Scrolls a window's title from a timer: a tick advances the marquee even while the window is
 * hidden, and the missed title is set at the next show event or rebuild.
 */
#include "ui/widgets/CaptionMarquee.h"

#include "ui/Guard.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

CaptionMarquee::CaptionMarquee(QWidget* window)
    : QObject(window)
    , window_(window)
    , captionTimer_(new QTimer(this))
{
    captionTimer_->setObjectName(QStringLiteral("tmrTitel"));
    captionTimer_->setInterval(600);
    connect(captionTimer_, &QTimer::timeout, this, [this] { tick(); });
    window_->installEventFilter(this);
}

void CaptionMarquee::tick()
{
    const QString text = marquee_.tick();
    if (window_->isVisible())
        window_->setWindowTitle(text);
    else
        behind_ = true;
}

bool CaptionMarquee::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_ && event->type() == QEvent::Show)
        catchUp();
    // False lets the window still handle the event itself.
    return false;
}

void CaptionMarquee::catchUp()
{
    if (!behind_)
        return;
    behind_ = false;
    window_->setWindowTitle(marquee_.caption());
}

void CaptionMarquee::start()
{
    rebuild();
    switchTimer(captionTimer_, true);
}

void CaptionMarquee::rebuild()
{
    // A hidden window's title may be several ticks old, and the new text must start from the
    // latest caption.
    catchUp();
    marquee_.build(window_->windowTitle());
}
