"""The piano: the upright piano with its music stand, the Exit button and the icon."""

from functools import lru_cache

import buttons
import cursors
import paint
from paint import Canvas
from programs.common import bmp16, bmp24, bmp8


@lru_cache(maxsize=None)
def piano():
    c = Canvas((635, 450))
    c.vgradient((0, 0, 635, 450), (215, 200, 255), (170, 150, 235))
    c.vgradient((0, 405, 635, 450), (200, 140, 90), (170, 110, 70))
    # The upright piano: body, lid and the legs.
    red, dark = (190, 50, 40), (140, 30, 25)
    c.rounded((40, 60, 595, 420), 20, red, paint.OUTLINE, 2.5)
    c.rounded((30, 52, 605, 76), 8, dark, paint.OUTLINE, 2)
    c.rect((70, 410, 90, 440), dark, paint.OUTLINE, 1.5)
    c.rect((545, 410, 565, 440), dark, paint.OUTLINE, 1.5)
    for x in (130, 318, 505):
        c.ellipse((x - 6, 88, x + 6, 100), (255, 215, 0), paint.OUTLINE, 1)
    # The music stand with its sheet, where the 18 note slots lie.
    c.rounded((64, 143, 574, 250), 6, (120, 70, 40), paint.OUTLINE, 1.5)
    c.rect((74, 153, 564, 242), (255, 255, 250), paint.OUTLINE, 1)
    # The keyboard bed under the key windows.
    c.rect((128, 258, 509, 352), (60, 30, 30), paint.OUTLINE, 1.5)
    c.rect((141, 266, 496, 343), (255, 255, 255))
    c.rounded((100, 352, 537, 368), 4, dark, paint.OUTLINE, 1.5)
    c.text((318, 390), "PLINKETY", 20, (255, 215, 0), outline=paint.OUTLINE, stroke=1.5)
    return c.rgb()


def icon(path):
    images = []
    for size in (32, 16):
        c = Canvas((size, size), (0, 0, 0, 0))
        c.emoji("\U0001F3B9", (0, 0, size, size))
        images.append(c.result())
    cursors.write_icon(path, images)


def files():
    return {
        "spiano.bmp": bmp16(piano),
        "mpiano.bmp": bmp8(piano),
        "exitup.bmp": bmp16(lambda: buttons.picture("exit", (190, 50, 40))),
        "exitdn.bmp": bmp16(lambda: buttons.picture("exit_down", (190, 50, 40))),
        "piano.ico": icon,
    }
