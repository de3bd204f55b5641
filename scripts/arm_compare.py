#!/usr/bin/env python3
"""Plays every preset's recorded playthrough (games/<folder>/tests/playthroughs/<preset>.json, the tournament's in
tournament/mode/tests/playthroughs/) on two builds through the pipe host, and compares what each run shows and hands
back, to the bit: the deciphered score record, every call to the host (the analytics events among them) with the frame
it came on, every log line, and a digest of what `inspect` shows at each whole second. It fails on the first entry
where the two runs part and names the game, the preset, the first second and what differs.

    scripts/arm_compare.py --host build/tivra --arm "qemu-aarch64-static -L SYSROOT build-arm/tivra" [ENTRY...]

An entry is GAME or GAME/PRESET, the preset as its recording's file is named (klondike, pool/8_ball). Each run's
trace is kept in build-arm/compare/ (GAME.PRESET.host.json and .arm.json), and at the first second where the two
part, both screens in full (.host.nodes.json, .arm.nodes.json).

The replay is the playthrough test's: the same boot, launch, seed and touches on the same frames, and the start
record answered on the frame the game asks for it."""
import argparse
import base64
import hashlib
import json
import os
import re
import shlex
import subprocess
import sys
import tempfile
import threading
import time
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
USER = "3f2b8c1e-5d47-4a96-b0e3-7c19d2f6a845"
ENTRY = "a81d6e40-92bc-4f37-8d05-e6c3b7194f2a"


def first_primes(count):
    primes, n = [], 2
    while len(primes) < count:
        if all(n % p for p in primes if p * p <= n):
            primes.append(n)
        n += 1
    return primes


# The cipher's default mixing table: the first hundred primes, row by row.
PRIMES = [first_primes(100)[r * 10:(r + 1) * 10] for r in range(10)]


def mix_key(first, second):
    """The entry's key text, mixed from the two ids as the runtime mixes it."""
    a_groups, b_groups = first.split("-"), second.split("-")
    parts = []
    for g in range(5):
        a, b = a_groups[g], b_groups[g]
        key, r = "", 0
        while len(key) < len(a):
            key += a[PRIMES[r][g] % len(a)]
            if len(key) == len(a):
                break
            key += b[PRIMES[r][g + 5] % len(b)]
            r += 1
        parts.append(key)
    return "-".join(parts)


KEY = mix_key(USER, ENTRY)


def aes(direction, key, iv, data):
    # The standard library has no AES; the openssl program of the build's own packages does it.
    done = subprocess.run(["openssl", "enc", direction, "-aes-256-cbc", "-K", key.hex(), "-iv", iv.hex()],
                          input=data, capture_output=True, check=True)
    return done.stdout


def seal(text):
    salt, iv = os.urandom(16), os.urandom(16)
    key = hashlib.pbkdf2_hmac("sha1", KEY.encode(), salt, 100, 32)
    envelope = {"data": base64.b64encode(aes("-e", key, iv, text.encode())).decode(),
                "iv": base64.b64encode(iv).decode(), "salt": base64.b64encode(salt).decode(), "version": 1}
    return base64.b64encode(json.dumps(envelope).encode()).decode()


def unseal(message):
    envelope = json.loads(base64.b64decode(message))
    salt, iv = base64.b64decode(envelope["salt"]), base64.b64decode(envelope["iv"])
    key = hashlib.pbkdf2_hmac("sha1", KEY.encode(), salt, 100, 32)
    return aes("-d", key, iv, base64.b64decode(envelope["data"])).decode()


def encode(message):
    return base64.b64encode(json.dumps(message).encode()).decode()


class Pipe:
    """One pipe host: requests in, events and one reply out."""

    def __init__(self, command, data, services=False):
        env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
        env.pop("DISPLAY", None)
        env.pop("WAYLAND_DISPLAY", None)
        # The screen turns when a game asks, as it does in the playthrough test that made the recordings.
        # A tournament plays against the stand-in server in the process, as the playthrough test plays it.
        extra = ["--services", "local"] if services else []
        self.process = subprocess.Popen([*command, "--host", "pipe", "--turns", "--data", data, *extra],
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                        env=env, text=True, bufsize=1)
        self.frame = 0
        self.events = []  # [frame, event]

    def request(self, op, **fields):
        self.process.stdin.write(json.dumps({"op": op, **fields}) + "\n")
        self.process.stdin.flush()
        while True:
            line = self.process.stdout.readline()
            if not line:
                raise RuntimeError(f"the pipe host ended during {op} at frame {self.frame}")
            message = json.loads(line)
            if "ok" in message:
                if not message["ok"]:
                    raise RuntimeError(f"{op}: {message.get('error')}")
                self.frame = message.get("frame", self.frame)
                return message
            self.events.append([self.frame, message])

    def called(self, method):
        return [e for _, e in self.events if e.get("call") == method]

    def close(self):
        self.process.stdin.close()
        self.process.wait(timeout=120)


