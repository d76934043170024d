#pragma once

// What the program settles with the desktop session before the toolkit starts. It changes only
// the process's own environment, which the libraries read when they first need it (and which
// programs it starts inherit):
//
// - No D-Bus session bus of its own. Without DBUS_SESSION_BUS_ADDRESS and without a user bus at
//   $XDG_RUNTIME_DIR/bus, libdbus falls back to "autolaunch:", which on X11 runs dbus-launch
//   (Debian's dbus-x11): a dbus-daemon that outlives the program and files in ~/.dbus. The address
//   is then set to "disabled:", a transport libdbus (and GLib) does not know, so every attempt to
//   reach the session bus fails at once and what needs it (accessibility, portals) stays off. A
//   session that has a bus keeps it untouched.
// - Qt draws no title bar of its own on Wayland: the screens ask for no window buttons, and the
//   title bar Qt 6.4 draws there carries a close button anyway (which a screen ignores) and a
//   minimise button. A compositor that draws title bars itself (xdg-decoration) still may.
//
// Call it before the QApplication is made.
void prepareDesktopSession();
