#!/usr/bin/env python3
"""Draws the Nintendo DS controller picture assets/img/pad_nds.tga: the lower
half of the console as the player holds it (shoulder buttons, touch screen,
D-pad, the four face buttons, START and SELECT), on a transparent
background, as a 32-bit run-length TGA the launcher loads with its alpha.

Standard library only; run it after a change of the drawing, look at the
picture, and commit it.
Usage: scripts/make_pad_art.py [output]   (default assets/img/pad_nds.tga)
"""
import os
import struct
import sys

W, H = 240, 156  # twice the 120 x 78 the dashboard fits it into
SUB = 4          # samples per pixel along each axis


def rounded(x0, y0, x1, y1, r):
    cx, cy, hw, hh = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2, (y1 - y0) / 2

    def inside(x, y):
        dx = max(abs(x - cx) - (hw - r), 0.0)
        dy = max(abs(y - cy) - (hh - r), 0.0)
        return abs(x - cx) <= hw and abs(y - cy) <= hh and dx * dx + dy * dy <= r * r
    return inside


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def rgb(hex_text):
    v = int(hex_text.lstrip("#"), 16)
    return (v >> 16 & 255, v >> 8 & 255, v & 255, 255)


OUTLINE, BODY, SHOULDER = rgb("#7d8491"), rgb("#d3d7de"), rgb("#a3a9b4")
BEZEL, SCREEN, GLARE = rgb("#262b33"), rgb("#33404f"), rgb("#3d4b5c")
KEY, WELL, SMALL, LED = rgb("#383d46"), rgb("#c3c8d0"), rgb("#5d636e"), rgb("#4cc77c")

# Painted in order; a later shape covers an earlier one.
SHAPES = [
    (rounded(16, 6, 80, 26, 7), OUTLINE), (rounded(18, 8, 78, 26, 6), SHOULDER),
    (rounded(160, 6, 224, 26, 7), OUTLINE), (rounded(162, 8, 222, 26, 6), SHOULDER),
    (rounded(4, 14, 236, 152, 24), OUTLINE), (rounded(6, 16, 234, 150, 22), BODY),
    (rounded(68, 30, 172, 118, 6), BEZEL), (rounded(75, 37, 165, 111, 2), SCREEN),
    (lambda x, y: rounded(75, 37, 165, 111, 2)(x, y) and (x - 75) + 0.9 * (y - 37) < 44, GLARE),
    (circle(40, 76, 23), WELL),
    (rounded(21, 69, 59, 83, 3), KEY), (rounded(33, 57, 47, 95, 3), KEY),
    (circle(200, 76, 23), WELL),
    (circle(200, 62, 7.5), KEY), (circle(214, 76, 7.5), KEY),
    (circle(200, 90, 7.5), KEY), (circle(186, 76, 7.5), KEY),
    (rounded(186, 116, 198, 123, 3.5), SMALL), (rounded(204, 116, 216, 123, 3.5), SMALL),
    (circle(26, 118, 2.6), LED),
]


def pixel(px, py):
    total = [0, 0, 0, 0]
    for sy in range(SUB):
        for sx in range(SUB):
            x, y = px + (sx + 0.5) / SUB, py + (sy + 0.5) / SUB
            for inside, colour in reversed(SHAPES):
                if inside(x, y):
                    for i in range(3):
                        total[i] += colour[i]
                    total[3] += 255
                    break
    n = SUB * SUB
    covered = total[3] // 255
    if covered == 0:
        return (0, 0, 0, 0)
    # Colour averaged over the covered samples, coverage as alpha.
    return tuple(round(total[i] / covered) for i in range(3)) + (round(total[3] / n),)


def tga_rle(pixels):
    """Type 10: 32-bit true colour, run-length encoded, rows from the top."""
    out = bytearray(struct.pack("<BBBHHBHHHHBB", 0, 0, 10, 0, 0, 0, 0, 0, W, H, 32, 0x28))
    for row in range(H):
        line = [bytes((b, g, r, a)) for (r, g, b, a) in pixels[row * W:(row + 1) * W]]
        i = 0
        while i < W:
            run = 1
            while i + run < W and run < 128 and line[i + run] == line[i]:
                run += 1
            if run > 1:
                out += bytes((0x80 | (run - 1),)) + line[i]
                i += run
                continue
            start = i
            while i < W and i - start < 128 and (i + 1 >= W or line[i + 1] != line[i]):
                i += 1
            out += bytes((i - start - 1,)) + b"".join(line[start:i])
    return bytes(out)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    target = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "assets", "img", "pad_nds.tga")
    pixels = [pixel(x, y) for y in range(H) for x in range(W)]
    data = tga_rle(pixels)
    tmp = target + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, target)
    print("wrote %s (%d x %d, %d bytes)" % (target, W, H, len(data)))


if __name__ == "__main__":
    main()
