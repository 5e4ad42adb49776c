#!/usr/bin/env python3
"""The Windows colouring book under Wine: a region coloured with the brush is saved as s0.bmp
beside the program when the child goes on to the next page, Exit saves the next page too, and
the book started again shows the colouring.

Usage: wine_daubery.py WINDOWS_BUILD OUTPUT_DIR
The suite of WINDOWS_BUILD (scripts/build-windows; BRIMBLE_WINDOWS_SUITE names another) is
copied into OUTPUT_DIR, so the pages are saved there; screenshots and Wine's output stay there.
"""
import os
import shutil
import struct
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "wine"))
import under_wine as wine  # noqa: E402

RED_BRUSH = (313 + 24 * 3, 367)
NEXT_PAGE = (55, 365)
EXIT_KEY = (55, 415)
PAGE = (29, 22)
SPOT = (120, 30)  # a point of the sky of page 0, in page coordinates
RED = (255, 0, 0)


def find_client_origin(shot, frame, window):
    """The frame picture's border beads show round the page and keys."""
    points = [(x, 10) for x in range(10, 620, 13)] + [(10, y) for y in range(30, 420, 13)]
    return wine.find_picture(shot, frame, (window["X"], window["Y"]), points)


def saved_pixel(path, x, y):
    """The colour of pixel (x, y) of a 4-bit page file, from its colour table."""
    with open(path, "rb") as f:
        data = f.read()
    offset, = struct.unpack_from("<I", data, 10)
    width, height, _, bits = struct.unpack_from("<iiHH", data, 18)
    assert bits == 4
    stride = (width * 4 + 31) // 32 * 4
    byte = data[offset + (height - 1 - y) * stride + x // 2]
    index = byte & 15 if x % 2 else byte >> 4
    b, g, r = data[54 + 4 * index:57 + 4 * index]
    return (r, g, b)


def start(folder, out, name):
    log = open(os.path.join(out, name + ".log"), "w")
    process = subprocess.Popen(["wine", "daubery.exe"], cwd=folder, stdout=log, stderr=log)
    if not wine.wait_for(lambda: wine.find_windows("^DAUBERY$"), 90):
        sys.exit("the colouring book's window did not open")
    return process


def locate(out, frame, name):
    window = wine.geometry(wine.find_windows("^DAUBERY$")[0])
    origin = wine.locate(out, name, lambda shot: find_client_origin(shot, frame, window))
    if not origin:
        sys.exit(f"the colouring book's frame is not on the screen (see {name}.png)")
    return origin


def click(origin, point):
    wine.click(origin, point, 0.8)


def inner(build, out):
    from PIL import Image
    frame = Image.open(os.path.join(build, "art", "daubery", "frame24.bmp")).convert("RGB")
    folder = os.path.join(out, "suite")
    shutil.copytree(os.path.join(build, "suite"), folder)
    wine.start_prefix()
    try:
        start(folder, out, "first")
        origin = locate(out, frame, "first")
        spot = (PAGE[0] + SPOT[0], PAGE[1] + SPOT[1])
        click(origin, RED_BRUSH)
        click(origin, spot)
        click(origin, NEXT_PAGE)
        saved = os.path.join(folder, "s0.bmp")
        if not os.path.exists(saved) or os.path.getsize(saved) != 89398:
            sys.exit("next page did not save s0.bmp as a page of 89,398 bytes beside the program")
        if saved_pixel(saved, *SPOT) != RED:
            sys.exit(f"s0.bmp does not hold the red region: {saved_pixel(saved, *SPOT)}")
        if os.path.exists(saved + ".tmp"):
            sys.exit("the temporary file of the save is left behind")
        click(origin, EXIT_KEY)
        if not wine.wait_for(lambda: not wine.find_windows("^DAUBERY$"), 30):
            sys.exit("Exit did not close the colouring book")
        if not os.path.exists(os.path.join(folder, "s1.bmp")):
            sys.exit("closing did not save the page in progress as s1.bmp")
        wine.run(["wineserver", "-k"], timeout=30)
        print("the page was saved by next page and by Exit", flush=True)

        start(folder, out, "again")
        origin = locate(out, frame, "again")
        shot = wine.screenshot(os.path.join(out, "again.png"))
        seen = shot.getpixel((origin[0] + spot[0], origin[1] + spot[1]))
        if seen != RED:
            sys.exit(f"started again, page 0 does not show its colouring (see again.png): {seen}")
        print("started again, page 0 shows its colouring", flush=True)
    finally:
        wine.run(["wineserver", "-k"], timeout=30)


if __name__ == "__main__":
    wine.main(inner, ("suite/daubery.exe", "suite/pages.dll", "art/daubery/frame24.bmp"))
