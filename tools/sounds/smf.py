"""A small Standard MIDI File writer (format 1), standard library only.

A Song holds a tempo track and one track per channel. Events are collected with
absolute tick times and written sorted, with running time turned into delta times.
At the same tick, note-offs come before note-ons, so a repeated note is cut and
struck again instead of being swallowed. Every channel track ends with
"all notes off" before its end-of-track event, so a track always ends cleanly.
"""

import struct

DIVISION = 480  # ticks per quarter note


def varlen(value):
    """The variable-length quantity of a delta time."""
    if value < 0:
        raise ValueError("negative delta time")
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append((value & 0x7F) | 0x80)
        value >>= 7
    return bytes(reversed(out))


# Sort order of events at one tick: meta and set-up first, note-offs, then note-ons.
_SETUP, _OFF, _ON, _END = 0, 1, 2, 3


class Track:
    def __init__(self, name, channel=None):
        self.name = name
        self.channel = channel
        self.events = []  # (tick, order, sequence, bytes)
        self._seq = 0

    def _add(self, tick, order, data):
        self.events.append((int(tick), order, self._seq, data))
        self._seq += 1

    def meta(self, tick, kind, data):
        self._add(tick, _SETUP, bytes([0xFF, kind]) + varlen(len(data)) + data)

    def program(self, tick, program):
        self._add(tick, _SETUP, bytes([0xC0 | self.channel, program & 0x7F]))

    def control(self, tick, number, value):
        self._add(tick, _SETUP, bytes([0xB0 | self.channel, number & 0x7F, value & 0x7F]))

    def note(self, tick, length, pitch, velocity):
        if not 0 <= pitch <= 127:
            raise ValueError(f"pitch {pitch} out of range in track {self.name}")
        velocity = max(1, min(127, int(velocity)))
        length = max(1, int(length))
        self._add(tick, _ON, bytes([0x90 | self.channel, pitch, velocity]))
        self._add(tick + length, _OFF, bytes([0x80 | self.channel, pitch, 0]))

    def chunk(self, end_tick):
        body = bytearray()
        body += varlen(0) + bytes([0xFF, 0x03]) + varlen(len(self.name)) + self.name.encode("ascii")
        now = 0
        for tick, _order, _seq, data in sorted(self.events):
            body += varlen(tick - now) + data
            now = tick
        end_tick = max(end_tick, now)
        if self.channel is not None:
            # All notes off and reset controllers, so nothing hangs when the track ends.
            body += varlen(end_tick - now) + bytes([0xB0 | self.channel, 123, 0])
            now = end_tick
        body += varlen(end_tick - now) + bytes([0xFF, 0x2F, 0x00])
        return b"MTrk" + struct.pack(">I", len(body)) + bytes(body)


class Song:
    def __init__(self, title):
        self.conductor = Track(title)
        self.tracks = []

    def tempo(self, tick, quarter_bpm):
        micros = round(60_000_000 / quarter_bpm)
        self.conductor.meta(tick, 0x51, micros.to_bytes(3, "big"))

    def time_signature(self, tick, numerator, denominator):
        power = denominator.bit_length() - 1
        clocks = 24 * 4 // denominator * (3 if denominator == 8 and numerator % 3 == 0 else 1)
        self.conductor.meta(tick, 0x58, bytes([numerator, power, clocks, 8]))

    def add_track(self, name, channel, program, volume=100, pan=64, reverb=40):
        track = Track(name, channel)
        track.control(0, 121, 0)  # reset controllers
        if channel != 9:
            track.program(0, program)
        track.control(0, 7, volume)
        track.control(0, 10, pan)
        track.control(0, 91, reverb)
        track.control(0, 93, 0)
        self.tracks.append(track)
        return track

    def encode(self, end_tick):
        header = b"MThd" + struct.pack(">IHHH", 6, 1, 1 + len(self.tracks), DIVISION)
        chunks = [self.conductor.chunk(end_tick)] + [t.chunk(end_tick) for t in self.tracks]
        return header + b"".join(chunks)
