#!/usr/bin/env python3
"""Draws the application icon and writes it as a Windows .ico file.

Usage: make_icon.py OUTPUT.ico

The icon is drawn here rather than kept as a binary file: a filled disc in
the brand blue with a white ring, at the sizes Windows asks for.
"""
import math
import struct
import sys

SIZES = (16, 24, 32, 48, 64)
BLUE = (0x1E, 0x5A, 0xA8)
WHITE = (0xFF, 0xFF, 0xFF)


def coverage(distance, radius):
    """How much of a pixel at `distance` from the centre lies inside `radius`."""
    return max(0.0, min(1.0, radius - distance + 0.5))


def draw(size):
    """Rows of (b, g, r, a) pixels, top row first."""
    centre = (size - 1) / 2.0
    outer = size / 2.0 - 0.5
    ring_outer = outer * 0.62
    ring_inner = outer * 0.38
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            d = math.hypot(x - centre, y - centre)
            alpha = coverage(d, outer)
            ring = coverage(d, ring_outer) - coverage(d, ring_inner)
            colour = [round(b + (w - b) * ring) for b, w in zip(BLUE, WHITE)]
            row.append((colour[2], colour[1], colour[0], round(alpha * 255)))
        rows.append(row)
    return rows


def bitmap(size):
    """One icon image: BITMAPINFOHEADER, 32-bit pixels bottom-up, AND mask."""
    rows = draw(size)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = b"".join(bytes(channel for pixel in row for channel in pixel) for row in reversed(rows))
    mask_stride = ((size + 31) // 32) * 4
    mask = bytes(mask_stride * size)  # the alpha channel decides; the mask is all opaque
    return header + pixels + mask


def main():
    images = [bitmap(size) for size in SIZES]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, image in zip(SIZES, images):
        out += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    with open(sys.argv[1], "wb") as f:
        f.write(out + b"".join(images))


if __name__ == "__main__":
    main()
