"""The counting activity: frame, scenes, the eight animals with masks, mode pictures, buttons, bird, voice."""

import math
from functools import lru_cache

from PIL import Image

import bmpfile
import cursors
import paint
import sprites
import voice
from paint import Canvas
from programs.common import bmp16, button16, button24, depths

SONG = "numbolo.mid"

# Animal file prefix, emoji, gone mark emoji, and how it moves in the fly-in cycle.
ANIMALS = [
    ("r", "\U0001F407", "\U0001F955", "hop"),      # rabbit, a carrot
    ("s", "\U0001F43F\uFE0F", "\U0001F330", "hop"),  # squirrel, a chestnut
    ("w", "\U0001F9A2", "\U0001FAB6", "fly"),      # swan, a feather
    ("d", "\U0001F986", "\U0001F4A7", "fly"),      # duck, a drop of water
    ("f", "\U0001F420", "\U0001FAE7", "swim"),     # fish, bubbles
    ("c", "\U0001F980", "\U0001F41A", "swim"),     # crab, a shell
    ("b", "\U0001F41D", "\U0001F33C", "flap"),     # bee, a flower
    ("but", "\U0001F98B", "\U0001F338", "flap"),   # butterfly, a blossom
]

WORDS = [
    ("how", "how many"), ("one", "one"), ("two", "two"), ("three", "three"), ("four", "four"),
    ("five", "five"), ("six", "six"), ("seven", "seven"), ("eight", "eight"), ("nine", "nine"),
    ("ten", "ten"), ("rab", "rabbit"), ("rabs", "rabbits"), ("squirrel", "squirrel"),
    ("squirrels", "squirrels"), ("swan", "swan"), ("swans", "swans"), ("duck", "duck"),
    ("ducks", "ducks"), ("fish", "fish"), ("crab", "crab"), ("crabs", "crabs"), ("bee", "bee"),
    ("bees", "bees"), ("butter", "butterfly"), ("butters", "butterflies"), ("plus", "plus"),
    ("minus", "minus"), ("equals", "equals"), ("awe", "awesome!"), ("excel", "excellent!"),
    ("good", "good job!"), ("the", "the answer is"),
]

SCENES = ["tree", "lake", "sea", "flowers"]


# Where the scene picture lies, and the Exit and Music buttons, on the background.
SCENE = (56, 45, 450, 300)
EXIT = (543, 40)
MUSIC = (543, 90)


@lru_cache(maxsize=None)
def background(flat=False):
    c = Canvas((640, 450), (255, 255, 255, 255), flat)
    if flat:
        c.rect((0, 0, 640, 450), paint.WHITE)
    else:
        c.vgradient((0, 0, 640, 450), (255, 255, 200), (255, 240, 160))
    # Confetti of numbers along the left margin and the top, away from the controls.
    colours = [(255, 0, 0), (0, 0, 255), (0, 160, 0), (255, 0, 255), (0, 128, 128), (255, 128, 0)]
    for i in range(10):
        c.text((24, 60 + i * 29), str(i + 1), 20, colours[i % 6], outline=(255, 255, 255), stroke=1.5)
    c.text((290, 20), "NUMBOLO", 26, (0, 0, 160), outline=(255, 255, 255), stroke=2)
    # A wooden frame round the scene picture, fitted to it: the program clears the scene
    # rectangle up to x 526, so the frame there is plain wood and plain background.
    x, y, w, h = SCENE
    dark, light, ink = (paint.OLIVE, paint.YELLOW, paint.BLACK) if flat else ((160, 90, 30), (200, 130, 60), paint.OUTLINE)
    # A box covers its far edge too, by one drawing step; taking it off keeps each band of the
    # frame whole pixels wide, so the 16-colour frame has no mixed columns.
    e = 1 / paint.SS
    c.rounded((x - 12, y - 12, x + w + 12 - e, y + h + 12 - e), 14, dark, ink, 2)
    c.rounded((x - 7, y - 7, x + w + 7 - e, y + h + 7 - e), 10, light)
    c.rect((x - 2, y - 2, x + w + 2 - e, y + h + 2 - e), ink)
    c.rect((x, y, x + w - e, y + h - e), (255, 255, 255))
    # Calm panels under the number row, the mode buttons and the Exit and Music buttons.
    c.rounded((50, 364, 574, 420), 12, (255, 255, 255), paint.OUTLINE, 2)
    c.rounded((527, 136, 603, 344), 12, (255, 255, 255), paint.OUTLINE, 2)
    c.rounded((535, 32, 591, 138), 12, (255, 255, 255), paint.OUTLINE, 2)
    return c.rgb()


# The scenes exist in 16 colours only and are seen on every screen, so their large areas are
# painted flat in the standard colours; only soft edges mix.
P = paint


def _sky(c, horizon):
    c.rect((0, 0, 450, horizon), P.AQUA)
    c.ellipse((-30, -30, 50, 50), P.YELLOW, P.OUTLINE, 2)
    for x, y in ((150, 22), (300, 40)):
        for dx, dy, r in ((0, 0, 14), (16, -6, 16), (32, 0, 13)):
            c.ellipse((x + dx - r, y + dy - r, x + dx + r, y + dy + r), P.WHITE)


