#!/usr/bin/env python3
"""Draws a 60 x 40 flag for every country code of the name sheet into assets/Flags/<CODE>.png.

Each flag is a function from a point of the flag (x to the right, y down, both 0..1) to a colour,
made of stripes, discs, crosses and stars, sampled 4 x 4 per pixel for smooth edges. Simplified
on purpose: at 60 x 40 a flag must read at a glance, not in detail.

    python3 tools/flaggen/flaggen.py            # rewrite assets/Flags/
    python3 tools/flaggen/flaggen.py --check    # exit 1 when the committed files differ
"""
import argparse
import json
import math
import os
import struct
import sys
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
SHEET = os.path.join(ROOT, "assets", "data", "DataSheets.json")
OUT_DIR = os.path.join(ROOT, "assets", "Flags")
W, H, SS = 60, 40, 4


def rgb(hexcode):
    return ((hexcode >> 16) & 255, (hexcode >> 8) & 255, hexcode & 255)


RED, WHITE, BLUE, NAVY, GREEN, YELLOW, BLACK = (rgb(0xD52B1E), rgb(0xFFFFFF), rgb(0x0052B4), rgb(0x012169),
                                                 rgb(0x009A44), rgb(0xFFCE00), rgb(0x000000))


def hstripes(colours, weights=None):
    weights = weights or [1] * len(colours)
    total = float(sum(weights))

    def f(x, y):
        acc = 0.0
        for c, w in zip(colours, weights):
            acc += w / total
            if y < acc:
                return c
        return colours[-1]
    return f


def vstripes(colours, weights=None):
    h = hstripes(colours, weights)
    return lambda x, y: h(y, x)


def disc(cx, cy, r):
    """In a circle; radius in flag heights (the flag is 1.5 wide)."""
    return lambda x, y: ((x - cx) * 1.5) ** 2 + (y - cy) ** 2 <= r * r


def star(cx, cy, r, rotation=0.0):
    """In a five-pointed star of outer radius r (flag heights)."""
    def inside(x, y):
        px, py = (x - cx) * 1.5, y - cy
        d = math.hypot(px, py)
        if d > r:
            return False
        if d < r * 0.382 * 0.95:
            return True
        ang = (math.atan2(px, -py) - rotation) % (2 * math.pi / 5)
        ang = abs(ang - math.pi / 5)
        # Distance to the star's edge at this angle, between the inner and outer radius.
        inner = r * 0.382
        edge = inner + (r - inner) * (1 - ang / (math.pi / 5))
        return d <= edge * 0.98
    return inside


def over(base, *layers):
    """Layers of (shape, colour) drawn over a base function."""
    def f(x, y):
        c = base(x, y)
        for shape, colour in layers:
            if shape(x, y):
                c = colour
        return c
    return f


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x < x1 and y0 <= y < y1


def nordic(field, border, cross, width=0.2, border_width=0.1):
    def f(x, y):
        cx = 0.375
        if abs(y - 0.5) < width / 2 or abs(x - cx) * 1.5 < width / 2:
            return cross
        if border and (abs(y - 0.5) < width / 2 + border_width or abs(x - cx) * 1.5 < width / 2 + border_width):
            return border
        return field
    return f


def union_jack(x, y):
    px, py = x * 1.5, y  # in flag heights, 1.5 x 1
    d1 = abs(py - px / 1.5) * 1.5 / math.hypot(1.5, 1)  # distance to the diagonal, normalised
    d2 = abs(py - (1 - px / 1.5)) * 1.5 / math.hypot(1.5, 1)
    if abs(y - 0.5) < 0.1 or abs(x - 0.5) * 1.5 < 0.1:
        return rgb(0xC8102E)
    if abs(y - 0.5) < 0.167 or abs(x - 0.5) * 1.5 < 0.167:
        return WHITE
    if min(d1, d2) < 0.04:
        return rgb(0xC8102E)
    if min(d1, d2) < 0.1:
        return WHITE
    return NAVY


def in_canton(f, x1, y1):
    return lambda x, y: f(x / x1, y / y1)


