#!/usr/bin/env python3
"""Draws Zentaro's icon and bitmaps and writes them next to this script.

Everything is plain geometry and hand-placed pixels, so the output depends on
nothing but this file: running it twice gives byte-identical results, and the
resource compiler can pick the files up without any image tooling.

    python3 assets/make_assets.py
"""

import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))

WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
MAGENTA = (255, 0, 255)
ZENTARO_BLUE = (0x27, 0x7E, 0xCB)

# The fixed 16-colour palette Windows uses for 4-bpp icons. Sticking to it
# keeps the icon identical on every display depth the shell may pick.
PALETTE16 = [
    (0x00, 0x00, 0x00), (0x80, 0x00, 0x00), (0x00, 0x80, 0x00), (0x80, 0x80, 0x00),
    (0x00, 0x00, 0x80), (0x80, 0x00, 0x80), (0x00, 0x80, 0x80), (0xC0, 0xC0, 0xC0),
    (0x80, 0x80, 0x80), (0xFF, 0x00, 0x00), (0x00, 0xFF, 0x00), (0xFF, 0xFF, 0x00),
    (0x00, 0x00, 0xFF), (0xFF, 0x00, 0xFF), (0x00, 0xFF, 0xFF), (0xFF, 0xFF, 0xFF),
]

# Letters used in the icon pixel maps. '.' is see-through. Our blue has no
# close match among the 16 colours (the nearest is teal, which reads green), so
# the tile uses pure blue and a navy rim to keep it a blue.
ICON_INK = {'K': 0, 'N': 4, 'B': 12, 'Y': 11, 'W': 15}


# --------------------------------------------------------------------------
# Icon artwork, placed pixel by pixel rather than rasterised: at 16 px every
# pixel matters, and a rendered shape always comes out a little mushy.
# The tile is the rectangle, the arrow the pointer held inside it; the white
# corner marks say "held here" and survive the tray's 16 px size. The tile is
# solid so the icon stands out on light and dark taskbars alike.

ARROW32 = [
    "K..........",
    "KK.........",
    "KWK........",
    "KWWK.......",
    "KWWWK......",
    "KWWWWK.....",
    "KWWWWWK....",
    "KWWWWWWK...",
    "KWWWWWWWK..",
    "KWWWWWWWWK.",
    "KWWWWWKKKKK",
    "KWWKWWK....",
    "KWK.KWWK...",
    "KK..KWWK...",
    "K....KWWK..",
    ".....KWWK..",
    "......KK...",
]

# At 16 px a black outline on blue just muddies the shape; solid white reads.
ARROW16 = [
    "W.....",
    "WW....",
    "WWW...",
    "WWWW..",
    "WWWWW.",
    "WWWWWW",
    "WWW...",
    "W.WW..",
    "...WW.",
]


def frame_map(size, margin, cut, inset, arm, thick):
    """Blue tile with a navy rim, bevelled corners and white corner marks."""
    lo, hi = margin, size - 1 - margin
    g = [['.'] * size for _ in range(size)]
    for y in range(lo, hi + 1):
        for x in range(lo, hi + 1):
            dx = min(x - lo, hi - x)
            dy = min(y - lo, hi - y)
            if dx + dy < cut:
                continue
            g[y][x] = 'N' if dx == 0 or dy == 0 or dx + dy == cut else 'B'
    a0, a1 = inset, size - 1 - inset
    for t in range(thick):
        for a in range(arm):
            for x, y in ((a0 + a, a0 + t), (a0 + t, a0 + a),
                         (a1 - a, a0 + t), (a1 - t, a0 + a),
                         (a0 + a, a1 - t), (a0 + t, a1 - a),
                         (a1 - a, a1 - t), (a1 - t, a1 - a)):
                g[y][x] = 'W'
    return g


def stamp(g, art, ox, oy):
    for y, row in enumerate(art):
        for x, ch in enumerate(row):
            if ch != '.':
                g[oy + y][ox + x] = ch


def icon_map(size):
    layout = ICON_LAYOUTS[size]
    g = frame_map(size, *layout.frame)
    stamp(g, layout.arrow, *layout.arrow_at)
    return ["".join(r) for r in g]


# The icon while the lock is on: the same tile with a yellow padlock in its
# bottom-right corner. Yellow on the blue tile is the one pairing of the 16
# colours that still reads at 16 px; the black outline keeps the shackle
# apart from the tile.
PADLOCK32 = [
    "...KKKKKKK...",
    "..KWWWWWWWK..",
    ".KWKKKKKKKWK.",
    ".KWK.....KWK.",
    ".KWK.....KWK.",
    ".KWK.....KWK.",
    "KKKKKKKKKKKKK",
    "KYYYYYYYYYYYK",
    "KYYYYYYYYYYYK",
    "KYYYYYKYYYYYK",
    "KYYYYKKKYYYYK",
    "KYYYYYKYYYYYK",
    "KYYYYYKYYYYYK",
    "KYYYYYYYYYYYK",
    "KKKKKKKKKKKKK",
]

