#!/usr/bin/env python3
"""A coloured page of the colouring book printed through a CUPS server of our own (see
private_cups.py): the book runs headless on the real print system (BRIMBLE_PRINTING=cups), the sky
is painted red and the page printed with OK in the print dialog. The server must be sent one PDF
of the queue's default paper (A4), and the PDF printer must put out one page whose upper half is
the page as the screen showed it, in place and in colour, and whose lower half is blank.

Usage: cups_print.py SUITE_DIR
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from private_cups import PrivateCups, Unavailable  # noqa: E402

SKIP = 77
QUEUE = "BrimblePDF"

# Client coordinates in the colouring book, and the page's place in its window.
RED_BRUSH = (385, 367)
PRINT_BUTTON = (120, 365)
PAGE_X, PAGE_Y, PAGE_WIDTH, PAGE_HEIGHT = 29, 22, 576, 310
SKY = (120, 30)  # a point of the sky, in page coordinates
A4_POINTS = (595.28, 841.89)
RENDER_DPI = 150


def run_folder(suite, root):
    """The suite's files in a folder of the run's own, as the scenarios have them."""
    run = os.path.join(root, "run")
    os.makedirs(run)
    for name in os.listdir(suite):
        source = os.path.join(suite, name)
        if not os.path.isfile(source):
            continue
        if os.path.splitext(name)[1].lower() in (".bmp", ".ini", ".txt", ".log"):
            shutil.copy(source, run)
        else:
            os.symlink(source, os.path.join(run, name))
    return run


def wait_for_pdf(path, seconds):
    """The PDF the queue writes, once whole. The PDF printer's driver wraps it in the printer job
    language's commands (paper, job name), as a printer that takes PDF is sent it."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if os.path.exists(path):
            with open(path, "rb") as f:
                data = f.read()
            start, end = data.find(b"%PDF-"), data.rfind(b"%%EOF")
            if 0 <= start < end:
                return data[start:end + 5]
        time.sleep(0.2)
    return None


def pages_and_sizes(data):
    pages = len(re.findall(rb"/Type\s*/Page(?!s)", data))
    sizes = [tuple(float(v) for v in m) for m in
             re.findall(rb"/MediaBox\s*\[\s*[-\d.]+\s+[-\d.]+\s+([\d.]+)\s+([\d.]+)\s*\]", data)]
    return pages, sizes


def is_a4(sizes):
    return bool(sizes) and all(abs(w - A4_POINTS[0]) < 1.5 and abs(h - A4_POINTS[1]) < 1.5 for w, h in sizes)


def check_sheet(pdf_path, screen_path, print_page, root):
    """The printed sheet against the page on the screen: every page pixel inside a flat patch of
    colour lands, stretched over the width and the upper half, in that colour; the lower half is
    white. None when it holds, else what is wrong."""
    from PIL import Image
    subprocess.run(["pdftoppm", "-r", str(RENDER_DPI), "-singlefile", "-png", pdf_path,
                    os.path.join(root, "sheet")], check=True, timeout=60)
    sheet = Image.open(os.path.join(root, "sheet.png")).convert("RGB")
    screen = Image.open(screen_path).convert("RGB")
    page = screen.crop((PAGE_X, PAGE_Y, PAGE_X + PAGE_WIDTH, PAGE_Y + PAGE_HEIGHT)).load()
    width, height = sheet.size
    sheet_px = sheet.load()

    # Where the printable area lies, from the page size the program was given (the PDF printer's
    # margins are the same left and right, top and bottom).
    scale = RENDER_DPI / 300
    page_w, page_h = print_page[0] * scale, print_page[1] * scale
    left, top = (width - page_w) / 2, (height - page_h) / 2
    half = page_h / 2

    def close(a, b):
        return all(abs(p - q) <= 24 for p, q in zip(a, b))

    checked = wrong = 0
    first_wrong = None
    for y in range(2, PAGE_HEIGHT - 2, 3):
        for x in range(2, PAGE_WIDTH - 2, 3):
            c = page[x, y]
            if any(page[x + dx, y + dy] != c for dx in range(-2, 3) for dy in range(-2, 3)):
                continue
            sx = int(left + (x + 0.5) * page_w / PAGE_WIDTH)
            sy = int(top + (y + 0.5) * half / PAGE_HEIGHT)
            checked += 1
            if not close(sheet_px[sx, sy], c):
                wrong += 1
                first_wrong = first_wrong or (x, y, c, sheet_px[sx, sy])
    if checked < 5000:
        return f"only {checked} flat page pixels to compare"
    if wrong > checked // 200:
        x, y, c, got = first_wrong
        return f"{wrong} of {checked} page pixels are not on the sheet; page ({x}, {y}) {c} printed as {got}"
    sky = page[SKY[0], SKY[1]]
    if sky != (255, 0, 0):
        return f"the sky was not painted red on the screen: {sky}"
    for y in range(int(top + half) + 2, height):
        for x in range(width):
            if min(sheet_px[x, y]) < 250:
                return f"the lower half is not blank at ({x}, {y}): {sheet_px[x, y]}"
    return None


