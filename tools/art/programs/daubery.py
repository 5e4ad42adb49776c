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
    c.vgradient((0, 0, 640, 450), (120, 200, 255), (60, 140, 230))
    # Rainbow dots round the border, away from the page and the key rows.
    colours = [(255, 0, 0), (255, 160, 0), (255, 255, 0), (0, 200, 0), (0, 120, 255), (200, 0, 200)]
    for i, x in enumerate(range(12, 640, 26)):
        c.ellipse((x - 5, 5, x + 5, 15), colours[i % 6], paint.OUTLINE, 1)
        c.ellipse((x - 5, 437, x + 5, 447), colours[(i + 3) % 6], paint.OUTLINE, 1)
    for i, y in enumerate(range(38, 420, 26)):
        c.ellipse((5, y - 5, 15, y + 5), colours[(i + 1) % 6], paint.OUTLINE, 1)
        c.ellipse((620, y - 5, 630, y + 5), colours[(i + 4) % 6], paint.OUTLINE, 1)
    # The open colouring book: its cover, the page, and a calm tray for the buttons and keys.
    c.rounded((20, 14, 614, 340), 10, (230, 50, 60), paint.OUTLINE, 2)
    c.rect((27, 20, 607, 334), paint.OUTLINE)
    c.rect((29, 22, 605, 332), (255, 255, 255))
    c.rounded((20, 340, 614, 436), 12, (255, 250, 230), paint.OUTLINE, 2)
    c.rounded((300, 344, 598, 436), 8, (255, 255, 255), paint.OUTLINE, 1.2)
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
