"""The piano: the upright piano with its music stand and keyboard, the 36 key pictures, the staff
and its 54 engraved notes, the rhythm, song and play buttons, the Exit button and the icon."""

import math
from functools import lru_cache

from PIL import Image, ImageDraw

import bmpfile
import cursors
import paint
from paint import Canvas
from programs.common import bmp16, button8


# Where the Exit button lies on the piano. The piano body under it and under every other button is
# one of the standard colours in both pictures, so one 256-colour button fits both screens.
EXIT = (77, 100)
BODY = paint.MAROON
PICTURE = (635, 450)

# The keys as the program places them: (note number, x, y, width, height), black keys first. The
# windows overlap: the black keys lie above the white ones, and each white key above the next.
KEYS = [
    (1, 170, 270, 24, 34), (3, 200, 270, 23, 34), (6, 263, 270, 19, 34), (8, 295, 270, 18, 34),
    (10, 326, 270, 18, 34), (13, 385, 270, 21, 34), (15, 415, 270, 22, 34), (0, 143, 269, 37, 72),
    (2, 174, 268, 34, 72), (4, 207, 268, 39, 71), (5, 239, 269, 33, 71), (7, 271, 269, 33, 71),
    (9, 303, 269, 33, 71), (11, 335, 269, 33, 71), (12, 362, 269, 37, 71), (14, 396, 269, 35, 71),
    (16, 428, 269, 35, 71), (17, 449, 270, 45, 71),
]
BLACK_KEYS = range(0, 7)
WHITE_KEYS = range(7, 18)

# The keyboard is drawn where every key window reaches: from the lowest top to the highest bottom,
# so that a pressed key's picture covers the whole of its key.
KEY_TOP = max(y for _, _, y, _, _ in KEYS)                       # 270
KEY_BOTTOM = min(y + h for _, _, y, _, h in KEYS if h > 40)     # 339
BLACK_BOTTOM = KEY_TOP + 34
BED = (131, 258, 506, 348)

# The staff slots, the buttons and the sheet they lie on.
SLOT = (27, 85)
SLOTS_AT = (76, 155)
STAFF_ROWS = (22, 32, 42, 52, 62)
RHYTHM_AT = [(70, 330 + 40 * j) for j in range(3)]
SONG_AT = [(220 + 80 * s, 105) for s in range(4)]
PLAY_AT = [(530, 330 + 40 * n) for n in range(3)]
BUTTON = (40, 30)

INK = (25, 25, 35)


def white_spans():
    """The part of each white key that shows, left to right: the one created earlier lies above."""
    spans = {}
    left = None
    for k in WHITE_KEYS:
        _, x, _, w, _ = KEYS[k]
        start = x if left is None else max(x, left)
        spans[k] = (start, x + w)
        left = x + w
    return spans


@lru_cache(maxsize=None)
def keyboard(pressed=None):
    """The keyboard bed with its keys, at picture coordinates, in exact standard colours (no
    smoothing), so that the pictures of both depths and every key picture agree pixel for pixel.
    pressed: the index of a key shown down."""
    img = Image.new("RGB", PICTURE, paint.WHITE)
    d = ImageDraw.Draw(img)
    x0, y0, x1, y1 = BED
    d.rectangle((x0, y0, x1 - 1, y1 - 1), fill=paint.BLACK)
    # A strip of felt above the keys.
    d.rectangle((x0 + 8, KEY_TOP - 4, x1 - 9, KEY_TOP - 1), fill=paint.RED)
    for k, (left, right) in white_spans().items():
        down = k == pressed
        top, lip = KEY_TOP, KEY_BOTTOM - 5
        face = paint.SILVER if down else paint.WHITE
        d.rectangle((left, top, right - 1, KEY_BOTTOM - 1), fill=face)
        if down:
            # The key sinks under the felt: a shadow at its top, its front in the dark.
            d.rectangle((left, top, right - 1, top + 3), fill=paint.GREY)
            d.rectangle((left, lip, right - 1, KEY_BOTTOM - 1), fill=paint.GREY)
        else:
            d.rectangle((left, lip, right - 1, KEY_BOTTOM - 2), fill=paint.SILVER)
            d.rectangle((left, KEY_BOTTOM - 1, right - 1, KEY_BOTTOM - 1), fill=paint.GREY)
        d.rectangle((left, top, left, KEY_BOTTOM - 1), fill=paint.GREY)
    for k in BLACK_KEYS:
        _, x, y, w, h = KEYS[k]
        down = k == pressed
        d.rectangle((x, KEY_TOP, x + w - 1, BLACK_BOTTOM - 1), fill=paint.BLACK)
        if down:
            d.rectangle((x + 2, KEY_TOP, x + w - 3, BLACK_BOTTOM - 4), fill=paint.GREY)
            d.rectangle((x + 2, BLACK_BOTTOM - 3, x + w - 3, BLACK_BOTTOM - 2), fill=paint.BLACK)
        else:
            # A shine along the top and the lighter front of the key.
            d.rectangle((x + 3, KEY_TOP + 2, x + 4, BLACK_BOTTOM - 9), fill=paint.GREY)
            d.rectangle((x + 2, BLACK_BOTTOM - 6, x + w - 3, BLACK_BOTTOM - 2), fill=paint.GREY)
    return img


