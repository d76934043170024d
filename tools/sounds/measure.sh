#!/usr/bin/env bash
# Measures the generated sounds and tracks of data/Geluid, since nobody listens on a CI machine:
# each WAV's format, length, peak, DC offset and first and last sample (sox); each MIDI
# track rendered with FluidSynth and the General MIDI SoundFont, at FluidSynth's own gain
# and at gain 0.8 (the program's synthesizer gain), for length, peak and loudness.
# Fails when a WAV is not 16-bit PCM, is too long, clips (peak above -0.5 dBFS) or is
# nearly silent (peak below -14 dBFS), or starts or ends away from silence, or when a
# track is not 1 to 3 minutes long or clips. Whether an effect over the music clips at
# the program's volumes is measured by bench/music-bench.sh.
# Needs sox and fluidsynth: scripts/install-tool-deps.sh.
set -euo pipefail
cd "$(dirname "$0")/../.."
geluid=data/Geluid
font=/usr/share/sounds/sf2/TimGM6mb.sf2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
bad() { echo "  FAULT: $*"; status=1; }

for f in "$geluid"/*.wav; do
    enc=$(sox --i -e "$f"); bits=$(sox --i -b "$f"); rate=$(sox --i -r "$f"); len=$(sox --i -D "$f")
    stat=$(sox "$f" -n stat 2>&1)
    peak=$(awk '/Maximum amplitude/{a=$3} /Minimum amplitude/{b=-$3} END{m=(a>b?a:b); printf "%.2f", 20*log(m)/log(10)}' <<<"$stat")
    rms=$(awk '/RMS +amplitude/{printf "%.1f", 20*log($3)/log(10)}' <<<"$stat")
    mean=$(awk '/Mean +amplitude/{print $3}' <<<"$stat")
    ends=$(sox "$f" -t s16 - | od -An -td2 -v | tr -s ' ' '\n' | sed '/^$/d' | sed -n '1p;$p' | paste -sd' ')
    echo "$(basename "$f"): $enc $bits-bit $rate Hz, ${len} s, peak ${peak} dBFS, RMS ${rms} dBFS, mean $mean, first/last sample $ends"
    [ "$enc" = "Signed Integer PCM" ] && [ "$bits" = 16 ] || bad "not 16-bit PCM"
    awk -v l="$len" 'BEGIN{exit !(l < 1.0)}' || bad "longer than a second"
    awk -v p="$peak" 'BEGIN{exit !(p < -0.5 && p > -14)}' || bad "peak not between -14 and -0.5 dBFS"
    [ "$ends" = "0 0" ] || bad "does not start and end at silence"
done

for f in "$geluid"/*.mid; do
    name=$(basename "$f" .mid)
    for gain in 0.2 0.8; do
        fluidsynth -ni -q -g "$gain" -r 44100 -F "$work/$name.wav" "$font" "$f" >/dev/null 2>&1
        len=$(sox --i -D "$work/$name.wav")
        stat=$(sox "$work/$name.wav" -n stat 2>&1)
        peak=$(awk '/Maximum amplitude/{a=$3} /Minimum amplitude/{b=-$3} END{m=(a>b?a:b); printf "%.1f", 20*log(m)/log(10)}' <<<"$stat")
        rms=$(awk '/RMS +amplitude/{printf "%.1f", 20*log($3)/log(10)}' <<<"$stat")
        echo "$name.mid (gain $gain): $(printf '%.1f' "$len") s, peak ${peak} dBFS, RMS ${rms} dBFS"
        awk -v l="$len" 'BEGIN{exit !(l >= 60 && l <= 180)}' || bad "not 1 to 3 minutes long"
        awk -v p="$peak" 'BEGIN{exit !(p < -0.1)}' || bad "clips"
    done
done
exit $status
