"""The colouring book: its frame, the eleven colouring pages, the keys and picture buttons, the
cursors of its tools, the eraser tip and the icon."""

from functools import lru_cache

from PIL import Image

import bmpfile
import buttons
import cursors
import paint
from paint import Canvas
from programs.common import bmp24, button16, button24, depths
from programs import daubery_pages

SONG = "daubery.mid"

# The client area of the 640-pixel window.
CLIENT_WIDTH = 634

# Where the program puts the picture buttons and the large keys on a screen of 480 rows.
BUTTON_ROW, LARGE_KEY_ROW = 345, 395


def button_place(i):
    return (35 + 65 * i, BUTTON_ROW)


def large_key_place(i):
    return (35 + 65 * i, LARGE_KEY_ROW)


# The colours of the twelve colour keys, as the program paints with them; the crayon draws the
# eleventh (orange) as purple, so its crayon shows purple.
FILL_COLOURS = [(255, 255, 255), (0, 0, 0), (128, 128, 128), (255, 0, 0), (255, 255, 0), (0, 128, 0),
                (0, 255, 0), (0, 0, 255), (0, 255, 255), (255, 0, 255), (255, 128, 64), (128, 64, 0)]
CRAYON_COLOURS = FILL_COLOURS[:10] + [(128, 0, 128)] + FILL_COLOURS[11:]
KEY_GREY = (192, 192, 192)  # the keys' own background, the light grey brush
COLOUR_KEY = (16, 36)


@lru_cache(maxsize=None)
def frame(flat=False):
    c = Canvas((640, 450), flat=flat)
    if flat:
        c.rect((0, 0, 640, 450), paint.AQUA)
        colours = [paint.RED, paint.YELLOW, paint.LIME, paint.BLUE, paint.FUCHSIA, paint.WHITE]
        cover, tray = paint.RED, paint.WHITE
    else:
        c.vgradient((0, 0, 640, 450), (120, 200, 255), (60, 140, 230))
        colours = [(255, 0, 0), (255, 160, 0), (255, 255, 0), (0, 200, 0), (0, 120, 255), (200, 0, 200)]
        cover, tray = (230, 50, 60), (255, 250, 230)
    # Rainbow beads round the border, away from the page and the key rows, spread over the
    # 634 pixels of the client area (the picture's last columns are not shown).
    for i in range(25):
        x = 10 + i * (CLIENT_WIDTH - 20) / 24
        c.ellipse((x - 5, 5, x + 5, 15), colours[i % 6], paint.OUTLINE, 1)
        c.ellipse((x - 5, 437, x + 5, 447), colours[(i + 3) % 6], paint.OUTLINE, 1)
    for i, y in enumerate(range(38, 420, 26)):
        c.ellipse((5, y - 5, 15, y + 5), colours[(i + 1) % 6], paint.OUTLINE, 1)
        x = CLIENT_WIDTH - 10
        c.ellipse((x - 5, y - 5, x + 5, y + 5), colours[(i + 4) % 6], paint.OUTLINE, 1)
    # The open colouring book: its cover, the page, and a calm tray for the buttons and keys.
    c.rounded((20, 14, 614, 340), 10, cover, paint.OUTLINE, 2)
    c.rect((27, 20, 607, 334), paint.OUTLINE)
    c.rect((29, 22, 605, 332), (255, 255, 255))
    c.rounded((20, 340, 614, 436), 12, tray, paint.OUTLINE, 2)
    c.rounded((300, 344, 598, 436), 8, (255, 255, 255), paint.OUTLINE, 1.2)
    return c.rgb()


# --- Icons of the round buttons and large keys ---

def _emoji_icon(char, box=(9, 9, 31, 31)):
    def draw(c, d):
        x0, y0, x1, y1 = box
        c.emoji(char, (x0 + d, y0 + d, x1 + d, y1 + d))
    return draw


def _help(c, d):
    c.text((20 + d, 21 + d), "?", 24, (255, 255, 255), outline=paint.OUTLINE, stroke=1.2)


def _eraser(c, d):
    ink = paint.OUTLINE
    c.polygon([(9 + d, 24 + d), (21 + d, 12 + d), (31 + d, 22 + d), (19 + d, 34 + d)], (250, 150, 180), ink, 1.2)
    c.polygon([(9 + d, 24 + d), (15 + d, 18 + d), (25 + d, 28 + d), (19 + d, 34 + d)], (90, 120, 230), ink, 1.2)


buttons.add_kind("print", ((255, 200, 120), (230, 120, 20)), _emoji_icon("\U0001F5A8\uFE0F"))
buttons.add_kind("restart", ((255, 250, 140), (220, 180, 0)), _emoji_icon("\U0001F504"))
buttons.add_kind("own", ((230, 170, 255), (140, 60, 200)), _emoji_icon("\U0001F5BC\uFE0F"))
buttons.add_kind("help", ((140, 180, 255), (40, 80, 220)), _help)
buttons.add_kind("eraser", ((255, 190, 220), (220, 90, 150)), _eraser)

# The picture buttons "b0".."b3": next page, print, start over, own picture.
BUTTON_KINDS = ["next", "print", "restart", "own"]
# The large keys "k0".."k3" by picture name: Exit, Music (off, and "h" while the music plays), Help, Eraser.
LARGE_KEYS = {"k0": "exit", "k0f": "exit_down", "k1": "music_off", "k1h": "music_on", "k1f": "music_down",
              "k1hf": "music_down", "k2": "help", "k2f": "help_down", "k3": "eraser", "k3f": "eraser_down"}