def key_picture(k, pressed):
    _, x, y, w, h = KEYS[k]
    return keyboard(k if pressed else None).crop((x, y, x + w, y + h))


@lru_cache(maxsize=None)
def piano(flat=False):
    c = Canvas(PICTURE, flat=flat)
    if flat:
        c.rect((0, 0, 635, 410), paint.SILVER)
        c.rect((0, 410, 635, 450), paint.OLIVE)
        dark, stand, sheet = paint.BLACK, paint.OLIVE, paint.WHITE
        gold = paint.YELLOW
    else:
        c.vgradient((0, 0, 635, 410), (215, 200, 255), (170, 150, 235))
        c.vgradient((0, 410, 635, 450), (200, 140, 90), (170, 110, 70))
        dark, stand, sheet = (80, 10, 10), (120, 70, 40), (255, 255, 255)
        gold = (255, 215, 0)
    # The upright piano: body and lid. The body reaches the floor, with the rhythm buttons on its
    # left and the play buttons on its right.
    c.rounded((40, 60, 595, 446), 14, BODY, paint.OUTLINE, 2.5)
    c.rounded((30, 52, 605, 76), 8, dark, paint.OUTLINE, 2)
    # The music stand with its sheet, where the 18 note slots lie.
    c.rounded((64, 143, 574, 250), 6, stand, paint.OUTLINE, 1.5)
    c.rect((74, 153, 564, 242), sheet, paint.OUTLINE, 1)
    # The key slip under the keyboard and the name.
    c.rounded((122, 352, 515, 366), 4, dark, paint.OUTLINE, 1.5)
    c.text((318, 402), "PLINKETY", 20, gold, outline=paint.OUTLINE, stroke=1.5)
    # The picture ends in a white skirting board, which the window's white background below its
    # 450 rows continues.
    c.rect((0, 440, 635, 450), paint.WHITE)
    c.line([(0, 440), (635, 440)], paint.OUTLINE, 1)
    img = c.rgb()
    # The keyboard goes in unsmoothed, as the key pictures show it.
    x0, y0, x1, y1 = BED
    img.paste(keyboard().crop(BED), (x0, y0))
    return img


@lru_cache(maxsize=None)
def piano256():
    return bmpfile.quantize8(piano(), keep=bmpfile.PALETTE16)


# ---------------------------------------------------------------------------------------------
# The staff and its notes, engraved at eight times the size and reduced to four greys.

ENGRAVE = 8
HEAD_X = 14.0        # centre of every note head
HEAD_A, HEAD_B, HEAD_TILT = 6.2, 4.3, 20.0
STEM = 35.0          # three and a half staff spaces
LENGTHS = {0: "eight", 1: "quart", 3: "half"}

# Rows of the heads of the white keys' notes; a sharp sits on the row of the note below it.
HEAD_ROWS = {0: 72, 2: 67, 4: 62, 5: 57, 7: 52, 9: 47, 11: 42, 12: 37, 14: 32, 16: 27, 17: 22}
SHARPS = {1, 3, 6, 8, 10, 13, 15}


def head_row(note):
    return HEAD_ROWS[note - 1 if note in SHARPS else note]


def _ellipse(cx, cy, a, b, tilt, steps=72):
    t = math.radians(tilt)
    points = []
    for i in range(steps):
        u = 2 * math.pi * i / steps
        x, y = a * math.cos(u), b * math.sin(u)
        points.append((cx + x * math.cos(t) + y * math.sin(t), cy - x * math.sin(t) + y * math.cos(t)))
    return points


def _bezier(p0, p1, p2, p3, steps=24):
    out = []
    for i in range(steps + 1):
        t = i / steps
        mt = 1 - t
        out.append(tuple(mt ** 3 * p0[k] + 3 * mt * mt * t * p1[k] + 3 * mt * t * t * p2[k] + t ** 3 * p3[k]
                         for k in range(2)))
    return out


