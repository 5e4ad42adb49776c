#!/usr/bin/env python3
"""Writes the seed templates of the dialog fuzzer into corpus/: the forms the resource compiler
makes (a radio-button picker with a font, classes by atom and by name) and the odd ones a damaged
file could hold (extra control data, ordinals for texts, a child dialog, the extended form)."""
import os
import struct

WS_POPUP, WS_CHILD, WS_VISIBLE, WS_DLGFRAME, WS_CAPTION = 0x80000000, 0x40000000, 0x10000000, 0x00400000, 0x00C00000
WS_GROUP, WS_TABSTOP, WS_DISABLED = 0x00020000, 0x00010000, 0x08000000
DS_SETFONT, DS_MODALFRAME, DS_CENTER = 0x40, 0x80, 0x800
BS_PUSHBUTTON, BS_DEFPUSHBUTTON, BS_AUTORADIOBUTTON, BS_AUTOCHECKBOX, BS_OWNERDRAW = 0, 1, 9, 3, 11
BUTTON, STATIC = 0x80, 0x82


def text(s):
    return s.encode("utf-16-le") + b"\0\0"


def name(value):
    if value is None:
        return b"\0\0"
    if isinstance(value, int):
        return struct.pack("<HH", 0xFFFF, value)
    return text(value)


def align(data):
    return data + b"\0" * (-len(data) % 4)


def template(style, rect, title, items, font=None, menu=None, klass=None, ex_style=0):
    data = struct.pack("<IIH4h", style | (DS_SETFONT if font else 0), ex_style, len(items), *rect)
    data += name(menu) + name(klass) + text(title)
    if font:
        data += struct.pack("<H", font[0]) + text(font[1])
    for item in items:
        style_, rect_, id_, class_, title_ = item[:5]
        extra = item[5] if len(item) > 5 else b""
        data = align(data)
        data += struct.pack("<II4hH", style_, 0, *rect_, id_) + name(class_) + name(title_)
        data += struct.pack("<H", len(extra)) + extra
    return data


child = WS_CHILD | WS_VISIBLE
seeds = {
    "picker.bin": template(WS_POPUP | WS_DLGFRAME, (72, 15, 84, 70), "", [
        (child | BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP, (5, 5, 79, 12), 100, BUTTON, "One"),
        (child | BS_AUTORADIOBUTTON | WS_TABSTOP, (5, 20, 79, 12), 101, BUTTON, "Two"),
        (child | BS_AUTORADIOBUTTON | WS_TABSTOP, (5, 35, 79, 12), 102, BUTTON, "Three"),
        (child | BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, (27, 52, 24, 14), 111, BUTTON, "OK"),
    ], font=(8, "System")),
    "named-classes.bin": template(WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_CENTER | WS_VISIBLE, (0, 0, 160, 90),
                                  "Named", [
        (child | WS_TABSTOP, (10, 10, 60, 14), 1, "Button", "&OK"),
        (child | WS_TABSTOP, (80, 10, 60, 14), 2, "button", "&Cancel"),
        (child, (10, 40, 140, 30), 0xFFFF, "Static", "Some &text"),
        (child | BS_AUTOCHECKBOX | WS_TABSTOP | WS_DISABLED, (10, 70, 80, 12), 7, BUTTON, "Off"),
        (child, (100, 70, 40, 12), 8, "NoSuchClass", "gone"),
    ]),
    "ordinals-and-extra.bin": template(WS_POPUP, (-20, -20, 30000, -5), "x" * 40, [
        (child | BS_OWNERDRAW, (0, 0, 40, 40), 55, BUTTON, 3, b"\1\2\3\4\5"),
        (child, (0, 0, 0, 0), 56, STATIC, None),
        (child | WS_GROUP, (1, 1, 1, 1), 57, BUTTON, "", b"\0" * 9),
    ], menu=5, klass="Cls"),
    "child.bin": template(WS_CHILD | WS_VISIBLE, (5, 5, 50, 50), "Child", [
        (child | WS_TABSTOP | WS_GROUP, (0, 0, 20, 10), 1, BUTTON, "A"),
        (child | WS_TABSTOP | WS_GROUP, (0, 12, 20, 10), 2, BUTTON, "B"),
    ]),
    "no-items.bin": template(WS_POPUP | WS_VISIBLE, (0, 0, 10, 10), "", []),
    "extended.bin": struct.pack("<HHIII", 1, 0xFFFF, 0, 0, WS_POPUP) + b"\0" * 20,
}

here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus")
os.makedirs(here, exist_ok=True)
for file_name, data in seeds.items():
    with open(os.path.join(here, file_name), "wb") as f:
        f.write(data)
    # A template cut off in the middle as well: the reader must refuse it.
    if file_name == "picker.bin":
        with open(os.path.join(here, "picker-cut.bin"), "wb") as f:
            f.write(data[: len(data) // 2])
