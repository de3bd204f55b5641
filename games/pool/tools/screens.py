#!/usr/bin/env python3
"""Screenshots of Pool as a player meets it, played by touches through the pipe host at several window shapes: the
start screen, the how-to-play pages, aiming with the guide, the power pulled, a shot rolling and its pots' fly-outs,
a foul, the pause panel and settings, the time-out and each mode's results.
games/pool/tools/screens.py [--out DIR] [--sizes 9x16,9x21,3x4,16x9] [--modes 8-Ball,9-Ball,Chaos]"""
import argparse
import json
import re
import shutil
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[3]
sys.path.insert(0, str(ROOT / "scripts"))
from screens import SIZES, Host, buttons, centre  # noqa: E402  the pipe host and its player


def find(host, pattern):
    for node in reversed(host.nodes()):
        if re.search(pattern, node.get("label", "")) and node.get("control"):
            return node
    return None


def press(host, pattern, settle=30):
    node = find(host, pattern)
    if node:
        host.tap(centre(node))
        host.step(settle)
    return node is not None


def drag(host, start, end, steps):
    host.request("touch", phase="down", x=start[0], y=start[1])
    host.step(2)
    for i in range(1, steps + 1):
        t = i / steps
        host.request("touch", phase="move", x=start[0] + (end[0] - start[0]) * t, y=start[1] + (end[1] - start[1]) * t)
        host.step(1)


def release(host, at):
    host.request("touch", phase="up", x=at[0], y=at[1])
    host.step(1)


class Shooter:
    def __init__(self, host, out, size, mode):
        self.host, self.out, self.prefix = host, out, f"{mode}-{size}"

    def __call__(self, name):
        self.host.step(1, draw=True)
        self.host.request("screenshot", path=str(self.out / f"{self.prefix}-{name}.png"))

    def series(self, name, count, every):
        for i in range(count):
            self.host.step(every)
            self(f"{name}{i:02d}")


def wait_for_turn(host, frames=1800):
    for _ in range(frames // 10):
        if find(host, "^PLACE$"):
            press(host, "^PLACE$", settle=60)
        if find(host, "^Power stick$"):
            return True
        host.step(10)
    return False


def pull(host, power, steps=12):
    """The stick pulled down by that share of its length and held; returns where the finger is."""
    rect = find(host, "^Power stick$")["rect"]
    x, top = rect[0] + rect[2] / 2, rect[1] + 0.05 * rect[3]
    end = (x, top + 0.9 * rect[3] * power)
    drag(host, (x, top), end, steps)
    return end


def run(binary, preset, mode, size, out, seconds):
    width, height = SIZES[size] if size in SIZES else map(int, size.split("x"))  # a named shape, or WIDTHxHEIGHT
    shoot = None
    with Host(binary, "--size", f"{width}x{height}") as host:
        shoot = Shooter(host, out, size, mode)
        host.boot()
        host.launch("pooltivra3prime", preset["join"], {**preset["start"], "T": str(seconds), "Seed": 7})
        host.until("gameReady", 30)
        host.step(240)
        shoot("01start")
        if press(host, "^Settings$", settle=60):
            shoot("01settings")
            press(host, "^(X|Close|Back|Done)$", settle=60)
        if press(host, "^How to play$", settle=60):
            for page in range(8):
                host.step(30)
                shoot(f"02rules{page}")
                if not press(host, "^Next$", settle=30):
                    press(host, "^(X|Close|PLAY)$", settle=60)
                    break
        press(host, "^PLAY$", settle=40)
        for _ in range(8):  # a first game's rules, when they come
            if not press(host, "^(Next|PLAY)$", settle=30):
                break
        if not wait_for_turn(host):
            shoot("xx-no-turn")
            return
        host.step(60)
        shoot("03aim")
        # A firm shot along the guide: the stick pulled, the balls rolling, the pots' fly-outs.
        at = pull(host, 0.8)
        shoot("04power")
        release(host, at)
        shoot.series("05roll", 12, 15)
        # A touch of the stick: the cue ball stops short, a foul.
        if wait_for_turn(host):
            host.step(30)
            release(host, pull(host, 0.1, steps=4))
            shoot.series("06foul", 14, 15)
        if wait_for_turn(host):
            host.step(30)
            if press(host, "^(Pause|II)$", settle=60):
                shoot("07pause")
                if press(host, "^Settings$", settle=60):
                    shoot("08settings")
                    press(host, "^(Close|Back|X|Done)$", settle=60)
                if press(host, "(How to play|HOW TO PLAY)", settle=60):
                    shoot("09pausehowto")
                    press(host, "^(Close|Back|X|Done|PLAY)$", settle=60)
                press(host, "^(Resume|RESUME|Continue)$", settle=60)
        shoot("10back")
        # The clock runs out: its last seconds and the time-out, then the results.
        kept = []
        for i in range(seconds * 2):
            host.step(30)
            if find(host, "SUBMIT") or any(n.get("text") == "TIME'S UP!" for n in host.nodes()):
                break
            shoot(f"11timeout{i:03d}")
            kept.append(out / f"{shoot.prefix}-11timeout{i:03d}.png")
            if len(kept) > 6:
                kept.pop(0).unlink(missing_ok=True)
        shoot("11timeup")
        for _ in range(80):
            if find(host, "SUBMIT"):
                break
            host.step(30)
        host.step(240)
        shoot("12results")
        labels = sorted({n.get("label", "") for n in host.nodes() if n.get("label")})
        (out / f"{mode}-{size}-labels.json").write_text(json.dumps(labels, indent=1))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", type=Path, default=ROOT / "build" / "pool-screens")
    parser.add_argument("--sizes", default=",".join(SIZES))
    parser.add_argument("--modes", default="8-Ball,9-Ball,Chaos")
    parser.add_argument("--seconds", type=int, default=60)
    options = parser.parse_args()
    binary = str(ROOT / "build" / "tivra")
    listed = json.loads(subprocess.run([binary, "--list"], capture_output=True, check=True).stdout)
    presets = {p["name"]: p for e in listed if e["gameName"] == "pooltivra3prime" for p in e["presets"]}
    shutil.rmtree(options.out, ignore_errors=True)
    options.out.mkdir(parents=True)
    for mode in options.modes.split(","):
        for size in options.sizes.split(","):
            run(binary, presets[mode], mode, size, options.out, options.seconds)
    print(options.out)


if __name__ == "__main__":
    main()
