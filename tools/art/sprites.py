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
