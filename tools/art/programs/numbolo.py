"""The counting activity: frame, scenes, the eight animals with masks, mode pictures, buttons, bird, voice."""

from functools import lru_cache

from PIL import Image

import bmpfile
import buttons
import cursors
import paint
import sprites
import voice
from paint import Canvas
from programs.common import bmp16, bmp24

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


@lru_cache(maxsize=None)
def background():
    c = Canvas((640, 450), (255, 255, 255, 255))
    c.vgradient((0, 0, 640, 450), (255, 250, 210), (255, 220, 150))
    c.rounded((46, 35, 536, 355), 12, (120, 70, 30), paint.OUTLINE, 2)
    c.rect((56, 45, 526, 345), (255, 255, 255))
    c.rounded((50, 364, 574, 420), 10, (255, 255, 255), paint.OUTLINE, 2)
    c.rounded((528, 138, 602, 342), 10, (255, 255, 255), paint.OUTLINE, 2)
    c.text((588, 390), "", 20, paint.OUTLINE)
    return c.rgb()


def _button(kind):
    return lambda: buttons.picture(kind, (255, 236, 180))


@lru_cache(maxsize=None)
def scene(name):
    c = Canvas((450, 300))
    c.vgradient((0, 0, 450, 300), (200, 235, 255), (120, 200, 120))
    c.text((380, 40), name, 24, paint.OUTLINE)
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


MODES = {"n": "123", "c": "count", "a": "+", "s": "-"}


@lru_cache(maxsize=None)
def mode_picture(letter):
    c = Canvas((60, 40), (192, 192, 192, 255))
    c.rect((0, 0, 59.75, 39.75), None, (128, 128, 128), 1)
    c.text((30, 20), MODES[letter], 20, (0, 0, 128))
    return c.rgb()


def bird_cursor(path):
    c = Canvas((32, 32), (0, 0, 0, 0))
    c.emoji("\U0001F426", (1, 2, 31, 30))
    cursors.write_cursor(path, paint.flip(c.result()), (30, 9))


def icon(path):
    images = []
    for size in (32, 16):
        c = Canvas((size, size), (0, 0, 0, 0))
        c.emoji("\U0001F407", (0, 0, size, size))
        images.append(c.result())
    cursors.write_icon(path, images)


def files():
    f = {}
    f["numbolo.bmp"] = bmp16(background)
    f["numbolo24.bmp"] = bmp24(background)
    for name, kind in [("musicup", "music_off"), ("musicdown", "music_down"), ("musichi", "music_on"),
                       ("exitup", "exit"), ("exitdown", "exit_down")]:
        f[name + ".bmp"] = bmp16(_button(kind))
        f[name + "24.bmp"] = bmp24(_button(kind))
    for name in SCENES:
        f[name + ".bmp"] = bmp16(lambda name=name: scene(name))
    for i, (prefix, *_rest) in enumerate(ANIMALS):
        for frame in range(1, 6):
            f[f"{prefix}{frame}.bmp"] = _write_indexed(0, i, frame)
            f[f"{prefix}{frame}m.bmp"] = _write_indexed(1, i, frame)
    for letter in MODES:
        f[f"mode_{letter}.bmp"] = bmp16(lambda letter=letter: mode_picture(letter), dither=False)
    f["bird.cur"] = bird_cursor
    f["numbolo.ico"] = icon
    for name, text in WORDS:
        f[name + ".wav"] = lambda path, text=text: voice.speak(text, path)
    return f
