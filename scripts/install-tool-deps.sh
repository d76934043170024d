#!/usr/bin/env bash
# Installs the Debian packages needed only to regenerate and check generated data
# (tools/pictures renders the drawings into GIFs; tools/sounds writes the sounds and tracks,
# and sox and fluidsynth measure them; packaging/ renders the application icon and takes the
# screenshots shown in software centres).
# A build needs none of these: the generated files are committed under data/.
set -euo pipefail

packages=(
    # pictures: SVG drawings rendered and reduced to palette GIFs
    librsvg2-bin python3-pil
    # sound effects and music: generators, and rendering and measuring their output
    python3 sox fluidsynth timgm6mb-soundfont
    # screenshots: the program on a virtual display, clicked through and captured
    xvfb xauth openbox xdotool x11-utils imagemagick
)

exec "$(dirname "$0")/install-packages.sh" install-tool-deps "${packages[@]}"
