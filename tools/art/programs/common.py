"""Builders shared by the program generators: a picture written at a depth, cached by its source."""

import bmpfile
import buttons


def bmp16(source, dither=True):
    return lambda path: bmpfile.write16(path, source(), dither)


def bmp24(source):
    return lambda path: bmpfile.write24(path, source())


def bmp8(source):
    return lambda path: bmpfile.write8(path, source())


def depths(files, name16, name24, source, dither=True):
    """The 16-colour and the deep-colour file of a picture drawn by source(flat): flat is true for
    the 16-colour one."""
    files[name16] = bmp16(lambda: source(True), dither)
    files[name24] = bmp24(lambda: source(False))


def _crop(picture, pos):
    return picture.crop((pos[0], pos[1], pos[0] + buttons.SIZE[0], pos[1] + buttons.SIZE[1]))


def button16(kind, backdrop, pos, backdrop_dither=True, mixes=None):
    """A round button at pos on the 16-colour picture reduced from backdrop(): around the disc it
    is that picture's own pixels, mix pattern and all. mixes: the picture is written with
    bmpfile.flat16 and these mixes (write16flat), not reduce16."""
    def write(path):
        crop = _crop(backdrop(), pos)
        if mixes is not None:
            under = bmpfile.flat16(crop, mixes, pos)
        else:
            under = bmpfile.reduce16(crop, backdrop_dither, pos)
        disc = bmpfile.reduce16(buttons.picture(kind, crop), True, pos)
        clear = buttons.face(kind).getchannel("A").point(lambda a: 255 if a == 0 else 0)
        disc.paste(under, (0, 0), clear)
        bmpfile.write4(path, disc)
    return write


def button24(kind, backdrop, pos):
    return lambda path: bmpfile.write24(path, buttons.picture(kind, _crop(backdrop(), pos)))


def button8(kind, backdrop8, pos):
    """A 256-colour button at pos on the 256-colour picture backdrop8() (a "P" image); the colours
    around the disc are kept exactly."""
    def write(path):
        crop = _crop(backdrop8(), pos).convert("RGB")
        bmpfile.write8(path, buttons.picture(kind, crop), keep=[c for _, c in crop.getcolors(1600)])
    return write
