#!/usr/bin/env python3
"""Draws the launcher icons from the same disk-stack drawing as the dialog's picture, as PNGs for
the hicolor icon theme in packaging/icons/. Unlike the XPM, a PNG has an alpha channel, so the
edges are blended by coverage rather than against a background. Each size also comes at twice
its pixels for screens scaled by 2 (hicolor's NxN@2 folders), drawn afresh at that size.

Run: python3 res/draw_icons.py   (needs nothing beyond Python 3)
"""

import os
import struct
import zlib

import draw_picture as art

SIZES = (16, 24, 32, 48, 64, 128, 256)
SCALES = (1, 2)
APP_ID = "org.example.Orvenly"
SUPERSAMPLE = 6


def render(size):
    # The drawing is VIEW_W x VIEW_H; fit it into the square with a small margin, centred.
    margin = size * 0.04
    scale = (size - 2 * margin) / max(art.VIEW_W, art.VIEW_H)
    offset_x = (size - art.VIEW_W * scale) / 2
    offset_y = (size - art.VIEW_H * scale) / 2
    rows = []
    for py in range(size):
        row = bytearray()
        for px in range(size):
            hits = []
            for sy in range(SUPERSAMPLE):
                for sx in range(SUPERSAMPLE):
                    x = (px + (sx + 0.5) / SUPERSAMPLE - offset_x) / scale
                    y = (py + (sy + 0.5) / SUPERSAMPLE - offset_y) / scale
                    colour = art.sample(x, y)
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
            with open(os.path.join(folder, APP_ID + ".png"), "wb") as out:
                out.write(png(size * scale, render(size * scale)))


if __name__ == "__main__":
    main()
