"""Checks the built art of the suite: every file named, its size and depth, masks, mode pictures, sounds, songs.

    check_art.py ART_DIR SUITE_DIR PROGRAM,PROGRAM,...
"""

import array
import math
import os
import struct
import subprocess
import sys
import tempfile
import unittest
import wave

ART, SUITE, PROGRAMS = sys.argv[1], sys.argv[2], sys.argv[3].split(",")
del sys.argv[1:4]
GENERATE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../../tools/art/generate.py")
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../../tools/art"))

import midi  # noqa: E402

STANDARD16 = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
    (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255),
    (255, 0, 255), (0, 255, 255), (255, 255, 255),
]

ANIMALS = ["r", "s", "w", "d", "f", "c", "b", "but"]
WORDS = ["how", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten", "rab", "rabs",
         "squirrel", "squirrels", "swan", "swans", "duck", "ducks", "fish", "crab", "crabs", "bee", "bees",
         "butter", "butters", "plus", "minus", "equals", "awe", "excel", "good", "the"]

# (program, file, width, height, bits)
PICTURES = [
    ("brimble", "launcher16.bmp", 640, 450, 4), ("brimble", "launcher24.bmp", 640, 450, 24),
    ("brimble", "switch16.bmp", 49, 63, 4), ("brimble", "switch24.bmp", 49, 63, 24),
    ("numbolo", "numbolo.bmp", 640, 450, 4), ("numbolo", "numbolo24.bmp", 640, 450, 24),
    ("puzzles", "board16.bmp", 600, 265, 4), ("puzzles", "board24.bmp", 600, 265, 24),
    ("puzzles", "smile.bmp", 50, 50, 4),
    ("daubery", "frame16.bmp", 640, 450, 4), ("daubery", "frame24.bmp", 640, 450, 24),
    ("quibbet", "back4.bmp", 640, 450, 4), ("quibbet", "back24.bmp", 640, 450, 24),
    ("plinkety", "spiano.bmp", 635, 450, 4), ("plinkety", "mpiano.bmp", 635, 450, 8),
    ("plinkety", "exitup.bmp", 40, 40, 8), ("plinkety", "exitdn.bmp", 40, 40, 8),
]
for name in ["musicup", "musicdown", "musichi", "exitup", "exitdown"]:
    PICTURES += [("numbolo", name + ".bmp", 40, 40, 4), ("numbolo", name + "24.bmp", 40, 40, 24)]
for scene in ["tree", "lake", "sea", "flowers"]:
    PICTURES.append(("numbolo", scene + ".bmp", 450, 300, 4))
for letter in "ncas":
    PICTURES.append(("numbolo", f"mode_{letter}.bmp", 60, 40, 4))
for a in ANIMALS:
    for i in range(1, 6):
        PICTURES += [("numbolo", f"{a}{i}.bmp", 64, 64, 4), ("numbolo", f"{a}{i}m.bmp", 64, 64, 4)]
for n in range(2, 9):
    PICTURES += [("puzzles", f"button{n}_16.bmp", 40, 40, 4), ("puzzles", f"button{n}_24.bmp", 40, 40, 24)]
for depth, bits in (("4", 4), ("24", 24)):
    PICTURES += [("quibbet", f"letter_up{depth}.bmp", 75, 60, bits), ("quibbet", f"letter_down{depth}.bmp", 75, 60, bits)]
    for n in (105, 106, 108, 119, 120):
        PICTURES.append(("quibbet", f"b{n}_{depth}.bmp", 40, 40, bits))

# The round buttons and the picture each lies on: (program, button, background, place on it).
BUTTONS = []
for depth, back in (("", "numbolo.bmp"), ("24", "numbolo24.bmp")):
    BUTTONS += [("numbolo", f"{n}{depth}.bmp", back, (543, 40)) for n in ("exitup", "exitdown")]
    BUTTONS += [("numbolo", f"{n}{depth}.bmp", back, (543, 90)) for n in ("musicup", "musicdown", "musichi")]
for depth in ("16", "24"):
    for n, pos in ((2, (540, 43)), (3, (540, 43)), (4, (540, 113)), (5, (540, 113)), (6, (540, 113)),
                   (7, (540, 183)), (8, (540, 183))):
        BUTTONS.append(("puzzles", f"button{n}_{depth}.bmp", f"board{depth}.bmp", pos))
