#!/usr/bin/env python3
"""Packs the launcher icons of packaging/icons/ (drawn by draw_icons.py) into the multi-size
Windows icons packaging/windows/orvenly.ico (the calculator's) and orvenly-planner.ico (the
planner's), so both platforms show the same pixels. Sizes below
256 are stored as 32-bit bitmaps with an AND mask, which every Windows version reads; 256 as the
PNG itself, as Windows Vista and later expect.

Run: python3 res/pack_ico.py   (after draw_icons.py; needs nothing beyond Python 3)
"""

import os
import struct
import zlib

import draw_icons

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def read_png(data):
    """The RGBA rows of an 8-bit RGBA, non-interlaced PNG."""
    assert data.startswith(PNG_SIGNATURE), "not a PNG"
    pos, idat, header = len(PNG_SIGNATURE), b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    assert (depth, colour, interlace) == (8, 6, 0), "expected 8-bit RGBA without interlacing"
    raw, stride, rows, previous = zlib.decompress(idat), width * 4, [], bytearray(width * 4)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            left = line[x - 4] if x >= 4 else 0
            up = previous[x]
            corner = previous[x - 4] if x >= 4 else 0
            if kind == 1:
                line[x] = (line[x] + left) & 0xFF
            elif kind == 2:
                line[x] = (line[x] + up) & 0xFF
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 0xFF
            elif kind == 4:
                guess = left + up - corner
                pa, pb, pc = abs(guess - left), abs(guess - up), abs(guess - corner)
                nearest = left if pa <= pb and pa <= pc else up if pb <= pc else corner
                line[x] = (line[x] + nearest) & 0xFF
        rows.append(bytes(line))
        previous = line
    return width, height, rows


def bitmap_entry(width, height, rows):
    """A DIB as icons hold it: double height, bottom-up BGRA, then the 1-bit AND mask."""
    header = struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = bytearray()
    for row in reversed(rows):
        for x in range(width):
            r, g, b, a = row[4 * x:4 * x + 4]
            pixels += bytes((b, g, r, a))
    mask_stride = (width + 31) // 32 * 4
    mask = bytearray()
    for row in reversed(rows):
        line = bytearray(mask_stride)
        for x in range(width):
            if row[4 * x + 3] == 0:  # fully transparent: let the background through
                line[x // 8] |= 0x80 >> (x % 8)
        mask += line
    return header + bytes(pixels) + bytes(mask)


# Each launcher icon and the Windows icon made of it.
ICONS = ((draw_icons.APP_ID, "orvenly.ico"), (draw_icons.PLANNER_ID, "orvenly-planner.ico"))


def pack(app_id, name):
    images = []
    for size in draw_icons.SIZES:
        path = os.path.join(ROOT, "packaging", "icons", "%dx%d" % (size, size), app_id + ".png")
        with open(path, "rb") as source:
            data = source.read()
        width, height, rows = read_png(data)
        assert (width, height) == (size, size), path
        images.append((size, data if size >= 256 else bitmap_entry(width, height, rows)))

    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, entry in images:
        side = 0 if size >= 256 else size  # 0 stands for 256
        directory += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(entry), offset)
        offset += len(entry)
    target = os.path.join(ROOT, "packaging", "windows", name)
    with open(target, "wb") as out:
        out.write(directory + b"".join(entry for _, entry in images))


def main():
    for app_id, name in ICONS:
        pack(app_id, name)


if __name__ == "__main__":
    main()
