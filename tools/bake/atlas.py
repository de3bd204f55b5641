"""Packs sprites into atlas pages with padding and edge extrusion.

Extrusion copies each sprite's outermost pixels into its padding, so that bilinear filtering at the sprite's
edge samples the sprite itself and not its neighbour.
"""
from pngio import Image


class Placement:
    def __init__(self, name, image, page, x, y):
        self.name = name
        self.image = image
        self.page = page
        self.x = x
        self.y = y


def _fits(skyline, index, width, page_width):
    """Returns the y at which a box of this width can sit starting at skyline node index, or None."""
    x = skyline[index][0]
    if x + width > page_width:
        return None
    y = 0
    remaining = width
    i = index
    while remaining > 0:
        if i >= len(skyline):
            return None
        y = max(y, skyline[i][1])
        remaining -= skyline[i][2]
        i += 1
    return y


def _place(skyline, index, x, y, width, height):
    skyline.insert(index, [x, y + height, width])
    i = index + 1
    while i < len(skyline):
        node = skyline[i]
        prev = skyline[i - 1]
        overlap = prev[0] + prev[2] - node[0]
        if overlap <= 0:
            break
        node[0] += overlap
        node[2] -= overlap
        if node[2] <= 0:
            del skyline[i]
        else:
            break
    i = 0
    while i + 1 < len(skyline):
        if skyline[i][1] == skyline[i + 1][1]:
            skyline[i][2] += skyline[i + 1][2]
            del skyline[i + 1]
        else:
            i += 1


def pack(items, page_size=2048, padding=2):
    """Packs (name, Image) pairs; returns (pages as Images, placements). Each box is image plus padding on all sides.

    Items are placed tallest first with a bottom-left skyline rule, which keeps atlases of cards and icons dense.
    The order of the result is fixed by the input, so the same sources always give the same atlas.
    """
    order = sorted(items, key=lambda item: (-item[1].height, -item[1].width, item[0]))
    pages = []  # each: [skyline, used_height, used_width]
    placements = []
    for name, image in order:
        w = image.width + 2 * padding
        h = image.height + 2 * padding
        if w > page_size or h > page_size:
            raise ValueError("picture %s (%dx%d) is larger than an atlas page" % (name, image.width, image.height))
        placed = False
        for page_index, page in enumerate(pages + [None]):
            if page is None:
                page = [[[0, 0, page_size]], 0, 0]
                pages.append(page)
            skyline = page[0]
            best = None
            for i in range(len(skyline)):
                y = _fits(skyline, i, w, page_size)
                if y is None or y + h > page_size:
                    continue
                if best is None or (y + h, skyline[i][0]) < (best[1] + h, best[2]):
                    best = (i, y, skyline[i][0])
            if best is None:
                continue
            i, y, x = best
            _place(skyline, i, x, y, w, h)
            page[1] = max(page[1], y + h)
            page[2] = max(page[2], x + w)
            placements.append(Placement(name, image, page_index, x + padding, y + padding))
            placed = True
            break
        if not placed:
            raise AssertionError("unreachable: an empty page holds every picture")
    images = []
    for page in pages:
        images.append(Image(_round_up(page[2]), _round_up(page[1])))
    for p in placements:
        _blit(images[p.page], p.image, p.x, p.y, padding)
    placements.sort(key=lambda p: p.name)
    return images, placements


def _round_up(n):
    size = 4
    while size < n:
        size *= 2
    return size


def _blit(page, image, x0, y0, extrude):
    """Copies image into page at (x0, y0) and repeats its border pixels `extrude` times outward."""
    pw = page.width
    iw = image.width
    for y in range(-extrude, image.height + extrude):
        sy = min(max(y, 0), image.height - 1)
        row = image.pixels[sy * iw * 4:(sy + 1) * iw * 4]
        left = row[0:4] * extrude
        right = row[-4:] * extrude
        line = left + row + right
        start = ((y0 + y) * pw + x0 - extrude) * 4
        page.pixels[start:start + len(line)] = line