def _tree_scene(c):
    _sky(c, 110)
    c.ellipse((-80, 80, 260, 170), P.GREEN, P.OUTLINE, 1)
    c.ellipse((180, 70, 520, 170), P.GREEN, P.OUTLINE, 1)
    c.rect((0, 110, 450, 300), P.LIME)
    c.line([(0, 110), (450, 110)], P.OUTLINE, 1)
    c.polygon([(372, 300), (384, 110), (404, 110), (420, 300)], P.OLIVE, P.OUTLINE, 1.5)
    for x, y, r in ((392, 70, 55), (350, 100, 40), (432, 105, 40), (392, 125, 35)):
        c.ellipse((x - r, y - r, x + r, y + r), P.GREEN, P.OUTLINE, 1.5)
    for x, y in ((370, 60), (410, 90), (360, 110), (420, 50), (395, 120), (440, 95)):
        c.ellipse((x - 5, y - 5, x + 5, y + 5), P.RED, P.OUTLINE, 1)
    for x in range(8, 450, 22):
        c.line([(x, 300), (x + 3, 290)], P.GREEN, 1.5)


def _lake_scene(c):
    _sky(c, 95)
    c.ellipse((-60, 60, 200, 130), P.LIME, P.OUTLINE, 1)
    c.ellipse((150, 55, 480, 130), P.GREEN, P.OUTLINE, 1)
    c.rect((0, 95, 450, 300), P.BLUE)
    c.line([(0, 95), (450, 95)], P.OUTLINE, 1)
    for y in range(120, 300, 26):
        for x in range((y * 7) % 60, 450, 90):
            c.line([(x, y), (x + 22, y)], P.AQUA, 1.5)
    for x, y in ((330, 250), (395, 215), (300, 290)):
        c.ellipse((x - 26, y - 9, x + 26, y + 9), P.GREEN, P.OUTLINE, 1)
    c.ellipse((390, 208, 402, 218), P.FUCHSIA, P.OUTLINE, 1)
    for x in range(400, 450, 9):
        c.line([(x, 300), (x - 4, 170 + (x * 13) % 40)], P.GREEN, 2.5)
        c.ellipse((x - 8, 165 + (x * 13) % 40, x, 185 + (x * 13) % 40), P.MAROON)


def _sea_scene(c):
    c.rect((0, 0, 450, 300), P.BLUE)
    c.polygon([(0, 268), (90, 258), (200, 266), (320, 255), (450, 262), (450, 300), (0, 300)],
              P.YELLOW, P.OUTLINE, 1)
    for x, h in ((352, 120), (380, 160), (410, 110), (436, 150)):
        pts = [(x + (6 if i % 2 else -6), 270 - h * i / 8) for i in range(9)]
        c.line(pts, P.GREEN, 6)
    c.ellipse((300, 250, 350, 278), P.SILVER, P.OUTLINE, 1.5)
    for x, y, r in ((420, 40, 6), (430, 20, 4), (412, 70, 5)):
        c.ellipse((x - r, y - r, x + r, y + r), None, P.WHITE, 1.5)
    c.emoji("🐚", (250, 268, 272, 290))
    c.emoji("⭐", (60, 272, 80, 292))


def _flowers_scene(c):
    _sky(c, 100)
    c.rect((0, 100, 450, 300), P.LIME)
    c.line([(0, 100), (450, 100)], P.OUTLINE, 1)
    flowers = [(350, 150, P.RED), (400, 190, P.YELLOW), (430, 140, P.FUCHSIA),
               (330, 230, P.WHITE), (390, 260, P.RED), (440, 240, P.YELLOW),
               (30, 285, P.FUCHSIA), (120, 290, P.YELLOW), (230, 288, P.RED),
               (310, 280, P.WHITE), (365, 125, P.WHITE)]
    for x, y, colour in flowers:
        c.line([(x, y), (x, y + 40)], P.GREEN, 2.5)
        for k in range(5):
            a = k * 2 * math.pi / 5
            px, py = x + 8 * math.cos(a), y + 8 * math.sin(a)
            c.ellipse((px - 6, py - 6, px + 6, py + 6), colour, P.OUTLINE, 1)
        c.ellipse((x - 5, y - 5, x + 5, y + 5), P.YELLOW, P.OUTLINE, 1)


SCENE_DRAW = {"tree": _tree_scene, "lake": _lake_scene, "sea": _sea_scene, "flowers": _flowers_scene}


@lru_cache(maxsize=None)
def scene(name):
    c = Canvas((450, 300), flat=True)
    SCENE_DRAW[name](c)
    return c.rgb()


