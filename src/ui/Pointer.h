#pragma once

#include <QPoint>
#include <QSize>

// Where the mouse cursor is and how large the screen is, in pixels: read by the watching eyes.
// The program uses the window system's; tests put a fake in its place.
class Pointer {
public:
    virtual ~Pointer() = default;
    // The cursor in screen pixels, origin at the top-left corner of the primary screen; beyond the
    // primary screen (a second monitor) it lies outside 0 .. screenSize() - 1.
    virtual QPoint cursor() const = 0;
    // The size of the primary screen in pixels.
    virtual QSize screenSize() const = 0;
};

// The window system's cursor and primary screen. Stateless; lives for the whole run.
const Pointer& systemPointer();