class Engraving:
    """A black-on-white picture in picture units, drawn ENGRAVE times larger."""

    def __init__(self, size):
        self.size = size
        self.image = Image.new("L", (size[0] * ENGRAVE, size[1] * ENGRAVE), 255)
        self.draw = ImageDraw.Draw(self.image)

    def polygon(self, points, fill=0):
        self.draw.polygon([(x * ENGRAVE, y * ENGRAVE) for x, y in points], fill=fill)

    def box(self, x0, y0, x1, y1, fill=0):
        """Fills [x0, x1) x [y0, y1) in picture units."""
        self.draw.rectangle((round(x0 * ENGRAVE), round(y0 * ENGRAVE), round(x1 * ENGRAVE) - 1,
                             round(y1 * ENGRAVE) - 1), fill=fill)

    def through(self, shape, rows):
        """Draws the line of each row again inside shape."""
        mask = Image.new("L", self.image.size, 0)
        ImageDraw.Draw(mask).polygon([(x * ENGRAVE, y * ENGRAVE) for x, y in shape], fill=255)
        ink = Image.new("L", self.image.size, 255)
        for row in rows:
            ImageDraw.Draw(ink).rectangle((0, row * ENGRAVE, self.image.width - 1, (row + 1) * ENGRAVE - 1), fill=0)
        self.image.paste(ink, (0, 0), mask)

    def result(self):
        """Reduced to black, grey, silver and white: the standard colours a staff needs."""
        small = self.image.resize(self.size, Image.BOX)
        levels = [(40, paint.BLACK), (120, paint.GREY), (200, paint.SILVER), (256, paint.WHITE)]
        out = Image.new("RGB", self.size)
        out.putdata([next(c for limit, c in levels if v < limit) for v in small.getdata()])
        return out


def _staff(e, width):
    for row in STAFF_ROWS:
        e.box(0, row, width, row + 1)


def _flag(e, stem_x, end_y, up):
    """An eighth's flag on the right of the stem, falling from the top of an up stem or rising from
    the bottom of a down one: heavy at the stem, swelling out and ending in a point."""
    s = 1 if up else -1
    outer = _bezier((stem_x, end_y), (stem_x + 0.5, end_y + s * 6), (stem_x + 9.5, end_y + s * 10),
                    (stem_x + 4.8, end_y + s * 23))
    inner = _bezier((stem_x + 4.8, end_y + s * 23), (stem_x + 7.2, end_y + s * 15), (stem_x + 1.5, end_y + s * 12.5),
                    (stem_x, end_y + s * 10.5))
    e.polygon(outer + inner)


def _sharp(e, cx, cy):
    """A sharp sign: two thin upright strokes, the right one set a little higher, and two heavy
    bars rising to the right."""
    half, rise, thick = 3.2, 2.0, 2.4
    for x, shift in ((cx - 2.0, 1.0), (cx + 2.0, -1.0)):
        e.box(x - 0.5, cy - 10.5 + shift, x + 0.5, cy + 10.5 + shift)
    for y in (cy - 4.0, cy + 4.0):
        e.polygon([(cx - half, y + rise / 2 + thick / 2), (cx + half, y - rise / 2 + thick / 2),
                   (cx + half, y - rise / 2 - thick / 2), (cx - half, y + rise / 2 - thick / 2)])


def staff_picture(note=None, rhythm=None):
    e = Engraving(SLOT)
    _staff(e, SLOT[0])
    if note is None:
        return e.result()
    row = head_row(note)
    cy = row + 0.5
    cx = HEAD_X
    up = note <= 10
    if row >= 72:
        e.box(cx - 8, row, cx + 8, row + 1)
    if note in SHARPS:
        _sharp(e, 3.5, cy)
    e.polygon(_ellipse(cx, cy, HEAD_A, HEAD_B, HEAD_TILT))
    if rhythm == 3:
        # The hollow of a half note, turned further than the head; a line the head sits on shows
        # through it.
        hollow = _ellipse(cx, cy, HEAD_A - 2.0, HEAD_B - 2.3, HEAD_TILT + 18)
        e.polygon(hollow, fill=255)
        lines = [r for r in STAFF_ROWS + ((72,) if row >= 72 else ()) if abs(r + 0.5 - cy) < HEAD_B]
        e.through(hollow, lines)
    # The stem lies on whole pixels, on the head's right going up and its left going down.
    if up:
        stem_x = math.floor(cx + HEAD_A) - 1.0
        end = cy - STEM
        e.box(stem_x, end, stem_x + 1.0, cy - 1)
    else:
        stem_x = math.ceil(cx - HEAD_A)
        end = cy + STEM
        e.box(stem_x, cy + 1, stem_x + 1.0, end)
    if rhythm == 0:
        _flag(e, stem_x + 1.0, end, up)
    return e.result()


