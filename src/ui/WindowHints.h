#pragma once

class QWidget;

// What a screen asks of the X11 window manager.
namespace WindowHints {

// Asks for no minimise and no maximise toggle on `window` (a shown top-level widget): the window
// can be moved and sized, nothing else. Does nothing away from X11.
void refuseMinimise(QWidget* window);

} // namespace WindowHints
