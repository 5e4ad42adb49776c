#!/usr/bin/env python3
"""The Windows alphabet book under Wine: B opens the bear's pop-up, a click on the fourth category
scrolls the bar and highlights the third button, two Right arrows and a typed "i" open the iron of
the home library, moving the window closes the pop-up, and so does space.

Usage: wine_quibbet.py WINDOWS_BUILD OUTPUT_DIR
WINDOWS_BUILD is the folder of scripts/build-windows (BRIMBLE_WINDOWS_SUITE names another); the
screenshots, the Wine prefix and Wine's output are kept in OUTPUT_DIR.
"""
import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "wine"))
import launcher_smoke as wine  # noqa: E402

LETTER_B = (128 + 37, 96 + 30)
FOURTH_CATEGORY = (437 + 50, 62)
POPUP = (220, 102)
YELLOW = (255, 255, 0)


def find_client_origin(shot, background, window):
    """The background shows along the top and bottom of the client area, where no control lies."""
    points = [(x, y) for x in range(10, 630, 11) for y in (8, 24, 425, 440)]
    for dy in range(0, 41):
        for dx in range(0, 9):
            origin = (window["X"] + dx, window["Y"] + dy)
            if wine.matches(shot, background, origin, points):
                return origin
    return None


def find_picture(shot, picture, near):
    """Where `picture` shows within a caption's height and a frame of `near` (screen points)."""
    points = [(x, y) for x in range(12, 180, 17) for y in range(12, 126, 19)]
    for dy in range(0, 40):
        for dx in range(0, 10):
            if wine.matches(shot, picture, (near[0] + dx, near[1] + dy), points):
                return (near[0] + dx, near[1] + dy)
    return None


def key(name):
    wine.run(["xdotool", "key", name], timeout=10)
    time.sleep(1.0)


def click(origin, point, pause=1.5):
    wine.run(["xdotool", "mousemove", str(origin[0] + point[0]), str(origin[1] + point[1])], timeout=10)
    time.sleep(0.3)
    wine.run(["xdotool", "click", "1"], timeout=10)
    time.sleep(pause)


def inner(build, out):
    from PIL import Image
    art = os.path.join(build, "art", "quibbet")
    background = Image.open(os.path.join(art, "back24.bmp")).convert("RGB")
    bear = Image.open(os.path.join(art, "abmp", "bear.bmp")).convert("RGB")
    iron = Image.open(os.path.join(art, "hbmp", "iron.bmp")).convert("RGB")
    print("starting the Wine prefix", flush=True)
    wine.run(["wineboot", "-i"], timeout=150)
    wine.run(["wineserver", "-w"], timeout=60)
    log = open(os.path.join(out, "wine.log"), "w")
    book = subprocess.Popen(["wine", "quibbet.exe"], cwd=os.path.join(build, "suite"), stdout=log, stderr=log)
    try:
        if not wine.wait_for(lambda: wine.find_windows("^QUIBBET$"), 90):
            sys.exit("the alphabet book's window did not open")
        window = wine.geometry(wine.find_windows("^QUIBBET$")[0])
        origin = None
        for _ in range(20):
            time.sleep(0.5)
            shot = wine.screenshot(os.path.join(out, "start.png"))
            origin = find_client_origin(shot, background, window)
            if origin:
                break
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


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "--inner":
        inner(sys.argv[2], sys.argv[3])
        return
    build = os.environ.get("BRIMBLE_WINDOWS_SUITE", sys.argv[1])
    out = sys.argv[2]
    for tool in ("wine", "wineserver", "xvfb-run", "xdotool", "import"):
        if not shutil.which(tool):
            wine.skip(f"{tool} is not installed")
    for needed in ("suite/quibbet.exe", "suite/abmp.dll", "suite/hbmp.dll", "suite/quibbet.INI",
                   "art/quibbet/back24.bmp", "art/quibbet/abmp/bear.bmp", "art/quibbet/hbmp/iron.bmp"):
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
