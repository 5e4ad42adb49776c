"""The alphabet book: its frame (background, letter buttons, Music and Exit, the bird and the icon)
and its word libraries (a category picture, 26 words, a picture and a spoken sound for each word)."""

import os
from functools import lru_cache

from PIL import Image, ImageFilter

import bmpfile
import cursors
import paint
import voice
from paint import Canvas
from programs.common import button16, button24, depths
from programs import numbolo
from programs.quibbet_drawings import DRAWINGS

SONG = "quibbet.mid"

# Bitmap numbers of the Music and Exit pictures, their look and where they lie on the background.
MUSIC, EXIT = (550, 43), (52, 43)
BUTTONS = {105: ("music_off", MUSIC), 106: ("music_down", MUSIC), 108: ("music_on", MUSIC),
           119: ("exit_down", EXIT), 120: ("exit", EXIT)}


def _tones(flat):
    """Page, letters, cover, inside of the cover, shelf, shelf top: flat standard colours for the
    16-colour pictures."""
    if flat:
        return (paint.WHITE, [paint.SILVER] * 4, paint.NAVY, paint.TEAL, paint.OLIVE, paint.YELLOW)
    return (None, [(255, 190, 190), (190, 210, 255), (190, 240, 190), (255, 200, 240)],
            (60, 120, 220), (90, 160, 240), (200, 130, 60), (230, 170, 100))


@lru_cache(maxsize=None)
def background(flat=False):
    page, letters, cover, inside, shelf, shelf_top = _tones(flat)
    c = Canvas((640, 450), flat=flat)
    if flat:
        c.rect((0, 0, 640, 450), page)
    else:
        c.vgradient((0, 0, 640, 450), (255, 250, 200), (255, 215, 120))
    # Big faint letters scattered on the page, outside the buttons and the pop-up.
    for (x, y, letter), colour in zip(((20, 420, "a"), (600, 425, "z"), (320, 420, "m"), (610, 60, "q")), letters):
        c.text((x, y), letter, 34, colour, font=paint.SERIF_BOLD)
    # The book: a cover behind the letters and a bright page for the pop-up in the middle.
    c.rounded((40, 86, 603, 414), 14, cover, paint.OUTLINE, 2)
    c.rounded((46, 92, 597, 408), 10, inside)
    c.rounded((206, 94, 434, 278), 10, (255, 255, 255), paint.OUTLINE, 1.5)
    c.line([(320, 96), (320, 276)], paint.SILVER if flat else (230, 230, 240), 1)
    # The category shelf along the top.
    c.rounded((96, 36, 545, 88), 10, shelf, paint.OUTLINE, 2)
    c.rounded((100, 40, 541, 84), 8, shelf_top)
    c.text((320, 18), "QUIBBET", 22, (0, 0, 160), outline=(255, 255, 255), stroke=2)
    return c.rgb()


@lru_cache(maxsize=None)
def letter_button(pressed, flat=False):
    """A wooden letter tile on the inside of the cover; the program writes the letter on a yellow
    box in its middle."""
    c = Canvas((75, 60), _tones(flat)[3] + (255,), flat)
    if flat:
        edge, face, top = paint.OLIVE, paint.YELLOW, paint.YELLOW
    elif pressed:
        edge, face, top = (170, 100, 40), (220, 150, 80), (235, 170, 100)
    else:
        edge, face, top = (150, 85, 30), (255, 200, 130), (245, 180, 105)
    if pressed:
        c.rounded((1, 1, 74, 59), 9, edge, paint.OUTLINE, 1.5)
        c.rounded((4, 4, 72, 57), 7, face)
        c.rounded((6, 6, 72, 57), 6, top)
    else:
        c.rounded((1, 1, 74, 59), 9, edge, paint.OUTLINE, 1.5)
        c.rounded((3, 3, 70, 54), 7, face)
        c.rounded((5, 5, 70, 54), 6, top)
    return c.rgb()


