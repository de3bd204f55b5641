#!/usr/bin/env python3
"""Writes the build data of the baked bundles, and the bundle build log that the size report reads.

game_bundle_data.json holds one entry per game: the branch and hash of the code it was built from (the game's
folder, the framework, the container code and the tournament client), the short hash shown to people, the
bundles' folder on the content network, and per bundle its cache version. In a git checkout the hash of a part
is its last commit; in a source tree without git it is a hash of the part's files, so an archive of the same
sources gives the same data.

bundle_build.log lists, for every bundle, its size by kind of asset and its entries with their uncompressed
sizes. Atlas pages are written under the texture-page names that the report folds into one entry an atlas,
and each atlas's packed sprite names go to <atlases>/<bundle>/<atlas>.spriteatlas.

Files are rewritten only when their contents change.
"""

import argparse
import hashlib
import json
import os
import re
import subprocess
import sys
import zipfile

# Which folders make each part of a game's build; the tournament client takes part in neither hash.
PARTS = {
    "protoCommon": ["framework", "games/common"],
    "root": ["sdk", "app", "services", "engine"],
    "protoBrokerClient": ["tournament"],
}
SEPARATOR = "-" * 79


def git(source, *args):
    try:
        result = subprocess.run(["git", "-C", source, *args], capture_output=True, text=True, check=True)
    except (OSError, subprocess.CalledProcessError):
        return None
    return result.stdout.strip()


def in_git(source):
    top = git(source, "rev-parse", "--show-toplevel")
    return top is not None and os.path.realpath(top) == os.path.realpath(source)


def tree_hash(source, paths):
    """A hash of every file below the paths: their names relative to the source and their bytes."""
    digest = hashlib.sha1()
    for path in paths:
        base = os.path.join(source, path)
        found = []
        for folder, dirs, files in os.walk(base):
            dirs.sort()
            found.extend(os.path.join(folder, f) for f in files)
        for name in sorted(found):
            relative = os.path.relpath(name, source).replace(os.sep, "/")
            digest.update(relative.encode() + b"\0")
            with open(name, "rb") as f:
                digest.update(f.read())
            digest.update(b"\0")
    return digest.hexdigest()


class Source:
    def __init__(self, root):
        self.root = root
        self.git = in_git(root)
        if self.git:
            self.branch = git(root, "rev-parse", "--abbrev-ref", "HEAD") or "detached"
            self.build_number = git(root, "rev-list", "--count", "HEAD") or "0"
        else:
            self.branch = "source"
            self.build_number = "0"

    def part(self, paths):
        """(branch, hash) of the part made of those folders."""
        existing = [p for p in paths if os.path.isdir(os.path.join(self.root, p))]
        if self.git:
            commit = git(self.root, "log", "-1", "--format=%H", "--", *existing) if existing else None
            if commit:
                return self.branch, commit
        return self.branch, tree_hash(self.root, existing)


def entry(branch, commit):
    clean_branch = re.sub(r"[^A-Za-z0-9\-./_]", "", branch).strip()
    clean_hash = re.sub(r"[^A-Za-z0-9]", "", commit)
    return {
        "Hash": clean_hash,
        "Branch": clean_branch,
        "ShortHashComponent": clean_branch.replace("X/", "") + "_" + clean_hash[:4],
    }


def read_index(zip_path):
    with zipfile.ZipFile(zip_path) as z:
        index = json.loads(z.read("bundle.json"))
        sizes = {i.filename: i.file_size for i in z.infolist()}
    return index, sizes


def game_entry(source, game, bundles, engine_version, folder=None):
    parts = {"game": source.part([folder or "games/" + game])}
    for name, paths in PARTS.items():
        parts[name] = source.part(paths)
    fields = {name: entry(*value) for name, value in parts.items()}
    engine = engine_version.replace(".", "_")
    versions = []
    for name, zip_path in bundles:
        index, _ = read_index(zip_path)
        versions.append({"BundleName": name, "Version": index["version"], "Dependencies": []})
    return {
        "gameName": game + "tivra3prime",
        "game": fields["game"],
        "protoCommon": fields["protoCommon"],
        "root": fields["root"],
        "protoBrokerClient": fields["protoBrokerClient"],
        "ShortHash": ".".join(fields[k]["ShortHashComponent"] for k in ("game", "protoCommon", "root"))
        + "_"
        + engine,
        "BundleHash": "".join(fields[k]["Hash"] for k in ("game", "protoCommon", "root")) + "_" + engine,
        "BundleCacheVersions": versions,
        "EngineVersion": engine,
    }


def size_text(count):
    if count >= 1024 * 1024:
        return "%.1f mb" % (count / (1024 * 1024))
    if count >= 1024:
        return "%.1f kb" % (count / 1024)
    return "%d b" % count


def percent_text(part, total):
    return "%.1f%%" % (100.0 * part / total if total else 0.0)


