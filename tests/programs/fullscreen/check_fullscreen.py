"""Full screen in real windows, on a 1920 x 1080 Xvfb display with a window manager.

    check_fullscreen.py SUITE_DIR OUTPUT_DIR

1. The launcher opened with "fullscreen = yes" fills the display: the bands around its picture are
   black, and the picture is the headless launcher's pixels, each a 2 x 2 block (the largest
   whole zoom at which 640 x 480 fits), centred.
2. Clicks map back exactly: the pixel left of the counting toy's corner is no toy, the corner is.
3. F11 switches a window to full screen and back; the program started from a full-screen launcher
   opens full screen too.
The pictures of each step are kept in OUTPUT_DIR.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

from PIL import Image, ImageChops

SKIP = 77
DISPLAY_SIZE = (1920, 1080)
ZOOM = 2  # min(1920 // 640, 1080 // 480)
NUMBOLO_TOY = (215, 160)  # the top-left corner of the counting toy, in the launcher's client area
PIANO_TOY = (465, 345)


def fail(message):
    print("full screen check failed: " + message)
    sys.exit(1)


def run(command, **kwargs):
    return subprocess.run(command, check=True, capture_output=True, text=True, timeout=60, **kwargs).stdout


def environment(work, **settings):
    env = {k: v for k, v in os.environ.items() if not k.startswith("BRIMBLE_")}
    env.update(BRIMBLE_BACKEND="sdl", SDL_AUDIODRIVER="dummy", BRIMBLE_MIDI="none", HOME=work,
               XDG_DATA_HOME=os.path.join(work, "data"), BRIMBLE_CONF="none")
    env.update(settings)
    return env


def wait_for(condition, what, seconds=20):
    end = time.time() + seconds
    while time.time() < end:
        value = condition()
        if value:
            return value
        time.sleep(0.1)
    fail("no " + what + " after %d s" % seconds)


def window_of(title):
    def find():
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % title],
                               capture_output=True, text=True)
        return found.stdout.split()[0] if found.stdout.split() else None
    return wait_for(find, "window " + title)


def geometry(window):
    fields = dict(line.split("=", 1) for line in run(["xdotool", "getwindowgeometry", "--shell", window]).split())
    return int(fields["X"]), int(fields["Y"]), int(fields["WIDTH"]), int(fields["HEIGHT"])


def wait_geometry(window, size, what):
    return wait_for(lambda: geometry(window)[2:] == size and geometry(window), what)


def display_shot(path):
    time.sleep(0.5)  # the frame after the last change is presented
    run(["import", "-window", "root", path])
    return Image.open(path).convert("RGB")


def headless_launcher(work):
    """The launcher's screen headless on the screen the sdl backend gives it (the display / 2)."""
    folder = os.path.join(work, "headless")
    os.makedirs(folder)
    with open(os.path.join(folder, "script.txt"), "w") as f:
        f.write("shotscreen screen.png\nshot client.png\n")
    env = environment(work, BRIMBLE_BACKEND="headless", BRIMBLE_SCRIPT="script.txt", BRIMBLE_LOG="events.log",
                      BRIMBLE_SCREEN="%dx%dx32" % (DISPLAY_SIZE[0] // ZOOM, DISPLAY_SIZE[1] // ZOOM))
    subprocess.run([os.path.join(SUITE, "brimble")], env=env, cwd=folder, check=True, timeout=60)
    with open(os.path.join(folder, "events.log")) as f:
        line = next(line for line in f if ' window "WOWINST"' in line)
    x, y, w, h = (int(v) for v in line.split()[-4:])
    screen = Image.open(os.path.join(folder, "screen.png")).convert("RGB")
    client = Image.open(os.path.join(folder, "client.png")).convert("RGB")
    window = screen.crop((x, y, x + w, y + h))
    # Where the client area lies in the window: below the caption, inside the frame.
    for dy in range(h - client.height + 1):
        for dx in range(w - client.width + 1):
            if ImageChops.difference(window.crop((dx, dy, dx + client.width, dy + client.height)), client).getbbox() is None:
                return window, (dx, dy)
    fail("the launcher's client area is not in its window")


def expected_display(window):
    """The display a full-screen window shows: the window zoomed, centred on black."""
    shown = Image.new("RGB", DISPLAY_SIZE, (0, 0, 0))
    zoomed = window.resize((window.width * ZOOM, window.height * ZOOM), Image.NEAREST)
    offset = ((DISPLAY_SIZE[0] - zoomed.width) // 2, (DISPLAY_SIZE[1] - zoomed.height) // 2)
    shown.paste(zoomed, offset)
    return shown, offset


def differing(a, b):
    diff = ImageChops.difference(a, b).convert("L").point(lambda v: 255 if v else 0)
    return sum(1 for v in diff.getdata() if v)


class Program:
    def __init__(self, work, name, **settings):
        self.folder = tempfile.mkdtemp(dir=work, prefix=name + "-")
        self.log = os.path.join(self.folder, "events.log")
        self.process = subprocess.Popen([os.path.join(SUITE, name)], cwd=self.folder,
                                        env=environment(work, BRIMBLE_LOG=self.log, **settings),
                                        stderr=open(os.path.join(self.folder, "stderr.txt"), "w"))

    def events(self):
        with open(self.log) as f:
            return [line.split(" ", 1)[1].rstrip("\n") for line in f]

    def end(self):
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait()


def click(x, y):
    run(["xdotool", "mousemove", str(x), str(y), "click", "1"])


def press_f11(window):
    run(["xdotool", "windowactivate", "--sync", window])
    run(["xdotool", "key", "F11"])


def main():
    window, client_offset = headless_launcher(WORK)
    expected, offset = expected_display(window)
    expected.save(os.path.join(OUT, "expected.png"))

    # 1 and 2: the parent's setting opens the launcher full screen; clicks map back exactly.
    settings_file = os.path.join(WORK, "brimble.conf")
    with open(settings_file, "w") as f:
        f.write("fullscreen = yes\n")
    launcher = Program(WORK, "brimble", BRIMBLE_CONF=settings_file, BRIMBLE_EXEC="log")
    try:
        win = window_of("BRIMBLE")
        # The window's class is the menu entry's id, so the desktop shows it under that entry.
        if '"org.brimble.Brimble", "org.brimble.Brimble"' not in run(["xprop", "-id", win, "WM_CLASS"]):
            fail("the window's class is not the menu entry's id: " + run(["xprop", "-id", win, "WM_CLASS"]))
        wait_geometry(win, DISPLAY_SIZE, "full-screen launcher")
        shown = display_shot(os.path.join(OUT, "fullscreen.png"))
        count = differing(shown, expected)
        if count:
            fail("%d display pixels differ from the launcher zoomed by %d and centred on black "
                 "(see %s)" % (count, ZOOM, OUT))
        corner = (offset[0] + (client_offset[0] + NUMBOLO_TOY[0]) * ZOOM,
                  offset[1] + (client_offset[1] + NUMBOLO_TOY[1]) * ZOOM)
        click(corner[0] - 1, corner[1])
        time.sleep(0.5)
        if any(e.startswith("exec") for e in launcher.events()):
            fail("a click left of the counting toy started it")
        click(*corner)
        launcher.process.wait(timeout=20)
        if 'exec "numbolo.exe" 5' not in launcher.events():
            fail("a click on the counting toy's corner did not start it: %s" % launcher.events())
    finally:
        launcher.end()

    # 3: F11 and back; then the program a full-screen launcher starts opens full screen.
    window_size = (window.width * ZOOM, window.height * ZOOM)
    launcher = Program(WORK, "brimble", BRIMBLE_EXEC="run")
    started = None
    try:
        win = window_of("BRIMBLE")
        wait_geometry(win, window_size, "launcher window")
        press_f11(win)
        wait_geometry(win, DISPLAY_SIZE, "full screen after F11")
        if differing(display_shot(os.path.join(OUT, "f11.png")), expected):
            fail("F11 shows another picture than the full-screen start")
        press_f11(win)
        wait_geometry(win, window_size, "window after a second F11")
        press_f11(win)
        wait_geometry(win, DISPLAY_SIZE, "full screen after a third F11")
        click(offset[0] + (client_offset[0] + PIANO_TOY[0]) * ZOOM, offset[1] + (client_offset[1] + PIANO_TOY[1]) * ZOOM)
        launcher.process.wait(timeout=20)
        piano = window_of("PLINKETY")
        started = int(run(["xdotool", "getwindowpid", piano]).strip())
        wait_geometry(piano, DISPLAY_SIZE, "full-screen piano started from the full-screen launcher")
        display_shot(os.path.join(OUT, "piano.png"))
    finally:
        launcher.end()
        if started:
            os.kill(started, 9)
    print("full screen: the launcher at zoom %d centred on black, clicks mapped, F11 both ways, "
          "the piano opened full screen" % ZOOM)


if __name__ == "__main__":
    SUITE, OUT = sys.argv[1], sys.argv[2]
    for tool in ("xvfb-run", "xdotool", "xprop", "import", "openbox"):
        if not shutil.which(tool):
            print("skipped: no %s (Xvfb, xdotool, ImageMagick and openbox are needed)" % tool)
            sys.exit(SKIP)
    if not os.environ.get("FULLSCREEN_DISPLAY_READY"):
        env = dict(os.environ, FULLSCREEN_DISPLAY_READY="1")
        sys.exit(subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 %dx%dx24" % DISPLAY_SIZE, sys.executable]
                                + sys.argv, env=env).returncode)
    os.makedirs(OUT, exist_ok=True)
    WORK = tempfile.mkdtemp(prefix="fullscreen-")
    manager = subprocess.Popen(["openbox"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(1)
        main()
    finally:
        manager.kill()
        manager.wait()
        shutil.rmtree(WORK, ignore_errors=True)