def us(x, y):
    if x < 0.4 and y < 7 / 13:
        u, v = x / 0.4, y / (7 / 13)
        gx, gy = (u * 6) % 1, (v * 5) % 1
        if (gx - 0.5) ** 2 * 1.2 + (gy - 0.5) ** 2 < 0.07:
            return WHITE
        return rgb(0x3C3B6E)
    return rgb(0xB22234) if int(y * 13) % 2 == 0 else WHITE


def za(x, y):
    px = x * 1.5
    # The Y: a band from both left corners to the middle, then across.
    arm = min(abs(y - px * 0.5 / 0.75) if px < 0.75 else 9, abs((1 - y) - px * 0.5 / 0.75) if px < 0.75 else 9)
    band = abs(y - 0.5) if px >= 0.72 else arm
    if band < 0.1:
        return rgb(0x007749)
    if band < 0.16:
        return WHITE
    if px < 0.66 and abs(y - 0.5) < 0.5 - px * 0.75:
        return rgb(0xFFB81C) if abs(y - 0.5) > 0.38 - px * 0.75 else BLACK
    return rgb(0xE03C31) if y < 0.5 else rgb(0x001489)


def kr(x, y):
    inside = disc(0.5, 0.5, 0.25)(x, y)
    if inside:
        return rgb(0xCD2E3A) if y < 0.5 + 0.06 * math.sin((x - 0.5) * 1.5 * 12) else rgb(0x0047A0)
    for cx, cy in ((0.2, 0.22), (0.8, 0.22), (0.2, 0.78), (0.8, 0.78)):
        if abs(x - cx) * 1.5 < 0.1 and abs(y - cy) < 0.1:
            return BLACK
    return WHITE


def tr(x, y):
    if disc(0.4, 0.5, 0.25)(x, y) and not disc(0.44, 0.5, 0.2)(x, y):
        return WHITE
    if star(0.6, 0.5, 0.1, -0.3)(x, y):
        return WHITE
    return rgb(0xE30A17)


def ph(x, y):
    if x * 1.5 < 0.866 * (1 - abs(y - 0.5) * 2):
        return YELLOW if disc(0.2, 0.5, 0.1)(x, y) else WHITE
    return rgb(0x0038A8) if y < 0.5 else rgb(0xCE1126)


def br(x, y):
    if disc(0.5, 0.5, 0.22)(x, y):
        return rgb(0x002776)
    if abs(x - 0.5) * 1.5 / 0.65 + abs(y - 0.5) / 0.4 <= 1:
        return rgb(0xFEDF00)
    return rgb(0x009C3B)


