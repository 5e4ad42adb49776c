"""Pictures of the alphabet book's words that no single emoji shows, drawn with our own code.

Each function draws into a 200 x 140 canvas (picture units) inside the box (x0, y0, x1, y1)."""

import math

import paint

NAVY = (30, 40, 90)
OUTLINE = paint.OUTLINE


def _centre(box):
    return (box[0] + box[2]) / 2, (box[1] + box[3]) / 2


def x_ray_fish(c, box):
    """A see-through fish on the dark of an x-ray: pale body, white bones."""
    c.rounded((box[0] - 4, box[1] - 2, box[2] + 4, box[3] + 2), 12, (20, 30, 70))
    cx, cy = _centre(box)
    body = [(cx - 62, cy), (cx - 35, cy - 34), (cx + 10, cy - 38), (cx + 45, cy - 18), (cx + 52, cy),
            (cx + 45, cy + 18), (cx + 10, cy + 38), (cx - 35, cy + 34)]
    tail = [(cx + 46, cy), (cx + 78, cy - 30), (cx + 72, cy), (cx + 78, cy + 30)]
    c.polygon(tail, (120, 190, 230), (200, 240, 255), 2)
    c.polygon(body, (110, 180, 225), (200, 240, 255), 2.5)
    c.line([(cx - 48, cy), (cx + 60, cy)], (255, 255, 255), 3.5)
    for i in range(7):
        x = cx - 30 + i * 12
        h = 26 - abs(i - 2) * 3
        c.line([(x - 4, cy - h), (x + 4, cy), (x - 4, cy + h)], (245, 250, 255), 2)
    c.ellipse((cx - 52, cy - 14, cx - 38, cy), (255, 255, 255), OUTLINE, 1.5)
    c.ellipse((cx - 47, cy - 10, cx - 41, cy - 4), (20, 30, 70))


def quesadilla(c, box):
    """A folded tortilla, toasted brown, cheese melting out of its straight edge, on a plate."""
    cx, cy = _centre(box)
    c.ellipse((cx - 84, cy + 14, cx + 84, cy + 54), (240, 240, 245), (180, 180, 190), 2)
    rx, ry, base = 74, 52, cy + 30
    arc = [(cx + rx * math.cos(math.pi + math.pi * t / 30), base + ry * math.sin(math.pi + math.pi * t / 30))
           for t in range(31)]
    c.polygon(arc, (240, 190, 90), (150, 90, 30), 2)
    for x, y in ((-40, -20), (-10, -38), (22, -30), (46, -14), (-20, -8), (10, -14)):
        c.ellipse((cx + x - 5, base + y - 3, cx + x + 5, base + y + 3), (200, 130, 60))
    c.rounded((cx - rx + 2, base - 6, cx + rx - 2, base + 4), 3, (255, 210, 40), (200, 150, 20), 1)
    for x in (-50, -18, 14, 44):
        c.ellipse((cx + x - 5, base - 2, cx + x + 5, base + 12), (255, 210, 40))
    for x in (-32, 28):
        c.ellipse((cx + x - 4, base - 5, cx + x + 4, base + 1), (220, 60, 40))
    c.ellipse((cx - 2, base - 5, cx + 6, base + 1), (80, 170, 60))


def upside_down_cake(c, box):
    """A round cake turned out of its tin: golden top, pineapple rings and cherries."""
    cx, cy = _centre(box)
    c.ellipse((cx - 82, cy + 14, cx + 82, cy + 52), (235, 235, 240), (180, 180, 190), 2)
    c.rect((cx - 70, cy - 10, cx + 70, cy + 30), (200, 130, 50))
    c.ellipse((cx - 70, cy + 12, cx + 70, cy + 46), (200, 130, 50), OUTLINE, 2)
    c.rect((cx - 69, cy - 10, cx + 69, cy + 29), (200, 130, 50))
    c.line([(cx - 70, cy - 10), (cx - 70, cy + 29)], OUTLINE, 2)
    c.line([(cx + 70, cy - 10), (cx + 70, cy + 29)], OUTLINE, 2)
    c.ellipse((cx - 70, cy - 38, cx + 70, cy + 18), (225, 150, 40), OUTLINE, 2)
    for dx, dy in ((-40, -12), (0, -22), (40, -12), (0, 2)):
        c.ellipse((cx + dx - 20, cy + dy - 10, cx + dx + 20, cy + dy + 10), (255, 225, 80), (200, 150, 30), 2)
        c.ellipse((cx + dx - 6, cy + dy - 3, cx + dx + 6, cy + dy + 3), (220, 30, 50))


