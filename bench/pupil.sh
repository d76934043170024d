#!/usr/bin/env bash
# Sourced by the benchmarks that drive the real program on a virtual X display with xdotool the
# way a pupil would. Needs a window manager that activates new windows (openbox).

# Starts openbox on the display (its process id in PUPIL_WM) and waits until it runs.
pupil_start_wm() {
    openbox >/dev/null 2>&1 &
    # shellcheck disable=SC2034 # for the scripts that source this one
    PUPIL_WM=$!
    pupil_wait_for_wm
}

# Waits (up to 30 s) until a window manager runs on the display: windows mapped before it would not
# be made active.
pupil_wait_for_wm() {
    for _ in $(seq 1 300); do
        if [[ "$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null || true)" == *"window id"* ]]; then
            return 0
        fi
        sleep 0.1
    done
    echo "pupil: no window manager on the display" >&2
    return 1
}

# The display's size, for clicks on fixed-size windows.
read -r PUPIL_SW PUPIL_SH < <(xdotool getdisplaygeometry)

# Clicks the centre of a control given in twips on the design area of the active window: the
# area (12000 x 8400 twips; a few twips more on some screens do not matter for a centre) is
# scaled uniformly to the window and centred in it, or fills a fixed-size window at the scale of
# the screen.
pupil_click() {
    local x="$1" y="$2" mode="${3:-fit}" win geo
    win=$(xdotool getactivewindow)
    geo=$(xdotool getwindowgeometry --shell "$win")
    # shellcheck disable=SC2034 # set by the eval, not all of them used
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$geo"
    read -r px py < <(awk -v x="$x" -v y="$y" -v w="$WIDTH" -v h="$HEIGHT" -v sw="$PUPIL_SW" \
        -v sh="$PUPIL_SH" -v mode="$mode" 'BEGIN {
            if (mode == "fixed") { s = (sw / 12000 < sh / 8400) ? sw / 12000 : sh / 8400; ox = 0; oy = 0 }
            else { s = (w / 12000 < h / 8400) ? w / 12000 : h / 8400;
                   ox = (w - 12000 * s) / 2; oy = (h - 8400 * s) / 2 }
            printf "%d %d\n", ox + x * s, oy + y * s }')
    xdotool mousemove --window "$win" "$px" "$py" click 1
    sleep 0.5
}

# Waits until the active window is another one than $1, belongs to process $2 (given one) and,
# given $3, has a title matching it; gives it a moment to settle and prints its id. The machine
# may be slow: up to 60 s.
pupil_next_window() {
    local win
    for _ in $(seq 1 600); do
        win=$(xdotool getactivewindow 2>/dev/null || true)
        if [ -n "$win" ] && [ "$win" != "$1" ] \
            && { [ -z "${2:-}" ] || [ "$(xdotool getwindowpid "$win" 2>/dev/null)" = "$2" ]; } \
            && { [ -z "${3:-}" ] || [[ "$(xdotool getwindowname "$win" 2>/dev/null || true)" =~ $3 ]]; }; then
            sleep 1
            echo "$win"
            return 0
        fi
        # A window with the title looked for that the window manager has not made active (on a
        # busy machine): made active.
        if [ -n "${3:-}" ] && [ -n "${2:-}" ]; then
            win=$(xdotool search --onlyvisible --pid "$2" --name "$3" 2>/dev/null | head -n 1 || true)
            if [ -n "$win" ] && [ "$win" != "$1" ]; then
                xdotool windowactivate "$win" 2>/dev/null || true
            fi
        fi
        sleep 0.1
    done
    echo "pupil: the program did not reach its next window (after ${1}; the active window is \"$(xdotool getactivewindow getwindowname 2>/dev/null)\")" >&2
    return 1
}

# Takes the program started as process $1 from its name box to the first exercise screen of
# "lengte" ("de afmetingen zoeken"), switches the music off when $2 is "off", and prints the
# exercise screen's window id.
pupil_to_exercise() {
    local pid="$1" music="$2" w
    w=$(pupil_next_window none "$pid" "JE NAAM IS")
    xdotool type --delay 20 "Bench"
    xdotool key Return
    w=$(pupil_next_window "$w" "$pid") # the main menu
    pupil_click 1327 2347 # "lengte"
    w=$(pupil_next_window "$w" "$pid") # the mode chooser
    pupil_click 2287 2257 fixed # "Sluiten": the first exercise screen, "de afmetingen zoeken"
    w=$(pupil_next_window "$w" "$pid") # the exercise screen
    if [ "$music" = off ]; then pupil_click 675 7875; fi # the music off
    echo "$w"
}
