#!/usr/bin/env bash
# Renders the application icon's PNG sizes from metrivo.svg (rsvg-convert from librsvg2-bin, see
# scripts/install-tool-deps.sh). The PNGs are committed: a build or a package needs no renderer.
set -euo pipefail
cd "$(dirname "$0")"
for size in 48 128 256; do
    rsvg-convert --width "$size" --height "$size" --format png --output "metrivo-$size.png" metrivo.svg
done
