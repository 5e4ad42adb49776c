"""The colouring book's frame: the desk around the page, the picture-button row and the colour keys."""

from functools import lru_cache

import cursors
import paint
from paint import Canvas
from programs.common import depths

SONG = "daubery.mid"

# The client area of the 640-pixel window.
CLIENT_WIDTH = 634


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


def icon(path):
    images = []
    for size in (32, 16):
        c = Canvas((size, size), (0, 0, 0, 0))
        c.emoji("\U0001F58D\uFE0F", (0, 0, size, size))
        images.append(c.result())
    cursors.write_icon(path, images)


def files():
    f = {}
    depths(f, "frame16.bmp", "frame24.bmp", frame)
    f["color.ico"] = icon
    return f
