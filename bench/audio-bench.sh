#!/usr/bin/env bash
# Builds and runs the audio benchmark: effect latency, CPU of the MIDI music, memory of the
# SoundFont and the player. Not a test: its figures depend on the machine.
#
#   bench/audio-bench.sh [build-folder] [-- extra arguments for metrivo-audio-bench]
#
# Uses data/Geluid/goed.wav and data/Geluid/cooleys.mid when they exist, generated stand-ins
# otherwise. Without a sound card set SDL_AUDIODRIVER=dummy (the default here when no
# SDL_AUDIODRIVER is given): SDL then paces the mixer by the clock as a device would.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-bench}"
shift $(( $# > 0 ? 1 : 0 ))
[ "${1:-}" = "--" ] && shift

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j2 --target metrivo-audio-bench >/dev/null

args=()
[ -f "$root/data/Geluid/goed.wav" ] && args+=(--wav "$root/data/Geluid/goed.wav")
[ -f "$root/data/Geluid/cooleys.mid" ] && args+=(--midi "$root/data/Geluid/cooleys.mid")

export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
exec "$build/metrivo-audio-bench" "${args[@]}" "$@"
