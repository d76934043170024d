#pragma once

#include "ui/Screen.h"

#include <QGuiApplication>
#include <QStyleHints>

// The input gate's clock in screen tests: the test's own, in milliseconds, and still unless the
// test moves it, as a quick pupil's hand would find it. A test that presses the same key twice in a
// row onto what the first press brought (Enter on Starten, then Enter on "Juist ?") waits a pupil's
// deliberate pause in between, as a pupil does; everything else presses at once.
namespace PupilPace {

inline qint64 now = 0;

// More than the desktop's double-click interval: the next press is a press of its own.
inline void pause()
{
    now += QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50;
}

inline const bool installed = [] {
    Screen::setGateClock([] { return now; });
    return true;
}();

} // namespace PupilPace