def icon(path):
    images = []
    for size in (32, 16):
        c = Canvas((size, size), (0, 0, 0, 0))
        c.emoji("\U0001F4D6", (0, 0, size, size))
        images.append(c.result())
    cursors.write_icon(path, images)


# The word libraries, in the order of the category bar. Each: its file, the emoji of its category
# button, the tones of its pages (top and bottom of the sky, the floor), and its words A to Z. A
# word's picture is an emoji, a list of emoji placed in the picture, or one of our drawings
# ("draw:name"); a third item is what the voice says when it differs from the word.
LIBRARIES = [
    ("abmp.dll", ("\U0001F436", "\U0001F431"), ((215, 240, 255), (240, 250, 230), (170, 215, 120)), [
        ("ant", "\U0001F41C"), ("bear", "\U0001F43B"), ("cat", "\U0001F408"), ("dog", "\U0001F415"),
        ("elephant", "\U0001F418"), ("frog", "\U0001F438"), ("giraffe", "\U0001F992"), ("horse", "\U0001F40E"),
        ("iguana", "\U0001F98E"), ("jellyfish", "\U0001FABC"), ("kangaroo", "\U0001F998"), ("lion", "\U0001F981"),
        ("monkey", "\U0001F412"), ("nanny goat", "\U0001F410"), ("owl", "\U0001F989"), ("pig", "\U0001F416"),
        ("queen bee", [("\U0001F41D", (34, 30, 156, 126)), ("\U0001F451", (44, 8, 92, 46))]),
        ("rabbit", "\U0001F407"), ("snake", "\U0001F40D"), ("tiger", "\U0001F405"), ("unicorn", "\U0001F984"),
        ("vampire bat", "\U0001F987"), ("whale", "\U0001F40B"), ("x-ray fish", "draw:x_ray_fish", "x ray fish"),
        ("yak", "\U0001F9AC"), ("zebra", "\U0001F993"),
    ]),
    ("fbmp.dll", ("\U0001F34E", "\U0001F355"), ((255, 245, 220), (255, 235, 200), (230, 190, 140)), [
        ("apple", "\U0001F34E"), ("banana", "\U0001F34C"), ("carrot", "\U0001F955"), ("doughnut", "\U0001F369"),
        ("egg", "\U0001F95A"), ("french fries", "\U0001F35F"), ("grapes", "\U0001F347"), ("hot dog", "\U0001F32D"),
        ("ice cream", "\U0001F366"), ("juice", "\U0001F9C3"), ("kiwi", "\U0001F95D"), ("lemon", "\U0001F34B"),
        ("milk", "\U0001F95B"), ("noodles", "\U0001F35C"), ("orange", "\U0001F34A"), ("pizza", "\U0001F355"),
        ("quesadilla", "draw:quesadilla", "kay suh dee uh"), ("rice", "\U0001F35A"),
        ("strawberry", "\U0001F353"), ("tomato", "\U0001F345"),
        ("upside down cake", "draw:upside_down_cake"),
        ("vegetables", [("\U0001F966", (16, 24, 86, 110)), ("\U0001F955", (66, 14, 130, 118)),
                        ("\U0001F33D", (112, 22, 180, 112))]),
        ("watermelon", "\U0001F349"),
        ("xmas cookie", [("\U0001F36A", (20, 20, 120, 120)), ("\U0001F384", (110, 10, 176, 110))], "ex mas cookie"),
        ("yogurt", "draw:yogurt"),
        ("zucchini", [("\U0001F952", (20, 16, 170, 120)), ("\U0001F33C", (136, 12, 176, 52))]),
    ]),
    ("pbmp.dll", ("\U0001F467", "\U0001F466"), ((225, 235, 255), (245, 240, 255), (200, 200, 235)), [
        ("astronaut", "\U0001F9D1\u200D\U0001F680"), ("baby", "\U0001F476"), ("cowboy", "\U0001F920"),
        ("doctor", "\U0001F9D1\u200D\u2695\uFE0F"), ("elf", "\U0001F9DD"),
        ("firefighter", "\U0001F9D1\u200D\U0001F692"), ("girl", "\U0001F467"), ("horse rider", "\U0001F3C7"),
        ("inventor", [("\U0001F9D1\u200D\U0001F52C", (24, 14, 134, 124)), ("\U0001F4A1", (128, 6, 176, 62))]),
        ("juggler", "\U0001F939"), ("king", "\U0001F934"),
        ("lifeguard", [("\U0001F3CA", (14, 50, 120, 122)), ("\U0001F6DF", (110, 14, 180, 84))]),
        ("mermaid", "\U0001F9DC\u200D\u2640\uFE0F"), ("ninja", "\U0001F977"), ("old man", "\U0001F474"),
        ("police officer", "\U0001F46E"), ("queen", "\U0001F478"), ("runner", "\U0001F3C3"), ("Santa", "\U0001F385"),
        ("teacher", "\U0001F9D1\u200D\U0001F3EB"), ("uncle", "\U0001F9D4"),
        ("vet", [("\U0001F9D1\u200D\u2695\uFE0F", (14, 10, 124, 124)), ("\U0001F436", (112, 60, 178, 122))]),
        ("wizard", "\U0001F9D9"), ("xylophone player", "draw:xylophone_player"), ("yoga teacher", "\U0001F9D8"),
        ("zookeeper", [("\U0001F9D1\u200D\U0001F33E", (14, 10, 124, 124)), ("\U0001F993", (112, 50, 180, 122))], "zoo keeper"),
    ]),
    ("tbmp.dll", ("\U0001F697", "\U0001F9F8"), ((240, 230, 255), (250, 245, 255), (210, 195, 235)), [
        ("airplane", "\u2708\uFE0F"), ("balloon", "\U0001F388"), ("car", "\U0001F697"), ("drum", "\U0001F941"),
        ("electric guitar", "\U0001F3B8"), ("fire truck", "\U0001F692"), ("gift", "\U0001F381"),
        ("helicopter", "\U0001F681"), ("ice skates", "\u26F8\uFE0F"), ("jigsaw puzzle", "\U0001F9E9"),
        ("key", "\U0001F511"), ("ladder", "\U0001FA9C"), ("magnet", "\U0001F9F2"), ("nesting dolls", "\U0001FA86"),
        ("ornament", "draw:ornament"), ("piano", "\U0001F3B9"), ("quarter", "draw:quarter"), ("robot", "\U0001F916"),
        ("scooter", "\U0001F6F4"), ("teddy bear", "\U0001F9F8"), ("ukulele", "draw:ukulele"),
        ("violin", "\U0001F3BB"), ("watch", "\u231A"), ("x-ray", "\U0001FA7B", "x ray"), ("yo-yo", "\U0001FA80", "yo yo"),
        ("zero", "draw:zero"),
    ]),
    ("nbmp.dll", ("\U0001F333", "\u2600\uFE0F"), ((170, 215, 255), (225, 240, 255), (150, 205, 110)), [
        ("acorn", "draw:acorn"), ("beach", "\U0001F3D6\uFE0F"), ("cloud", "\u2601\uFE0F"), ("daisy", "\U0001F33C"),
        ("earth", "\U0001F30D"),
        ("forest", [("\U0001F332", (10, 20, 80, 120)), ("\U0001F333", (60, 8, 140, 124)),
                    ("\U0001F332", (118, 20, 184, 120))]),
        ("grass", "draw:grass"), ("hill", "draw:hill"), ("island", "\U0001F3DD\uFE0F"),
        ("jungle", [("\U0001F334", (6, 8, 84, 124)), ("\U0001F33F", (70, 60, 124, 124)),
                    ("\U0001F412", (76, 20, 130, 74)), ("\U0001F334", (110, 4, 188, 124))]),
        ("kite", "\U0001FA81"), ("leaf", "\U0001F341"), ("mountain", "\u26F0\uFE0F"), ("nest", "\U0001FABA"),
        ("ocean", "\U0001F30A"), ("planet", "\U0001FA90"), ("quarter moon", "\U0001F313"),
        ("rainbow", "\U0001F308"), ("sun", "\u2600\uFE0F"), ("tree", "\U0001F333"), ("umbrella", "\u2614"),
        ("volcano", "\U0001F30B"), ("waterfall", "draw:waterfall"), ("xmas tree", "\U0001F384", "ex mas tree"),
        ("yacht", "\u26F5"),
        ("zoo", [("\U0001F992", (14, 6, 80, 110)), ("\U0001F981", (62, 40, 130, 110)),
                 ("\U0001F993", (116, 24, 184, 110))]),
    ]),
    ("hbmp.dll", ("\U0001F3E0", "\U0001F6CF\uFE0F"), ((255, 235, 225), (255, 245, 238), (215, 175, 140)), [
        ("alarm clock", "\u23F0"), ("bed", "\U0001F6CF\uFE0F"), ("cup", "\u2615"), ("doorbell", [("\U0001F6AA", (30, 8, 118, 124)), ("\U0001F514", (112, 20, 170, 78))]),
        ("envelope", "\u2709\uFE0F"), ("frying pan", "\U0001F373"), ("glasses", "\U0001F453"),
        ("house", "\U0001F3E0"), ("iron", "draw:iron"), ("jar", "\U0001FAD9"), ("kettle", "draw:kettle"),
        ("light bulb", "\U0001F4A1"), ("mirror", "\U0001FA9E"), ("needle", "\U0001FAA1"), ("oven", "draw:oven"),
        ("plate", "\U0001F37D\uFE0F"), ("quilt", "draw:quilt"), ("radio", "\U0001F4FB"), ("spoon", "\U0001F944"),
        ("toothbrush", "\U0001FAA5"), ("underwear", "\U0001FA72"), ("vase", "draw:vase"), ("window", "\U0001FA9F"),
        ("xylophone", "draw:xylophone"), ("yarn", "\U0001F9F6"), ("zipper", "draw:zipper"),
    ]),
]

