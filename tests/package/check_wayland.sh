#!/usr/bin/env bash
# Starts the unpacked package's launcher (ROOT/usr/bin/metrivo) natively under Wayland: a headless
# weston (drawing with pixman, so that its screenshots hold pixels) and Qt's Wayland platform plugin
# from the system, as the package's dependencies bring it.
# - The intro appears: weston's scene graph lists a top-level window "METRIVO" of the program, and a
#   screenshot shows the intro's light grey face and red title in it.
# - The main menu follows: a maximised top-level window of the program.
# - SIGTERM ends the program with status 0, and Qt printed no warning of its platform plugin.
# HOME is a fresh folder that must still be empty at the end.
# Usage: check_wayland.sh ROOT
set -euo pipefail
root="$1"

work=$(mktemp -d)
weston_pid=""
program_pid=""
cleanup() {
    for pid in $program_pid $weston_pid; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/home" "$work/plain" "$work/shots"
mkdir -m 700 "$work/runtime"
export HOME="$work/home" TMPDIR="$work" XDG_RUNTIME_DIR="$work/runtime"
unset DISPLAY DBUS_SESSION_BUS_ADDRESS WAYLAND_DISPLAY QT_QPA_PLATFORMTHEME
export SDL_AUDIODRIVER=dummy
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# --debug lets weston-debug read the scene graph and weston-screenshooter take screenshots.
socket=metrivo-wayland-test
weston --backend=headless-backend.so --use-pixman --width=1024 --height=768 --idle-time=0 \
    --socket="$socket" --debug --log="$work/weston.log" &
weston_pid=$!
for _ in $(seq 1 300); do
    [ -S "$XDG_RUNTIME_DIR/$socket" ] && break
    sleep 0.1
done
[ -S "$XDG_RUNTIME_DIR/$socket" ] || {
    cat "$work/weston.log" >&2
    echo "FAIL: weston did not start" >&2
    exit 1
}
export WAYLAND_DISPLAY="$socket"

# "x y width height title" of each top-level window of process $1, from weston's scene graph.
windows_of() {
    timeout 10 weston-debug scene-graph 2>/dev/null | awk -v pid="$1" '
        /^\tView [0-9]+ \(role xdg_toplevel, PID / {
            mine = ($0 ~ ("PID " pid ",")) && match($0, /top-level window '\''[^'\'']*'\''/)
            if (mine) title = substr($0, RSTART + 18, RLENGTH - 19)
            next
        }
        mine && /position:/ {
            gsub(/[(),]/, " ")
            print $2, $3, $5 - $2, $6 - $3, title
            mine = 0
        }'
}

# The launcher from a plain folder execs the program: its process is the program's.
# The headless weston has no seat (no keyboard, no pointer), and Qt 6.4's Wayland text input
# crashes on the first text field without one (QWaylandInputContext::textInput), so the test asks
# for Qt's plain compose input method instead; a desktop always has a seat.
(cd "$work/plain" && QT_QPA_PLATFORM=wayland QT_IM_MODULE=compose exec "$root/usr/bin/metrivo") \
    2>"$work/program.log" &
program_pid=$!

# Whether the intro's shot ($grey, $red: shares of its light grey and of pure red) shows the intro:
# mostly the grey background, with the red of its lettering.
shows_intro() {
    awk -v g="$grey" -v r="$red" 'BEGIN { exit !(g > 0.5 && r > 0.005) }'
}

# 1. The intro: a window titled exactly "METRIVO", drawn (it is listed before its first frame).
intro=""
grey=0
red=0
for _ in $(seq 1 300); do
    intro=$(windows_of "$program_pid" | awk '$5 == "METRIVO" && NF == 5 && $3 < 1000 { print $1, $2, $3, $4 }')
    if [ -n "$intro" ]; then
        read -r x y w h <<<"$intro"
        rm -f "$work/shots"/*.png
        (cd "$work/shots" && timeout 10 weston-screenshooter >/dev/null 2>&1) || true
        shot=$(ls "$work/shots"/*.png 2>/dev/null | head -n 1)
        if [ -n "$shot" ]; then
            convert "$shot" -crop "${w}x${h}+${x}+${y}" +repage "$work/intro.png"
            grey=$(convert "$work/intro.png" -fuzz 2% -fill black +opaque '#E0E0E0' -fill white -opaque '#E0E0E0' -format '%[fx:mean]' info:)
            red=$(convert "$work/intro.png" -fill black +opaque '#FF0000' -fill white -opaque '#FF0000' -format '%[fx:mean]' info:)
            shows_intro && break
        fi
    fi
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
done
if [ -z "$intro" ]; then
    fail "no intro window appeared"
else
    echo "check_wayland: intro window $intro, grey $grey, red $red"
    shows_intro || fail "the screenshot does not show the intro (grey $grey, red $red)"
fi

# 2. The main menu: three seconds after the intro, a window of the program that fills the output
# below weston's panel (maximised).
menu=""
for _ in $(seq 1 300); do
    menu=$(windows_of "$program_pid" | awk '$3 >= 1000 && $4 >= 700 { print }' | head -n 1)
    [ -n "$menu" ] && break
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
done
if [ -n "$menu" ]; then
    echo "check_wayland: menu window $menu"
else
    fail "no maximised menu window appeared; windows: $(windows_of "$program_pid" | tr '\n' ';')"
fi

# 3. SIGTERM: the program ends as through its own door.
status=0
if kill -TERM "$program_pid" 2>/dev/null; then
    wait "$program_pid" || status=$?
else
    wait "$program_pid" || status=$?
    fail "the program had ended before SIGTERM"
fi
program_pid=""
[ "$status" -eq 0 ] || fail "the program ended with status $status"
if grep -E 'qt\.qpa|platform plugin|Wayland|wayland' "$work/program.log" >&2; then
    fail "Qt warned about its platform (above)"
fi
[ -z "$(find "$HOME" -mindepth 1)" ] || fail "files appeared in HOME: $(find "$HOME" -mindepth 1)"

[ "$failures" -eq 0 ] || exit 1
echo "check_wayland: all checks passed"
