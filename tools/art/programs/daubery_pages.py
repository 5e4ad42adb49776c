"""The eleven colouring pages: bold black outlines on white, every region closed for a 4-connected fill.

Each page is drawn as white shapes with black outlines, later shapes over earlier ones, at four
times its size; it is then reduced to pure black and white, its lines are thickened so that every
black pixel lies in a 2 x 2 black square (so no outline is ever a diagonal chain a fill could slip
through), and white specks too small to colour are inked over. The shapes are kept with the page,
so the art test can check that a fill from inside each one stays inside it.
"""

import math
from functools import lru_cache

from PIL import Image, ImageDraw, ImageFilter

SS = 4
PAGE = (576, 310)
LINE = 1.6
SPECK = 16  # white areas smaller than this many pixels are inked over


class LineArt:
    """A colouring page being drawn; coordinates in page pixels."""

    def __init__(self, size=PAGE, line=LINE):
        self.size = size
        self.line_width = line
        self.image = Image.new("L", (size[0] * SS, size[1] * SS), 255)
        self.draw = ImageDraw.Draw(self.image)
        self.shapes = []

    @staticmethod
    def _s(v):
        return int(round(v * SS))

    def _box(self, box):
        return [self._s(v) for v in box]

    def _pts(self, pts):
        return [(self._s(x), self._s(y)) for x, y in pts]

    def _add(self, name, paint_mask, paint_page):
        mask = Image.new("1", self.image.size, 0)
        paint_mask(ImageDraw.Draw(mask))
        self.shapes.append((name, mask))
        paint_page(self.draw)

    def ellipse(self, box, name=""):
        b = self._box(box)
        w = self._s(self.line_width)
        self._add(name, lambda d: d.ellipse(b, fill=1), lambda d: d.ellipse(b, fill=255, outline=0, width=w))

    def circle(self, cx, cy, r, name=""):
        self.ellipse((cx - r, cy - r, cx + r, cy + r), name)

    def rect(self, box, name=""):
        b = self._box(box)
        w = self._s(self.line_width)
        self._add(name, lambda d: d.rectangle(b, fill=1), lambda d: d.rectangle(b, fill=255, outline=0, width=w))

    def rounded(self, box, radius, name=""):
        b = self._box(box)
        r = self._s(radius)
        w = self._s(self.line_width)
        self._add(name, lambda d: d.rounded_rectangle(b, r, fill=1),
                  lambda d: d.rounded_rectangle(b, r, fill=255, outline=0, width=w))

    def polygon(self, pts, name=""):
        p = self._pts(pts)
        w = self._s(self.line_width)

        def page(d):
            d.polygon(p, fill=255)
            d.line(p + [p[0], p[1]], fill=0, width=w, joint="curve")
        self._add(name, lambda d: d.polygon(p, fill=1), page)

    def chord(self, box, start, end, name=""):
        """The part of an ellipse cut off by the chord from angle start to end (clockwise, degrees)."""
        b = self._box(box)
        w = self._s(self.line_width)
        self._add(name, lambda d: d.chord(b, start, end, fill=1),
                  lambda d: d.chord(b, start, end, fill=255, outline=0, width=w))

    def band(self, centre, width, name=""):
        """A band of the given width along a line of points, with round ends."""
        left, right = [], []
        for i, (x, y) in enumerate(centre):
            x0, y0 = centre[max(i - 1, 0)]
            x1, y1 = centre[min(i + 1, len(centre) - 1)]
            dx, dy = x1 - x0, y1 - y0
            n = math.hypot(dx, dy) or 1
            nx, ny = -dy / n * width / 2, dx / n * width / 2
            left.append((x + nx, y + ny))
            right.append((x - nx, y - ny))
        self.polygon(left + right[::-1], name)

    def blob(self, circles, name=""):
        """One shape made of overlapping circles (cx, cy, r), outlined round the whole of it."""
        w = self.line_width
        outer = [self._box((x - r, y - r, x + r, y + r)) for x, y, r in circles]
        inner = [self._box((x - r + w, y - r + w, x + r - w, y + r - w)) for x, y, r in circles]

        def page(d):
            for b in outer:
                d.ellipse(b, fill=0)
            for b in inner:
                d.ellipse(b, fill=255)

        def mask(d):
            for b in outer:
                d.ellipse(b, fill=1)
        self._add(name, mask, page)

    def star(self, cx, cy, outer, inner, points=5, name="", turn=-90):
        pts = []
        for i in range(points * 2):
            r = outer if i % 2 == 0 else inner
            a = math.radians(turn + i * 180 / points)
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
        self.polygon(pts, name)

    def line(self, pts, width=None):
        """An open line: it splits the shapes it crosses, or is a detail inside one."""
        self.draw.line(self._pts(pts), fill=0, width=self._s(width or self.line_width), joint="curve")
        for x, y in pts[:1] + pts[-1:]:
            r = (width or self.line_width) / 2
            self.draw.ellipse(self._box((x - r, y - r, x + r, y + r)), fill=0)

    def arc(self, box, start, end, width=None):
        self.draw.arc(self._box(box), start, end, fill=0, width=self._s(width or self.line_width))

    def dot(self, cx, cy, r):
        """A solid black dot: an eye, a nose."""
        self.draw.ellipse(self._box((cx - r, cy - r, cx + r, cy + r)), fill=0)

    def finish(self):
        """The page as pure black and white ("L", 0 and 255) and its shapes with masks at page size."""
        small = self.image.resize(self.size, Image.BOX).point(lambda v: 0 if v < 150 else 255)
        # A 3 x 3 minimum thickens every line by a pixel on each side: each black pixel then lies in
        # a 2 x 2 black square, so no outline is a diagonal chain that a 4-connected fill crosses.
        small = small.filter(ImageFilter.MinFilter(3))
        ink_specks(small)
        shapes = [(name, mask.convert("L").resize(self.size, Image.BOX).point(lambda v: 255 if v >= 128 else 0))
                  for name, mask in self.shapes]
        return small, shapes