def staff_files(files):
    files["lines.bmp"] = bmp16(lambda: staff_picture(), dither=False)
    for rhythm, length in LENGTHS.items():
        for note in range(18):
            files["%s%d.bmp" % (length, note)] = bmp16(lambda n=note, r=rhythm: staff_picture(n, r), dither=False)


# ---------------------------------------------------------------------------------------------
# The buttons: rounded tablets of ivory on the piano body, yellow when chosen, sunk when pressed.

FACES = {
    "up": ((255, 253, 240), (232, 222, 188)),
    "lit": ((255, 244, 140), (245, 196, 40)),
    "down": ((178, 166, 122), (220, 210, 172)),
}


def tablet(look, draw_icon, under):
    """A 40 x 30 button over `under` (the piano where it lies); draw_icon(canvas, d) draws the
    picture shifted by d when pressed."""
    c = Canvas(BUTTON, (0, 0, 0, 0))
    top, bottom = FACES["down" if look == "down" else look]
    d = 1 if look == "down" else 0
    shadow = Canvas(BUTTON, (0, 0, 0, 0))
    if look != "down":
        shadow.rounded((1, 2, 40, 30), 6, (30, 0, 0, 120))
    c.image.alpha_composite(shadow.image)
    face = Canvas((38, 27), (0, 0, 0, 0))
    face.vgradient((0, 0, 38, 27), top, bottom)
    mask = Canvas((38, 27), (0, 0, 0, 0))
    mask.rounded((0, 0, 38, 27), 5, (255, 255, 255, 255))
    f = face.result()
    f.putalpha(mask.result().getchannel("A"))
    c.rounded((0.5 + d, 0.5 + d, 38.5 + d * 0.5, 28.5 + d * 0.5), 6, paint.OUTLINE)
    c.paste(f, (1 + d, 1 + d), (37 - d * 0.5, 27 - d * 0.5))
    if look == "lit":
        c.rounded((2.5, 2.5, 36.5, 26.5), 4.5, None, (255, 140, 0), 1.5)
    if look == "down":
        # Sunk into the piano: the edge above and on the left in shadow.
        inner = Canvas(BUTTON, (0, 0, 0, 0))
        inner.line([(3, 26), (3, 3), (37, 3)], (60, 40, 20, 150), 2)
        c.image.alpha_composite(inner.image)
    draw_icon(c, d)
    out = under.convert("RGBA")
    out.alpha_composite(c.result())
    return out.convert("RGB")


def _head(c, x, y, hollow=False, ink=INK, scale=1.0):
    a, b = 3.6 * scale, 2.6 * scale
    c.polygon(_ellipse(x, y, a, b, 22, 40), ink)
    if hollow:
        c.polygon(_ellipse(x, y, a - 1.3 * scale, b - 1.5 * scale, 40, 40), (255, 253, 240))


def _note_icon(c, d, rhythm):
    x, y = 17 + d, 21 + d
    _head(c, x, y, hollow=rhythm == 3)
    c.rect((x + 2.6, y - 14, x + 3.7, y - 0.5), INK)
    if rhythm == 0:
        sx, top = x + 3.7, y - 14
        pts = _bezier((sx, top), (sx + 0.5, top + 4), (sx + 6, top + 5), (sx + 4, top + 11), 12)
        pts += _bezier((sx + 4, top + 11), (sx + 4.6, top + 7), (sx + 1, top + 5.5), (sx, top + 5), 12)
        c.polygon(pts, INK)


def _beamed(c, d):
    for x, y in ((12 + d, 22 + d), (25 + d, 20 + d)):
        _head(c, x, y)
        c.rect((x + 2.6, 7 + d, x + 3.7, y - 0.5), INK)
    c.polygon([(14.6 + d, 6 + d), (28.7 + d, 3 + d), (28.7 + d, 6.5 + d), (14.6 + d, 9.5 + d)], INK)


def _lines(c, d, x0=6, x1=34):
    for i in range(5):
        y = 7 + 4 * i + d
        c.rect((x0 + d, y, x1 + d, y + 0.9), (90, 90, 110))


def _question(c, d):
    _lines(c, d)
    c.text((20 + d, 15.5 + d), "?", 19, (30, 90, 220), outline=(255, 255, 255), stroke=1.2)


