#!/usr/bin/env bash
# Installs the Debian packages METRIVO needs to build, test and run.
# Idempotent: asks apt only for what is missing. Runs apt-get as root, or through sudo.
set -euo pipefail

packages=(
    # build
    cmake make g++ pkg-config clang-format
    # toolkit
    qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6svg6 qt6-translations-l10n
    # sound effects and music: SDL2_mixer decodes MIDI through FluidSynth
    libsdl2-dev libsdl2-mixer-dev libfluidsynth3 timgm6mb-soundfont
    # fonts: Arial's metric twin where Arial is missing
    fonts-liberation2 fontconfig
    # a virtual display for headless runs, and a small window manager that maximises windows
    xvfb xauth openbox
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$'; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    echo "install-deps: every package is present"
    exit 0
fi

echo "install-deps: installing ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
    as_root=()
elif command -v sudo >/dev/null 2>&1; then
    as_root=(sudo)
else
    echo "install-deps: need root or sudo to install: ${missing[*]}" >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
