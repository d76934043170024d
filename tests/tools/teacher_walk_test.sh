#!/usr/bin/env bash
# The teacher's window on a real X display, used as a teacher uses it, with a text editor beside
# it: a line edited in the table, a file changed meanwhile by the editor, Ctrl+S, Ctrl+Z past the
# save, Ctrl+Q answered with Enter (Bewaren, the default); then a second run ended by the session
# (SIGTERM) with a change unsaved. What counts is what is on disk afterwards.
#
# Usage: teacher_walk_test.sh BUILD_DIR   (metrivo-vragen and its Data lie there)
# Exit status 77 (skipped) when a tool it needs is missing.
set -u

build=$1
for tool in Xvfb openbox xdotool; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIP: $tool is not installed"
        exit 77
    fi
done

work=$(mktemp -d)
mkdir -m 700 "$work/run"
export HOME=$work/home XDG_RUNTIME_DIR=$work/run XDG_DATA_HOME=$work/home/.local/share \
    XDG_CONFIG_HOME=$work/home/.config METRIVO_SCHOOL_DATA=$work/school/Data
export QT_QPA_PLATFORM=xcb LANG=C.UTF-8
unset WAYLAND_DISPLAY
mine=$XDG_DATA_HOME/metrivo/Data
mkdir -p "$mine"
cp "$build/Data/lengte1a.txt" "$build/Data/lengte1b.txt" "$mine/"

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 50); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
export DISPLAY=:$(head -n1 "$work/display")
openbox >/dev/null 2>&1 &
wm=$!

fail() {
    echo "FAIL: $*"
    command -v import >/dev/null && import -window root "$work/shot.png" 2>/dev/null
    kill "$program" "$wm" "$xvfb" 2>/dev/null
    echo "(everything is kept in $work)"
    exit 1
}

# Waits (at most 20 s) until a condition holds.
waitFor() {
    for _ in $(seq 200); do
        eval "$1" && return 0
        sleep 0.1
    done
    return 1
}

start() {
    "$build/metrivo-vragen" >>"$work/program.log" 2>&1 &
    program=$!
    waitFor 'window=$(xdotool search --onlyvisible --name "vragen maken" 2>/dev/null | head -n1); [ -n "$window" ]' \
        || fail "the window did not open"
    xdotool windowactivate --sync "$window" 2>/dev/null
    sleep 1
}

# The answer of line 1 of the first file, as a teacher types it: the cell chosen, F2, the text.
editFirstAnswer() {
    xdotool mousemove --window "$window" 430 172 click 1
    sleep 0.3
    xdotool key F2 ctrl+a
    xdotool type "$1"
    xdotool key Return
    sleep 0.5
}

first() { head -n1 "$mine/$1" | tr -d '\r'; }
original=$(first lengte1a.txt)

start
editFirstAnswer 21001
[ "$(first lengte1a.txt)" = "$original" ] || fail "written before saving"
# The text editor changes another file of the set meanwhile.
sed -i '1s/|[0-9]*|/|4242|/' "$mine/lengte1b.txt"
editorLine=$(first lengte1b.txt)
sleep 1
xdotool key ctrl+s
waitFor '[ "$(first lengte1a.txt)" = "Hoeveel mm is 21 m ?|21001|mm" ]' || fail "Ctrl+S did not save"
[ "$(first lengte1b.txt)" = "$editorLine" ] || fail "the editor's change was written over"
# Undo past the save: closing asks, Enter saves the line as it is again.
xdotool key ctrl+z
sleep 0.5
xdotool key ctrl+q
sleep 1
xdotool key Return
waitFor '! kill -0 "$program" 2>/dev/null' || fail "the window did not close"
[ "$(first lengte1a.txt)" = "$original" ] || fail "the undone line was not saved at closing"
[ "$(first lengte1b.txt)" = "$editorLine" ] || fail "the editor's change was lost at closing"

# The session ends with a change unsaved: a recovery copy, the teacher's file as it was.
start
editFirstAnswer 7
kill -TERM "$program"
waitFor '! kill -0 "$program" 2>/dev/null' || fail "SIGTERM did not end the window"
wait "$program"
status=$?
[ "$status" -eq 0 ] || fail "the window ended with status $status"
[ "$(first lengte1a.txt)" = "$original" ] || fail "the teacher's file changed at logout"
recovered=$(ls -d "$XDG_DATA_HOME"/metrivo/herstel-*/Data 2>/dev/null | head -n1)
[ -n "$recovered" ] && [ "$(head -n1 "$recovered/lengte1a.txt" | tr -d '\r')" = "Hoeveel mm is 21 m ?|7|mm" ] \
    || fail "no recovery copy of the unsaved line"

kill "$wm" "$xvfb" 2>/dev/null
wait "$xvfb" 2>/dev/null
rm -rf "$work"
echo "PASS"
