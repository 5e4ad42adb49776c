"""The launcher: the child's room with its five toys and the light switch, the hand cursor and the icon."""

from functools import lru_cache

import bmpfile
import cursors
import paint
from paint import Canvas
from programs.common import bmp24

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


WOOD = (190, 120, 60)
INK = paint.OUTLINE

# The 16-colour room is a picture of its own in table colours and a few 50% mixes: a pale aqua
# wall, a brown floor of maroon and olive, dark wooden furniture, a rug of azure and lilac.
M = bmpfile.mix50
WALL16, FLOOR16, RUG16, RUG_MIDDLE16 = M(14, 15), M(1, 3), M(12, 14), M(13, 15)
MIXES16 = ((14, 15), (1, 3), (12, 14), (13, 15), (9, 11))


def _shadow(c, x, y, w):
    c.ellipse((x, y - 5, x + w, y + 5), (0, 0, 0, 0))


def _blocks(c, x, y, flat):
    """Three letter blocks, A B C, the alphabet book."""
    if flat:
        looks = [(paint.RED, paint.RED, paint.MAROON), (paint.BLUE, paint.BLUE, paint.NAVY),
                 (paint.GREEN, paint.LIME, paint.GREEN)]
    else:
        looks = [(f, t, paint.mix(f, (0, 0, 0), 0.3)) for f, t in
                 (((255, 60, 60), (255, 140, 140)), ((60, 120, 255), (140, 180, 255)), ((40, 190, 60), (130, 230, 130)))]
    for (bx, by, letter), (face, top, side) in zip(((x + 8, y + 50, "A"), (x + 72, y + 50, "B"), (x + 40, y + 8, "C")),
                                                   looks):
        c.polygon([(bx, by + 8), (bx + 8, by), (bx + 56, by), (bx + 48, by + 8)], top, INK, 1.5)
        c.polygon([(bx + 48, by + 8), (bx + 56, by), (bx + 56, by + 40), (bx + 48, by + 48)], side, INK, 1.5)
        c.rect((bx, by + 8, bx + 48, by + 48), face, INK, 1.5)
        c.rounded((bx + 6, by + 13, bx + 42, by + 43), 4, (255, 255, 255), INK, 1)
        c.text((bx + 24, by + 28.5), letter, 24, face, outline=INK, stroke=0.8)


def _abacus(c, x, y, flat):
    """A counting frame with coloured beads."""
    wood = paint.MAROON if flat else WOOD
    c.rounded((x + 12, y + 6, x + 138, y + 18), 4, wood, INK, 1.5)
    c.rounded((x + 12, y + 78, x + 138, y + 90), 4, wood, INK, 1.5)
    c.rect((x + 12, y + 6, x + 22, y + 96), wood, INK, 1.5)
    c.rect((x + 128, y + 6, x + 138, y + 96), wood, INK, 1.5)
    colours = ([paint.RED, paint.YELLOW, paint.LIME, paint.BLUE, paint.FUCHSIA] if flat else
               [(255, 40, 40), (255, 200, 0), (40, 180, 60), (40, 120, 255), (220, 60, 220)])
    for row, colour in enumerate(colours):
        ry = y + 26 + row * 12
        c.line([(x + 22, ry), (x + 128, ry)], paint.GREY if flat else (120, 120, 130), 1.5)
        for k in range(row + 1):
            bx = x + 26 + k * 15
            c.ellipse((bx, ry - 6, bx + 14, ry + 6), colour, INK, 1.2)
            c.ellipse((bx + 3, ry - 4, bx + 7, ry - 1), (255, 255, 255, 255))


def _piano(c, x, y, flat):
    """A little red toy piano on four legs."""
    legs, body, top = (paint.MAROON, paint.RED, paint.RED) if flat else ((150, 30, 30), (230, 40, 40), (255, 110, 110))
    c.rect((x + 20, y + 78, x + 28, y + 98), legs, INK, 1.2)
    c.rect((x + 122, y + 78, x + 130, y + 98), legs, INK, 1.2)
    c.rounded((x + 8, y + 6, x + 142, y + 82), 10, body, INK, 2)
    c.rounded((x + 14, y + 12, x + 136, y + 36), 6, top, INK, 1.2)
    c.text((x + 75, y + 24), "\u266A \u266B \u266A", 14, (255, 255, 255), font=paint.SANS)
    c.rect((x + 16, y + 42, x + 134, y + 76), (255, 255, 255), INK, 1.2)
    for k in range(1, 10):
        kx = x + 16 + k * 118 / 10
        c.line([(kx, y + 42), (kx, y + 76)], INK, 1)
    for k in (1, 2, 4, 5, 6, 8, 9):
        kx = x + 16 + k * 118 / 10
        c.rect((kx - 4, y + 42, kx + 4, y + 62), (40, 30, 50))


