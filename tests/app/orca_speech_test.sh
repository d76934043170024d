#!/usr/bin/env bash
# What a blind pupil hears, from the screen reader itself: Orca runs beside the program on a virtual
# display with a D-Bus session and the accessibility bus of its own, with speech switched off, and
# writes every line it would have spoken to its debug file ("SPEECH OUTPUT"). The keys walk a whole
# session as a pupil would (orca_speech_walk.sh): name, about screen, menu, chooser, right, wrong,
# timed-out and peeked answers, help, ladder and prefix page, music, settings, a series to its end,
# farewell. Each step waits, at most a bounded time, until Orca has said what the pupil must hear.
#
# Usage: orca_speech_test.sh BUILD_DIR   (the program and its Data, Beeld, Geluid lie there)
# Exit status 77 (skipped) when Orca or another tool it needs is missing, or another Orca of the same
# user keeps running (Orca runs once per user).
set -u

build=$1
for tool in orca Xvfb openbox dbus-run-session xdotool /usr/libexec/at-spi-bus-launcher; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIP: $tool is not installed"
        exit 77
    fi
done

work=$(mktemp -d)
mkdir -m 700 "$work/run"
mkdir -p "$work/home"
export HOME=$work/home XDG_RUNTIME_DIR=$work/run XDG_CONFIG_HOME=$work/home/.config \
    XDG_DATA_HOME=$work/home/.local/share XDG_CACHE_HOME=$work/home/.cache
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 SDL_AUDIODRIVER=dummy LANG=C.UTF-8

# A display number of its own, told by Xvfb itself, so parallel tests never meet.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 50); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
if [ ! -s "$work/display" ]; then
    echo "FAIL: Xvfb did not start"
    kill "$xvfb" 2>/dev/null
    exit 1
fi
export DISPLAY=:$(head -n1 "$work/display")

status=0
timeout 560 dbus-run-session -- bash "$(dirname "$0")/orca_speech_walk.sh" "$build" "$work" \
    || status=$?
kill "$xvfb" 2>/dev/null
wait "$xvfb" 2>/dev/null
echo "--- what Orca said:"
grep -a "SPEECH OUTPUT" "$work/orca.debug" 2>/dev/null | sed "s/^.*SPEECH OUTPUT: //" | cut -c1-300
if [ "$status" -eq 77 ]; then
    rm -rf "$work"
elif [ "$status" -ne 0 ]; then
    echo "--- the program's messages:"
    tail -n 20 "$work/program.log" 2>/dev/null
    echo "(everything is kept in $work)"
else
    rm -rf "$work"
fi
exit "$status"
