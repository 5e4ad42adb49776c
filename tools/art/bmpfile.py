"""BMP files at the suite's depths: 4-bit with the standard 16-colour table, 8-bit with an own palette, 24-bit."""

import math
import struct
from functools import lru_cache

from PIL import Image

# The sixteen colours of the standard Windows palette, in index order.
PALETTE16 = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]

# A 4 x 4 Bayer matrix, thresholds in sixteenths.
BAYER4 = [
    [0, 8, 2, 10],
    [12, 4, 14, 6],
    [3, 11, 1, 9],
    [15, 7, 13, 5],
]


def _row_bytes(width, bits):
    return ((width * bits + 31) // 32) * 4


def _write(path, width, height, bits, palette, rows):
    """Writes a bottom-up BMP; rows are the packed pixel rows from top to bottom."""
    stride = _row_bytes(width, bits)
    table = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    pixels = b"".join(row.ljust(stride, b"\0") for row in reversed(rows))
    offset = 14 + 40 + len(table)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, len(pixels),
                       2835, 2835, len(palette), len(palette))
    with open(path, "wb") as f:
        f.write(header + info + table + pixels)


def write24(path, image):
    image = image.convert("RGB")
    w, h = image.size
    data = image.tobytes("raw", "BGR")
    rows = [data[y * w * 3:(y + 1) * w * 3] for y in range(h)]
    _write(path, w, h, 24, [], rows)


def write4(path, indexed):
    """Writes a picture already reduced to indexes 0..15 of the standard table (mode "P")."""
    w, h = indexed.size
    data = indexed.tobytes()
    rows = []
    for y in range(h):
        line = data[y * w:(y + 1) * w]
        if w % 2:
            line += b"\0"
        rows.append(bytes((line[i] << 4) | line[i + 1] for i in range(0, len(line), 2)))
    _write(path, w, h, 4, PALETTE16, rows)


def quantize8(image, keep=()):
    """A 256-colour version of a picture: a "P" image whose palette holds the colours of keep
    first, exactly, and then the rest chosen by median cut. Pixels of a kept colour keep it, so
    that a flat area comes out the same in every picture that keeps its colour."""
    image = image.convert("RGB")
    keep = list(dict.fromkeys(tuple(c) for c in keep))
    q = image.quantize(colors=256 - len(keep), method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)
    pal = q.getpalette()[:3 * (256 - len(keep))]
    palette = keep + [tuple(pal[i:i + 3]) for i in range(0, len(pal), 3)]
    palette += [(0, 0, 0)] * (256 - len(palette))
    kept = {c: i for i, c in enumerate(keep)}
    out = bytes(kept.get(c, len(keep) + i) for c, i in zip(image.getdata(), q.getdata()))
    result = Image.frombytes("P", image.size, out)
    result.putpalette([v for rgb in palette for v in rgb])
    return result


def write8(path, image, keep=()):
    """Writes a 256-colour picture with a palette of its own (see quantize8)."""
    q = image if image.mode == "P" else quantize8(image, keep)
    pal = q.getpalette()[:768]
    palette = [tuple(pal[i:i + 3]) for i in range(0, len(pal), 3)]
    palette += [(0, 0, 0)] * (256 - len(palette))
    w, h = q.size
    data = q.tobytes()
    rows = [data[y * w:(y + 1) * w] for y in range(h)]
    _write(path, w, h, 8, palette, rows)


def _dist(a, b):
    """Distance of two colours in a rough opponent space: lightness counts most, then hue."""
    dr, dg, db = a[0] - b[0], a[1] - b[1], a[2] - b[2]
    dy = 0.299 * dr + 0.587 * dg + 0.114 * db
    rg = dr - dg
    by = db - (dr + dg) / 2
    return 3 * dy * dy + rg * rg + by * by


