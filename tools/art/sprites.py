"""Sprites for the SRCAND/SRCPAINT pair: a picture on black and its black-on-white mask.

The mask is black over the whole figure, so the AND clears the scene there and the OR then lays
the picture's own colours on black: black inside a figure (outlines, eyes, stripes) stays black.

    picture, mask = sprites.split(rgba)      # 16 colours, each area one table colour
    picture, mask = sprites.split24(rgba)    # 24-bit picture, source colours
"""

from PIL import Image

import bmpfile

# Pixels at least this opaque belong to the figure.
SOLID = 112


def _figure(rgba):
    return rgba.getchannel("A").point(lambda a: 255 if a >= SOLID else 0)


def _edge(alpha):
    """The figure's pixels that touch the outside (4-neighbours, or the picture's border)."""
    w, h = alpha.size
    a = alpha.tobytes()
    edge = bytearray(w * h)
    for y in range(h):
        for x in range(w):
            i = y * w + x
            if a[i] and (x == 0 or y == 0 or x == w - 1 or y == h - 1
                         or not a[i - 1] or not a[i + 1] or not a[i - w] or not a[i + w]):
                edge[i] = 1
    return edge


def mask_of(alpha):
    """The 16-colour mask: black (0) where alpha is set, white (15) elsewhere."""
    mask = Image.frombytes("P", alpha.size, bytes(0 if v else 15 for v in alpha.tobytes()))
    mask.putpalette([v for rgb in bmpfile.PALETTE16 for v in rgb])
    return mask


def split(rgba, dither=False, outline=True):
    """Returns (picture, mask) as 16-colour indexed images from a figure with transparency.

    Each flat area of the figure takes one well-chosen table colour (bmpfile.nearest16), with no
    dithering; outline draws the figure's outermost pixels black, so it stands out on any scene.
    dither is accepted for older callers and has no effect."""
    alpha = _figure(rgba)
    # The colour channels of an RGBA figure are not premultiplied: a translucent wing keeps its
    # own colour instead of darkening towards black.
    indexed = bmpfile.flat16(rgba.convert("RGB"), keep=alpha)
    px = bytearray(indexed.tobytes())
    if outline:
        for i, e in enumerate(_edge(alpha)):
            if e:
                px[i] = 0
    picture = Image.frombytes("P", rgba.size, bytes(px))
    picture.putpalette([v for rgb in bmpfile.PALETTE16 for v in rgb])
    return picture, mask_of(alpha)


def split24(rgba, outline=True, ink=(0, 0, 0)):
    """Returns (picture, mask): the picture RGB in the figure's own colours on black, the mask as
    split's. The soft edge is laid on ink, which reads as an outline; outline also draws the
    outermost pixels in ink."""
    alpha = _figure(rgba)
    solid = Image.alpha_composite(Image.new("RGBA", rgba.size, ink + (255,)), rgba).convert("RGB")
    picture = Image.new("RGB", rgba.size, (0, 0, 0))
    picture.paste(solid, (0, 0), alpha)
    if outline:
        w = rgba.width
        for i, e in enumerate(_edge(alpha)):
            if e:
                picture.putpixel((i % w, i // w), ink)
    return picture, mask_of(alpha)


def keep_region(indexed, start, index):
    """Recolours every pixel of colour index that is not 4-connected to start, so one fill reaches all of it."""
    w, h = indexed.size
    px = bytearray(indexed.tobytes())
    seen = bytearray(w * h)
    todo = [start]
    seen[start[1] * w + start[0]] = 1
    while todo:
        x, y = todo.pop()
        for nx, ny in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
            if 0 <= nx < w and 0 <= ny < h and not seen[ny * w + nx] and px[ny * w + nx] == index:
                seen[ny * w + nx] = 1
                todo.append((nx, ny))
    # An enclosed pixel takes the colour of a neighbour outside the region (an edge of the symbol).
    for i in range(w * h):
        if px[i] == index and not seen[i]:
            x, y = i % w, i // w
            around = [px[ny * w + nx] for nx, ny in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1))
                      if 0 <= nx < w and 0 <= ny < h and px[ny * w + nx] != index]
            px[i] = max(set(around), key=around.count) if around else 15
    out = Image.frombytes("P", (w, h), bytes(px))
    out.putpalette(indexed.getpalette())
    return out
