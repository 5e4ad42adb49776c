"""The background songs: traditional children's tunes arranged for melody, bass and a soft accompaniment."""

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
STRINGS = 48


class Tune:
    def __init__(self, title, tempo, beats_per_bar, melody, chords, verses, accompaniment="arpeggio",
                 bass_program=ACOUSTIC_BASS, accomp_program=NYLON):
        self.title = title
        self.tempo = tempo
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
    mel = song.channel(0, tune.verses[0], volume=84, pan=60, reverb=50)
    bass = song.channel(1, tune.bass_program, volume=72, pan=58, reverb=30)
    acc = song.channel(2, tune.accomp_program, volume=64, pan=76, reverb=55)
    length = tune.verse_beats()
    assert abs(length - tune.bar * len(tune.chords)) < 1e-6, (tune.title, length, len(tune.chords))
    last_verse = len(tune.verses) - 1
    for v, program in enumerate(tune.verses):
        start = v * length
        if v:
            song.program(mel, start, program)
        t = start
        for k, beats in tune.melody:
            if k is not None:
                accent = 78 if abs((t - start) % tune.bar) < 1e-6 else 68
                song.note(mel, t, beats, k + (12 if program in (MUSIC_BOX, GLOCKEN, CELESTA) and k < 72 else 0), accent)
            t += beats
        segments = _segments(tune)
        for i, (at, beats, name) in enumerate(segments):
            root = 48 + CHORDS[name][0]
            final = v == last_verse and i == len(segments) - 1
            _bass(song, bass, start + at, beats, root, final)
            _accompany(song, acc, start + at, beats, [60 + n for n in CHORDS[name]], tune.style, final)
    song.write(path)
    return song.seconds()


def _segments(tune):
    """The chord changes of one verse: (beat, beats, chord); 'F-C' splits a bar in halves."""
    segments = []
    for b, token in enumerate(tune.chords):
        parts = token.split("-")
        share = tune.bar / len(parts)
        for i, name in enumerate(parts):
            segments.append((b * tune.bar + i * share, share, name))
    return segments


def _bass(song, ch, start, bar, root, final):
    low = root - 12 if root - 12 >= 36 else root
    if final or bar < 4:
        song.note(ch, start, bar, low, 70)
        return
    song.note(ch, start, 2, low, 70)
    song.note(ch, start + 2, bar - 2, low + 7, 62)


def _accompany(song, ch, start, bar, chord, style, final):
    if final:
        for k in chord:
            song.note(ch, start, bar, k, 48)
        return
    if style == "arpeggio":
        pattern = [chord[0], chord[2], chord[1], chord[2]]
        for i in range(int(bar)):
            song.note(ch, start + i, 1, pattern[i % 4], 46 if i else 52)
    else:
        for beat in range(int(bar)):
            for k in chord:
                song.note(ch, start + beat, 0.9, k, 44 if beat else 50)


TUNES = {
    # Frère Jacques.
    "brimble.mid": Tune(
        "Frere Jacques", 112, 4,
        "C4:1 D4:1 E4:1 C4:1 C4:1 D4:1 E4:1 C4:1 E4:1 F4:1 G4:2 E4:1 F4:1 G4:2 "
        "G4:0.5 A4:0.5 G4:0.5 F4:0.5 E4:1 C4:1 G4:0.5 A4:0.5 G4:0.5 F4:0.5 E4:1 C4:1 "
        "C4:1 G3:1 C4:2 C4:1 G3:1 C4:2",
        "C C C C C C G-C C", [MUSIC_BOX, FLUTE, VIBES, CLARINET, MUSIC_BOX]),
    # This Old Man, the counting song.
    "numbolo.mid": Tune(
        "This Old Man", 116, 4,
        "G4:1 E4:1 G4:2 G4:1 E4:1 G4:2 A4:1 G4:1 F4:1 E4:1 D4:1 E4:1 F4:2 "
        "E4:0.5 F4:0.5 G4:1 C4:0.5 C4:0.5 C4:1 C4:0.5 D4:0.5 E4:0.5 F4:0.5 G4:2 "
        "G4:1 D4:1 D4:1 F4:1 E4:1 D4:1 C4:2",
        "C C F G C C G C", [MARIMBA, FLUTE, XYLO, CLARINET, MARIMBA],
        bass_program=PIZZICATO),
    # Row, Row, Row Your Boat, in six-eight.
    "puzzles.mid": Tune(
        "Row, Row, Row Your Boat", 120, 3,
        "C4:1.5 C4:1.5 C4:1 D4:0.5 E4:1.5 E4:1 D4:0.5 E4:1 F4:0.5 G4:3 "
        "C5:0.5 C5:0.5 C5:0.5 G4:0.5 G4:0.5 G4:0.5 E4:0.5 E4:0.5 E4:0.5 C4:0.5 C4:0.5 C4:0.5 "
        "G4:1 F4:0.5 E4:1 D4:0.5 C4:3",
        "C C C C C C G C", [CLARINET, MUSIC_BOX, FLUTE, VIBES, OBOE, CLARINET],
        accompaniment="waltz", accomp_program=HARP, bass_program=BASSOON),
    # Mary Had a Little Lamb.
    "daubery.mid": Tune(
        "Mary Had a Little Lamb", 108, 4,
        "E4:1 D4:1 C4:1 D4:1 E4:1 E4:1 E4:2 D4:1 D4:1 D4:2 E4:1 G4:1 G4:2 "
        "E4:1 D4:1 C4:1 D4:1 E4:1 E4:1 E4:1 E4:1 D4:1 D4:1 E4:1 D4:1 C4:4",
        "C C G C C C G C", [RECORDER, VIBES, FLUTE, RECORDER],
        accomp_program=PIANO),
    # Twinkle, Twinkle, Little Star: the tune of the alphabet song.
    "quibbet.mid": Tune(
        "Twinkle, Twinkle, Little Star", 100, 4,
        "C4:1 C4:1 G4:1 G4:1 A4:1 A4:1 G4:2 F4:1 F4:1 E4:1 E4:1 D4:1 D4:1 C4:2 "
        "G4:1 G4:1 F4:1 F4:1 E4:1 E4:1 D4:2 G4:1 G4:1 F4:1 F4:1 E4:1 E4:1 D4:2 "
        "C4:1 C4:1 G4:1 G4:1 A4:1 A4:1 G4:2 F4:1 F4:1 E4:1 E4:1 D4:1 D4:1 C4:2",
        "C F-C F-C G-C C-F C-G C-F C-G C F-C F-C G-C", [CELESTA, FLUTE, MUSIC_BOX],
        accomp_program=HARP),
}
