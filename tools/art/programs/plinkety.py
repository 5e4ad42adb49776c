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
    c.vgradient((0, 0, 635, 450), (230, 215, 255), (200, 180, 240))
    c.rounded((50, 80, 585, 440), 18, (150, 60, 40), paint.OUTLINE, 2)
    c.rect((70, 148, 565, 248), (255, 250, 235), paint.OUTLINE, 1.5)
    c.rect((143, 268, 494, 341), (255, 255, 255), paint.OUTLINE, 1)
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
        "exitup.bmp": bmp16(lambda: buttons.picture("exit", (150, 60, 40))),
        "exitdn.bmp": bmp16(lambda: buttons.picture("exit_down", (150, 60, 40))),
        "piano.ico": icon,
    }
