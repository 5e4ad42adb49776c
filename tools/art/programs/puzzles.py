"""The puzzles frame: the wooden board, Exit, Music and Next buttons, the smile, the cheer, hand and icon."""

from functools import lru_cache

import buttons
import cursors
import effects
import woodgrain
import paint
from paint import Canvas
from programs.common import bmp16, bmp24
from programs import brimble

SONG = "puzzles.mid"

# Bitmap numbers of the buttons and the look they take.
BUTTONS = {2: "exit_down", 3: "exit", 4: "music_down", 5: "music_off", 6: "music_on", 7: "next_down", 8: "next"}
SURROUND = (255, 255, 255)


@lru_cache(maxsize=None)
def board():
    c = Canvas((600, 265))
    woodgrain.planks(c, (0, 0, 600, 265))
    c.rect((0.5, 0.5, 599.5, 264.5), None, (120, 70, 30), 1.5)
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
    f = {"board16.bmp": bmp16(board), "board24.bmp": bmp24(board)}
    for number, kind in BUTTONS.items():
        f[f"button{number}_16.bmp"] = bmp16(lambda kind=kind: buttons.picture(kind, SURROUND))
        f[f"button{number}_24.bmp"] = bmp24(lambda kind=kind: buttons.picture(kind, SURROUND))
    f["smile.bmp"] = bmp16(smile)
    f["win.wav"] = effects.fanfare
    f["hand.cur"] = brimble.hand_cursor
    f["puzzles.ico"] = icon
    return f