def ink_specks(image):
    """Inks over the 4-connected white areas smaller than SPECK pixels."""
    w, h = image.size
    px = bytearray(image.tobytes())
    seen = bytearray(len(px))
    for start in range(len(px)):
        if px[start] == 0 or seen[start]:
            continue
        seen[start] = 1
        area = [start]
        i = 0
        while i < len(area):
            p = area[i]
            i += 1
            x, y = p % w, p // w
            for q, ok in ((p - 1, x > 0), (p + 1, x < w - 1), (p - w, y > 0), (p + w, y < h - 1)):
                if ok and px[q] and not seen[q]:
                    seen[q] = 1
                    area.append(q)
        if len(area) < SPECK:
            for p in area:
                px[p] = 0
    image.frombytes(bytes(px))


# --- Pieces that several pages share ---

def curve(p0, p1, p2, steps=16):
    """Points of the quadratic curve from p0 to p2 pulled towards p1."""
    return [((1 - t) ** 2 * p0[0] + 2 * (1 - t) * t * p1[0] + t * t * p2[0],
             (1 - t) ** 2 * p0[1] + 2 * (1 - t) * t * p1[1] + t * t * p2[1])
            for t in (i / steps for i in range(steps + 1))]


def sun(a, cx, cy, r, rays=8):
    for i in range(rays):
        t = math.radians(i * 360 / rays + 22.5)
        side = math.radians(360 / rays / 2.8)
        a.polygon([(cx + (r - 2) * math.cos(t - side), cy + (r - 2) * math.sin(t - side)),
                   (cx + (r + 22) * math.cos(t), cy + (r + 22) * math.sin(t)),
                   (cx + (r - 2) * math.cos(t + side), cy + (r - 2) * math.sin(t + side))], "ray")
    a.circle(cx, cy, r, "sun")


