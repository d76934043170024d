#!/usr/bin/env python3
"""Turns the note lists of assets/music/*.txt into the MIDI tracks of data/Geluid/.

Standard library only; the output depends on nothing but the note lists, so running
it twice gives the same bytes. The note-list format is described in
assets/music/README.md. Usage:

    make_music.py [--assets DIR] [--out DIR] [--check] [tune.txt ...]

--check writes nothing: it regenerates every track in memory and fails when a
committed file differs from what the note list gives.
"""

import argparse
import os
import re
import sys
from fractions import Fraction

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import smf  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))

NOTE_NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
QUALITIES = {
    "": (0, 4, 7),
    "m": (0, 3, 7),
    "7": (0, 4, 7, 10),
    "m7": (0, 3, 7, 10),
    "maj7": (0, 4, 7, 11),
    "6": (0, 4, 7, 9),
    "dim": (0, 3, 6),
    "sus4": (0, 5, 7),
}
BASS_LOW = 40  # E2: generated bass notes lie from here up one octave
HARMONY_LOW = 55  # G3: generated chords lie from here upwards


class NoteListError(Exception):
    pass


def fraction(text, where):
    try:
        value = Fraction(text)
    except (ValueError, ZeroDivisionError):
        raise NoteListError(f"{where}: '{text}' is not a number or fraction")
    if value <= 0:
        raise NoteListError(f"{where}: '{text}' must be more than 0")
    return value


def pitch_class(text, where):
    if not text or text[0] not in NOTE_NAMES:
        raise NoteListError(f"{where}: '{text}' is not a note name")
    pc = NOTE_NAMES[text[0]]
    for sign in text[1:]:
        if sign == "#":
            pc += 1
        elif sign == "b":
            pc -= 1
        else:
            raise NoteListError(f"{where}: '{text}' is not a note name")
    return pc % 12, len(text)


def pitch(text, where):
    """'C4' is middle C (60); 'F#5', 'Bb3'; 'n70' is MIDI note 70 (for percussion)."""
    if text.startswith("n") and text[1:].isdigit():
        return int(text[1:])
    m = re.fullmatch(r"([A-G][#b]?)(-?\d)", text)
    if not m:
        raise NoteListError(f"{where}: '{text}' is not a pitch such as C4, F#5 or Bb3")
    name, octave = m.groups()
    base = NOTE_NAMES[name[0]] + (1 if "#" in name else -1 if "b" in name else 0)
    value = 12 * (int(octave) + 1) + base
    if not 0 <= value <= 127:
        raise NoteListError(f"{where}: '{text}' is out of the MIDI range")
    return value


def chord(text, where):
    """'G', 'Em', 'D7', 'Am7', 'Cmaj7', 'Bdim', 'C/E' -> (bass pitch class, chord pitch classes)."""
    body, _, over = text.partition("/")
    root, used = pitch_class(body[:2] if len(body) > 1 and body[1] in "#b" else body[:1], where)
    quality = body[used:]
    if quality not in QUALITIES:
        raise NoteListError(f"{where}: unknown chord '{text}'")
    tones = [(root + i) % 12 for i in QUALITIES[quality]]
    bass = pitch_class(over, where)[0] if over else root
    return bass, tones


def voicing(tones):
    """Close voicing of the chord tones from HARMONY_LOW upwards, lowest first."""
    return sorted(HARMONY_LOW + (pc - HARMONY_LOW) % 12 for pc in tones)


def in_bass(pc):
    return BASS_LOW + (pc - BASS_LOW) % 12


class Voice:
    def __init__(self, name, fields, channel, where):
        self.name = name
        self.role = fields.pop("role", "part")
        if self.role not in ("lead", "part", "bass", "harmony"):
            raise NoteListError(f"{where}: role must be lead, part, bass or harmony")
        self.channel = int(fields.pop("channel", channel))
        self.program = int(fields.pop("program", 0))
        self.velocity = int(fields.pop("vel", 70))
        self.volume = int(fields.pop("vol", 100))
        self.pan = int(fields.pop("pan", 64))
        self.reverb = int(fields.pop("reverb", 40))
        self.gate = float(fields.pop("gate", 0.9))
        self.shift = int(fields.pop("shift", 0))
        self.line = fields.pop("line", name)
        if fields:
            raise NoteListError(f"{where}: unknown setting(s) {', '.join(sorted(fields))}")


