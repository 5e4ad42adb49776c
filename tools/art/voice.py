"""Spoken words: a speech synthesizer, then trimming, resampling and one loudness for every word."""

import array
import math
import os
import shutil
import subprocess
import tempfile
import wave

RATE = 22050
# Every word is brought to this loudness (RMS of its voiced part, dBFS), its peaks kept below PEAK.
TARGET_RMS_DB = -14.0
PEAK = 0.89


def _synthesize(text, path, slow):
    """Writes the synthesizer's own WAVE file; flite's "slt" voice is clearest, espeak-ng the fallback."""
    if shutil.which("flite"):
        subprocess.run(["flite", "-voice", "slt", "--setf", f"duration_stretch={slow}",
                        "--setf", "int_f0_target_mean=190", "-t", text, "-o", path],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    else:
        subprocess.run(["espeak-ng", "-v", "en-us+f3", "-s", str(int(150 / slow)), "-w", path, text],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def _trim_resample(src, dst):
    # -D: no dither, so the same input always gives the same bytes.
    subprocess.run(["sox", "-R", "-D", src, "-r", str(RATE), "-b", "16", "-c", "1", "-t", "raw", "-e", "signed", dst,
                    "highpass", "60",
                    # The start is cut with a low threshold and a short span, which keeps a weak first
                    # sound such as the "f" of "five"; the end is cut as before.
                    "silence", "1", "0.005", "0.3%", "reverse", "silence", "1", "0.02", "0.6%", "reverse",
                    "rate", "-v", str(RATE)],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def _normalise(samples):
    """Scales to the target RMS over the loud frames, limiting the peak; short fades against clicks."""
    frame = RATE // 50
    energies = []
    for i in range(0, len(samples), frame):
        chunk = samples[i:i + frame]
        energies.append(sum(s * s for s in chunk) / max(len(chunk), 1))
    loud = sorted(energies)[len(energies) // 3:] or energies
    rms = math.sqrt(sum(loud) / max(len(loud), 1)) / 32768.0
    peak = max((abs(s) for s in samples), default=1) / 32768.0
    gain = 10 ** (TARGET_RMS_DB / 20) / max(rms, 1e-6)
    gain = min(gain, PEAK / max(peak, 1e-6))
    fade = RATE // 200
    out = array.array("h")
    n = len(samples)
    for i, s in enumerate(samples):
        g = gain * min(1.0, (i + 1) / fade, (n - i) / fade)
        out.append(max(-32767, min(32767, int(round(s * g)))))
    return out


def write_pcm(path, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(samples.tobytes())


def speak(text, path, slow=1.15):
    with tempfile.TemporaryDirectory() as tmp:
        raw_wav = os.path.join(tmp, "voice.wav")
        raw = os.path.join(tmp, "voice.raw")
        _synthesize(text, raw_wav, slow)
        _trim_resample(raw_wav, raw)
        samples = array.array("h")
        with open(raw, "rb") as f:
            samples.frombytes(f.read())
    write_pcm(path, _normalise(samples))
