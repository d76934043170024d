#!/bin/sh
# Starts an installed METRIVO: installed as /usr/bin/metrivo, and as /usr/bin/metrivo-check (a link
# to this script) for the data checker.
#
# The program looks up its question files, ladder files and music below the working folder, and
# its pictures, sound effects and Help.txt below its own folder (<prefix>/lib/metrivo, where Data,
# Beeld and Geluid are links to <prefix>/share/metrivo). This script picks the working folder:
#
# - the installed data folder <prefix>/share/metrivo, normally;
# - when the folder it is started from holds a Data folder with question or ladder files (a
#   teacher's own set, names in any letter case), a temporary folder in which those files are laid
#   over the installed ones (as links, so the program's error messages name the teacher's own
#   file), and likewise the MIDI tracks of a Geluid folder there. The teacher's folder needs only
#   the files that differ; it is never written to, and the temporary folder is removed when the
#   program ends.
#
# metrivo-check: options (--streng, --help, ...) are passed on and never change which folder is
# checked. With a folder it checks that folder as given, relative to the folder it was started
# from; without one it checks exactly what the program would read when started here. Which of a
# teacher's files are used (also in another letter case) is decided in one place, the checker's
# --eigen, for both the program and the check.
set -eu

self=$(readlink -f "$0")
prefix=$(cd "$(dirname "$self")/.." && pwd)
libdir="$prefix/lib/metrivo"
datadir="$prefix/share/metrivo"
checker="$libdir/metrivo-check"
here=$(pwd)

case "$(basename "$0")" in
    *check*) tool=metrivo-check ;;
    *) tool=metrivo ;;
esac

# A teacher's own Data folder here, unless it is the installed one itself.
teacher=no
if [ -d "$here/Data" ] && [ "$(readlink -f "$here/Data")" != "$(readlink -f "$datadir/Data")" ]; then
    teacher=yes
fi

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
    if [ "$teacher" = yes ]; then
        exec "$checker" "$@" --over "$datadir/Data" -- Data
    fi
    exec "$checker" "$@" -- "$datadir/Data"
fi

# The program: the teacher's files that the checker takes as ours, "our-name their-name" a line.
# Both names are plain ASCII without blanks; anything else is not used.
own=""
if [ "$teacher" = yes ]; then
    own=$("$checker" --eigen "$here/Data")
fi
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
printf '%s\n' "$own" | while read -r ours theirs; do
    case "$ours$theirs" in
        "" | *[!A-Za-z0-9.]*) continue ;;
    esac
    ln -sfn "$here/Data/$theirs" "$work/Data/$ours"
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
