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
#   teacher's own set), a temporary folder in which those files are laid over the installed ones
#   (as links), and likewise the MIDI tracks of a Geluid folder there. The teacher's folder needs
#   only the files that differ; it is never written to, and the temporary folder is removed when
#   the program ends.
#
# metrivo-check without arguments checks the Data folder that the program would read; with
# arguments it checks what it is given, relative to the folder it was started from.
set -eu

self=$(readlink -f "$0")
prefix=$(cd "$(dirname "$self")/.." && pwd)
libdir="$prefix/lib/metrivo"
datadir="$prefix/share/metrivo"
here=$(pwd)

case "$(basename "$0")" in
    *check*) tool=metrivo-check ;;
    *) tool=metrivo ;;
esac

if [ "$tool" = metrivo-check ] && [ $# -gt 0 ]; then
    exec "$libdir/metrivo-check" "$@"
fi

# The files a teacher may replace; Help.txt always comes from the installation.
is_question_or_ladder_file() {
    case "$1" in
        lengte[12][ab].txt | inhoud[12][ab].txt | massa[12][ab].txt | schaal[123].txt) return 0 ;;
    esac
    return 1
}

own_files=""
if [ -d "$here/Data" ] && [ "$here" != "$datadir" ]; then
    for f in "$here"/Data/*; do
        name=$(basename "$f")
        if [ -f "$f" ] && is_question_or_ladder_file "$name"; then
            own_files="$own_files Data/$name"
        fi
    done
fi

if [ -z "$own_files" ]; then
    cd "$datadir"
    if [ "$tool" = metrivo-check ]; then
        exec "$libdir/metrivo-check" "$datadir/Data"
    fi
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

# Lays one folder's files as links into $work/<sub>: first the installed ones, then the teacher's.
lay_over() {
    sub="$1"
    mkdir "$work/$sub"
    for f in "$datadir/$sub"/*; do
        if [ -f "$f" ]; then
            ln -s "$f" "$work/$sub/$(basename "$f")"
        fi
    done
    [ -d "$here/$sub" ] || return 0
    for f in "$here/$sub"/*; do
        name=$(basename "$f")
        [ -f "$f" ] || continue
        case "$sub/$name" in
            Data/*) is_question_or_ladder_file "$name" || continue ;;
            Geluid/*.mid) ;;
            *) continue ;;
        esac
        ln -sfn "$f" "$work/$sub/$name"
    done
}
lay_over Data
lay_over Geluid

cd "$work"
if [ "$tool" = metrivo-check ]; then
    echo "metrivo-check: eigen bestanden uit $here:$own_files; de rest uit $datadir/Data"
    "$libdir/metrivo-check" Data &
else
    "$libdir/metrivo" "$@" &
fi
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
