#!/usr/bin/env python3
"""Draws the launcher icons as PNGs for the hicolor icon theme in packaging/icons/: the
calculator's from the same disk-stack drawing as the dialog's picture, and the planner's from
the same stack, smaller, with a badge of three rising bars before it, so the two programs look
related in a menu and still tell apart. Unlike the XPM, a PNG has an alpha channel, so the edges
are blended by coverage rather than against a background. Each size also comes at twice its
pixels for screens scaled by 2 (hicolor's NxN@2 folders), drawn afresh at that size.

Run: python3 res/draw_icons.py   (needs nothing beyond Python 3)
"""

import os
import struct
import zlib

import draw_picture as art

SIZES = (16, 24, 32, 48, 64, 128, 256)
SCALES = (1, 2)
APP_ID = "org.example.Orvenly"
PLANNER_ID = "org.example.OrvenlyPlanner"
SUPERSAMPLE = 6

# The planner's badge, in units of the icon's side: a rounded square at the lower right with
# three bars rising left to right, and a transparent gap around it that keeps it apart from the
# disks at the smallest sizes.
BADGE = (0.44, 0.44, 0.98, 0.98)  # left, top, right, bottom
BADGE_RADIUS = 0.11
BADGE_GAP = 0.045
BADGE_RIM = 0.03
BADGE_FILL = (246, 162, 26)
BADGE_RIM_COLOUR = (122, 66, 0)
BARS = ((0.525, 0.755), (0.645, 0.655), (0.765, 0.555))  # left and top of each
BAR_WIDTH = 0.09
BAR_BOTTOM = 0.875
BAR_COLOUR = (255, 255, 255)
# The disk stack of the planner's icon: its share of the side, from the upper left.
PLANNER_STACK = 0.78


def stack_sampler(share, origin_x, origin_y):
    """The disk stack, fitted into a square of `share` of the side whose upper left corner is
    at (origin_x, origin_y), centred in it; points are in units of the side."""
    scale = share / max(art.VIEW_W, art.VIEW_H)
    offset_x = origin_x + (share - art.VIEW_W * scale) / 2
    offset_y = origin_y + (share - art.VIEW_H * scale) / 2
    return lambda u, v: art.sample((u - offset_x) / scale, (v - offset_y) / scale)


def rounded_distance(u, v, box, radius):
    """How far (u, v) lies outside the rounded rectangle box (negative: inside)."""
    left, top, right, bottom = box
    dx = max(left + radius - u, 0.0, u - (right - radius))
    dy = max(top + radius - v, 0.0, v - (bottom - radius))
    return (dx * dx + dy * dy) ** 0.5 - radius


def planner_sample(u, v):
    outside = rounded_distance(u, v, BADGE, BADGE_RADIUS)
    if outside <= 0.0:
        for left, top in BARS:
            if left <= u <= left + BAR_WIDTH and top <= v <= BAR_BOTTOM:
                return BAR_COLOUR
        return BADGE_RIM_COLOUR if outside > -BADGE_RIM else BADGE_FILL
    if outside < BADGE_GAP:
        return None
    return planner_stack(u, v)


# The calculator's stack fills the square with a 4 % margin, as it always has.
calculator_sample = stack_sampler(0.92, 0.04, 0.04)
planner_stack = stack_sampler(PLANNER_STACK, 0.0, 0.0)
ICONS = ((APP_ID, calculator_sample), (PLANNER_ID, planner_sample))


def render(size, sample=calculator_sample):
    rows = []
    for py in range(size):
        row = bytearray()
        for px in range(size):
            hits = []
            for sy in range(SUPERSAMPLE):
                for sx in range(SUPERSAMPLE):
                    colour = sample((px + (sx + 0.5) / SUPERSAMPLE) / size,
                                    (py + (sy + 0.5) / SUPERSAMPLE) / size)
                    if colour is not None:
                        hits.append(colour)
            if not hits:
                row += bytes(4)
                continue
            alpha = len(hits) / SUPERSAMPLE ** 2
            colour = [sum(c[i] for c in hits) / len(hits) for i in range(3)]
            row += bytes(int(round(v)) for v in colour) + bytes([int(round(alpha * 255))])
        rows.append(bytes(row))
    return rows


def png(size, rows):
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    raw = b"".join(b"\0" + row for row in rows)
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "packaging", "icons")
    for size in SIZES:
        for scale in SCALES:
            name = "%dx%d" % (size, size) + ("@%d" % scale if scale > 1 else "")
            folder = os.path.join(root, name)
            os.makedirs(folder, exist_ok=True)
            for app_id, sample in ICONS:
                with open(os.path.join(folder, app_id + ".png"), "wb") as out:
                    out.write(png(size * scale, render(size * scale, sample)))


if __name__ == "__main__":
    main()