for depth in ("4", "24"):
    for n, pos in ((105, (550, 43)), (106, (550, 43)), (108, (550, 43)), (119, (52, 43)), (120, (52, 43))):
        BUTTONS.append(("quibbet", f"b{n}_{depth}.bmp", f"back{depth}.bmp", pos))
# The piano's one Exit picture serves both screens.
for back in ("spiano.bmp", "mpiano.bmp"):
    BUTTONS += [("plinkety", n, back, (77, 100)) for n in ("exitup.bmp", "exitdn.bmp")]

# The 16-colour pictures with large calm areas, which are to be flat there, not mixed.
FLAT16 = [("brimble", "launcher16.bmp"), ("numbolo", "numbolo.bmp"), ("puzzles", "board16.bmp"),
          ("daubery", "frame16.bmp"), ("quibbet", "back4.bmp"), ("plinkety", "spiano.bmp")]
FLAT16 += [("numbolo", scene + ".bmp") for scene in ["tree", "lake", "sea", "flowers"]]

CURSORS = [("brimble", "hand.cur"), ("numbolo", "bird.cur"), ("puzzles", "hand.cur"), ("quibbet", "bird.cur")]
ICONS = [("brimble", "launcher.ico"), ("numbolo", "numbolo.ico"), ("puzzles", "puzzles.ico"),
         ("daubery", "color.ico"), ("quibbet", "quibbet.ico"), ("plinkety", "piano.ico")]
SONGS = ["brimble.mid", "numbolo.mid", "puzzles.mid", "daubery.mid", "quibbet.mid"]