def heart(a, cx, cy, size, name="heart"):
    pts = []
    for i in range(48):
        t = 2 * math.pi * i / 48
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        pts.append((cx + x * size / 32, cy - y * size / 32))
    a.polygon(pts, name)


def cloud(a, x, y, k=1.0):
    a.blob([(x, y, 14 * k), (x + 18 * k, y - 8 * k, 17 * k), (x + 38 * k, y - 2 * k, 15 * k),
            (x + 20 * k, y + 6 * k, 14 * k)], "cloud")


def flower(a, cx, cy, r, petals=6, stem_to=None):
    if stem_to is not None:
        a.rect((cx - 3, cy, cx + 3, stem_to), "stem")
        mid = cy + (stem_to - cy) * 0.6
        a.polygon(curve((cx + 2, mid + 8), (cx + 8, mid - 14), (cx + 26, mid - 10), 8)
                  + curve((cx + 26, mid - 10), (cx + 20, mid + 6), (cx + 2, mid + 8), 8)[1:], "leaf")
    for i in range(petals):
        t = math.radians(i * 360 / petals - 90)
        a.circle(cx + r * math.cos(t), cy + r * math.sin(t), r * 0.6, "petal")
    a.circle(cx, cy, r * 0.62, "flower middle")


def grass_hill(a, top, left=-10, right=586, bottom=320, bumps=5):
    pts = [(left, bottom)]
    for i in range(bumps * 8 + 1):
        x = left + (right - left) * i / (bumps * 8)
        pts.append((x, top + 6 * math.sin(i * math.pi / 8)))
    pts.append((right, bottom))
    a.polygon(pts, "ground")


# --- The pages ---

def house(a):
    sun(a, 60, 52, 24)
    cloud(a, 400, 40)
    cloud(a, 150, 70, 0.8)
    grass_hill(a, 250)
    # The tree behind the fence.
    a.rect((470, 150, 490, 262), "trunk")
    a.blob([(480, 110, 34), (452, 135, 26), (508, 135, 26), (480, 82, 24)], "crown")
    for x, y in ((465, 105), (495, 125), (478, 140)):
        a.circle(x, y, 6, "apple")
    # The house.
    a.rect((170, 120, 330, 262), "wall")
    a.rect((295, 58, 315, 100), "chimney")
    a.polygon([(155, 124), (250, 50), (345, 124)], "roof")
    a.rect((228, 190, 272, 262), "door")
    a.circle(262, 228, 3.5, "knob")
    for x in (186, 282):
        a.rect((x, 140, x + 34, 176), "window")
        a.line([(x + 17, 140), (x + 17, 176)])
        a.line([(x, 158), (x + 34, 158)])
    a.circle(250, 96, 12, "round window")
    a.line([(238, 96), (262, 96)])
    # The path and the fence.
    a.polygon([(232, 262), (268, 262), (300, 312), (200, 312)], "path")
    for x in range(350, 456, 22):
        a.polygon([(x, 262), (x, 222), (x + 8, 212), (x + 16, 222), (x + 16, 262)], "picket")
    a.rect((344, 230, 460, 240), "rail")
    for x in range(350, 456, 22):
        a.polygon([(x, 262), (x, 240), (x + 16, 240), (x + 16, 262)], "picket")
    flower(a, 56, 214, 15, 5, 290)
    flower(a, 118, 236, 13, 5, 300)
    flower(a, 534, 240, 14, 5, 300)


