#!/usr/bin/env bash
# Starts the unpacked package's launcher (ROOT/usr/bin/metrivo) on a virtual X display:
# - from a plain folder it runs the installed program in the installed data folder, and the intro
#   appears (its window is found and a screenshot of it shows its red title) and the audio module
#   beside the program is loaded;
# - from a teacher's folder with a Data folder of its own, the program works in a temporary folder
#   where the teacher's question file lies over the installed ones, and that folder is gone once
#   the program has ended (stopped with SIGTERM, which the launcher passes on).
# Both times SIGTERM ends the program with status 0. There is no session bus: HOME is a fresh folder
# that must still be empty at the end, and no process started from the test may be left (with
# Debian's dbus-x11 installed, libdbus would otherwise have dbus-launch start a bus daemon there).
# Usage: check_launcher.sh ROOT SOURCE-FOLDER
set -euo pipefail
root="$1"
source="$2"
if [ -z "${METRIVO_ON_XVFB:-}" ]; then
    export METRIVO_ON_XVFB=1
    exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$@"
fi
unset QT_QPA_PLATFORM # the real platform plugin on the virtual display
unset DBUS_SESSION_BUS_ADDRESS
export SDL_AUDIODRIVER=dummy

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home" "$work/tmp" "$work/plain" "$work/klas/Data"
export HOME="$work/home" TMPDIR="$work/tmp"
# A desktop session has a runtime folder; without one Qt makes its own in TMPDIR.
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"
program=$(readlink -f "$root/usr/lib/metrivo/metrivo")
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# The program process of launcher $1: the launcher itself once it has exec'd, or its child.
program_of() {
    local pid
    for _ in $(seq 1 300); do
        for pid in "$1" $(ps -o pid= --ppid "$1" 2>/dev/null || true); do
            if [ "$(readlink "/proc/$pid/exe" 2>/dev/null)" = "$program" ]; then
                echo "$pid"
                return 0
            fi
        done
        sleep 0.1
    done
    return 1
}

# The intro: a window titled exactly "METRIVO" of the program's class (the menus' titles scroll).
intro_window() {
    xwininfo -root -tree | sed -n 's/^ *\(0x[0-9a-f]*\) "METRIVO": ("metrivo" "METRIVO").*/\1/p' | head -n 1
}

# Waits until program $1 handles SIGTERM (its bit in SigCgt of /proc/PID/status): until then the
# signal would cut it off during its start.
handles_term() {
    local mask
    for _ in $(seq 1 600); do
        mask=$(awk '/^SigCgt:/ { print $2 }' "/proc/$1/status" 2>/dev/null) || return 1
        [ -n "$mask" ] && (((0x$mask >> 14) & 1)) && return 0
        sleep 0.1
    done
    return 1
}

stop() {
    local status=0
    kill -TERM "$1"
    wait "$1" 2>/dev/null || status=$?
    [ "$status" -eq 0 ] || fail "SIGTERM ended the program with status $status"
}

# Processes started by a launcher of this test (they carry LAUNCHER_TEST_RUN in their environment),
# once every launcher has ended.
left_over() {
    local pid
    for pid in $(grep -lzx "LAUNCHER_TEST_RUN=$work" /proc/[0-9]*/environ 2>/dev/null | cut -d/ -f3); do
        echo "$pid $(cat "/proc/$pid/comm" 2>/dev/null)"
    done
}

