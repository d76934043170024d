#!/usr/bin/env python3
"""Synthesises the three sound effects of data/Geluid from assets/sounds/effects.ini.

Standard library only (wave, struct, math); noise comes from a fixed-seed generator
of our own, so the output is the same bytes on every run. Usage:

    make_effects.py [--params FILE] [--out DIR] [--check]

--check writes nothing and fails when a committed WAV differs from what the
parameters give.
"""

import argparse
import configparser
import io
import math
import os
import sys
import wave

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))


def parse_list(text):
    """'a : b, c : d' -> [[a, b], [c, d]] as floats; 'x at y for z' splits on the words too."""
    items = []
    for item in text.split(","):
        words = item.replace(":", " ").replace(" at ", " ").replace(" for ", " ").split()
        items.append([float(w) for w in words])
    return items


def bells(p, n, rate):
    out = [0.0] * n
    attack, decay = p.getfloat("attack"), p.getfloat("decay")
    partials = parse_list(p["partials"])
    for freq, start in parse_list(p["notes"]):
        first = int(start * rate)
        for i in range(first, n):
            t = (i - first) / rate
            rise = 0.5 - 0.5 * math.cos(math.pi * t / attack) if t < attack else 1.0
            value = 0.0
            for ratio, level, speed in partials:
                value += level * math.exp(-t / (decay * speed)) * math.sin(2 * math.pi * freq * ratio * t)
            out[i] += rise * value
    return out


def tones(p, n, rate):
    out = [0.0] * n
    attack, release, fall = p.getfloat("attack"), p.getfloat("release"), p.getfloat("fall")
    partials = parse_list(p["partials"])
    notes = parse_list(p["notes"])
    for index, (freq, start, length) in enumerate(notes):
        first, count = int(start * rate), int(length * rate)
        phase = 0.0
        for k in range(count):
            i = first + k
            if i >= n:
                break
            t = k / rate
            if index == len(notes) - 1:
                f = freq * (fall ** (t / length))  # the last note sinks smoothly
            else:
                f = freq
            phase += 2 * math.pi * f / rate
            if t < attack:
                env = 0.5 - 0.5 * math.cos(math.pi * t / attack)
            elif t > length - release:
                env = 0.5 + 0.5 * math.cos(math.pi * (t - (length - release)) / release)
            else:
                env = 1.0 - 0.35 * (t - attack) / length  # a gentle sag while it holds
            out[i] += env * sum(level * math.sin(ratio * phase) for ratio, level in partials)
    return out


def click(p, n, rate):
    seed = p.getint("seed")
    tick, tick_decay = p.getfloat("tick"), p.getfloat("tick_decay")
    noise, noise_decay = p.getfloat("noise"), p.getfloat("noise_decay")
    alpha = 1 - math.exp(-2 * math.pi * p.getfloat("noise_cutoff") / rate)
    state, smooth, out = seed, 0.0, []
    for i in range(n):
        t = i / rate
        state = (1103515245 * state + 12345) % (1 << 31)  # fixed-seed noise of our own
        white = state / (1 << 30) - 1.0
        smooth += alpha * (white - smooth)
        out.append(
            math.exp(-t / tick_decay) * math.sin(2 * math.pi * tick * t)
            + noise * math.exp(-t / noise_decay) * smooth
        )
    return out


KINDS = {"bells": bells, "tones": tones, "click": click}


def finish(samples, p, rate):
    """Removes any DC offset, fades in and out to silence and scales to the peak level."""
    n = len(samples)
    mean = sum(samples) / n
    samples = [s - mean for s in samples]
    fade_in, fade_out = int(p.getfloat("fade_in") * rate), int(p.getfloat("fade_out") * rate)
    for i in range(fade_in):
        samples[i] *= 0.5 - 0.5 * math.cos(math.pi * i / fade_in)
    for i in range(fade_out):
        samples[n - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / fade_out)
    peak = max(abs(s) for s in samples)
    scale = 10 ** (p.getfloat("peak_db") / 20) * 32767 / peak
    return [int(round(s * scale)) for s in samples]


def render(p):
    rate = p.getint("rate")
    n = int(round(p.getfloat("length") * rate))
    samples = finish(KINDS[p["kind"]](p, n, rate), p, rate)
    buffer = io.BytesIO()
    with wave.open(buffer, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(b"".join(s.to_bytes(2, "little", signed=True) for s in samples))
    return buffer.getvalue()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--params", default=os.path.join(ROOT, "assets", "sounds", "effects.ini"))
    parser.add_argument("--out", default=os.path.join(ROOT, "data", "Geluid"))
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()
    config = configparser.ConfigParser(inline_comment_prefixes=None)
    config.read(args.params, encoding="utf-8")
    failed = False
    for name in config.sections():
        p = config[name]
        data = render(p)
        target = os.path.join(args.out, p["file"])
        if args.check:
            with open(target, "rb") as f:
                same = f.read() == data
            print(f"{p['file']}: {'up to date' if same else 'DIFFERS from its parameters'}")
            failed |= not same
        else:
            with open(target, "wb") as f:
                f.write(data)
            print(f"{p['file']}: {p.getfloat('length'):.3f} s, {len(data)} bytes")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
