"""Checks the piano's pictures: the keys sit on the keyboard of both piano pictures, the staff and
its notes are engraved where the program reads them, and every button has its looks.

    check_plinkety_art.py ART_DIR/plinkety
"""

import os
import sys
import unittest

ART = sys.argv[1]
del sys.argv[1:2]
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../../tools/art"))

import bmpfile  # noqa: E402

# The keys as the program places them: (note, x, y, width, height), black keys first.
KEYS = [
    (1, 170, 270, 24, 34), (3, 200, 270, 23, 34), (6, 263, 270, 19, 34), (8, 295, 270, 18, 34),
    (10, 326, 270, 18, 34), (13, 385, 270, 21, 34), (15, 415, 270, 22, 34), (0, 143, 269, 37, 72),
    (2, 174, 268, 34, 72), (4, 207, 268, 39, 71), (5, 239, 269, 33, 71), (7, 271, 269, 33, 71),
    (9, 303, 269, 33, 71), (11, 335, 269, 33, 71), (12, 362, 269, 37, 71), (14, 396, 269, 35, 71),
    (16, 428, 269, 35, 71), (17, 449, 270, 45, 71),
]
HEAD_ROWS = {0: 72, 2: 67, 4: 62, 5: 57, 7: 52, 9: 47, 11: 42, 12: 37, 14: 32, 16: 27, 17: 22}
SHARPS = {1, 3, 6, 8, 10, 13, 15}
STAFF_ROWS = (22, 32, 42, 52, 62)
GREYS = {(0, 0, 0), (128, 128, 128), (192, 192, 192), (255, 255, 255)}


def load(name):
    w, h, bits, _, image = bmpfile.read(os.path.join(ART, name))
    return w, h, bits, image


def head_row(note):
    return HEAD_ROWS[note - 1 if note in SHARPS else note]


def ink(image, x, y):
    return sum(image.getpixel((x, y))) < 3 * 100


def visible_keys():
    """For every key window, which of its points show that key: not under a key created before it."""
    def owner(px, py):
        for k, (_, x, y, w, h) in enumerate(KEYS):
            if x <= px < x + w and y <= py < y + h:
                return k
        return None
    return owner


class Keys(unittest.TestCase):
    def test_every_key_is_its_place_on_both_pianos(self):
        pianos = [load("spiano.bmp")[3], load("mpiano.bmp")[3]]
        for k, (_, x, y, w, h) in enumerate(KEYS):
            for suffix in ("", "d"):
                kw, kh, _, key = load("k%d%s.bmp" % (k, suffix))
                self.assertEqual((kw, kh), (w, h), k)
            _, _, _, up = load("k%d.bmp" % k)
            for piano in pianos:
                self.assertEqual(list(up.getdata()), list(piano.crop((x, y, x + w, y + h)).getdata()),
                                 "key %d is not the piano under it" % k)

    def test_a_pressed_key_changes_only_the_part_that_shows_it(self):
        owner = visible_keys()
        for k, (_, x, y, w, h) in enumerate(KEYS):
            up, down = load("k%d.bmp" % k)[3], load("k%dd.bmp" % k)[3]
            changed = [(px, py) for py in range(h) for px in range(w)
                       if up.getpixel((px, py)) != down.getpixel((px, py))]
            self.assertGreater(len(changed), w * 10, "key %d hardly changes" % k)
            for px, py in changed:
                self.assertEqual(owner(x + px, y + py), k, "key %d changes a neighbour at %d,%d" % (k, px, py))


class Staff(unittest.TestCase):
    def test_the_empty_staff_is_five_lines(self):
        w, h, bits, lines = load("lines.bmp")
        self.assertEqual((w, h, bits), (27, 85, 4))
        for py in range(h):
            row = [lines.getpixel((px, py)) for px in range(w)]
            self.assertEqual(set(row), {(0, 0, 0)} if py in STAFF_ROWS else {(255, 255, 255)}, py)

    def test_each_note_is_engraved_on_its_row(self):
        lines = load("lines.bmp")[3]
        for rhythm, length in ((0, "eight"), (1, "quart"), (3, "half")):
            for note in range(18):
                name = "%s%d.bmp" % (length, note)
                w, h, bits, image = load(name)
                self.assertEqual((w, h, bits), (27, 85, 4), name)
                self.assertLessEqual(set(image.getdata()), GREYS, name + " is black on white")
                row = head_row(note)
                mine = [(px, py) for py in range(h) for px in range(w)
                        if image.getpixel((px, py)) != lines.getpixel((px, py))]
                # The head: the marks beside the stem and the sharp, near its row.
                head = [(px, py) for px, py in mine if 10 <= px <= 17 and abs(py - row) <= 6]
                centre = sum(py for _, py in head) / len(head)
                self.assertAlmostEqual(centre, row, delta=0.8, msg=name)
                up = note <= 10
                stem = [py for px, py in mine if px == (19 if up else 8)]
                self.assertTrue(stem, name)
                if up:
                    self.assertLessEqual(min(stem), row - 32, name + " stem up")
                else:
                    self.assertGreaterEqual(max(stem), row + 32, name + " stem down")
                sharp = [p for p in mine if p[0] <= 4]
                self.assertEqual(bool(sharp), note in SHARPS, name + " sharp sign")
                ledger = [px for px, py in mine if py == 72 and ink(image, px, py)]
                self.assertEqual(bool(ledger) and max(ledger) - min(ledger) > 12, row == 72, name + " ledger line")
                tip = row - 34 if up else row + 34
                flag = [p for p in mine if abs(p[1] - tip) <= 10 and p[0] >= (21 if up else 10) and p[0] <= 26]
                self.assertEqual(len(flag) > 8, rhythm == 0, name + " flag")
                hollow = [p for p in [(14, row - 1), (13, row - 1), (15, row + 1), (14, row + 1)]
                          if ink(image, *p) and p[1] not in STAFF_ROWS]
                self.assertEqual(not hollow, rhythm == 3, name + " hollow head")


class Buttons(unittest.TestCase):
    def test_every_button_has_its_looks(self):
        sets = [["b%d" % j, "b%dh" % j, "b%df" % j] for j in range(3)]
        sets += [["m%d" % s, "m%df" % s] for s in range(4)]
        sets += [["p%d" % n, "p%df" % n] for n in range(3)]
        for looks in sets:
            pictures = []
            for name in looks:
                w, h, bits, image = load(name + ".bmp")
                self.assertEqual((w, h, bits), (40, 30, 8), name)
                pictures.append(list(image.getdata()))
            for i in range(len(pictures)):
                for j in range(i + 1, len(pictures)):
                    self.assertNotEqual(pictures[i], pictures[j], "%s and %s look the same" % (looks[i], looks[j]))


if __name__ == "__main__":
    unittest.main()