def cat(a):
    a.rounded((40, 262, 536, 300), 12, "rug")
    for x in range(70, 520, 60):
        a.line([(x, 262), (x + 20, 300)])
    # The ball of wool.
    a.line(curve((430, 250), (390, 290), (340, 272)))
    a.circle(450, 228, 34, "wool")
    a.line(curve((422, 212), (450, 226), (462, 262)))
    a.line(curve((432, 200), (466, 220), (480, 250)))
    a.line(curve((450, 196), (470, 204), (482, 226)))
    # The tail behind the body.
    a.band(curve((290, 250), (400, 250), (372, 150), 20), 18, "tail")
    a.ellipse((160, 140, 320, 280), "body")
    a.ellipse((200, 180, 280, 270), "tummy")
    a.polygon([(150, 70), (160, 10), (200, 48)], "ear")
    a.polygon([(280, 48), (320, 10), (330, 70)], "ear")
    a.polygon([(160, 58), (166, 26), (190, 50)], "inner ear")
    a.polygon([(290, 50), (314, 26), (320, 58)], "inner ear")
    a.ellipse((145, 30, 335, 170), "head")
    for x in (198, 282):
        a.ellipse((x - 18, 70, x + 18, 104), "eye")
        a.ellipse((x - 6, 74, x + 6, 100), "pupil")
    a.polygon([(228, 112), (252, 112), (240, 126)], "nose")
    a.line([(240, 126), (240, 136)])
    a.arc((214, 124, 242, 148), 0, 160)
    a.arc((238, 124, 266, 148), 20, 180)
    for dy in (-6, 4):
        a.line([(206, 128), (166, 122 + dy)])
        a.line([(274, 128), (314, 122 + dy)])
    a.ellipse((178, 250, 226, 280), "paw")
    a.ellipse((254, 250, 302, 280), "paw")
    a.polygon([(62, 94), (40, 80), (44, 108)], "bird tail")
    a.circle(80, 92, 22, "bird")
    a.polygon([(100, 84), (118, 90), (100, 98)], "beak")
    a.dot(88, 84, 3)
    a.polygon(curve((64, 92), (78, 120), (92, 96), 10), "wing")
    heart(a, 480, 60, 44)


def fish_bowl(a):
    a.rect((60, 268, 516, 290), "table")
    a.rect((80, 290, 100, 312), "leg")
    a.rect((476, 290, 496, 312), "leg")
    # The bowl, its water and what is in it.
    a.ellipse((148, 30, 428, 284), "bowl")
    a.chord((148, 30, 428, 284), 337, 203, "water")
    a.rounded((196, 24, 380, 48), 10, "rim")
    for x, h in ((190, 110), (214, 84), (370, 100)):
        a.polygon([(x, 268), (x - 10, 268 - h * 0.4), (x + 4, 268 - h * 0.7), (x - 4, 268 - h),
                   (x + 12, 268 - h * 0.6), (x + 6, 268 - h * 0.3), (x + 14, 268)], "weed")
    for i, x in enumerate(range(218, 372, 26)):
        a.ellipse((x, 256 - (i % 2) * 4, x + 28, 274), "pebble")
    a.polygon([(330, 172), (372, 146), (366, 174), (372, 202)], "fish tail")
    a.ellipse((236, 140, 340, 206), "fish")
    a.polygon([(276, 142), (296, 118), (312, 146)], "fin")
    a.polygon([(286, 198), (300, 218), (312, 196)], "fin")
    a.arc((296, 144, 330, 202), 250, 110)
    a.circle(260, 164, 9, "fish eye")
    a.dot(258, 164, 3.5)
    a.arc((238, 174, 256, 190), 300, 60)
    for x, y, r in ((232, 128, 7), (220, 104, 9), (236, 78, 6)):
        a.circle(x, y, r, "bubble")
    # A cat's paw print and a plant on the table beside the bowl.
    a.rect((460, 220, 500, 268), "pot")
    a.rect((454, 212, 506, 226), "pot rim")
    for x, y in ((468, 180), (492, 170), (480, 150)):
        a.ellipse((x - 12, y - 20, x + 12, y + 20), "leaf")
    a.star(96, 80, 34, 16, 5, "star")
    a.star(500, 70, 26, 12, 5, "star")


