#!/usr/bin/env python3
"""Takes the colour bitmaps of the tournament's emojis from a colour emoji font and writes each as a picture source
(an SVG that holds the bitmap) for the tournament's bundle: OUT/pictures/emoji_NAME.svg. Needs fontTools.

    bake_emoji.py --font NotoColorEmoji.ttf --out build/emoji
"""

import argparse
import base64
import os
import struct
import sys

# The catalogue's pictures, in picker order: (name, code point).
EMOJIS = [
    ("grin", 0x1F600),
    ("joy", 0x1F602),
    ("heart_eyes", 0x1F60D),
    ("cool", 0x1F60E),
    ("wow", 0x1F62E),
    ("thinking", 0x1F914),
    ("cry", 0x1F622),
    ("angry", 0x1F621),
    ("sleepy", 0x1F634),
    ("thumbs_up", 0x1F44D),
    ("clap", 0x1F44F),
    ("pray", 0x1F64F),
    ("muscle", 0x1F4AA),
    ("fire", 0x1F525),
    ("party", 0x1F389),
    ("trophy", 0x1F3C6),
    ("heart", 0x2764),
    ("clover", 0x1F340),
    ("star", 0x1F31F),
]

SIZE = 64  # points a side; drawn at twice that


def png_size(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    return struct.unpack(">II", data[16:24])


def bitmaps(font_path):
    from fontTools.ttLib import TTFont

    font = TTFont(font_path, lazy=True)
    cmap = font.getBestCmap()
    strikes = font["CBDT"].strikeData
    # The largest strike has the sharpest bitmaps.
    strike = max(strikes, key=lambda s: max((len(g.imageData) for g in s.values()), default=0))
    for name, code in EMOJIS:
        glyph = cmap.get(code)
        if glyph is None or glyph not in strike:
            raise KeyError("the font has no colour bitmap for U+%04X (%s)" % (code, name))
        yield name, strike[glyph].imageData


def svg(png):
    width, height = png_size(png)
    # Kept in proportion inside the square, centred.
    scale = SIZE / max(width, height)
    w, h = width * scale, height * scale
    return ('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="%d" '
            'height="%d" data-scale="2"><image x="%.3f" y="%.3f" width="%.3f" height="%.3f" '
            'xlink:href="data:image/png;base64,%s"/></svg>\n'
            % (SIZE, SIZE, (SIZE - w) / 2, (SIZE - h) / 2, w, h, base64.b64encode(png).decode("ascii")))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--font", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    folder = os.path.join(args.out, "pictures")
    os.makedirs(folder, exist_ok=True)
    for name, png in bitmaps(args.font):
        path = os.path.join(folder, "emoji_%s.svg" % name)
        text = svg(png)
        old = None
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                old = f.read()
        # Rewritten only when it changes, so that a configure bakes nothing again.
        if old != text:
            with open(path, "w", encoding="utf-8", newline="\n") as f:
                f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
