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

# What Orca said, one utterance a line: an utterance of several lines (a notification of a whole
# page) goes on in the debug file on indented lines up to its closing quote and voice settings.
speech() {
    awk '
        /SPEECH OUTPUT: / {
            if (open) print text
            sub(/^.*SPEECH OUTPUT: /, "")
            text = $0
            open = $0 !~ /\x27 ?\{\x27/
            if (!open) print text
            next
        }
        open {
            sub(/^ +/, "")
            text = text " " $0
            if ($0 ~ /\x27 ?\{\x27/) {
                print text
                open = 0
            }
        }
    ' "$debug" 2>/dev/null
}

# Waits at most $1 seconds until Orca has said something containing $2 after what heard() marked.
said=0
hears() {
    local seconds=$1 text=$2
    local tries=$((seconds * 10))
    for _ in $(seq "$tries"); do
        if speech | tail -n +"$((said + 1))" | grep -qF -- "$text"; then
            echo "heard: $text"
            return 0
        fi
        sleep 0.1
    done
    fail "Orca did not say \"$text\" within $seconds seconds"
}
# Marks everything said so far as heard: the next check looks only at what follows.
heard() {
    said=$(speech | wc -l)
}

# What Orca said after the last heard(), one line each.
since() {
    speech | tail -n +"$((said + 1))"
}
# Fails when a line said since the last heard() holds $1 more than once, or $1 was said in more
# than one line: the pupil hears everything once.
once() {
    local lines
    lines=$(since | grep -cF -- "$1")
    [ "$lines" -le 1 ] || fail "Orca said \"$1\" $lines times"
    since | grep -F -- "$1" | awk -v t="$1" '{ n = split($0, parts, t); if (n > 2) exit 1 }' \
        || fail "Orca said \"$1\" twice in one line"
}
# A key, pressed as a pupil presses it after hearing the screen: not within the double-click
# interval of the screen's appearing (Qt's default 400 ms), which the program takes as the second
# press of a double press and refuses.
key() {
    sleep 0.5
    xdotool key --clearmodifiers "$@"
}

# Tabs ($1 Tab or shift+Tab) until Orca says a line containing $2 (a control's name), at most 40
# presses; each press waits until Orca has said something after echoing the key (which it echoes
# with a blank before the closing quote: 'tab ').
tab_to() {
    local direction=$1 name=$2
    for _ in $(seq 40); do
        heard
        key "$direction"
        for _ in $(seq 50); do
            since | awk "/' \\{/ { echo = 1; next } echo && /[^ ]'\\{/ { said = 1 } END { exit !said }" \
                && break
            sleep 0.1
        done
        if since | grep -qF -- "$name"; then
            echo "on: $name"
            return 0
        fi
    done
    fail "Tab did not reach \"$name\""
}

# The right answer of a question of a length screen finding the amount, as Orca said it
# ("Oefening 1 : Hoeveel mm is 21 m ? mm", "Oefening 1 : 1500 cm = m").
right_answer() {
    python3 - "$1" <<'PY'
import re, sys
from decimal import Decimal
power = {"km": 3, "hm": 2, "dam": 1, "m": 0, "dm": -1, "cm": -2, "mm": -3}
words = sys.argv[1].split(" : ", 1)[1].rstrip(".").split()
number = next(i for i, w in enumerate(words) if re.fullmatch(r"[0-9][0-9.,]*", w))
amount = Decimal(words[number].replace(".", "").replace(",", "."))
value = amount.scaleb(power[words[number + 1]] - power[words[-1]]).normalize()
text = format(value, "f")
print(text.replace(".", ","))
PY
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
hears 60 "JE NAAM IS"
heard
sleep 0.5
xdotool type --delay 50 "Sam"
key Return
hears 20 "hoofdmenu"

# The about screen says its text, and Escape is its button.
tab_to Tab "Over ZINDOR"
heard
key space
hears 20 "GEBRUIKSOVEREENKOMST"
hears 5 "1. "
hears 5 "2. "
once "1. "
heard
key Escape
hears 20 "hoofdmenu"

# lengte; in the chooser the arrows choose the way of practising, the group's name said at most once.
tab_to Tab "lengte"
heard
key space
hears 20 "de afmetingen zoeken"
hears 10 "Maak eerst een keuze :"
heard
key Down
hears 10 "de maten zoeken"
key Up
hears 10 "de afmetingen zoeken"
once "Maak eerst een keuze"
# The chooser's "Sluiten" (Escape) opens its exercise screen on "Starten".
heard
key Escape
hears 20 "Starten"

# A right answer, built and taken back on the keypad; "where am I" reads the answer with the button.
heard
key Return
hears 15 "Oefening 1 : "
question=$(since | grep -a "Oefening 1 : " | head -n1 | sed "s/^.*\(Oefening 1 : [^']*\).*$/\1/")
right=$(right_answer "$question") || fail "no answer to \"$question\""
heard
key 1
hears 10 "antwoord: 1"
key 8
hears 10 "antwoord: 18"
heard
key BackSpace
hears 10 "antwoord: 1"
heard
key Delete
hears 10 "antwoord leeg"
heard
key 7
hears 10 "antwoord: 7"
heard
key KP_Enter
hears 10 "antwoord: 7"
heard
key Delete
hears 10 "antwoord leeg"
heard
xdotool type --delay 50 "$right"
key Return
hears 15 "Goed ! Het juiste antwoord is : "
hears 5 "Je score is 2."

# A wrong answer after the countdown's warning at ten seconds left.
heard
key space
hears 15 "Oefening 2 : "
hears 25 "Nog 10 seconden."
heard
xdotool type --delay 50 "9999"
key Return
hears 15 "Fout ! Het juiste antwoord is : "
hears 5 "Je score is 2."

# A question left to time out.
heard
key space
hears 15 "Oefening 3 : "
hears 30 "De tijd is om. Fout ! Het juiste antwoord is : "
heard
key space
hears 15 "Oefening 4 : "

# The help speaks the icons by their names and the keys; Escape leaves it at once, and the open
# question is said again.
tab_to shift+Tab "HELP"
heard
key space
hears 20 "MUZIEK : aan / uit: de muziek aan of uit."
heard
key Escape
hears 20 "Oefening 4 : "
hears 5 "seconden."

# The ladder says its screen; its last line once; the prefix page says its lines and lets them be
# read one by one; back at the exercise the open question is said again.
tab_to shift+Tab "INFORMATIE over deze MATEN"
heard
key space
hears 20 "De eenheden: km, hm, dam, m, dm, cm, mm."
hears 5 "Bij lengtematen spreken we over een lijn."
heard
key Down
key Down
key Down
hears 10 "mm = millimeter is de kleinste eenheid."
once "mm = millimeter"
tab_to Tab "iets meer informatie"
heard
key space
hears 20 "k = kilo"
tab_to Tab "Uitleg over meten"
heard
key Down
hears 10 "Bepaalde hoeveelheden hebben een eigen naam"
heard
key Escape
hears 20 "mm = millimeter is de kleinste eenheid."
heard
key Escape
hears 20 "Oefening 4 : "

# The peek: what it shows and what it costs, then the score it left.
tab_to Tab "SPIEKEN"
heard
key space
hears 10 "Spieken kost 1 punt."
hears 20 "Na het spieken is je score 1."
# The countdown goes on after the peek: the question times out before the keys go elsewhere (a
# judgement takes the focus to "Volgende").
hears 30 "De tijd is om."

# Music off and on.
tab_to shift+Tab "MUZIEK : aan / uit"
heard
key space
hears 10 "muziek uit"
heard
key space
hears 10 "muziek aan"

# The settings panel: no time limit; closing it says that the series starts again, and why.
tab_to Tab "INSTELLINGEN"
heard
key space
hears 10 "20 seconden"
heard
key space
key Escape
hears 15 "Instellingen gesloten: 20 seconden uit. De reeks begint opnieuw."

# A whole series, answered wrong at once ("," is never right), to its end.
tab_to Tab "Starten"
for n in $(seq 20); do
    heard
    key Return
    hears 15 "Oefening $n : "
    heard
    key comma
    key Return
    # The last judgement waits for the end-of-series box to close.
    [ "$n" -lt 20 ] && hears 15 "Fout ! Het juiste antwoord is : "
done
hears 15 "EINDE VAN DE OEFENING !"
heard
key Return
hears 20 "Fout ! Het juiste antwoord is : "
hears 5 "Je eindscore is 0."

# Back to the menu, and the farewell.
tab_to shift+Tab "TERUG : naar het HOOFDMENU"
heard
key space
hears 20 "hoofdmenu"
tab_to shift+Tab "AFSLUITEN"
heard
key space
hears 15 "Bedankt, Sam. Vond je het de moeite waard ?"
echo "PASS"