def big_flower(a):
    sun(a, 70, 60, 26)
    cloud(a, 430, 46)
    a.polygon([(190, 232), (386, 232), (366, 306), (210, 306)], "pot")
    a.rect((180, 216, 396, 240), "pot rim")
    for x in (240, 288, 336):
        a.circle(x, 272, 12, "spot")
    a.rect((282, 120, 294, 218), "stem")
    a.polygon([(292, 196), (340, 150), (380, 160), (330, 200)], "leaf")
    a.polygon([(284, 186), (236, 146), (196, 154), (246, 194)], "leaf")
    a.line([(296, 192), (352, 160)])
    a.line([(280, 182), (222, 154)])
    flower(a, 288, 92, 44, 8)
    a.circle(288, 92, 16, "middle")
    # A ladybird on the leaf and a bee.
    a.ellipse((348, 156, 372, 174), "ladybird")
    a.line([(360, 156), (360, 174)])
    a.circle(480, 150, 20, "bee")
    a.line([(472, 132), (472, 168)], 3)
    a.line([(486, 132), (486, 168)], 3)
    a.ellipse((466, 110, 486, 134), "wing")
    a.ellipse((484, 110, 504, 134), "wing")
    a.polygon([(500, 146), (514, 150), (500, 156)], "sting")
    flower(a, 90, 250, 16, 5, 310)
    flower(a, 500, 262, 14, 6, 310)


def car(a):
    sun(a, 500, 54, 24)
    cloud(a, 80, 50)
    cloud(a, 250, 36, 0.7)
    a.rect((-10, 250, 586, 320), "road")
    for x in range(20, 560, 80):
        a.rect((x, 280, x + 44, 288), "stripe")
    a.rect((380, 150, 396, 250), "trunk")
    a.blob([(388, 110, 30), (364, 128, 22), (412, 128, 22)], "tree")
    a.rect((520, 140, 534, 250), "sign post")
    a.circle(527, 132, 22, "sign")
    a.circle(527, 132, 13, "sign middle")
    # The car.
    a.polygon([(60, 236), (60, 190), (110, 180), (160, 120), (330, 120), (390, 178), (460, 188), (470, 236)],
              "car")
    a.polygon([(172, 132), (240, 132), (240, 178), (130, 180)], "window")
    a.polygon([(254, 132), (322, 132), (364, 178), (254, 178)], "window")
    a.line([(246, 124), (246, 236)])
    a.rect((270, 190, 296, 198), "handle")
    a.ellipse((440, 196, 468, 214), "lamp")
    a.rect((54, 204, 72, 222), "back lamp")
    for cx in (140, 380):
        a.circle(cx, 236, 34, "wheel")
        a.circle(cx, 236, 15, "hub")



def butterfly(a):
    flower(a, 70, 250, 16, 6, 312)
    flower(a, 510, 240, 18, 6, 312)
    flower(a, 150, 280, 12, 5, 312)
    grass_hill(a, 292)
    # The wings, upper and lower on each side, with their spots.
    a.polygon([(286, 130), (210, 24), (120, 30), (100, 90), (150, 150), (280, 150)], "wing")
    a.polygon([(290, 130), (366, 24), (456, 30), (476, 90), (426, 150), (296, 150)], "wing")
    a.polygon([(282, 152), (160, 162), (130, 220), (170, 262), (236, 250), (282, 186)], "wing")
    a.polygon([(294, 152), (416, 162), (446, 220), (406, 262), (340, 250), (294, 186)], "wing")
    for x, y, r in ((170, 80, 22), (236, 110, 12), (406, 80, 22), (340, 110, 12), (190, 214, 18), (386, 214, 18),
                    (132, 60, 9), (444, 60, 9)):
        a.circle(x, y, r, "spot")
    for x, y in ((170, 80), (406, 80)):
        a.circle(x, y, 9, "spot middle")
    a.ellipse((278, 110, 298, 250), "body")
    for y in (150, 176, 202, 226):
        a.line([(280, y), (296, y)])
    a.circle(288, 100, 14, "head")
    a.dot(283, 98, 2.5)
    a.dot(293, 98, 2.5)
    a.arc((280, 96, 296, 110), 20, 160)
    a.line([(282, 88), (262, 50), (250, 40)])
    a.line([(294, 88), (314, 50), (326, 40)])
    a.circle(248, 38, 6, "antenna")
    a.circle(328, 38, 6, "antenna")


