"""The colouring book's frame: the desk around the page, the picture-button row and the colour keys."""

from functools import lru_cache

import cursors
import paint
from paint import Canvas
from programs.common import bmp16, bmp24

SONG = "daubery.mid"


@lru_cache(maxsize=None)
def frame():
    c = Canvas((640, 450))
    c.vgradient((0, 0, 640, 450), (190, 230, 255), (150, 200, 250))
    c.rect((29, 22, 605, 332), (255, 255, 255), paint.OUTLINE, 1)
    return c.rgb()


def icon(path):
    images = []
    for size in (32, 16):
        c = Canvas((size, size), (0, 0, 0, 0))
        c.emoji("\U0001F58D\uFE0F", (0, 0, size, size))
        images.append(c.result())
    cursors.write_icon(path, images)


def files():
    return {"frame16.bmp": bmp16(frame), "frame24.bmp": bmp24(frame), "color.ico": icon}
