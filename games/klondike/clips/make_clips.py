#!/usr/bin/env python3
"""Draws the how-to-play clips of Klondike frame by frame, from the game's own card pictures, and has them encoded.

Each clip is a short scene on the felt: cards slide, flip and fly as a finger drags and taps. A frame is one SVG
(the card art inlined), rendered with rsvg-convert; the encoder makes an MP4 of the frames.

    make_clips.py --pictures DIR [--pictures DIR ...] --encoder PROGRAM [--run-with=WORD ...] --out DIR [--work DIR]
                  [--only NAME]

--run-with words go before the encoder's name, in order: an emulator for an encoder built for another processor.
"""

import argparse
import concurrent.futures
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile

WIDTH, HEIGHT = 400, 230  # points; frames are drawn at twice this
SCALE = 2
FPS = 20
CARD_W, CARD_H = 70, 98
FAN = 22  # how far a face-up card shows below the one it lies on
RED_INK, BLACK_INK = "#e0344f", "#1d2340"
SUITS = ["clubs", "diamonds", "hearts", "spades"]
RANKS = ["A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"]


def card(suit, rank):
    return SUITS.index(suit) * 13 + rank - 1


# ---------------------------------------------------------------- pictures


class Pictures:
    """The SVG pictures of the asset folders, inlined into frames with their ids made unique."""

    def __init__(self, folders):
        self.files = {}
        for folder in folders:
            for name in os.listdir(folder):
                if name.endswith(".svg"):
                    self.files[name[:-4]] = os.path.join(folder, name)
        self.cache = {}
        self.uses = 0

    def body(self, name):
        if name not in self.cache:
            with open(self.files[name], encoding="utf-8") as f:
                text = f.read()
            root = re.search(r"<svg\b([^>]*)>(.*)</svg>", text, re.S)
            view = re.search(r'viewBox="([^"]+)"', root.group(1)).group(1)
            self.cache[name] = (view, root.group(2))
        return self.cache[name]

    def place(self, name, x, y, w, h, extra=""):
        view, inner = self.body(name)
        self.uses += 1
        prefix = f"u{self.uses}_"
        inner = re.sub(r'id="([^"]+)"', lambda m: f'id="{prefix}{m.group(1)}"', inner)
        inner = re.sub(r"url\(#([^)]+)\)", lambda m: f"url(#{prefix}{m.group(1)})", inner)
        inner = re.sub(r'href="#([^"]+)"', lambda m: f'href="#{prefix}{m.group(1)}"', inner)
        return (f'<svg x="{x:.2f}" y="{y:.2f}" width="{w:.2f}" height="{h:.2f}" viewBox="{view}" '
                f'preserveAspectRatio="none" {extra}>{inner}</svg>')


# ---------------------------------------------------------------- drawing


def ease_out(t):
    t = min(max(t, 0.0), 1.0)
    return 1 - (1 - t) ** 3


def ease_in_out(t):
    t = min(max(t, 0.0), 1.0)
    return t * t * (3 - 2 * t)


def lerp(a, b, t):
    return a + (b - a) * t


def span(t, start, length):
    """0 before `start`, 1 after `start + length`, eased in between."""
    return ease_in_out((t - start) / length)


