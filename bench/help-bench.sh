#!/usr/bin/env bash
# Builds and runs the help scroller benchmark: the time to compose one frame (backdrop copy, the
# lines, the copy onto the visible picture) over a whole pass of the shipped help text, at the
# size the help window takes on a 1920 x 1080 screen and on a 1024 x 768 one. Not a test: its
# figures depend on the machine.
#
#   bench/help-bench.sh [build-folder]
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-bench}"

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j2 --target metrivo-help-bench >/dev/null

export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
"$build/metrivo-help-bench" "$root/data/Data/Help.txt" 1920 1080
"$build/metrivo-help-bench" "$root/data/Data/Help.txt" 1024 768
