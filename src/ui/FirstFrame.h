#pragma once

#include <functional>

class QWidget;

// Runs `action` once, from the event loop, as soon as `window` has been painted for the first time
// and that frame has gone to the window system: start-up work the window does not show waits until
// it is on the screen. The paint is seen by an event filter on the window; the action follows on a
// zero timer, which runs only after the window's backing store has been flushed. Nothing runs when
// the window is destroyed before it was painted.
void afterFirstFrame(QWidget* window, std::function<void()> action);