def dinosaur(a):
    sun(a, 60, 50, 22)
    # The volcano behind, with its smoke.
    a.polygon([(420, 250), (480, 110), (520, 110), (586, 230), (586, 250)], "volcano")
    a.polygon([(480, 110), (490, 130), (500, 118), (510, 132), (520, 110)], "lava")
    a.blob([(500, 88, 14), (512, 70, 16), (494, 54, 14), (512, 38, 12)], "smoke")
    grass_hill(a, 250)
    # A palm tree.
    a.polygon([(96, 262), (104, 150), (114, 150), (112, 262)], "palm trunk")
    for dx, dy in ((-56, 4), (56, 2), (-36, 34), (40, 36), (-20, -34), (24, -32)):
        a.polygon(curve((108, 146), (108 + dx * 0.5, 146 + dy * 0.5 - 18), (108 + dx, 146 + dy), 8)
                  + curve((108 + dx, 146 + dy), (108 + dx * 0.5, 146 + dy * 0.5 + 4), (108, 150), 8)[1:], "palm leaf")
    a.circle(100, 158, 8, "coconut")
    a.circle(116, 160, 8, "coconut")
    # The dinosaur: tail, body, neck and head, legs, back plates.
    a.polygon([(360, 200), (440, 220), (520, 262), (430, 250), (350, 236)], "tail")
    a.polygon([(200, 150), (230, 122), (250, 112), (275, 118)], "plate")
    for x, y in ((262, 120), (296, 114), (330, 122), (358, 140)):
        a.polygon([(x - 16, y + 12), (x, y - 18), (x + 16, y + 12)], "plate")
    a.band(curve((250, 170), (196, 120), (186, 60), 16), 30, "neck")
    a.ellipse((200, 120, 380, 250), "body")
    a.ellipse((140, 30, 214, 76), "head")
    a.circle(170, 46, 7, "eye")
    a.dot(171, 46, 3)
    a.arc((146, 50, 190, 70), 20, 150)
    a.dot(148, 48, 2)
    for x in (224, 320):
        a.rounded((x, 220, x + 34, 280), 10, "leg")
        a.line([(x + 10, 270), (x + 10, 280)])
        a.line([(x + 22, 270), (x + 22, 280)])
    for x, y, r in ((262, 168, 12), (300, 186, 14), (338, 164, 11), (290, 146, 8)):
        a.circle(x, y, r, "spot")
    # An egg in a nest.
    a.ellipse((390, 262, 470, 300), "nest")
    a.ellipse((408, 226, 448, 278), "egg")
    a.line([(412, 252), (420, 246), (428, 254), (436, 246), (444, 252)])


