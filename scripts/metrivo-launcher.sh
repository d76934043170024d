#!/bin/sh
# Starts an installed METRIVO: installed as /usr/bin/metrivo, as /usr/bin/metrivo-check (a link
# to this script) for the data checker, and as /usr/bin/metrivo-vragen for the teacher's window.
#
# The program looks up its question files, ladder files and music below the working folder, and
# its pictures, sound effects and Help.txt below its own folder (<prefix>/lib/metrivo, where Data,
# Beeld and Geluid are links to <prefix>/share/metrivo). This script picks the working folder:
#
# - the installed data folder <prefix>/share/metrivo, when no layer changes a file;
# - otherwise a temporary folder in which the question and ladder files of the layers lie over the
#   installed ones: the school's set (/etc/metrivo/Data), over it this user's
#   ($XDG_DATA_HOME/metrivo/Data, normally ~/.local/share/metrivo/Data), over it a Data folder in
#   the folder it is started from (names in any letter case). They lie there as links, so the
#   program's error messages name the real file; likewise the MIDI tracks of a Geluid folder in
#   the start folder. A layer needs only the files that differ; none is ever written to, and the
#   temporary folder is removed when the program ends.
#
# metrivo-check: options (--streng, --help, ...) are passed on and never change which folder is
# checked. With a folder it checks that folder as given, relative to the folder it was started
# from; without one it checks exactly what the program would read when started here. Which file
# of which layer is used (also in another letter case) is decided in one place, the checker's
# --lagen (tools/check/Layers.h), for both the program and the check.
set -eu

self=$(readlink -f "$0")
prefix=$(cd "$(dirname "$self")/.." && pwd)
libdir="$prefix/lib/metrivo"
datadir="$prefix/share/metrivo"
checker="$libdir/metrivo-check"
here=$(pwd)

case "$(basename "$0")" in
    *vragen*) exec "$libdir/metrivo-vragen" "$@" ;;
    *check*) tool=metrivo-check ;;
    *) tool=metrivo ;;
esac

if [ "$tool" = metrivo-check ]; then
    # More than one folder (a name with a blank typed without quotes): the checker itself tells the
    # teacher what to do, from the arguments as given.
    folders=0
    options=yes
    for arg do
        if [ "$options" = yes ] && [ "$arg" = -- ]; then
            options=no
        elif [ "$options" = no ] || [ "${arg#-}" = "$arg" ] || [ "$arg" = - ]; then
            folders=$((folders + 1))
        fi
    done
    if [ "$folders" -gt 1 ]; then
        exec "$checker" "$@"
    fi
    # Options stay in "$@" in their order; the folder (at most one) is taken out. Everything after
    # "--" is a folder, also when it starts with "-".
    folder=""
    folders=0
    options=yes
    for arg do
        shift
        if [ "$options" = yes ] && [ "$arg" = -- ]; then
            options=no
        elif [ "$options" = yes ] && [ "${arg#-}" != "$arg" ] && [ "$arg" != - ]; then
            set -- "$@" "$arg"
        else
            folder=$arg
            folders=$((folders + 1))
        fi
    done
    if [ "$folders" -eq 1 ]; then
        exec "$checker" "$@" -- "$folder"
    fi
    exec "$checker" "$@" --over "$datadir/Data"
fi

# The program: the files of the layers that the checker takes, "our-name path" a line. Our names
# are plain ASCII without blanks, the path is absolute and runs to the end of the line; anything
# else is not used.
own=$("$checker" --lagen "$datadir/Data")
if [ -z "$own" ]; then
    cd "$datadir"
    exec "$libdir/metrivo" "$@"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/metrivo.XXXXXXXX")
child=""
cleanup() {
    rm -rf "$work"
}
forward() {
    if [ -n "$child" ]; then
        kill -s "$1" "$child" 2>/dev/null || true
    fi
}
trap cleanup EXIT
trap 'forward TERM' TERM
trap 'forward INT' INT
trap 'forward HUP' HUP

# The installed files as links in $work/Data and $work/Geluid, then the teacher's over them: the
# question and ladder files the checker named, and the MIDI tracks of a Geluid folder here.
lay_installed() {
    mkdir "$work/$1"
    for f in "$datadir/$1"/*; do
        if [ -f "$f" ]; then
            ln -s "$f" "$work/$1/$(basename "$f")"
        fi
    done
}
lay_installed Data
lay_installed Geluid
printf '%s\n' "$own" | while IFS= read -r line; do
    ours=${line%% *}
    path=${line#* }
    case "$ours" in
        "" | *[!A-Za-z0-9.]*) continue ;;
    esac
    case "$path" in
        /*) ln -sfn "$path" "$work/Data/$ours" ;;
    esac
done
if [ -d "$here/Geluid" ]; then
    for f in "$here"/Geluid/*.mid; do
        if [ -f "$f" ]; then
            ln -sfn "$f" "$work/Geluid/$(basename "$f")"
        fi
    done
fi

cd "$work"
"$libdir/metrivo" "$@" &
child=$!
# wait returns early when a signal arrives (and is forwarded); wait again until the program has
# ended and been reaped, so its own exit status is the one passed on.
set +e
while :; do
    wait "$child"
    status=$?
    kill -0 "$child" 2>/dev/null || break
done
exit "$status"
