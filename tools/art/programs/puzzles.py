"""The puzzles: the wooden board with its eleven sunk slots, the Exit, Music and Next buttons, the smile,
the cheer, hand and icon, and the ten picture sets of the category libraries PZ0.DLL to PZ9.DLL."""

import array
import math
import os
import tempfile
import wave
from functools import lru_cache

from PIL import Image, ImageFilter

import bmpfile
import cursors
import paint
import sprites
import voice
import woodgrain
from paint import Canvas
from programs.common import button16, button24, depths
from programs import brimble

SONG = "puzzles.mid"

# Bitmap numbers of the buttons, the look they take and where they lie on the board, which the
# program draws at (15, 97) with the buttons at (555, 140), (555, 210) and (555, 280).
BOARD_ORIGIN = (15, 97)
EXIT, MUSIC, NEXT = (540, 43), (540, 113), (540, 183)
BUTTONS = {2: ("exit_down", EXIT), 3: ("exit", EXIT), 4: ("music_down", MUSIC), 5: ("music_off", MUSIC),
           6: ("music_on", MUSIC), 7: ("next_down", NEXT), 8: ("next", NEXT)}

# The top-left corners of the pieces' places on a full-height window, and the size of a piece.
SLOTS = [(25, 107), (165, 107), (305, 107), (445, 107), (95, 192), (252, 187), (375, 187),
         (25, 267), (165, 267), (305, 267), (445, 267)]
PIECE = (100, 75)

INK = paint.OUTLINE


# ---------------------------------------------------------------------------------------------
# The board


def _slot(c, x, y):
    """A place for a piece sunk into the wood: a darker floor, shade under the top and left edges,
    light on the bottom and right ones."""
    m = 3
    x0, y0, x1, y1 = x - m, y - m, x + PIECE[0] + m, y + PIECE[1] + m
    c.rounded((x0 - 1, y0 - 1, x1 + 1, y1 + 1), 4, (236, 190, 130))
    c.rounded((x0, y0, x1, y1), 3, (150, 95, 45))
    c.vgradient((x0 + 2, y0 + 2, x1 - 1, y1 - 1), (150, 96, 48), (188, 128, 70))
    c.line([(x0 + 1.5, y1 - 1), (x0 + 1.5, y0 + 1.5), (x1 - 1, y0 + 1.5)], (95, 55, 22), 3)
    c.line([(x0 + 3, y1 - 1.2), (x1 - 1.2, y1 - 1.2), (x1 - 1.2, y0 + 3)], (214, 160, 98), 1.5)


def _slot16(image, x, y):
    """The same in standard colours, pixel by pixel: a floor of the wood's brown without its grain,
    black shade above and left, olive light below and right."""
    m = 3
    x0, y0, x1, y1 = x - m, y - m, x + PIECE[0] + m, y + PIECE[1] + m
    px = image.load()
    for yy in range(y0, y1):
        for xx in range(x0, x1):
            if yy < y0 + 2 or xx < x0 + 2:
                px[xx, yy] = paint.BLACK
            elif yy >= y1 - 2 or xx >= x1 - 2:
                px[xx, yy] = paint.OLIVE
            else:
                px[xx, yy] = woodgrain.BROWN


@lru_cache(maxsize=None)
def board(flat=False):
    c = Canvas((600, 265), flat=flat)
    woodgrain.planks(c, (0, 0, 600, 265), flat=flat)
    if not flat:
        for x, y in SLOTS:
            _slot(c, x - BOARD_ORIGIN[0], y - BOARD_ORIGIN[1])
    c.rect((0.5, 0.5, 599.5, 264.5), None, paint.BLACK if flat else (120, 70, 30), 1.5)
    image = c.rgb()
    if flat:
        for x, y in SLOTS:
            _slot16(image, x - BOARD_ORIGIN[0], y - BOARD_ORIGIN[1])
    return image


