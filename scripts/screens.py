#!/usr/bin/env python3
"""Screenshots of every game's start, play, pause and end screens at several window shapes, played through the pipe
host, and one contact sheet a game (ImageMagick's montage), or one sheet of them all side by side:
scripts/screens.py [--out DIR] [--sizes 9x16,9x21,3x4,16x9,4x3] [--sheet FILE] [game ...]
A window wider than tall is shot in the game's landscape layout where its settings offer one, switched on there as a
player would; a game whose pause waits for its turn (Pool's, through the break) is played up to that turn first."""
import argparse
import json
import re
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
sys.path.insert(0, str(Path(__file__).resolve().parent))
from arm_compare import ENTRY, USER, Pipe, encode, seal  # noqa: E402  the pipe host's client and its records


class Host:
    """The runtime behind the pipe, as a host and a player: boots it, launches an entry and answers its start."""

    def __init__(self, binary, *arguments):
        self.command = [binary, *arguments]

    def __enter__(self):
        self.data = tempfile.TemporaryDirectory(prefix="tivra-screens-")
        self.pipe = Pipe(self.command, self.data.name)
        self.start = None
        return self

    def __exit__(self, *error):
        self.pipe.close()
        self.data.cleanup()

    def request(self, op, **fields):
        return self.pipe.request(op, **fields)

    def step(self, frames, draw=False):
        self.request("step", frames=frames, draw=draw)
        if self.start is not None and self.pipe.called("startGame"):
            answer = {"startRecord": self.start, "scores": {"daily": 0, "allTime": 0}}
            self.start = None
            self.request("send", method="startGameReady", text=seal(json.dumps(answer)))

    def until(self, method, seconds):
        for _ in range(seconds * 10):
            if self.pipe.called(method):
                return True
            self.step(6)
        return False

    def boot(self):
        self.until("setEngineReady", 5)
        self.step(60)

    def launch(self, game, join, start):
        self.start = start
        self.request("send", method="loadGame", text=encode({
            "gameName": game, "gameId": "1", "applicationVersionId": "1", "deviceNativeId": "device",
            "authToken": "token", "apiHostname": "localhost"}))
        self.request("send", method="provideJoinRecord", text=encode({
            "gameName": game, "joinRecord": join, "userId": USER, "zorwickId": "1", "entryFee": "0",
            "tournamentId": "1", "tournamentInstanceId": "1", "tournamentInstanceEntryId": ENTRY}))

    def nodes(self):
        return self.request("inspect")["nodes"]

    def tap(self, point):
        x, y = point
        self.request("touch", phase="down", x=x, y=y)
        self.step(2)
        self.request("touch", phase="up", x=x, y=y)
        self.step(2)


def centre(node):
    x, y, width, height = node["rect"]
    return x + width / 2, y + height / 2

SIZES = {"9x16": (540, 960), "9x21": (540, 1260), "3x4": (720, 960), "16x9": (1170, 540), "4x3": (960, 720)}
PLAY = re.compile(r"^(PLAY|PLAY GAME|Play|Let's play|START|Start Game|Next|NEXT)$")
PAUSE = re.compile(r"^(Pause|Settings|II|Menu)$", re.I)
END = re.compile(r"^(End Game|END GAME|End game|Quit|End Early)$", re.I)
# A game with no way to end early but to bank what it has (the penguin) ends by holding its cash-out.
BANK = re.compile(r"^Cash out$", re.I)
CONFIRM = re.compile(r"^(Yes|End Game|END GAME|End game|Quit|Confirm|End)$", re.I)
# What closes a first game's tutorial or a mode's notice standing over the board: a skip first, else its way on.
SKIP = re.compile(r"^(Skip|Skip tutorial)$", re.I)
ONWARD = re.compile(r"^(Continue|Got it|OK|Okay|Next|Done|Close|Let's go|Start)$", re.I)
# The settings' layout choice of a game that has a landscape layout, and what closes the settings again keeping it
# (a panel that asks to apply its changes is applied; one with nothing else is cancelled).
LAYOUT = re.compile(r"^Layout: (.*)$")
CLOSE = re.compile(r"^(Close|Back|Done|Apply|OK)$", re.I)
CANCEL = re.compile(r"^(Cancel|X)$", re.I)
# Games whose board is only theirs to pause once a control of the player's turn stands (the first pattern); the
# second is pressed whenever it shows on the way there (Pool's cue ball placed where it lies after the break).
TURN = {"pool": (re.compile(r"^Power stick$"), re.compile(r"^PLACE$"))}
# Games whose play never stops for a pause (the word wheel's turn clock runs on behind its window): the window their
# end-early button opens stands in play where the others' pause does, and its own button then ends the game.
PAUSED_BY = {"wordwheel": END}


def buttons(host):
    return [n for n in host.nodes() if n.get("control") == "button"]


def press(host, pattern, settle=30, avoid=()):
    for node in reversed(buttons(host)):
        label = node.get("label", "")
        if pattern.search(label) and node["path"] not in avoid:
            host.tap(centre(node))
            host.step(settle)
            return node["path"]
    return None


def hold(host, pattern, frames=120):
    for node in reversed(buttons(host)):
        if pattern.search(node.get("label", "")):
            x, y = centre(node)
            host.request("touch", phase="down", x=x, y=y)
            host.step(frames)
            host.request("touch", phase="up", x=x, y=y)
            host.step(30)
            return node["path"]
    return None


