#!/usr/bin/env bash
# How quickly the program shows its intro screen, against a bare Qt 6 window of the same size and
# kind (bench/bare_window.cpp) started the same way, and what the start costs in memory.
#
#   bench/startup-bench.sh [build-folder] [runs]
#
# One virtual display (Xvfb with openbox, as `make run` uses without a display) for the whole run;
# the two programs are launched by turns (bare, program, bare, program ...), `runs` times each
# (default 7), after one unmeasured launch of each to fill the file cache. For each launch:
#   - the time from launch to the window being on the screen: xdotool polls for the visible window
#     by its title ("METRIVO" for the intro, "BARE" for the yardstick) as fast as it can (a few ms
#     a poll), the clock read just before the poll that found it;
#   - peak resident memory (VmHWM of /proc/PID/status) read as soon as the window was found. The
#     program starts its audio and music engine right after the intro's first frame, so a poll
#     that comes late already counts some of that: the lowest reading is the closest;
#   - for the program: when the main menu ("  METRIVO") appears, its delay after the intro, and
#     the resident memory (VmRSS) 4 s later, at the menu with the music playing.
# Prints each figure's median with the machine's load average. The sound goes to SDL's dummy
# driver unless SDL_AUDIODRIVER says otherwise (the dummy driver runs the mixer and the music as a
# device would). Needs xvfb-run, openbox and xdotool. Not a test: the figures depend on the machine.
set -euo pipefail

now_ms() { date +%s%3N; }

# Launches one program from the build folder and prints "shown_ms hwm_kib [menu_ms rss_kib]".
measure() {
    local build="$1" program="$2" title="$3" menu="$4"
    local start pid t shown="" hwm="" menu_at="" rss=""
    cd "$build"
    start=$(now_ms)
    "./$program" >/dev/null 2>&1 &
    pid=$!
    while [ -z "$shown" ]; do
        t=$(now_ms)
        if xdotool search --onlyvisible --name "^${title}\$" >/dev/null 2>&1; then
            shown=$((t - start))
            hwm=$(awk '/^VmHWM/{print $2}' "/proc/$pid/status")
        elif [ $((t - start)) -gt 20000 ]; then
            break
        fi
    done
    if [ "$menu" = yes ] && [ -n "$shown" ]; then
        while [ -z "$menu_at" ]; do
            t=$(now_ms)
            if xdotool search --onlyvisible --name '^ .*METRIVO' >/dev/null 2>&1; then
                menu_at=$((t - start))
            elif [ $((t - start)) -gt 30000 ]; then
                break
            fi
            sleep 0.002
        done
        sleep 4
        rss=$(awk '/^VmRSS/{print $2}' "/proc/$pid/status")
    fi
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    echo "${shown:-none} ${hwm:-none} ${menu_at:-none} ${rss:-none}"
}

# Everything on the virtual display: prints one line per launch, "bare|program shown hwm menu rss".
inside() {
    local build="$1" runs="$2" i
    openbox >/dev/null 2>&1 &
    wm=$!
    trap 'kill "$wm" 2>/dev/null || true' EXIT
    sleep 1
    measure "$build" metrivo-bare-window BARE no >/dev/null
    measure "$build" metrivo METRIVO no >/dev/null
    for i in $(seq "$runs"); do
        echo "bare $(measure "$build" metrivo-bare-window BARE no)"
        echo "program $(measure "$build" metrivo METRIVO yes)"
    done
}
if [ "${1:-}" = "--inside" ]; then
    inside "$2" "$3"
    exit 0
fi

root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "$(dirname "${1:-$root/build-bench}")" && pwd)/$(basename "${1:-$root/build-bench}")"
runs="${2:-7}"
for tool in xvfb-run openbox xdotool; do
    command -v "$tool" >/dev/null || { echo "startup-bench: needs $tool" >&2; exit 2; }
done
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j2 --target metrivo metrivo-bare-window >/dev/null
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

load_before=$(cut -d' ' -f1-3 /proc/loadavg)
results=$(xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" --inside "$build" "$runs")

# Median of the numbers on stdin.
median() { sort -n | awk '{v[NR] = $1} END {if (NR == 0) print "none"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
column() { awk -v who="$1" -v col="$2" '$1 == who && $col != "none" {print $col}' <<<"$results"; }

bare_ms=$(column bare 2 | median)
intro_ms=$(column program 2 | median)
bare_hwm=$(column bare 3 | median)
intro_hwm=$(column program 3 | median)
intro_hwm_min=$(column program 3 | sort -n | head -1)
delay_ms=$(awk '$1 == "program" && $4 != "none" {print $4 - $2}' <<<"$results" | median)
menu_rss=$(column program 5 | median)

echo "METRIVO start-up benchmark: $build on Xvfb 1024x768 with openbox, SDL audio driver $SDL_AUDIODRIVER."
echo "Load average (1/5/15 min): $load_before before the run, $(cut -d' ' -f1-3 /proc/loadavg) after it."
echo "Launches alternate bare window, program, ...; $runs of each after one unmeasured launch."
echo
echo "Each launch (ms from launch to the window on screen; peak RSS then; menu at ms; RSS at menu):"
awk '{printf "  %-7s window %5s ms  peak %6s KiB  menu %6s ms  rss %6s KiB\n", $1, $2, $3, $4, $5}' <<<"$results"
echo
mib() { awk -v k="$1" 'BEGIN{if (k == "none") print "none"; else printf "%.1f", k / 1024}'; }
echo "Intro on screen: median $intro_ms ms after launch, bare Qt 6 window $bare_ms ms;" \
    "ratio $(awk -v a="$intro_ms" -v b="$bare_ms" 'BEGIN{printf "%.2f", a / b}')x (goal <= 1.15x)."
echo "  (xdotool polling for the visible window by its title; the clock read before each poll.)"
echo "Peak resident memory when the intro is on screen: median $(mib "$intro_hwm") MiB," \
    "lowest $(mib "$intro_hwm_min") MiB; bare window $(mib "$bare_hwm") MiB (goal <= 36 MiB)."
echo "  (VmHWM of /proc/PID/status read as soon as the window was found; a late poll also counts"
echo "  the start of the audio, which follows the intro's first frame: the lowest is the closest.)"
echo "Main menu after the intro: median $(awk -v d="$delay_ms" 'BEGIN{printf "%.3f", d / 1000}') s" \
    "(goal 3.0 +- 0.1 s)."
echo "  (the same polling for the visible main menu, \"  METRIVO\"; menu time minus intro time.)"
echo "Resident memory at the menu with music: median $(mib "$menu_rss") MiB (goal <= 60 MiB)."
echo "  (VmRSS of /proc/PID/status 4 s after the menu appeared, the name box open.)"
