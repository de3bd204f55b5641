"""Renders SVG pictures with rsvg-convert and reads the sprite settings they carry.

A picture's root element may carry:
  data-scale="2"          render at twice its size (for pictures that are shown large or zoomed)
  data-slice="l t r b"    nine-slice borders, in the picture's own units (points of the 540-wide screen)
  data-pivot="x y"        pivot as fractions of the size, x from the left, y from the bottom (default 0.5 0.5)
  data-atlas="name"       atlas to pack into (default "main"); "none" keeps the picture as a page of its own
"""
import re
import subprocess
import xml.etree.ElementTree as ET

import pngio

# Pictures larger than this (in pixels, either side) stay pages of their own: backgrounds gain nothing from
# sharing a page and would crowd out the sprites.
MAX_ATLAS_SIDE = 512


class PictureError(ValueError):
    pass


def _length(text, what, path):
    m = re.match(r"^\s*([0-9]*\.?[0-9]+)\s*(px)?\s*$", text or "")
    if not m:
        raise PictureError("%s: the svg element needs %s in pixels (got %r)" % (path, what, text))
    return float(m.group(1))


def _numbers(text, count, what, path):
    try:
        values = [float(v) for v in text.replace(",", " ").split()]
    except ValueError:
        values = []
    if len(values) != count:
        raise PictureError("%s: %s needs %d numbers" % (path, what, count))
    return values


def read_settings(path):
    """Returns a dict: width, height (points), scale, slice (or None), pivot, atlas."""
    try:
        root = ET.parse(path).getroot()
    except ET.ParseError as e:
        raise PictureError("%s: %s" % (path, e)) from None
    if root.tag.split("}")[-1] != "svg":
        raise PictureError("%s: the root element is not svg" % path)
    for element in root.iter():
        if element.tag.split("}")[-1] == "feDropShadow":
            # rsvg-convert drops every shape that uses it, without a word.
            raise PictureError("%s: feDropShadow is not drawn by rsvg-convert; build the shadow from "
                               "feGaussianBlur, feOffset and feMerge" % path)
    width = _length(root.get("width"), "width", path)
    height = _length(root.get("height"), "height", path)
    scale = root.get("data-scale", "1")
    if scale not in ("1", "2"):
        raise PictureError("%s: data-scale is 1 or 2" % path)
    settings = {"width": width, "height": height, "scale": int(scale), "slice": None, "pivot": [0.5, 0.5],
                "atlas": root.get("data-atlas", "main")}
    if "data-slice" in root.attrib:
        left, top, right, bottom = _numbers(root.get("data-slice"), 4, "data-slice", path)
        if min(left, top, right, bottom) < 0 or left + right > width or top + bottom > height:
            raise PictureError("%s: data-slice borders do not fit the picture" % path)
        settings["slice"] = {"left": left, "top": top, "right": right, "bottom": bottom}
    if "data-pivot" in root.attrib:
        settings["pivot"] = _numbers(root.get("data-pivot"), 2, "data-pivot", path)
    if not re.match(r"^[a-z][a-z0-9_]*$", settings["atlas"]):
        raise PictureError("%s: data-atlas must be a plain name" % path)
    return settings


def render(path, scale, out_png):
    result = subprocess.run(["rsvg-convert", "--format", "png", "--zoom", str(scale), "--output", out_png, path],
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if result.returncode != 0:
        raise PictureError("%s: rsvg-convert failed: %s" % (path, result.stdout.strip()))


def png_size(data):
    if not data.startswith(b"\x89PNG\r\n\x1a\n") or data[12:16] != b"IHDR":
        raise PictureError("not a PNG file")
    return int.from_bytes(data[16:20], "big"), int.from_bytes(data[20:24], "big")


def decode(data):
    return pngio.decode(data)