class Frame:
    def __init__(self, pictures):
        self.pictures = pictures
        self.parts = []

    def felt(self):
        self.parts.append(
            '<defs><radialGradient id="felt" cx="0.5" cy="0.4" r="0.8">'
            '<stop offset="0" stop-color="#1fa07e"/><stop offset="0.6" stop-color="#137a62"/>'
            '<stop offset="1" stop-color="#0a4336"/></radialGradient>'
            '<filter id="soft" x="-30%" y="-30%" width="160%" height="160%"><feGaussianBlur stdDeviation="3"/></filter>'
            '</defs>'
            f'<rect width="{WIDTH}" height="{HEIGHT}" fill="url(#felt)"/>')

    def slot(self, x, y, label=""):
        self.parts.append(f'<rect x="{x:.2f}" y="{y:.2f}" width="{CARD_W}" height="{CARD_H}" rx="7" fill="#000000" '
                          f'fill-opacity="0.16" stroke="#ffffff" stroke-opacity="0.35" stroke-width="1.5" '
                          f'stroke-dasharray="5 4"/>')
        if label:
            self.text(x + CARD_W / 2, y + CARD_H / 2 + 9, label, 26, "#ffffff", opacity=0.35)

    def text(self, x, y, value, size, colour, weight=700, opacity=1.0, anchor="middle"):
        self.parts.append(f'<text x="{x:.2f}" y="{y:.2f}" font-family="Inter" font-weight="{weight}" '
                          f'font-size="{size}" fill="{colour}" fill-opacity="{opacity:.3f}" '
                          f'text-anchor="{anchor}">{value}</text>')

    def card(self, value, x, y, face_up=True, lift=0.0, flip=1.0, glow=0.0):
        """A card with its top left at (x, y). `flip` squeezes it sideways (0: edge on); `lift` raises its shadow."""
        cx = x + CARD_W / 2
        w = CARD_W * max(abs(flip), 0.02)
        left = cx - w / 2
        self.parts.append(f'<rect x="{left + 2 + lift * 4:.2f}" y="{y + 3 + lift * 6:.2f}" width="{w:.2f}" '
                          f'height="{CARD_H}" rx="7" fill="#000000" opacity="{0.28 + 0.12 * lift:.3f}" '
                          f'filter="url(#soft)"/>')
        if glow > 0:
            self.parts.append(f'<rect x="{left - 4:.2f}" y="{y - 4:.2f}" width="{w + 8:.2f}" height="{CARD_H + 8}" '
                              f'rx="10" fill="none" stroke="#ffe27a" stroke-width="3" opacity="{glow:.3f}"/>')
        if not face_up:
            self.parts.append(self.pictures.place("card_back_pn", left, y, w, CARD_H))
            return
        self.parts.append(self.pictures.place("card_face", left, y, w, CARD_H))
        k = max(abs(flip), 0.02)
        suit = SUITS[value // 13]
        ink = RED_INK if value // 13 in (1, 2) else BLACK_INK
        rank = RANKS[value % 13]
        size = 20
        self.parts.append(f'<g transform="translate({cx:.2f} 0) scale({k:.3f} 1) translate({-cx:.2f} 0)">')
        self.text(x + 6 + (7 if rank != "10" else 10), y + 22, rank, size, ink, anchor="middle")
        self.parts.append(self.pictures.place(f"suit_{suit}", x + CARD_W - 22, y + 6, 16, 16))
        self.parts.append(self.pictures.place(f"suit_{suit}", x + CARD_W / 2 - 18, y + CARD_H / 2 - 10, 36, 36))
        self.parts.append("</g>")

    def flipping(self, value, x, y, t):
        """A card turning over from its back: t from 0 (back) to 1 (face)."""
        if t < 0.5:
            self.card(value, x, y, face_up=False, flip=1 - t * 2)
        else:
            self.card(value, x, y, face_up=True, flip=(t - 0.5) * 2)

    def finger(self, x, y, press=0.0, shown=1.0):
        """A fingertip: a soft disc, with a ring that grows when it presses."""
        if shown <= 0:
            return
        self.parts.append(f'<circle cx="{x:.2f}" cy="{y:.2f}" r="{17 - 3 * press:.2f}" fill="#ffffff" '
                          f'fill-opacity="{0.42 * shown:.3f}" stroke="#ffffff" stroke-opacity="{0.85 * shown:.3f}" '
                          f'stroke-width="2"/>')
        if press > 0:
            self.parts.append(f'<circle cx="{x:.2f}" cy="{y:.2f}" r="{17 + 14 * press:.2f}" fill="none" '
                              f'stroke="#ffffff" stroke-opacity="{0.6 * (1 - press) * shown:.3f}" stroke-width="3"/>')

    def points(self, x, y, value, t):
        """A fly-out of points that rises and fades."""
        if t <= 0 or t >= 1:
            return
        self.text(x, y - 26 * ease_out(t), f"+{value}", 22, "#fff1a6", opacity=1 - t * t)

    def svg(self):
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{WIDTH * SCALE}" height="{HEIGHT * SCALE}" '
                f'viewBox="0 0 {WIDTH} {HEIGHT}">' + "".join(self.parts) + "</svg>")


