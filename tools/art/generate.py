"""Builds the pictures, cursors, icons, sounds and song of one program of the suite.

    generate.py list PROGRAM             the art file names, one a line ("song NAME" for the song)
    generate.py build PROGRAM ART SUITE  writes them into ART/PROGRAM/ and the song into SUITE/
"""

import importlib
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import songs  # noqa: E402


def program_module(name):
    """The generator of a program is the module of its name in programs/; the build names the programs."""
    here = os.path.dirname(os.path.abspath(__file__))
    if not name.isidentifier() or not os.path.exists(os.path.join(here, "programs", name + ".py")):
        return None
    return importlib.import_module("programs." + name)


def main(argv):
    module = program_module(argv[2]) if len(argv) >= 3 else None
    if module is None or argv[1] not in ("list", "build"):
        sys.stderr.write(__doc__)
        return 2
    files = module.files()
    song = getattr(module, "SONG", None)
    if argv[1] == "list":
        for name in files:
            print(name)
        if song:
            print("song " + song)
        return 0
    if len(argv) != 5:
        sys.stderr.write(__doc__)
        return 2
    out = os.path.join(argv[3], argv[2])
    os.makedirs(out, exist_ok=True)
    os.makedirs(argv[4], exist_ok=True)
    for name, build in files.items():
        build(os.path.join(out, name))
    if song:
        songs.arrange(songs.TUNES[song], os.path.join(argv[4], song))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
