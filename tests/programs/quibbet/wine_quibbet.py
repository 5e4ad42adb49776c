#!/usr/bin/env python3
"""The Windows alphabet book under Wine: B opens the bear's pop-up, a click on the fourth category
scrolls the bar and highlights the third button, two Right arrows and a typed "i" open the iron of
the home library, moving the window closes the pop-up, and so does space.

Usage: wine_quibbet.py WINDOWS_BUILD OUTPUT_DIR
WINDOWS_BUILD is the folder of scripts/build-windows (BRIMBLE_WINDOWS_SUITE names another); the
screenshots, the Wine prefix and Wine's output are kept in OUTPUT_DIR.
"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "wine"))
import under_wine as wine  # noqa: E402

LETTER_B = (128 + 37, 96 + 30)
FOURTH_CATEGORY = (437 + 50, 62)
POPUP = (220, 102)
YELLOW = (255, 255, 0)


def find_client_origin(shot, background, window):
    """The background shows along the top and bottom of the client area, where no control lies."""
    points = [(x, y) for x in range(10, 630, 11) for y in (8, 24, 425, 440)]
    return wine.find_picture(shot, background, (window["X"], window["Y"]), points)


def find_picture(shot, picture, near):
    """Where `picture` shows within a caption's height and a frame of `near` (screen points)."""
    points = [(x, y) for x in range(12, 180, 17) for y in range(12, 126, 19)]
    return wine.find_picture(shot, picture, near, points, across=10, down=40)


def key(name):
    wine.run(["xdotool", "key", name], timeout=10)
    time.sleep(1.0)


def click(origin, point, pause=1.5):
    wine.click(origin, point, pause)


def inner(build, out):
    from PIL import Image
    art = os.path.join(build, "art", "quibbet")
    background = Image.open(os.path.join(art, "back24.bmp")).convert("RGB")
    bear = Image.open(os.path.join(art, "abmp", "bear.bmp")).convert("RGB")
    iron = Image.open(os.path.join(art, "hbmp", "iron.bmp")).convert("RGB")
    wine.start_prefix()
    log = open(os.path.join(out, "wine.log"), "w")
    book = subprocess.Popen(["wine", "quibbet.exe"], cwd=os.path.join(build, "suite"), stdout=log, stderr=log)
    try:
        if not wine.wait_for(lambda: wine.find_windows("^QUIBBET$"), 90):
            sys.exit("the alphabet book's window did not open")
        window = wine.geometry(wine.find_windows("^QUIBBET$")[0])
        origin = wine.locate(out, "start", lambda shot: find_client_origin(shot, background, window))
        if not origin:
            sys.exit("the alphabet book's background is not on the screen (see start.png)")
        print(f"client area at {origin[0]},{origin[1]}", flush=True)
        near = (origin[0] + POPUP[0], origin[1] + POPUP[1])

        click(origin, LETTER_B, 3)
        shot = wine.screenshot(os.path.join(out, "bear.png"))
        if not find_picture(shot, bear, near):
            sys.exit("B did not open the bear's picture in the pop-up (see bear.png)")
        print("B shows the bear", flush=True)

        click(origin, FOURTH_CATEGORY)
        shot = wine.screenshot(os.path.join(out, "scrolled.png"))
        lit = [shot.getpixel((origin[0] + 104 + 111 * i + 2, origin[1] + 44)) == YELLOW for i in range(4)]
        if lit != [False, False, True, False]:
            sys.exit(f"the chosen category is not highlighted on the third button: {lit} (see scrolled.png)")
        if find_picture(shot, bear, near):
            sys.exit("choosing a category left the pop-up open (see scrolled.png)")
        print("the fourth button scrolled the bar and lit the third", flush=True)

        key("Right")
        key("Right")
        wine.run(["xdotool", "type", "i"], timeout=10)
        time.sleep(3)
        shot = wine.screenshot(os.path.join(out, "iron.png"))
        if not find_picture(shot, iron, near):
            sys.exit("two Right arrows and i did not open the iron of the home library (see iron.png)")
        print("Right, Right and i show the iron", flush=True)

        # Moving the window closes the pop-up.
        window_id = wine.find_windows("^QUIBBET$")[0]
        wine.run(["xdotool", "windowmove", window_id, str(window["X"] + 40), str(window["Y"] + 30)], timeout=10)
        time.sleep(2)
        moved = wine.geometry(window_id)
        shot = wine.screenshot(os.path.join(out, "moved.png"))
        origin = find_client_origin(shot, background, moved)
        if not origin:
            sys.exit("the moved window's background is not on the screen (see moved.png)")
        near = (origin[0] + POPUP[0], origin[1] + POPUP[1])
        if find_picture(shot, iron, near):
            sys.exit("moving the window did not close the pop-up (see moved.png)")
        print("moving the window closes the pop-up", flush=True)

        wine.run(["xdotool", "type", "i"], timeout=10)
        time.sleep(3)
        key("space")
        shot = wine.screenshot(os.path.join(out, "closed.png"))
        if find_picture(shot, iron, near):
            sys.exit("space did not close the pop-up (see closed.png)")
        print("space closes the pop-up", flush=True)
    finally:
        wine.run(["wineserver", "-k"], timeout=30)
        try:
            book.wait(timeout=20)
        except subprocess.TimeoutExpired:
            book.kill()
        log.close()


if __name__ == "__main__":
    wine.main(inner, ("suite/quibbet.exe", "suite/abmp.dll", "suite/hbmp.dll", "suite/quibbet.INI",
                      "art/quibbet/back24.bmp", "art/quibbet/abmp/bear.bmp", "art/quibbet/hbmp/iron.bmp"))