class Tune:
    def __init__(self, path):
        self.path = path
        self.settings = {}
        self.voices = {}
        self.patterns = {}  # voice name ('' for all others) -> [(kind, offset, length)] of one bar
        self.sections = {}  # name -> {line name: [tokens...]}
        self.plays = []  # (line number, [section names], [voice names], velocity scale)
        self.ending = None  # (line number, chord text, units, [voice names])
        self.parse()

    # -- reading ---------------------------------------------------------------
    def parse(self):
        section = None
        with open(self.path, encoding="utf-8") as f:
            for number, raw in enumerate(f, 1):
                where = f"{os.path.basename(self.path)}:{number}"
                # '#' after a note letter is a sharp: only a '#' after a blank starts a comment.
                line = re.split(r"\s#", " " + raw.rstrip("\n"), maxsplit=1)[0].strip()
                if not line:
                    continue
                word, _, rest = line.partition(" ")
                rest = rest.strip()
                if word in ("title", "origin", "file"):
                    self.settings[word] = rest
                elif word in ("tempo", "tail"):
                    self.settings[word] = fraction(rest, where)
                elif word == "gain":
                    # dB for the whole tune, to bring the tracks to one loudness
                    self.settings[word] = float(rest)
                elif word in ("meter", "unit", "beat"):
                    self.settings[word] = rest
                    fraction(rest, where)
                elif word == "voice":
                    name, *pairs = rest.split()
                    fields = dict(p.split("=", 1) for p in pairs if "=" in p)
                    channel = len(self.voices) + (1 if len(self.voices) >= 9 else 0)
                    self.voices[name] = Voice(name, fields, channel, where)
                elif word == "accomp":
                    items = rest.split()
                    owner = items.pop(0) if items and "@" not in items[0] else ""
                    pattern = self.patterns.setdefault(owner, [])
                    for item in items:
                        m = re.fullmatch(r"(root|fifth|chord|low|mid|high|top)@([\d/]+):([\d/]+)", item)
                        if not m:
                            raise NoteListError(f"{where}: '{item}' is not kind@offset:length")
                        pattern.append((m[1], Fraction(m[2]), fraction(m[3], where)))
                elif word == "section":
                    section = self.sections.setdefault(rest, {})
                elif word == "play":
                    names, _, voices = rest.partition(":")
                    scale, voice_names = 1.0, []
                    for v in voices.split():
                        if v.startswith("vel*"):
                            scale = float(v[4:])
                        else:
                            voice_names.append(v)
                    self.plays.append((where, names.split(), voice_names, scale))
                elif word == "end":
                    what, _, voices = rest.partition(":")
                    name, units = what.split()
                    self.ending = (where, name, fraction(units, where), voices.split())
                elif section is not None and (
                    word in ("melody", "chords") or word in {v.line for v in self.voices.values()}
                ):
                    section.setdefault(word, []).append((where, rest))
                else:
                    raise NoteListError(f"{where}: cannot read '{line}'")
        for key in ("file", "tempo", "meter", "unit"):
            if key not in self.settings:
                raise NoteListError(f"{self.path}: '{key}' is missing")

    # -- timing ----------------------------------------------------------------
    @property
    def unit(self):
        return Fraction(self.settings["unit"])

    @property
    def bar_units(self):
        return Fraction(self.settings["meter"]) / self.unit

    def ticks(self, units):
        whole_notes = units * self.unit
        value = whole_notes * 4 * smf.DIVISION
        if value.denominator != 1:
            raise NoteListError(f"{self.path}: {units} units do not fall on a tick")
        return int(value)

    # -- bars ------------------------------------------------------------------
    def bars(self, lines):
        """Splits note lines into bars at '|': a list of (where, [tokens])."""
        bars = []
        for where, text in lines:
            for chunk in text.split("|"):
                tokens = chunk.split()
                if len(tokens) == 1 and re.fullmatch(r"\*\d+", tokens[0]):
                    # '*3' plays the bar before it three more times.
                    if not bars:
                        raise NoteListError(f"{where}: '{tokens[0]}' needs a bar before it")
                    bars.extend([(where, bars[-1][1])] * int(tokens[0][1:]))
                elif tokens:
                    bars.append((where, tokens))
        return bars

    def note_bar(self, where, tokens):
        """[(offset, length, [pitches])] of one bar; pitches empty for a rest."""
        notes, at = [], Fraction(0)
        for token in tokens:
            name, _, length = token.partition(":")
            length = fraction(length, where) if length else Fraction(1)
            if name == "-":
                if not notes:
                    raise NoteListError(f"{where}: a tie '-' needs a note before it in the bar")
                off, ln, p = notes[-1]
                notes[-1] = (off, ln + length, p)
            elif name == "r":
                notes.append((at, length, []))
            else:
                notes.append((at, length, [pitch(p, where) for p in name.split("+")]))
            at += length
        if at != self.bar_units:
            raise NoteListError(f"{where}: bar '{' '.join(tokens)}' lasts {at} units, not {self.bar_units}")
        return notes

    def chord_bar(self, where, tokens, previous):
        """[(offset, length, chord)] of one bar of chord symbols; '.' holds the chord before."""
        step = self.bar_units / len(tokens)
        out = []
        for i, token in enumerate(tokens):
            if token == ".":
                if previous is None:
                    raise NoteListError(f"{where}: '.' with no chord before it")
                current = previous
            else:
                current = chord(token, where)
            out.append((i * step, step, current))
            previous = current
        return out, previous

    # -- writing -----------------------------------------------------------------
    def render(self):
        song = smf.Song(self.settings.get("title", os.path.basename(self.path)))
        quarter_bpm = float(self.settings["tempo"] * Fraction(self.settings.get("beat", "1/4")) * 4)
        song.tempo(0, quarter_bpm)
        num, den = (int(x) for x in self.settings["meter"].split("/"))
        song.time_signature(0, num, den)
        # Channel volume works as 40 log10(value / 127) dB, so a gain of g dB scales it by 10^(g / 40).
        level = 10 ** (self.settings.get("gain", 0.0) / 40)
        tracks = {
            name: song.add_track(name, v.channel, v.program, min(127, round(v.volume * level)), v.pan, v.reverb)
            for name, v in self.voices.items()
        }
        beat_units = Fraction(self.settings.get("beat", "1/4")) / self.unit

        def velocity(voice, offset, scale):
            accent = 8 if offset == 0 else 3 if (offset / beat_units).denominator == 1 else 0
            return round((voice.velocity + accent) * scale)

        def sound(name, start, offset, length, pitches, scale):
            voice = self.voices[name]
            for p in pitches:
                tracks[name].note(
                    self.ticks(start + offset),
                    self.ticks(length) * voice.gate,
                    p + voice.shift,
                    velocity(voice, offset, scale),
                )

        start = Fraction(0)
        for where, names, voice_names, scale in self.plays:
            for v in voice_names:
                if v not in self.voices:
                    raise NoteListError(f"{where}: no voice '{v}'")
            for name in names:
                if name not in self.sections:
                    raise NoteListError(f"{where}: no section '{name}'")
                lines = self.sections[name]
                lengths = {k: len(self.bars(v)) for k, v in lines.items()}
                if len(set(lengths.values())) > 1:
                    raise NoteListError(f"{where}: section '{name}' has lines of different bar counts {lengths}")
                bar_count = next(iter(lengths.values()), 0)
                for v in voice_names:
                    voice = self.voices[v]
                    if voice.role == "lead":
                        source = "melody"
                    elif voice.role == "part":
                        source = voice.line
                    else:
                        source = "chords"
                    if source not in lines:
                        continue
                    previous = None
                    for index, (bw, tokens) in enumerate(self.bars(lines[source])):
                        bar_start = start + index * self.bar_units
                        if source != "chords":
                            for offset, length, pitches in self.note_bar(bw, tokens):
                                sound(v, bar_start, offset, length, pitches, scale)
                            continue
                        chords, previous = self.chord_bar(bw, tokens, previous)
                        pattern = self.patterns.get(v, self.patterns.get("", []))
                        for kind, offset, length in pattern:
                            bass, tones = next(c for o, ln, c in chords if o <= offset < o + ln)
                            if voice.role == "bass" and kind in ("root", "fifth"):
                                pc = bass if kind == "root" else (tones[0] + 7) % 12
                                sound(v, bar_start, offset, length, [in_bass(pc)], scale)
                            elif voice.role == "harmony" and kind not in ("root", "fifth"):
                                chord_notes = voicing(tones[:4])
                                picks = {
                                    "chord": chord_notes,
                                    "low": chord_notes[:1],
                                    "mid": chord_notes[1:2],
                                    "high": chord_notes[2:3],
                                    "top": chord_notes[-1:],
                                }[kind]
                                sound(v, bar_start, offset, length, picks, scale)
                start += bar_count * self.bar_units
        if self.ending:
            where, name, units, voice_names = self.ending
            bass, tones = chord(name, where)
            for v in voice_names:
                voice = self.voices[v]
                if voice.role == "bass":
                    pitches = [in_bass(bass)]
                elif voice.role == "harmony":
                    pitches = voicing(tones)
                else:
                    pitches = [72 + (tones[0] - 72) % 12]
                for p in pitches:
                    tracks[v].note(self.ticks(start), self.ticks(units) * 0.95, p + voice.shift, voice.velocity - 8)
            start += units
        tail = self.settings.get("tail", beat_units)
        end_tick = self.ticks(start + tail)
        seconds = float((start + tail) * self.unit * 4) * 60 / quarter_bpm
        return song.encode(end_tick), seconds


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--assets", default=os.path.join(ROOT, "assets", "music"))
    parser.add_argument("--out", default=os.path.join(ROOT, "data", "Geluid"))
    parser.add_argument("--check", action="store_true")
    parser.add_argument("tunes", nargs="*")
    args = parser.parse_args()
    tunes = args.tunes or sorted(
        os.path.join(args.assets, n) for n in os.listdir(args.assets) if n.endswith(".txt")
    )
    failed = False
    for path in tunes:
        try:
            tune = Tune(path)
            data, seconds = tune.render()
        except NoteListError as e:
            print(f"make_music: {e}", file=sys.stderr)
            failed = True
            continue
        target = os.path.join(args.out, tune.settings["file"])
        if args.check:
            with open(target, "rb") as f:
                same = f.read() == data
            print(f"{tune.settings['file']}: {'up to date' if same else 'DIFFERS from its note list'}")
            failed |= not same
        else:
            with open(target, "wb") as f:
                f.write(data)
            print(f"{tune.settings['file']}: {seconds:.1f} s, {len(data)} bytes")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
