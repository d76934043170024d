#!/usr/bin/env bash
# Makes the screenshots shown in software centres (packaging/screenshots/*.png) from the built
# program: starts it on a virtual X display of 1280x800 with openbox, answers the name prompt,
# and clicks its way to a length exercise with xdotool. The click positions belong to that screen
# size (the screens scale their design to the window).
# Needs xvfb, openbox, xdotool, x11-utils and imagemagick (scripts/install-tool-deps.sh).
# Usage: packaging/screenshots/make-screenshots.sh [build folder]   (default: build)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build}" && pwd)

if [ -z "${METRIVO_SHOTS_INSIDE:-}" ]; then
    export METRIVO_SHOTS_INSIDE=1
    exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$build"
fi

cd "$build"
openbox >/dev/null 2>&1 &
wm=$!
SDL_AUDIODRIVER=dummy ./metrivo &
program=$!
trap 'kill $program $wm 2>/dev/null || true' EXIT

shot() {
    sleep 1 # let the screen finish drawing
    import -window root "$here/$1"
    echo "make-screenshots: $here/$1"
}

xdotool search --sync --name 'JE NAAM IS' >/dev/null
sleep 0.5
xdotool type --delay 50 'Sam'
xdotool key Return
shot menu.png

xdotool mousemove 205 237 click 1 # "lengte"
sleep 1
xdotool mousemove 219 235 click 1 # "Sluiten" of the chooser: "de afmetingen zoeken"
xdotool search --sync --name 'LENGTEMATEN' >/dev/null
sleep 0.5
xdotool mousemove 198 365 click 1 # "Starten"
sleep 0.5
xdotool mousemove 216 455 click 1 # keypad "2"
shot oefening.png