def bundle_block(name, zip_path, atlas_folder):
    """The log block of one bundle, and the packed sprite names of each of its atlases."""
    index, sizes = read_index(zip_path)
    version = index.get("version", "")
    items = []  # (kind, log name, bytes)
    page_entries = {}
    for page, info in sorted(index.get("pages", {}).items()):
        page_entries[info["entry"]] = page
    for entry_name, count in sorted(sizes.items()):
        if entry_name == "bundle.json":
            continue
        kind = entry_name.split("/", 1)[0]
        if kind == "atlas":
            atlas, _, number = os.path.splitext(os.path.basename(entry_name))[0].rpartition("_")
            page = index.get("pages", {}).get(atlas + "_" + number, {})
            size = "%dx%d" % (page.get("width", 0), page.get("height", 0))
            items.append(("Textures", "Built-in Texture2D: sactx-%s-%s-RGBA32-%s-%s" % (number, size, atlas, version[:8]),
                          count))
        elif kind == "images":
            items.append(("Textures", "Assets/" + entry_name, count))
        elif kind == "sounds":
            items.append(("Sounds", "Assets/" + entry_name, count))
        elif kind == "music":
            items.append(("Music", "Assets/" + entry_name, count))
        elif kind == "fonts":
            items.append(("Fonts", "Assets/" + entry_name, count))
        else:
            items.append(("Other Assets", "Assets/" + entry_name, count))
    # Each sprite is a descriptor in the index beside its page; a packed one belongs to its atlas.
    atlases = {}
    pages = index.get("pages", {})
    for sprite, info in sorted(index.get("sprites", {}).items()):
        page = str(info.get("page", ""))
        descriptor = len(json.dumps(info, separators=(",", ":")))
        if not str(pages.get(page, {}).get("entry", "")).startswith("atlas/"):
            items.append(("Sprite descriptors", "Assets/pictures/%s.sprite" % sprite, descriptor))
            continue
        atlas = page.rpartition("_")[0] or page
        atlases.setdefault(atlas, []).append(sprite)
        items.append(("Sprite descriptors", "Assets/pictures/%s.png" % sprite, descriptor))
    for atlas, sprites in sorted(atlases.items()):
        text = "SpriteAtlas:\n  m_Name: %s\n  m_PackedSpriteNamesToIndex:\n" % atlas
        text += "".join("  - %s\n" % s for s in sprites)
        write_if_changed(os.path.join(atlas_folder, name, atlas + ".spriteatlas"), text)
        items.append(("Other Assets", "Assets/%s/%s.spriteatlas" % (name, atlas), len(text.encode())))
    items.append(("File headers", "Assets/bundle.json", sizes.get("bundle.json", 0)))

    total = sum(count for _, _, count in items)
    kinds = {}
    for kind, _, count in items:
        kinds[kind] = kinds.get(kind, 0) + count
    lines = ["Bundle Name: " + name,
             "Size: %s (compressed, on disk %d bytes)" % (size_text(os.path.getsize(zip_path)), os.path.getsize(zip_path)),
             "Uncompressed usage by category (Percent of total):"]
    for kind in ("Textures", "Sprite descriptors", "Sounds", "Music", "Fonts", "Other Assets", "File headers"):
        count = kinds.get(kind, 0)
        if count == 0:
            continue
        lines.append("%-22s %-10s %s" % (kind, size_text(count), percent_text(count, total)))
    lines.append("Total User Assets      %-10s %s" % (size_text(total), percent_text(total, total)))
    lines.append("Used Assets and files from the Resources folder, sorted by uncompressed size:")
    for _, log_name, count in sorted(items, key=lambda item: (-item[2], item[1])):
        lines.append(" %s\t %s %s" % (size_text(count), percent_text(count, total), log_name))
    lines.append(SEPARATOR)
    return lines


def write_if_changed(path, text):
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    except OSError:
        pass
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    with open(path + ".tmp", "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(path + ".tmp", path)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--source", required=True, help="the source tree")
    parser.add_argument("--out", required=True, help="folder of the bundles, where the build data goes")
    parser.add_argument("--log", required=True, help="the bundle build log to write")
    parser.add_argument("--atlases", required=True, help="folder for the atlases' sprite lists")
    parser.add_argument("--manifest", help="file listing every built bundle, one name a line")
    parser.add_argument("--engine-version", required=True)
    parser.add_argument("--game", action="append", default=[],
                        help="a game folder under games/, or NAME=FOLDER for a game whose code is elsewhere")
    parser.add_argument("--bundle", action="append", default=[], help="NAME=ZIP or NAME=ZIP=GAME")
    args = parser.parse_args()

    source = Source(os.path.realpath(args.source))
    bundles = []
    for spec in args.bundle:
        fields = spec.split("=")
        if len(fields) not in (2, 3):
            sys.exit("build_data: error: --bundle takes NAME=ZIP[=GAME], not " + spec)
        bundles.append((fields[0], fields[1], fields[2] if len(fields) == 3 else ""))
    for name, zip_path, _ in bundles:
        if not os.path.isfile(zip_path):
            sys.exit("build_data: error: no bundle %s at %s" % (name, zip_path))

    entries = []
    for spec in args.game:
        game, _, folder = spec.partition("=")
        own = [(name, zip_path) for name, zip_path, owner in bundles if owner == game]
        entries.append(game_entry(source, game, own, args.engine_version, folder or None))
    data = {"BuildNumber": source.build_number, "GameEntries": entries}
    write_if_changed(os.path.join(args.out, "game_bundle_data.json"), json.dumps(data, indent=2) + "\n")

    log = []
    for name, zip_path, _ in bundles:
        log.extend(bundle_block(name, zip_path, args.atlases))
    write_if_changed(args.log, "\n".join(log) + "\n")
    if args.manifest:
        write_if_changed(args.manifest, "".join(name + "\n" for name, _, _ in bundles))


if __name__ == "__main__":
    main()
