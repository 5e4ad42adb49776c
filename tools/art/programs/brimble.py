"""The launcher: the child's room with its five toys and the light switch, the hand cursor and the icon."""

from functools import lru_cache

import cursors
import paint
from paint import Canvas
from programs.common import bmp16, bmp24

SONG = "brimble.mid"

# Toy rectangles of the launcher's buttons: left, top, width, height.
TOYS = {
    "Quibbet": (0, 330, 150, 100),
    "Numbolo": (215, 160, 150, 100),
    "Puzzles": (160, 350, 150, 100),
    "Color": (485, 190, 150, 100),
    "Piano": (390, 295, 150, 100),
}
SWITCH = (493, 44, 49, 63)


@lru_cache(maxsize=None)
def room():
    c = Canvas((640, 450))
    c.vgradient((0, 0, 640, 300), (255, 236, 190), (255, 214, 160))
    c.vgradient((0, 300, 640, 450), (200, 140, 90), (170, 110, 70))
    for glyph, (x, y, w, h) in zip(["\U0001F4D6", "\U0001F9EE", "\U0001F9E9", "\U0001F3A8", "\U0001F3B9"],
                                   TOYS.values()):
        c.emoji(glyph, (x + 20, y + 8, x + w - 20, y + h - 8), shadow=True)
    _switch(c, SWITCH[0], SWITCH[1], on=True)
    return c.rgb()


def _switch(c, x, y, on):
    c.rounded((x + 4, y + 3, x + 45, y + 60), 6, (250, 250, 245), paint.OUTLINE, 1.5)
    c.rounded((x + 15, y + 14, x + 34, y + 49), 4, (215, 210, 200), paint.OUTLINE, 1)
    if on:
        c.rounded((x + 17, y + 16, x + 32, y + 31), 3, (255, 255, 255), paint.OUTLINE, 1)
    else:
        c.rounded((x + 17, y + 32, x + 32, y + 47), 3, (190, 185, 175), paint.OUTLINE, 1)


@lru_cache(maxsize=None)
def switch_off():
    c = Canvas((49, 63))
    c.paste(room().crop((SWITCH[0], SWITCH[1], SWITCH[0] + 49, SWITCH[1] + 63)).convert("RGBA"), (0, 0))
    _switch(c, 0, 0, on=False)
    return c.rgb()


def hand_cursor(path):
    c = Canvas((32, 32), (0, 0, 0, 0))
    c.emoji("\U0001F446", (3, 0, 29, 31))
    cursors.write_cursor(path, c.result(), (12, 1))


def icon(path):
    images = []
    for size in (32, 16):
        c = Canvas((size, size), (0, 0, 0, 0))
        c.emoji("\U0001F9F8", (0, 0, size, size))
        images.append(c.result())
    cursors.write_icon(path, images)


def files():
    return {
        "launcher16.bmp": bmp16(room),
        "launcher24.bmp": bmp24(room),
        "switch16.bmp": bmp16(switch_off),
        "switch24.bmp": bmp24(switch_off),
        "hand.cur": hand_cursor,
        "launcher.ico": icon,
    }
