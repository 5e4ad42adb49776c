"""The round 40 x 40 picture buttons that every activity shares: Exit, Music and Next."""

from functools import lru_cache

from PIL import Image

import paint
from paint import Canvas

SIZE = (40, 40)

# Face colours of the buttons (top and bottom of the gradient).
FACES = {
    "exit": ((255, 120, 110), (200, 30, 40)),
    "music": ((120, 220, 255), (20, 110, 210)),
    "music_off": ((215, 215, 225), (140, 140, 155)),
    "next": ((140, 240, 120), (30, 150, 40)),
}


def _layer(c, draw):
    """Draws translucent shapes on their own layer and lays it over c; drawn on c itself they
    would replace its pixels, not shade them."""
    layer = Canvas(SIZE, (0, 0, 0, 0))
    draw(layer)
    c.image.alpha_composite(layer.image)


def _button(colours, pressed, draw_icon):
    c = Canvas(SIZE, (0, 0, 0, 0))
    top, bottom = colours
    if pressed:
        top, bottom = paint.mix(top, (0, 0, 0), 0.25), paint.mix(bottom, (0, 0, 0), 0.2)
    _layer(c, lambda l: l.ellipse((1, 2, 39, 40), (60, 40, 70, 110)))
    d = 1 if pressed else 0
    c.ellipse((1 + d, 1 + d, 38, 38), paint.OUTLINE)
    inner = Canvas((36, 36), (0, 0, 0, 0))
    inner.vgradient((0, 0, 36, 36), bottom if pressed else top, top if pressed else bottom)
    mask = Canvas((36, 36), (0, 0, 0, 0))
    mask.ellipse((0, 0, 36, 36), (255, 255, 255, 255))
    disc = inner.result()
    disc.putalpha(mask.result().getchannel("A"))
    c.paste(disc, (2.5 + d, 2.5 + d), (34, 34))
    if not pressed:
        _layer(c, lambda l: l.ellipse((9, 5, 31, 15), (255, 255, 255, 70)))
    draw_icon(c, d)
    return c


def _house(c, d):
    white, ink = (255, 255, 255), paint.OUTLINE
    c.polygon([(20 + d, 9 + d), (31 + d, 19 + d), (9 + d, 19 + d)], white, ink, 1.2)
    c.rect((12 + d, 19 + d, 28 + d, 30 + d), white, ink, 1.2)
    c.rect((18 + d, 23 + d, 22.5 + d, 30 + d), (230, 60, 60), ink, 1)


def _note(c, d, slashed=False):
    ink = (255, 255, 255) if not slashed else (90, 90, 100)
    c.ellipse((10 + d, 24 + d, 18 + d, 30 + d), ink)
    c.ellipse((21 + d, 21 + d, 29 + d, 27 + d), ink)
    c.line([(17 + d, 27 + d), (17 + d, 11 + d)], ink, 2.2)
    c.line([(28 + d, 24 + d), (28 + d, 9 + d)], ink, 2.2)
    c.polygon([(16 + d, 10 + d), (29 + d, 7 + d), (29 + d, 12 + d), (16 + d, 15 + d)], ink)
    if slashed:
        c.line([(9 + d, 9 + d), (31 + d, 31 + d)], (220, 30, 40), 3)


def _arrow(c, d):
    c.polygon([(9 + d, 16 + d), (20 + d, 16 + d), (20 + d, 10 + d), (31 + d, 20 + d), (20 + d, 30 + d),
               (20 + d, 24 + d), (9 + d, 24 + d)], (255, 255, 255), paint.OUTLINE, 1.2)


# Kinds a program adds for buttons of its own (add_kind): name -> (face colours, icon drawer).
_OWN_KINDS = {}


def add_kind(name, colours, draw_icon):
    """Adds the button kinds name and name_down in the shared look: colours are the top and bottom
    of the face, draw_icon(canvas, d) draws the icon, d being 1 when the button is pressed."""
    _OWN_KINDS[name] = (colours, draw_icon)


@lru_cache(maxsize=None)
def face(kind):
    """kind: exit, exit_down, music_on, music_off, music_down, next, next_down, or one added by
    add_kind. RGBA, clear outside the disc."""
    own = _OWN_KINDS.get(kind[:-5] if kind.endswith("_down") else kind)
    if own:
        c = _button(own[0], kind.endswith("_down"), own[1])
    elif kind.startswith("exit"):
        c = _button(FACES["exit"], kind.endswith("down"), _house)
    elif kind == "music_on":
        c = _button(FACES["music"], False, _note)
    elif kind == "music_off":
        c = _button(FACES["music_off"], False, lambda c, d: _note(c, d, True))
    elif kind == "music_down":
        c = _button(FACES["music"], True, _note)
    else:
        c = _button(FACES["next"], kind.endswith("down"), _arrow)
    return c.result()


def picture(kind, backdrop):
    """The button drawn over backdrop, the 40 x 40 crop of the picture it sits on (or one colour), as RGB.

    The pressed and the raised look of a button get the same backdrop, so a press changes the disc only."""
    if not isinstance(backdrop, Image.Image):
        backdrop = Image.new("RGB", SIZE, tuple(backdrop))
    assert backdrop.size == SIZE
    out = backdrop.convert("RGBA")
    out.alpha_composite(face(kind))
    return out.convert("RGB")