# ---------------------------------------------------------------- the clips
# Each clip draws the frame at time t (seconds) and has a length; the last half second holds still.


def column_x(i):
    return 22 + i * 92


TOP = 28


def build_down(f, t, any_card):
    """A red Seven is dragged onto a black Eight, the card it uncovers turns over, then a column is started."""
    f.felt()
    eight, seven, under, starter = card("spades", 8), card("hearts", 7), card("clubs", 5), \
        card("diamonds", 9) if any_card else card("clubs", 13)
    # Column 0: a back and the black Eight. Column 1: a back, the red Seven. Column 2: the card that starts the
    # empty column 3 lies on a back.
    f.slot(column_x(3), TOP, "" if any_card else "K")
    f.card(0, column_x(0), TOP, face_up=False)
    f.card(eight, column_x(0), TOP + 12)
    f.card(0, column_x(1), TOP, face_up=False)
    reveal = span(t, 2.3, 0.4)
    if reveal < 1:
        f.flipping(under, column_x(1), TOP, reveal if t > 2.3 else 0)
    else:
        f.card(under, column_x(1), TOP)
    f.card(0, column_x(2), TOP, face_up=False)
    # The Seven: picked up at 0.6 s, carried to the Eight, let go at 1.9 s.
    start = (column_x(1), TOP + 12)
    end = (column_x(0), TOP + 12 + FAN)
    carry = span(t, 0.8, 1.1)
    lifted = 1.0 if 0.6 < t < 1.9 else 0.0
    sx, sy = lerp(start[0], end[0], carry), lerp(start[1], end[1], carry) - 8 * math.sin(math.pi * carry)
    if t < 0.6 or t >= 1.9:
        settle = span(t, 1.9, 0.15)
        sx, sy = (start if t < 0.6 else end)
        sy -= 3 * (1 - settle) if t >= 1.9 else 0
    # The starter goes to the empty column from 2.9 s.
    s_start, s_end = (column_x(2), TOP + 12), (column_x(3), TOP)
    s_carry = span(t, 3.2, 1.0)
    f.card(starter, lerp(s_start[0], s_end[0], s_carry), lerp(s_start[1], s_end[1], s_carry) -
           10 * math.sin(math.pi * s_carry), lift=1.0 if 3.0 < t < 4.2 else 0.0)
    f.card(seven, sx, sy, lift=lifted, glow=0.8 * lifted)
    f.points(column_x(1) + CARD_W / 2, TOP + 40, 5, (t - 2.5) / 0.9)
    # The finger follows what it moves.
    if t < 2.1:
        press = 1.0 if 0.6 < t < 1.9 else span(t, 0.3, 0.3)
        f.finger(sx + CARD_W / 2, sy + 30, press=min(press, 1.0) * 0.6, shown=span(t, 0.1, 0.3) * (1 - span(t, 1.9, 0.2)))
    elif t > 2.7:
        fx = lerp(s_start[0], s_end[0], s_carry) + CARD_W / 2
        fy = lerp(s_start[1], s_end[1], s_carry) + 30
        f.finger(fx, fy, press=0.6 if 3.0 < t < 4.2 else 0.0, shown=span(t, 2.7, 0.3) * (1 - span(t, 4.2, 0.2)))