def yogurt(c, box):
    """A pot of strawberry yogurt with its lid peeled back and a spoon."""
    cx, cy = _centre(box)
    top, bottom = cy - 30, cy + 48
    c.polygon([(cx - 48, top), (cx + 48, top), (cx + 38, bottom), (cx - 38, bottom)], (255, 255, 255), OUTLINE, 2)
    c.polygon([(cx - 46, top + 22), (cx + 46, top + 22), (cx + 42, top + 52), (cx - 42, top + 52)], (250, 120, 160))
    c.ellipse((cx - 48, top - 10, cx + 48, top + 10), (255, 200, 220), OUTLINE, 2)
    c.ellipse((cx - 42, top - 6, cx + 42, top + 7), (255, 235, 240))
    c.emoji("\U0001F353", (cx - 18, top + 20, cx + 18, top + 54))
    c.polygon([(cx + 10, top - 6), (cx + 60, top - 44), (cx + 74, top - 30), (cx + 40, top + 2)], (120, 200, 255), OUTLINE, 2)


def ornament(c, box):
    """A shiny red bauble with its gold cap and a ribbon."""
    cx, cy = _centre(box)
    c.line([(cx, box[1]), (cx, cy - 42)], (200, 30, 40), 3)
    c.ellipse((cx - 48, cy - 40, cx + 48, cy + 56), (215, 30, 45), OUTLINE, 2)
    c.ellipse((cx - 32, cy - 28, cx - 6, cy - 4), (255, 150, 150))
    c.line([(cx - 44, cy + 4), (cx - 20, cy + 14), (cx, cy + 6), (cx + 20, cy + 14), (cx + 44, cy + 4)],
           (255, 215, 60), 4)
    c.rounded((cx - 14, cy - 52, cx + 14, cy - 38), 3, (230, 190, 60), OUTLINE, 1.5)


def quarter(c, box):
    """A silver coin worth 25 cents."""
    cx, cy = _centre(box)
    c.ellipse((cx - 56, cy - 52, cx + 60, cy + 60), (110, 110, 120))
    c.ellipse((cx - 58, cy - 58, cx + 58, cy + 56), (205, 208, 215), OUTLINE, 2.5)
    c.ellipse((cx - 48, cy - 48, cx + 48, cy + 46), (225, 228, 235), (150, 150, 160), 2)
    c.text((cx, cy - 2), "25\u00a2", 38, (110, 112, 125), font=paint.SANS_BOLD)


def ukulele(c, box):
    """A small four-stringed guitar."""
    cx, cy = _centre(box)
    c.polygon([(cx + 10, cy - 6), (cx + 80, cy - 46), (cx + 86, cy - 38), (cx + 18, cy + 6)], (120, 70, 30), OUTLINE, 2)
    c.rounded((cx + 74, cy - 58, cx + 96, cy - 34), 4, (90, 50, 20), OUTLINE, 2)
    c.ellipse((cx - 70, cy - 10, cx - 10, cy + 50), (235, 170, 90), OUTLINE, 2)
    c.ellipse((cx - 36, cy - 34, cx + 14, cy + 16), (235, 170, 90), OUTLINE, 2)
    c.ellipse((cx - 69, cy - 9, cx - 11, cy + 49), (235, 170, 90))
    c.ellipse((cx - 34, cy - 6, cx - 14, cy + 14), (80, 40, 15))
    c.rect((cx - 60, cy + 22, cx - 40, cy + 28), (90, 50, 20))
    for k in range(4):
        o = (k - 1.5) * 2.4
        c.line([(cx - 50 + o, cy + 25 + o), (cx + 82 + o, cy - 46 + o)], (250, 250, 240), 0.8)


def zero(c, box):
    """The number zero, big and bright."""
    cx, cy = _centre(box)
    c.text((cx + 3, cy + 4), "0", 120, (60, 40, 70), font=paint.SANS_BOLD)
    c.text((cx, cy), "0", 120, (255, 140, 30), outline=(255, 255, 255), stroke=3, font=paint.SANS_BOLD)