def _frame(figure, motion, i):
    """Frame i (0..2) of the fly-in cycle, made from the standing figure."""
    w, h = figure.size
    out = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    if motion == "flap":
        k = [1.0, 0.55, 0.8][i]
        f = figure.resize((max(1, int(w * k)), h), Image.LANCZOS)
        out.alpha_composite(f, ((w - f.width) // 2, [0, -3, -1][i] % h if False else 0))
        return out
    dy = {"hop": [-8, -14, -4], "fly": [-6, -10, -3], "swim": [-3, 0, 3]}[motion][i]
    angle = {"hop": [8, 0, -6], "fly": [6, 0, -4], "swim": [5, 0, -5]}[motion][i]
    f = figure.rotate(angle, resample=Image.BICUBIC)
    out.alpha_composite(f, (0, 0))
    shifted = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    shifted.alpha_composite(out, (0, max(0, dy + 6)) if dy + 6 > 0 else (0, 0))
    return out.transform((w, h), Image.AFFINE, (1, 0, 0, 0, 1, -dy // 2), resample=Image.BICUBIC)


@lru_cache(maxsize=None)
def animal(index, frame):
    """RGBA figure, 64 x 64, of animal index; frame 1..3 fly-in, 4 standing, 5 gone mark."""
    prefix, glyph, gone, motion = ANIMALS[index]
    c = Canvas((64, 64), (0, 0, 0, 0))
    if frame == 5:
        c.emoji(gone, (20, 38, 44, 62))
        return c.result()
    c.emoji(glyph, (3, 5, 61, 61))
    standing = c.result()
    if frame == 4:
        return standing
    return _frame(standing, motion, frame - 1)


@lru_cache(maxsize=None)
def animal_pair(index, frame):
    return sprites.split(animal(index, frame))


def _write_indexed(which, index, frame):
    return lambda path: bmpfile.write4(path, animal_pair(index, frame)[which])


MODES = "ncas"


@lru_cache(maxsize=None)
def mode_picture(letter):
    c = Canvas((60, 40), (192, 192, 192, 255))
    c.rect((0, 0, 59.75, 39.75), None, (128, 128, 128), 1)
    ink = (0, 0, 128)
    if letter == "n":
        for i, (digit, colour) in enumerate(zip("123", [(255, 0, 0), (0, 0, 255), (0, 160, 0)])):
            c.text((16 + 14 * i, 21), digit, 22, colour, outline=ink, stroke=1)
    elif letter == "c":
        for i, colour in enumerate([(255, 0, 0), (255, 255, 0), (0, 200, 0), (0, 0, 255)]):
            c.ellipse((7 + 12 * i, 14, 18 + 12 * i, 25), colour, ink, 1)
        c.line([(4, 19.5), (56, 19.5)], ink, 1)
    elif letter == "a":
        c.rect((26, 8, 34, 32), (0, 200, 0), ink, 1.2)
        c.rect((18, 16, 42, 24), (0, 200, 0), ink, 1.2)
        c.rect((27, 16.6, 33, 23.4), (0, 200, 0))
    else:
        c.rect((16, 16, 44, 24), (255, 0, 0), ink, 1.2)
    return c.rgb()


def write_mode(letter):
    def write(path):
        indexed = bmpfile.reduce16(mode_picture(letter), dither=False)
        bmpfile.write4(path, sprites.keep_region(indexed, (2, 2), 7))
    return write


def bird_cursor(path):
    """A bird flying right, flat and outlined, its hot spot the tip of its beak."""
    c = Canvas((32, 32), (0, 0, 0, 0))
    c.emoji("\U0001F426", (2, 2, 30, 30))
    bird = cursors.outlined(paint.flip(c.result()))
    cursors.write_cursor(path, bird, cursors.tip(bird, "right"))


def icon(path):
    images = []
    for size in (32, 16):
        c = Canvas((size, size), (0, 0, 0, 0))
        c.emoji("\U0001F407", (0, 0, size, size))
        images.append(c.result())
    cursors.write_icon(path, images)


def files():
    f = {}
    depths(f, "numbolo.bmp", "numbolo24.bmp", background)
    for name, kind, pos in [("musicup", "music_off", MUSIC), ("musicdown", "music_down", MUSIC),
                            ("musichi", "music_on", MUSIC), ("exitup", "exit", EXIT), ("exitdown", "exit_down", EXIT)]:
        f[name + ".bmp"] = button16(kind, lambda: background(True), pos)
        f[name + "24.bmp"] = button24(kind, background, pos)
    for name in SCENES:
        f[name + ".bmp"] = bmp16(lambda name=name: scene(name))
    for i, (prefix, *_rest) in enumerate(ANIMALS):
        for frame in range(1, 6):
            f[f"{prefix}{frame}.bmp"] = _write_indexed(0, i, frame)
            f[f"{prefix}{frame}m.bmp"] = _write_indexed(1, i, frame)
    for letter in MODES:
        f[f"mode_{letter}.bmp"] = write_mode(letter)
    f["bird.cur"] = bird_cursor
    f["numbolo.ico"] = icon
    for name, text in WORDS:
        f[name + ".wav"] = lambda path, text=text: voice.speak(text, path)
    return f