class Bitmap:
    """A BMP file read with its own parser, so that the check does not trust the writer's."""

    def __init__(self, path):
        with open(path, "rb") as f:
            data = f.read()
        assert data[:2] == b"BM", path
        self.offset, = struct.unpack_from("<I", data, 10)
        (hsize, self.width, self.height, planes, self.bits, compression, _, _, _, used, _) = \
            struct.unpack_from("<IiiHHIIiiII", data, 14)
        assert hsize == 40 and planes == 1 and compression == 0 and self.height > 0, path
        colours = used or (1 << self.bits if self.bits <= 8 else 0)
        self.palette = [(data[54 + 4 * i + 2], data[54 + 4 * i + 1], data[54 + 4 * i]) for i in range(colours)]
        self.stride = (self.width * self.bits + 31) // 32 * 4
        self.data = data
        assert len(data) >= self.offset + self.stride * self.height, path

    def pixel(self, x, y):
        row = self.offset + (self.height - 1 - y) * self.stride
        if self.bits == 4:
            v = self.data[row + x // 2]
            return self.palette[(v >> 4) if x % 2 == 0 else (v & 15)]
        if self.bits == 8:
            return self.palette[self.data[row + x]]
        p = row + 3 * x
        return (self.data[p + 2], self.data[p + 1], self.data[p])

    def pixels(self):
        return [[self.pixel(x, y) for x in range(self.width)] for y in range(self.height)]


def art(program, name):
    return os.path.join(ART, program, name)


class Listed(unittest.TestCase):
    def test_every_program_has_all_the_files_its_generator_names(self):
        for program in PROGRAMS:
            listing = subprocess.run([sys.executable, GENERATE, "list", program], check=True,
                                     capture_output=True, text=True).stdout.split()
            self.assertTrue(listing, program)
            for entry in listing:
                if entry == "song":
                    continue
                where = SUITE if entry.endswith(".mid") else os.path.join(ART, program)
                self.assertTrue(os.path.isfile(os.path.join(where, entry)), f"{program}: {entry}")


class Pictures(unittest.TestCase):
    def test_sizes_depths_and_tables(self):
        for program, name, w, h, bits in PICTURES:
            with self.subTest(file=f"{program}/{name}"):
                b = Bitmap(art(program, name))
                self.assertEqual((b.width, b.height, b.bits), (w, h, bits))
                if bits == 4:
                    self.assertEqual(b.palette, STANDARD16)
                if bits == 8:
                    self.assertLessEqual(len(b.palette), 256)

    def test_animal_masks_and_pictures(self):
        # The mask is black over the figure and white elsewhere; the picture is black outside it.
        # Drawn as the program draws a sprite (mask ANDed, then the picture ORed) on a scene, the
        # figure shows exactly its picture, black outline and eyes included, and the scene the rest.
        scene = (0, 255, 0)
        for a in ANIMALS:
            for i in range(1, 6):
                with self.subTest(picture=f"{a}{i}"):
                    mask = Bitmap(art("numbolo", f"{a}{i}m.bmp")).pixels()
                    pic = Bitmap(art("numbolo", f"{a}{i}.bmp")).pixels()
                    figure = black = 0
                    for y in range(64):
                        for x in range(64):
                            m, p = mask[y][x], pic[y][x]
                            self.assertIn(m, ((0, 0, 0), (255, 255, 255)), f"mask at {x},{y}")
                            shown = tuple((s & mk) | pc for s, mk, pc in zip(scene, m, p))
                            if m == (0, 0, 0):
                                figure += 1
                                black += p == (0, 0, 0)
                                self.assertEqual(shown, p, f"figure at {x},{y}")
                            else:
                                self.assertEqual(p, (0, 0, 0), f"not black outside at {x},{y}")
                                self.assertEqual(shown, scene, f"scene at {x},{y}")
                    self.assertGreater(figure, 40 if i == 5 else 400)
                    self.assertGreater(black, figure // 20, "the outline is black")

    def test_animals_are_flat_not_dithered(self):
        # Each area of a figure is one colour. A dither or checkerboard shows as pixels unlike all
        # four of their neighbours: a quarter to a half of a dithered figure, a few in a flat one.
        for a in ANIMALS:
            with self.subTest(picture=f"{a}4"):
                mask = Bitmap(art("numbolo", f"{a}4m.bmp")).pixels()
                pic = Bitmap(art("numbolo", f"{a}4.bmp")).pixels()
                inside = [(x, y) for y in range(1, 63) for x in range(1, 63) if mask[y][x] == (0, 0, 0)]
                lone = sum(1 for x, y in inside
                           if all(pic[y][x] != pic[ny][nx] for nx, ny in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1))))
                self.assertLess(lone / len(inside), 0.1)

    def test_gone_marks_differ_and_sit_low(self):
        marks = []
        for a in ANIMALS:
            mask = Bitmap(art("numbolo", f"{a}5m.bmp")).pixels()
            rows = [y for y in range(64) if (0, 0, 0) in mask[y]]
            self.assertGreaterEqual(min(rows), 24, a)
            marks.append(tuple(map(tuple, Bitmap(art("numbolo", f"{a}5.bmp")).pixels())))
        self.assertEqual(len(set(marks)), len(marks))

    def test_mode_pictures_grey_is_one_region_from_2_2(self):
        grey = (192, 192, 192)
        for letter in "ncas":
            with self.subTest(mode=letter):
                px = Bitmap(art("numbolo", f"mode_{letter}.bmp")).pixels()
                self.assertEqual(px[2][2], grey)
                seen, todo = {(2, 2)}, [(2, 2)]
                while todo:
                    x, y = todo.pop()
                    for nx, ny in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
                        if 0 <= nx < 60 and 0 <= ny < 40 and (nx, ny) not in seen and px[ny][nx] == grey:
                            seen.add((nx, ny))
                            todo.append((nx, ny))
                total = sum(row.count(grey) for row in px)
                self.assertEqual(len(seen), total, "grey outside the region that the fill reaches")
                self.assertGreater(total - 0, 600)
                self.assertLess(total, 60 * 40 - 150, "no symbol drawn")


