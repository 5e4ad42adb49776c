"""The background songs: traditional children's tunes arranged for melody, bass and a soft accompaniment."""

import math

import midi

NOTE = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def key(name):
    """'C4' is middle C (60); '#' and 'b' follow the letter."""
    k = NOTE[name[0]]
    rest = name[1:]
    while rest and rest[0] in "#b":
        k += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + k


def parse(melody):
    """'C4:1 D4:0.5 R:1' into (key or None, beats) pairs."""
    notes = []
    for token in melody.split():
        name, beats = token.split(":")
        notes.append((None if name == "R" else key(name), float(beats)))
    return notes


CHORDS = {
    "C": (0, 4, 7), "F": (5, 9, 12), "G": (7, 11, 14), "G7": (7, 11, 17), "Am": (9, 12, 16),
    "Dm": (2, 5, 9), "Em": (4, 7, 11), "D": (2, 6, 9),
}

# General MIDI programs, counted from 0.
MUSIC_BOX, VIBES, GLOCKEN, MARIMBA, XYLO = 10, 11, 9, 12, 13
NYLON, HARP, PIANO, CELESTA = 24, 46, 0, 8
FLUTE, CLARINET, OBOE, RECORDER, PICCOLO, WHISTLE = 73, 71, 68, 74, 72, 78
ACOUSTIC_BASS, PIZZICATO, TUBA, BASSOON = 32, 45, 58, 70
STRINGS, SOFT_STRINGS = 48, 49


# How loud each verse is played, as a share of full strength: a tune starts moderately, has a
# quiet verse and a strong one, and ends firmly, so that it does not drone on at one level.
DYNAMICS = [0.86, 0.72, 1.0, 0.8, 0.96, 0.9]


class Tune:
    def __init__(self, title, tempo, beats_per_bar, melody, chords, verses, accompaniment="arpeggio",
                 bass_program=ACOUSTIC_BASS, accomp_program=NYLON, transpose=0, pad=127):
        """transpose: semitones from the C major the melody and chords are written in; pad: the
        volume of the string pad, which brings tunes of quieter instruments to the same level."""
        self.pad = pad
        self.title = title
        self.tempo = tempo
        self.transpose = transpose
        self.bar = beats_per_bar
        self.melody = parse(melody)
        self.chords = chords.split()
        self.verses = verses  # melody program of each verse
        self.style = accompaniment
        self.bass_program = bass_program
        self.accomp_program = accomp_program

    def verse_beats(self):
        return sum(b for _, b in self.melody)


def arrange(tune, path):
    denominator = 8 if tune.bar == 3 else 4
    numerator = 6 if tune.bar == 3 else tune.bar
    song = midi.Song(tune.tempo, numerator, denominator)
    # Full channel volumes: the songs are rendered about -22 dBFS RMS, a little under the voice.
    mel = song.channel(0, tune.verses[0], volume=127, pan=60, reverb=50)
    bass = song.channel(1, tune.bass_program, volume=112, pan=58, reverb=30)
    acc = song.channel(2, tune.accomp_program, volume=104, pan=76, reverb=55)
    # A soft string pad holds each chord under the verses, the body a child hears from afar.
    pad = song.channel(3, SOFT_STRINGS, volume=tune.pad, pan=70, reverb=70)
    length = tune.verse_beats()
    assert abs(length - tune.bar * len(tune.chords)) < 1e-6, (tune.title, length, len(tune.chords))
    last_verse = len(tune.verses) - 1
    up = tune.transpose
    for v, program in enumerate(tune.verses):
        start = v * length
        if v:
            song.program(mel, start, program)
        dyn = DYNAMICS[v % len(DYNAMICS)] if v < last_verse else 1.0
        _swell(song, (mel, bass, acc, pad), start, length, tune.bar)
        t = start
        for k, beats in tune.melody:
            if k is not None:
                accent = 120 if abs((t - start) % tune.bar) < 1e-6 else 106
                high = 12 if program in (MUSIC_BOX, GLOCKEN, CELESTA) and k < 72 else 0
                song.note(mel, t, beats, k + up + high, accent * dyn)
            t += beats
        segments = _segments(tune)
        for i, (at, beats, name) in enumerate(segments):
            root = 48 + CHORDS[name][0] + up
            final = v == last_verse and i == len(segments) - 1
            _bass(song, bass, start + at, beats, root, final, dyn)
            _accompany(song, acc, start + at, beats, [60 + n + up for n in CHORDS[name]], tune.style, final, dyn)
            for n in CHORDS[name][:3]:
                song.note(pad, start + at, beats, 48 + n + up + (12 if n < 5 else 0), 88 * dyn)
    song.write(path)
    return song.seconds()


def _swell(song, channels, start, beats, bar):
    """Each verse rises towards its middle and falls back by the expression controller, bar by bar."""
    bars = max(1, int(round(beats / bar)))
    for b in range(bars):
        value = 110 + 17 * math.sin(math.pi * (b + 0.5) / bars)
        for ch in channels:
            song.controller(ch, start + b * bar, 11, value)