def build_names(binary):
    """The build's names for itself (commit hashes and their short forms), which a settings screen and the analytics
    show: two builds of the same tree made on either side of a commit name themselves differently."""
    names = set()

    def walk(value):
        if isinstance(value, dict):
            for k, v in value.items():
                if k in ("Hash", "ShortHashComponent") and isinstance(v, str) and len(v) >= 4:
                    names.add(v)
                walk(v)
        elif isinstance(value, list):
            for v in value:
                walk(v)

    data = Path(binary).resolve().parent / "bundles" / "game_bundle_data.json"
    if data.exists():
        walk(json.loads(data.read_text()))
    return sorted(names, key=len, reverse=True)


def without_build_names(text, names):
    for name in names:
        text = text.replace(name, "<build>")
    return text


def screen(nodes, names=()):
    """What the player sees, one line a thing, sorted: things side by side at the same depth may come in either
    order."""
    return sorted(without_build_names(json.dumps(n, sort_keys=True), names) for n in nodes)


def play(command, entry, recording, out):
    """Replays one recording; the trace is the score record, the calls and logs by frame, and a digest of the
    screen at each whole second."""
    names = build_names(command[-1])
    with tempfile.TemporaryDirectory(prefix="tivra-arm-") as data:
        pipe = Pipe(command, data, services=entry["game"] == TOURNAMENT)
        pending = None
        screens = []

        def step(frames):
            nonlocal pending
            pipe.request("step", frames=frames)
            if pending is not None and pipe.called("startGame"):
                answer = {"startRecord": pending, "scores": {"daily": 0, "allTime": 0}}
                pending = None
                pipe.request("send", method="startGameReady", text=seal(json.dumps(answer)))

        try:
            # Boot: until the engine is ready, six frames at a time, then a second more.
            while not pipe.called("setEngineReady"):
                if pipe.frame > 300:
                    raise RuntimeError("no setEngineReady within 5 s")
                step(6)
            step(60)
            game = entry["game"] + "tivra3prime"
            start = dict(entry["start"]) if isinstance(entry.get("start"), dict) else {}
            start["Seed"] = recording["seed"]
            pending = start
            # The local server picks a variable-prize or a progressive tournament by the instance id, as the
            # desktop host and the recorder ask for them.
            join = entry.get("join") or {}
            instance = "1"
            if isinstance(join, dict) and join.get("STTYPE") == "VARIABLE_PRIZE":
                instance = "variable-play"
            elif isinstance(join, dict) and join.get("STPROGRESSIVELOBBYSCHEDULE"):
                instance = "progressive-play"
            pipe.request("send", method="loadGame", text=encode({
                "gameName": game, "gameId": "1", "applicationVersionId": "1", "deviceNativeId": "device",
                "authToken": "token", "apiHostname": "localhost"}))
            pipe.request("send", method="provideJoinRecord", text=encode({
                "gameName": game, "joinRecord": join, "userId": USER, "zorwickId": "1",
                "entryFee": "0", "tournamentId": "1", "tournamentInstanceId": instance,
                "tournamentInstanceEntryId": ENTRY}))
            touches = recording["touches"]
            frames = recording["frames"]
            t = 0
            while pipe.frame < frames:
                while t < len(touches) and touches[t][0] == pipe.frame:
                    _, phase, x, y = touches[t]
                    pipe.request("touch", phase=phase, x=x, y=y)
                    t += 1
                # One frame at a time while the start record is awaited, so that it answers on the frame it is
                # asked for; else on to the next touch or whole second.
                stop = min(frames, (pipe.frame // 60 + 1) * 60)
                if t < len(touches) and touches[t][0] > pipe.frame:
                    stop = min(stop, touches[t][0])
                if pending is not None:
                    stop = pipe.frame + 1
                step(max(1, stop - pipe.frame))
                if pipe.frame % 60 == 0:
                    reply = pipe.request("inspect")
                    lines = screen(reply["nodes"], names)
                    screens.append([hashlib.sha256("\n".join(lines).encode()).hexdigest()[:16], reply["objects"]])
                    (out.parent / (out.name + f".s{len(screens)}.tmp")).write_text("\n".join(lines))
            record = None
            for call in pipe.called("scoreUpdate"):
                record = unseal(json.loads(call["args"][0])["score"])
                break
        finally:
            pipe.close()
    trace = {"game": entry["game"], "preset": entry["preset"], "frames": pipe.frame, "record": record, "names": names,
             "seconds": screens, "events": pipe.events}
    out.write_text(json.dumps(trace, indent=1))
    return trace


# What the runtime measures on the wall clock, not on the virtual one: load and step times, and the frame-rate
# report. They differ between any two runs (and a lot under an emulator), so they are left out of the comparison.
MEASURED_KEY = re.compile(r"_ms$")
MEASURED_EVENT = "GamePerformance"


def normalise(value, event=None):
    if isinstance(value, list):
        return [normalise(v, event) for v in value]
    if isinstance(value, dict):
        return {k: "<measured>" if MEASURED_KEY.search(k) or (event == MEASURED_EVENT and k != "totalFrames")
                else normalise(v, event) for k, v in value.items()}
    if not isinstance(value, str):
        return value
    # A sealed envelope (the start request, the score) compares by what it holds: its salt and IV are fresh.
    try:
        envelope = json.loads(base64.b64decode(value, validate=True))
        if isinstance(envelope, dict) and {"data", "iv", "salt"} <= envelope.keys():
            return {"sealed": normalise(without_build_names(unseal(value), NAMES), event)}
    except (ValueError, UnicodeDecodeError, subprocess.CalledProcessError):
        pass
    if value[:1] in "{[":
        try:
            return normalise(json.loads(value), event)
        except ValueError:
            pass
    # Log lines: a measured time in the text, and an analytics event's JSON after its name.
    line = re.match(r"(queued analytics event-)(.*?):(\{.*)$", value, re.S)
    if line:
        return [line.group(1), line.group(2), normalise(line.group(3), line.group(2))]
    # The port the system gave a stand-in server in this process (a tournament's) differs from run to run.
    value = re.sub(r"\b(127\.0\.0\.1|localhost):\d+", r"\1:<port>", value)
    return re.sub(r"\d+(\.\d+)?\s?ms\b", "<ms>", value)


NAMES = []
# The tournament's entries are named after it, and their recordings kept beside its own tests.
TOURNAMENT = "supertournament"


def recording_path(folder, slug):
    base = ROOT / "tournament" / "mode" if folder == TOURNAMENT else ROOT / "games" / folder
    return base / "tests" / "playthroughs" / f"{slug}.json"


def normalised_events(trace):
    global NAMES
    names = NAMES = trace.get("names", [])
    trace = json.loads(without_build_names(json.dumps(trace["events"]), names))
    out = []
    for frame, event in trace:
        if "call" in event:
            args = event.get("args") or []
            name = args[0] if event["call"] == "analyticsQueueEvent" and args else None
            out.append([frame, {"call": event["call"], "args": normalise(args, name)}])
        else:
            out.append([frame, {"log": event.get("log"), "text": normalise(event.get("text", ""))}])
    return out


def first_difference(a, b):
    """Where two traces part: (second, [what differs]), or None."""
    what = []
    if without_build_names(a["record"] or "", a.get("names", [])) != without_build_names(b["record"] or "",
                                                                                    b.get("names", [])):
        what.append("score record")
    first = None
    for i, (x, y) in enumerate(zip(a["seconds"], b["seconds"])):
        if x != y:
            first = i + 1
            what.append(f"inspect from second {first}")
            break
    if len(a["seconds"]) != len(b["seconds"]):
        what.append(f"seconds {len(a['seconds'])} against {len(b['seconds'])}")
    events = {"analytics event": lambda e: e.get("call") == "analyticsQueueEvent",
              "host call": lambda e: "call" in e and e.get("call") != "analyticsQueueEvent",
              "log": lambda e: "log" in e}
    for name, kind in events.items():
        ea = [e for e in a["normalised"] if kind(e[1])]
        eb = [e for e in b["normalised"] if kind(e[1])]
        for x, y in zip(ea + [None] * (len(eb) - len(ea)), eb + [None] * (len(ea) - len(eb))):
            if x != y:
                frame = (x or y)[0]
                what.append(f"{name} at frame {frame} (second {frame // 60}): {json.dumps(x)[:300]} against "
                            f"{json.dumps(y)[:300]}")
                second = frame // 60 + 1
                first = second if first is None else min(first, second)
                break
    return (first, what) if what else None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--host", required=True, help="the host build's tivra")
    parser.add_argument("--arm", required=True, type=shlex.split,
                        help="the command that runs the Arm build's tivra, as one shell-quoted text")
    parser.add_argument("--jobs", type=int, default=3)
    parser.add_argument("--out", type=Path, default=ROOT / "build-arm" / "compare")
    parser.add_argument("entries", nargs="*")
    options = parser.parse_args()
    options.out.mkdir(parents=True, exist_ok=True)

    listed = json.loads(subprocess.run([options.host, "--list"], capture_output=True, check=True, text=True).stdout)
    by_slug = {}
    for game in listed:
        folder = game["gameName"][:-len("tivra3prime")]
        for preset in game["presets"]:
            slug = "".join(c.lower() if c.isalnum() else "_" for c in preset["name"])
            slug = "_".join(part for part in slug.split("_") if part)
            by_slug[(folder, slug)] = {"game": folder, "preset": preset["name"], "join": preset.get("join"),
                                       "start": preset.get("start")}
    wanted = []
    for (folder, slug), entry in by_slug.items():
        path = recording_path(folder, slug)
        if options.entries and folder not in options.entries and f"{folder}/{slug}" not in options.entries:
            continue
        if not path.exists():
            print(f"{folder}/{slug}: no recording at {path.relative_to(ROOT)}", file=sys.stderr)
            continue
        wanted.append((folder, slug, entry, json.loads(path.read_text())))
    for name in options.entries:
        if not any(name in (w[0], f"{w[0]}/{w[1]}") for w in wanted):
            print(f"no entry {name}", file=sys.stderr)
            return 2

    printing = threading.Lock()

    def run(task):
        folder, slug, entry, recording = task
        base = options.out / f"{folder}.{slug}"
        started = time.time()
        results = {}
        for side, command in (("host", [options.host]), ("arm", options.arm)):
            try:
                results[side] = play(command, entry, recording, base.with_name(base.name + f".{side}.json"))
            except Exception as error:  # a run that fails is a difference too
                results[side] = {"error": str(error)}
        parted = None
        if "error" in results["host"] or "error" in results["arm"]:
            parted = (None, [f"{side} run failed: {r['error']}" for side, r in results.items() if "error" in r])
        else:
            with printing:  # the normalisation reads one build's names at a time
                for side in ("host", "arm"):
                    results[side]["normalised"] = normalised_events(results[side])
                parted = first_difference(results["host"], results["arm"])
            # Both builds may agree and still not play the recorded game: the replay must score as recorded.
            record = results["host"]["record"]
            replayed = json.loads(record).get("score") if record else None
            if parted is None and replayed != recording.get("score"):
                parted = (None, [f"both builds' replay scores {replayed} where its recording scored "
                                 f"{recording.get('score')}"])
            seconds = len(results["host"]["seconds"])
            # Both screens in full where they first part; the rest of the per-second screens are let go.
            for side in ("host", "arm"):
                for i in range(1, seconds + 2):
                    tmp = base.with_name(base.name + f".{side}.json.s{i}.tmp")
                    if parted and parted[0] == i and tmp.exists():
                        tmp.replace(base.with_name(base.name + f".{side}.nodes.txt"))
                    elif tmp.exists():
                        tmp.unlink()
        took = time.time() - started
        with printing:
            if parted is None:
                record = results["host"]["record"]
                score = json.loads(record).get("score") if record else "none (no score record)"
                print(f"same  {folder}, preset {entry['preset']}: {results['host']['frames']} frames, score {score}, "
                      f"recorded in process {recording.get('score')} ({took:.0f} s)", flush=True)
            else:
                where = f"second {parted[0]}" if parted[0] else "the start"
                print(f"PARTS {folder}, preset {entry['preset']}: from {where}; " + "; ".join(parted[1]) +
                      f" ({took:.0f} s)", flush=True)
        return parted is None

    with ThreadPoolExecutor(options.jobs) as pool:
        same = list(pool.map(run, wanted))
    print(f"{sum(same)} of {len(same)} entries the same on both builds")
    return 0 if all(same) else 1


if __name__ == "__main__":
    sys.exit(main())
