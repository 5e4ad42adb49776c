"""The alphabet book's word libraries as the program finds them.

Every library that the shipped quibbet.INI lists lies in the suite folder and holds: its category
picture under the first four characters of its name (100 x 40, olive around (2, 2), and all of its
olive one region that the highlight's flood fill reaches); the 26 words A to Z as strings 20 to 45,
each starting with its letter and short enough for the book; and, found by the program's naming
rules from each word, a 200 x 140 picture and a sound that is trimmed and at the book's loudness.

    check_quibbet_art.py SUITE_FOLDER
"""

import configparser
import io
import math
import os
import struct
import sys
import wave

from PIL import Image

RT_BITMAP, RT_STRING = 2, 6
OLIVE = (128, 128, 0)
BUILT_IN = ["abmp.dll", "fbmp.dll", "pbmp.dll", "tbmp.dll"]


def picture_name(word):
    """The first eight characters, each space made "0"."""
    return word[:8].replace(" ", "0")


def sound_name(word):
    """Up to the first space, at most eight characters."""
    return word.split(" ")[0][:8]


def read_library(path):
    """{(type, NAME): bytes} of a compiled resource library; names upper-cased, as looked up."""
    data = open(path, "rb").read()
    if data[:4] != b"BRES":
        raise ValueError(f"{path}: not a resource library")
    count, = struct.unpack_from("<I", data, 8)

    def ident(at):
        value, length = struct.unpack_from("<II", data, at)
        return value if length == 0 else data[value:value + length].decode("ascii").upper()

    resources = {}
    for i in range(count):
        at = 16 + 24 * i
        off, size = struct.unpack_from("<II", data, at + 16)
        resources[(ident(at), ident(at + 8))] = data[off:off + size]
    return resources


def strings(resources):
    """{id: text} of the string blocks (16 counted UTF-16 strings each)."""
    table = {}
    for (kind, block), data in resources.items():
        if kind != RT_STRING:
            continue
        at = 0
        for k in range(16):
            length, = struct.unpack_from("<H", data, at)
            at += 2
            if length:
                table[(block - 1) * 16 + k] = data[at:at + 2 * length].decode("utf-16-le")
            at += 2 * length
    return table


def bitmap(data):
    """A BITMAP resource (a DIB without its file header) as a PIL image."""
    header_size, = struct.unpack_from("<I", data, 0)
    bits, = struct.unpack_from("<H", data, 14)
    used, = struct.unpack_from("<I", data, 32)
    colours = used or (1 << bits if bits <= 8 else 0)
    offset = 14 + header_size + 4 * colours
    header = b"BM" + struct.pack("<IHHI", 14 + len(data), 0, 0, offset)
    return Image.open(io.BytesIO(header + data)).convert("RGB")


def olive_regions(picture):
    """(olive pixels reached from (2, 2) by a 4-connected fill, all olive pixels)."""
    pixels = picture.load()
    w, h = picture.size
    olive = {(x, y) for y in range(h) for x in range(w) if pixels[x, y] == OLIVE}
    reached, todo = set(), [(2, 2)] if (2, 2) in olive else []
    while todo:
        p = todo.pop()
        if p in reached or p not in olive:
            continue
        reached.add(p)
        x, y = p
        todo += [(x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)]
    return reached, olive


def check_sound(data, where):
    problems = []
    with wave.open(io.BytesIO(data)) as w:
        if (w.getnchannels(), w.getsampwidth()) != (1, 2):
            return [f"{where}: not 16-bit mono"]
        rate = w.getframerate()
        samples = struct.unpack(f"<{w.getnframes()}h", w.readframes(w.getnframes()))
    seconds = len(samples) / rate
    if not 0.15 <= seconds <= 2.5:
        problems.append(f"{where}: {seconds:.2f} s long")
    peak = max(abs(s) for s in samples) / 32768
    if peak > 0.95:
        problems.append(f"{where}: peak {peak:.2f}")
    frame = rate // 50
    levels = []
    for i in range(0, len(samples) - frame + 1, frame):
        chunk = samples[i:i + frame]
        levels.append(math.sqrt(sum(s * s for s in chunk) / frame) / 32768)
    loud = sorted(levels)[len(levels) // 3:]
    rms_db = 20 * math.log10(max(math.sqrt(sum(v * v for v in loud) / len(loud)), 1e-9))
    if not -20 <= rms_db <= -10:
        problems.append(f"{where}: loudness {rms_db:.1f} dBFS")
    # Trimmed: the voice starts and ends within a tenth of a second of the file's ends (the quiet
    # release of a final "t" or "k" counts as voice).
    voiced = [i for i, v in enumerate(levels) if v > 0.003]
    if not voiced or voiced[0] * 0.02 > 0.1 or (len(levels) - 1 - voiced[-1]) * 0.02 > 0.1:
        problems.append(f"{where}: not trimmed")
    return problems


def check_library(path, file_name):
    problems = []
    resources = read_library(path)
    stem = file_name[:4].upper()
    button = resources.get((RT_BITMAP, stem))
    if button is None:
        return [f"{file_name}: no category picture {stem}"]
    picture = bitmap(button)
    if picture.size != (100, 40):
        problems.append(f"{file_name}: category picture is {picture.size}")
    reached, olive = olive_regions(picture)
    if not reached:
        problems.append(f"{file_name}: (2, 2) of the category picture is not olive")
    elif reached != olive:
        problems.append(f"{file_name}: {len(olive - reached)} olive pixels the highlight does not reach")
    if len(olive) < 1000:
        problems.append(f"{file_name}: only {len(olive)} olive pixels around the picture")

    table = strings(resources)
    for letter in range(26):
        word = table.get(20 + letter)
        where = f"{file_name} {chr(65 + letter)}"
        if not word:
            problems.append(f"{where}: no word")
            continue
        if word[0].upper() != chr(65 + letter) or len(word) > 17:
            problems.append(f"{where}: '{word}' does not fit its letter or the book")
        image = resources.get((RT_BITMAP, picture_name(word).upper()))
        if image is None:
            problems.append(f"{where}: no picture {picture_name(word)} for '{word}'")
        elif bitmap(image).size != (200, 140):
            problems.append(f"{where}: picture of '{word}' is {bitmap(image).size}")
        sound = resources.get(("WAVE", sound_name(word).upper()))
        if sound is None:
            problems.append(f"{where}: no sound {sound_name(word)} for '{word}'")
        else:
            problems += check_sound(sound, f"{where} sound of '{word}'")
    return problems


def main(argv):
    suite = argv[1]
    config = configparser.ConfigParser()
    config.optionxform = str
    config.read(os.path.join(suite, "quibbet.INI"))
    section = config["LIBRARIES"]
    count = int(section["NUMLIB"])
    names = [section[f"LIB{i}"] for i in range(count)]
    problems = []
    if len(names) <= 4:
        problems.append(f"only {len(names)} libraries: the category bar does not scroll")
    if names[:4] != BUILT_IN:
        problems.append(f"the list does not start with the built-in libraries: {names[:4]}")
    for name in names:
        if len(name) > 8:
            problems.append(f"{name}: the program reads only eight characters of a name")
        path = os.path.join(suite, name)
        if not os.path.exists(path):
            problems.append(f"{name}: missing from the suite folder")
            continue
        problems += check_library(path, name)
    for line in problems:
        print(line)
    print(f"{len(names)} libraries, {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
