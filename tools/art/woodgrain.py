"""Wood: planks with a gentle grain, drawn with a fixed seed so that every build gives the same bytes."""

import random

import bmpfile
import paint

# The 16-colour wood: planks of a brown 50% mix of maroon and olive, grain and joints in maroon
# and black. A 16-colour picture with wood in it is written with these mixes (bmpfile.flat16).
BROWN = bmpfile.mix50(1, 3)
MIXES = ((1, 3),)


def planks(c, box, horizontal=True, light=(226, 170, 105), dark=(196, 135, 75), seed=7, width=44, flat=False):
    """flat: the 16-colour wood, planks of the BROWN mix with a maroon grain and black joints,
    which reads as wood where soft tones would only speckle; write the picture with MIXES."""
    rng = random.Random(seed)
    x0, y0, x1, y1 = box
    c.rect(box, BROWN if flat else light)
    span = (y1 - y0) if horizontal else (x1 - x0)
    for i in range(0, int(span), width):
        tone = paint.mix(light, dark, rng.uniform(0.0, 0.35))
        if flat:
            tone = BROWN
        if horizontal:
            c.rect((x0, y0 + i, x1, min(y1, y0 + i + width)), tone)
            for _ in range(5):
                gy = y0 + i + rng.uniform(6, width - 6)
                pts = [(x, gy + 2.5 * ((x * 0.013 + rng.random() * 0.2) % 1 - 0.5)) for x in range(int(x0), int(x1) + 1, 40)]
                c.line(pts, paint.MAROON if flat else paint.mix(tone, dark, 0.6), 1)
            c.line([(x0, y0 + i), (x1, y0 + i)], paint.BLACK if flat else paint.mix(dark, (0, 0, 0), 0.35), 1.2)
        else:
            c.rect((x0 + i, y0, min(x1, x0 + i + width), y1), tone)
            c.line([(x0 + i, y0), (x0 + i, y1)], paint.BLACK if flat else paint.mix(dark, (0, 0, 0), 0.35), 1.2)