def acorn(c, box):
    """An acorn: a smooth brown nut in its rough cap."""
    cx, cy = _centre(box)
    c.ellipse((cx - 36, cy - 18, cx + 36, cy + 58), (190, 120, 50), OUTLINE, 2)
    c.ellipse((cx - 24, cy - 6, cx - 8, cy + 30), (225, 165, 90))
    c.ellipse((cx - 44, cy - 40, cx + 44, cy + 8), (120, 80, 40), OUTLINE, 2)
    for i in range(5):
        for j in range(3):
            x = cx - 30 + i * 15 + (j % 2) * 7
            y = cy - 28 + j * 10
            c.ellipse((x - 4, y - 3, x + 4, y + 3), (150, 100, 50))
    c.line([(cx, cy - 40), (cx + 6, cy - 58)], (100, 70, 30), 5)


def grass(c, box):
    """Tall green blades of grass with a flower or two."""
    x0, y0, x1, y1 = box
    greens = [(60, 160, 50), (90, 190, 60), (40, 130, 40), (110, 200, 70)]
    for i in range(34):
        x = x0 + 4 + i * (x1 - x0 - 8) / 33
        h = 50 + (i * 37 % 41)
        lean = ((i * 13) % 9 - 4) * 3
        c.polygon([(x - 4, y1), (x + lean, y1 - h), (x + 4, y1)], greens[i % 4])
    c.emoji("\U0001F33C", (x0 + 24, y1 - 84, x0 + 50, y1 - 58))
    c.emoji("\U0001F33C", (x1 - 56, y1 - 74, x1 - 32, y1 - 50))


def hill(c, box):
    """A round green hill under the sky with a little tree on top."""
    x0, y0, x1, y1 = box
    c.ellipse((x0 - 40, y0 + 40, x1 + 40, y1 + 120), (100, 185, 70), OUTLINE, 2)
    c.ellipse((x0 + 20, y0 + 56, x0 + 90, y0 + 80), (140, 210, 100))
    c.emoji("\U0001F333", (x0 + 78, y0 + 8, x0 + 112, y0 + 48))
    c.emoji("\u2601\ufe0f", (x1 - 50, y0, x1 - 6, y0 + 26))


def waterfall(c, box):
    """Water falling from a grassy cliff between rocks into a pool."""
    x0, y0, x1, y1 = box
    cx = (x0 + x1) / 2
    c.rect((cx - 34, y0 + 14, cx + 34, y1 - 30), (110, 185, 240))
    for i in range(7):
        x = cx - 30 + i * 10
        c.line([(x, y0 + 16), (x + 2, y1 - 32)], (235, 248, 255), 2.5)
    for side in (-1, 1):
        edge = cx + side * 34
        far = x0 if side < 0 else x1
        rock = [(far, y0 + 20), (edge + side * 8, y0 + 10), (edge, y0 + 30), (edge + side * 4, y0 + 60),
                (edge - side * 2, y1 - 30), (far, y1 - 24)]
        c.polygon(rock, (150, 140, 130), OUTLINE, 2)
        c.polygon([(far, y0 + 20), (edge + side * 8, y0 + 10), (edge + side * 4, y0 + 20), (far, y0 + 30)],
                  (100, 180, 70))
        c.ellipse((edge + side * 14 - 8, y0 + 50, edge + side * 14 + 8, y0 + 62), (180, 170, 160))
    c.rect((cx - 36, y0 + 8, cx + 36, y0 + 16), (100, 180, 70))
    c.ellipse((x0 + 14, y1 - 42, x1 - 14, y1 - 4), (60, 140, 215), OUTLINE, 2)
    for dx in (-36, -18, 0, 18, 36):
        c.ellipse((cx + dx - 9, y1 - 40, cx + dx + 9, y1 - 28), (240, 250, 255))


def iron(c, box):
    """A clothes iron with its handle and steam."""
    cx, cy = _centre(box)
    c.polygon([(cx - 70, cy + 34), (cx + 60, cy + 34), (cx + 60, cy - 4), (cx + 10, cy - 10), (cx - 40, cy + 6)],
              (80, 150, 230), OUTLINE, 2)
    c.polygon([(cx - 74, cy + 34), (cx + 64, cy + 34), (cx + 64, cy + 44), (cx - 80, cy + 44)], (200, 205, 215), OUTLINE, 2)
    c.rounded((cx - 24, cy - 40, cx + 56, cy - 26), 6, (60, 60, 80), OUTLINE, 2)
    c.line([(cx - 16, cy - 30), (cx - 22, cy + 2)], (60, 60, 80), 8)
    c.line([(cx + 48, cy - 30), (cx + 50, cy - 6)], (60, 60, 80), 8)
    for dx in (-60, -46):
        c.line([(cx + dx, cy + 10), (cx + dx - 6, cy - 6), (cx + dx, cy - 22), (cx + dx - 6, cy - 38)], (200, 210, 230), 2.5)


