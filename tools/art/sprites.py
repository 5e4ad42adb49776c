"""Sprites for the SRCAND/SRCPAINT pair: a 16-colour picture on black and its black-on-white mask."""

from PIL import Image

import bmpfile

# Where a figure would hold pure black, this dark grey stands in, since black would let the scene show through.
DARK = 8


def split(rgba, dither=True):
    """Returns (picture, mask) as 16-colour indexed images from a figure with transparency."""
    alpha = rgba.getchannel("A").point(lambda a: 255 if a >= 112 else 0)
    # Soft edges are blended onto a dark ink so that they read as an outline, not a halo.
    ink = Image.new("RGBA", rgba.size, (48, 40, 64, 255))
    solid = Image.alpha_composite(ink, rgba).convert("RGB")
    indexed = bmpfile.reduce16(solid, dither)
    px = bytearray(indexed.tobytes())
    a = alpha.tobytes()
    for i, v in enumerate(a):
        if not v:
            px[i] = 0
        elif px[i] == 0:
            px[i] = DARK
    picture = Image.frombytes("P", rgba.size, bytes(px))
    picture.putpalette([v for rgb in bmpfile.PALETTE16 for v in rgb])
    mask = Image.frombytes("P", rgba.size, bytes(0 if v else 15 for v in a))
    mask.putpalette([v for rgb in bmpfile.PALETTE16 for v in rgb])
    return picture, mask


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
