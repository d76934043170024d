#include "ui/widgets/EyesFrame.h"

#include "ui/Controls.h"
#include "ui/Guard.h"
#include "ui/Palette.h"
#include "ui/Pointer.h"
#include "ui/Screen.h"

#include <QPainter>
#include <QResizeEvent>
#include <QTimer>

#include <cmath>

namespace {

QString lidIcon(int frame)
{
    return QStringLiteral(":/icons/oogleden%1.svg").arg(frame);
}

// The drawing rendered at the box's size, sharp on the box's screen; the drawing itself while the
// box has no size.
Picture rendered(const Picture& drawing, const QWidget* box)
{
    if (box->size().isEmpty())
        return drawing;
    const qreal ratio = box->devicePixelRatioF();
    QPixmap pixmap(box->size() * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    drawing.paint(painter, QRectF(QPointF(0, 0), QSizeF(box->size())));
    return Picture::fromPixmap(pixmap);
}

// A pupil's place in twips, rounded to whole twips (a fifteenth of a pixel at 96 dpi).
QRect pupilTwips(QPointF leftTop)
{
    const int size = static_cast<int>(WatchingEyes::pupilSize);
    return { static_cast<int>(std::lround(leftTop.x())), static_cast<int>(std::lround(leftTop.y())),
        size, size };
}

} // namespace

EyesFrame::EyesFrame(DesignArea* area, const Pointer& pointer)
    : QObject(area)
    , area_(area)
    , pointer_(pointer)
    , eyeballs_(Picture::fromSvg(QStringLiteral(":/icons/oogbollen.svg")))
    , pupil_(Picture::fromSvg(QStringLiteral(":/icons/pupil.svg")))
    , followTimer_(new QTimer(this))
    , blinkTimer_(new QTimer(this))
{
    const int width = static_cast<int>(WatchingEyes::pictureWidth);
    const int height = static_cast<int>(WatchingEyes::pictureHeight);

    eyesFrame = new QWidget(area);
    eyesFrame->setObjectName(QStringLiteral("fraOgen"));
    Controls::setColors(eyesFrame, Qt::black, Palette::lightGrey);
    Twips::place(eyesFrame, 3840, 1200, width, height);

    // The eyeballs are not clickable; the frame cuts off what lies beyond its right edge.
    eyeballPicture
        = Controls::picture(eyesFrame, QStringLiteral("Picture1"), QRect(120, 0, width, height));
    eyeballPicture->setPicture(eyeballs_);
    Controls::setColors(eyeballPicture, Qt::black, Palette::red);
    eyeballPicture->setEnabled(false);

    for (int i = 0; i < 2; ++i) {
        pupils[i] = Controls::picture(
            eyeballPicture, QStringLiteral("Pupil_%1").arg(i), pupilTwips(eyes_.pupil(i)));
        pupils[i]->setPicture(pupil_);
    }
    for (int i = 0; i < WatchingEyes::frames; ++i) {
        lids_[i] = Picture::fromSvg(lidIcon(i));
        lidFrames[i] = Controls::picture(
            eyeballPicture, QStringLiteral("Image1_%1").arg(i), QRect(0, 0, width, height));
        lidFrames[i]->setPicture(lids_[i]);
        lidFrames[i]->hide();
    }
    lidsOverlay
        = Controls::picture(eyeballPicture, QStringLiteral("imgOgen"), QRect(0, 0, width, height));
    lidsOverlay->setPicture(lidFrames[0]->picture());
    lidsOverlay->raise();
    for (QWidget* box : { eyeballPicture, pupils[0], pupils[1], lidsOverlay })
        box->installEventFilter(this);

    followTimer_->setObjectName(QStringLiteral("tmrOgen1"));
    followTimer_->setInterval(WatchingEyes::followMs);
    Guard::connect(followTimer_, &QTimer::timeout, this, [this] { follow(); });
    blinkTimer_->setObjectName(QStringLiteral("tmrOgen2"));
    blinkTimer_->setInterval(eyes_.interval());
    Guard::connect(blinkTimer_, &QTimer::timeout, this, [this] { blink(); });
    switchTimer(followTimer_, true);
    switchTimer(blinkTimer_, true);
    connect(&pointer_, &Pointer::changed, this, [this] { followQuickly(); });
}

void EyesFrame::followQuickly()
{
    stillFor_ = 0;
    if (followTimer_->interval() != WatchingEyes::followMs)
        followTimer_->setInterval(WatchingEyes::followMs);
}

bool EyesFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Resize)
        return false;
    if (watched == eyeballPicture) {
        eyeballPicture->setPicture(rendered(eyeballs_, eyeballPicture));
    } else if (watched == lidsOverlay) {
        // The stored frames are never shown: they take the size of the lids they stand in for.
        for (int i = 0; i < WatchingEyes::frames; ++i)
            lidFrames[i]->setPicture(rendered(lids_[i], lidsOverlay));
        lidsOverlay->setPicture(lidFrames[eyes_.lidFrame()]->picture());
    } else {
        for (PictureBox* pupil : pupils) {
            if (watched == pupil)
                pupil->setPicture(rendered(pupil_, pupil));
        }
    }
    return false;
}

void EyesFrame::setUp()
{
    WatchingEyes::Controls controls;
    const QRect lids = Twips::rect(lidsOverlay);
    controls.lidsPos = lids.topLeft();
    controls.lidsWidth = lids.width();
    for (int i = 0; i < 2; ++i)
        controls.pupil[i] = Twips::rect(pupils[i]).size();
    eyes_.setUp(controls, pointer_.screenSize());
}

void EyesFrame::follow()
{
    const bool slow = followTimer_->interval() != WatchingEyes::followMs;
    const QPoint cursor = pointer_.cursor();
    if (cursor != lastCursor_ || !pointer_.tellsChanges())
        followQuickly();
    else if (!slow && ++stillFor_ >= stillTicks)
        followTimer_->setInterval(stillMs); // inside the tick: the delay to the next one
    lastCursor_ = cursor;
    if (!eyes_.follow(cursor))
        return;
    // The pupils keep their twip places for a later change of scale; moving them now repaints
    // only what they leave and what they cover inside the eyes.
    const double scale = area_->scale();
    auto px = [scale](int twips) { return static_cast<int>(std::lround(twips * scale)); };
    for (int i = 0; i < 2; ++i) {
        const QRect t = pupilTwips(eyes_.pupil(i));
        Twips::place(pupils[i], t);
        pupils[i]->setGeometry(QRect(QPoint(px(t.left()), px(t.top())),
            QPoint(px(t.left() + t.width()) - 1, px(t.top() + t.height()) - 1)));
    }
}

void EyesFrame::blink()
{
    eyes_.blink();
    lidsOverlay->setPicture(lidFrames[eyes_.lidFrame()]->picture());
    // Inside the tick a new interval sets the delay to the next tick.
    if (blinkTimer_->interval() != eyes_.interval())
        blinkTimer_->setInterval(eyes_.interval());
}