def main():
    suite = os.path.abspath(sys.argv[1])
    if not shutil.which("pdftoppm"):
        print("skipped: no pdftoppm (poppler-utils) to look at the printed sheet")
        return SKIP
    try:
        cups = PrivateCups().__enter__()
    except Unavailable as e:
        print(f"skipped: no cupsd ({e})")
        return SKIP
    root = tempfile.mkdtemp(prefix="brimble-cups-print-")
    try:
        out = os.path.join(root, "out")
        os.makedirs(out)
        os.chmod(out, 0o777)
        cups.add_pdf_queue(QUEUE, os.path.join(out, "page.pdf"))

        run = run_folder(suite, root)
        steps = ["click %d %d" % RED_BRUSH, "wait 600", "click %d %d" % (PAGE_X + SKY[0], PAGE_Y + SKY[1]),
                 "wait 600", "shot " + os.path.join(run, "screen.png"), "sysmenu 2", "printdlg ok", "click %d %d" % PRINT_BUTTON,
                 "wait 600"]
        with open(os.path.join(run, "steps.txt"), "w") as f:
            f.write("\n".join(steps) + "\n")
        env = dict(cups.env, BRIMBLE_BACKEND="headless", BRIMBLE_PRINTING="cups", BRIMBLE_DIR=run,
                   BRIMBLE_SCRIPT=os.path.join(run, "steps.txt"), BRIMBLE_LOG=os.path.join(run, "run.log"))
        env.pop("BRIMBLE_PRINT_OUT", None)
        subprocess.run([os.path.join(suite, "daubery")], env=env, timeout=60, check=True)
        log = open(os.path.join(run, "run.log")).read()
        for line in (f'printdlg ok "{QUEUE}"', f'print dc "{QUEUE}" -> ok', 'print start "Print Daubery"',
                     "print end"):
            if line not in log:
                print(f"FAIL: the log lacks {line!r}:\n{log}")
                return 1
        page = re.search(r"print page (\d+) (\d+)", log)
        if not page:
            print(f"FAIL: no page was ended:\n{log}")
            return 1
        print_page = (int(page.group(1)), int(page.group(2)))

        printed = wait_for_pdf(os.path.join(out, "page.pdf"), 30)
        if printed is None:
            jobs = "\n".join(line for line in cups.log().splitlines() if "[Job " in line and "envp" not in line)
            print(f"FAIL: the PDF printer put out nothing; the server's log of the job:\n{jobs[-4000:]}")
            return 1
        # What the program sent: one page on the queue's A4, not a paper of the library's choosing.
        with open(cups.document(1), "rb") as f:
            sent_pages, sent_sizes = pages_and_sizes(f.read())
        if sent_pages != 1 or not is_a4(sent_sizes):
            print(f"FAIL: the document sent has {sent_pages} pages of {sent_sizes} points, not one A4 page")
            return 1
        pages, sizes = pages_and_sizes(printed)
        if pages != 1 or not is_a4(sizes):
            print(f"FAIL: the printer put out {pages} pages of {sizes} points, not one A4 page")
            return 1
        pdf = os.path.join(root, "printed.pdf")
        with open(pdf, "wb") as f:
            f.write(printed)
        problem = check_sheet(pdf, os.path.join(run, "screen.png"), print_page, root)
        if problem:
            print(f"FAIL: {problem}")
            return 1
        print(f"one A4 page of {len(printed)} bytes printed, the page {print_page[0]}x{print_page[1]} pixels "
              "over the upper half")
        return 0
    finally:
        cups.__exit__(None, None, None)
        shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
