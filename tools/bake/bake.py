#!/usr/bin/env python3
"""Bakes one bundle: a folder of SVG pictures, sound recipes, note text, text data and fonts into a zip.

    bake.py --name NAME --source DIR [--source DIR ...] --out FILE.zip --header FILE.h --cache DIR

Each picture, sound and tune is rendered once and kept in the cache under the hash of what it was made from,
so a change to one source re-renders only that source. The zip and the header are rewritten only when their
contents change, which keeps the build from recompiling code that includes the header.
"""
import argparse
import hashlib
import io
import json
import os
import sys
import time
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import atlas  # noqa: E402
import music  # noqa: E402
import pictures  # noqa: E402
import pngio  # noqa: E402
import speech  # noqa: E402
import synth  # noqa: E402
import wavio  # noqa: E402
from notes import is_plain_name  # noqa: E402

# Raise this when a baker's output changes for the same source, so that cached renders are made again.
BAKER_VERSION = "2"

KINDS = {
    "pictures": (".svg",),
    "sounds": (".json",),
    "music": (".txt",),
    "text": (".txt", ".json", ".csv"),
    # Word lists: text copied as it is, whose digest the header carries so that a loader can check what it read.
    "lists": (".txt",),
    "fonts": (".ttf", ".otf"),
}

CPP_KEYWORDS = set("""alignas alignof and and_eq asm auto bitand bitor bool break case catch char char8_t char16_t
char32_t class compl concept const consteval constexpr constinit const_cast continue co_await co_return co_yield
decltype default delete do double dynamic_cast else enum explicit export extern false float for friend goto if
inline int long mutable namespace new noexcept not not_eq nullptr operator or or_eq private protected public
register reinterpret_cast requires return short signed sizeof static static_assert static_cast struct switch
template this thread_local throw true try typedef typeid typename union unsigned using virtual void volatile
wchar_t while xor xor_eq""".split())


class BakeError(Exception):
    pass


def collect(sources):
    """Returns {kind: {name: path}} over all source folders; a name may appear once per kind."""
    found = {kind: {} for kind in KINDS}
    for source in sources:
        if not os.path.isdir(source):
            raise BakeError("%s: no such folder" % source)
        for kind, extensions in KINDS.items():
            folder = os.path.join(source, kind)
            if not os.path.isdir(folder):
                continue
            for file_name in sorted(os.listdir(folder)):
                path = os.path.join(folder, file_name)
                stem, ext = os.path.splitext(file_name)
                if file_name.startswith(".") or os.path.isdir(path):
                    continue
                if ext not in extensions:
                    raise BakeError("%s: %s/ holds only %s files" % (path, kind, ", ".join(extensions)))
                if not is_plain_name(stem) or stem in CPP_KEYWORDS:
                    raise BakeError("%s: names are lower snake case, start with a letter, and are not C++ "
                                    "keywords" % path)
                if stem in found[kind]:
                    raise BakeError("%s: %s is also %s" % (path, stem, found[kind][stem]))
                found[kind][stem] = path
    return found


def _read(path):
    with open(path, "rb") as f:
        return f.read()


class Cache:
    """Renders kept by the hash of their inputs, shared by every bundle of a build (the common pictures of twenty
    games are rendered once). Each bake records what it used; a file that no bundle uses any more is removed
    once it is an hour old, so that a bake running beside this one never loses a file it has just made."""

    def __init__(self, folder, bundle):
        self.folder = folder
        self.bundle = bundle
        os.makedirs(os.path.join(folder, "used"), exist_ok=True)
        self.used = set()

    def key(self, *parts):
        h = hashlib.sha256(BAKER_VERSION.encode())
        for part in parts:
            h.update(len(part).to_bytes(8, "little"))
            h.update(part if isinstance(part, bytes) else part.encode())
        return h.hexdigest()[:40]

    def get(self, key, make, suffix):
        """Returns (bytes, meta) for key, calling make(path) -> meta to produce the file when it is missing."""
        path = os.path.join(self.folder, key + suffix)
        meta_path = os.path.join(self.folder, key + ".meta.json")
        self.used.update((key + suffix, key + ".meta.json"))
        try:
            with open(meta_path, encoding="utf-8") as f:
                return _read(path), json.load(f)
        except (FileNotFoundError, json.JSONDecodeError):
            pass  # not made yet, or pruned by another bundle's bake a moment ago
        partial = "%s.part%d%s" % (path, os.getpid(), suffix)
        meta = make(partial)
        os.replace(partial, path)
        _write_if_changed(meta_path, json.dumps(meta).encode())
        return _read(path), meta

    def prune(self, max_age=3600):
        _write_if_changed(os.path.join(self.folder, "used", self.bundle + ".txt"),
                          "".join(name + "\n" for name in sorted(self.used)).encode())
        used = set()
        lists = os.path.join(self.folder, "used")
        for list_name in os.listdir(lists):
            with open(os.path.join(lists, list_name), encoding="utf-8") as f:
                used.update(line.strip() for line in f)
        now = time.time()
        for name in os.listdir(self.folder):
            path = os.path.join(self.folder, name)
            if name in used or os.path.isdir(path):
                continue
            try:
                if now - os.stat(path).st_mtime > max_age:
                    os.remove(path)
            except FileNotFoundError:
                pass


