#!/usr/bin/env bash
# Idle cost of an exercise screen: the CPU the program uses while the pupil does nothing, with the
# watching eyes, the scrolling caption and the countdown running and the music switched off.
#
#   bench/idle-cpu.sh [build-folder] [--size WxH] [--seconds N] [--runs N] [--one-cpu]
#                     [--music on|off] [--shot file.png]
#
# Runs the built program from its build folder on a virtual X display (Xvfb with openbox, as
# `make run` does without a display), drives it with xdotool the way a pupil would (name, "lengte",
# "Sluiten", music off, "Starten"), then reads utime + stime of the process from /proc/PID/stat
# (and the threads' schedstat, finer) before and after N seconds (default 15; a question lasts
# 20 s, so the countdown runs throughout) and prints the share of one core, for the whole process
# and for each of its threads (by the thread's name: the user-interface thread is "metrivo", SDL's
# audio thread "SDLAudioP2" or alike). `--music on` leaves the music playing, to see its cost.
# The mouse stands still. The X server's own work is not counted. Not a test: the figure depends
# on the machine.
#
# The measurement is repeated `--runs` times (default 5), each on a fresh display, and the median
# is printed with the machine's load. An idle program is mostly waking up (its timers, the X
# server's replies and notices handed from Qt's X event thread to the user-interface thread), and
# what a wake-up costs depends on where the scheduler puts the threads: on a virtual machine a
# wake-up across processors can cost several times the work it wakes for, so single runs differ
# a lot. `--one-cpu` keeps the X server, the window manager and the program on one processor
# (taskset), which leaves the program's own work.
set -euo pipefail

# The part that runs on the virtual display.
on_display() {
    local build="$1" seconds="$2" shot="$3" music="$4"
    cd "$build"
    # shellcheck source=bench/pupil.sh
    source "$(dirname "$0")/pupil.sh"
    pid=""
    trap 'kill $pid "${PUPIL_WM:-}" 2>/dev/null || true' EXIT
    pupil_start_wm
    SDL_AUDIODRIVER=dummy ./metrivo >/dev/null 2>&1 &
    pid=$!

    local w
    w=$(pupil_to_exercise "$pid" "$music")
    pupil_click 1260 3720 # "Starten": the first question and its countdown
    xdotool mousemove 700 100 # the cursor somewhere on the screen, then still
    sleep 2

    # utime+stime of the whole process (clock ticks, dead threads included) and, finer, the run
    # time of each thread in ns from its schedstat (a thread that ends in between drops out).
    threads_ns() { cat /proc/"$pid"/task/*/schedstat 2>/dev/null | awk '{ n += $1 } END { printf "%d\n", n }'; }
    # One line per thread: id, run time in ns, name.
    per_thread() {
        local t
        for t in /proc/"$pid"/task/*; do
            printf '%s %s %s\n' "${t##*/}" "$(cut -d' ' -f1 "$t/schedstat" 2>/dev/null || echo 0)" \
                "$(tr ' ' '_' <"$t/comm" 2>/dev/null || echo '?')"
        done
    }
    local ticks0 ticks1 ns0 ns1 hz before after
    hz=$(getconf CLK_TCK)
    ticks0=$(awk '{ print $14 + $15 }' "/proc/$pid/stat")
    ns0=$(threads_ns)
    before=$(per_thread)
    sleep "$seconds"
    ticks1=$(awk '{ print $14 + $15 }' "/proc/$pid/stat")
    ns1=$(threads_ns)
    after=$(per_thread)
    if [ -n "$shot" ]; then import -window root "$shot"; fi
    if ! kill -0 "$pid" 2>/dev/null || [ "$(xdotool getactivewindow)" != "$w" ]; then
        echo "idle-cpu: the exercise screen did not stay up; no figure" >&2
        return 1
    fi
    awk -v t=$((ticks1 - ticks0)) -v hz="$hz" -v ns=$((ns1 - ns0)) -v s="$seconds" 'BEGIN {
        printf "idle-cpu: %.2f %% of one core (%.0f ms on the CPU in %d s, from the threads'"'"' schedstat)\n", 100 * ns / 1e9 / s, ns / 1e6, s
        printf "idle-cpu: %.2f %% of one core (%d ticks of 1/%d s utime+stime in %d s, from stat)\n", 100 * t / hz / s, t, hz, s }'
    # Each thread that lived through the whole interval, busiest first.
    awk -v s="$seconds" 'NR == FNR { start[$1] = $2; next }
        ($1 in start) { printf "idle-cpu:   thread %-16s %6.3f %% (%.1f ms)\n", $3, 100 * ($2 - start[$1]) / 1e9 / s, ($2 - start[$1]) / 1e6 }' \
        <(echo "$before") <(echo "$after") | sort -k4,4gr
}

if [ "${1:-}" = "--on-display" ]; then
    shift
    on_display "$@"
    exit
fi

root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build"
size=1024x768
seconds=15
runs=5
one_cpu=no
shot=""
music=off
while [ $# -gt 0 ]; do
    case "$1" in
    --size) size="$2"; shift 2 ;;
    --seconds) seconds="$2"; shift 2 ;;
    --runs) runs="$2"; shift 2 ;;
    --one-cpu) one_cpu=yes; shift ;;
    --shot) shot="$(realpath -m "$2")"; shift 2 ;;
    --music) music="$2"; shift 2 ;;
    -*) echo "idle-cpu: unknown option $1" >&2; exit 2 ;;
    *) build="$(realpath "$1")"; shift ;;
    esac
done
if [ "$seconds" -lt 10 ] || [ "$seconds" -gt 17 ]; then
    echo "idle-cpu: measure 10 to 17 s (the countdown of a question lasts 20 s)" >&2
    exit 2
fi
for tool in xvfb-run openbox xdotool; do
    command -v "$tool" >/dev/null || { echo "idle-cpu: $tool missing (scripts/install-deps.sh)" >&2; exit 1; }
done

cmake --build "$build" -j2 --target metrivo >/dev/null

if [ "$music" != on ] && [ "$music" != off ]; then
    echo "idle-cpu: --music on or --music off" >&2
    exit 2
fi

if ! [ "$runs" -ge 1 ] 2>/dev/null; then
    echo "idle-cpu: --runs takes a number of at least 1" >&2
    exit 2
fi
pin=()
if [ "$one_cpu" = yes ]; then pin=(taskset -c 0); fi

echo "idle-cpu: exercise screen lengte 1 on Xvfb $size, countdown running, music $music, mouse still;"
echo "idle-cpu: CPU of the process over $seconds s, $runs runs$([ "$one_cpu" = yes ] && echo ', all on one processor')"
echo "idle-cpu: load average (1/5/15 min) before: $(cut -d' ' -f1-3 /proc/loadavg)"
totals=()
for run in $(seq 1 "$runs"); do
    echo "idle-cpu: run $run"
    out=$("${pin[@]}" xvfb-run -a -s "-screen 0 ${size}x24" bash "$(realpath "$0")" --on-display \
        "$build" "$seconds" "$shot" "$music") || { echo "$out"; exit 1; }
    echo "$out"
    totals+=("$(echo "$out" | awk '/schedstat\)$/ { print $2; exit }')")
done
echo "idle-cpu: load average (1/5/15 min) after: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%s\n' "${totals[@]}" | sort -g | awk -v runs="$runs" '{ v[NR] = $1; all = all " " $1 }
    END { m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
          printf "idle-cpu: median %.2f %% of one core over %d runs (each, lowest first:%s)\n", m, runs, all }'