@lru_cache(maxsize=None)
def smile():
    """A friendly face in flat standard colours, drawn at every depth from the program file."""
    c = Canvas((50, 50), (255, 255, 255, 255), flat=True)
    c.ellipse((2, 2, 48, 48), paint.YELLOW, paint.BLACK, 2)
    c.ellipse((15, 14, 21, 24), paint.BLACK)
    c.ellipse((29, 14, 35, 24), paint.BLACK)
    # An open laughing mouth: a half disc, red inside.
    c.polygon([(12, 29)] + [(25 + 13 * math.cos(math.pi * k / 16), 29 + 12 * math.sin(math.pi * k / 16))
                            for k in range(17)], paint.RED, paint.BLACK, 2)
    return c.rgb()


def icon(path):
    images = []
    for size in (32, 16):
        c = Canvas((size, size), (0, 0, 0, 0))
        c.emoji("\U0001F9E9", (0, 0, size, size))
        images.append(c.result())
    cursors.write_icon(path, images)


# ---------------------------------------------------------------------------------------------
# The pieces: each picture is drawn on a clear canvas of 100 x 75, given a dark outline and split
# into the picture on black and its mask.


def glyph(chars, box=(2, 2, 98, 73)):
    """A picture made of one emoji fitted into the box."""
    def draw(c):
        c.emoji(chars, box)
    return draw


def glyphs(*parts):
    """A picture made of several emoji, each (chars, box), the later over the earlier."""
    def draw(c):
        for chars, box in parts:
            c.emoji(chars, box)
    return draw


def _outlined(draw, width=1.4):
    """The figure of draw(canvas) with a dark outline round it, as RGBA at the piece's size."""
    c = Canvas(PIECE, (0, 0, 0, 0))
    draw(c)
    alpha = c.image.getchannel("A")
    grow = int(round(width * paint.SS)) * 2 + 1
    ring = Image.new("RGBA", c.image.size, INK + (0,))
    ring.putalpha(alpha.filter(ImageFilter.MaxFilter(grow)))
    ring.alpha_composite(c.image)
    return ring.resize(PIECE, Image.LANCZOS)


@lru_cache(maxsize=None)
def piece(category, index):
    """(picture, mask) of a piece: the picture exactly black outside the figure, the mask black over
    the whole figure with its outline and white elsewhere."""
    return sprites.split24(_outlined(SETS[category][1][index][1]), ink=INK)