WORD_PICTURE = (200, 140)
# The pop-up's frame hides the last few columns and rows of the picture, so the figure is centred
# on what shows.
FIGURE_BOX = (16, 8, 178, 122)
CATEGORY_PICTURE = (100, 40)
CATEGORY_BACKGROUND = (128, 128, 0)


def picture_name(word):
    """The program's rule: the first eight characters, each space made "0"."""
    return word[:8].replace(" ", "0")


def sound_name(word):
    """The program's rule: up to the first space, at most eight characters."""
    return word.split(" ")[0][:8]


def library_stem(file_name):
    return file_name.split(".")[0]


def library(file_name):
    """(category emoji, tones, words) of a library."""
    return next(entry[1:] for entry in LIBRARIES if entry[0] == file_name)


@lru_cache(maxsize=None)
def word_picture(file_name, word):
    _, (sky, low, floor), words = library(file_name)
    recipe = next(entry[1] for entry in words if entry[0] == word)
    c = Canvas(WORD_PICTURE)
    c.vgradient((0, 0) + WORD_PICTURE, sky, low)
    c.ellipse((24, 100, 170, 132), floor)
    if isinstance(recipe, list):
        for char, box in recipe:
            c.emoji(char, box, shadow=True)
    elif recipe.startswith("draw:"):
        DRAWINGS[recipe[5:]](c, FIGURE_BOX)
    else:
        c.emoji(recipe, FIGURE_BOX, shadow=True)
    return c.rgb()