def dismiss(host, tries=24):
    """Presses through whatever stands between the rules and the board (tutorial pages, notices) until none is left.
    A page may ignore a tap until it has stood a moment, so a button still there is pressed once more after a wait;
    one that stays after that is no dialog's and is left alone."""
    stuck = set()
    for _ in range(tries):
        path = press(host, SKIP, settle=40, avoid=stuck) or press(host, ONWARD, settle=40, avoid=stuck)
        if path is None:
            return
        if any(n["path"] == path for n in buttons(host)):
            host.step(60)
            node = next((n for n in buttons(host) if n["path"] == path), None)
            if node is not None:
                host.tap(centre(node))
                host.step(40)
                if any(n["path"] == path for n in buttons(host)):
                    stuck.add(path)


def choose_landscape(host):
    """Switches the layout in the start screen's settings to landscape, as a player would, where it offers one."""
    if not press(host, re.compile(r"^Settings$", re.I), settle=60):
        return
    for _ in range(4):  # a choice steps through its values in turn
        choice = next((n for n in buttons(host) if LAYOUT.match(n.get("label", ""))), None)
        if choice is None or LAYOUT.match(choice["label"]).group(1).lower() == "landscape":
            break
        host.tap(centre(choice))
        host.step(60)
    press(host, CLOSE, settle=60) or press(host, CANCEL, settle=60)
    host.step(120)


def wait_for_turn(host, game, seconds=60):
    if game not in TURN:
        return
    ready, onward = TURN[game]
    for _ in range(seconds * 6):
        if any(ready.search(n.get("label", "")) and n.get("control") for n in host.nodes()):
            return
        press(host, onward, settle=60)
        host.step(10)


def shoot(host, path):
    host.step(1, draw=True)
    host.request("screenshot", path=str(path))


def run(binary, game, preset, size, out):
    width, height = SIZES[size] if size in SIZES else map(int, size.split("x"))  # a named shape, or WIDTHxHEIGHT
    name = game.replace("tivra3prime", "")
    with Host(binary, "--size", f"{width}x{height}") as host:
        host.boot()
        host.launch(game, preset.get("join", {}), {**preset.get("start", {}), "Seed": 7})
        host.until("gameReady", 30)
        host.step(240)
        if width > height:
            choose_landscape(host)
        # A start screen that opens on a cinematic shows only its skip until that ends: skipped, as a player would.
        if not any(PLAY.search(n.get("label", "")) for n in buttons(host)):
            press(host, SKIP, settle=40)
        shoot(host, out / f"{size}-1start.png")
        title_play = None
        for _ in range(12):  # PLAY, then the pages of a first game's rules up to their last PLAY
            path = press(host, PLAY, settle=40)
            if not path:
                break
            title_play = title_play or path
        host.step(120)
        dismiss(host)
        # Rules whose last page offers something else (a tutorial) close back to the title: PLAY again.
        again = next((n for n in buttons(host) if n["path"] == title_play), None) if title_play else None
        if again is not None:
            host.tap(centre(again))
            host.step(160)
            dismiss(host)
        wait_for_turn(host, name)
        host.step(300)
        shoot(host, out / f"{size}-2play.png")
        paused_by = PAUSED_BY.get(name)
        opened = press(host, paused_by or PAUSE, settle=60)
        shoot(host, out / f"{size}-3pause.png")
        if paused_by and opened:
            ended = press(host, CONFIRM, settle=40, avoid=(opened,))
        else:
            ended = press(host, END, settle=40)
            if ended:
                press(host, CONFIRM, settle=40, avoid=(ended,))
        for _ in range(60):
            host.step(30)
            if any(re.search("SUBMIT", n.get("label", ""), re.I) for n in buttons(host)):
                break
            if not ended:  # a pause that only closes, over a game that starts by itself: closed, then ended in play
                press(host, CLOSE, settle=10)
                ended = hold(host, BANK)
        host.step(240)
        shoot(host, out / f"{size}-4end.png")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("games", nargs="*")
    parser.add_argument("--out", type=Path, default=ROOT / "build" / "screens")
    parser.add_argument("--sizes", default=",".join(SIZES))
    parser.add_argument("--sheet", type=Path, help="also the games' sheets side by side in this one picture")
    options = parser.parse_args()
    binary = str(ROOT / "build" / "tivra")
    listed = json.loads(subprocess.run([binary, "--list"], capture_output=True, check=True).stdout)
    sheets = []
    for entry in listed:
        game = entry["gameName"].replace("tivra3prime", "")
        if game == "tournament" or (options.games and game not in options.games):
            continue
        out = options.out / game
        shutil.rmtree(out, ignore_errors=True)
        out.mkdir(parents=True)
        sizes = options.sizes.split(",")
        for size in sizes:
            run(binary, entry["gameName"], entry["presets"][0], size, out)
        shots = [str(out / f"{s}-{k}.png") for k in ("1start", "2play", "3pause", "4end") for s in sizes]
        subprocess.run(["montage", *shots, "-tile", f"{len(sizes)}x4", "-geometry", "360x360>+6+6",
                        "-background", "#202020", str(options.out / f"{game}.png")], check=True)
        print(options.out / f"{game}.png")
        sheets.append((game, options.out / f"{game}.png"))
    if options.sheet and sheets:
        labelled = [part for game, sheet in sheets for part in ("-label", game, str(sheet))]
        subprocess.run(["montage", *labelled, "-tile", f"{len(sheets)}x1", "-geometry", "+12+12", "-font", "Inter-Bold", "-pointsize", "28",
                        "-fill", "#e0e0e0", "-background", "#202020", str(options.sheet)], check=True)
        print(options.sheet)


if __name__ == "__main__":
    main()
