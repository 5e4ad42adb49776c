"""Checks the built art of the puzzles: the ten sets' pictures and masks, the board's sunk slots, the cheer.

    check_puzzles_art.py ART_DIR            the pictures and the board
    check_puzzles_art.py ART_DIR --cheer    the voice of the cheer, with a speech recogniser

Exits with 77 (CTest's skip code) when the recogniser the cheer's check needs is missing.
"""

import itertools
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import wave

ART = sys.argv[1]
CHEER = "--cheer" in sys.argv
del sys.argv[1:]
SKIPPED = 77

SETS = 10
PIECES = 11
WIDTH, HEIGHT = 100, 75
BLACK, WHITE = (0, 0, 0), (255, 255, 255)

# Two silhouettes of a set may overlap, once their centres of area are laid on each other, by at
# most this share of their union. A circle and the square drawn round it overlap by pi/4, about
# 0.79, and a child of four tells them apart at once by the corners; no two pieces of a set may be
# more alike than that.
MOST_ALIKE = 0.80

# The top-left corners of the board's slots on the board picture, and the board's size.
SLOTS = [(10, 10), (150, 10), (290, 10), (430, 10), (80, 95), (237, 90), (360, 90), (10, 170), (150, 170),
         (290, 170), (430, 170)]
BOARD = (600, 265)


