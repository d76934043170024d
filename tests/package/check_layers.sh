#!/usr/bin/env bash
# The layers of question sets, through the unpacked package's commands (ROOT/usr/bin): a set of the
# school's in /etc/metrivo/Data and one of a user's in ~/.local/share/metrivo/Data. METRIVO started
# from the home folder (as the applications menu starts it) reads the user's file over the
# school's over the installed one, and metrivo-check there names the same files (the school's
# lengte1a.txt, under the user's, is not read and not named).
#
# The school's folder is the real /etc/metrivo/Data, in a private mount namespace whose /etc is a
# copy: the machine's own /etc is never written, and tests running beside this one do not see the
# set. Where no mount namespace can be made, METRIVO_SCHOOL_DATA points to a folder of the test's.
# Usage: check_layers.sh ROOT SOURCE-FOLDER
set -euo pipefail
root=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)

if [ -z "${METRIVO_LAYERS_PRIVATE:-}" ] && unshare -m --propagation private true 2>/dev/null; then
    METRIVO_LAYERS_PRIVATE=1 exec unshare -m --propagation private bash "$0" "$@"
fi

export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [ -n "${METRIVO_LAYERS_PRIVATE:-}" ]; then
    cp -a /etc "$work/etc"
    mount --bind "$work/etc" /etc
    school=/etc/metrivo/Data
else
    echo "check_layers: no private mount namespace; the school's set through METRIVO_SCHOOL_DATA"
    school="$work/school"
    export METRIVO_SCHOOL_DATA="$school"
fi
unset XDG_DATA_HOME
export HOME="$work/home" TMPDIR="$work/tmp"
user="$HOME/.local/share/metrivo/Data"
mkdir -p "$school" "$user" "$TMPDIR"
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"
installed="$(cd "$root/usr/share/metrivo/Data" && pwd)"
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# The school changes lengte1a.txt and lengte1b.txt, the user lengte1a.txt again (in another
# letter case). Each file has one wrong answer on line 1, so the check shows which file it read.
wrong() { sed '1s/|[0-9,]*|/|7|/' "$installed/$1"; }
wrong lengte1a.txt >"$school/lengte1a.txt"
wrong lengte1b.txt >"$school/lengte1b.txt"
wrong lengte1a.txt >"$user/Lengte1a.txt"

# 1. metrivo-check from the home folder.
status=0
(cd "$HOME" && "$root/usr/bin/metrivo-check") >"$work/out" 2>"$work/err" || status=$?
cat "$work/out"
[ "$status" -eq 1 ] || fail "metrivo-check exited with $status"
[ ! -s "$work/err" ] || fail "metrivo-check wrote on standard error: $(cat "$work/err")"
expected="$user: bestanden van deze gebruiker Lengte1a.txt; de andere uit $school.
$school: bestanden van de school lengte1b.txt; de andere uit $installed.
$user/Lengte1a.txt wordt gebruikt als lengte1a.txt."
[ "$(head -n 3 "$work/out")" = "$expected" ] || fail "the first lines do not name the layers"
[ "$(grep -c ': fout: ' "$work/out")" -eq 2 ] \
    && grep -q "^$user/Lengte1a.txt:1: fout: het antwoord klopt niet" "$work/out" \
    && grep -q "^$school/lengte1b.txt:1: fout: het antwoord klopt niet" "$work/out" \
    || fail "the faults found are not those of the user's lengte1a and the school's lengte1b"

# 2. The program started from the home folder.
source "$(dirname "$0")/started_program.sh"
started_program "$HOME" "$root"
if [ -n "$pid" ]; then
    data="$(readlink "/proc/$pid/cwd")/Data"
    [ "$(readlink -f "$data/lengte1a.txt")" = "$user/Lengte1a.txt" ] \
        || fail "the program's lengte1a.txt is not the user's"
    [ "$(readlink -f "$data/lengte1b.txt")" = "$school/lengte1b.txt" ] \
        || fail "the program's lengte1b.txt is not the school's"
    [ "$(readlink -f "$data/lengte2a.txt")" = "$installed/lengte2a.txt" ] \
        || fail "the program's lengte2a.txt is not the installed one"
else
    fail "the launcher did not start the program from the home folder"
fi
kill -TERM "$launcher"
wait "$launcher" 2>/dev/null || true
[ -z "$(ls -A "$TMPDIR")" ] || fail "the launcher left its temporary folder behind"

[ "$failures" -eq 0 ] || exit 1
echo "check_layers: all checks passed"
