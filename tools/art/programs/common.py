"""Builders shared by the program generators: a picture written at a depth, cached by its source."""

import bmpfile


def bmp16(source, dither=True):
    return lambda path: bmpfile.write16(path, source(), dither)


def bmp24(source):
    return lambda path: bmpfile.write24(path, source())


def bmp8(source):
    return lambda path: bmpfile.write8(path, source())


def both(files, name16, name24, source, dither=True):
    files[name16] = bmp16(source, dither)
    files[name24] = bmp24(source)