def foundations(f, t):
    """Tapping an Ace sends it to a foundation; the Two follows onto it."""
    f.felt()
    ace, two = card("hearts", 1), card("hearts", 2)
    piles = [(22 + i * 80, TOP) for i in range(4)]
    for i, (x, y) in enumerate(piles):
        f.slot(x, y, "A")
    low = TOP + 112
    # The Two's column: a back that turns over once the Two has gone.
    if t < 3.2:
        f.card(0, 70, low - 12, face_up=False)
    else:
        f.flipping(card("spades", 4), 70, low - 12, span(t, 3.2, 0.4))
    f.card(0, 230, low - 12, face_up=False)
    # The Ace: tapped at 0.7 s, flies to the third pile.
    a_start, a_end = (230, low), piles[2]
    a = span(t, 0.8, 0.6)
    f.card(ace, lerp(a_start[0], a_end[0], a), lerp(a_start[1], a_end[1], a) - 16 * math.sin(math.pi * a),
           lift=math.sin(math.pi * a))
    f.points(a_end[0] + CARD_W / 2, a_end[1] + 40, 60, (t - 1.4) / 0.9)
    # The Two: tapped at 2.3 s.
    b_start, b_end = (70, low), piles[2]
    b = span(t, 2.4, 0.6)
    f.card(two, lerp(b_start[0], b_end[0], b), lerp(b_start[1], b_end[1], b) - 16 * math.sin(math.pi * b),
           lift=math.sin(math.pi * b))
    f.points(b_end[0] + CARD_W / 2, b_end[1] + 40, 65, (t - 3.0) / 0.9)
    tap1 = max(0.0, 1 - abs(t - 0.7) / 0.25)
    tap2 = max(0.0, 1 - abs(t - 2.3) / 0.25)
    if t < 1.2:
        f.finger(a_start[0] + CARD_W / 2, a_start[1] + 40, press=tap1,
                 shown=span(t, 0.2, 0.3) * (1 - span(t, 0.9, 0.3)))
    elif 1.7 < t < 2.8:
        f.finger(b_start[0] + CARD_W / 2, b_start[1] + 40, press=tap2,
                 shown=span(t, 1.7, 0.3) * (1 - span(t, 2.5, 0.3)))


def stock(f, t, per_tap):
    """Tapping the stock turns cards onto the waste: three at a time, or one."""
    f.felt()
    stock_x, waste_x = 22, 120
    drawn = [card("clubs", 9), card("hearts", 12), card("diamonds", 4), card("spades", 1), card("hearts", 6),
             card("clubs", 11)]
    taps = [0.6, 2.2] if per_tap == 3 else [0.6, 1.5, 2.4]
    for depth in range(4, -1, -1):
        f.card(0, stock_x + depth * 1.2, TOP + 40 - depth * 1.2, face_up=False)
    shown = []
    for n, at in enumerate(taps):
        for k in range(per_tap):
            index = n * per_tap + k
            start = at + 0.12 + k * 0.16
            if t >= start:
                shown.append((drawn[index], span(t, start, 0.35), n))
    last_tap = max([n for _, _, n in shown], default=-1)
    # The newest turn fans out; older ones lie squared beneath it.
    fan = [c for c in shown if c[2] == last_tap]
    for value, move, n in shown:
        if n != last_tap:
            f.card(value, waste_x, TOP + 40)
    for k, (value, move, n) in enumerate(fan):
        x = lerp(stock_x, waste_x + k * 26, ease_out(move))
        if move < 0.5:
            f.card(value, x, TOP + 40, face_up=False, flip=1 - move * 2, lift=move)
        else:
            f.card(value, x, TOP + 40, flip=(move - 0.5) * 2, lift=1 - move)
    press = max([max(0.0, 1 - abs(t - at) / 0.22) for at in taps])
    f.finger(stock_x + CARD_W / 2, TOP + 80, press=press, shown=span(t, 0.1, 0.3) * (1 - span(t, taps[-1] + 0.6, 0.3)))
    f.text(300, HEIGHT - 26, "1 card a turn" if per_tap == 1 else "3 cards a turn", 16, "#ffffff", weight=600,
           opacity=0.8)