def _letters(c, d):
    _lines(c, d, 3, 37)
    colours = [(220, 30, 40), (30, 140, 40), (30, 80, 220), (200, 90, 0)]
    for i, ch in enumerate("abcd"):
        c.text((8 + 8 * i + d, 14 + (1 - i % 2) * 1.5 + d - i * 0.5), ch, 12, colours[i],
               outline=(255, 255, 255), stroke=1)


def _emoji(char, meadow=False):
    def draw(c, d):
        if meadow:
            green = (120, 200, 90)
            c.ellipse((8 + d, 16 + d, 32 + d, 25 + d), green)
            c.rounded((1.5 + d, 20 + d, 37.5 + d * 0.5, 28 + d * 0.5), 4, green)
        c.emoji(char, (8 + d, 3 + d, 32 + d, 26 + d))
    return draw


def _farm(c, d):
    """A red barn with a white cross on its doors, and a sun."""
    red, trim, roof = (210, 40, 35), (255, 255, 255), (120, 30, 30)
    c.ellipse((26 + d, 3 + d, 34 + d, 11 + d), (255, 200, 30))
    c.polygon([(8 + d, 13 + d), (16 + d, 6 + d), (24 + d, 13 + d), (24 + d, 25 + d), (8 + d, 25 + d)], red,
              paint.OUTLINE, 0.9)
    c.line([(6.5 + d, 14 + d), (16 + d, 5 + d), (25.5 + d, 14 + d)], roof, 2)
    c.rect((12 + d, 17 + d, 20 + d, 25 + d), red, trim, 0.9)
    c.line([(12.5 + d, 17.5 + d), (19.5 + d, 24.5 + d)], trim, 0.9)
    c.line([(19.5 + d, 17.5 + d), (12.5 + d, 24.5 + d)], trim, 0.9)
    c.rect((14.5 + d, 10.5 + d, 17.5 + d, 13.5 + d), trim, paint.OUTLINE, 0.6)
    c.rect((26 + d, 16 + d, 33 + d, 25 + d), (230, 230, 230), paint.OUTLINE, 0.8)
    c.ellipse((26 + d, 13 + d, 33 + d, 19 + d), (200, 200, 205), paint.OUTLINE, 0.8)


RHYTHM_ICONS = [lambda c, d: _note_icon(c, d, 3), lambda c, d: _note_icon(c, d, 1), lambda c, d: _note_icon(c, d, 0)]
SONG_ICONS = [_letters, _emoji("\U0001F382"), _emoji("\U0001F407", meadow=True), _farm]
PLAY_ICONS = [_beamed, lambda c, d: _lines(c, d), _question]


def _under(pos):
    x, y = pos
    return piano256().convert("RGB").crop((x, y, x + BUTTON[0], y + BUTTON[1]))


def button_file(look, icon, pos):
    def write(path):
        under = _under(pos)
        keep = [colour for _, colour in under.getcolors(1600)]
        bmpfile.write8(path, tablet(look, icon, under), keep=keep)
    return write


def button_files(files):
    for j, icon in enumerate(RHYTHM_ICONS):
        files["b%d.bmp" % j] = button_file("up", icon, RHYTHM_AT[j])
        files["b%dh.bmp" % j] = button_file("lit", icon, RHYTHM_AT[j])
        files["b%df.bmp" % j] = button_file("down", icon, RHYTHM_AT[j])
    for s, icon in enumerate(SONG_ICONS):
        files["m%d.bmp" % s] = button_file("up", icon, SONG_AT[s])
        files["m%df.bmp" % s] = button_file("down", icon, SONG_AT[s])
    for n, icon in enumerate(PLAY_ICONS):
        files["p%d.bmp" % n] = button_file("up", icon, PLAY_AT[n])
        files["p%df.bmp" % n] = button_file("down", icon, PLAY_AT[n])


def icon(path):
    images = []
    for size in (32, 16):
        c = Canvas((size, size), (0, 0, 0, 0))
        c.emoji("\U0001F3B9", (0, 0, size, size))
        images.append(c.result())
    cursors.write_icon(path, images)


def key_files(files):
    for k in range(len(KEYS)):
        files["k%d.bmp" % k] = bmp16(lambda k=k: key_picture(k, False), dither=False)
        files["k%dd.bmp" % k] = bmp16(lambda k=k: key_picture(k, True), dither=False)


def files():
    out = {
        "spiano.bmp": lambda path: bmpfile.write16flat(path, piano(True)),
        "mpiano.bmp": lambda path: bmpfile.write8(path, piano256()),
        "exitup.bmp": button8("exit", piano256, EXIT),
        "exitdn.bmp": button8("exit_down", piano256, EXIT),
        "piano.ico": icon,
    }
    key_files(out)
    staff_files(out)
    button_files(out)
    return out