# --- The colour keys: a paint pot for the brush, a crayon for the crayon ---

def _key_back(pressed):
    """The key's grey, or for the pressed look a white well in a bold frame round the colour. Scaled
    down by plain averaging, so the colour itself stays exact, not rung by the filter."""
    c = Canvas(COLOUR_KEY, KEY_GREY + (255,), flat=True)
    if pressed:
        c.rect((0, 0, 16, 36), paint.BLACK)
        c.rect((2, 2, 14, 34), (255, 255, 255))
    return c


def _pot(colour, pressed):
    c = _key_back(pressed)
    d = 2 if pressed else 0
    ink = paint.OUTLINE
    # A pot full of paint with a brush standing in it.
    c.rect((6.5, 3 + d, 9.5, 15 + d), (200, 140, 70), ink, 0.8)
    c.rect((6, 14 + d, 10, 17 + d), (170, 170, 180), ink, 0.8)
    c.rounded((2.5, 16 + d, 13.5, 32 + d), 2.5, colour, ink, 1.2)
    c.rect((2, 15.5 + d, 14, 18.5 + d), (235, 235, 240), ink, 1)
    c.polygon([(5, 18.5 + d), (7, 18.5 + d), (6, 22 + d)], (235, 235, 240), ink, 0.6)
    return c.rgb()


def _crayon(colour, pressed):
    c = _key_back(pressed)
    d = 2 if pressed else 0
    ink = paint.OUTLINE
    c.polygon([(8, 3 + d), (12, 11 + d), (4, 11 + d)], colour, ink, 1)
    c.rect((4, 11 + d, 12, 33 + d), colour, ink, 1)
    c.rect((4, 16 + d, 12, 27 + d), paint.mix(colour, (255, 255, 255), 0.45), ink, 0.8)
    c.line([(5.5, 21.5 + d), (10.5, 21.5 + d)], paint.mix(colour, (0, 0, 0), 0.4), 0.8)
    return c.rgb()


def colour_key(index, pressed):
    """Key index 4..27 of the panel."""
    if index < 16:
        return _pot(FILL_COLOURS[index - 4], pressed)
    return _crayon(CRAYON_COLOURS[index - 16], pressed)


# --- Cursors and the eraser tip ---

def _tool_cursor(path, char):
    """An emoji tool turned so that its tip, at the bottom left of the emoji, points to the top left."""
    c = Canvas((32, 32), (0, 0, 0, 0))
    c.emoji(char, (0, 0, 30, 30))
    cursors.write_cursor(path, c.result().transpose(Image.ROTATE_270), (1, 1))


def eraser_cursor(path):
    c = Canvas((32, 32), (0, 0, 0, 0))
    ink = paint.BLACK
    # The rubbing corner is at the top left, where the eraser's 8 x 8 square is laid.
    c.polygon([(0.5, 0.5), (12, 0.5), (30, 18), (18, 30), (0.5, 12)], (250, 150, 180), ink, 1.5)
    c.polygon([(12, 0.5), (30, 18), (24, 24), (6, 6)], (60, 90, 220), ink, 1.5)
    cursors.write_cursor(path, c.result(), (0, 0))


def blank(path):
    bmpfile.write16(path, Image.new("RGB", (32, 32), (255, 255, 255)))


def icon(path):
    images = []
    for size in (32, 16):
        c = Canvas((size, size), (0, 0, 0, 0))
        c.emoji("\U0001F58D\uFE0F", (0, 0, size, size))
        images.append(c.result())
    cursors.write_icon(path, images)


def page(n):
    """Page n as a 16-colour picture that holds black (index 0) and white (index 15) only."""
    def write(path):
        lines = daubery_pages.page(n)[0]
        bmpfile.write4(path, lines.point(lambda v: 15 if v else 0).convert("P"))
    return write


def files():
    f = {}
    depths(f, "frame16.bmp", "frame24.bmp", frame)
    for n in range(len(daubery_pages.PAGES)):
        f[f"p{n}.bmp"] = page(n)
    for i, kind in enumerate(BUTTON_KINDS):
        pos = button_place(i)
        for ending, look in (("", kind), ("f", kind + "_down")):
            f[f"b{i}{ending}_16.bmp"] = button16(look, lambda: frame(True), pos)
            f[f"b{i}{ending}_24.bmp"] = button24(look, frame, pos)
    for name, look in LARGE_KEYS.items():
        pos = large_key_place(int(name[1]))
        f[f"{name}_16.bmp"] = button16(look, lambda: frame(True), pos)
        f[f"{name}_24.bmp"] = button24(look, frame, pos)
    for index in range(4, 28):
        for ending, pressed in (("", False), ("f", True)):
            f[f"k{index}{ending}.bmp"] = bmp24(lambda index=index, pressed=pressed: colour_key(index, pressed))
    f["brushcur.cur"] = lambda path: _tool_cursor(path, "\U0001F58C\uFE0F")
    f["crayoncur.cur"] = lambda path: _tool_cursor(path, "\U0001F58D\uFE0F")
    f["eraser.cur"] = eraser_cursor
    f["blank.bmp"] = blank
    f["color.ico"] = icon
    return f