# 1. From a plain folder. The intro stays up for three seconds; should the screenshot miss it on
# a busy machine, the program is started again (at most three times).
shown=no
for attempt in 1 2 3; do
    (cd "$work/plain" && LAUNCHER_TEST_RUN="$work" exec "$root/usr/bin/metrivo") &
    launcher=$!
    pid=$(program_of "$launcher") || {
        fail "the launcher did not start $program"
        break
    }
    [ "$(readlink "/proc/$pid/cwd")" = "$(readlink -f "$root/usr/share/metrivo")" ] \
        || fail "from a plain folder the program works in $(readlink "/proc/$pid/cwd")"
    window=""
    for _ in $(seq 1 600); do
        window=$(intro_window)
        [ -n "$window" ] && break
        sleep 0.1
    done
    if [ -z "$window" ]; then
        fail "no intro window appeared"
        stop "$launcher"
        break
    fi
    geometry=$(xwininfo -id "$window" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
        /Width:/ {w=$NF} /Height:/ {h=$NF} END {printf "%dx%d+%d+%d", w, h, x, y}')
    # The window is in the tree before its first paint: look again until the intro is drawn.
    grey=0
    red=0
    for _ in $(seq 1 20); do
        import -window root -crop "$geometry" "$work/intro.png"
        # The intro's light grey background and its red title.
        grey=$(convert "$work/intro.png" -fuzz 2% -fill black +opaque '#E0E0E0' -fill white -opaque '#E0E0E0' -format '%[fx:mean]' info:)
        red=$(convert "$work/intro.png" -fill black +opaque '#FF0000' -fill white -opaque '#FF0000' -format '%[fx:mean]' info:)
        awk -v g="$grey" -v r="$red" 'BEGIN { exit !(g > 0.5 && r > 0.005) }' && break
        sleep 0.1
    done
    still_there=$(intro_window)
    # Once the intro is up the program has loaded the audio module from its own folder (it works
    # in the data folder, where there is none).
    module=no
    for _ in $(seq 1 100); do
        grep -qF "$(readlink -f "$root/usr/lib/metrivo/metrivo-audio.so")" "/proc/$pid/maps" \
            && module=yes && break
        sleep 0.1
    done
    [ "$module" = yes ] || fail "the program did not load usr/lib/metrivo/metrivo-audio.so"
    stop "$launcher"
    if [ "$still_there" = "$window" ]; then
        echo "check_launcher: intro window $geometry, grey $grey, red $red"
        awk -v g="$grey" -v r="$red" 'BEGIN { exit !(g > 0.5 && r > 0.005) }' \
            || fail "the intro screenshot does not show the intro (grey $grey, red $red)"
        shown=yes
        break
    fi
    echo "check_launcher: the intro closed before the screenshot; starting again"
done
[ "$shown" = yes ] || fail "the intro was not seen on the screen"

# 2. From a teacher's folder with one question file of its own.
printf 'Eigen vraag %d =|%d|cm\r\n' $(seq 1 60 | awk '{print $1, $1}') >"$work/klas/Data/lengte1a.txt"
(cd "$work/klas" && LAUNCHER_TEST_RUN="$work" exec "$root/usr/bin/metrivo") &
launcher=$!
if pid=$(program_of "$launcher"); then
    cwd=$(readlink "/proc/$pid/cwd")
    case "$cwd" in
        "$work/tmp"/*) ;;
        *) fail "from a teacher's folder the program works in $cwd" ;;
    esac
    [ "$(readlink -f "$cwd/Data/lengte1a.txt")" = "$work/klas/Data/lengte1a.txt" ] \
        || fail "Data/lengte1a.txt is not the teacher's"
    for f in Data/lengte1b.txt Data/schaal1.txt Geluid/ballet.mid; do
        [ "$(readlink -f "$cwd/$f")" = "$(readlink -f "$root/usr/share/metrivo/$f")" ] \
            || fail "$f is not the installed one"
    done
    handles_term "$pid" || fail "the program does not handle SIGTERM"
else
    fail "the launcher did not start $program from the teacher's folder"
fi
stop "$launcher"
[ -z "$(ls -A "$work/tmp")" ] || fail "the launcher left its temporary folder behind: $(ls -A "$work/tmp")"
[ "$(ls -A "$work/klas/Data")" = lengte1a.txt ] || fail "the teacher's folder changed: $(ls -A "$work/klas/Data")"
[ -z "$(find "$HOME" -mindepth 1)" ] || fail "files appeared in HOME: $(find "$HOME" -mindepth 1)"
left=$(left_over)
[ -z "$left" ] || fail "processes were left behind: $left"

[ "$failures" -eq 0 ] || exit 1
echo "check_launcher: all checks passed"
