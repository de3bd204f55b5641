#!/usr/bin/env python3
"""Fails when a folder includes a project header from a layer above it, a game includes another game, a folder
inside a game or games/common includes one from a rung above it on the games' ladder, or a game's rules reach
outside the game for more than plain data.

check_layers.py [ROOT]"""
import posixpath
import re
import sys
from pathlib import Path

BELOW = {
    "engine": {"engine"},
    "tournament/protocol": {"tournament/protocol"},
    "sdk": {"engine", "sdk", "framework"},
    "framework": {"engine", "sdk", "framework"},
    "legacy": {"engine", "sdk", "framework", "legacy"},
    # The live-round seam of games/common reads the tournament's records; the games themselves never do.
    "games/common": {"engine", "sdk", "framework", "legacy", "tournament/protocol", "games/common"},
    "tournament/mode": {"engine", "sdk", "framework", "legacy", "games/common", "tournament"},
    "services": {"engine", "tournament/protocol", "services"},
    "tools": {"engine", "tools"},
}

# Inside a game: the rules (plain data and functions), the pieces' views, the world that plays them, the interface,
# and the scene's builders that make and wire the rest. A folder includes its own rung and those below it.
RUNGS = ["rules", "cards", "world", "ui", "scene"]
# A game's folders whose name is not a rung, by the rung they stand on. A game without some rungs skips them.
FOLDERS = {
    "spider": {"hud": "ui"},
    "blocks": {"model": "rules", "ai": "rules", "view": "world", "screens": "ui"},
    "pool": {"physics": "world", "flow": "world", "shooting": "world", "audio": "world", "table": "world"},
    "golf": {"course": "rules", "physics": "rules", "flow": "world", "presentation": "world", "benchmarks": "scene"},
    "cornhole": {"physics": "world", "field": "world"},
    "basketball": {"core": "world", "play": "world", "arena": "world"},
    "homerun": {"system": "rules", "game": "world", "field": "world", "presentation": "ui"},
}
# Above every rung: the game's own files at its top (its registration and tuning), its tests, and the build-time
# programs that make its clips. Nothing on a rung includes them.
ABOVE = {"tests", "tools", "clips"}

# games/common stands on the same ladder: a game's rung includes the shared folders of its rung and those below it.
COMMON_FOLDERS = {
    "words": "rules",
    "cards": "cards", "decor": "cards", "art": "cards", "audio": "cards",
    "world": "world", "services": "world", "input": "world", "layout": "world", "systems": "world",
    "appkit": "world", "tournament": "world",
    "ui": "ui", "hud": "ui",
    "scene": "scene",
}
# Shared files that stand on another rung than their folder: the card games' screen wiring, which a game's ui/
# calls, beside the scene root that its scene/ builds.
COMMON_FILES = {
    "scene/card_screens_wiring.h": "ui",
    "scene/card_screen_steps.h": "ui",
}
COMMON_ABOVE = {"tests", "testing", "clips"}

# What the rules may include from outside their game: the engine's core, the framework's data lockers, the
# counting of its game clock and plain helpers, the SDK's records and seeded random, the legacy runtime (the older
# games' logic runs on it), and the headers of games/common that are plain, whatever their folder: those whose own
# includes reach only these.
RULES_OUTSIDE = (
    "engine/core/",
    "framework/core/data_locker",
    "framework/core/proto_timer_count.h",
    "framework/util/proto_utility.h",
    "framework/util/proto_convert.h",
    "framework/ui/proto_hardened_string_list.h",
    "sdk/api/",
    "legacy/",
)

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def layer_of(path):
    parts = path.parts
    if parts[0] == "games" and len(parts) > 2:
        return "games/common" if parts[1] == "common" else f"games/{parts[1]}"
    if parts[0] == "tournament" and len(parts) > 2:
        return f"tournament/{parts[1]}"
    return parts[0]


def allowed(layer):
    if layer in BELOW:
        return BELOW[layer]
    if layer.startswith("games/"):
        return (BELOW["games/common"] - {"tournament/protocol"}) | {layer}
    return None  # app/ and anything unlisted may include all


