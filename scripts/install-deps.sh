#!/usr/bin/env bash
# Installs the Debian packages METRIVO needs to build, test and run.
set -euo pipefail

packages=(
    # build
    cmake make g++ pkg-config clang-format
    # fuzzing: clang with libFuzzer and its sanitizer runtimes (the sanitizer tests use g++'s)
    clang libclang-rt-14-dev
    # toolkit
    qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6svg6 qt6-translations-l10n
    # sound effects and music: SDL2_mixer decodes MIDI through FluidSynth
    libsdl2-dev libsdl2-mixer-dev libfluidsynth3 timgm6mb-soundfont
    # fonts: Arial's metric twin where Arial is missing
    fonts-liberation2 fontconfig
    # a virtual display for headless runs, and a small window manager that maximises windows
    xvfb xauth openbox
)

exec "$(dirname "$0")/install-packages.sh" install-deps "${packages[@]}"
