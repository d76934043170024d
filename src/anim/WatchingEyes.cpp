#include "anim/WatchingEyes.h"

void WatchingEyes::setUp(const Controls& c, QSize screenPixels)
{
    // The centre of each pupil travels over a square of sngBereik whose top-left corner lies 250
    // twips right of and below the top-left corner of its eye's half of the lids, moved 30 twips
    // towards the middle between the eyes.
    const double left = c.imgOgenPos.x();
    const double top = c.imgOgenPos.y();
    const double half = c.imgOgenWidth / 2;
    sngLinks_[0] = static_cast<float>(left - c.pupil[0].width() / 2 + 250 + 30);
    sngLinks_[1] = static_cast<float>(half + left - c.pupil[1].width() / 2 + 250 - 30);
    sngBoven_ = static_cast<float>(top - c.pupil[0].height() / 2 + 250);
    sngBereik_ = static_cast<float>(half - 500);
    sngSchermBreedte_ = static_cast<float>(screenPixels.width());
    sngSchermHoogte_ = static_cast<float>(screenPixels.height());
    intOogStap_ = 1;
}

bool WatchingEyes::follow(QPoint cursor)
{
    // Before the first set-up there is no screen size to divide by: the pupils stay put.
    if (sngSchermBreedte_ <= 0 || sngSchermHoogte_ <= 0)
        return false;
    const float x = sngBereik_ * static_cast<float>(cursor.x()) / sngSchermBreedte_;
    const float y = sngBereik_ * static_cast<float>(cursor.y()) / sngSchermHoogte_ + sngBoven_;
    const std::array<QPointF, 2> next { QPointF(x + sngLinks_[0], y),
        QPointF(x + sngLinks_[1], y) };
    if (next == pupil_)
        return false;
    pupil_ = next;
    return true;
}

void WatchingEyes::blink()
{
    const int next = intOogBeeld_ + intOogStap_;
    if (next > frames - 1 || next < 0)
        intOogStap_ = -intOogStap_;
    intOogBeeld_ += intOogStap_;
    interval_ = intOogBeeld_ == 0 ? openMs : frameMs;
}
