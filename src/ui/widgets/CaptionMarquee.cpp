#include "ui/widgets/CaptionMarquee.h"

#include "ui/Guard.h"

#include <QTimer>
#include <QWidget>

CaptionMarquee::CaptionMarquee(QWidget* window)
    : QObject(window)
    , window_(window)
    , tmrTitel_(new QTimer(this))
{
    tmrTitel_->setObjectName(QStringLiteral("tmrTitel"));
    tmrTitel_->setInterval(600);
    connect(
        tmrTitel_, &QTimer::timeout, this, [this] { window_->setWindowTitle(marquee_.tick()); });
}

void CaptionMarquee::start()
{
    rebuild();
    switchTimer(tmrTitel_, true);
}

void CaptionMarquee::rebuild()
{
    marquee_.build(window_->windowTitle());
}
