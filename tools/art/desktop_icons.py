"""Writes the launcher's icon at the sizes of the desktop's icon theme.

    desktop_icons.py list        the file names, one a line
    desktop_icons.py build OUT   writes OUT/NxN.png for every size
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from programs import brimble  # noqa: E402

# The sizes of the hicolor theme's application icons that desktops look for.
SIZES = (16, 22, 24, 32, 48, 64, 128, 256)


def name(size):
    return f"{size}x{size}.png"


def main(argv):
    if len(argv) == 2 and argv[1] == "list":
        for size in SIZES:
            print(name(size))
        return 0
    if len(argv) != 3 or argv[1] != "build":
        sys.stderr.write(__doc__)
        return 2
    os.makedirs(argv[2], exist_ok=True)
    for size in SIZES:
        brimble.icon_picture(size).save(os.path.join(argv[2], name(size)), optimize=True)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
