#!/usr/bin/env python3
"""Starts the Windows launcher under Wine on a virtual X screen and clicks its Numbolo toy.

Usage: launcher_smoke.py WINDOWS_BUILD OUTPUT_DIR
WINDOWS_BUILD is the folder of scripts/build-windows (its suite/ and art/ are used; the
environment variable BRIMBLE_WINDOWS_SUITE names another). The screenshots, the Wine prefix and
Wine's output are kept in OUTPUT_DIR.
"""
import os
import shutil
import subprocess
import sys
import time

NUMBOLO_TOY = (215, 160, 150, 100)  # the toy's rectangle in the launcher's client area


def skip(reason):
    print(f"skipped: no Wine ({reason})")
    # CTest counts the test as skipped on this exit code (its SKIP_RETURN_CODE).
    sys.exit(77)


def run(args, timeout=30, **kwargs):
    return subprocess.run(args, timeout=timeout, capture_output=True, text=True, **kwargs)


def find_windows(name):
    result = run(["xdotool", "search", "--name", name], timeout=10)
    return result.stdout.split()


def wait_for(condition, seconds):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if condition():
            return True
        time.sleep(0.5)
    return False


def geometry(window):
    values = {}
    for line in run(["xdotool", "getwindowgeometry", "--shell", window], timeout=10).stdout.splitlines():
        key, _, value = line.partition("=")
        values[key] = int(value) if value.lstrip("-").isdigit() else value
    return values


def screenshot(path):
    run(["import", "-window", "root", path], timeout=30).check_returncode()
    from PIL import Image
    return Image.open(path).convert("RGB")


def matches(shot, picture, origin, points):
    ox, oy = origin
    for x, y in points:
        sx, sy = ox + x, oy + y
        if not (0 <= sx < shot.width and 0 <= sy < shot.height):
            return False
        a, b = shot.getpixel((sx, sy)), picture.getpixel((x, y))
        if max(abs(p - q) for p, q in zip(a, b)) > 8:
            return False
    return True


def find_client_origin(shot, picture, window):
    """The launcher's picture fills its client area; its origin lies within the frame and caption."""
    points = [(x, y) for x in range(20, picture.width, 57) for y in range(15, picture.height, 43)]
    for dy in range(0, 41):
        for dx in range(0, 9):
            origin = (window["X"] + dx, window["Y"] + dy)
            if matches(shot, picture, origin, points):
                return origin
    return None


def inner(build, out):
    suite = os.path.join(build, "suite")
    from PIL import Image
    picture = Image.open(os.path.join(build, "art", "brimble", "launcher24.bmp")).convert("RGB")

    print("starting the Wine prefix", flush=True)
    run(["wineboot", "-i"], timeout=150)
    run(["wineserver", "-w"], timeout=60)

    log = open(os.path.join(out, "wine.log"), "w")
    launcher = subprocess.Popen(["wine", "brimble.exe"], cwd=suite, stdout=log, stderr=log)
    try:
        if not wait_for(lambda: find_windows("^BRIMBLE$"), 90):
            sys.exit("the launcher's window did not open")
        window = geometry(find_windows("^BRIMBLE$")[0])
        print(f"launcher window at {window.get('X')},{window.get('Y')} "
              f"{window.get('WIDTH')}x{window.get('HEIGHT')}", flush=True)
        origin = None
        for attempt in range(20):
            time.sleep(0.5)
            shot = screenshot(os.path.join(out, "launcher.png"))
            origin = find_client_origin(shot, picture, window)
            if origin:
                break
        if not origin:
            sys.exit("the launcher's picture is not on the screen (see launcher.png)")
        print(f"launcher picture at {origin[0]},{origin[1]}", flush=True)

        x, y, w, h = NUMBOLO_TOY
        run(["xdotool", "mousemove", str(origin[0] + x + w // 2), str(origin[1] + y + h // 2)], timeout=10)
        time.sleep(0.3)
        run(["xdotool", "click", "1"], timeout=10)
        if not wait_for(lambda: find_windows("^NUMBOLO$"), 90):
            screenshot(os.path.join(out, "after-click.png"))
            sys.exit("numbolo.exe's window did not open after the click (see after-click.png)")
        if not wait_for(lambda: not find_windows("^BRIMBLE$"), 30):
            sys.exit("the launcher's window is still open after starting numbolo.exe")
        time.sleep(1)
        screenshot(os.path.join(out, "numbolo.png"))
        print("numbolo.exe opened and the launcher closed", flush=True)
    finally:
        run(["wineserver", "-k"], timeout=30)
        try:
            launcher.wait(timeout=20)
        except subprocess.TimeoutExpired:
            launcher.kill()
        log.close()


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "--inner":
        inner(sys.argv[2], sys.argv[3])
        return
    build = os.environ.get("BRIMBLE_WINDOWS_SUITE", sys.argv[1])
    out = sys.argv[2]
    for tool in ("wine", "wineserver", "xvfb-run", "xdotool", "import"):
        if not shutil.which(tool):
            skip(f"{tool} is not installed")
    for needed in ("suite/brimble.exe", "suite/numbolo.exe", "art/brimble/launcher24.bmp"):
        if not os.path.exists(os.path.join(build, needed)):
            skip(f"{os.path.join(build, needed)} is missing; scripts/build-windows builds it")
    try:
        import PIL  # noqa: F401
    except ImportError:
        skip("Python has no PIL to read the screenshots")

    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(out)
    env = dict(os.environ, WINEPREFIX=os.path.join(out, "prefix"), WINEDEBUG="-all",
               WINEDLLOVERRIDES="mscoree,mshtml=")
    # A true-colour screen, so that the launcher takes its 24-bit picture.
    command = ["timeout", "280", "xvfb-run", "-a", "-s", "-screen 0 1024x768x24",
               sys.executable, os.path.abspath(__file__), "--inner", build, out]
    result = subprocess.run(command, env=env)
    if result.returncode == 124:
        subprocess.run(["wineserver", "-k"], env=env, timeout=30)
        sys.exit("the Wine run did not finish in time")
    sys.exit(result.returncode)


if __name__ == "__main__":
    main()