def train(a):
    sun(a, 520, 46, 22)
    cloud(a, 60, 60)
    cloud(a, 220, 40, 0.8)
    a.polygon([(-10, 262), (-10, 120), (60, 90), (150, 140), (230, 110), (330, 150), (420, 120), (500, 160),
               (586, 130), (586, 262)], "hills")
    a.rect((-10, 266, 586, 274), "rail")
    for x in range(0, 580, 28):
        a.rect((x, 276, x + 16, 290), "sleeper")
    a.rect((-10, 286, 586, 294), "rail")
    # The engine.
    a.rect((330, 140, 420, 244), "cab")
    a.rect((342, 152, 408, 196), "cab window")
    a.rect((320, 124, 430, 142), "cab roof")
    a.rounded((420, 176, 540, 244), 14, "boiler")
    a.rect((480, 130, 504, 178), "chimney")
    a.rect((472, 120, 512, 134), "chimney top")
    a.blob([(490, 104, 14), (470, 86, 16), (444, 76, 18), (414, 70, 14)], "smoke")
    a.polygon([(540, 220), (566, 250), (540, 250)], "cow catcher")
    a.circle(530, 196, 9, "lamp")
    for cx, r in ((362, 30), (446, 20), (498, 20)):
        a.circle(cx, 250, r, "wheel")
        a.circle(cx, 250, r * 0.4, "hub")
    # Two wagons with windows and the couplings between them.
    for x0 in (20, 170):
        a.rect((x0, 168, x0 + 140, 244), "wagon")
        a.rect((x0 - 6, 156, x0 + 146, 170), "wagon roof")
        for wx in (x0 + 12, x0 + 54, x0 + 96):
            a.rect((wx, 182, wx + 32, 212), "wagon window")
        for cx in (x0 + 30, x0 + 110):
            a.circle(cx, 252, 18, "wheel")
            a.circle(cx, 252, 7, "hub")
    a.rect((160, 226, 172, 234), "coupling")
    a.rect((310, 226, 332, 234), "coupling")


def rocket(a):
    # The planet with its ring: the back of the ring, the planet, then the front of the ring.
    a.ellipse((404, 60, 556, 96), "ring")
    a.ellipse((426, 70, 534, 86), "ring middle")
    a.circle(480, 78, 40, "planet")
    a.polygon([(404 + 152 * (0.5 + 0.5 * math.cos(math.radians(t))), 78 + 18 * math.sin(math.radians(t)))
               for t in range(0, 181, 10)]
              + [(426 + 108 * (0.5 + 0.5 * math.cos(math.radians(t))), 78 + 8 * math.sin(math.radians(t)))
                 for t in range(180, -1, -10)], "ring front")
    a.line(curve((452, 52), (480, 64), (508, 52)))
    a.circle(90, 232, 44, "moon")
    for x, y, r in ((72, 216, 10), (106, 252, 8), (104, 208, 6)):
        a.circle(x, y, r, "crater")
    for x, y, r in ((60, 56, 18), (168, 118, 14), (392, 210, 16), (520, 244, 20), (392, 36, 12), (196, 36, 12),
                    (540, 170, 13)):
        a.star(x, y, r, r * 0.48, 5, "star")
    # The rocket, going up on its flame.
    a.polygon([(262, 250), (268, 284), (278, 270), (288, 306), (298, 270), (308, 284), (314, 250)], "flame")
    a.polygon([(274, 250), (288, 288), (302, 250)], "flame middle")
    a.polygon([(258, 176), (222, 226), (222, 258), (258, 232)], "fin")
    a.polygon([(318, 176), (354, 226), (354, 258), (318, 232)], "fin")
    a.rounded((256, 90, 320, 256), 24, "body")
    a.polygon(curve((256, 110), (260, 54), (288, 26), 10) + curve((288, 26), (316, 54), (320, 110), 10)[1:],
              "nose")
    a.circle(288, 142, 18, "window")
    a.circle(288, 142, 10, "window glass")
    a.circle(288, 192, 10, "window")
    a.rect((256, 222, 320, 236), "band")
    a.rect((283, 232, 293, 262), "middle fin")