FLAGS = {
    "AR": over(hstripes([rgb(0x74ACDF), WHITE, rgb(0x74ACDF)]), (disc(0.5, 0.5, 0.11), rgb(0xF6B40E))),
    "AU": over(lambda x, y: NAVY, (star(0.25, 0.75, 0.13), WHITE),
               (star(0.75, 0.8, 0.07), WHITE), (star(0.65, 0.45, 0.07), WHITE), (star(0.83, 0.3, 0.07), WHITE),
               (star(0.75, 0.15, 0.07), WHITE)),
    "BR": br,
    "CA": over(vstripes([rgb(0xD80621), WHITE, rgb(0xD80621)], [1, 2, 1]),
               (lambda x, y: abs(x - 0.5) * 1.5 + abs(y - 0.48) <= 0.22, rgb(0xD80621)),
               (rect(0.49, 0.6, 0.51, 0.75), rgb(0xD80621))),
    "CN": over(lambda x, y: rgb(0xEE1C25), (star(0.17, 0.27, 0.15), YELLOW), (star(0.33, 0.1, 0.05), YELLOW),
               (star(0.4, 0.2, 0.05), YELLOW), (star(0.4, 0.35, 0.05), YELLOW), (star(0.33, 0.45, 0.05), YELLOW)),
    "DE": hstripes([BLACK, rgb(0xDD0000), rgb(0xFFCE00)]),
    "EG": over(hstripes([rgb(0xCE1126), WHITE, BLACK]), (disc(0.5, 0.5, 0.09), rgb(0xC09300))),
    "ES": hstripes([rgb(0xAA151B), rgb(0xF1BF00), rgb(0xAA151B)], [1, 2, 1]),
    "FR": vstripes([rgb(0x002395), WHITE, rgb(0xED2939)]),
    "GB": union_jack,
    "ID": hstripes([rgb(0xCE1126), WHITE]),
    "IN": over(hstripes([rgb(0xFF9933), WHITE, rgb(0x138808)]),
               (lambda x, y: disc(0.5, 0.5, 0.13)(x, y) and not disc(0.5, 0.5, 0.09)(x, y), rgb(0x000080)),
               (disc(0.5, 0.5, 0.03), rgb(0x000080))),
    "IT": vstripes([rgb(0x009246), WHITE, rgb(0xCE2B37)]),
    "JP": over(lambda x, y: WHITE, (disc(0.5, 0.5, 0.3), rgb(0xBC002D))),
    "KR": kr,
    "MX": over(vstripes([rgb(0x006847), WHITE, rgb(0xCE1126)]), (disc(0.5, 0.5, 0.12), rgb(0x8C5A2B))),
    "NG": vstripes([rgb(0x008751), WHITE, rgb(0x008751)]),
    "NL": hstripes([rgb(0xAE1C28), WHITE, rgb(0x21468B)]),
    "NO": nordic(rgb(0xBA0C2F), WHITE, rgb(0x00205B), 0.125, 0.0625),
    "PH": ph,
    "PL": hstripes([WHITE, rgb(0xDC143C)]),
    "RU": hstripes([WHITE, rgb(0x0039A6), rgb(0xD52B1E)]),
    "SA": over(lambda x, y: rgb(0x006C35),
               (lambda x, y: 0.25 <= x < 0.75 and 0.32 <= y < 0.48 and int(x * 40) % 2 == 0, WHITE),
               (rect(0.28, 0.6, 0.72, 0.64), WHITE)),
    "SE": nordic(rgb(0x006AA7), None, rgb(0xFECC00), 0.2, 0),
    "TH": hstripes([rgb(0xA51931), WHITE, rgb(0x2D2A4A), WHITE, rgb(0xA51931)], [1, 1, 2, 1, 1]),
    "TR": tr,
    "UA": hstripes([rgb(0x0057B7), rgb(0xFFD700)]),
    "US": us,
    "VN": over(lambda x, y: rgb(0xDA251D), (star(0.5, 0.5, 0.3), rgb(0xFFFF00))),
    "ZA": za,
}
# The Australian canton is the union flag.
_au = FLAGS["AU"]
FLAGS["AU"] = lambda x, y: union_jack(x * 2, y * 2) if x < 0.5 and y < 0.5 else _au(x, y)


def render(f):
    rows = []
    for py in range(H):
        row = bytearray([0])
        for px in range(W):
            acc = [0, 0, 0]
            for sy in range(SS):
                for sx in range(SS):
                    c = f((px + (sx + 0.5) / SS) / W, (py + (sy + 0.5) / SS) / H)
                    for i in range(3):
                        acc[i] += c[i]
            row += bytes(int(round(a / (SS * SS))) for a in acc) + b"\xff"
        rows.append(bytes(row))
    return png(b"".join(rows))


def png(raw):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", W, H, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def codes():
    with open(SHEET) as f:
        return sorted({row["country"] for row in json.load(f)["RandomNameDatas"]})


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="compare with the committed files instead of writing")
    args = parser.parse_args()
    missing = [c for c in codes() if c not in FLAGS]
    if missing:
        print("flaggen: no design for " + ", ".join(missing), file=sys.stderr)
        return 1
    files = {c: render(FLAGS[c]) for c in codes()}
    if args.check:
        stale = [c for c, data in files.items()
                 if not os.path.exists(os.path.join(OUT_DIR, c + ".png")) or open(os.path.join(OUT_DIR, c + ".png"), "rb").read() != data]
        if stale:
            print("flaggen: out of date: " + ", ".join(stale) + " (run tools/flaggen/flaggen.py)", file=sys.stderr)
            return 1
        print("flaggen: %d flags up to date" % len(files))
        return 0
    os.makedirs(OUT_DIR, exist_ok=True)
    for c, data in files.items():
        with open(os.path.join(OUT_DIR, c + ".png"), "wb") as f:
            f.write(data)
    print("flaggen: wrote %d flags to %s" % (len(files), os.path.normpath(OUT_DIR)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