def kettle(c, box):
    """A round kettle with a spout, a handle on top and a puff of steam."""
    cx, cy = _centre(box)
    c.line([(cx - 36, cy - 20), (cx - 30, cy - 50), (cx + 30, cy - 50), (cx + 36, cy - 20)], (60, 60, 70), 7)
    c.polygon([(cx + 30, cy + 10), (cx + 76, cy - 26), (cx + 84, cy - 18), (cx + 44, cy + 30)], (210, 60, 50), OUTLINE, 2)
    c.ellipse((cx - 56, cy - 30, cx + 56, cy + 56), (220, 70, 60), OUTLINE, 2)
    c.rect((cx - 54, cy + 40, cx + 54, cy + 50), (220, 70, 60))
    c.rounded((cx - 60, cy + 44, cx + 60, cy + 54), 4, (90, 90, 100), OUTLINE, 1.5)
    c.ellipse((cx - 12, cy - 38, cx + 12, cy - 26), (60, 60, 70))
    c.ellipse((cx - 36, cy - 14, cx - 16, cy + 10), (250, 150, 140))
    c.emoji("\u2601\ufe0f", (cx + 70, cy - 62, cx + 100, cy - 40))


def oven(c, box):
    """A kitchen oven: knobs on top, a window with a cake glowing inside."""
    cx, cy = _centre(box)
    c.rounded((cx - 56, cy - 58, cx + 56, cy + 60), 6, (235, 235, 240), OUTLINE, 2)
    c.rect((cx - 55, cy - 57, cx + 55, cy - 36), (200, 200, 210))
    for k in range(4):
        x = cx - 38 + k * 25
        c.ellipse((x - 6, cy - 53, x + 6, cy - 41), (70, 70, 80))
    c.rounded((cx - 40, cy - 22, cx + 40, cy - 14), 3, (160, 160, 170), OUTLINE, 1.5)
    c.rounded((cx - 44, cy - 8, cx + 44, cy + 50), 6, (60, 40, 30), OUTLINE, 2)
    c.rounded((cx - 38, cy - 2, cx + 38, cy + 44), 4, (250, 160, 60))
    c.emoji("\U0001F967", (cx - 22, cy + 8, cx + 22, cy + 40))


def quilt(c, box):
    """A patchwork quilt of bright squares, folded down at one corner."""
    x0, y0, x1, y1 = box
    colours = [(240, 90, 90), (255, 200, 60), (90, 170, 240), (120, 200, 90), (230, 130, 220), (255, 150, 60)]
    n, m = 7, 5
    w, h = (x1 - x0 - 20) / n, (y1 - y0 - 16) / m
    for i in range(n):
        for j in range(m):
            c.rect((x0 + 10 + i * w, y0 + 8 + j * h, x0 + 10 + (i + 1) * w, y0 + 8 + (j + 1) * h),
                   colours[(i * 2 + j * 3) % len(colours)], (255, 255, 255), 1.5)
    c.rect((x0 + 10, y0 + 8, x1 - 10, y1 - 8), None, OUTLINE, 2)
    for i in range(n + 1):
        x = x0 + 10 + i * w
        c.line([(x, y0 + 8), (x, y1 - 8)], (255, 255, 255), 0.8)


