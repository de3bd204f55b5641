#!/usr/bin/env python3
"""Fails when a folder includes a project header from a layer above it, a game includes another game, or a folder
inside a game includes one from a rung above it on the game's own ladder.

check_layers.py [ROOT]"""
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
    "homerun": {"system": "rules", "game": "world", "field": "world", "presentation": "ui"},
}
# Above every rung: the game's own files at its top (its registration and tuning), its tests, and the build-time
# programs that make its clips. Nothing on a rung includes them.
ABOVE = {"tests", "tools", "clips"}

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
    """The rung of a file inside a game (an index into RUNGS, len(RUNGS) above them all), or a fault's text."""
    game, rest = path.parts[1], path.parts[2:]
    if len(rest) == 1 or rest[0] in ABOVE:
        return len(RUNGS)
    rung = FOLDERS.get(game, {}).get(rest[0], rest[0])
    if rung not in RUNGS:
        return f"games/{game}/{rest[0]}/ stands on no rung: name its rung in FOLDERS of cmake/check_layers.py"
    return RUNGS.index(rung)


def check(root):
    faults = []
    for file in sorted(root.rglob("*")):
        if file.suffix not in {".h", ".cpp"} or "build" in file.relative_to(root).parts[0]:
            continue
        relative = file.relative_to(root)
        layer = layer_of(relative)
        permitted = allowed(layer)
        if permitted is None:
            continue
        in_game = layer.startswith("games/") and layer != "games/common"
        rung = rung_of(relative) if in_game else None
        if isinstance(rung, str):
            faults.append(rung)
            continue
        for target in INCLUDE.findall(file.read_text(errors="replace")):
            target_path = Path(target)
            if len(target_path.parts) < 2 or not (root / target_path).exists():
                continue  # a generated header or one beside the file
            if not any(target == p or target.startswith(p + "/") for p in permitted):
                faults.append(f"{relative}: {layer}/ may not include {target}")
            elif in_game and target.startswith(layer + "/"):
                target_rung = rung_of(target_path)
                if isinstance(target_rung, str):
                    faults.append(target_rung)
                elif target_rung > rung:
                    above = RUNGS[target_rung] if target_rung < len(RUNGS) else "the top of the game"
                    faults.append(f"{relative}: {RUNGS[rung]} may not include {target}, which stands on {above}")
    return sorted(set(faults))


if __name__ == "__main__":
    found = check(Path(sys.argv[1] if len(sys.argv) > 1 else "."))
    print("\n".join(found) if found else "layers are in order")
    sys.exit(1 if found else 0)
