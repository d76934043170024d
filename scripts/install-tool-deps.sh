#!/usr/bin/env bash
# Installs the Debian packages needed only to regenerate and check generated data
# (tools/pictures renders the drawings into GIFs; tools/sounds writes the sounds and tracks,
# and sox and fluidsynth measure them).
# A build needs none of these: the generated files are committed under data/.
# Idempotent: asks apt only for what is missing. Runs apt-get as root, or through sudo.
set -euo pipefail

packages=(
    # pictures: SVG drawings rendered and reduced to palette GIFs
    librsvg2-bin python3-pil
    # sound effects and music: generators, and rendering and measuring their output
    python3 sox fluidsynth timgm6mb-soundfont
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$'; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    echo "install-tool-deps: every package is present"
    exit 0
fi

echo "install-tool-deps: installing ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
    as_root=()
elif command -v sudo >/dev/null 2>&1; then
    as_root=(sudo)
else
    echo "install-tool-deps: need root or sudo to install: ${missing[*]}" >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
