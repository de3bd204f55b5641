"""Packs sprites into atlas pages with padding and edge extrusion.

Extrusion copies each sprite's outermost pixels into its padding, so that bilinear filtering at the sprite's
edge samples the sprite itself and not its neighbour.
"""
from pngio import Image

# Raise this when the packing lays out pages differently for the same sprites, so that cached pages are packed
# again.
PACKER_VERSION = "2"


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

    The smallest power-of-two page that holds everything is chosen for the packing, and each page is then cut to
    what it holds (in steps of PAGE_STEP); what does not fit one page of page_size goes on further pages. The result
    depends only on the input, so the same sources give the same atlas.
    """
    items = sorted(items, key=lambda item: (-item[1].height, -item[1].width, item[0]))
    for name, image in items:
        if image.width + 2 * padding > page_size or image.height + 2 * padding > page_size:
            raise ValueError("picture %s (%dx%d) is larger than an atlas page" % (name, image.width, image.height))
    area = sum((image.width + 2 * padding) * (image.height + 2 * padding) for _, image in items)
    sizes = sorted(((w, h) for w in _powers(page_size) for h in _powers(page_size) if w * h >= area),
                   key=lambda size: (size[0] * size[1], abs(size[0] - size[1]), -size[0]))
    for width, height in sizes:
        placed = _pack_pages(items, width, height, padding, max_pages=1)
        if placed is not None:
            return _draw(placed, padding)
    return _draw(_pack_pages(items, page_size, page_size, padding, max_pages=None), padding)


def _powers(limit):
    size = 64
    while size <= limit:
        yield size
        size *= 2


def _pack_pages(items, page_width, page_height, padding, max_pages):
    """Places the items tallest first with a bottom-left skyline rule; None when max_pages is not enough."""
    pages = []  # each: [skyline, used_width, used_height]
    placements = []
    for name, image in items:
        w = image.width + 2 * padding
        h = image.height + 2 * padding
        if w > page_width or h > page_height:
            return None
        placed = False
        page_index = 0
        while not placed:
            if page_index == len(pages):
                if max_pages is not None and len(pages) == max_pages:
                    return None
                pages.append([[[0, 0, page_width]], 0, 0])
            page = pages[page_index]
            skyline = page[0]
            best = None
            for i in range(len(skyline)):
                y = _fits(skyline, i, w, page_width)
                if y is None or y + h > page_height:
                    continue
                if best is None or (y + h, skyline[i][0]) < (best[1] + h, best[2]):
                    best = (i, y, skyline[i][0])
            if best is None:
                page_index += 1
                continue
            i, y, x = best
            _place(skyline, i, x, y, w, h)
            page[1] = max(page[1], x + w)
            page[2] = max(page[2], y + h)
            placements.append(Placement(name, image, page_index, x + padding, y + padding))
            placed = True
    return pages, placements


def _draw(packed, padding):
    pages, placements = packed
    images = [Image(_round_up(page[1]), _round_up(page[2])) for page in pages]
    for p in placements:
        _blit(images[p.page], p.image, p.x, p.y, padding)
    placements.sort(key=lambda p: p.name)
    return images, placements


# A page's sides are cut to the packed boxes in steps of this many pixels, so that its first six mip levels are
# exact halves of the level above, as they are on a power-of-two page.
PAGE_STEP = 64


def _round_up(n):
    return max(PAGE_STEP, -(-n // PAGE_STEP) * PAGE_STEP)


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