PADLOCK16 = [
    "..KKK..",
    ".KWWWK.",
    ".KW.WK.",
    "KKKKKKK",
    "KYYYYYK",
    "KYYKYYK",
    "KYYKYYK",
    "KYYYYYK",
    "KKKKKKK",
]


# --------------------------------------------------------------------------
# The sizes Windows asks for at 125 % and 150 %: 20 and 24 px for the tray
# (its small-icon size), 40 and 48 px for the logo. Each is drawn for its own
# grid; a resampled 16 or 32 would smear the one-pixel rim and marks.

def outlined_arrow(tip_rows, wing, tail_width, tail_rows):
    """The classic outlined pointer: a right triangle of `tip_rows` rows, a
    wing row whose outline starts at column `wing`, then a tail that steps
    right every second row while the stub on its left closes at 45 degrees.
    ARROW32 is this shape at (10, 6, 2, 5); main() checks they agree."""
    t0 = wing - tail_width - 1
    last = t0 + tail_rows // 2
    width = max(tip_rows + 1, last + tail_width + 2)
    g = [['.'] * width for _ in range(tip_rows + tail_rows + 2)]
    for r in range(tip_rows):
        for x in range(r + 1):
            g[r][x] = 'K' if x in (0, r) else 'W'
    for x in range(tip_rows + 1):
        g[tip_rows][x] = 'W' if 0 < x < wing else 'K'
    for k in range(1, tail_rows + 1):
        row = g[tip_rows + k]
        stub_edge = t0 - (k - 1)
        for x in range(stub_edge + 1):
            row[x] = 'K' if x in (0, stub_edge) else 'W'
        t = t0 + k // 2
        for x in range(t, t + tail_width + 2):
            row[x] = 'K' if x in (t, t + tail_width + 1) else 'W'
    for x in range(last + 1, last + tail_width + 1):
        g[tip_rows + tail_rows + 1][x] = 'K'
    return ["".join(r) for r in g]


# Solid like ARROW16: at small-icon sizes an outline only muddies the shape.
ARROW20 = [
    "W......",
    "WW.....",
    "WWW....",
    "WWWW...",
    "WWWWW..",
    "WWWWWW.",
    "WWWWWWW",
    "WWWW...",
    "WW.WW..",
    "W..WW..",
    "....WW.",
]

ARROW24 = [
    "W........",
    "WW.......",
    "WWW......",
    "WWWW.....",
    "WWWWW....",
    "WWWWWW...",
    "WWWWWWW..",
    "WWWWWWWW.",
    "WWWWWWWWW",
    "WWWWW....",
    "WWW.WW...",
    "WW..WWW..",
    "W....WW..",
    ".....WW..",
]

ARROW40 = outlined_arrow(13, 8, 2, 6)
ARROW48 = outlined_arrow(15, 9, 3, 8)

PADLOCK20 = [
    "..KKKKK..",
    ".KWWWWWK.",
    ".KW...WK.",
    ".KW...WK.",
    "KKKKKKKKK",
    "KYYYYYYYK",
    "KYYYKYYYK",
    "KYYYKYYYK",
    "KYYYKYYYK",
    "KYYYYYYYK",
    "KKKKKKKKK",
]

PADLOCK24 = [
    "..KKKKKKK..",
    ".KWWWWWWWK.",
    ".KWKKKKKWK.",
    ".KWK...KWK.",
    ".KWK...KWK.",
    "KKKKKKKKKKK",
    "KYYYYYYYYYK",
    "KYYYYYYYYYK",
    "KYYYKKKYYYK",
    "KYYYYKYYYYK",
    "KYYYYKYYYYK",
    "KYYYYYYYYYK",
    "KKKKKKKKKKK",
]

PADLOCK40 = [
    "...KKKKKKKKKKK...",
    "..KWWWWWWWWWWWK..",
    ".KWWKKKKKKKKKWWK.",
    ".KWWK.......KWWK.",
    ".KWWK.......KWWK.",
    ".KWWK.......KWWK.",
    ".KWWK.......KWWK.",
    "KKKKKKKKKKKKKKKKK",
    "KYYYYYYYYYYYYYYYK",
    "KYYYYYYYYYYYYYYYK",
    "KYYYYYYYYYYYYYYYK",
    "KYYYYYYKKKYYYYYYK",
    "KYYYYYYKKKYYYYYYK",
    "KYYYYYYYKYYYYYYYK",
    "KYYYYYYYKYYYYYYYK",
    "KYYYYYYYKYYYYYYYK",
    "KYYYYYYYYYYYYYYYK",
    "KYYYYYYYYYYYYYYYK",
    "KKKKKKKKKKKKKKKKK",
]

