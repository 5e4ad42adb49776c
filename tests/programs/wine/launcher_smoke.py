#!/usr/bin/env python3
"""Starts the Windows launcher under Wine on a virtual X screen and clicks its Numbolo toy.

Usage: launcher_smoke.py WINDOWS_BUILD OUTPUT_DIR
WINDOWS_BUILD is the folder of scripts/build-windows (its suite/ and art/ are used; the
environment variable BRIMBLE_WINDOWS_SUITE names another). The screenshots, the Wine prefix and
Wine's output are kept in OUTPUT_DIR.
"""
import os
import subprocess
import sys
import time

import under_wine as wine

NUMBOLO_TOY = (215, 160, 150, 100)  # the toy's rectangle in the launcher's client area


def find_client_origin(shot, picture, window):
    """The launcher's picture fills its client area; its origin lies within the frame and caption."""
    points = [(x, y) for x in range(20, picture.width, 57) for y in range(15, picture.height, 43)]
    return wine.find_picture(shot, picture, (window["X"], window["Y"]), points)


def inner(build, out):
    suite = os.path.join(build, "suite")
    from PIL import Image
    picture = Image.open(os.path.join(build, "art", "brimble", "launcher24.bmp")).convert("RGB")

    wine.start_prefix()
    log = open(os.path.join(out, "wine.log"), "w")
    launcher = subprocess.Popen(["wine", "brimble.exe"], cwd=suite, stdout=log, stderr=log)
    try:
        if not wine.wait_for(lambda: wine.find_windows("^BRIMBLE$"), 90):
            sys.exit("the launcher's window did not open")
        window = wine.geometry(wine.find_windows("^BRIMBLE$")[0])
        print(f"launcher window at {window.get('X')},{window.get('Y')} "
              f"{window.get('WIDTH')}x{window.get('HEIGHT')}", flush=True)
        origin = wine.locate(out, "launcher", lambda shot: find_client_origin(shot, picture, window))
        if not origin:
            sys.exit("the launcher's picture is not on the screen (see launcher.png)")
        print(f"launcher picture at {origin[0]},{origin[1]}", flush=True)

        x, y, w, h = NUMBOLO_TOY
        wine.click(origin, (x + w // 2, y + h // 2), 0)
        if not wine.wait_for(lambda: wine.find_windows("^NUMBOLO$"), 90):
            wine.screenshot(os.path.join(out, "after-click.png"))
            sys.exit("numbolo.exe's window did not open after the click (see after-click.png)")
        if not wine.wait_for(lambda: not wine.find_windows("^BRIMBLE$"), 30):
            sys.exit("the launcher's window is still open after starting numbolo.exe")
        time.sleep(1)
        wine.screenshot(os.path.join(out, "numbolo.png"))
        print("numbolo.exe opened and the launcher closed", flush=True)
    finally:
        wine.run(["wineserver", "-k"], timeout=30)
        try:
            launcher.wait(timeout=20)
        except subprocess.TimeoutExpired:
            launcher.kill()
        log.close()


if __name__ == "__main__":
    wine.main(inner, ("suite/brimble.exe", "suite/numbolo.exe", "art/brimble/launcher24.bmp"))
