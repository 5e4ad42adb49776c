"""Checks the colouring book's art: pages whose regions a border fill colours one at a time, the key
and button pictures, the colour keys' colours, the tools' cursors and the eraser tip.

    check_daubery_art.py ART_DIR
"""

import os
import struct
import sys
import unittest

ART = sys.argv[1]
del sys.argv[1:2]
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../../tools/art"))

from PIL import Image, ImageChops  # noqa: E402

from programs import daubery_pages  # noqa: E402

W, H = 576, 310
BLACK, WHITE = (0, 0, 0), (255, 255, 255)
MIN_REGION = 30  # pixels: smaller areas are not counted as regions a child colours

FILL_COLOURS = [(255, 255, 255), (0, 0, 0), (128, 128, 128), (255, 0, 0), (255, 255, 0), (0, 128, 0),
                (0, 255, 0), (0, 0, 255), (0, 255, 255), (255, 0, 255), (255, 128, 64), (128, 64, 0)]
CRAYON_COLOURS = FILL_COLOURS[:10] + [(128, 0, 128)] + FILL_COLOURS[11:]


def art(name):
    return os.path.join(ART, "daubery", name)


def read_bmp(name):
    """(width, height, bits, RGB image) of a BMP file of the art folder."""
    path = art(name)
    with open(path, "rb") as f:
        data = f.read()
    _, w, h, _, bits = struct.unpack_from("<IiiHH", data, 14)
    return w, h, bits, Image.open(path).convert("RGB")


def border_fill(pixels, seed):
    """The pixels a 4-connected fill from seed reaches without crossing black (pixels: bytes, 0 black)."""
    reached = {seed}
    stack = [seed]
    while stack:
        p = stack.pop()
        x, y = p % W, p // W
        for q, inside in ((p - 1, x > 0), (p + 1, x < W - 1), (p - W, y > 0), (p + W, y < H - 1)):
            if inside and pixels[q] and q not in reached:
                reached.add(q)
                stack.append(q)
    return reached


