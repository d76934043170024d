#!/usr/bin/env bash
# A teacher's folder, as a teacher uses the unpacked package's commands (ROOT/usr/bin): a folder
# with blanks in its name whose Data holds a 60-line Inhoud1a.txt in worksheet phrasings (UTF-8,
# LF, the name with a capital) and a note (tests/fixtures/klas).
# - metrivo-check there, with and without --streng: the same files checked, the capitalised file
#   used and said so, every line recomputed but the estimates with a number, no fout; the same
#   when the program is started there without the launcher; five
#   planted wrong answers each found with the right correction;
# - options never change what is checked: from a folder without Data the installed files; a
#   folder with part of the files laid over the installed ones, a class folder's Data, a complete
#   folder on its own (also after --); a name with a blank unquoted is told to be two folders;
#   --help on stdout, without the launcher's own options;
# - metrivo started there works on the teacher's Inhoud1a.txt as inhoud1a.txt.
# Usage: check_teacher_folder.sh ROOT SOURCE-FOLDER
set -euo pipefail
root=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
klas="$work/klas 5b"
mkdir -p "$work/home" "$work/tmp" "$work/plain" "$klas"
cp -r "$source/tests/fixtures/klas/Data" "$klas/"
export HOME="$work/home" TMPDIR="$work/tmp"
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"
check="$root/usr/bin/metrivo-check"
installed="$(cd "$root/usr/share/metrivo/Data" && pwd)"
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# Runs metrivo-check in folder $1 with the other arguments; output in $work/out, status in $status.
run() {
    local dir="$1"
    shift
    status=0
    (cd "$dir" && "$check" "$@") >"$work/out" 2>"$work/err" || status=$?
}

# 1. The teacher's folder, without and with --streng.
run "$klas"
cp "$work/out" "$work/plain.txt"
cat "$work/plain.txt"
[ "$status" -eq 0 ] || fail "metrivo-check in the teacher's folder exited with $status"
[ ! -s "$work/err" ] || fail "metrivo-check wrote on standard error: $(cat "$work/err")"
head -n 1 "$work/plain.txt" | grep -qxF "Data: eigen bestanden Inhoud1a.txt; de andere uit $installed." \
    || fail "the first line does not name the teacher's own file"
grep -qx 'Data/Inhoud1a.txt wordt gebruikt als inhoud1a.txt.' "$work/plain.txt" \
    || fail "the capitalised file is not said to be used"
grep -q ': fout: ' "$work/plain.txt" && fail "a fout in the teacher's right lines"
[ "$(grep -c 'niet nagerekend' "$work/plain.txt")" -eq 4 ] \
    && [ "$(grep -c 'schatting, niet nagerekend' "$work/plain.txt")" -eq 4 ] \
    || fail "other lines than the four estimates with a number were not recomputed"
grep -q '^Data/notities.txt:0: waarschuwing: wordt niet gebruikt' "$work/plain.txt" \
    || fail "the note in Data is not named as not used"
# Every finding is in the teacher's own folder.
grep -v '^Data[:/ ]' "$work/plain.txt" && fail "findings outside the teacher's Data"
run "$klas" --streng
[ "$status" -eq 1 ] || fail "metrivo-check --streng with warnings exited with $status"
diff <(head -n -1 "$work/plain.txt") <(head -n -1 "$work/out") \
    || fail "--streng checked other files than metrivo-check"

# The program itself, started there without the launcher, checks the same: the teacher's Data
# laid over the set installed beside it, not Data as a complete set.
status=0
(cd "$klas" && "$root/usr/lib/metrivo/metrivo-check") >"$work/direct.txt" 2>"$work/err" || status=$?
[ "$status" -eq 0 ] && diff "$work/plain.txt" "$work/direct.txt" \
    || fail "the program started directly in the teacher's folder checked other files ($status)"

# 2. Five wrong answers planted in five forms.
cp -r "$klas" "$work/fout"
sed -i -e '1s/|200|/|20|/' -e '6s/|1000|/|100|/' -e '12s/|75|/|57|/' -e '15s/|15|/|150|/' \
    -e '55s/|2|/|20|/' "$work/fout/Data/Inhoud1a.txt"