class Surroundings(unittest.TestCase):
    def test_buttons_show_what_lies_around_them(self):
        # Outside the disc and its shadow a button is the picture it is drawn on, pixel for pixel,
        # so neither a square nor a flash shows when it is drawn or pressed.
        outside = [(x, y) for y in range(40) for x in range(40) if (x + 0.5 - 20) ** 2 + (y + 0.5 - 20.5) ** 2 > 22 ** 2]
        self.assertGreater(len(outside), 150)
        for program, name, back, (bx, by) in BUTTONS:
            with self.subTest(button=f"{program}/{name}", on=back):
                button = Bitmap(art(program, name))
                picture = Bitmap(art(program, back))
                for x, y in outside:
                    self.assertEqual(button.pixel(x, y), picture.pixel(bx + x, by + y), f"at {x},{y}")

    def test_counting_frame_fits_the_scene(self):
        # The scene picture covers x 56..505 and y 45..344. The frame's inner edge lies right beside
        # it on both sides, the page shows again within 15 pixels, and the rest of the scene
        # rectangle, which the program clears up to x 526, stays calm.
        def close(a, b, tolerance):
            return max(abs(p - q) for p, q in zip(a, b)) <= tolerance

        for name in ("numbolo.bmp", "numbolo24.bmp"):
            with self.subTest(picture=name):
                px = Bitmap(art("numbolo", name)).pixels()
                for y in range(60, 330):
                    self.assertLess(min(sum(px[y][x]) for x in (506, 507)), 240, f"right inner edge in row {y}")
                    self.assertLess(min(sum(px[y][x]) for x in (54, 55)), 240, f"left inner edge in row {y}")
                    for x in range(521, 525):
                        self.assertTrue(close(px[y][x], px[y][x + 100], 3), f"not the page at {x},{y}")
                    for x in range(506, 525):
                        self.assertTrue(close(px[y][x], px[y - 1][x], 2), f"restless at {x},{y}")

    def test_16_colour_pictures_are_flat_where_calm(self):
        # Large areas are one table colour or a 50% mix of two, whose checkerboard repeats every
        # second pixel; a dither of other shares or a gradient's noise does not.
        for program, name in FLAT16:
            with self.subTest(picture=f"{program}/{name}"):
                px = Bitmap(art(program, name)).pixels()
                pairs = sum(len(row) - 2 for row in px)
                same = sum(1 for row in px for a, b in zip(row, row[2:]) if a == b)
                self.assertGreater(same / pairs, 0.85)


