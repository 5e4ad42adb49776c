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
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "wine"))
import launcher_smoke as wine  # noqa: E402

RED_BRUSH = (313 + 24 * 3, 367)
NEXT_PAGE = (55, 365)
EXIT_KEY = (55, 415)
PAGE = (29, 22)
SPOT = (120, 30)  # a point of the sky of page 0, in page coordinates
RED = (255, 0, 0)


def find_client_origin(shot, frame, window):
    """The frame picture's border beads show round the page and keys."""
    points = [(x, 10) for x in range(10, 620, 13)] + [(10, y) for y in range(30, 420, 13)]
    for dy in range(0, 41):
        for dx in range(0, 9):
            origin = (window["X"] + dx, window["Y"] + dy)
            if wine.matches(shot, frame, origin, points):
                return origin
    return None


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
    for _ in range(20):
        time.sleep(0.5)
        shot = wine.screenshot(os.path.join(out, name + ".png"))
        origin = find_client_origin(shot, frame, window)
        if origin:
            return origin
    sys.exit(f"the colouring book's frame is not on the screen (see {name}.png)")


def click(origin, point):
    wine.run(["xdotool", "mousemove", str(origin[0] + point[0]), str(origin[1] + point[1])], timeout=10)
    time.sleep(0.3)
    wine.run(["xdotool", "click", "1"], timeout=10)
    time.sleep(0.8)


def inner(build, out):
    from PIL import Image
    frame = Image.open(os.path.join(build, "art", "daubery", "frame24.bmp")).convert("RGB")
    folder = os.path.join(out, "suite")
    shutil.copytree(os.path.join(build, "suite"), folder)
    print("starting the Wine prefix", flush=True)
    wine.run(["wineboot", "-i"], timeout=150)
    wine.run(["wineserver", "-w"], timeout=60)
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


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "--inner":
        inner(sys.argv[2], sys.argv[3])
        return
    build = os.environ.get("BRIMBLE_WINDOWS_SUITE", sys.argv[1])
    out = sys.argv[2]
    for tool in ("wine", "wineserver", "xvfb-run", "xdotool", "import"):
        if not shutil.which(tool):
            wine.skip(f"{tool} is not installed")
    for needed in ("suite/daubery.exe", "suite/pages.dll", "art/daubery/frame24.bmp"):
        if not os.path.exists(os.path.join(build, needed)):
            wine.skip(f"{os.path.join(build, needed)} is missing; scripts/build-windows builds it")
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(out)
    env = dict(os.environ, WINEPREFIX=os.path.join(out, "prefix"), WINEDEBUG="-all",
               WINEDLLOVERRIDES="mscoree,mshtml=")
    command = ["timeout", "280", "xvfb-run", "-a", "-s", "-screen 0 1024x768x24",
               sys.executable, os.path.abspath(__file__), "--inner", build, out]
    result = subprocess.run(command, env=env)
    if result.returncode == 124:
        subprocess.run(["wineserver", "-k"], env=env, timeout=30)
        sys.exit("the Wine run did not finish in time")
    sys.exit(result.returncode)


if __name__ == "__main__":
    main()