def bake_pictures(found, cache, entries, index):
    groups = {}
    for name, path in found.items():
        settings = pictures.read_settings(path)
        source = _read(path)
        key = cache.key("picture", source, str(settings["scale"]))
        png, meta = cache.get(key, lambda out: _render_picture(path, settings["scale"], out), ".png")
        width, height = meta["width"], meta["height"]
        sprite = {"size": [settings["width"], settings["height"]], "pivot": settings["pivot"]}
        if settings["slice"]:
            sprite["slice"] = settings["slice"]
        index["sprites"][name] = sprite
        if settings["atlas"] == "none" or max(width, height) > pictures.MAX_ATLAS_SIDE:
            page = "image_" + name
            entry = "images/%s.png" % name
            entries[entry] = png
            index["pages"][page] = {"entry": entry, "width": width, "height": height}
            sprite.update({"page": page, "rect": [0, 0, width, height]})
        else:
            groups.setdefault(settings["atlas"], []).append((name, key, png))
    for group in sorted(groups):
        members = sorted(groups[group])
        # A packed atlas is kept too: when none of its pictures changed, it is not decoded and packed again.
        atlas_key = cache.key(
            "atlas", atlas.PACKER_VERSION, group, *("%s=%s" % (name, key) for name, key, _ in members)
        )
        meta_name = atlas_key + ".atlas.json"
        meta_path = os.path.join(cache.folder, meta_name)
        packed = None
        if os.path.exists(meta_path):
            with open(meta_path, encoding="utf-8") as f:
                packed = json.load(f)
            page_files = [os.path.join(cache.folder, "%s_%d.png" % (atlas_key, i)) for i in range(packed["pages"])]
            if not all(os.path.exists(f) for f in page_files):
                packed = None
        if packed is None:
            pages, placements = atlas.pack([(name, pictures.decode(png)) for name, _, png in members])
            for i, image in enumerate(pages):
                _write_if_changed(os.path.join(cache.folder, "%s_%d.png" % (atlas_key, i)), pngio.encode(image))
            packed = {"pages": len(pages),
                      "sprites": {p.name: [p.page, p.x, p.y, p.image.width, p.image.height] for p in placements}}
            _write_if_changed(meta_path, json.dumps(packed).encode())
        cache.used.add(meta_name)
        for i in range(packed["pages"]):
            page_file = "%s_%d.png" % (atlas_key, i)
            cache.used.add(page_file)
            page = "%s_%d" % (group, i)
            entry = "atlas/%s.png" % page
            entries[entry] = _read(os.path.join(cache.folder, page_file))
            width, height = pictures.png_size(entries[entry])
            index["pages"][page] = {"entry": entry, "width": width, "height": height}
        for name, (page_index, x, y, width, height) in packed["sprites"].items():
            index["sprites"][name].update({"page": "%s_%d" % (group, page_index), "rect": [x, y, width, height]})


def _render_picture(path, scale, out):
    pictures.render(path, scale, out)
    width, height = pictures.png_size(_read(out))
    return {"width": width, "height": height}


def bake_sounds(found, cache, entries, index):
    for name, path in found.items():
        try:
            recipe = synth.load(path)
        except synth.RecipeError as e:
            raise BakeError(str(e)) from None
        canonical = json.dumps(recipe, sort_keys=True)

        def make(out, recipe=recipe, path=path, name=name):
            rate = wavio.RATE
            try:
                if speech.is_speech(recipe):
                    samples, rate = speech.render(recipe)
                else:
                    samples = synth.render(recipe, seed=int(hashlib.sha256(name.encode()).hexdigest()[:7], 16))
            except (synth.RecipeError, speech.SpeechError) as e:
                raise BakeError("%s: %s" % (path, e)) from None
            wavio.write_mono(out, samples, rate)
            return {"samples": len(samples), "channels": 1, "rate": rate}

        data, meta = cache.get(cache.key("sound", name, canonical), make, ".wav")
        entry = "sounds/%s.wav" % name
        entries[entry] = data
        index["sounds"][name] = {"entry": entry, "samples": meta["samples"], "rate": meta.get("rate", wavio.RATE),
                                 "channels": meta["channels"]}


def bake_music(found, cache, entries, index):
    for name, path in found.items():
        text = _read(path).decode("utf-8")
        try:
            song = music.parse(text, path)
        except music.MusicError as e:
            raise BakeError(str(e)) from None

        def make(out, song=song):
            return {"samples": music.render(song, out), "channels": 2}

        data, meta = cache.get(cache.key("music", text, music.SOUND_FONT), make, ".ogg")
        entry = "music/%s.ogg" % name
        entries[entry] = data
        index["music"][name] = {"entry": entry, "samples": meta["samples"], "rate": wavio.RATE,
                                "channels": meta["channels"], "loop": True}


