#!/usr/bin/env bash
# Checks the unpacked package in ROOT: where its files lie, the desktop entry and the AppStream
# metadata with their validators, the icon sizes, and metrivo-check started from a teacher's
# folder (it checks the teacher's files laid over the installed ones).
# Usage: check_files.sh ROOT SOURCE-FOLDER
set -euo pipefail
root="$1"
source="$2"
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# The layout: programs in lib/metrivo with the data folders linked beside them, data in
# share/metrivo, the launcher in bin.
for f in usr/bin/metrivo usr/lib/metrivo/metrivo usr/lib/metrivo/metrivo-check usr/lib/metrivo/metrivo-vragen; do
    [ -x "$root/$f" ] || fail "$f is missing or not executable"
done
for link in metrivo-check metrivo-vragen; do
    [ "$(readlink "$root/usr/bin/$link")" = metrivo ] || fail "usr/bin/$link is not a link to metrivo"
done
# The audio module beside the program, exporting its entry alone; the program itself links none of
# the sound libraries (they are the module's, loaded after the first window), and the package
# depends on them through the module.
module="$root/usr/lib/metrivo/metrivo-audio.so"
[ -f "$module" ] || fail "usr/lib/metrivo/metrivo-audio.so is missing"
needed() { readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'; }
if needed "$root/usr/lib/metrivo/metrivo" | grep -E '^lib(SDL2|fluidsynth|asound)'; then
    fail "the program links sound libraries of its own"
fi
needed "$module" | grep -q '^libSDL2_mixer' || fail "the audio module does not link SDL2_mixer"
needed "$module" | grep -q '^libfluidsynth' || fail "the audio module does not link FluidSynth"
exported=$(nm -D --defined-only "$module" | awk '{print $3}')
[ "$exported" = metrivo_open_audio_1 ] || fail "the audio module exports more than its entry: $exported"
for sub in Data Beeld Geluid; do
    [ -d "$root/usr/share/metrivo/$sub" ] || fail "usr/share/metrivo/$sub is missing"
    [ "$(readlink -f "$root/usr/lib/metrivo/$sub")" = "$(readlink -f "$root/usr/share/metrivo/$sub")" ] \
        || fail "usr/lib/metrivo/$sub does not lead to usr/share/metrivo/$sub"
done
for f in Data/lengte1a.txt Data/schaal3.txt Data/Help.txt Beeld/meisje.gif Geluid/goed.wav Geluid/ballet.mid; do
    cmp -s "$root/usr/lib/metrivo/$f" "$source/data/$f" || fail "$f is not the shipped $f"
done
[ -f "$root/usr/share/doc/metrivo/copyright" ] || fail "copyright is missing"
for f in usr/share/doc/metrivo/changelog.gz usr/share/man/man1/metrivo.1.gz usr/share/man/man1/metrivo-check.1.gz \
    usr/share/man/man1/metrivo-vragen.1.gz usr/share/man/nl/man1/metrivo.1.gz \
    usr/share/man/nl/man1/metrivo-check.1.gz usr/share/man/nl/man1/metrivo-vragen.1.gz; do
    gzip -t "$root/$f" || fail "$f is not a gzip file"
done
# A Dutch teacher asks for the Dutch page and gets it; without a language, the English one.
for name in metrivo-check metrivo-vragen; do
    for lang in nl en; do
        page=$(MANPATH="$root/usr/share/man" MANWIDTH=80 man -L "$lang" "$name" 2>&1) || true
        case "$lang" in
            nl) heading=NAAM ;;
            *) heading=NAME ;;
        esac
        grep -qx "$heading" <<<"$page" || fail "man -L $lang $name does not show the $heading heading: $page"
    done
done

