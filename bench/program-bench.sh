#!/usr/bin/env bash
# Runs the real program on a virtual display and measures what a pupil would notice of the
# music's start: when the intro window and the main menu appear (the menu is due 3.0 s after the
# intro), and the program's resident memory at the main menu with the music playing.
#
#   bench/program-bench.sh [build-folder] [soundfont.sf2 ...]
#
# Without SoundFont arguments it measures the program as it ships (its own choice of SoundFont,
# whatever /usr/share/sounds/sf2/default-GM.sf2 is). Each argument is measured once more with
# METRIVO_SOUNDFONT pointing at it, to show what a bigger SoundFont costs, e.g.
#   bench/program-bench.sh build-bench /usr/share/sounds/sf2/FluidR3_GM.sf2
# Needs xvfb-run and xdotool. Not a test: its figures depend on the machine.
set -euo pipefail

# One run, inside the virtual display: prints "intro menu rss" (seconds after launch, MiB).
measure_one() {
    cd "$1"
    local start pid intro="" menu="" now rss
    start=$(date +%s.%N)
    ./metrivo >/dev/null 2>&1 &
    pid=$!
    while [ -z "$menu" ]; do
        now=$(date +%s.%N)
        if awk -v n="$now" -v s="$start" 'BEGIN{exit !(n - s > 20)}'; then
            break
        fi
        if [ -z "$intro" ] && xdotool search --onlyvisible --name '^METRIVO$' >/dev/null 2>&1; then
            intro=$(awk -v n="$now" -v s="$start" 'BEGIN{printf "%.3f", n - s}')
        fi
        if xdotool search --onlyvisible --name '^ .*METRIVO' >/dev/null 2>&1; then
            menu=$(awk -v n="$now" -v s="$start" 'BEGIN{printf "%.3f", n - s}')
        fi
        sleep 0.005
    done
    # The music has been playing for a few seconds at the menu (and its name box).
    sleep 4
    rss=$(awk '/^VmRSS/{printf "%.1f", $2 / 1024}' "/proc/$pid/status")
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    echo "${intro:-none} ${menu:-none} $rss"
}
if [ "${1:-}" = "--inside" ]; then
    measure_one "$2"
    exit 0
fi

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-bench}"
shift $(( $# > 0 ? 1 : 0 ))
for tool in xvfb-run xdotool; do
    command -v "$tool" >/dev/null || { echo "program-bench: needs $tool" >&2; exit 2; }
done
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j2 --target metrivo >/dev/null
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

report() {
    local label="$1"
    shift
    local runs=3 i out intro menu rss
    echo "$label"
    for i in $(seq "$runs"); do
        out=$(env "$@" xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" --inside "$build")
        read -r intro menu rss <<<"$out"
        echo "  run $i: intro window at $intro s, main menu at $menu s after launch" \
            "(menu $(awk -v m="$menu" -v i="$intro" 'BEGIN{printf "%.2f", m - i}') s after the intro);" \
            "resident memory at the menu with music $rss MiB"
    done
}

echo "METRIVO program benchmark: the program in $build on Xvfb, SDL audio driver $SDL_AUDIODRIVER."
echo "How: xdotool polls every 5 ms for the visible intro window (title \"METRIVO\") and main menu"
echo "(title starting \"  METRIVO\", scrolled by the marquee); VmRSS from /proc/PID/status 4 s after the menu appeared."
echo "System default General MIDI SoundFont: $(readlink -f /usr/share/sounds/sf2/default-GM.sf2 2>/dev/null || echo none)"
echo "Budgets: menu 3.0 s after the intro (+- 0.1 s); resident memory <= 80 MiB as shipped."
echo
report "As shipped (the program's own SoundFont choice):" METRIVO_SOUNDFONT=
for font in "$@"; do
    echo
    report "With METRIVO_SOUNDFONT=$font ($(du -m "$font" | cut -f1) MB):" METRIVO_SOUNDFONT="$font"
done