def _flat_palette(c, x, y):
    """The paint palette drawn in table colours: orange wood, a thumb hole, five blobs of paint."""
    c.ellipse((x + 6, y + 26, x + 92, y + 90), M(9, 11), INK, 1.5)
    c.ellipse((x + 56, y + 58, x + 72, y + 72), WALL16, INK, 1.2)
    for bx, by, colour in ((20, 40, paint.RED), (40, 32, paint.YELLOW), (62, 36, paint.LIME),
                           (18, 60, paint.BLUE), (36, 70, paint.WHITE)):
        c.ellipse((x + bx, y + by, x + bx + 14, y + by + 11), colour, INK, 1)


def _paints(c, x, y, flat):
    """A paint palette and crayons, the colouring book."""
    if flat:
        _flat_palette(c, x, y)
    else:
        c.emoji("\U0001F3A8", (x + 4, y + 14, x + 92, y + 96), shadow=True)
    crayons = ([paint.RED, paint.YELLOW, paint.BLUE, paint.LIME] if flat else
               [(255, 40, 40), (255, 210, 0), (40, 170, 255), (40, 190, 60)])
    for i, colour in enumerate(crayons):
        cx = x + 98 + i * 11
        c.rect((cx, y + 30 + (i % 2) * 6, cx + 9, y + 92), colour, INK, 1.2)
        c.polygon([(cx, y + 30 + (i % 2) * 6), (cx + 4.5, y + 18 + (i % 2) * 6), (cx + 9, y + 30 + (i % 2) * 6)],
                  colour, INK, 1.2)
        c.rect((cx, y + 60, cx + 9, y + 70), (255, 255, 255), INK, 1)


def _piece(c, x, y, size, colour):
    """A jigsaw piece in one table colour: a square with a knob on top and one on the right."""
    k = size * 0.34
    for box in ((x + size / 2 - k / 2, y - k * 0.8, x + size / 2 + k / 2, y + k * 0.2),
                (x + size - k * 0.2, y + size / 2 - k / 2, x + size + k * 0.8, y + size / 2 + k / 2)):
        c.ellipse(box, colour, INK, 1.5)
    c.rect((x, y, x + size, y + size), colour, INK, 1.5)
    c.ellipse((x + size / 2 - k / 2 + 1.5, y - k * 0.8 + 1.5, x + size / 2 + k / 2 - 1.5, y + k * 0.2 + 2), colour)
    c.ellipse((x + size - k * 0.2 - 2, y + size / 2 - k / 2 + 1.5, x + size + k * 0.8 - 1.5,
               y + size / 2 + k / 2 - 1.5), colour)


def _puzzle(c, x, y, flat):
    if flat:
        _piece(c, x + 18, y + 26, 44, paint.LIME)
        _piece(c, x + 84, y + 50, 30, paint.GREEN)
        return
    c.emoji("\U0001F9E9", (x + 14, y + 8, x + 84, y + 90), shadow=True)
    piece = paint.emoji_image("\U0001F9E9").rotate(-25, expand=True, resample=2)
    c.paste(piece, (x + 76, y + 34), (60, 60 * piece.height / piece.width))


