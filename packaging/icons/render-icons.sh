#!/usr/bin/env bash
# Renders the PNG sizes of the application icons from metrivo.svg and metrivo-vragen.svg
# (rsvg-convert from librsvg2-bin, see scripts/install-tool-deps.sh). The PNGs are committed: a build or a package needs no renderer.
set -euo pipefail
cd "$(dirname "$0")"
for icon in metrivo metrivo-vragen; do
    for size in 48 128 256; do
        rsvg-convert --width "$size" --height "$size" --format png --output "$icon-$size.png" "$icon.svg"
    done
done
