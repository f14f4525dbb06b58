#!/usr/bin/env python3
"""Reads icon files back with Python's imaging library, apart from the launcher.

usage: icon_check.py <file.ico> <file.png>

Prints, for each size in the ICO and for the PNG, a line
  <kind> <w>x<h> <mode> centre=<r>,<g>,<b>,<a> corner=<r>,<g>,<b>,<a>
"""
import sys

from PIL import Image


def describe(kind, image):
    rgba = image.convert("RGBA")
    w, h = rgba.size
    centre = rgba.getpixel((w // 2, h // 2))
    corner = rgba.getpixel((0, 0))
    return "%s %dx%d %s centre=%s corner=%s" % (kind, w, h, image.mode, ",".join(map(str, centre)),
                                               ",".join(map(str, corner)))


def main():
    ico = Image.open(sys.argv[1])
    if ico.format != "ICO":
        print("not an ICO: %s" % ico.format)
        return 1
    for size in sorted(ico.info["sizes"]):
        print(describe("ico", ico.ico.getimage(size)))
    png = Image.open(sys.argv[2])
    png.load()
    print(describe(png.format.lower(), png))
    return 0


if __name__ == "__main__":
    sys.exit(main())