@lru_cache(maxsize=None)
def room(flat=False):
    c = Canvas((640, 450), flat=flat)
    wood = paint.MAROON if flat else WOOD
    # A pale blue wall, on which the yellow selection frame and the hand stand out, a skirting
    # board and a wooden floor.
    if flat:
        c.rect((0, 0, 640, 292), WALL16)
        c.rect((0, 292, 640, 450), FLOOR16)
    else:
        c.vgradient((0, 0, 640, 300), (226, 240, 252), (196, 222, 244))
        for x in range(0, 640, 40):
            c.rect((x, 0, x + 16, 292), (236, 246, 253, 255))
        c.vgradient((0, 292, 640, 450), (215, 150, 85), (175, 105, 55))
    for y in (320, 352, 388, 428):
        c.line([(0, y), (640, y)], paint.MAROON if flat else (150, 90, 45), 1.2)
    c.rect((0, 286, 640, 294), (255, 255, 255), INK, 1)
    # A window with the sky and the sun.
    c.rounded((40, 34, 190, 176), 6, (255, 255, 255), INK, 2)
    if flat:
        c.rect((48, 42, 182, 168), paint.AQUA)
    else:
        c.vgradient((48, 42, 182, 168), (80, 180, 255), (180, 230, 255))
    c.ellipse((140, 52, 172, 84), paint.YELLOW if flat else (255, 230, 0), (255, 160, 0), 2)
    c.ellipse((62, 110, 122, 140), (255, 255, 255))
    c.ellipse((88, 98, 140, 136), (255, 255, 255))
    c.rect((112, 42, 118, 168), (255, 255, 255), INK, 1)
    c.rect((48, 102, 182, 108), (255, 255, 255), INK, 1)
    c.rounded((30, 172, 200, 184), 4, (255, 255, 255), INK, 1.5)
    # A picture on the wall and a round rug.
    c.rounded((300, 40, 400, 120), 4, paint.YELLOW if flat else (255, 160, 60), INK, 2)
    c.rect((308, 48, 392, 112), paint.AQUA if flat else (200, 240, 255))
    c.polygon([(308, 112), (335, 70), (360, 112)], paint.LIME if flat else (60, 180, 60))
    c.polygon([(340, 112), (370, 78), (392, 112)], paint.GREEN if flat else (40, 150, 50))
    c.ellipse((100, 330, 420, 448), RUG16 if flat else (120, 190, 255), INK, 1.5)
    c.ellipse((130, 345, 390, 433), (255, 255, 255, 255))
    c.ellipse((138, 350, 382, 428), RUG_MIDDLE16 if flat else (255, 140, 170), None)
    # A low shelf for the abacus, a small table for the paints.
    c.rect((205, 258, 375, 268), wood, INK, 1.5)
    c.rect((212, 268, 222, 300), wood, INK, 1.2)
    c.rect((358, 268, 368, 300), wood, INK, 1.2)
    c.rect((478, 286, 628, 296), wood, INK, 1.5)
    c.rect((486, 296, 496, 330), wood, INK, 1.2)
    c.rect((610, 296, 620, 330), wood, INK, 1.2)
    # The toys, each inside its button.
    _blocks(c, *TOYS["Quibbet"][:2], flat)
    _abacus(c, *TOYS["Numbolo"][:2], flat)
    _puzzle(c, *TOYS["Puzzles"][:2], flat)
    _paints(c, *TOYS["Color"][:2], flat)
    _piano(c, *TOYS["Piano"][:2], flat)
    _switch(c, SWITCH[0], SWITCH[1], on=True, flat=flat)
    # The picture ends in a white skirting board, which the window's white background below its
    # 450 rows continues.
    c.rect((0, 440, 640, 450), (255, 255, 255))
    c.line([(0, 440), (640, 440)], INK, 1)
    return c.rgb()


def _switch(c, x, y, on, flat=False):
    """The light switch: up and lit is on, down and grey is off."""
    plate, lit, off, lever = ((paint.SILVER, paint.YELLOW, paint.GREY, paint.GREY) if flat else
                              ((200, 200, 210), (255, 230, 0), (150, 150, 165), (120, 120, 135)))
    c.rounded((x + 4, y + 3, x + 45, y + 60), 6, (255, 255, 255), paint.OUTLINE, 1.5)
    c.ellipse((x + 22, y + 7, x + 27, y + 12), plate, paint.OUTLINE, 0.8)
    c.ellipse((x + 22, y + 51, x + 27, y + 56), plate, paint.OUTLINE, 0.8)
    c.rounded((x + 14, y + 15, x + 35, y + 48), 4, plate, paint.OUTLINE, 1.2)
    if on:
        c.rounded((x + 16, y + 17, x + 33, y + 32), 3, lit, paint.OUTLINE, 1.2)
        c.rect((x + 17, y + 32, x + 32, y + 46), off)
    else:
        c.rect((x + 17, y + 17, x + 32, y + 31), off)
        c.rounded((x + 16, y + 31, x + 33, y + 46), 3, lever, paint.OUTLINE, 1.2)


@lru_cache(maxsize=None)
def switch_off(flat=False):
    c = Canvas((49, 63), flat=flat)
    c.paste(room(flat).crop((SWITCH[0], SWITCH[1], SWITCH[0] + 49, SWITCH[1] + 63)).convert("RGBA"), (0, 0))
    _switch(c, 0, 0, on=False, flat=flat)
    return c.rgb()


def hand_cursor(path):
    """A pointing hand, flat and outlined, its hot spot the fingertip."""
    c = Canvas((32, 32), (0, 0, 0, 0))
    c.emoji("\U0001F446", (4, 1, 28, 30))
    hand = cursors.outlined(c.result())
    cursors.write_cursor(path, hand, cursors.tip(hand, "top"))


def icon_picture(size):
    """The launcher's icon, a teddy bear, as an RGBA picture of size x size; the desktop's icons
    are drawn from it too."""
    c = Canvas((size, size), (0, 0, 0, 0))
    c.emoji("\U0001F9F8", (0, 0, size, size))
    return c.result()


def icon(path):
    cursors.write_icon(path, [icon_picture(32), icon_picture(16)])


def files():
    return {
        "launcher16.bmp": lambda path: bmpfile.write16flat(path, room(True), MIXES16),
        "launcher24.bmp": bmp24(room),
        "switch16.bmp": lambda path: bmpfile.write16flat(path, switch_off(True), MIXES16, SWITCH[:2]),
        "switch24.bmp": bmp24(switch_off),
        "hand.cur": hand_cursor,
        "launcher.ico": icon,
    }