def _mixes():
    mixes = []
    for a in range(16):
        for b in range(a + 1, 16):
            pa, pb = PALETTE16[a], PALETTE16[b]
            for share in (2, 4, 6, 8, 10, 12, 14):
                mix = tuple((pa[k] * (16 - share) + pb[k] * share) / 16 for k in range(3))
                # The visible grain of a mix grows with the distance of its two colours and is
                # largest at half and half; a mix must be that much better to be chosen.
                grain = _dist(pa, pb) * share * (16 - share) / 256 / GRAIN
                mixes.append((mix, grain, (a, b, share)))
    return mixes


# How much dither grain is tolerated for a closer colour (larger: more dithering).
GRAIN = 12

_MIXES = _mixes()


def _plan(colour, dither):
    """How a colour is shown: (index, other index, share of the other in sixteenths)."""
    best = min(range(16), key=lambda i: _dist(colour, PALETTE16[i]))
    err = _dist(colour, PALETTE16[best])
    if not dither or err < 300:
        return (best, best, 0)
    plan = (best, best, 0)
    for mix, penalty, candidate in _MIXES:
        e = _dist(colour, mix) + penalty
        if e < err:
            plan, err = candidate, e
    return plan


def reduce16(image, dither=True, origin=(0, 0)):
    """Reduces an RGB picture to the standard 16 colours.

    Colours close to one of the sixteen stay flat; others become an ordered (Bayer) mix of two
    neighbouring colours, which keeps large areas calm and outlines clean, unlike error diffusion.
    origin is where the picture lies on the picture it is drawn over: the mix pattern follows that
    picture's, so a crop of it reduces to the very same pixels.
    """
    image = image.convert("RGB")
    w, h = image.size
    src = image.load()
    plans = {}
    out = bytearray(w * h)
    for y in range(h):
        bayer = BAYER4[(y + origin[1]) & 3]
        for x in range(w):
            c = src[x, y]
            p = plans.get(c)
            if p is None:
                # Near colours share one plan so that soft edges cost little to plan.
                key = (c[0] & 0xF8, c[1] & 0xF8, c[2] & 0xF8)
                p = plans.get(key)
                if p is None:
                    p = plans[key] = _plan(key, dither)
                exact = _plan(c, False)
                if _dist(c, PALETTE16[exact[0]]) < 300:
                    p = exact
                plans[c] = p
            out[y * w + x] = p[1] if p[2] > bayer[(x + origin[0]) & 3] else p[0]
    result = Image.frombytes("P", (w, h), bytes(out))
    result.putpalette([v for rgb in PALETTE16 for v in rgb])
    return result


def _opponent(c):
    r, g, b = c
    return 0.299 * r + 0.587 * g + 0.114 * b, r - g, b - (r + g) / 2


def _flat_dist(a, b):
    """Distance for choosing one table colour for an area: lightness, hue, and how vivid the
    colour is, so that an orange wing turns yellow or red rather than a dull olive."""
    ya, ra, ba = _opponent(a)
    yb, rb, bb = _opponent(b)
    vivid = math.hypot(ra, ba) - math.hypot(rb, bb)
    return 3 * (ya - yb) ** 2 + (ra - rb) ** 2 + (ba - bb) ** 2 + vivid * vivid


@lru_cache(maxsize=65536)
def nearest16(colour):
    """The index of the table colour that best stands for colour as a flat area."""
    colour = tuple(colour[:3])
    return min(range(16), key=lambda i: _flat_dist(colour, PALETTE16[i]))


# The 50% mixes a designed 16-colour picture may use: a checkerboard of two table colours that
# reads as a tone of its own (orange, pink, sand, sky, ...). Pairs far apart in lightness show
# their grain, so only those within 160 of each other are offered.
MIX_PAIRS = tuple((a, b) for a in range(16) for b in range(a + 1, 16)
                  if abs(_opponent(PALETTE16[a])[0] - _opponent(PALETTE16[b])[0]) < 160)