def _sticker(char, box):
    """An emoji on a white sticker with a dark edge: (the emoji, the sticker's mask, the edge's mask).
    Both masks are hard, so the olive around the sticker stays one exact colour that the highlight's
    flood fill reaches everywhere."""
    layer = Canvas(CATEGORY_PICTURE, (0, 0, 0, 0))
    layer.emoji(char, box)
    figure = layer.result()
    inside = figure.getchannel("A").point(lambda a: 255 if a > 60 else 0)
    white = inside.filter(ImageFilter.MaxFilter(5))
    edge = white.filter(ImageFilter.MaxFilter(3))
    return figure, white, edge


@lru_cache(maxsize=None)
def category_picture(file_name):
    chars = library(file_name)[0]
    picture = Image.new("RGB", CATEGORY_PICTURE, CATEGORY_BACKGROUND)
    boxes = [(14, 5, 46, 35), (54, 5, 86, 35)] if len(chars) == 2 else [(34, 5, 66, 35)]
    stickers = Image.new("L", CATEGORY_PICTURE, 0)
    for char, box in zip(chars, boxes):
        figure, white, edge = _sticker(char, box)
        picture.paste((60, 40, 30), (0, 0), edge)
        picture.paste((255, 255, 255), (0, 0), white)
        rgba = picture.convert("RGBA")
        rgba.alpha_composite(figure)
        picture = rgba.convert("RGB")
        stickers.paste(255, (0, 0), edge)
    # No pixel of a sticker may share the background's colour, or the fill would leave it olive.
    pixels, inside = picture.load(), stickers.load()
    for y in range(picture.height):
        for x in range(picture.width):
            if inside[x, y] and pixels[x, y] == CATEGORY_BACKGROUND:
                pixels[x, y] = (129, 128, 0)
    return picture