def bake_files(found, kind, folder, entries, index):
    for name, path in found.items():
        entry = "%s/%s%s" % (folder, name, os.path.splitext(path)[1])
        entries[entry] = _read(path)
        index[kind][name] = {"entry": entry}


def list_digest(data):
    """The digest of a word list as the header gives it: the first 32 hex digits of its SHA-256."""
    return hashlib.sha256(data).hexdigest()[:32]


def bake_lists(found, entries, index):
    for name, path in found.items():
        if name in index["texts"]:
            raise BakeError("%s: %s is also a text" % (path, name))
        entry = "text/%s.txt" % name
        entries[entry] = _read(path)
        index["texts"][name] = {"entry": entry}
        index["digests"][name] = list_digest(entries[entry])


def version_of(entries):
    h = hashlib.sha256()
    for name in sorted(entries):
        h.update(name.encode() + b"\0" + len(entries[name]).to_bytes(8, "little") + entries[name])
    return h.hexdigest()[:32]


def zip_bytes(entries):
    """A zip whose bytes depend only on its entries: sorted, fixed dates, compressed formats stored."""
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w") as z:
        for name in sorted(entries):
            info = zipfile.ZipInfo(name, date_time=(1980, 1, 1, 0, 0, 0))
            info.external_attr = 0o644 << 16
            stored = name.endswith((".png", ".ogg"))
            info.compress_type = zipfile.ZIP_STORED if stored else zipfile.ZIP_DEFLATED
            z.writestr(info, entries[name])
    return out.getvalue()


def header_text(bundle, index, sources):
    lines = ["// Made by the build from %s: the names that bundle %s holds." % (", ".join(sources), bundle),
             "// A name that is used here and missing from the bundle's sources fails the compile.",
             "#pragma once", "", '#include "engine/assets/asset_id.h"', "",
             "namespace tivra::bundles::%s {" % bundle, "",
             'inline constexpr std::string_view kBundle = "%s";' % bundle]
    for kind, space, type_name in (("sprites", "sprites", "SpriteId"), ("sounds", "sounds", "SoundId"),
                                   ("music", "music", "MusicId"), ("texts", "texts", "TextId"),
                                   ("fonts", "fonts", "FontId")):
        names = sorted(index[kind])
        lines += ["", "namespace %s {" % space]
        lines += ['inline constexpr tivra::%s %s{kBundle, "%s"};' % (type_name, n, n) for n in names]
        lines += ["}  // namespace %s" % space]
    if index.get("digests"):
        lines += ["", "// The digest of each word list, which its loader checks.", "namespace digests {"]
        lines += ['inline constexpr std::string_view %s = "%s";' % (n, d) for n, d in sorted(index["digests"].items())]
        lines += ["}  // namespace digests"]
    lines += ["", "}  // namespace tivra::bundles::%s" % bundle, ""]
    return "\n".join(lines)


def _write_if_changed(path, data):
    if os.path.exists(path) and _read(path) == data:
        return False
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    partial = "%s.part%d" % (path, os.getpid())
    with open(partial, "wb") as f:
        f.write(data)
    os.replace(partial, path)
    return True


def bake(name, sources, out, header, cache_dir, source_labels=None):
    if not is_plain_name(name) or name in CPP_KEYWORDS:
        raise BakeError("bundle name %r must be lower snake case" % name)
    found = collect(sources)
    cache = Cache(cache_dir, name)
    entries = {}
    index = {"name": name, "pages": {}, "sprites": {}, "sounds": {}, "music": {}, "texts": {}, "fonts": {},
             "digests": {}}
    try:
        bake_pictures(found["pictures"], cache, entries, index)
    except pictures.PictureError as e:
        raise BakeError(str(e)) from None
    bake_sounds(found["sounds"], cache, entries, index)
    bake_music(found["music"], cache, entries, index)
    bake_files(found["text"], "texts", "text", entries, index)
    bake_lists(found["lists"], entries, index)
    bake_files(found["fonts"], "fonts", "fonts", entries, index)
    index["version"] = version_of(entries)
    if not index["digests"]:
        del index["digests"]  # bundles without word lists keep the index they had
    entries["bundle.json"] = (json.dumps(index, indent=1, sort_keys=True) + "\n").encode()
    _write_if_changed(out, zip_bytes(entries))
    if header:
        _write_if_changed(header, header_text(name, index, source_labels or sources).encode())
    cache.prune()
    return index


def main(argv=None):
    parser = argparse.ArgumentParser(description="Bakes one asset bundle.")
    parser.add_argument("--name", required=True)
    parser.add_argument("--source", action="append", required=True)
    parser.add_argument("--label", action="append", help="source folder as shown in the header")
    parser.add_argument("--out", required=True)
    parser.add_argument("--header")
    parser.add_argument("--cache", required=True)
    args = parser.parse_args(argv)
    try:
        bake(args.name, args.source, args.out, args.header, args.cache, args.label)
    except BakeError as e:
        print("bake: error: %s" % e, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
