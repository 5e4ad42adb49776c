"""Compares the voices of voice.VOICES on the suite's words and prints one line per voice.

    /usr/bin/python3 tools/art/voice_survey.py [VOICE ...]

Each word is spoken as the build speaks it (voice.speak) and heard by pocketsphinx twice: with a
grammar of all the words, which gives the share understood, and with its general English model,
a harder test that tells clear voices from merely passable ones; the confidence is the
recogniser's posterior (0..1) of the words it heard right there, 0 for a word it got wrong. The sound is described by the median pitch, the spread
of pitch within the words (semitones; a flat voice sounds mechanical) and the share of energy
above 5 kHz (a hiss or buzz there sounds harsh to a child).
"""

import math
import os
import statistics
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import voice  # noqa: E402
from programs import numbolo  # noqa: E402

# The counting words and a set of picture-book words, some of them hard to hear apart.
EXTRA = ["apple", "ball", "cat", "dog", "egg", "frog", "goat", "hat", "igloo", "jam", "kite", "lion",
         "moon", "nest", "owl", "pig", "queen", "rain", "sun", "tiger", "umbrella", "van", "whale",
         "fox", "yak", "zebra", "bear", "pear", "mouse", "house", "boat", "coat"]
WORDS = [text for _, text in numbolo.WORDS] + EXTRA


def _canonical(text):
    return " ".join("".join(ch for ch in text.lower() if ch.isalpha() or ch == " ").split())


def _recognise(path16, grammar):
    command = ["pocketsphinx_continuous", "-infile", path16, "-time", "yes", "-logfn", os.devnull]
    if grammar:
        command += ["-jsgf", grammar]
    out = subprocess.run(command, capture_output=True, text=True, timeout=60).stdout.splitlines()
    words, confidence = [], []
    for line in out:
        parts = line.split()
        if len(parts) == 4 and parts[0] not in ("<s>", "</s>", "<sil>", "[NOISE]"):
            try:
                confidence.append(float(parts[3]))
                words.append(parts[0].split("(")[0])
            except ValueError:
                pass
    return " ".join(words), confidence


def _samples(path, rate):
    raw = subprocess.run(["sox", path, "-r", str(rate), "-c", "1", "-b", "16", "-e", "signed", "-t", "raw", "-"],
                         capture_output=True, check=True).stdout
    return [int.from_bytes(raw[i:i + 2], "little", signed=True) for i in range(0, len(raw) - 1, 2)]


def _pitches(path):
    """Pitch in Hz of the voiced 40 ms frames, by autocorrelation at 8 kHz."""
    x = _samples(path, 8000)
    found = []
    for start in range(0, len(x) - 320, 240):
        frame = x[start:start + 320]
        energy = sum(v * v for v in frame)
        if energy < 320 * 300 ** 2:
            continue
        best, lag = 0.0, 0
        for k in range(20, 115):  # 70..400 Hz
            r = sum(frame[i] * frame[i + k] for i in range(0, 320 - k, 2))
            if r > best:
                best, lag = r, k
        if lag and best / (energy / 2) > 0.45:
            found.append(8000 / lag)
    return found


def _level(path, *effects):
    text = subprocess.run(["sox", path, "-n", *effects, "stats"], capture_output=True, text=True).stderr
    for line in text.splitlines():
        if line.startswith("RMS lev dB"):
            return float(line.split()[3])
    return float("nan")


def survey(name, tmp):
    grammar = os.path.join(tmp, "words.jsgf")
    with open(grammar, "w") as f:
        f.write("#JSGF V1.0;\ngrammar words;\npublic <word> = "
                + " | ".join(f"( {_canonical(w)} )" for w in WORDS) + ";\n")
    right = right_free = 0
    confidence, pitch, spread, bright = [], [], [], []
    wrong = []
    for i, word in enumerate(WORDS):
        path = os.path.join(tmp, f"{name}-{i}.wav")
        voice.speak(word, path, name)
        heard16 = path + ".16k.wav"
        subprocess.run(["sox", path, "-r", "16000", heard16, "pad", "0.3", "0.3"], check=True)
        heard, _ = _recognise(heard16, grammar)
        if heard == _canonical(word):
            right += 1
        else:
            wrong.append(f"{word}->{heard or '?'}")
        free, conf = _recognise(heard16, None)
        right_free += free == _canonical(word)
        confidence.append(statistics.mean(conf) if conf and free == _canonical(word) else 0.0)
        p = _pitches(path)
        if p:
            pitch.append(statistics.median(p))
            if len(p) > 2:
                spread.append(12 * math.log2(max(p) / min(p)))
        bright.append(_level(path, "sinc", "5000") - _level(path))
    n = len(WORDS)
    return (f"{name:24} grammar {100 * right / n:5.1f}%  confidence {statistics.mean(confidence or [0]):.3f}  "
            f"open {100 * right_free / n:5.1f}%  pitch {statistics.median(pitch or [0]):4.0f} Hz  "
            f"spread {statistics.mean(spread or [0]):4.1f} st  above 5 kHz {statistics.mean(bright):6.1f} dB"
            f"\n{'':24} misheard: {', '.join(wrong) or 'none'}")


def main(argv):
    names = argv[1:] or list(voice.VOICES)
    with tempfile.TemporaryDirectory() as tmp:
        for name in names:
            try:
                print(survey(name, tmp), flush=True)
            except voice.VoiceError as e:
                print(f"{name:24} unavailable: {e}", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
