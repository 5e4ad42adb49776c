"""Standard MIDI files (format 1) written from note lists."""

import struct

TICKS = 480  # per quarter note


def _varlen(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.append(0x80 | (n & 0x7F))
        n >>= 7
    return bytes(reversed(out))


def _track(events):
    """events: (tick, order, bytes); order keeps note-offs before note-ons at the same tick."""
    data = bytearray()
    now = 0
    for tick, _, msg in sorted(events, key=lambda e: (e[0], e[1])):
        data += _varlen(tick - now) + msg
        now = tick
    return b"MTrk" + struct.pack(">I", len(data)) + bytes(data)


class Song:
    def __init__(self, tempo_bpm, numerator=4, denominator=4):
        self.tempo = tempo_bpm
        self.meter = (numerator, denominator)
        self.channels = {}
        self.length = 0

    def channel(self, ch, program, volume=80, pan=64, reverb=40):
        events = [(0, 0, bytes((0xB0 | ch, 7, volume))), (0, 0, bytes((0xB0 | ch, 10, pan))),
                  (0, 0, bytes((0xB0 | ch, 91, reverb))), (0, 1, bytes((0xC0 | ch, program)))]
        self.channels[ch] = events
        return ch

    def controller(self, ch, beat, number, value):
        """A control change (7 volume, 11 expression, ...) at a beat."""
        self.channels[ch].append((int(round(beat * TICKS)), 1, bytes((0xB0 | ch, number, max(0, min(127, int(value)))))))

    def program(self, ch, beat, program):
        self.channels[ch].append((int(beat * TICKS), 1, bytes((0xC0 | ch, program))))

    def note(self, ch, beat, beats, key, velocity):
        velocity = max(1, min(127, int(round(velocity))))
        on = int(round(beat * TICKS))
        off = int(round((beat + beats) * TICKS)) - 12
        self.channels[ch].append((on, 3, bytes((0x90 | ch, key, velocity))))
        self.channels[ch].append((off, 2, bytes((0x80 | ch, key, 64))))
        self.length = max(self.length, off)

    def seconds(self):
        return self.length / TICKS * 60.0 / self.tempo

    def write(self, path):
        end = self.length + 24
        num, den = self.meter
        conductor = [
            (0, 0, b"\xFF\x51\x03" + struct.pack(">I", int(60_000_000 / self.tempo))[1:]),
            (0, 0, b"\xFF\x58\x04" + bytes((num, den.bit_length() - 1, 24, 8))),
            (end, 9, b"\xFF\x2F\x00"),
        ]
        tracks = [_track(conductor)]
        for ch in sorted(self.channels):
            tracks.append(_track(self.channels[ch] + [(end, 9, b"\xFF\x2F\x00")]))
        with open(path, "wb") as f:
            f.write(b"MThd" + struct.pack(">IHHH", 6, 1, len(tracks), TICKS) + b"".join(tracks))


def read_length(path):
    """Length of a MIDI file in seconds (tempo changes honoured), for checks and reports."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:4] == b"MThd"
    _, fmt, ntracks, division = struct.unpack(">IHHH", data[4:14])
    pos = 14
    tempo_map, ends = [(0, 500000)], []
    for _ in range(ntracks):
        assert data[pos:pos + 4] == b"MTrk"
        size, = struct.unpack(">I", data[pos + 4:pos + 8])
        p, end, tick, status = pos + 8, pos + 8 + size, 0, 0
        while p < end:
            delta = 0
            while True:
                b = data[p]; p += 1
                delta = (delta << 7) | (b & 0x7F)
                if b < 0x80:
                    break
            tick += delta
            if data[p] >= 0x80:
                status = data[p]; p += 1
            if status == 0xFF:
                kind = data[p]; p += 1
                n = 0
                while True:
                    b = data[p]; p += 1
                    n = (n << 7) | (b & 0x7F)
                    if b < 0x80:
                        break
                if kind == 0x51:
                    tempo_map.append((tick, int.from_bytes(data[p:p + 3], "big")))
                p += n
            elif status in (0xF0, 0xF7):
                n = data[p]; p += 1 + n
            else:
                p += 1 if (status & 0xF0) in (0xC0, 0xD0) else 2
        ends.append(tick)
        pos = end
    last = max(ends)
    tempo_map.sort()
    seconds, prev_tick, prev_tempo = 0.0, 0, 500000
    for t, tempo in tempo_map:
        if t > last:
            break
        seconds += (t - prev_tick) * prev_tempo / division / 1e6
        prev_tick, prev_tempo = t, tempo
    seconds += (last - prev_tick) * prev_tempo / division / 1e6
    return seconds
