#include "anim/WatchingEyes.h"

void WatchingEyes::setUp(const Controls& c, QSize screenPixels)
{
    // The centre of each pupil travels over a square of pupilTravel whose top-left corner lies 250
    // twips right of and below the top-left corner of its eye's half of the lids, moved 30 twips
    // towards the middle between the eyes.
    const double left = c.lidsPos.x();
    const double top = c.lidsPos.y();
    const double half = c.lidsWidth / 2;
    pupilLeft_[0] = static_cast<float>(left - c.pupil[0].width() / 2 + 250 + 30);
    pupilLeft_[1] = static_cast<float>(half + left - c.pupil[1].width() / 2 + 250 - 30);
    pupilTop_ = static_cast<float>(top - c.pupil[0].height() / 2 + 250);
    pupilTravel_ = static_cast<float>(half - 500);
    screenWidth_ = static_cast<float>(screenPixels.width());
    screenHeight_ = static_cast<float>(screenPixels.height());
    lidStep_ = 1;
}

bool WatchingEyes::follow(QPoint cursor)
{
    // Before the first set-up there is no screen size to divide by: the pupils stay put.
    if (screenWidth_ <= 0 || screenHeight_ <= 0)
        return false;
    const float x = pupilTravel_ * static_cast<float>(cursor.x()) / screenWidth_;
    const float y = pupilTravel_ * static_cast<float>(cursor.y()) / screenHeight_ + pupilTop_;
    const std::array<QPointF, 2> next { QPointF(x + pupilLeft_[0], y),
        QPointF(x + pupilLeft_[1], y) };
    if (next == pupil_)
        return false;
    pupil_ = next;
    return true;
}

void WatchingEyes::blink()
{
    const int next = lidFrame_ + lidStep_;
    if (next > frames - 1 || next < 0)
        lidStep_ = -lidStep_;
    lidFrame_ += lidStep_;
    interval_ = lidFrame_ == 0 ? openMs : frameMs;
}
