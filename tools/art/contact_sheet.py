"""Writes one PNG showing every picture of an art folder or a compiled resource library, with its name.

    /usr/bin/python3 tools/art/contact_sheet.py build-x/art/numbolo numbolo.png
    /usr/bin/python3 tools/art/contact_sheet.py build-x/suite/numres.dll numres.png

Bitmaps (.bmp, BITMAP resources), cursors and icons (first image) are shown at their size on a
checked ground, masks and all; WAVE resources and .wav files are listed with their length.
"""

import io
import os
import struct
import sys
import wave

from PIL import Image, ImageDraw, ImageFont

FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
RT_CURSOR, RT_BITMAP, RT_ICON = 1, 2, 3


def _icon_image(data, offset):
    """The first image of a .cur/.ico file as RGBA."""
    size, w, h2, planes, bits = struct.unpack_from("<IiiHH", data, offset)
    h = h2 // 2
    colours = 1 << bits if bits <= 8 else 0
    table = [(data[offset + 40 + 4 * i + 2], data[offset + 40 + 4 * i + 1], data[offset + 40 + 4 * i])
             for i in range(colours)]
    p = offset + 40 + 4 * colours
    stride = (w * bits + 31) // 32 * 4
    mask_stride = (w + 31) // 32 * 4
    out = Image.new("RGBA", (w, h))
    for y in range(h):
        row = p + (h - 1 - y) * stride
        mrow = p + h * stride + (h - 1 - y) * mask_stride
        for x in range(w):
            if bits == 4:
                v = table[(data[row + x // 2] >> (4 if x % 2 == 0 else 0)) & 15]
            elif bits == 8:
                v = table[data[row + x]]
            elif bits == 1:
                v = table[(data[row + x // 8] >> (7 - x % 8)) & 1]
            else:
                k = row + x * (bits // 8)
                v = (data[k + 2], data[k + 1], data[k])
            transparent = (data[mrow + x // 8] >> (7 - x % 8)) & 1
            out.putpixel((x, y), v + (0 if transparent else 255,))
    return out


def _dib_to_image(dib):
    size, = struct.unpack_from("<I", dib, 0)
    bits, = struct.unpack_from("<H", dib, 14)
    used, = struct.unpack_from("<I", dib, 32)
    colours = used or (1 << bits if bits <= 8 else 0)
    offset = 14 + size + 4 * colours
    header = struct.pack("<2sIHHI", b"BM", 14 + len(dib), 0, 0, offset)
    return Image.open(io.BytesIO(header + dib)).convert("RGB")


def _folder_items(folder):
    items = []
    for name in sorted(os.listdir(folder), key=str.lower):
        path = os.path.join(folder, name)
        data = open(path, "rb").read()
        low = name.lower()
        if low.endswith(".bmp"):
            items.append((name, Image.open(path).convert("RGB"), _bmp_note(data)))
        elif low.endswith((".cur", ".ico")):
            _, kind, count = struct.unpack_from("<HHH", data, 0)
            w, h, _, _, a, b, _, off = struct.unpack_from("<BBBBHHII", data, 6)
            note = f"hot {a},{b}" if kind == 2 else f"{count} image(s)"
            items.append((name, _icon_image(data, off), note))
        elif low.endswith(".wav"):
            items.append((name, None, _wave_note(data)))
    return items


def _bmp_note(data):
    w, h = struct.unpack_from("<ii", data, 18)
    bits, = struct.unpack_from("<H", data, 28)
    return f"{w}x{h} {bits}-bit"


def _wave_note(data):
    try:
        with wave.open(io.BytesIO(data)) as w:
            return f"{w.getnframes() / w.getframerate():.2f} s"
    except (wave.Error, EOFError):
        return "not a PCM WAVE"


def _library_items(path):
    data = open(path, "rb").read()
    if data[:4] != b"BRES":
        raise SystemExit(f"{path}: not a compiled resource container")
    count, = struct.unpack_from("<I", data, 8)

    def ident(at):
        value, length = struct.unpack_from("<II", data, at)
        return value if length == 0 else data[value:value + length].decode("ascii")

    items = []
    for i in range(count):
        at = 16 + 24 * i
        rtype, name = ident(at), ident(at + 8)
        off, size = struct.unpack_from("<II", data, at + 16)
        blob = data[off:off + size]
        if rtype == RT_BITMAP:
            image = _dib_to_image(blob)
            bits, = struct.unpack_from("<H", blob, 14)
            items.append((str(name), image, f"{image.width}x{image.height} {bits}-bit"))
        elif rtype in (RT_CURSOR, RT_ICON):
            items.append((f"{name} ({'cursor' if rtype == RT_CURSOR else 'icon'} image)",
                          _icon_image(blob, 4 if rtype == RT_CURSOR else 0), ""))
        elif isinstance(rtype, str) and rtype.upper() == "WAVE":
            items.append((str(name), None, _wave_note(blob)))
    return items


def sheet(items, title):
    font = ImageFont.truetype(FONT, 12)
    width = 1300
    x, y, row_h = 10, 40, 0
    placed = []
    for name, image, note in items:
        w = max(image.width if image else 0, 110)
        h = (image.height if image else 0) + 34
        if x + w > width - 10:
            x, y, row_h = 10, y + row_h + 10, 0
        placed.append((x, y, name, image, note))
        x += w + 12
        row_h = max(row_h, h)
    out = Image.new("RGB", (width, y + row_h + 10), (236, 236, 240))
    draw = ImageDraw.Draw(out)
    draw.text((10, 10), title, font=ImageFont.truetype(FONT, 16), fill=(0, 0, 0))
    for x, y, name, image, note in placed:
        if image:
            ground = Image.new("RGB", image.size, (255, 255, 255))
            gd = ImageDraw.Draw(ground)
            for cy in range(0, image.height, 8):
                for cx in range(0, image.width, 8):
                    if (cx + cy) // 8 % 2:
                        gd.rectangle((cx, cy, cx + 7, cy + 7), fill=(200, 200, 210))
            if image.mode == "RGBA":
                ground.paste(image, (0, 0), image)
            else:
                ground = image
            out.paste(ground, (x, y))
        ih = image.height if image else 0
        draw.text((x, y + ih + 2), name, font=font, fill=(0, 0, 0))
        draw.text((x, y + ih + 16), note, font=font, fill=(90, 90, 90))
    return out


def main(argv):
    if len(argv) != 3:
        sys.stderr.write(__doc__)
        return 2
    source, target = argv[1], argv[2]
    items = _folder_items(source) if os.path.isdir(source) else _library_items(source)
    sheet(items, os.path.abspath(source)).save(target)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