PADLOCK48 = [
    "...KKKKKKKKKKKKK...",
    "..KWWWWWWWWWWWWWK..",
    ".KWWKKKKKKKKKKKWWK.",
    ".KWWK.........KWWK.",
    ".KWWK.........KWWK.",
    ".KWWK.........KWWK.",
    ".KWWK.........KWWK.",
    ".KWWK.........KWWK.",
    ".KWWK.........KWWK.",
    "KKKKKKKKKKKKKKKKKKK",
    "KYYYYYYYYYYYYYYYYYK",
    "KYYYYYYYYYYYYYYYYYK",
    "KYYYYYYYYYYYYYYYYYK",
    "KYYYYYYYKKKYYYYYYYK",
    "KYYYYYYYKKKYYYYYYYK",
    "KYYYYYYYKKKYYYYYYYK",
    "KYYYYYYYYKYYYYYYYYK",
    "KYYYYYYYYKYYYYYYYYK",
    "KYYYYYYYYKYYYYYYYYK",
    "KYYYYYYYYKYYYYYYYYK",
    "KYYYYYYYYYYYYYYYYYK",
    "KYYYYYYYYYYYYYYYYYK",
    "KKKKKKKKKKKKKKKKKKK",
]


class IconLayout:
    """frame_map's arguments after the size, and where arrow and padlock go."""

    def __init__(self, frame, arrow, arrow_at, padlock, padlock_at):
        self.frame = frame
        self.arrow = arrow
        self.arrow_at = arrow_at
        self.padlock = padlock
        self.padlock_at = padlock_at


ICON_LAYOUTS = {
    16: IconLayout((0, 2, 2, 3, 1), ARROW16, (6, 3), PADLOCK16, (8, 6)),
    20: IconLayout((0, 2, 2, 4, 1), ARROW20, (7, 4), PADLOCK20, (10, 8)),
    24: IconLayout((0, 3, 3, 4, 1), ARROW24, (8, 5), PADLOCK24, (12, 10)),
    32: IconLayout((1, 2, 5, 6, 2), ARROW32, (11, 7), PADLOCK32, (18, 16)),
    40: IconLayout((1, 3, 6, 8, 2), ARROW40, (14, 9), PADLOCK40, (22, 20)),
    48: IconLayout((2, 3, 8, 9, 3), ARROW48, (17, 11), PADLOCK48, (27, 23)),
}

# Largest first, as the shell's own icons list them.
ICON_SIZES = sorted(ICON_LAYOUTS, reverse=True)


def locked_icon_map(size):
    """The padlock stays on the tile: the shell draws a changed icon over the
    old one, so a pixel that only the locked icon covers would stay behind
    after the swap back."""
    layout = ICON_LAYOUTS[size]
    g = [list(r) for r in icon_map(size)]
    ox, oy = layout.padlock_at
    for y, row in enumerate(layout.padlock):
        for x, ch in enumerate(row):
            if ch != '.' and g[oy + y][ox + x] != '.':
                g[oy + y][ox + x] = ch
    return ["".join(r) for r in g]


ICONS = {size: icon_map(size) for size in ICON_SIZES}
LOCKED_ICONS = {size: locked_icon_map(size) for size in ICON_SIZES}
ICON32 = ICONS[32]


def check_pixel_map(rows, size):
    assert len(rows) == size, (len(rows), size)
    for r in rows:
        assert len(r) == size, (r, len(r))


# --------------------------------------------------------------------------
# File writers.

def row_stride(width, bits):
    return ((width * bits + 31) // 32) * 4


def bmp24_bytes(width, height, pixels):
    """pixels[y][x] = (r, g, b), y = 0 at the top."""
    stride = row_stride(width, 24)
    body = bytearray()
    for y in range(height - 1, -1, -1):
        row = bytearray()
        for r, g, b in pixels[y]:
            row += bytes((b, g, r))
        row += b"\0" * (stride - len(row))
        body += row
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0,
                       len(body), 2835, 2835, 0, 0)
    offset = 14 + len(info)
    header = struct.pack("<2sIHHI", b"BM", offset + len(body), 0, 0, offset)
    return header + info + bytes(body)