def library_script(file_name):
    """The resource script of a library: its category picture, words, pictures and sounds."""
    stem = library_stem(file_name)
    words = library(file_name)[2]
    lines = [f"/* Word library {file_name}: its category picture, the words of A to Z, a picture and a sound for",
             "   each word. Written by tools/art/programs/quibbet.py. */",
             '#include "quibbet.h"', "", f'{stem} BITMAP "{stem}/{stem}.bmp"', "", "STRINGTABLE", "{"]
    for i, entry in enumerate(words):
        lines.append(f'    STR_WORD + {i}, "{entry[0]}"')
    lines += ["}", ""]
    for entry in words:
        lines.append(f'{picture_name(entry[0])} BITMAP "{stem}/{picture_name(entry[0])}.bmp"')
        lines.append(f'{sound_name(entry[0])} WAVE "{stem}/{sound_name(entry[0])}.wav"')
    return "\n".join(lines) + "\n"


def _in_folder(write):
    def build(path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        write(path)
    return build


def _write_text(text):
    def write(path):
        with open(path, "w") as f:
            f.write(text)
    return write


def library_files(f):
    for file_name, _, _, words in LIBRARIES:
        stem = library_stem(file_name)
        f[f"{stem}.rc"] = _write_text(library_script(file_name))
        f[f"{stem}/{stem}.bmp"] = _in_folder(lambda path, n=file_name: bmpfile.write24(path, category_picture(n)))
        for entry in words:
            word, said = entry[0], entry[2] if len(entry) > 2 else entry[0]
            f[f"{stem}/{picture_name(word)}.bmp"] = _in_folder(
                lambda path, n=file_name, w=word: bmpfile.write8(path, word_picture(n, w)))
            f[f"{stem}/{sound_name(word)}.wav"] = _in_folder(lambda path, s=said: voice.speak(s, path))


def files():
    f = {}
    depths(f, "back4.bmp", "back24.bmp", background)
    depths(f, "letter_up4.bmp", "letter_up24.bmp", lambda flat: letter_button(False, flat))
    depths(f, "letter_down4.bmp", "letter_down24.bmp", lambda flat: letter_button(True, flat))
    for number, (kind, pos) in BUTTONS.items():
        f[f"b{number}_4.bmp"] = button16(kind, lambda: background(True), pos)
        f[f"b{number}_24.bmp"] = button24(kind, background, pos)
    f["bird.cur"] = numbolo.bird_cursor
    f["quibbet.ico"] = icon
    library_files(f)
    return f
