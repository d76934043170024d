#!/usr/bin/env bash
# Builds and runs the music benchmark on the tracks and effects of data/Geluid:
#   levels: peaks of every track and effect at the program's gain and volumes, and the clipped
#           samples with each effect mixed over each track at every device buffer (budget 0);
#   live:   the real audio stack under a Qt event loop with a 1 ms pulse: the intro's 3 s timer,
#           the longest stall of that thread during ten track changes (budget 20 ms) and "O.K."
#           to the new track's first sound (budget 100 ms).
#   room:   what FluidSynth's reverb and chorus cost (share of a core while the music plays) and
#           how much they add to the sound, on cooleys.mid, ballet.mid and furelise2.mid.
#
#   bench/music-bench.sh [build-folder] [levels|live|both|room]
#
# Set METRIVO_SOUNDFONT to measure with another SoundFont, as the program would use it. Without a
# sound card SDL_AUDIODRIVER=dummy (the default here) paces the mixer by the clock as a device
# would. Not a test: the live figures depend on the machine and its load.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-bench}"
what="${2:-both}"

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j2 --target metrivo-music-bench >/dev/null

export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
status=0
if [ "$what" = room ]; then
    exec "$build/metrivo-music-bench" room "$root/data/Geluid"
fi
if [ "$what" != live ]; then
    "$build/metrivo-music-bench" levels "$root/data/Geluid" || status=1
    echo
fi
if [ "$what" != levels ]; then
    "$build/metrivo-music-bench" live "$root/data/Geluid" || status=1
fi
exit $status