def rung_of(path):
    """The rung of a file of a game or of games/common (an index into RUNGS, len(RUNGS) above them all), None for
    a file outside the games, or a fault's text."""
    parts = path.parts
    if len(parts) < 3 or parts[0] != "games":
        return None
    game, rest = parts[1], parts[2:]
    if game == "common":
        if len(rest) == 1 or rest[0] in COMMON_ABOVE:
            return len(RUNGS)
        rung = COMMON_FILES.get("/".join(rest), COMMON_FOLDERS.get(rest[0]))
        if rung is None:
            return f"games/common/{rest[0]}/ stands on no rung: name its rung in COMMON_FOLDERS of cmake/check_layers.py"
        return RUNGS.index(rung)
    if len(rest) == 1 or rest[0] in ABOVE:
        return len(RUNGS)
    rung = FOLDERS.get(game, {}).get(rest[0], rest[0])
    if rung not in RUNGS:
        return f"games/{game}/{rest[0]}/ stands on no rung: name its rung in FOLDERS of cmake/check_layers.py"
    return RUNGS.index(rung)


class Tree:
    def __init__(self, root):
        self.root = root
        self.includes = {}
        self.plain = {}

    def includes_of(self, relative):
        """The project files `relative` includes, as (written, resolved) pairs; a path with ".." is resolved, and a
        quoted include is looked for beside the file first, then from the root, as the compiler does."""
        if relative not in self.includes:
            found = []
            text = (self.root / relative).read_text(errors="replace")
            for written in INCLUDE.findall(text):
                for base in (posixpath.dirname(relative), ""):
                    resolved = posixpath.normpath(posixpath.join(base, written))
                    if not resolved.startswith("..") and (self.root / resolved).is_file():
                        found.append((written, resolved))
                        break
            self.includes[relative] = found
        return self.includes[relative]

    def is_plain(self, relative, seen=()):
        """Whether a file reaches, through everything it includes, only what the rules may include."""
        if relative not in self.plain:
            if relative in seen:
                return True  # a cycle: judged by its other includes
            ok = True
            for _, target in self.includes_of(relative):
                if outside_rules(target):
                    continue
                if not target.startswith("games/common/") or not self.is_plain(target, seen + (relative,)):
                    ok = False
                    break
            self.plain[relative] = ok
        return self.plain[relative]


def outside_rules(target):
    return any(target.startswith(p) for p in RULES_OUTSIDE)


def judge_rung(tree, relative, layer, rung, written, target, faults):
    """The faults of a game's or games/common's file on `rung` including `target`."""
    if target.startswith(layer + "/") or target.startswith("games/common/"):
        target_rung = rung_of(Path(target))
        if isinstance(target_rung, str):
            faults.append(target_rung)
            return
        shared_plain = target.startswith("games/common/") and (tree.is_plain(target) or outside_rules(target))
        if target_rung > rung and not shared_plain:
            above = RUNGS[target_rung] if target_rung < len(RUNGS) else "the top of the game"
            shown = written if written == target else f"{written} ({target})"
            faults.append(f"{relative}: {RUNGS[rung]} may not include {shown}, which stands on {above}")
            return
    if rung == 0 and not target.startswith(layer + "/"):
        if target.startswith("games/common/"):
            if not tree.is_plain(target) and not outside_rules(target):
                faults.append(f"{relative}: rules may not include {target}, which is not plain data: it reaches "
                              f"beyond the engine's core, the data lockers and the SDK's records")
        elif not outside_rules(target):
            faults.append(f"{relative}: rules may not include {target}; from outside the game they include only "
                          f"the engine's core, the data lockers, the SDK's records and plain shared headers")


def check(root):
    tree = Tree(root)
    faults = []
    for file in sorted(root.rglob("*")):
        if file.suffix not in {".h", ".cpp"} or "build" in file.relative_to(root).parts[0]:
            continue
        relative = file.relative_to(root).as_posix()
        layer = layer_of(Path(relative))
        permitted = allowed(layer)
        if permitted is None:
            continue
        rung = rung_of(Path(relative))
        if isinstance(rung, str):
            faults.append(rung)
            continue
        for written, target in tree.includes_of(relative):
            if not any(target == p or target.startswith(p + "/") for p in permitted):
                faults.append(f"{relative}: {layer}/ may not include {target}")
            elif rung is not None and rung < len(RUNGS):
                judge_rung(tree, relative, layer, rung, written, target, faults)
    return sorted(set(faults))


if __name__ == "__main__":
    found = check(Path(sys.argv[1] if len(sys.argv) > 1 else "."))
    print("\n".join(found) if found else "layers are in order")
    sys.exit(1 if found else 0)