def bmp8_bytes(width, height, pixels):
    """The same picture with a palette of its own colours, a third of the
    size, for pictures of at most 256 colours; None for any other."""
    colours = sorted({p for row in pixels for p in row})
    if len(colours) > 256:
        return None
    index = {c: i for i, c in enumerate(colours)}
    stride = row_stride(width, 8)
    body = bytearray()
    for y in range(height - 1, -1, -1):
        row = bytes(index[p] for p in pixels[y])
        body += row + b"\0" * (stride - len(row))
    pal = b"".join(bytes((b, g, r, 0)) for r, g, b in colours)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 0,
                       len(body), 2835, 2835, len(colours), 0)
    offset = 14 + len(info) + len(pal)
    header = struct.pack("<2sIHHI", b"BM", offset + len(body), 0, 0, offset)
    return header + info + pal + bytes(body)


def icon_image_bytes(rows):
    """One 4-bpp icon image (DIB header, palette, XOR bits, AND mask)."""
    size = len(rows)
    xor_stride = row_stride(size, 4)
    and_stride = row_stride(size, 1)
    xor = bytearray()
    mask = bytearray()
    for y in range(size - 1, -1, -1):
        idx = [0 if c == '.' else ICON_INK[c] for c in rows[y]]
        line = bytearray()
        for x in range(0, size, 2):
            hi = idx[x]
            lo = idx[x + 1] if x + 1 < size else 0
            line.append((hi << 4) | lo)
        line += b"\0" * (xor_stride - len(line))
        xor += line
        bits = bytearray(and_stride)
        for x, c in enumerate(rows[y]):
            if c == '.':
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    # Height is doubled in an icon's DIB header: it covers XOR and AND halves.
    info = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 4, 0,
                       len(xor) + len(mask), 0, 0, 16, 0)
    pal = b"".join(bytes((b, g, r, 0)) for r, g, b in PALETTE16)
    return info + pal + bytes(xor) + bytes(mask)


def ico_bytes(images):
    blobs = [icon_image_bytes(rows) for rows in images]
    out = bytearray(struct.pack("<HHH", 0, 1, len(blobs)))
    offset = 6 + 16 * len(blobs)
    for rows, blob in zip(images, blobs):
        size = len(rows)
        out += struct.pack("<BBBBHHII", size % 256, size % 256, 16, 0, 1, 4,
                           len(blob), offset)
        offset += len(blob)
    for blob in blobs:
        out += blob
    return bytes(out)


def write(name, data):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


# --------------------------------------------------------------------------
# A tiny canvas. Shapes are "inside" predicates over continuous coordinates
# (pixel (x, y) spans [x, x+1) x [y, y+1)). The hard-edged bitmaps sample only
# pixel centres, because anything in between would be a colour the program
# does not treat as transparent; the first-run picture supersamples instead.

class Canvas:
    """`scale` maps the shapes' design coordinates to this canvas's pixels:
    a shape is sampled at the design point of each pixel's centre (or of each
    supersample), so one drawing serves every display scale. Dividing by 1.0
    is exact, so the 1x pictures stay what they were."""

    def __init__(self, width, height, colour, scale=1.0):
        self.w = width
        self.h = height
        self.scale = scale
        self.px = [[colour] * width for _ in range(height)]

    def fill(self, inside, colour, box=None, aa=1):
        s = self.scale
        x0, y0, x1, y1 = (v * s for v in box) if box else (0, 0, self.w, self.h)
        x0 = max(0, int(x0))
        y0 = max(0, int(y0))
        x1 = min(self.w, int(x1) + 1)
        y1 = min(self.h, int(y1) + 1)
        offs = [(i + 0.5) / aa for i in range(aa)]
        total = aa * aa
        for y in range(y0, y1):
            for x in range(x0, x1):
                hits = 0
                for oy in offs:
                    for ox in offs:
                        if inside((x + ox) / s, (y + oy) / s):
                            hits += 1
                if hits == 0:
                    continue
                if hits == total:
                    self.px[y][x] = colour
                else:
                    a = hits / total
                    old = self.px[y][x]
                    self.px[y][x] = tuple(
                        int(round(o + (c - o) * a)) for o, c in zip(old, colour))

    def put(self, x, y, colour):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = colour

    def dot(self, x, y, colour):
        """Design pixel (x, y): the device pixels whose centres fall in it,
        so a hand-placed pixel grows into a solid block, never a smudge."""
        if self.scale == 1.0:
            self.put(x, y, colour)
        else:
            self.fill(lambda px, py: x <= px < x + 1 and y <= py < y + 1,
                      colour, (x, y, x + 1, y + 1))

    def bmp(self):
        return bmp24_bytes(self.w, self.h, self.px)

    def compact_bmp(self):
        return bmp8_bytes(self.w, self.h, self.px) or self.bmp()


