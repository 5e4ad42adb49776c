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
    c.vgradient((0, 0, 640, 450), (255, 250, 200), (255, 215, 120))
    # Big faint letters scattered on the page, outside the buttons and the pop-up.
    for x, y, letter, colour in ((20, 420, "a", (255, 190, 190)), (600, 425, "z", (190, 210, 255)),
                                 (320, 420, "m", (190, 240, 190)), (610, 60, "q", (255, 200, 240))):
        c.text((x, y), letter, 34, colour, font=paint.SERIF_BOLD)
    # The book: a cover behind the letters and a bright page for the pop-up in the middle.
    c.rounded((40, 86, 603, 414), 14, (60, 120, 220), paint.OUTLINE, 2)
    c.rounded((46, 92, 597, 408), 10, (90, 160, 240))
    c.rounded((206, 94, 434, 278), 10, (255, 255, 255), paint.OUTLINE, 1.5)
    c.line([(320, 96), (320, 276)], (230, 230, 240), 1)
    # The category shelf along the top.
    c.rounded((96, 36, 545, 88), 10, (200, 130, 60), paint.OUTLINE, 2)
    c.rounded((100, 40, 541, 84), 8, (230, 170, 100))
    c.text((320, 18), "QUIBBET", 22, (0, 0, 160), outline=(255, 255, 255), stroke=2)
    return c.rgb()


@lru_cache(maxsize=None)
def letter_button(pressed):
    """A wooden letter tile; the program writes the letter on a yellow box in its middle."""
    c = Canvas((75, 60), (90, 160, 240, 255))
    if pressed:
        c.rounded((1, 1, 74, 59), 9, (170, 100, 40), paint.OUTLINE, 1.5)
        c.rounded((4, 4, 72, 57), 7, (220, 150, 80))
        c.rounded((6, 6, 72, 57), 6, (235, 170, 100))
    else:
        c.rounded((1, 1, 74, 59), 9, (150, 85, 30), paint.OUTLINE, 1.5)
        c.rounded((3, 3, 70, 54), 7, (255, 200, 130))
        c.rounded((5, 5, 70, 54), 6, (245, 180, 105))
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
            f[f"b{number}_{depth}.bmp"] = writer(lambda kind=kind: buttons.picture(kind, (255, 240, 180)))
    f["bird.cur"] = numbolo.bird_cursor
    f["quibbet.ico"] = icon
    return f
