"""Synthesised sound effects: a short cheerful fanfare for a finished puzzle."""

import array
import math

import voice

RATE = voice.RATE


def _tone(freq, start, length, out, level, bright=0.35):
    n0, n = int(start * RATE), int(length * RATE)
    for i in range(n):
        t = i / RATE
        env = min(1.0, t / 0.012) * math.exp(-3.2 * t / length)
        v = math.sin(2 * math.pi * freq * t) + bright * math.sin(4 * math.pi * freq * t) \
            + bright * 0.4 * math.sin(6 * math.pi * freq * t)
        out[n0 + i] += level * env * v


def fanfare(path):
    """C E G, then a held high C chord: about 1.4 seconds."""
    total = 1.45
    buf = [0.0] * int(total * RATE + 1)
    notes = [(523.25, 0.0, 0.18), (659.25, 0.15, 0.18), (783.99, 0.30, 0.18), (1046.5, 0.45, 1.0)]
    for f, s, l in notes:
        _tone(f, s, l, buf, 0.28)
    for f in (523.25, 659.25, 783.99):
        _tone(f, 0.45, 1.0, buf, 0.12, 0.2)
    peak = max(abs(v) for v in buf) or 1.0
    fade = int(0.05 * RATE)
    samples = array.array("h")
    for i, v in enumerate(buf):
        g = min(1.0, (len(buf) - i) / fade)
        samples.append(int(round(v / peak * 0.85 * 32767 * g)))
    voice.write_pcm(path, samples)
