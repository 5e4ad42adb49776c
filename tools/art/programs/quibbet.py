"""The alphabet book's frame: background, letter buttons, Music and Exit, the bird and the icon."""

from functools import lru_cache

import buttons
import cursors
import paint
from paint import Canvas
from programs.common import bmp16, bmp24
from programs import numbolo

SONG = "quibbet.mid"

BUTTONS = {105: "music_off", 106: "music_down", 108: "music_on", 119: "exit_down", 120: "exit"}


@lru_cache(maxsize=None)
def background():
    c = Canvas((640, 450))
    c.vgradient((0, 0, 640, 450), (255, 240, 200), (250, 200, 150))
    return c.rgb()


@lru_cache(maxsize=None)
def letter_button(pressed):
    c = Canvas((75, 60), (255, 255, 255, 255))
    c.rounded((1, 1, 74, 59), 8, (90, 160, 240) if not pressed else (60, 120, 200), paint.OUTLINE, 1.5)
    return c.rgb()


def icon(path):
    images = []
    for size in (32, 16):
        c = Canvas((size, size), (0, 0, 0, 0))
        c.emoji("\U0001F4D6", (0, 0, size, size))
        images.append(c.result())
    cursors.write_icon(path, images)


def files():
    f = {}
    for depth, writer in (("4", bmp16), ("24", bmp24)):
        f[f"back{depth}.bmp"] = writer(background)
        f[f"letter_up{depth}.bmp"] = writer(lambda: letter_button(False))
        f[f"letter_down{depth}.bmp"] = writer(lambda: letter_button(True))
        for number, kind in BUTTONS.items():
            f[f"b{number}_{depth}.bmp"] = writer(lambda kind=kind: buttons.picture(kind, (250, 220, 170)))
    f["bird.cur"] = numbolo.bird_cursor
    f["quibbet.ico"] = icon
    return f