def _segments(tune):
    """The chord changes of one verse: (beat, beats, chord); 'F-C' splits a bar in halves."""
    segments = []
    for b, token in enumerate(tune.chords):
        parts = token.split("-")
        share = tune.bar / len(parts)
        for i, name in enumerate(parts):
            segments.append((b * tune.bar + i * share, share, name))
    return segments


def _bass(song, ch, start, bar, root, final, dyn):
    low = root - 12 if root - 12 >= 36 else root
    if final or bar < 4:
        song.note(ch, start, bar, low, 104 * dyn)
        return
    song.note(ch, start, 2, low, 104 * dyn)
    song.note(ch, start + 2, bar - 2, low + 7, 92 * dyn)


def _accompany(song, ch, start, bar, chord, style, final, dyn):
    if final:
        for k in chord:
            song.note(ch, start, bar, k, 76 * dyn)
        return
    if style == "arpeggio":
        pattern = [chord[0], chord[2], chord[1], chord[2]]
        for i in range(int(bar)):
            song.note(ch, start + i, 1, pattern[i % 4], (72 if i else 82) * dyn)
    else:
        for beat in range(int(bar)):
            for k in chord:
                song.note(ch, start + beat, 0.9, k, (66 if beat else 76) * dyn)


TUNES = {
    # Each in a key and at a pace of its own. Frère Jacques, in F.
    "brimble.mid": Tune(
        "Frere Jacques", 108, 4,
        "C4:1 D4:1 E4:1 C4:1 C4:1 D4:1 E4:1 C4:1 E4:1 F4:1 G4:2 E4:1 F4:1 G4:2 "
        "G4:0.5 A4:0.5 G4:0.5 F4:0.5 E4:1 C4:1 G4:0.5 A4:0.5 G4:0.5 F4:0.5 E4:1 C4:1 "
        "C4:1 G3:1 C4:2 C4:1 G3:1 C4:2",
        "C C C C C C G-C C", [MUSIC_BOX, FLUTE, VIBES, CLARINET, MUSIC_BOX], transpose=5),
    # This Old Man, the counting song, in D.
    "numbolo.mid": Tune(
        "This Old Man", 126, 4,
        "G4:1 E4:1 G4:2 G4:1 E4:1 G4:2 A4:1 G4:1 F4:1 E4:1 D4:1 E4:1 F4:2 "
        "E4:0.5 F4:0.5 G4:1 C4:0.5 C4:0.5 C4:1 C4:0.5 D4:0.5 E4:0.5 F4:0.5 G4:2 "
        "G4:1 D4:1 D4:1 F4:1 E4:1 D4:1 C4:2",
        "C C F G C C G C", [MARIMBA, FLUTE, XYLO, CLARINET, MARIMBA],
        bass_program=PIZZICATO, transpose=2),
    # Row, Row, Row Your Boat, in six-eight, in G.
    "puzzles.mid": Tune(
        "Row, Row, Row Your Boat", 100, 3,
        "C4:1.5 C4:1.5 C4:1 D4:0.5 E4:1.5 E4:1 D4:0.5 E4:1 F4:0.5 G4:3 "
        "C5:0.5 C5:0.5 C5:0.5 G4:0.5 G4:0.5 G4:0.5 E4:0.5 E4:0.5 E4:0.5 C4:0.5 C4:0.5 C4:0.5 "
        "G4:1 F4:0.5 E4:1 D4:0.5 C4:3",
        "C C C C C C G C", [CLARINET, MUSIC_BOX, FLUTE, VIBES, OBOE, CLARINET],
        accompaniment="waltz", accomp_program=HARP, bass_program=BASSOON, transpose=-5, pad=88),
    # Mary Had a Little Lamb, in A.
    "daubery.mid": Tune(
        "Mary Had a Little Lamb", 116, 4,
        "E4:1 D4:1 C4:1 D4:1 E4:1 E4:1 E4:2 D4:1 D4:1 D4:2 E4:1 G4:1 G4:2 "
        "E4:1 D4:1 C4:1 D4:1 E4:1 E4:1 E4:1 E4:1 D4:1 D4:1 E4:1 D4:1 C4:4",
        "C C G C C C G C", [RECORDER, VIBES, FLUTE, RECORDER],
        accomp_program=PIANO, transpose=-3),
    # Twinkle, Twinkle, Little Star: the tune of the alphabet song, in E flat.
    "quibbet.mid": Tune(
        "Twinkle, Twinkle, Little Star", 88, 4,
        "C4:1 C4:1 G4:1 G4:1 A4:1 A4:1 G4:2 F4:1 F4:1 E4:1 E4:1 D4:1 D4:1 C4:2 "
        "G4:1 G4:1 F4:1 F4:1 E4:1 E4:1 D4:2 G4:1 G4:1 F4:1 F4:1 E4:1 E4:1 D4:2 "
        "C4:1 C4:1 G4:1 G4:1 A4:1 A4:1 G4:2 F4:1 F4:1 E4:1 E4:1 D4:1 D4:1 C4:2",
        "C F-C F-C G-C C-F C-G C-F C-G C F-C F-C G-C", [CELESTA, FLUTE, MUSIC_BOX],
        accomp_program=HARP, transpose=3),
}
