#!/usr/bin/env bash
# Installs the Debian packages METRIVO needs to build, test and run.
set -euo pipefail

packages=(
    # build; ccache keeps rebuilds short (the Makefile uses it when present)
    cmake make g++ pkg-config clang-format ccache
    # fuzzing: clang with libFuzzer and its sanitizer runtimes (the sanitizer tests use g++'s)
    clang libclang-rt-14-dev
    # toolkit, with its Wayland platform plugin for Wayland desktops
    qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6svg6 qt6-translations-l10n qt6-wayland
    # the window manager's hints on X11 (no minimise), written through xcb
    libxcb1-dev
    # sound: SDL2_mixer for the device and the effects, FluidSynth and its SoundFont for the music,
    # libasound's headers to keep its messages quiet
    libsdl2-dev libsdl2-mixer-dev libfluidsynth-dev timgm6mb-soundfont libasound2-dev
    # the sound test against a real sound server: PulseAudio with a null sink, recorded from its
    # monitor
    pulseaudio pulseaudio-utils
    # fonts: Arial's metric twin where Arial is missing
    fonts-liberation2 fontconfig
    # a virtual display for headless runs, and a small window manager that maximises windows
    xvfb xauth openbox
    # the Debian package (make package): CPack's dependency list comes from dpkg-shlibdeps and file
    dpkg-dev file
    # its checks in make test: lintian, the desktop-entry and AppStream validators, and the
    # unpacked program's windows and a screenshot on the virtual display; the same under a headless
    # Wayland compositor; dbus-launch, which libdbus would use to start a session bus of its own
    # where there is none (the tests show that the program never has it do so)
    lintian desktop-file-utils appstream x11-utils imagemagick weston dbus-x11
    # the benchmarks find the program's windows and click through it (bench/program-bench.sh,
    # bench/idle-cpu.sh)
    xdotool
)

exec "$(dirname "$0")/install-packages.sh" install-deps "${packages[@]}"
