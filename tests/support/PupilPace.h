#pragma once

#include "ui/Screen.h"

// Screen tests press a control the moment it appears, faster than any hand. Included, every read of
// the input gate's clock comes a double-click interval and more after the one before, so each
// press counts as one at a pupil's pace. The double-click tests keep a clock of their own.
inline const bool atPupilsPace = [] {
    Screen::setGateClock([] {
        static qint64 now = 0;
        return now += 60'000;
    });
    return true;
}();
