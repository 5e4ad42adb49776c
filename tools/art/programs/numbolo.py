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
    # A counting ruler along the left margin: plain wood and ink, so it reads as a picture of a
    # ruler, not as a row of buttons.
    wood = paint.YELLOW if flat else (240, 200, 130)
    c.rounded((12, 50, 36, 340), 4, wood, paint.OUTLINE, 1.5)
    for i in range(11):
        y = 62 + i * 27
        c.line([(12, y), (20 if i % 5 else 25, y)], paint.OUTLINE, 1)
        if i:
            c.text((29, y - 13.5), str(i), 10, paint.OUTLINE, font=paint.SANS)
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


# The scenes exist in 16 colours only and are seen on every screen, so they are designed for the
# table: calm flat areas in its darker colours, a few 50% mixes (a pale sky, far hills, sand), and
# the details where no animal stands: the slots fill x 0..320 and y 70..285 of the scene, so the
# trees, reeds and flowers keep to the right and the horizon's strip.
P = paint
M = bmpfile.mix50
SKY = M(14, 15)          # aqua and white: a pale sky
FAR = M(6, 7)            # teal and silver: hills in the distance
SAND = M(11, 7)          # yellow and silver: pale sand
SCENE_MIXES = ((14, 15), (6, 7), (11, 7), (2, 6), (4, 6), (2, 3))
MEADOW = P.GREEN
HILL = M(2, 6)           # green and teal: the nearer hills
WATER = M(4, 6)          # navy and teal: calm deep water
SHORE = M(2, 3)          # green and olive: the near bank


def _sky(c, horizon, sun=True):
    c.rect((0, 0, 450, horizon), SKY)
    if sun:
        c.ellipse((-34, -34, 46, 46), P.YELLOW, P.OUTLINE, 1.5)
    for x, y in ((170, 24), (300, 40)):
        for dx, dy, r in ((0, 0, 12), (15, -6, 14), (30, 0, 11)):
            c.ellipse((x + dx - r, y + dy - r, x + dx + r, y + dy + r), P.WHITE)


def _hills(c, horizon):
    c.ellipse((-120, horizon - 34, 230, horizon + 40), FAR)
    c.ellipse((150, horizon - 44, 560, horizon + 40), FAR)
    c.ellipse((230, horizon - 22, 520, horizon + 60), HILL)


def _tree_scene(c):
    _sky(c, 92)
    _hills(c, 92)
    c.rect((0, 92, 450, 300), MEADOW)
    # A path of pale earth from the far right down to the bottom edge, behind the tree.
    c.polygon([(300, 92), (318, 92), (450, 230), (450, 300), (420, 300)], SAND)
    # The apple tree, right of the slots.
    c.polygon([(382, 300), (392, 150), (410, 150), (424, 300)], P.MAROON, P.OUTLINE, 1.2)
    for x, y, r in ((398, 80, 44), (366, 112, 32), (430, 112, 32), (398, 135, 30)):
        c.ellipse((x - r, y - r, x + r, y + r), HILL, P.OUTLINE, 1.2)
    for x, y in ((380, 72), (414, 96), (372, 120), (424, 66), (402, 128), (440, 116)):
        c.ellipse((x - 4, y - 4, x + 4, y + 4), P.RED, P.OUTLINE, 0.8)
    # A bush on the far hill's foot, above the first row.
    for x, y, r in ((36, 86, 14), (56, 82, 17), (78, 88, 12)):
        c.ellipse((x - r, y - r, x + r, y + r), HILL, P.OUTLINE, 1)


def _lake_scene(c):
    _sky(c, 78)
    _hills(c, 78)
    c.rect((0, 78, 450, 300), WATER)
    c.line([(0, 78), (450, 78)], P.TEAL, 1)
    for y in range(104, 300, 30):
        for x in range((y * 7) % 70, 330, 110):
            c.line([(x, y), (x + 18, y)], P.TEAL, 1.2)
    # The near bank with reeds and lily pads on the right, clear of the swans and ducks.
    c.polygon([(450, 150), (392, 196), (360, 250), (352, 300), (450, 300)], SHORE, P.OUTLINE, 1)
    for x, y in ((338, 124), (352, 172)):
        c.ellipse((x - 18, y - 6, x + 18, y + 6), P.GREEN, P.OUTLINE, 0.8)
    c.ellipse((346, 169, 354, 175), P.WHITE, None)
    for x in range(392, 446, 9):
        top = 170 + (x * 13) % 40
        c.line([(x, 300), (x - 3, top)], P.GREEN, 2)
        c.ellipse((x - 7, top - 4, x, top + 12), P.MAROON, P.OUTLINE, 0.6)


def _sea_scene(c):
    # Under water the light fades from teal at the top to navy at the bottom.
    c.rect((0, 0, 450, 300), WATER)
    c.rect((0, 0, 450, 40), M(6, 14))
    c.polygon([(0, 282), (120, 276), (240, 284), (330, 272), (450, 262), (450, 300), (0, 300)],
              SAND, P.OUTLINE, 1)
    for x, h in ((356, 120), (384, 150), (412, 110), (438, 140)):
        pts = [(x + (5 if i % 2 else -5), 272 - h * i / 8) for i in range(9)]
        c.line(pts, P.GREEN, 5)
    c.ellipse((396, 266, 436, 286), P.GREY, P.OUTLINE, 1)
    for x, y, r in ((420, 40, 5), (428, 22, 3), (412, 66, 4)):
        c.ellipse((x - r, y - r, x + r, y + r), None, P.SILVER, 1.2)
    c.emoji("🐚", (346, 278, 362, 294))
    c.emoji("⭐", (22, 286, 34, 298))


def _flowers_scene(c):
    _sky(c, 86)
    _hills(c, 86)
    c.rect((0, 86, 450, 300), MEADOW)
    flowers = [(352, 140, P.RED), (398, 176, P.YELLOW), (432, 130, P.FUCHSIA), (344, 214, P.WHITE),
               (392, 246, P.RED), (436, 220, P.YELLOW), (420, 280, P.WHITE), (360, 282, P.FUCHSIA)]
    for x, y, colour in flowers:
        c.line([(x, y), (x, y + 36)], P.OLIVE, 2)
        for k in range(5):
            a = k * 2 * math.pi / 5
            px, py = x + 7 * math.cos(a), y + 7 * math.sin(a)
            c.ellipse((px - 5, py - 5, px + 5, py + 5), colour, P.OUTLINE, 0.8)
        c.ellipse((x - 4, y - 4, x + 4, y + 4), P.YELLOW, P.OUTLINE, 0.8)
    # A hedge along the foot of the hills, above the first row of slots.
    for x in range(-10, 470, 26):
        c.ellipse((x - 16, 74, x + 16, 96), HILL, P.OUTLINE, 0.8)
    c.rect((0, 86, 450, 96), HILL)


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


# The bird is a yellow canary with a red beak and feet: the emoji's teal would sink into the deep
# water of the lake and the sea.
BIRD_COLOURS = {paint.TEAL: paint.YELLOW, paint.OLIVE: paint.RED}


def bird_cursor(path):
    """A bird flying right, flat and outlined, its hot spot the tip of its beak."""
    c = Canvas((32, 32), (0, 0, 0, 0))
    c.emoji("\U0001F426", (2, 2, 30, 30))
    bird = cursors.outlined(paint.flip(c.result()))
    bird.putdata([BIRD_COLOURS.get(p[:3], p[:3]) + (p[3],) for p in bird.getdata()])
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
        f[name + ".bmp"] = lambda path, name=name: bmpfile.write16flat(path, scene(name), SCENE_MIXES)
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
