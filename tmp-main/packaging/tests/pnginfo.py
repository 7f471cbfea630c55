# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Vorselin developers
"""Prints "WIDTH HEIGHT KIND" for each PNG named, KIND being rgb, rgba, grey, grey-alpha or
palette followed by the bit depth (rgb8). Exits 1 on a file that is not a PNG."""

import struct
import sys

KINDS = {0: "grey", 2: "rgb", 3: "palette", 4: "grey-alpha", 6: "rgba"}


def describe(path):
    with open(path, "rb") as f:
        head = f.read(33)
    # signature, then the IHDR chunk, which a PNG must have first
    if len(head) < 33 or head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        raise ValueError("not a PNG file")
    width, height, depth, colour = struct.unpack(">IIBB", head[16:26])
    if colour not in KINDS:
        raise ValueError(f"unknown colour type {colour}")
    return f"{width} {height} {KINDS[colour]}{depth}"


status = 0
for name in sys.argv[1:]:
    try:
        print(describe(name))
    except (OSError, ValueError) as error:
        print(f"{name}: {error}", file=sys.stderr)
        status = 1
sys.exit(status)
