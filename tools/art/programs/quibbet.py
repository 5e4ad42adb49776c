"""The alphabet book's frame: background, letter buttons, Music and Exit, the bird and the icon."""

from functools import lru_cache

import cursors
import paint
from paint import Canvas
from programs.common import button16, button24, depths
from programs import numbolo

SONG = "quibbet.mid"

# Bitmap numbers of the Music and Exit pictures, their look and where they lie on the background.
MUSIC, EXIT = (550, 43), (52, 43)
BUTTONS = {105: ("music_off", MUSIC), 106: ("music_down", MUSIC), 108: ("music_on", MUSIC),
           119: ("exit_down", EXIT), 120: ("exit", EXIT)}


def _tones(flat):
    """Page, letters, cover, inside of the cover, shelf, shelf top: flat standard colours for the
    16-colour pictures."""
    if flat:
        return (paint.WHITE, [paint.SILVER] * 4, paint.NAVY, paint.TEAL, paint.OLIVE, paint.YELLOW)
    return (None, [(255, 190, 190), (190, 210, 255), (190, 240, 190), (255, 200, 240)],
            (60, 120, 220), (90, 160, 240), (200, 130, 60), (230, 170, 100))


@lru_cache(maxsize=None)
def background(flat=False):
    page, letters, cover, inside, shelf, shelf_top = _tones(flat)
    c = Canvas((640, 450), flat=flat)
    if flat:
        c.rect((0, 0, 640, 450), page)
    else:
        c.vgradient((0, 0, 640, 450), (255, 250, 200), (255, 215, 120))
    # Big faint letters scattered on the page, outside the buttons and the pop-up.
    for (x, y, letter), colour in zip(((20, 420, "a"), (600, 425, "z"), (320, 420, "m"), (610, 60, "q")), letters):
        c.text((x, y), letter, 34, colour, font=paint.SERIF_BOLD)
    # The book: a cover behind the letters and a bright page for the pop-up in the middle.
    c.rounded((40, 86, 603, 414), 14, cover, paint.OUTLINE, 2)
    c.rounded((46, 92, 597, 408), 10, inside)
    c.rounded((206, 94, 434, 278), 10, (255, 255, 255), paint.OUTLINE, 1.5)
    c.line([(320, 96), (320, 276)], paint.SILVER if flat else (230, 230, 240), 1)
    # The category shelf along the top.
    c.rounded((96, 36, 545, 88), 10, shelf, paint.OUTLINE, 2)
    c.rounded((100, 40, 541, 84), 8, shelf_top)
    c.text((320, 18), "QUIBBET", 22, (0, 0, 160), outline=(255, 255, 255), stroke=2)
    return c.rgb()


@lru_cache(maxsize=None)
def letter_button(pressed, flat=False):
    """A wooden letter tile on the inside of the cover; the program writes the letter on a yellow
    box in its middle."""
    c = Canvas((75, 60), _tones(flat)[3] + (255,), flat)
    if flat:
        edge, face, top = paint.OLIVE, paint.YELLOW, paint.YELLOW
    elif pressed:
        edge, face, top = (170, 100, 40), (220, 150, 80), (235, 170, 100)
    else:
        edge, face, top = (150, 85, 30), (255, 200, 130), (245, 180, 105)
    if pressed:
        c.rounded((1, 1, 74, 59), 9, edge, paint.OUTLINE, 1.5)
        c.rounded((4, 4, 72, 57), 7, face)
        c.rounded((6, 6, 72, 57), 6, top)
    else:
        c.rounded((1, 1, 74, 59), 9, edge, paint.OUTLINE, 1.5)
        c.rounded((3, 3, 70, 54), 7, face)
        c.rounded((5, 5, 70, 54), 6, top)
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
    depths(f, "back4.bmp", "back24.bmp", background)
    depths(f, "letter_up4.bmp", "letter_up24.bmp", lambda flat: letter_button(False, flat))
    depths(f, "letter_down4.bmp", "letter_down24.bmp", lambda flat: letter_button(True, flat))
    for number, (kind, pos) in BUTTONS.items():
        f[f"b{number}_4.bmp"] = button16(kind, lambda: background(True), pos)
        f[f"b{number}_24.bmp"] = button24(kind, background, pos)
    f["bird.cur"] = numbolo.bird_cursor
    f["quibbet.ico"] = icon
    return f