def mix50(a, b):
    """The colour a 50% mix of table indexes a and b stands for; paint it to ask for that mix."""
    return tuple((PALETTE16[a][k] + PALETTE16[b][k]) // 2 for k in range(3))


@lru_cache(maxsize=65536)
def _flat_plan(colour, pairs):
    best = nearest16(colour)
    plan = (best, best)
    err = _flat_dist(colour, PALETTE16[best])
    for a, b in pairs:
        mix = mix50(a, b)
        if mix == colour:
            return (a, b)
        # A mix must be clearly closer than the flat colour, or a near-flat area would turn grainy.
        e = _flat_dist(colour, mix) * 1.5 + 200
        if e < err:
            plan, err = (a, b), e
    return plan


def _pairs(mixes):
    if mixes is True:
        return MIX_PAIRS
    return tuple(tuple(sorted(p)) for p in mixes or ())


def flat16(image, mixes=False, origin=(0, 0), keep=None):
    """Reduces a picture to the standard 16 colours without dithering: every pixel takes the
    table colour that best stands for it (nearest16), so a flat area comes out as one colour,
    and a pixel left alone by its neighbours' colour is given theirs.

    mixes: a colour far from every table colour but close to a 50% mix of two (see mix50) is
    shown as that mix, a checkerboard whose phase follows origin (where the picture lies on the
    picture it is drawn over). True offers every pair of MIX_PAIRS; a list of index pairs offers
    those only, which keeps soft edges between areas from turning into stray mixes. keep: an "L" image, non-zero where the picture counts; elsewhere
    the result is index 0 and takes no part in the clean-up.
    """
    image = image.convert("RGB")
    w, h = image.size
    src = image.getdata()
    inside = keep.getdata() if keep is not None else None
    mixes = _pairs(mixes)
    out = bytearray(w * h)
    for i, c in enumerate(src):
        if inside is not None and not inside[i]:
            continue
        a, b = _flat_plan(c, mixes)
        x, y = i % w, i // w
        out[i] = b if (a != b and (x + y + origin[0] + origin[1]) & 1) else a
    # A lone pixel of an unmixed colour among four equal neighbours is a speck from a soft edge.
    cleaned = bytearray(out)
    for y in range(1, h - 1):
        for x in range(1, w - 1):
            i = y * w + x
            if inside is not None and not inside[i]:
                continue
            n = out[i - 1]
            if n != out[i] and n == out[i + 1] == out[i - w] == out[i + w] and _flat_plan(src[i], mixes)[0] == \
                    _flat_plan(src[i], mixes)[1] and (inside is None or (inside[i - 1] and inside[i + 1]
                                                                        and inside[i - w] and inside[i + w])):
                cleaned[i] = n
    result = Image.frombytes("P", (w, h), bytes(cleaned))
    result.putpalette([v for rgb in PALETTE16 for v in rgb])
    return result


def indexed_to_rgb(indexed):
    return indexed.convert("RGB")


def write16(path, image, dither=True, origin=(0, 0)):
    write4(path, reduce16(image, dither, origin))


def write16flat(path, image, mixes=True, origin=(0, 0)):
    """Writes a picture designed for 16 colours: flat table colours and 50% mixes (see flat16)."""
    write4(path, flat16(image, mixes, origin))


def read(path):
    """Reads a BMP back: (width, height, bits, palette, PIL image)."""
    with open(path, "rb") as f:
        data = f.read()
    offset, = struct.unpack_from("<I", data, 10)
    size, w, h, planes, bits, comp, _, _, _, used, _ = struct.unpack_from("<IiiHHIIiiII", data, 14)
    ncol = used or (1 << bits if bits <= 8 else 0)
    palette = [(data[54 + 4 * i + 2], data[54 + 4 * i + 1], data[54 + 4 * i]) for i in range(ncol)]
    return w, h, bits, palette, Image.open(path).convert("RGB")