def cake(a):
    # Bunting along the top.
    a.line([(0, 20), (144, 44), (288, 24), (432, 44), (576, 20)])
    for i in range(12):
        x = 12 + i * 47
        top = 20 + 24 * abs(math.sin((x / 576) * 2 * math.pi)) * 0.9
        a.polygon([(x, top - 2), (x + 28, top + 1), (x + 14, top + 28)], "flag")
    # Balloons with strings.
    for x, y in ((70, 110), (120, 90), (500, 100)):
        a.line([(x, y + 30), (x + 6, y + 90), (x - 4, y + 150)])
        a.ellipse((x - 24, y - 32, x + 24, y + 30), "balloon")
        a.polygon([(x - 5, y + 36), (x, y + 28), (x + 5, y + 36)], "knot")
    a.ellipse((130, 270, 446, 304), "plate")
    a.rounded((170, 196, 406, 286), 10, "cake")
    a.polygon([(170, 214), (170, 196), (406, 196), (406, 214), (388, 226), (366, 212), (344, 228), (322, 212),
               (300, 228), (278, 212), (256, 228), (234, 212), (212, 228), (190, 212)], "icing")
    a.rounded((206, 136, 370, 200), 10, "top layer")
    a.polygon([(206, 152), (206, 136), (370, 136), (370, 152), (352, 164), (330, 150), (308, 164), (288, 150),
               (268, 164), (246, 150), (226, 164)], "icing")
    for x in (196, 250, 304, 358):
        a.circle(x + 10, 252, 9, "cherry")
    for x in (236, 276, 316):
        a.rect((x - 6, 82, x + 6, 136), "candle")
        a.line([(x - 6, 98), (x + 6, 92)])
        a.line([(x - 6, 116), (x + 6, 110)])
        a.polygon([(x, 50), (x + 9, 66), (x, 78), (x - 9, 66)], "flame")
    a.rect((430, 220, 500, 280), "present")
    a.rect((458, 220, 472, 280), "ribbon")
    a.polygon([(465, 220), (440, 200), (446, 218)], "bow")
    a.polygon([(465, 220), (490, 200), (484, 218)], "bow")


def teddy(a):
    # Toy blocks on the floor.
    a.rect((30, 300, 546, 312), "floor")
    for x, y in ((40, 240), (100, 240), (70, 180)):
        a.rect((x, y, x + 58, y + 60), "block")
        a.rect((x + 14, y + 14, x + 44, y + 46), "block letter")
    # The bear: ears, head, body, arms, legs.
    a.circle(224, 52, 28, "ear")
    a.circle(352, 52, 28, "ear")
    a.circle(224, 52, 15, "inner ear")
    a.circle(352, 52, 15, "inner ear")
    a.ellipse((212, 150, 364, 296), "body")
    a.ellipse((246, 186, 330, 280), "tummy")
    a.ellipse((166, 160, 230, 250), "arm")
    a.ellipse((346, 160, 410, 250), "arm")
    a.ellipse((196, 250, 266, 306), "leg")
    a.ellipse((310, 250, 380, 306), "leg")
    a.ellipse((212, 262, 250, 298), "foot pad")
    a.ellipse((326, 262, 364, 298), "foot pad")
    a.ellipse((204, 30, 372, 172), "head")
    a.ellipse((252, 100, 324, 156), "muzzle")
    a.ellipse((274, 104, 302, 124), "nose")
    a.line([(288, 124), (288, 136)])
    a.arc((268, 120, 290, 146), 10, 170)
    a.arc((286, 120, 308, 146), 10, 170)
    for x in (252, 324):
        a.circle(x, 84, 10, "eye")
        a.dot(x + 2, 84, 4.5)
    a.polygon([(248, 162), (286, 176), (248, 194)], "bow")
    a.polygon([(328, 162), (290, 176), (328, 194)], "bow")
    a.circle(288, 177, 9, "knot")
    # A ball beside the bear.
    a.circle(470, 254, 44, "ball")
    a.line(curve((430, 236), (470, 262), (512, 238)))
    a.line(curve((428, 266), (470, 292), (510, 270)))
    a.star(480, 80, 30, 13, 5, "star")
    heart(a, 110, 84, 50)


PAGES = [house, cat, fish_bowl, big_flower, car, butterfly, dinosaur, train, rocket, cake, teddy]


@lru_cache(maxsize=None)
def page(n):
    """Page n: (black-and-white "L" image, [(shape name, mask)]) in drawing order."""
    a = LineArt()
    a.shapes.append(("page", Image.new("1", a.image.size, 1)))
    PAGES[n](a)
    return a.finish()
