#include "ui/WindowHints.h"

#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>

namespace WindowHints {

void refuseMinimise(QWidget* window)
{
    // Qt writes _MOTIF_WM_HINTS with every function allowed for a window with no caption buttons,
    // so window managers still offer minimise (a button, a key) and maximise. Written again here
    // with the functions too: the window can be moved and sized, nothing else.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection() || !window->windowHandle())
        return;
    xcb_connection_t* connection = x11->connection();
    static constexpr char name[] = "_MOTIF_WM_HINTS";
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, sizeof(name) - 1, name), nullptr);
    if (!atom)
        return;
    enum : quint32 {
        hintsFunctions = 1,
        hintsDecorations = 2,
        functionResize = 2,
        functionMove = 4,
        decorBorder = 2,
        decorResizeHandle = 4,
        decorTitle = 8,
    };
    // flags, functions, decorations, input mode, status
    const quint32 hints[5] = { hintsFunctions | hintsDecorations, functionResize | functionMove,
        decorBorder | decorResizeHandle | decorTitle, 0, 0 };
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE,
        static_cast<xcb_window_t>(window->winId()), atom->atom, atom->atom, 32, 5, hints);
    std::free(atom);
    xcb_flush(connection);
}

} // namespace WindowHints
