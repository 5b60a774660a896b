#!/usr/bin/env python3
"""Draws the program's icon (32 x 32, 256 colours): a clipboard holding lines of text.

Run once to regenerate res/nuberika.ico; the result is committed.
"""
import struct
import sys

W = H = 32
palette = [(0, 0, 0)] * 256
BACK, BOARD, CLIP, PAPER, INK, EDGE = 0, 1, 2, 3, 4, 5
palette[BOARD] = (150, 95, 40)
palette[CLIP] = (190, 190, 200)
palette[PAPER] = (255, 255, 255)
palette[INK] = (40, 80, 170)
palette[EDGE] = (90, 55, 20)

pixels = [[BACK] * W for _ in range(H)]
mask = [[1] * W for _ in range(H)]  # 1 = transparent


def fill(x0, y0, x1, y1, colour):
    for y in range(y0, y1):
        for x in range(x0, x1):
            pixels[y][x] = colour
            mask[y][x] = 0


fill(4, 3, 28, 31, EDGE)
fill(5, 4, 27, 30, BOARD)
fill(8, 8, 24, 28, PAPER)
fill(11, 1, 21, 7, CLIP)
for y in (11, 15, 19, 23):
    fill(10, y, 22 if y != 23 else 17, y + 2, INK)

rows = b""
for y in reversed(range(H)):
    rows += bytes(pixels[y])
mask_rows = b""
for y in reversed(range(H)):
    bits = 0
    row = b""
    for x in range(W):
        bits = (bits << 1) | mask[y][x]
        if x % 8 == 7:
            row += bytes([bits])
            bits = 0
    mask_rows += row  # 4 bytes a row: already 32-bit aligned
header = struct.pack("<IiiHHIIiiII", 40, W, H * 2, 1, 8, 0, len(rows) + len(mask_rows), 0, 0, 256, 0)
pal = b"".join(bytes([b, g, r, 0]) for (r, g, b) in palette)
image = header + pal + rows + mask_rows
icon = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", W, H, 0, 0, 1, 8, len(image), 22) + image
with open(sys.argv[1] if len(sys.argv) > 1 else "res/nuberika.ico", "wb") as out:
    out.write(icon)
