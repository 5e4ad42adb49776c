"""The puzzles frame: the wooden board, Exit, Music and Next buttons, the smile, the cheer, hand and icon."""

from functools import lru_cache

import bmpfile
import cursors
import effects
import woodgrain
import paint
from paint import Canvas
from programs.common import bmp16, button16, button24, depths
from programs import brimble

SONG = "puzzles.mid"

# Bitmap numbers of the buttons, the look they take and where they lie on the board, which the
# program draws at (15, 97) with the buttons at (555, 140), (555, 210) and (555, 280).
EXIT, MUSIC, NEXT = (540, 43), (540, 113), (540, 183)
BUTTONS = {2: ("exit_down", EXIT), 3: ("exit", EXIT), 4: ("music_down", MUSIC), 5: ("music_off", MUSIC),
           6: ("music_on", MUSIC), 7: ("next_down", NEXT), 8: ("next", NEXT)}


@lru_cache(maxsize=None)
def board(flat=False):
    c = Canvas((600, 265), flat=flat)
    woodgrain.planks(c, (0, 0, 600, 265), flat=flat)
    c.rect((0.5, 0.5, 599.5, 264.5), None, paint.BLACK if flat else (120, 70, 30), 1.5)
    return c.rgb()


@lru_cache(maxsize=None)
def smile():
    c = Canvas((50, 50), (255, 255, 255, 255))
    c.emoji("\U0001F600", (1, 1, 49, 49))
    return c.rgb()


def icon(path):
    images = []
    for size in (32, 16):
        c = Canvas((size, size), (0, 0, 0, 0))
        c.emoji("\U0001F9E9", (0, 0, size, size))
        images.append(c.result())
    cursors.write_icon(path, images)


def files():
    f = {}
    depths(f, "board16.bmp", "board24.bmp", board)
    f["board16.bmp"] = lambda path: bmpfile.write16flat(path, board(True), woodgrain.MIXES)
    for number, (kind, pos) in BUTTONS.items():
        f[f"button{number}_16.bmp"] = button16(kind, lambda: board(True), pos, mixes=woodgrain.MIXES)
        f[f"button{number}_24.bmp"] = button24(kind, board, pos)
    f["smile.bmp"] = bmp16(smile)
    f["win.wav"] = effects.fanfare
    f["hand.cur"] = brimble.hand_cursor
    f["puzzles.ico"] = icon
    return f
