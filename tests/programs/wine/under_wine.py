"""What the tests of the Windows suite under Wine share: the run on a virtual true-colour X screen
with a throwaway prefix, the skip where that cannot be had, finding a program's window and its
pictures on the screen, and the mouse.

A test hands its steps to main(): they run as inner(WINDOWS_BUILD, OUTPUT_DIR) under xvfb-run,
with WINEPREFIX in OUTPUT_DIR; the test's command line is WINDOWS_BUILD OUTPUT_DIR, and the
environment variable BRIMBLE_WINDOWS_SUITE names another Windows build.
"""
import os
import shutil
import subprocess
import sys
import time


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


def find_picture(shot, picture, near, points, across=9, down=41):
    """Where `picture` shows (its `points` within 8 of the screen's colour) with its origin up to
    `across` - 1 pixels right of and `down` - 1 below the screen point `near`, or None. From a
    window's corner that is within its frame and caption."""
    for dy in range(0, down):
        for dx in range(0, across):
            origin = (near[0] + dx, near[1] + dy)
            if matches(shot, picture, origin, points):
                return origin
    return None


def locate(out, name, find):
    """Screenshots the screen to NAME.png in `out` every half second, 20 times at most, until
    find(shot) gives an origin; that origin, or None."""
    for _ in range(20):
        time.sleep(0.5)
        shot = screenshot(os.path.join(out, name + ".png"))
        origin = find(shot)
        if origin:
            return origin
    return None


def click(origin, point, pause):
    """Clicks at `point` from the screen point `origin`, then lets `pause` seconds pass."""
    run(["xdotool", "mousemove", str(origin[0] + point[0]), str(origin[1] + point[1])], timeout=10)
    time.sleep(0.3)
    run(["xdotool", "click", "1"], timeout=10)
    time.sleep(pause)


def start_prefix():
    print("starting the Wine prefix", flush=True)
    run(["wineboot", "-i"], timeout=150)
    run(["wineserver", "-w"], timeout=60)


def main(inner, needed):
    """The test: skipped without Wine, its tools, PIL or the files `needed` (paths in the Windows
    build); else inner(build, out) runs in 280 s at most on a 1024 x 768 x 24 screen (a true-colour
    screen, so that the programs take their 24-bit pictures)."""
    if len(sys.argv) == 4 and sys.argv[1] == "--inner":
        inner(sys.argv[2], sys.argv[3])
        return
    build = os.environ.get("BRIMBLE_WINDOWS_SUITE", sys.argv[1])
    out = sys.argv[2]
    for tool in ("wine", "wineserver", "xvfb-run", "xdotool", "import"):
        if not shutil.which(tool):
            skip(f"{tool} is not installed")
    for path in needed:
        if not os.path.exists(os.path.join(build, path)):
            skip(f"{os.path.join(build, path)} is missing; scripts/build-windows builds it")
    try:
        import PIL  # noqa: F401
    except ImportError:
        skip("Python has no PIL to read the screenshots")

    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(out)
    env = dict(os.environ, WINEPREFIX=os.path.join(out, "prefix"), WINEDEBUG="-all",
               WINEDLLOVERRIDES="mscoree,mshtml=")
    command = ["timeout", "280", "xvfb-run", "-a", "-s", "-screen 0 1024x768x24",
               sys.executable, os.path.abspath(sys.argv[0]), "--inner", build, out]
    result = subprocess.run(command, env=env)
    if result.returncode == 124:
        subprocess.run(["wineserver", "-k"], env=env, timeout=30)
        sys.exit("the Wine run did not finish in time")
    sys.exit(result.returncode)
