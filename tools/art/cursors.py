"""Cursor (.cur) and icon (.ico) files: 16-colour images with a transparency mask.

A cursor is drawn flat: each area one table colour, with a one-pixel black outline round the
figure so it shows on light and dark pictures alike (outlined), and its hot spot on the pixel
that points (tip).
"""

import struct

from PIL import Image

import bmpfile


def _image_entry(rgba):
    """The DIB of one icon or cursor image: header, standard table, XOR pixels, AND mask."""
    w, h = rgba.size
    alpha = rgba.getchannel("A")
    solid = alpha.point(lambda a: 255 if a >= 128 else 0)
    indexed = bmpfile.flat16(rgba.convert("RGB"), keep=solid).tobytes()
    a = alpha.tobytes()
    xor_rows, and_rows = [], []
    for y in range(h):
        line = bytearray(indexed[y * w:(y + 1) * w])
        for x in range(w):
            if a[y * w + x] < 128:
                line[x] = 0
        xor_rows.append(bytes((line[i] << 4) | line[i + 1] for i in range(0, w, 2)).ljust((w // 2 + 3) // 4 * 4, b"\0"))
        bits = bytearray((w + 31) // 32 * 4)
        for x in range(w):
            if a[y * w + x] < 128:
                bits[x // 8] |= 0x80 >> (x % 8)
        and_rows.append(bytes(bits))
    info = struct.pack("<IiiHHIIiiII", 40, w, 2 * h, 1, 4, 0,
                       sum(map(len, xor_rows)) + sum(map(len, and_rows)), 0, 0, 16, 0)
    table = b"".join(bytes((b, g, r, 0)) for r, g, b in bmpfile.PALETTE16)
    return info + table + b"".join(reversed(xor_rows)) + b"".join(reversed(and_rows))


def _write(path, kind, images, hotspots):
    entries, blobs = [], []
    offset = 6 + 16 * len(images)
    for image, hot in zip(images, hotspots):
        blob = _image_entry(image.convert("RGBA"))
        w, h = image.size
        if kind == 2:
            a, b = hot
        else:
            a, b = 1, 4
        entries.append(struct.pack("<BBBBHHII", w % 256, h % 256, 16, 0, a, b, len(blob), offset))
        blobs.append(blob)
        offset += len(blob)
    with open(path, "wb") as f:
        f.write(struct.pack("<HHH", 0, kind, len(images)) + b"".join(entries) + b"".join(blobs))


def outlined(rgba, ink=(0, 0, 0)):
    """The figure with a one-pixel ring of ink round it (4-neighbours of its opaque pixels), its
    inside flat in table colours; the figure should leave a pixel free at the picture's edges."""
    rgba = rgba.convert("RGBA")
    w, h = rgba.size
    solid = rgba.getchannel("A").point(lambda a: 255 if a >= 128 else 0)
    flat = bmpfile.flat16(rgba.convert("RGB"), keep=solid).convert("RGB")
    a = solid.tobytes()
    out = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    out.paste(flat, (0, 0), solid)
    for y in range(h):
        for x in range(w):
            if a[y * w + x]:
                continue
            if any(0 <= nx < w and 0 <= ny < h and a[ny * w + nx]
                   for nx, ny in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1))):
                out.putpixel((x, y), ink + (255,))
    return out


def tip(rgba, side):
    """The opaque pixel that lies furthest to side ("top", "left", "right"), the middle one of a
    tie: where a pointing figure points."""
    w, h = rgba.size
    a = rgba.getchannel("A").tobytes()
    points = [(x, y) for y in range(h) for x in range(w) if a[y * w + x] >= 128]
    key = {"top": lambda p: p[1], "left": lambda p: p[0], "right": lambda p: -p[0]}[side]
    best = min(map(key, points))
    ties = sorted(p for p in points if key(p) == best)
    return ties[len(ties) // 2]


def write_cursor(path, rgba, hotspot):
    """A 32 x 32 cursor; pixels with alpha below half are transparent."""
    _write(path, 2, [rgba], [hotspot])


def write_icon(path, images):
    """An icon with one image per size (32 x 32 first, then 16 x 16)."""
    _write(path, 1, images, [None] * len(images))