def xylophone(c, box, mallets=True):
    """Bright bars from long to short on a wooden frame, with two mallets."""
    x0, y0, x1, y1 = box
    colours = [(230, 50, 50), (250, 140, 30), (250, 210, 40), (80, 190, 70), (60, 150, 230), (110, 90, 210),
               (200, 80, 190)]
    n = len(colours)
    w = (x1 - x0 - 16) / n
    top, bottom = y0 + (22 if mallets else 4), y1 - 6
    tall = bottom - top
    c.line([(x0 + 4, top + tall * 0.25), (x1 - 4, top + tall * 0.42)], (150, 90, 40), 5)
    c.line([(x0 + 4, bottom - tall * 0.2), (x1 - 4, bottom - tall * 0.3)], (150, 90, 40), 5)
    for i, colour in enumerate(colours):
        x = x0 + 8 + i * w
        cut = tall * 0.07 * i
        c.rounded((x + 1.5, top + cut / 2, x + w - 1.5, bottom - cut / 2), 4, colour, OUTLINE, 1.5)
        c.ellipse((x + w / 2 - 2, top + cut / 2 + 5, x + w / 2 + 2, top + cut / 2 + 9), (255, 255, 255))
        c.ellipse((x + w / 2 - 2, bottom - cut / 2 - 9, x + w / 2 + 2, bottom - cut / 2 - 5), (255, 255, 255))
    if mallets:
        for sx, ex in ((x0 + 30, x0 + 60), (x1 - 36, x1 - 66)):
            c.line([(sx, y0), (ex, top + 10)], (200, 160, 100), 3)
            c.ellipse((ex - 6, top + 4, ex + 6, top + 16), (220, 40, 60), OUTLINE, 1)


def xylophone_player(c, box):
    """A child playing the xylophone."""
    x0, y0, x1, y1 = box
    c.emoji("\U0001F9D2", (x0 + 52, y0, x1 - 52, y0 + 50), shadow=True)
    xylophone(c, (x0 + 6, y0 + 44, x1 - 6, y1), mallets=False)
    for sx, ex in ((x0 + 64, x0 + 44), (x1 - 64, x1 - 40)):
        c.line([(sx, y0 + 42), (ex, y0 + 62)], (200, 160, 100), 3)
        c.ellipse((ex - 6, y0 + 58, ex + 6, y0 + 70), (220, 40, 60), OUTLINE, 1)


def zipper(c, box):
    """A zip half open, its teeth and its pull tab."""
    cx, cy = _centre(box)
    c.rect((cx - 80, cy - 56, cx + 80, cy + 60), (60, 120, 200), OUTLINE, 2)
    c.polygon([(cx - 6, cy - 56), (cx + 6, cy - 56), (cx + 30, cy + 60), (cx - 30, cy + 60)], (255, 230, 180))
    for i in range(14):
        y = cy - 54 + i * 8.4
        spread = max(0.0, (y - (cy - 10)) * 0.25)
        left = cx - 4 - spread
        right = cx + 4 + spread
        c.rect((left - 6, y, left, y + 4), (230, 230, 235), OUTLINE, 0.8)
        c.rect((right, y + 4, right + 6, y + 8), (230, 230, 235), OUTLINE, 0.8)
    c.rounded((cx - 9, cy - 20, cx + 9, cy - 4), 3, (200, 200, 210), OUTLINE, 1.5)
    c.rounded((cx - 6, cy - 6, cx + 6, cy + 22), 3, (220, 220, 228), OUTLINE, 1.5)


def vase(c, box):
    """Tulips in a blue vase."""
    cx, cy = _centre(box)
    for dx, tip in ((-24, -50), (0, -62), (24, -50)):
        c.line([(cx + dx * 0.4, cy + 4), (cx + dx, cy + tip + 12)], (60, 150, 50), 3)
    for dx, tip in ((-24, -50), (0, -62), (24, -50)):
        c.emoji("\U0001F337", (cx + dx - 14, cy + tip - 6, cx + dx + 14, cy + tip + 22))
    c.polygon([(cx - 22, cy), (cx + 22, cy), (cx + 34, cy + 26), (cx + 24, cy + 58), (cx - 24, cy + 58),
               (cx - 34, cy + 26)], (70, 130, 220), OUTLINE, 2)
    c.ellipse((cx - 24, cy - 5, cx + 24, cy + 5), (40, 90, 170), OUTLINE, 1.5)
    c.line([(cx - 18, cy + 20), (cx - 22, cy + 44)], (160, 200, 255), 3)


DRAWINGS = {
    "x_ray_fish": x_ray_fish, "quesadilla": quesadilla, "upside_down_cake": upside_down_cake,
    "yogurt": yogurt, "ornament": ornament, "quarter": quarter, "ukulele": ukulele, "zero": zero,
    "acorn": acorn, "grass": grass, "hill": hill, "waterfall": waterfall, "iron": iron, "kettle": kettle,
    "oven": oven, "quilt": quilt, "xylophone": xylophone, "xylophone_player": xylophone_player,
    "zipper": zipper, "vase": vase,
}