# Desktop entries (the program's, and the teacher's window's <id>.vragen.desktop) and AppStream
# metadata, as installed.
mapfile -t desktop < <(find "$root/usr/share/applications" -name '*.desktop' ! -name '*.vragen.desktop')
vragen=("$root"/usr/share/applications/*.vragen.desktop)
metainfo=("$root"/usr/share/metainfo/*.metainfo.xml)
[ ${#desktop[@]} -eq 1 ] && [ -f "${desktop[0]}" ] || fail "expected one desktop entry"
[ ${#vragen[@]} -eq 1 ] && [ -f "${vragen[0]}" ] || fail "expected one desktop entry for metrivo-vragen"
desktop-file-validate "${vragen[0]}" || fail "desktop-file-validate: $(basename "${vragen[0]}")"
grep -qx 'Exec=metrivo-vragen' "${vragen[0]}" && grep -q '^Categories=Education;' "${vragen[0]}" \
    || fail "the teacher's desktop entry: Exec or Categories"
grep -q '<binary>metrivo-vragen</binary>' "${metainfo[0]}" || fail "metainfo does not name metrivo-vragen"
[ ${#metainfo[@]} -eq 1 ] && [ -f "${metainfo[0]}" ] || fail "expected one metainfo file"
desktop-file-validate "${desktop[0]}" || fail "desktop-file-validate: $(basename "${desktop[0]}")"
appstreamcli validate --no-net --explain "${metainfo[0]}" || fail "appstreamcli validate: $(basename "${metainfo[0]}")"
grep -qx 'Categories=Education;Math;' "${desktop[0]}" || fail "desktop entry: Categories"
grep -qx 'Exec=metrivo' "${desktop[0]}" || fail "desktop entry: Exec"
icon=$(sed -n 's/^Icon=//p' "${desktop[0]}")
id=$(basename "${desktop[0]}" .desktop)
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "${metainfo[0]}" \
    || fail "metainfo does not launch $id.desktop"
grep -q '<summary xml:lang="nl">' "${metainfo[0]}" || fail "metainfo: no Dutch summary"

# The icons the entries name, in every size, each PNG of its own size.
for icon in "$icon" "$(sed -n 's/^Icon=//p' "${vragen[0]}")"; do
    [ -f "$root/usr/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "icon $icon.svg is missing"
    for size in 48 128 256; do
        png="$root/usr/share/icons/hicolor/${size}x${size}/apps/$icon.png"
        file "$png" | grep -q "PNG image data, $size x $size" || fail "$png is not a $size px PNG"
    done
done

# metrivo-check: the installed data from anywhere; a teacher's folder with one broken question
# file fails on that file only, and passes once it is repaired.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/plain" "$work/klas/Data" "$work/tmp"
export TMPDIR="$work/tmp"
# A desktop session has a runtime folder; without one Qt makes its own in TMPDIR.
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"
(cd "$work/plain" && "$root/usr/bin/metrivo-check") >"$work/plain.txt" || fail "metrivo-check on the installed data: $(cat "$work/plain.txt")"
head -n 59 "$source/data/Data/lengte1a.txt" >"$work/klas/Data/lengte1a.txt"
cp "$source/data/Data/massa2b.txt" "$work/klas/Data/"
status=0
(cd "$work/klas" && "$root/usr/bin/metrivo-check") >"$work/klas.txt" || status=$?
cat "$work/klas.txt"
[ "$status" -eq 1 ] || fail "metrivo-check in a folder with a short lengte1a.txt exited with $status"
grep -q '^Data/lengte1a.txt:' "$work/klas.txt" || fail "metrivo-check did not name Data/lengte1a.txt"
[ "$(grep -c '^Data/' "$work/klas.txt")" -eq "$(grep -c '^Data/lengte1a.txt:' "$work/klas.txt")" ] \
    || fail "metrivo-check found problems beyond the teacher's lengte1a.txt"
cp "$source/data/Data/lengte1a.txt" "$work/klas/Data/lengte1a.txt"
before=$(find "$work/klas" -printf '%p %s %T@\n' | sort)
(cd "$work/klas" && "$root/usr/bin/metrivo-check") >"$work/klas.txt" || fail "metrivo-check on a repaired folder: $(cat "$work/klas.txt")"
[ "$(find "$work/klas" -printf '%p %s %T@\n' | sort)" = "$before" ] \
    || fail "metrivo-check changed the teacher's folder"
[ -z "$(ls -A "$work/tmp")" ] || fail "the launcher left its temporary folder behind: $(ls -A "$work/tmp")"
# The same folder given by name: laid over the installed files as well, and said so.
(cd "$work/klas" && "$root/usr/bin/metrivo-check" Data) >"$work/klas.txt" \
    || fail "metrivo-check Data on the teacher's partial folder: $(cat "$work/klas.txt")"
head -n 1 "$work/klas.txt" | grep -q '^Data: eigen bestanden lengte1a.txt, massa2b.txt; de andere uit ' \
    || fail "metrivo-check Data does not say it lays the folder over the installed files: $(cat "$work/klas.txt")"

[ "$failures" -eq 0 ] || exit 1
echo "check_files: all checks passed"