def round_rect(x0, y0, x1, y1, r):
    """Rectangle [x0,x1) x [y0,y1) with corner radius r."""
    def inside(x, y):
        if not (x0 <= x < x1 and y0 <= y < y1):
            return False
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return inside


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def seg_dist2(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = ((px - ax) * dx + (py - ay) * dy) / float(dx * dx + dy * dy)
    t = min(1.0, max(0.0, t))
    qx, qy = ax + t * dx - px, ay + t * dy - py
    return qx * qx + qy * qy


def stroke(ax, ay, bx, by, half):
    return lambda x, y: seg_dist2(x, y, ax, ay, bx, by) <= half * half


def polygon(points):
    n = len(points)

    def inside(x, y):
        hit = False
        j = n - 1
        for i in range(n):
            xi, yi = points[i]
            xj, yj = points[j]
            if (yi > y) != (yj > y):
                if x < xi + (y - yi) * (xj - xi) / (yj - yi):
                    hit = not hit
            j = i
        return hit
    return inside


def union(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


def minus(a, b):
    return lambda x, y: a(x, y) and not b(x, y)


# --------------------------------------------------------------------------
# Display scales. A window laid out for a scale makes every designed length
# MulDiv(length, percent, 100), rounded once, half away from zero; each picture
# drawn for that scale has exactly the size of the box it goes in.
# The key-coloured glyphs come in every scale Windows offers in common use:
# they can never be resampled, since a blended edge pixel is a colour the
# program does not treat as transparent. The large pictures have no key
# colour; the program reduces them smoothly from the next larger variant.

GLYPH_SCALES = (125, 150, 175, 200)
LARGE_SCALES = {"fallback": (150, 200), "firstrun": (150, 200)}


def scaled(length, percent):
    return (2 * length * percent + 100) // 200


def variant_name(stem, percent):
    return stem if percent == 100 else "%s_%d" % (stem, percent)


# --------------------------------------------------------------------------
# Switch glyphs for the owner-drawn check boxes. The bottom-left pixel is the
# transparent key, so the pill keeps a white margin all round and never
# blends into it.

SWITCH_W, SWITCH_H = 40, 18


def switch_bitmap(on, colour, percent=100):
    """Drawn on the scaled box rather than scaled as a whole: the pill's ends
    stay half-circles centred on the box even where the scaled height is odd."""
    w, h = scaled(SWITCH_W, percent), scaled(SWITCH_H, percent)
    margin = scaled(1, percent)
    c = Canvas(w, h, WHITE)
    r = (h - 2 * margin) / 2
    c.fill(round_rect(margin, margin, w - margin, h - margin, r), colour)
    # sqrt(32.5): the radius that gives the classic 4-8-10-10-12 pixel circle
    # in the 8 px half-height of the 1x pill; the knob keeps that proportion.
    knob_r = 32.5 ** 0.5 * (r / 8)
    cx = w - margin - r if on else margin + r
    c.fill(circle(cx, h / 2.0, knob_r), WHITE)
    return c


# --------------------------------------------------------------------------
# Close glyph: magenta is the key colour the dialog strips out. The cross is
# placed about the centre of the scaled box so it stays symmetric.

def close_bitmap(percent=100):
    n = scaled(19, percent)
    s = percent / 100
    c = Canvas(n, n, MAGENTA)
    a, b = n / 2 - 4 * s, n / 2 + 4 * s
    # Both strokes run through pixel centres, so a row of a stroke is always
    # an odd number of pixels: the widest odd run not wider than the 1x
    # glyph's 3 pixels scaled; the half width 0.75 per side pixel admits it.
    side = ((3 * percent) // 100 - 1) // 2
    half = 0.75 * side
    c.fill(union(stroke(a, a, b, b, half), stroke(b, a, a, b, half)), WHITE)
    return c


# --------------------------------------------------------------------------
# First-run picture: where Windows hides new tray icons, and which one is ours.

DIGITS = {
    '0': ["01110", "10001", "10001", "10001", "10001", "10001", "10001", "10001", "01110"],
    '1': ["00100", "01100", "10100", "00100", "00100", "00100", "00100", "00100", "11111"],
    '2': ["01110", "10001", "00001", "00001", "00010", "00100", "01000", "10000", "11111"],
    ':': ["0", "0", "1", "0", "0", "0", "1", "0", "0"],
}


def draw_text(c, text, x, y, colour):
    for ch in text:
        glyph = DIGITS[ch]
        for gy, row in enumerate(glyph):
            for gx, bit in enumerate(row):
                if bit == '1':
                    c.dot(x + gx, y + gy, colour)
        x += len(glyph[0]) + 2
    return x


def text_width(text):
    return sum(len(DIGITS[ch][0]) + 2 for ch in text) - 2


def blit_icon(c, rows, x, y, scale=1):
    for iy, row in enumerate(rows):
        for ix, ch in enumerate(row):
            if ch == '.':
                continue
            colour = PALETTE16[ICON_INK[ch]]
            for sy in range(scale):
                for sx in range(scale):
                    c.put(x + ix * scale + sx, y + iy * scale + sy, colour)


FIRSTRUN_W, FIRSTRUN_H = 421, 211


def firstrun_bitmap(percent=100):
    """Drawn in 1x design coordinates on a canvas of the scaled size."""
    W, H = FIRSTRUN_W, FIRSTRUN_H
    AA = 4
    bg = WHITE
    c = Canvas(scaled(W, percent), scaled(H, percent), bg, percent / 100)

    # Taskbar along the bottom.
    bar_h = 40
    bar_y = H - bar_h
    taskbar = (32, 32, 32)
    c.fill(lambda x, y: y >= bar_y, taskbar, (0, bar_y, W, H))

    # Pinned-program buttons, kept faint: they only say "this is the taskbar".
    for i in range(4):
        bx = 14 + i * 36
        c.fill(round_rect(bx, bar_y + 8, bx + 24, bar_y + 32, 4),
               (70, 70, 70), (bx - 1, bar_y + 7, bx + 25, bar_y + 33), AA)

    # Clock, right-aligned like the real one.
    clock = "12:00"
    tx = W - 16 - text_width(clock)
    draw_text(c, clock, tx, bar_y + 16, (240, 240, 240))

    # A couple of always-visible system icons left of the clock.
    ink = (235, 235, 235)
    # speaker
    sx, sy = tx - 34, bar_y + 20
    c.fill(polygon([(sx - 6, sy - 3), (sx - 3, sy - 3), (sx + 2, sy - 7),
                    (sx + 2, sy + 7), (sx - 3, sy + 3), (sx - 6, sy + 3)]),
           ink, (sx - 8, sy - 8, sx + 3, sy + 8), AA)
    for rr in (5.0, 8.5):
        ring = minus(circle(sx + 1, sy, rr + 0.8), circle(sx + 1, sy, rr - 0.8))
        c.fill(lambda x, y, ring=ring: ring(x, y) and x > sx + 3 and
               abs(y - sy) < (x - sx - 1) * 1.1,
               ink, (sx, sy - 10, sx + 11, sy + 10), AA)
    # network: three arcs over a dot
    nx, ny = sx - 30, bar_y + 26
    c.fill(circle(nx, ny, 1.8), ink, (nx - 3, ny - 3, nx + 3, ny + 3), AA)
    for rr in (5.0, 9.0, 13.0):
        ring = minus(circle(nx, ny, rr + 0.9), circle(nx, ny, rr - 0.9))
        c.fill(lambda x, y, ring=ring: ring(x, y) and (ny - y) > abs(x - nx) * 0.9,
               ink, (nx - 15, ny - 15, nx + 15, ny), AA)

    # The "show hidden icons" chevron, highlighted because its panel is open.
    chev_x = nx - 34
    c.fill(round_rect(chev_x - 14, bar_y + 4, chev_x + 14, H - 4, 4),
           (62, 62, 62), (chev_x - 15, bar_y + 3, chev_x + 15, H - 3), AA)
    cy = bar_y + 22
    c.fill(union(stroke(chev_x - 5, cy + 2, chev_x, cy - 3, 1.0),
                 stroke(chev_x, cy - 3, chev_x + 5, cy + 2, 1.0)),
           ink, (chev_x - 8, cy - 6, chev_x + 8, cy + 5), AA)

    # The overflow panel itself, centred over the chevron.
    cols, rows_n, cell, pad = 4, 2, 44, 8
    pw, ph = cols * cell + 2 * pad, rows_n * cell + 2 * pad
    px0 = chev_x - pw // 2
    py0 = bar_y - 8 - ph
    border = (70, 70, 70)
    panel = (43, 43, 43)
    c.fill(round_rect(px0, py0, px0 + pw, py0 + ph, 8), border,
           (px0 - 1, py0 - 1, px0 + pw + 1, py0 + ph + 1), AA)
    c.fill(round_rect(px0 + 1, py0 + 1, px0 + pw - 1, py0 + ph - 1, 7), panel,
           (px0, py0, px0 + pw, py0 + ph), AA)

    def cell_origin(col, row):
        return px0 + pad + col * cell, py0 + pad + row * cell

    def cell_centre(col, row):
        x, y = cell_origin(col, row)
        return x + cell / 2.0, y + cell / 2.0

    # Stand-ins for other programs' icons: plain, muted, nothing in particular.
    def generic(col, row, kind):
        cx, cy = cell_centre(col, row)
        box = (cx - 16, cy - 16, cx + 16, cy + 16)
        if kind == 0:  # green disc with a tick
            c.fill(circle(cx, cy, 11), (46, 160, 67), box, AA)
            c.fill(union(stroke(cx - 5, cy, cx - 1.5, cy + 4, 1.6),
                         stroke(cx - 1.5, cy + 4, cx + 5.5, cy - 4, 1.6)),
                   WHITE, box, AA)
        elif kind == 1:  # cloud
            cloud = union(circle(cx - 5, cy + 2, 6), circle(cx + 2, cy - 2, 8),
                          circle(cx + 8, cy + 3, 5),
                          round_rect(cx - 11, cy + 1, cx + 13, cy + 8, 3.5))
            c.fill(cloud, (120, 170, 230), box, AA)
        elif kind == 2:  # shield
            right = [(cx, cy - 11), (cx + 3, cy - 9), (cx + 9, cy - 8),
                     (cx + 9, cy - 1), (cx + 7, cy + 4), (cx + 4, cy + 8),
                     (cx, cy + 11)]
            left = [(2 * cx - x, y) for x, y in reversed(right)]
            c.fill(polygon(right + left[1:-1]), (150, 150, 160), box, AA)
            c.fill(polygon(right), (120, 120, 132), box, AA)
        elif kind == 3:  # speech bubble
            c.fill(union(round_rect(cx - 11, cy - 9, cx + 11, cy + 6, 4),
                         polygon([(cx - 6, cy + 5), (cx - 6, cy + 11), (cx, cy + 5)])),
                   (235, 170, 60), box, AA)
            for dx in (-5, 0, 5):
                c.fill(circle(cx + dx, cy - 1.5, 1.7), WHITE, box, AA)
        elif kind == 4:  # gear-ish disc
            ring = union(*[stroke(cx, cy, cx + 11 * dx, cy + 11 * dy, 2.2)
                           for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1),
                                          (0.707, 0.707), (-0.707, 0.707),
                                          (0.707, -0.707), (-0.707, -0.707))])
            c.fill(union(circle(cx, cy, 8), ring), (170, 170, 170), box, AA)
            c.fill(circle(cx, cy, 3.5), panel, box, AA)
        elif kind == 5:  # bar chart
            for i, hgt in enumerate((8, 13, 18)):
                bx = cx - 9 + i * 7
                c.fill(round_rect(bx, cy + 9 - hgt, bx + 5, cy + 9, 1.2),
                       (180, 120, 200), box, AA)
        elif kind == 6:  # ring
            c.fill(circle(cx, cy, 10), (95, 185, 195), box, AA)
            c.fill(circle(cx, cy, 5), panel, box, AA)

    ours = (0, 0)
    kinds = iter(range(7))
    for row in range(rows_n):
        for col in range(cols):
            if (col, row) == ours:
                continue
            generic(col, row, next(kinds))

    # Ours: the real 32 px icon, on a hover highlight so it stands out.
    ox, oy = cell_origin(*ours)
    c.fill(round_rect(ox + 2, oy + 2, ox + cell - 2, oy + cell - 2, 4),
           (75, 75, 75), (ox, oy, ox + cell, oy + cell), AA)
    # Scaled, it is the icon drawn for that size, or at whole multiples the
    # 32 px one with each pixel grown into a block.
    icon = scaled(32, percent)
    ix, iy = scaled(ox + (cell - 32) // 2, percent), scaled(oy + (cell - 32) // 2, percent)
    if icon in ICONS:
        blit_icon(c, ICONS[icon], ix, iy)
    else:
        assert icon % 32 == 0, icon
        blit_icon(c, ICON32, ix, iy, icon // 32)

    # A bold red arrow from the empty space at the left, pointing at our icon.
    tipx, tipy = ox - 4, oy + cell / 2.0
    tailx, taily = 78.0, 40.0
    dx, dy = tipx - tailx, tipy - taily
    length = (dx * dx + dy * dy) ** 0.5
    ux, uy = dx / length, dy / length
    nxv, nyv = -uy, ux
    head_len, head_half, shaft_half = 26.0, 17.0, 6.0
    bx_, by_ = tipx - ux * head_len, tipy - uy * head_len
    arrow = polygon([
        (tailx + nxv * shaft_half, taily + nyv * shaft_half),
        (bx_ + nxv * shaft_half, by_ + nyv * shaft_half),
        (bx_ + nxv * head_half, by_ + nyv * head_half),
        (tipx, tipy),
        (bx_ - nxv * head_half, by_ - nyv * head_half),
        (bx_ - nxv * shaft_half, by_ - nyv * shaft_half),
        (tailx - nxv * shaft_half, taily - nyv * shaft_half),
    ])
    # Round the tail so it does not look clipped.
    arrow = union(arrow, circle(tailx, taily, shaft_half))
    c.fill(arrow, (220, 38, 38), (tailx - 8, min(taily, tipy) - 20,
                                  tipx + 2, max(taily, tipy) + 20), AA)
    return c


# --------------------------------------------------------------------------
# The picker's stand-in for a window it cannot show: a generic window on
# white, a blue title bar with two small white squares at its right end over
# a light grey client area. Hard edges only, so it keeps few colours.

FALLBACK_W, FALLBACK_H = 128, 120


def fallback_window_bitmap(percent=100):
    """Every edge is a scaled whole pixel, so the outline keeps one width all
    round at any scale instead of coming out 1 px on one side, 2 on another."""
    def sc(v):
        return scaled(v, percent)
    c = Canvas(sc(FALLBACK_W), sc(FALLBACK_H), WHITE)
    x0, y0, x1, y1 = sc(14), sc(16), sc(114), sc(104)
    line = sc(1)
    outline = (90, 90, 90)
    c.fill(lambda x, y: x0 <= x < x1 and y0 <= y < y1, outline)
    c.fill(lambda x, y: x0 + line <= x < x1 - line and y0 + line <= y < y0 + sc(15), ZENTARO_BLUE)
    c.fill(lambda x, y: x0 + line <= x < x1 - line and y0 + sc(15) <= y < y1 - line, (220, 220, 220))
    for right in (x1 - sc(5), x1 - sc(14)):
        c.fill(lambda x, y, r=right: r - sc(6) <= x < r and y0 + sc(5) <= y < y0 + sc(11), WHITE)
    return c


# --------------------------------------------------------------------------
# Information glyph of the picker's "i" button: a white letter i in a black
# circle. Magenta at the bottom-left corner is the transparent key.

def info_bitmap(percent=100):
    n = scaled(17, percent)
    s = percent / 100
    m = n / 2
    c = Canvas(n, n, MAGENTA)
    c.fill(circle(m, m, 8.0 * s), BLACK)
    # The letter is centred only when its width in pixels has the parity of
    # the glyph's: scaled, it takes the next such width. The 1x glyph keeps
    # the 2 px letter it has always had, half a pixel right of centre.
    half = s
    if percent != 100:
        width = int(2 * s)
        width += (n - width) % 2
        half = width / 2
    c.fill(lambda x, y: m - half <= x < m + half and m - 5 * s <= y < m - 3 * s, WHITE)
    c.fill(lambda x, y: m - half <= x < m + half and m - 2 * s <= y < m + 5 * s, WHITE)
    return c


PICTURES = {
    "checked": lambda percent: switch_bitmap(True, ZENTARO_BLUE, percent),
    "unchecked": lambda percent: switch_bitmap(False, BLACK, percent),
    "grayed": lambda percent: switch_bitmap(False, BLACK, percent),
    "close": close_bitmap,
    "info": info_bitmap,
    "fallback": fallback_window_bitmap,
    "firstrun": firstrun_bitmap,
}


def main():
    assert outlined_arrow(10, 6, 2, 5) == ARROW32
    for size in ICON_SIZES:
        check_pixel_map(ICONS[size], size)
        check_pixel_map(LOCKED_ICONS[size], size)
    write("zentaro.ico", ico_bytes([ICONS[size] for size in ICON_SIZES]))
    write("zentaro_locked.ico", ico_bytes([LOCKED_ICONS[size] for size in ICON_SIZES]))
    # The 1x files keep the format they always had. The large pictures'
    # variants take a palette where their colours fit one: they are most of
    # the program's size otherwise.
    for stem, draw in PICTURES.items():
        write(stem + ".bmp", draw(100).bmp())
        for percent in LARGE_SCALES.get(stem, ()):
            write(variant_name(stem, percent) + ".bmp", draw(percent).compact_bmp())
        for percent in () if stem in LARGE_SCALES else GLYPH_SCALES:
            write(variant_name(stem, percent) + ".bmp", draw(percent).bmp())


if __name__ == "__main__":
    main()