class Bitmap:
    """A BMP file read with its own parser, so that the check does not trust the writer's."""

    def __init__(self, path):
        with open(path, "rb") as f:
            data = f.read()
        assert data[:2] == b"BM", path
        offset, = struct.unpack_from("<I", data, 10)
        _, self.width, self.height, _, self.bits, compression, _, _, _, used, _ = \
            struct.unpack_from("<IiiHHIIiiII", data, 14)
        assert compression == 0 and self.height > 0, path
        colours = used or (1 << self.bits if self.bits <= 8 else 0)
        palette = [(data[54 + 4 * i + 2], data[54 + 4 * i + 1], data[54 + 4 * i]) for i in range(colours)]
        stride = (self.width * self.bits + 31) // 32 * 4
        self.pixels = []
        for y in range(self.height):
            row = offset + (self.height - 1 - y) * stride
            line = []
            for x in range(self.width):
                if self.bits == 4:
                    v = data[row + x // 2]
                    line.append(palette[(v >> 4) if x % 2 == 0 else (v & 15)])
                elif self.bits == 8:
                    line.append(palette[data[row + x]])
                else:
                    p = row + 3 * x
                    line.append((data[p + 2], data[p + 1], data[p]))
            self.pixels.append(line)


def piece(category, index):
    folder = os.path.join(ART, f"pz{category}")
    return Bitmap(os.path.join(folder, f"p{index}.bmp")), Bitmap(os.path.join(folder, f"p{index}m.bmp"))


def silhouette(mask):
    """The mask's figure as one integer of bits on a grid twice its size, its centre of area in the middle."""
    points = [(x, y) for y in range(HEIGHT) for x in range(WIDTH) if mask.pixels[y][x] == BLACK]
    cx = sum(p[0] for p in points) / len(points)
    cy = sum(p[1] for p in points) / len(points)
    dx, dy = round(WIDTH - cx), round(HEIGHT - cy)
    bits = 0
    for x, y in points:
        bits |= 1 << ((y + dy) * 2 * WIDTH + x + dx)
    return bits


def overlap(a, b):
    return bin(a & b).count("1") / bin(a | b).count("1")


def luminance(rgb):
    return 0.299 * rgb[0] + 0.587 * rgb[1] + 0.114 * rgb[2]


def mean_luminance(bitmap, box):
    x0, y0, x1, y1 = box
    values = [luminance(bitmap.pixels[y][x]) for y in range(y0, y1) for x in range(x0, x1)]
    return sum(values) / len(values)


class Pieces(unittest.TestCase):
    def test_pictures_are_black_outside_and_masks_black_and_white(self):
        for category, index in itertools.product(range(SETS), range(PIECES)):
            with self.subTest(set=category, piece=index):
                picture, mask = piece(category, index)
                self.assertEqual((picture.width, picture.height, mask.width, mask.height),
                                 (WIDTH, HEIGHT, WIDTH, HEIGHT))
                inside = 0
                for y in range(HEIGHT):
                    for x in range(WIDTH):
                        m = mask.pixels[y][x]
                        self.assertIn(m, (BLACK, WHITE), (x, y))
                        if m == WHITE:
                            self.assertEqual(picture.pixels[y][x], BLACK, (x, y))
                        else:
                            inside += 1
                # The figure is more than an outline: most of it has colours of its own.
                colour = sum(1 for y in range(HEIGHT) for x in range(WIDTH)
                             if mask.pixels[y][x] == BLACK and luminance(picture.pixels[y][x]) > 60)
                self.assertGreater(colour, inside // 2)

    def test_figures_fill_the_piece(self):
        for category, index in itertools.product(range(SETS), range(PIECES)):
            with self.subTest(set=category, piece=index):
                _, mask = piece(category, index)
                xs = [x for y in range(HEIGHT) for x in range(WIDTH) if mask.pixels[y][x] == BLACK]
                ys = [y for y in range(HEIGHT) for x in range(WIDTH) if mask.pixels[y][x] == BLACK]
                width, height = max(xs) - min(xs) + 1, max(ys) - min(ys) + 1
                # Fitted to the piece, a figure reaches across it or from top to bottom.
                self.assertTrue(width >= 0.9 * WIDTH or height >= 0.9 * HEIGHT, (width, height))

    def test_no_two_silhouettes_of_a_set_are_alike(self):
        for category in range(SETS):
            shapes = [silhouette(piece(category, index)[1]) for index in range(PIECES)]
            for a, b in itertools.combinations(range(PIECES), 2):
                with self.subTest(set=category, pieces=(a, b)):
                    self.assertLess(overlap(shapes[a], shapes[b]), MOST_ALIKE)


class Board(unittest.TestCase):
    def test_slots_are_sunk_into_the_wood_at_both_depths(self):
        for name in ("board16.bmp", "board24.bmp"):
            board = Bitmap(os.path.join(ART, name))
            self.assertEqual((board.width, board.height), BOARD)
            for n, (x, y) in enumerate(SLOTS):
                with self.subTest(board=name, slot=n):
                    floor = mean_luminance(board, (x + 10, y + 10, x + 90, y + 65))
                    # The wood between this slot and the next one to its right.
                    wood = mean_luminance(board, (x + 108, y + 20, x + 120, y + 55))
                    # Shade under the top edge, light along the bottom one, a floor no lighter
                    # than the wood around.
                    top = mean_luminance(board, (x + 10, y - 2, x + 90, y))
                    self.assertLess(top, floor - 15)
                    self.assertLessEqual(floor, wood + 10)
                    # Slot 4's lower edge lies under the row below.
                    if not any(sx < x + 90 and x + 10 < sx + WIDTH and sy - 3 < y + HEIGHT + 2 <= sy + HEIGHT
                               for sx, sy in SLOTS if (sx, sy) != (x, y)):
                        bottom = mean_luminance(board, (x + 10, y + HEIGHT, x + 90, y + HEIGHT + 2))
                        self.assertGreater(bottom, floor + 15)

def cheer():
    """The cheer's voice, heard by a speech recogniser among a few other cheers."""
    recogniser = shutil.which("pocketsphinx_continuous")
    if not recogniser or not shutil.which("sox"):
        print("skipped: no pocketsphinx_continuous or sox")
        return SKIPPED
    path = os.path.join(ART, "win.wav")
    with wave.open(path, "rb") as w:
        length = w.getnframes() / w.getframerate()
    # The faces take three seconds; the cheer is over before them.
    if not 1.0 <= length <= 3.0:
        print(f"win.wav is {length:.2f} s long")
        return 1
    with tempfile.TemporaryDirectory() as tmp:
        grammar = os.path.join(tmp, "cheers.jsgf")
        with open(grammar, "w") as f:
            f.write("#JSGF V1.0;\ngrammar cheers;\n"
                    "public <cheer> = ( well done ) | ( good job ) | ( hooray ) | ( you did it ) | ( yes );\n")
        heard_file = os.path.join(tmp, "win.wav")
        subprocess.run(["sox", path, "-r", "16000", "-c", "1", "-b", "16", heard_file, "pad", "0.3", "0.3"],
                       check=True)
        result = subprocess.run([recogniser, "-infile", heard_file, "-jsgf", grammar, "-logfn", os.devnull],
                                capture_output=True, text=True, timeout=60)
    lines = [line for line in result.stdout.splitlines() if line.strip()]
    heard = lines[-1].strip() if lines else ""
    print(f"the cheer says '{heard}'")
    return 0 if heard == "well done" else 1


if __name__ == "__main__":
    if CHEER:
        sys.exit(cheer())
    unittest.main(verbosity=1)
