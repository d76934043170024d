# Sourced by the package tests. started_program FOLDER ROOT: starts the installed launcher
# ROOT/usr/bin/metrivo in FOLDER (as the applications menu or a terminal there does) and sets
# `launcher` to the launcher's pid and `pid` to the program it started (empty when none appeared
# within 30 s). The caller ends the launcher with `kill -TERM "$launcher"`.
started_program() {
    local program
    program=$(readlink -f "$2/usr/lib/metrivo/metrivo")
    (cd "$1" && exec "$2/usr/bin/metrivo") &
    launcher=$!
    pid=""
    for _ in $(seq 1 300); do
        for candidate in $(ps -o pid= --ppid "$launcher" 2>/dev/null || true); do
            [ "$(readlink "/proc/$candidate/exe" 2>/dev/null)" = "$program" ] && pid=$candidate
        done
        [ -n "$pid" ] && break
        sleep 0.1
    done
}
