#!/usr/bin/env bash
# The soak figures: resident memory of the test process at cycle 50 and cycle 1000 of opening and
# closing each screen (tests/app/soak_test.cpp, which also holds the 1 MiB bound), from a build
# folder (default build/), offscreen.
#
#   bench/soak-figures.sh [build-folder]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
cmake --build "$build" -j2 --target soak_test >/dev/null
QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy QTEST_FUNCTION_TIMEOUT=3600000 "$build/soak_test" 2>&1 | grep -E '^QINFO .*soak |soak |Totals'
