#!/usr/bin/env bash
# A classroom on one machine (a terminal server, a shared classroom server): N copies of the
# program, one per pupil, each on an exercise screen, and what each copy costs in memory and CPU.
#
#   bench/classroom-bench.sh [build-folder] [--copies "1 10 30"] [--seconds N] [--music on|off]
#
# The build folder (default build/) may also be a copy of the program with its data beside it.
# For each N (default 1, 10 and 30) a fresh virtual X display (Xvfb with openbox) is started, and
# N copies of the built program are started on it one after the other, each driven with xdotool
# the way a pupil would (name, "lengte", "Sluiten", the music off) to the first exercise screen,
# where it is left before "Starten" (the eyes and the scrolling caption run; nothing waits for the
# pupil's answer, so every copy is in the same state however long the others took to start).
# Then, with all N on their screens, it reads for each copy:
#   - private memory: Private_Clean + Private_Dirty of /proc/PID/smaps_rollup (what this copy
#     alone holds; what N copies need is about N times this);
#   - PSS: the private memory plus each shared page divided by the number of processes sharing it
#     (the libraries' code, the shared SoundFont pages are not: each copy loads its own);
#   - CPU: utime + stime from /proc/PID/stat over `--seconds` (default 20), as a share of one core.
# The X server's and the window manager's own work is not counted. The sound goes to SDL's dummy
# driver unless SDL_AUDIODRIVER says otherwise. Not a test: the figures depend on the machine.
set -euo pipefail

# The part that runs on the virtual display: prints one line per copy, "pid private pss rss ticks".
on_display() {
    local build="$1" copies="$2" seconds="$3" music="$4"
    cd "$build"
    # shellcheck source=bench/pupil.sh
    source "$(dirname "$0")/pupil.sh"
    pids=()
    trap 'kill "${pids[@]}" "${PUPIL_WM:-}" 2>/dev/null || true' EXIT
    pupil_start_wm
    local i pid
    for i in $(seq 1 "$copies"); do
        ./metrivo >/dev/null 2>&1 &
        pid=$!
        pids+=("$pid")
        pupil_to_exercise "$pid" "$music" >/dev/null
        echo "classroom: copy $i of $copies on its exercise screen" >&2
    done
    xdotool mousemove 700 100 # the cursor somewhere on the screen, then still
    sleep 3

    local hz ticks0=() ticks1=()
    hz=$(getconf CLK_TCK)
    for pid in "${pids[@]}"; do ticks0+=("$(awk '{ print $14 + $15 }' "/proc/$pid/stat")"); done
    sleep "$seconds"
    for pid in "${pids[@]}"; do ticks1+=("$(awk '{ print $14 + $15 }' "/proc/$pid/stat")"); done
    for i in "${!pids[@]}"; do
        pid=${pids[$i]}
        if ! kill -0 "$pid" 2>/dev/null; then
            echo "classroom: copy $((i + 1)) has ended; no figure" >&2
            return 1
        fi
        awk -v pid="$pid" -v t=$((ticks1[i] - ticks0[i])) '
            /^Rss:/ { rss = $2 } /^Pss:/ { pss = $2 }
            /^Private_(Clean|Dirty):/ { private += $2 }
            END { printf "%s %d %d %d %d\n", pid, private, pss, rss, t }' "/proc/$pid/smaps_rollup"
    done
    echo "hz $hz"
}

if [ "${1:-}" = "--on-display" ]; then
    shift
    on_display "$@"
    exit
fi

root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build"
copies_list="1 10 30"
seconds=20
music=off
while [ $# -gt 0 ]; do
    case "$1" in
    --copies) copies_list="$2"; shift 2 ;;
    --seconds) seconds="$2"; shift 2 ;;
    --music) music="$2"; shift 2 ;;
    -*) echo "classroom: unknown option $1" >&2; exit 2 ;;
    *) build="$(realpath "$1")"; shift ;;
    esac
done
if [ "$music" != on ] && [ "$music" != off ]; then
    echo "classroom: --music on or --music off" >&2
    exit 2
fi
for tool in xvfb-run openbox xdotool; do
    command -v "$tool" >/dev/null || { echo "classroom: $tool missing (scripts/install-deps.sh)" >&2; exit 1; }
done
# A build folder is brought up to date; a folder that only holds a built program is taken as is.
if [ -f "$build/CMakeCache.txt" ]; then
    cmake --build "$build" -j2 --target metrivo metrivo-audio >/dev/null
fi
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

echo "classroom: copies of $build on one Xvfb display each run (1024x768), exercise screen lengte 1"
echo "classroom: before Starten, music $music, SDL audio driver $SDL_AUDIODRIVER; CPU over $seconds s"
echo "classroom: SoundFont $(readlink -f "${METRIVO_SOUNDFONT:-/usr/share/sounds/sf2/TimGM6mb.sf2}")"
echo "classroom: $(nproc) processors; load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
for copies in $copies_list; do
    out=$(xvfb-run -a -s "-screen 0 1024x768x24" bash "$(realpath "$0")" --on-display \
        "$build" "$copies" "$seconds" "$music") || { echo "$out"; exit 1; }
    echo "$out" | awk -v n="$copies" -v s="$seconds" '
        $1 == "hz" { hz = $2; next }
        { k++; priv += $2; pss += $3; rss += $4; ticks += $5
          if (k == 1 || $2 < minp) minp = $2; if ($2 > maxp) maxp = $2 }
        END {
            printf "classroom: N = %2d: per copy private %.1f MiB (%.1f to %.1f), PSS %.1f MiB, RSS %.1f MiB;", n, priv / k / 1024, minp / 1024, maxp / 1024, pss / k / 1024, rss / k / 1024
            printf " CPU %.2f %% of one core per copy, %.1f %% in all\n", 100 * ticks / hz / s / k, 100 * ticks / hz / s }'
done
echo "classroom: load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