def clock(f, t):
    """The clock runs down while cards reach the foundations; what is left of it becomes a bonus."""
    f.felt()
    seconds = int(max(0, 161 - t * 9))
    f.parts.append(f'<rect x="{WIDTH / 2 - 70}" y="14" width="140" height="52" rx="12" fill="#0b2a24" '
                   f'fill-opacity="0.75" stroke="#ffffff" stroke-opacity="0.25"/>')
    f.text(WIDTH / 2, 52, f"{seconds // 60}:{seconds % 60:02d}", 34, "#ffffff" if seconds > 150 else "#ffd166")
    score = 0
    for i, (value, at) in enumerate([(card("spades", 12), 0.5), (card("spades", 13), 1.7)]):
        move = span(t, at, 0.6)
        x = lerp(60 + i * 90, 290, move)
        y = lerp(120, 84, move) - 18 * math.sin(math.pi * move)
        f.slot(290, 84) if i == 0 else None
        f.card(value, x, y, lift=math.sin(math.pi * move))
        if t > at + 0.6:
            score += [60, 65][i]
        f.points(290 + CARD_W / 2, 120, [60, 65][i], (t - at - 0.6) / 0.9)
    bonus = span(t, 3.0, 0.8)
    f.text(90, 205, f"{score + int(110 * bonus)}", 26, "#fff1a6", anchor="middle")
    f.text(90, 178, "SCORE", 13, "#ffffff", weight=600, opacity=0.75)
    if t > 2.9:
        f.text(250, 205, "TIME BONUS +110", 18, "#ffd166", opacity=bonus)


CLIPS = {
    "HowTo_BuildDown": (5.0, lambda f, t: build_down(f, t, False)),
    "HowTo_BuildDownAnyCard": (5.0, lambda f, t: build_down(f, t, True)),
    "HowTo_Foundations": (4.6, foundations),
    "HowTo_StockThree": (4.0, lambda f, t: stock(f, t, 3)),
    "HowTo_StockOne": (4.0, lambda f, t: stock(f, t, 1)),
    "HowTo_Clock": (4.6, clock),
}


# ---------------------------------------------------------------- baking


def render(args):
    svg_text, png = args
    svg = png[:-4] + ".svg"
    with open(svg, "w", encoding="utf-8") as f:
        f.write(svg_text)
    subprocess.run(["rsvg-convert", "-o", png, svg], check=True)
    os.remove(svg)
    return png


def bake(name, pictures, encoder, out, work):
    """Draws one clip's frames and encodes them; `encoder` is the command that runs the encoder, as a list."""
    length, draw = CLIPS[name]
    frames = int(round(length * FPS))
    folder = os.path.join(work, name)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    jobs = []
    for i in range(frames):
        frame = Frame(pictures)
        draw(frame, min(i / FPS, length - 0.5))
        jobs.append((frame.svg(), os.path.join(folder, f"{i:04d}.png")))
    with concurrent.futures.ThreadPoolExecutor(max_workers=2) as pool:
        pngs = list(pool.map(render, jobs))
    target = os.path.join(out, name + ".mp4")
    subprocess.run(encoder + ["--fps", str(FPS), "--out", target] + pngs, check=True)
    shutil.rmtree(folder, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--pictures", action="append", required=True)
    parser.add_argument("--encoder", required=True)
    parser.add_argument("--run-with", action="append", default=[])
    parser.add_argument("--out", required=True)
    parser.add_argument("--work")
    parser.add_argument("--only")
    args = parser.parse_args()
    pictures = Pictures(args.pictures)
    os.makedirs(args.out, exist_ok=True)
    work = args.work or tempfile.mkdtemp(prefix="klondike-clips-")
    names = [args.only] if args.only else list(CLIPS)
    for name in names:
        try:
            bake(name, pictures, args.run_with + [args.encoder], args.out, work)
        except (subprocess.CalledProcessError, OSError, KeyError) as error:
            print(f"clips: error: {name}: {error}", file=sys.stderr)
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
