"""Cursor (.cur) and icon (.ico) files: 16-colour images with a transparency mask."""

import struct

from PIL import Image

import bmpfile


def _image_entry(rgba):
    """The DIB of one icon or cursor image: header, standard table, XOR pixels, AND mask."""
    w, h = rgba.size
    alpha = rgba.getchannel("A")
    rgb = Image.new("RGB", rgba.size, (0, 0, 0))
    rgb.paste(rgba.convert("RGB"), mask=alpha.point(lambda a: 255 if a >= 128 else 0))
    indexed = bmpfile.reduce16(rgb).tobytes()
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


def write_cursor(path, rgba, hotspot):
    """A 32 x 32 cursor; pixels with alpha below half are transparent."""
    _write(path, 2, [rgba], [hotspot])


def write_icon(path, images):
    """An icon with one image per size (32 x 32 first, then 16 x 16)."""
    _write(path, 1, images, [None] * len(images))