class CursorsAndIcons(unittest.TestCase):
    def _directory(self, path, kind):
        with open(path, "rb") as f:
            data = f.read()
        reserved, k, count = struct.unpack_from("<HHH", data, 0)
        self.assertEqual((reserved, k), (0, kind))
        self.assertGreaterEqual(count, 1)
        entries = []
        for i in range(count):
            w, h, colours, _, a, b, size, offset = struct.unpack_from("<BBBBHHII", data, 6 + 16 * i)
            self.assertLessEqual(offset + size, len(data))
            hsize, dw, dh = struct.unpack_from("<Iii", data, offset)
            self.assertEqual((hsize, dw, dh), (40, w or 256, 2 * (h or 256)))
            entries.append((w, h, a, b))
        return entries

    def test_cursors(self):
        # Flat figures with a one-pixel black outline, the hot spot on the figure.
        for program, name in CURSORS:
            with self.subTest(file=f"{program}/{name}"):
                (w, h, x, y), = self._directory(art(program, name), 2)
                self.assertEqual((w, h), (32, 32))
                self.assertTrue(0 <= x < 32 and 0 <= y < 32)
                px = self._cursor_pixels(art(program, name))
                self.assertIsNotNone(px[y][x], "hot spot on a transparent pixel")
                for cy in range(32):
                    for cx in range(32):
                        if px[cy][cx] is None:
                            continue
                        if any(not (0 <= nx < 32 and 0 <= ny < 32) or px[ny][nx] is None
                               for nx, ny in ((cx + 1, cy), (cx - 1, cy), (cx, cy + 1), (cx, cy - 1))):
                            self.assertEqual(px[cy][cx], (0, 0, 0), f"outline at {cx},{cy}")

    def _cursor_pixels(self, path):
        """The first image's pixels, None where the AND mask makes them transparent."""
        with open(path, "rb") as f:
            data = f.read()
        offset, = struct.unpack_from("<I", data, 6 + 12)
        _, w, h2, _, bits = struct.unpack_from("<IiiHH", data, offset)
        self.assertEqual(bits, 4)
        h = h2 // 2
        table = [(data[offset + 40 + 4 * i + 2], data[offset + 40 + 4 * i + 1], data[offset + 40 + 4 * i])
                 for i in range(16)]
        pixels = offset + 40 + 64
        stride, mask_stride = (w * 4 + 31) // 32 * 4, (w + 31) // 32 * 4
        rows = []
        for y in range(h):
            row = pixels + (h - 1 - y) * stride
            mrow = pixels + h * stride + (h - 1 - y) * mask_stride
            line = []
            for x in range(w):
                if data[mrow + x // 8] & (0x80 >> (x % 8)):
                    line.append(None)
                else:
                    line.append(table[(data[row + x // 2] >> (4 if x % 2 == 0 else 0)) & 15])
            rows.append(line)
        return rows

    def test_icons(self):
        for program, name in ICONS:
            with self.subTest(file=f"{program}/{name}"):
                entries = self._directory(art(program, name), 1)
                self.assertEqual(entries[0][:2], (32, 32))


class Sounds(unittest.TestCase):
    def _pcm(self, path):
        """Every sound is 16-bit mono PCM at the mixer's 44.1 kHz, so playing it resamples nothing."""
        with wave.open(path) as w:
            self.assertEqual(w.getsampwidth(), 2)
            self.assertEqual(w.getnchannels(), 1)
            self.assertEqual(w.getcomptype(), "NONE")
            self.assertEqual(w.getframerate(), 44100)
            frames = w.readframes(w.getnframes())
            return w.getnframes() / w.getframerate(), struct.unpack(f"<{len(frames) // 2}h", frames)

    def test_words(self):
        for word in WORDS:
            with self.subTest(word=word):
                length, samples = self._pcm(art("numbolo", word + ".wav"))
                self.assertTrue(0.15 < length < 2.0, length)
                peak = max(abs(s) for s in samples)
                self.assertTrue(8000 < peak < 32767, peak)
                # Trimmed: sound (above -40 dB of the peak) within 60 ms of both ends.
                loud = [i for i, s in enumerate(samples) if abs(s) > peak // 100]
                self.assertLess(loud[0], 0.06 * 44100)
                self.assertGreater(loud[-1], len(samples) - 0.06 * 44100)

    def test_fanfare(self):
        length, _ = self._pcm(art("puzzles", "win.wav"))
        self.assertTrue(1.0 <= length <= 2.0, length)


def _rms_db(samples):
    mean = sum(v * v for v in samples) / max(len(samples), 1)
    return 10 * math.log10(max(mean, 1e-12) / 32768.0 ** 2)


class Songs(unittest.TestCase):
    def test_songs_are_midi_of_the_right_length(self):
        for name in SONGS:
            with self.subTest(song=name):
                path = os.path.join(SUITE, name)
                with open(path, "rb") as f:
                    self.assertEqual(f.read(4), b"MThd")
                self.assertTrue(45 <= midi.read_length(path) <= 120)

    def test_songs_are_rendered_at_their_level_below_the_voice(self):
        # Each program plays its song headless into a WAVE file; 28 s of it are measured. A song
        # is about -22 dBFS RMS, heard at a laptop's normal volume, never clipped, and at least
        # 6 dB under the spoken words, so the voice stays clear over it.
        voice = [self._word_rms(word) for word in ("how", "seven", "swans", "good")]
        for name in SONGS:
            program = os.path.splitext(name)[0]
            with self.subTest(song=name), tempfile.TemporaryDirectory() as tmp:
                steps, out = os.path.join(tmp, "steps.txt"), os.path.join(tmp, "out.wav")
                with open(steps, "w") as f:
                    f.write("wait 30000\n")
                env = dict(os.environ, BRIMBLE_BACKEND="headless", BRIMBLE_CONF="none", BRIMBLE_SCRIPT=steps,
                           BRIMBLE_DIR=SUITE, BRIMBLE_AUDIO_OUT=out)
                env.pop("BRIMBLE_LOG", None)
                subprocess.run([os.path.join(SUITE, program)], env=env, cwd=tmp, check=True, timeout=120,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                with wave.open(out) as w:
                    rate = w.getframerate()
                    w.setpos(rate)
                    frames = w.readframes(28 * rate)
                samples = array.array("h", frames)
                level = _rms_db(samples)
                self.assertTrue(-25.0 <= level <= -19.0, f"{level:.1f} dBFS")
                self.assertLess(max(map(abs, samples)), 32000, "clipped")
                self.assertGreater(min(voice) - level, 6.0, f"song {level:.1f} dBFS, words {min(voice):.1f}")

    def _word_rms(self, word):
        """The level of a spoken word over its voiced part (its louder two thirds of 20 ms frames)."""
        with wave.open(art("numbolo", word + ".wav")) as w:
            samples = array.array("h", w.readframes(w.getnframes()))
            frame = w.getframerate() // 50
        energies = sorted(sum(v * v for v in samples[i:i + frame]) / frame for i in range(0, len(samples) - frame, frame))
        loud = energies[len(energies) // 3:]
        return 10 * math.log10(sum(loud) / len(loud) / 32768.0 ** 2)


if __name__ == "__main__":
    unittest.main(verbosity=1)
