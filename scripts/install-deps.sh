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
    # the teacher's window prints its question sets and writes them as PDF (Qt's print support)
    libqt6printsupport6
    # the translation step of the build (qt_add_translations): lupdate and lrelease, and their
    # CMake package
    qt6-l10n-tools qt6-tools-dev
    # the window manager's hints on X11 (no minimise), written through xcb
    libxcb1-dev
    # sound: SDL2_mixer for the device and the effects, FluidSynth and its SoundFont for the music,
    # libasound's headers to keep its messages quiet
    libsdl2-dev libsdl2-mixer-dev libfluidsynth-dev timgm6mb-soundfont libasound2-dev
    # the sound test against real sound servers, each with a null sink recorded from its monitor:
    # PulseAudio; PipeWire with its session manager and its PulseAudio server, on a D-Bus session
    # bus of their own (pipewire-pulse lives beside pulseaudio; pipewire-alsa and
    # pipewire-audio-client-libraries, which are not listed here, would remove pulseaudio)
    pulseaudio pulseaudio-utils pipewire wireplumber pipewire-pulse dbus-daemon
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
    # the package check reads the Dutch manual page as a teacher does (man -L nl metrivo-check)
    man-db
    # the benchmarks find the program's windows and click through it (bench/program-bench.sh,
    # bench/idle-cpu.sh)
    xdotool
    # tests only: Python, whose own parser reads the tables of the generator scripts so a test can
    # hold them to the quantity rows (tests/core/generator_tables.py)
    python3
    # tests only: Qt's platform layer for the accessibility test (private headers, as Qt's own
    # tests use them), and the real screen reader with what it needs, which the speech test runs
    # beside the program (tests/app/orca_speech_test.sh): Orca, the accessibility bus, a private
    # D-Bus session; never a dependency of the package
    qt6-base-private-dev orca at-spi2-core dbus
)

exec "$(dirname "$0")/install-packages.sh" install-deps "${packages[@]}"
