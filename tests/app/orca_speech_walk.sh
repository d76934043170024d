#!/usr/bin/env bash
# The walk of orca_speech_test.sh, inside its D-Bus session: starts the accessibility bus, the
# window manager, Orca and the program, presses the keys and checks what Orca says after each.
# Usage: orca_speech_walk.sh BUILD_DIR WORK_DIR
set -u
build=$1
work=$2
debug=$work/orca.debug
children=()

stop() {
    # Orca first, politely: it writes its debug file out as it ends.
    local pid
    for pid in "${children[@]}"; do
        kill -TERM "$pid" 2>/dev/null
    done
    for _ in $(seq 50); do
        local alive=0
        for pid in "${children[@]}"; do
            kill -0 "$pid" 2>/dev/null && alive=1
        done
        [ "$alive" = 0 ] && break
        sleep 0.1
    done
    for pid in "${children[@]}"; do
        kill -KILL "$pid" 2>/dev/null
    done
}
trap stop EXIT

fail() {
    echo "FAIL: $*"
    exit 1
}

# Waits at most $1 seconds until Orca has said a line containing $2 after line $3 of its output.
said=0
hears() {
    local seconds=$1 text=$2
    local tries=$((seconds * 10))
    for _ in $(seq "$tries"); do
        if grep -a "SPEECH OUTPUT" "$debug" 2>/dev/null | tail -n +"$((said + 1))" \
            | grep -qF -- "$text"; then
            echo "heard: $text"
            return 0
        fi
        sleep 0.1
    done
    fail "Orca did not say \"$text\" within $seconds seconds"
}
# Marks everything said so far as heard: the next check looks only at what follows.
heard() {
    said=$(grep -ac "SPEECH OUTPUT" "$debug" 2>/dev/null)
}

# A key, pressed as a pupil presses it after hearing the screen: not within the double-click
# interval of the screen's appearing (Qt's default 400 ms), which the program takes as the second
# press of a double press and refuses.
key() {
    sleep 0.5
    xdotool key --clearmodifiers "$@"
}

/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/atspi.log" 2>&1 &
children+=($!)
openbox >"$work/openbox.log" 2>&1 &
children+=($!)
# Orca will not start while another Orca of the same user runs anywhere on the machine (another
# session's, another test's): wait a while for it to end, then skip. It is never ours to stop.
for _ in $(seq 60); do
    pgrep -u "$(id -u)" -x orca >/dev/null || break
    sleep 1
done
if pgrep -u "$(id -u)" -x orca >/dev/null; then
    echo "SKIP: another Orca of this user is running"
    exit 77
fi
# Orca writes its debug file through Python's buffer, a line at a time only to a terminal: it runs
# on the pseudo-terminal of script(1), which copies every line to the file at once.
script --quiet --flush --command \
    "exec orca --disable speech --disable braille --debug-file /dev/stdout" "$debug" \
    >"$work/orca.log" 2>&1 </dev/null &
children=($! "${children[@]}")
for _ in $(seq 300); do
    grep -qa "ORCA: Starting registry" "$debug" 2>/dev/null && break
    sleep 0.1
done
if ! grep -qa "ORCA: Starting registry" "$debug" 2>/dev/null; then
    # Started at the same moment as another one after all.
    if grep -q "Another screen reader process is already running" "$work/orca.log" "$debug"; then
        echo "SKIP: another Orca of this user is running"
        exit 77
    fi
    fail "Orca did not start"
fi

(cd "$build" && exec ./metrivo) >"$work/program.log" 2>&1 &
children=($! "${children[@]}")

# The name box over the main menu.
hears 40 "JE NAAM IS"
heard
sleep 0.5
xdotool type --delay 50 "Sam"
key Return
hears 15 "hoofdmenu"
# lengte, then the chooser's "Sluiten" (Escape) opens its exercise screen on "Starten".
heard
key space
hears 15 "de afmetingen zoeken"
heard
key Escape
hears 15 "Starten"
heard
key Return
hears 10 "Oefening 1 : "
# The countdown's warning at ten seconds left, then a wrong answer.
hears 20 "Nog 10 seconden."
heard
xdotool type --delay 50 "9999"
key Return
hears 10 "Fout ! Het juiste antwoord is : "
hears 5 "Je score is 0."
# "Volgende" has the focus: the next question.
heard
key space
hears 10 "Oefening 2 : "
echo "PASS"
