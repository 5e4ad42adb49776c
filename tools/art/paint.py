"""Drawing helpers shared by the picture generators: supersampled canvases, gradients, emoji, lettering."""

from functools import lru_cache

from PIL import Image, ImageDraw, ImageFilter, ImageFont

import bmpfile

EMOJI_FONT = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"
SANS_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
SANS = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
SERIF_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf"

OUTLINE = (40, 30, 60)

# The standard sixteen colours by name: the 16-colour pictures paint their large areas in these,
# flat, where the deep-colour ones have gradients and soft tones that would only dither.
(BLACK, MAROON, GREEN, OLIVE, NAVY, PURPLE, TEAL, SILVER,
 GREY, RED, LIME, YELLOW, BLUE, FUCHSIA, AQUA, WHITE) = bmpfile.PALETTE16

# Pictures are drawn this many times larger and scaled down, which smooths every edge.
SS = 4


class Canvas:
    """A picture drawn at SS times its size in picture coordinates."""

    def __init__(self, size, background=(255, 255, 255, 255), flat=False):
        """flat: the picture is scaled down by plain averaging. Lanczos is sharper but rings beside
        an edge, which a 16-colour picture shows as speckles along its flat areas."""
        self.size = size
        self.filter = Image.BOX if flat else Image.LANCZOS
        self.image = Image.new("RGBA", (size[0] * SS, size[1] * SS), background)
        self.draw = ImageDraw.Draw(self.image)

    @staticmethod
    def s(v):
        return int(round(v * SS))

    def box(self, box):
        return [self.s(v) for v in box]

    def rect(self, box, fill, outline=None, width=1):
        self.draw.rectangle(self.box(box), fill=fill, outline=outline, width=self.s(width) if outline else 0)

    def rounded(self, box, radius, fill, outline=None, width=1):
        self.draw.rounded_rectangle(self.box(box), radius=self.s(radius), fill=fill,
                                    outline=outline, width=self.s(width) if outline else 0)

    def ellipse(self, box, fill, outline=None, width=1):
        self.draw.ellipse(self.box(box), fill=fill, outline=outline, width=self.s(width) if outline else 0)

    def polygon(self, points, fill, outline=None, width=1):
        pts = [(self.s(x), self.s(y)) for x, y in points]
        self.draw.polygon(pts, fill=fill)
        if outline:
            self.draw.line(pts + [pts[0]], fill=outline, width=self.s(width), joint="curve")

    def line(self, points, fill, width=1):
        self.draw.line([(self.s(x), self.s(y)) for x, y in points], fill=fill, width=self.s(width), joint="curve")

    def vgradient(self, box, top, bottom):
        x0, y0, x1, y1 = self.box(box)
        grad = vertical_gradient((x1 - x0, y1 - y0), top, bottom)
        self.image.alpha_composite(grad, (x0, y0))

    def paste(self, rgba, pos, size=None):
        """Pastes a picture at a point in picture coordinates, scaled to size (picture units)."""
        if size:
            rgba = rgba.resize((self.s(size[0]), self.s(size[1])), Image.LANCZOS)
        else:
            rgba = rgba.resize((rgba.width * SS, rgba.height * SS), Image.LANCZOS)
        self.image.alpha_composite(rgba, (self.s(pos[0]), self.s(pos[1])))

    def emoji(self, char, box, shadow=False):
        """Draws an emoji fitted into box (picture units), keeping its proportions."""
        glyph = emoji_image(char)
        x0, y0, x1, y1 = box
        k = min((x1 - x0) / glyph.width, (y1 - y0) / glyph.height)
        w, h = glyph.width * k, glyph.height * k
        px, py = x0 + (x1 - x0 - w) / 2, y0 + (y1 - y0 - h) / 2
        g = glyph.resize((self.s(w), self.s(h)), Image.LANCZOS)
        if shadow:
            sh = Image.new("RGBA", g.size, (0, 0, 0, 0))
            sh.putalpha(g.getchannel("A").point(lambda a: a * 2 // 5))
            sh = sh.filter(ImageFilter.GaussianBlur(SS * 1.5))
            self.image.alpha_composite(sh, (self.s(px + 2), self.s(py + 3)))
        self.image.alpha_composite(g, (self.s(px), self.s(py)))

    def text(self, xy, text, size, fill, font=SANS_BOLD, anchor="mm", outline=None, stroke=0):
        f = ImageFont.truetype(font, self.s(size))
        self.draw.text((self.s(xy[0]), self.s(xy[1])), text, font=f, fill=fill, anchor=anchor,
                       stroke_width=self.s(stroke), stroke_fill=outline)

    def result(self):
        """The finished picture, RGBA at its real size."""
        return self.image.resize(self.size, self.filter)

    def rgb(self):
        return self.result().convert("RGB")


def vertical_gradient(size, top, bottom):
    w, h = size
    column = Image.new("RGBA", (1, max(h, 1)))
    for y in range(h):
        t = y / max(h - 1, 1)
        column.putpixel((0, y), tuple(int(round(top[i] + (bottom[i] - top[i]) * t)) for i in range(3)) + (255,))
    return column.resize((max(w, 1), max(h, 1)))


@lru_cache(maxsize=None)
def emoji_image(char):
    """One Noto colour emoji, cropped to its ink, as RGBA at the font's bitmap size."""
    font = ImageFont.truetype(EMOJI_FONT, 109)
    img = Image.new("RGBA", (160, 160), (0, 0, 0, 0))
    ImageDraw.Draw(img).text((10, 10), char, font=font, embedded_color=True)
    return img.crop(img.getbbox())


def flip(rgba):
    return rgba.transpose(Image.FLIP_LEFT_RIGHT)


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))
