#!/usr/bin/env python3
"""Writes the patch benchmark's inputs into a folder: a source image of the
given size (MiB) and, for each format, a patched target and the patch that
makes it (ips, ips32, bps), so that an outside delta tool can be given the
same source and target.

  make_patches.py <folder> [MiB]

The changes are spread over the image the way a translation or a hack
spreads them: a changed span of 512 bytes every 8 KiB (IPS reaches only the
first 16 MiB), and for BPS also blocks moved from elsewhere in the source
and a run repeated from the target itself."""
import os
import random
import struct
import sys
import zlib

SPAN, STEP = 512, 8192


def number(v):
    out = bytearray()
    while True:
        x = v & 0x7F
        v >>= 7
        if v == 0:
            out.append(0x80 | x)
            return bytes(out)
        out.append(x)
        v -= 1


def changed_spans(limit, rng):
    """Offsets of the changed spans below limit, and their new bytes."""
    return [(off, rng.randbytes(SPAN)) for off in range(STEP // 2, limit - SPAN, STEP)]


def ips(source, wide, rng):
    limit = len(source) if wide else min(len(source), 1 << 24)
    target = bytearray(source)
    out = bytearray(b"IPS32" if wide else b"PATCH")
    width = 4 if wide else 3
    for off, data in changed_spans(limit, rng):
        target[off:off + SPAN] = data
        out += off.to_bytes(width, "big") + struct.pack(">H", SPAN) + data
    # A run record, as tools write for filled areas.
    run_off, run_len = limit - 3 * STEP, 4096
    target[run_off:run_off + run_len] = b"\xff" * run_len
    out += run_off.to_bytes(width, "big") + struct.pack(">HHB", 0, run_len, 0xFF)
    out += b"EEOF" if wide else b"EOF"
    return bytes(target), bytes(out)


def bps(source, rng):
    n = len(source)
    target = bytearray(source)
    actions = bytearray()
    pos = 0  # output written so far
    source_cursor = target_cursor = 0
    spans = changed_spans(n, rng)
    for i, (off, data) in enumerate(spans):
        if off > pos:  # unchanged: source read
            actions += number(((off - pos - 1) << 2) | 0)
            pos = off
        kind = i % 8
        if kind == 3 and off > 65536:  # a block moved from elsewhere: source copy
            src = rng.randrange(0, n - SPAN)
            target[off:off + SPAN] = source[src:src + SPAN]
            delta = src - source_cursor
            actions += number(((SPAN - 1) << 2) | 2) + number((abs(delta) << 1) | (delta < 0))
            source_cursor = src + SPAN
        elif kind == 5 and off > 65536:  # a run repeated from the target: target copy
            target[off] = data[0]
            actions += number((0 << 2) | 1) + data[:1]
            for j in range(1, SPAN):
                target[off + j] = target[off + j - 1]
            delta = off - target_cursor
            actions += number(((SPAN - 2) << 2) | 3) + number((abs(delta) << 1) | (delta < 0))
            target_cursor = off + SPAN - 1
        else:  # new bytes: target read
            target[off:off + SPAN] = data
            actions += number(((SPAN - 1) << 2) | 1) + data
        pos = off + SPAN
    if pos < n:
        actions += number(((n - pos - 1) << 2) | 0)
    body = b"BPS1" + number(n) + number(n) + number(0) + bytes(actions)
    body += struct.pack("<II", zlib.crc32(source), zlib.crc32(target))
    return bytes(target), body + struct.pack("<I", zlib.crc32(body))


def main():
    folder = sys.argv[1]
    mib = int(sys.argv[2]) if len(sys.argv) > 2 else 64
    rng = random.Random(37)
    source = rng.randbytes(mib << 20)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "source.bin"), "wb") as f:
        f.write(source)
    for name, (target, patch) in (("ips", ips(source, False, rng)), ("ips32", ips(source, True, rng)),
                                  ("bps", bps(source, rng))):
        with open(os.path.join(folder, name + ".target"), "wb") as f:
            f.write(target)
        with open(os.path.join(folder, "patch." + name), "wb") as f:
            f.write(patch)


if __name__ == "__main__":
    main()
