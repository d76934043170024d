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
    , tmrOgen1_(new QTimer(this))
    , tmrOgen2_(new QTimer(this))
{
    const int width = static_cast<int>(WatchingEyes::pictureWidth);
    const int height = static_cast<int>(WatchingEyes::pictureHeight);

    fraOgen = new QWidget(area);
    fraOgen->setObjectName(QStringLiteral("fraOgen"));
    Controls::setColors(fraOgen, Qt::black, Palette::lightGrey);
    Twips::place(fraOgen, 3840, 1200, width, height);

    // The eyeballs are not clickable; the frame cuts off what lies beyond its right edge.
    Picture1 = Controls::picture(fraOgen, QStringLiteral("Picture1"), QRect(120, 0, width, height));
    Picture1->setPicture(eyeballs_);
    Controls::setColors(Picture1, Qt::black, Palette::red);
    Picture1->setEnabled(false);

    for (int i = 0; i < 2; ++i) {
        Pupil[i] = Controls::picture(
            Picture1, QStringLiteral("Pupil_%1").arg(i), pupilTwips(eyes_.pupil(i)));
        Pupil[i]->setPicture(pupil_);
    }
    for (int i = 0; i < WatchingEyes::frames; ++i) {
        lids_[i] = Picture::fromSvg(lidIcon(i));
        Image1[i] = Controls::picture(
            Picture1, QStringLiteral("Image1_%1").arg(i), QRect(0, 0, width, height));
        Image1[i]->setPicture(lids_[i]);
        Image1[i]->hide();
    }
    imgOgen = Controls::picture(Picture1, QStringLiteral("imgOgen"), QRect(0, 0, width, height));
    imgOgen->setPicture(Image1[0]->picture());
    imgOgen->raise();
    for (QWidget* box : { Picture1, Pupil[0], Pupil[1], imgOgen })
        box->installEventFilter(this);

    tmrOgen1_->setObjectName(QStringLiteral("tmrOgen1"));
    tmrOgen1_->setInterval(WatchingEyes::followMs);
    Guard::connect(tmrOgen1_, &QTimer::timeout, this, [this] { follow(); });
    tmrOgen2_->setObjectName(QStringLiteral("tmrOgen2"));
    tmrOgen2_->setInterval(eyes_.interval());
    Guard::connect(tmrOgen2_, &QTimer::timeout, this, [this] { blink(); });
    switchTimer(tmrOgen1_, true);
    switchTimer(tmrOgen2_, true);
    connect(&pointer_, &Pointer::changed, this, [this] { followQuickly(); });
}

void EyesFrame::followQuickly()
{
    stillFor_ = 0;
    if (tmrOgen1_->interval() != WatchingEyes::followMs)
        tmrOgen1_->setInterval(WatchingEyes::followMs);
}

bool EyesFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Resize)
        return false;
    if (watched == Picture1) {
        Picture1->setPicture(rendered(eyeballs_, Picture1));
    } else if (watched == imgOgen) {
        // The stored frames are never shown: they take the size of the lids they stand in for.
        for (int i = 0; i < WatchingEyes::frames; ++i)
            Image1[i]->setPicture(rendered(lids_[i], imgOgen));
        imgOgen->setPicture(Image1[eyes_.intOogBeeld()]->picture());
    } else {
        for (PictureBox* pupil : Pupil) {
            if (watched == pupil)
                pupil->setPicture(rendered(pupil_, pupil));
        }
    }
    return false;
}

void EyesFrame::setUp()
{
    WatchingEyes::Controls controls;
    const QRect lids = Twips::rect(imgOgen);
    controls.imgOgenPos = lids.topLeft();
    controls.imgOgenWidth = lids.width();
    for (int i = 0; i < 2; ++i)
        controls.pupil[i] = Twips::rect(Pupil[i]).size();
    eyes_.setUp(controls, pointer_.screenSize());
}

void EyesFrame::follow()
{
    const bool slow = tmrOgen1_->interval() != WatchingEyes::followMs;
    const QPoint cursor = pointer_.cursor();
    if (cursor != lastCursor_ || !pointer_.tellsChanges())
        followQuickly();
    else if (!slow && ++stillFor_ >= stillTicks)
        tmrOgen1_->setInterval(stillMs); // inside the tick: the delay to the next one
    lastCursor_ = cursor;
    if (!eyes_.follow(cursor))
        return;
    // The pupils keep their twip places for a later change of scale; moving them now repaints
    // only what they leave and what they cover inside the eyes.
    const double scale = area_->scale();
    auto px = [scale](int twips) { return static_cast<int>(std::lround(twips * scale)); };
    for (int i = 0; i < 2; ++i) {
        const QRect t = pupilTwips(eyes_.pupil(i));
        Twips::place(Pupil[i], t);
        Pupil[i]->setGeometry(QRect(QPoint(px(t.left()), px(t.top())),
            QPoint(px(t.left() + t.width()) - 1, px(t.top() + t.height()) - 1)));
    }
}

void EyesFrame::blink()
{
    eyes_.blink();
    imgOgen->setPicture(Image1[eyes_.intOogBeeld()]->picture());
    // Inside the tick a new interval sets the delay to the next tick.
    if (tmrOgen2_->interval() != eyes_.interval())
        tmrOgen2_->setInterval(eyes_.interval());
}
