"""The piano: the upright piano with its music stand, the Exit button and the icon."""

from functools import lru_cache

import bmpfile
import cursors
import paint
from paint import Canvas
from programs.common import bmp16, button8


# Where the Exit button lies on the piano. The piano body under it is one of the standard colours
# in both pictures, so the one 256-colour button fits both screens.
EXIT = (77, 100)
BODY = paint.MAROON


@lru_cache(maxsize=None)
def piano(flat=False):
    c = Canvas((635, 450), flat=flat)
    if flat:
        c.rect((0, 0, 635, 405), paint.SILVER)
        c.rect((0, 405, 635, 450), paint.OLIVE)
        dark, stand, bed, sheet = paint.BLACK, paint.OLIVE, paint.BLACK, paint.WHITE
    else:
        c.vgradient((0, 0, 635, 450), (215, 200, 255), (170, 150, 235))
        c.vgradient((0, 405, 635, 450), (200, 140, 90), (170, 110, 70))
        dark, stand, bed, sheet = (80, 10, 10), (120, 70, 40), (60, 30, 30), (255, 255, 250)
    # The upright piano: body, lid and the legs.
    c.rounded((40, 60, 595, 420), 20, BODY, paint.OUTLINE, 2.5)
    c.rounded((30, 52, 605, 76), 8, dark, paint.OUTLINE, 2)
    c.rect((70, 410, 90, 440), dark, paint.OUTLINE, 1.5)
    c.rect((545, 410, 565, 440), dark, paint.OUTLINE, 1.5)
    for x in (130, 318, 505):
        c.ellipse((x - 6, 88, x + 6, 100), paint.YELLOW if flat else (255, 215, 0), paint.OUTLINE, 1)
    # The music stand with its sheet, where the 18 note slots lie.
    c.rounded((64, 143, 574, 250), 6, stand, paint.OUTLINE, 1.5)
    c.rect((74, 153, 564, 242), sheet, paint.OUTLINE, 1)
    # The keyboard bed under the key windows.
    c.rect((128, 258, 509, 352), bed, paint.OUTLINE, 1.5)
    c.rect((141, 266, 496, 343), (255, 255, 255))
    c.rounded((100, 352, 537, 368), 4, dark, paint.OUTLINE, 1.5)
    c.text((318, 390), "PLINKETY", 20, paint.YELLOW if flat else (255, 215, 0), outline=paint.OUTLINE, stroke=1.5)
    return c.rgb()


@lru_cache(maxsize=None)
def piano256():
    return bmpfile.quantize8(piano(), keep=bmpfile.PALETTE16)


def icon(path):
    images = []
    for size in (32, 16):
        c = Canvas((size, size), (0, 0, 0, 0))
        c.emoji("\U0001F3B9", (0, 0, size, size))
        images.append(c.result())
    cursors.write_icon(path, images)


def files():
    return {
        "spiano.bmp": bmp16(lambda: piano(True)),
        "mpiano.bmp": lambda path: bmpfile.write8(path, piano256()),
        "exitup.bmp": button8("exit", piano256, EXIT),
        "exitdn.bmp": button8("exit_down", piano256, EXIT),
        "piano.ico": icon,
    }
