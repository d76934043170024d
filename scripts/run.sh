#!/usr/bin/env bash
# Starts METRIVO from the build folder (its own folder, where Data, Beeld and Geluid lie beside it).
# Without a display it starts a virtual X display with a small window manager and says so.
set -euo pipefail
build="${1:-build}"
cd "$(dirname "$0")/../$build"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec ./metrivo
fi
echo "run: no display found; starting METRIVO on a virtual X display (Xvfb, 1280x800) with openbox."
echo "run: nothing is visible on this machine; stop it with Ctrl+C."
exec xvfb-run -a -s "-screen 0 1280x800x24" bash -c 'openbox >/dev/null 2>&1 & exec ./metrivo'
