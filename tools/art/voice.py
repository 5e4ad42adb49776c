"""Spoken words: a speech synthesizer, then trimming, resampling to 44.1 kHz and one loudness for every word.

    import voice
    voice.speak("butterfly", "/tmp/butter.wav")

speaks one word or short phrase with the suite's voice into a 16-bit mono WAVE file at RATE. The
voice was chosen by measurement among those Debian offers (tools/art/voice_survey.py compares
them); a synthesizer or voice that is missing is an error, never a silent change of voice.
"""

import array
import math
import os
import shutil
import subprocess
import sys
import tempfile
import wave

RATE = 44100
# Every word is brought to this loudness (RMS of its voiced part, dBFS), its peaks kept below PEAK.
TARGET_RMS_DB = -14.0
PEAK = 0.89


class VoiceError(RuntimeError):
    """The synthesizer or its voice is missing, or a tool failed; the message holds its stderr."""


def _run(command, what, stdin=None):
    """Runs a tool; its stderr is passed on (it is the build's log), and a failure raises with it."""
    result = subprocess.run(command, input=stdin, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if result.returncode != 0:
        raise VoiceError(f"{what} failed ({result.returncode}): {' '.join(command)}\n{result.stderr}")
    if result.stderr.strip():
        sys.stderr.write(f"{what}: {result.stderr}")


def _need(program):
    if not shutil.which(program):
        raise VoiceError(f"{program} is not installed (scripts/setup installs it)")


def _scheme_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


class Festival:
    """A Festival voice, e.g. the HTS voice of festvox-us-slt-hts; rate < 1 speaks more slowly,
    semitones raises the pitch."""

    def __init__(self, name, rate=1.0, semitones=0.0):
        self.name, self.rate, self.semitones = name, rate, semitones

    def check(self):
        _need("festival")
        voices = subprocess.run(["festival", "-b", "(print (voice.list))"], capture_output=True, text=True).stdout
        if self.name not in voices.replace("(", " ").replace(")", " ").split():
            raise VoiceError(f"festival has no voice {self.name} (is its festvox package installed?)")

    def synthesize(self, text, path):
        params = ""
        if self.name.endswith("_hts"):
            params = (f'(set! hts_engine_params (append hts_engine_params (list (list "-r" {self.rate}) '
                      f'(list "-fm" {self.semitones}))))')
        elif self.rate != 1.0:
            params = f"(Parameter.set 'Duration_Stretch {1 / self.rate})"
        script = (f"(voice_{self.name}) {params} "
                  f"(utt.save.wave (utt.synth (Utterance Text {_scheme_string(text)})) {_scheme_string(path)} 'riff)")
        with tempfile.NamedTemporaryFile("w", suffix=".scm", delete=False) as f:
            f.write(script + "\n")
        try:
            _run(["festival", "-b", f.name], f"festival {self.name}")
        finally:
            os.unlink(f.name)


class Flite:
    """A voice of flite; flite speaks with another voice when the asked one is missing, so the
    voice is looked up first."""

    def __init__(self, name, stretch=1.0, pitch=None):
        self.name, self.stretch, self.pitch = name, stretch, pitch

    def check(self):
        _need("flite")
        listed = subprocess.run(["flite", "-lv"], capture_output=True, text=True).stdout
        if self.name not in listed.replace(":", " ").split():
            raise VoiceError(f"flite has no voice {self.name}")

    def synthesize(self, text, path):
        command = ["flite", "-voice", self.name, "--setf", f"duration_stretch={self.stretch}"]
        if self.pitch:
            command += ["--setf", f"int_f0_target_mean={self.pitch}"]
        _run(command + ["-t", text, "-o", path], f"flite {self.name}")


class Espeak:
    def __init__(self, name, speed=150):
        self.name, self.speed = name, speed

    def check(self):
        _need("espeak-ng")

    def synthesize(self, text, path):
        _run(["espeak-ng", "-v", self.name, "-s", str(self.speed), "-w", path, text], f"espeak-ng {self.name}")


# The voices compared by voice_survey.py (docs/art.md gives its figures). flite's "slt", a little
# slower and higher than it speaks by itself, was understood best, and of the clear voices it has
# the highest, calmest pitch and the least hiss.
VOICES = {
    "festival-slt-hts": Festival("cmu_us_slt_arctic_hts", rate=0.87, semitones=2.0),
    "festival-slt-hts-plain": Festival("cmu_us_slt_arctic_hts"),
    "festival-kal": Festival("kal_diphone", rate=0.87),
    "festival-ked": Festival("ked_diphone", rate=0.87),
    "flite-slt": Flite("slt", stretch=1.15, pitch=190),
    "flite-slt-plain": Flite("slt"),
    "flite-awb": Flite("awb", stretch=1.15),
    "flite-rms": Flite("rms", stretch=1.15),
    "flite-kal16": Flite("kal16", stretch=1.15),
    "espeak-f3": Espeak("en-us+f3", speed=130),
    "espeak-annie": Espeak("en-us+Annie", speed=130),
}
VOICE = "flite-slt"

_checked = set()


def _trim_resample(src, dst):
    # -D: no dither, so the same input always gives the same bytes.
    _run(["sox", "-R", "-D", src, "-r", str(RATE), "-b", "16", "-c", "1", "-t", "raw", "-e", "signed", dst,
          "highpass", "60",
          # The start is cut with a low threshold and a short span, which keeps a weak first
          # sound such as the "f" of "five"; the end is cut as before.
          "silence", "1", "0.005", "0.3%", "reverse", "silence", "1", "0.02", "0.6%", "reverse",
          "rate", "-v", str(RATE)], "sox")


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


def write_pcm(path, samples, rate=RATE):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(samples.tobytes())


def speak(text, path, voice=VOICE):
    """Speaks text into path: trimmed, at RATE, at the suite's loudness. voice names one of VOICES."""
    synth = VOICES[voice]
    if voice not in _checked:
        synth.check()
        _checked.add(voice)
    with tempfile.TemporaryDirectory() as tmp:
        raw_wav = os.path.join(tmp, "voice.wav")
        raw = os.path.join(tmp, "voice.raw")
        synth.synthesize(text, raw_wav)
        if not os.path.isfile(raw_wav) or os.path.getsize(raw_wav) <= 44:
            raise VoiceError(f"{voice} wrote no sound for {text!r}")
        _trim_resample(raw_wav, raw)
        samples = array.array("h")
        with open(raw, "rb") as f:
            samples.frombytes(f.read())
    if not samples:
        raise VoiceError(f"{voice}: nothing left of {text!r} after trimming")
    write_pcm(path, _normalise(samples))