run "$work/fout"
[ "$status" -eq 1 ] || fail "metrivo-check with planted mistakes exited with $status"
[ "$(grep -c ': fout: ' "$work/out")" -eq 5 ] || fail "not five fouts: $(grep ': fout: ' "$work/out")"
for expected in \
    '1: fout: het antwoord klopt niet: 2 L is 200 cL, niet 20 cL (schrijf 200)' \
    '6: fout: het antwoord klopt niet: 1 liter is 1000 ml, niet 100 ml (schrijf 1000)' \
    '12: fout: het antwoord klopt niet: ¾ liter is 75 cl, niet 57 cl (schrijf 75)' \
    '15: fout: het antwoord klopt niet: anderhalve liter is 15 dl, niet 150 dl (schrijf 15)' \
    '55: fout: het antwoord klopt niet: 20 dl is 2 l, niet 20 l (schrijf 2)'; do
    grep -qxF "Data/Inhoud1a.txt:$expected" "$work/out" || fail "not found: $expected"
done

# 3. Options never change what is checked; a folder with part of the files is laid over the
# installed ones, a class folder's Data is checked, a complete folder on its own.
for args in "" "--streng"; do
    # shellcheck disable=SC2086 # no argument or one option
    run "$work/plain" $args
    [ "$status" -eq 0 ] && [ "$(cat "$work/out")" = "$installed: alles in orde." ] \
        || fail "metrivo-check $args from a folder without Data: $status $(cat "$work/out")"
done
run "$klas" Data
[ "$status" -eq 0 ] && diff <(tail -n +2 "$work/plain.txt") <(tail -n +2 "$work/out") >/dev/null \
    && head -n 1 "$work/out" | grep -qxF "Data: eigen bestanden Inhoud1a.txt; de andere uit $installed." \
    || fail "metrivo-check Data did not check the teacher's files over the installed ones: $(cat "$work/out")"
run "$work" "klas 5b"
[ "$status" -eq 0 ] \
    && head -n 1 "$work/out" | grep -qxF 'klas 5b: hierin staat een map Data; metrivo-check controleert klas 5b/Data.' \
    && grep -qxF 'klas 5b/Data/Inhoud1a.txt wordt gebruikt als inhoud1a.txt.' "$work/out" \
    || fail "metrivo-check \"klas 5b\" did not check the Data in it: $(cat "$work/out")"
run "$work" klas 5b
[ "$status" -eq 2 ] && [ ! -s "$work/out" ] \
    && grep -qF 'je gaf 2 mappen: "klas" en "5b"' "$work/err" \
    && grep -qF 'tussen aanhalingstekens: metrivo-check "klas 5b"' "$work/err" \
    || fail "metrivo-check klas 5b (unquoted): status $status, $(cat "$work/err")"
# A second class folder with everyday and cubic units (tests/fixtures/groep6b): no fout.
mkdir "$work/Groep 6b"
cp -r "$source/tests/fixtures/groep6b/Data" "$work/Groep 6b/"
run "$work" "Groep 6b"
[ "$status" -eq 0 ] && ! grep -q ': fout: ' "$work/out" \
    && [ "$(grep -c 'niet nagerekend' "$work/out")" -eq 4 ] \
    || fail "metrivo-check \"Groep 6b\": status $status, $(cat "$work/out")"
mkdir "$work/-map"
cp "$installed"/* "$work/-map/"
run "$work" --streng -- -map
[ "$status" -eq 0 ] && [ "$(cat "$work/out")" = "-map: alles in orde." ] \
    || fail "metrivo-check --streng -- -map: $status $(cat "$work/out") $(cat "$work/err")"
run "$klas" --help
[ "$status" -eq 0 ] && grep -q -- '--streng' "$work/out" && [ ! -s "$work/err" ] \
    && ! grep -q -e '--over' -e '--eigen' "$work/out" \
    || fail "metrivo-check --help: status $status, standard error $(cat "$work/err")"

# 4. The program started there reads the teacher's file as inhoud1a.txt.
source "$(dirname "$0")/started_program.sh"
started_program "$klas" "$root"
if [ -n "$pid" ]; then
    cwd=$(readlink "/proc/$pid/cwd")
    [ "$(readlink -f "$cwd/Data/inhoud1a.txt")" = "$klas/Data/Inhoud1a.txt" ] \
        || fail "the program's Data/inhoud1a.txt is not the teacher's Inhoud1a.txt"
    [ "$(readlink -f "$cwd/Data/lengte1a.txt")" = "$installed/lengte1a.txt" ] \
        || fail "the program's Data/lengte1a.txt is not the installed one"
    [ ! -e "$cwd/Data/notities.txt" ] && [ ! -e "$cwd/Data/Inhoud1a.txt" ] \
        || fail "files the program does not read were laid into its Data"
else
    fail "the launcher did not start the program from the teacher's folder"
fi
kill -TERM "$launcher"
wait "$launcher" 2>/dev/null || true
[ -z "$(ls -A "$work/tmp")" ] || fail "the launcher left its temporary folder behind"

[ "$failures" -eq 0 ] || exit 1
echo "check_teacher_folder: all checks passed"
