#!/usr/bin/env python3
"""Fails when a folder includes a project header from a layer above it, or a game includes another game."""
import re
import sys
from pathlib import Path

root = Path(sys.argv[1] if len(sys.argv) > 1 else ".")
BELOW = {
    "engine": {"engine"},
    "tournament/protocol": {"tournament/protocol"},
    "sdk": {"engine", "sdk", "framework"},
    "framework": {"engine", "sdk", "framework"},
    "legacy": {"engine", "sdk", "framework", "legacy"},
    "games/common": {"engine", "sdk", "framework", "legacy", "games/common"},
    "tournament/mode": {"engine", "sdk", "framework", "legacy", "games/common", "tournament"},
    "services": {"engine", "services"},
    "tools": {"engine", "tools"},
}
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
        return BELOW["games/common"] | {layer}
    return None  # app/ and anything unlisted may include all


faults = []
for file in sorted(root.rglob("*")):
    if file.suffix not in {".h", ".cpp"} or "build" in file.relative_to(root).parts[0]:
        continue
    relative = file.relative_to(root)
    layer = layer_of(relative)
    permitted = allowed(layer)
    if permitted is None:
        continue
    for target in INCLUDE.findall(file.read_text(errors="replace")):
        target_path = Path(target)
        if len(target_path.parts) < 2 or not (root / target_path).exists():
            continue  # a generated header or one beside the file
        if not any(target == p or target.startswith(p + "/") for p in permitted):
            faults.append(f"{relative}: {layer}/ may not include {target}")
print("\n".join(faults) if faults else "layers are in order")
sys.exit(1 if faults else 0)