def _write_picture(category, index):
    def write(path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        bmpfile.write24(path, piece(category, index)[0])
    return write


def _write_mask(category, index):
    def write(path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        bmpfile.write4(path, piece(category, index)[1])
    return write


# Shapes, drawn in picture coordinates of the 100 x 75 piece.

def _shape(points_or_kind, fill):
    def draw(c):
        layer = Canvas(PIECE, (0, 0, 0, 0))
        if points_or_kind == "circle":
            layer.ellipse((14, 2, 85, 73), fill)
        elif points_or_kind == "oval":
            layer.ellipse((2, 10, 98, 65), fill)
        else:
            layer.polygon(points_or_kind, fill)
        c.image.alpha_composite(_shaded(layer.image))
    return draw


def _shaded(figure):
    """A flat figure lit from above: whitened at the top, its own colour from a little above the middle."""
    light = Image.new("RGBA", figure.size, (255, 255, 255, 0))
    light.putalpha(Image.linear_gradient("L").resize(figure.size).point(lambda v: max(0, 110 - v * 110 // 140)))
    out = figure.copy()
    out.alpha_composite(_clip(light, figure))
    return out


def _clip(layer, figure):
    """layer, visible only where figure is."""
    alpha = Image.composite(layer.getchannel("A"), Image.new("L", layer.size, 0), figure.getchannel("A"))
    out = layer.copy()
    out.putalpha(alpha)
    return out


def _star(cx, cy, outer, inner, points=5):
    pts = []
    for k in range(points * 2):
        r = outer if k % 2 == 0 else inner
        a = -math.pi / 2 + k * math.pi / points
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def _heart():
    pts = []
    for k in range(120):
        t = 2 * math.pi * k / 120
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        pts.append((50 + x * 2.75, 36 - y * 2.6))
    return pts


def _crescent():
    """A moon: the outer circle's arc and an inner arc, as one polygon."""
    pts = []
    for k in range(61):
        a = math.radians(60 + 240 * k / 60)
        pts.append((50 + 36 * math.cos(a), 37.5 + 36 * math.sin(a)))
    for k in range(61):
        a = math.radians(300 - 240 * k / 60)
        pts.append((62 + 28 * math.cos(a), 37.5 + 30 * math.sin(a)))
    return pts


SHAPES = [
    ("circle", _shape("circle", (235, 50, 50))),
    ("square", _shape([(14, 2), (86, 2), (86, 73), (14, 73)], (40, 110, 235))),
    ("triangle", _shape([(50, 2), (96, 73), (4, 73)], (40, 185, 60))),
    ("star", _shape(_star(50, 40, 38, 15), (255, 205, 20))),
    ("heart", _shape(_heart(), (245, 80, 150))),
    ("diamond", _shape([(50, 2), (82, 37.5), (50, 73), (18, 37.5)], (150, 70, 210))),
    ("moon", _shape(_crescent(), (255, 170, 30))),
    ("cross", _shape([(38, 2), (62, 2), (62, 26), (90, 26), (90, 50), (62, 50), (62, 73), (38, 73), (38, 50),
                      (10, 50), (10, 26), (38, 26)], (250, 120, 40))),
    ("arrow", _shape([(2, 26), (56, 26), (56, 6), (98, 37.5), (56, 69), (56, 49), (2, 49)], (30, 190, 200))),
    ("rectangle", _shape([(2, 22), (98, 22), (98, 53), (2, 53)], (130, 80, 40))),
    ("oval", _shape("oval", (120, 200, 80))),
]


# Digits 0 to 10, bold, each in its own colour.

NUMBER_COLOURS = [(235, 50, 50), (250, 130, 30), (250, 200, 20), (60, 180, 60), (30, 160, 210), (60, 90, 230),
                  (150, 70, 210), (235, 80, 160), (200, 120, 50), (20, 170, 150), (230, 40, 90)]


def _number(n):
    def draw(c):
        probe = Canvas((160, 120), (0, 0, 0, 0))
        probe.text((80, 60), str(n), 90, NUMBER_COLOURS[n])
        digits = probe.image.crop(probe.image.getbbox())
        k = min(94 / digits.width, 71 / digits.height) * paint.SS
        w, h = digits.width * k / paint.SS, digits.height * k / paint.SS
        layer = Canvas(PIECE, (0, 0, 0, 0))
        layer.paste(digits, ((100 - w) / 2, (75 - h) / 2), (w, h))
        c.image.alpha_composite(_shaded(layer.image))
    return draw


NUMBERS = [(str(n), _number(n)) for n in range(11)]


# The ten sets in the order of the selection dialog: Animals I, Animals II, Food I, Food II,
# Things I, Things II, People I, People II, Shapes, Numbers.
SETS = [
    ("Animals I", [
        ("dog", glyph("\U0001F415")), ("cat", glyph("\U0001F408")), ("cow", glyph("\U0001F404")),
        ("pig", glyph("\U0001F416")), ("horse", glyph("\U0001F40E")), ("sheep", glyph("\U0001F411")),
        ("rooster", glyph("\U0001F413")), ("duck", glyph("\U0001F986")), ("rabbit", glyph("\U0001F407")),
        ("mouse", glyph("\U0001F401")), ("chick", glyph("\U0001F425")),
    ]),
    ("Animals II", [
        ("elephant", glyph("\U0001F418")), ("giraffe", glyph("\U0001F992")), ("monkey", glyph("\U0001F412")),
        ("tiger", glyph("\U0001F405")), ("crocodile", glyph("\U0001F40A")), ("snake", glyph("\U0001F40D")),
        ("turtle", glyph("\U0001F422")), ("penguin", glyph("\U0001F427")), ("owl", glyph("\U0001F989")),
        ("whale", glyph("\U0001F40B")), ("butterfly", glyph("\U0001F98B")),
    ]),
    ("Food I", [
        ("apple", glyph("\U0001F34E")), ("banana", glyph("\U0001F34C")), ("grapes", glyph("\U0001F347")),
        ("pear", glyph("\U0001F350")), ("strawberry", glyph("\U0001F353")), ("cherries", glyph("\U0001F352")),
        ("watermelon", glyph("\U0001F349")), ("pineapple", glyph("\U0001F34D")), ("carrot", glyph("\U0001F955")),
        ("corn", glyph("\U0001F33D")), ("mushroom", glyph("\U0001F344")),
    ]),
    ("Food II", [
        ("ice cream", glyph("\U0001F366")), ("cake", glyph("\U0001F382")), ("pizza", glyph("\U0001F355")),
        ("burger", glyph("\U0001F354")), ("hot dog", glyph("\U0001F32D")), ("lollipop", glyph("\U0001F36D")),
        ("doughnut", glyph("\U0001F369")), ("cheese", glyph("\U0001F9C0")), ("fries", glyph("\U0001F35F")),
        ("chocolate", glyph("\U0001F36B")), ("croissant", glyph("\U0001F950")),
    ]),
    ("Things I", [
        ("ball", glyph("\u26BD")), ("car", glyph("\U0001F697")), ("train", glyph("\U0001F682")),
        ("aeroplane", glyph("\u2708\uFE0F")), ("sailing boat", glyph("\u26F5")), ("bicycle", glyph("\U0001F6B2")),
        ("rocket", glyph("\U0001F680")), ("helicopter", glyph("\U0001F681")), ("tractor", glyph("\U0001F69C")),
        ("teddy bear", glyph("\U0001F9F8")), ("balloon", glyph("\U0001F388")),
    ]),
    ("Things II", [
        ("house", glyph("\U0001F3E0")), ("tree", glyph("\U0001F333")), ("flower", glyph("\U0001F337")),
        ("umbrella", glyph("\u2602\uFE0F")), ("key", glyph("\U0001F511")), ("scissors", glyph("\u2702\uFE0F")),
        ("clock", glyph("\u23F0")), ("shoe", glyph("\U0001F45F")), ("t-shirt", glyph("\U0001F455")),
        ("glasses", glyph("\U0001F453")), ("bell", glyph("\U0001F514")),
    ]),
    ("People I", [
        ("swimmer", glyph("\U0001F3CA")), ("cyclist", glyph("\U0001F6B4")), ("skier", glyph("\u26F7\uFE0F")),
        ("surfer", glyph("\U0001F3C4")), ("rower", glyph("\U0001F6A3")), ("rider", glyph("\U0001F3C7")),
        ("cartwheel", glyph("\U0001F938")), ("juggler", glyph("\U0001F939")), ("weightlifter", glyph("\U0001F3CB\uFE0F")),
        ("dancer", glyph("\U0001F483")), ("fairy", glyph("\U0001F9DA")),
    ]),
    # Each worker with the thing that tells the job, so that no two silhouettes are alike.
    ("People II", [
        ("fire-fighter", glyphs(("\U0001F692", (30, 16, 99, 74)), ("\U0001F9D1\u200D\U0001F692", (0, 14, 50, 74)))),
        ("police officer", glyphs(("\U0001F6A6", (62, 1, 94, 74)), ("\U0001F46E", (2, 16, 60, 74)))),
        ("builder", glyphs(("\U0001F3D7\uFE0F", (40, 1, 99, 60)), ("\U0001F477", (2, 20, 52, 74)))),
        ("cook", glyphs(("\U0001F9D1\u200D\U0001F373", (4, 1, 64, 74)), ("\U0001F382", (58, 34, 98, 74)))),
        ("doctor", glyphs(("\U0001F9D1\u200D\u2695\uFE0F", (2, 1, 62, 74)), ("\U0001F9F8", (60, 30, 98, 74)))),
        ("astronaut", glyphs(("\U0001F680", (46, 1, 99, 54)), ("\U0001F9D1\u200D\U0001F680", (2, 24, 52, 74)))),
        ("farmer", glyphs(("\U0001F9D1\u200D\U0001F33E", (2, 1, 56, 60)), ("\U0001F404", (40, 36, 99, 74)))),
        ("pilot", glyphs(("\u2708\uFE0F", (44, 1, 99, 42)), ("\U0001F9D1\u200D\u2708\uFE0F", (14, 26, 62, 74)))),
        ("Santa", glyphs(("\U0001F385", (20, 1, 80, 56)), ("\U0001F381", (2, 44, 34, 74)), ("\U0001F381", (66, 44, 98, 74)))),
        ("king", glyphs(("\U0001F3F0", (38, 1, 99, 66)), ("\U0001F934", (2, 22, 54, 74)))),
        ("baby", glyphs(("\U0001F388", (66, 1, 96, 56)), ("\U0001F476", (4, 8, 66, 74)))),
    ]),
    ("Shapes", SHAPES),
    ("Numbers", NUMBERS),
]


# ---------------------------------------------------------------------------------------------
# The cheer: a little fanfare and a voice saying "Well done!" over its last chord.


def _tone(out, rate, freq, start, length, level, bright=0.35):
    n0, n = int(start * rate), int(length * rate)
    for i in range(n):
        t = i / rate
        # A soft start and a short release at the end, so no note clicks.
        env = min(1.0, t / 0.012, (n - i) / (0.025 * rate)) * math.exp(-3.0 * t / length)
        v = math.sin(2 * math.pi * freq * t) + bright * math.sin(4 * math.pi * freq * t) \
            + bright * 0.4 * math.sin(6 * math.pi * freq * t)
        if n0 + i < len(out):
            out[n0 + i] += level * env * v


def win(path):
    with tempfile.TemporaryDirectory() as tmp:
        spoken = os.path.join(tmp, "well_done.wav")
        voice.speak("Well done!", spoken)
        with wave.open(spoken, "rb") as w:
            rate = w.getframerate()
            words = array.array("h", w.readframes(w.getnframes()))
    # C E G rising, then the high C chord held under the voice.
    speak_at = 0.50
    total = max(1.55, speak_at + len(words) / rate + 0.12)
    music = [0.0] * int(total * rate)
    for f, s, l in ((523.25, 0.0, 0.16), (659.25, 0.13, 0.16), (783.99, 0.26, 0.16), (1046.5, 0.39, 1.0)):
        _tone(music, rate, f, s, l, 0.30)
    for f in (523.25, 659.25, 783.99):
        _tone(music, rate, f, 0.39, 1.1, 0.12, 0.2)
    peak = max(abs(v) for v in music) or 1.0
    fade = int(0.06 * rate)
    start, end = int(speak_at * rate), int(speak_at * rate) + len(words)
    ramp = int(0.04 * rate)
    samples = array.array("h")
    for i, v in enumerate(music):
        # The chord steps back while the voice speaks, gliding down and up again.
        duck = max(0.0, min(1.0, (i - start + ramp) / ramp, (end + ramp - i) / ramp))
        s = v / peak * 0.7 * 32767 * (1.0 - 0.65 * duck)
        if start <= i < end:
            s += words[i - start]
        s *= min(1.0, (len(music) - i) / fade)
        samples.append(max(-32767, min(32767, int(round(s)))))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(samples.tobytes())


def files():
    f = {}
    depths(f, "board16.bmp", "board24.bmp", board)
    f["board16.bmp"] = lambda path: bmpfile.write16flat(path, board(True), woodgrain.MIXES)
    for number, (kind, pos) in BUTTONS.items():
        f[f"button{number}_16.bmp"] = button16(kind, lambda: board(True), pos, mixes=woodgrain.MIXES)
        f[f"button{number}_24.bmp"] = button24(kind, board, pos)
    f["smile.bmp"] = lambda path: bmpfile.write16flat(path, smile(), mixes=False)
    f["win.wav"] = win
    f["hand.cur"] = brimble.hand_cursor
    f["puzzles.ico"] = icon
    for category in range(len(SETS)):
        for index in range(len(SETS[category][1])):
            f[f"pz{category}/p{index}.bmp"] = _write_picture(category, index)
            f[f"pz{category}/p{index}m.bmp"] = _write_mask(category, index)
    return f