def leaks(lines, shapes):
    """The shapes from whose inside a fill runs out: [(shape name, x, y, pixels outside)].

    A shape's visible inside is its area that is white on the page and not covered by any shape
    drawn after it; a fill from each piece of it must stay in it (a few pixels of tolerance along
    its edge, where the reduction to the page's size rounds)."""
    pixels = lines.tobytes()
    covered_later = Image.new("L", (W, H), 0)
    found = []
    for name, mask in reversed(shapes):
        visible = ImageChops.multiply(ImageChops.multiply(mask, lines), ImageChops.invert(covered_later)).tobytes()
        covered_later = ImageChops.lighter(covered_later, mask)
        done = bytearray(W * H)
        for p in range(W * H):
            if not visible[p] or done[p]:
                continue
            reached = border_fill(pixels, p)
            inside = [q for q in reached if visible[q]]
            for q in inside:
                done[q] = 1
            outside = len(reached) - len(inside)
            if len(inside) >= MIN_REGION and outside > 20:
                found.append((name, p % W, p // W, outside))
    return found


def regions(lines):
    pixels = lines.tobytes()
    seen = bytearray(W * H)
    count = 0
    for p in range(W * H):
        if pixels[p] and not seen[p]:
            reached = border_fill(pixels, p)
            for q in reached:
                seen[q] = 1
            count += len(reached) >= MIN_REGION
    return count


class Pages(unittest.TestCase):
    def test_pages_are_the_drawn_black_and_white_outlines(self):
        for n in range(11):
            w, h, bits, picture = read_bmp(f"p{n}.bmp")
            self.assertEqual((w, h, bits), (W, H, 4), f"p{n}")
            self.assertEqual(set(c for _, c in picture.getcolors()), {BLACK, WHITE}, f"p{n}")
            lines, _ = daubery_pages.page(n)
            self.assertEqual(picture.convert("L").tobytes(), lines.tobytes(), f"p{n} is not the drawn page")

    def test_every_line_is_two_pixels_wide_or_more(self):
        # Each black pixel lies in a 2 x 2 black square, so no outline is a diagonal chain.
        for n in range(11):
            px = daubery_pages.page(n)[0].load()
            for y in range(H):
                for x in range(W):
                    if px[x, y]:
                        continue
                    squares = [(x + dx, y + dy) for dx in (-1, 0) for dy in (-1, 0)
                               if 0 <= x + dx < W - 1 and 0 <= y + dy < H - 1]
                    self.assertTrue(any(not (px[a, b] or px[a + 1, b] or px[a, b + 1] or px[a + 1, b + 1])
                                        for a, b in squares), f"p{n}: thin line at ({x}, {y})")

    def test_a_fill_from_inside_each_shape_stays_in_it_and_each_page_has_a_dozen_regions(self):
        for n in range(11):
            lines, shapes = daubery_pages.page(n)
            self.assertEqual(leaks(lines, shapes), [], f"p{n}")
            self.assertGreaterEqual(regions(lines), 12, f"p{n}")

    def test_a_gap_cut_in_an_outline_is_found(self):
        lines, shapes = daubery_pages.page(0)
        cut = lines.copy()
        # A white gap through the left wall of the house lets the wall's fill out into the garden.
        cut.paste(255, (166, 200, 176, 206))
        self.assertIn("wall", [name for name, *_ in leaks(cut, shapes)])


def colours_of(picture):
    return {c for _, c in picture.getcolors(4096)}


class Keys(unittest.TestCase):
    LARGE = ["k0", "k0f", "k1", "k1f", "k1h", "k1hf", "k2", "k2f", "k3", "k3f"]
    BUTTONS = [f"b{i}{e}" for i in range(4) for e in ("", "f")]

    def test_large_keys_and_buttons_in_16_and_24_bits(self):
        for name in self.LARGE + self.BUTTONS:
            self.assertEqual(read_bmp(f"{name}_16.bmp")[:3], (40, 40, 4), name)
            self.assertEqual(read_bmp(f"{name}_24.bmp")[:3], (40, 40, 24), name)
        # The looks differ: pressed from raised, the music on from off.
        for a, b in (("k0", "k0f"), ("k1", "k1h"), ("k1h", "k1f"), ("b0", "b0f"), ("b1", "b2")):
            self.assertNotEqual(read_bmp(f"{a}_24.bmp")[3], read_bmp(f"{b}_24.bmp")[3], (a, b))

    def test_colour_keys_show_their_colour_and_a_pressed_look(self):
        for index in range(4, 28):
            colour = FILL_COLOURS[index - 4] if index < 16 else CRAYON_COLOURS[index - 16]
            for ending in ("", "f"):
                w, h, bits, picture = read_bmp(f"k{index}{ending}.bmp")
                self.assertEqual((w, h), (16, 36), f"k{index}{ending}")
                # At a glance: a good part of the key is the colour itself.
                share = sum(n for n, c in picture.getcolors(4096) if c == colour) / (w * h)
                self.assertGreater(share, 0.08, f"k{index}{ending} shows too little of {colour}")
            self.assertNotEqual(read_bmp(f"k{index}.bmp")[3], read_bmp(f"k{index}f.bmp")[3], f"k{index}")


def read_cursor(name):
    """(hot spot, set of opaque pixels) of a 32 x 32 cursor file."""
    with open(art(name), "rb") as f:
        data = f.read()
    _, kind, count = struct.unpack_from("<HHH", data, 0)
    w, h, _, _, hx, hy, _, offset = struct.unpack_from("<BBBBHHII", data, 6)
    assert kind == 2 and count == 1 and (w, h) == (32, 32)
    header, _, _, _, bits = struct.unpack_from("<IiiHH", data, offset)
    table = 4 * (1 << bits) if bits <= 8 else 0
    xor_stride = (32 * bits + 31) // 32 * 4
    and_at = offset + header + table + xor_stride * 32
    opaque = set()
    for row in range(32):
        y = 31 - row
        line = data[and_at + row * 4:and_at + row * 4 + 4]
        for x in range(32):
            if not (line[x // 8] >> (7 - x % 8)) & 1:
                opaque.add((x, y))
    return (hx, hy), opaque


class Cursors(unittest.TestCase):
    def test_hot_spots_lie_at_the_tip(self):
        # The tools point to the top left: the hot spot is there, on the tool's nearest pixels.
        for name in ("brushcur.cur", "crayoncur.cur", "eraser.cur"):
            (hx, hy), opaque = read_cursor(name)
            self.assertTrue(opaque, name)
            tip = min(opaque, key=lambda p: p[0] + p[1])
            self.assertLessEqual(abs(tip[0] - hx) + abs(tip[1] - hy), 4, f"{name}: hot spot {hx, hy}, tip {tip}")
            self.assertLessEqual(hx + hy, 6, name)

    def test_the_eraser_tip_is_white(self):
        w, h, bits, picture = read_bmp("blank.bmp")
        self.assertEqual((w, h), (32, 32))
        self.assertEqual(colours_of(picture), {WHITE})


if __name__ == "__main__":
    unittest.main()
