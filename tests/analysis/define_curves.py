#!/usr/bin/env python3
"""Lists the *DEFINE_CURVE and *DEFINE_CURVE_TITLE curves of a keyword deck.

A reader of its own, written from the keyword layout: card 1 holds the
curve number in columns 1-10 (the _TITLE form puts a title line before it),
the point lines hold the abscissa and ordinate as the first two of their
fields (separated by commas or blanks); comment lines start with "$" and
the next keyword ends the points. Prints one line per curve:
"number count x1 y1 x2 y2 ..." with the values as Python reads them.
"""
import re
import sys


def curves(path):
    out = []
    with open(path, encoding="latin-1") as f:
        lines = [l.rstrip("\r\n") for l in f]
    i = 0
    while i < len(lines):
        key = lines[i].upper()
        i += 1
        if not key.startswith("*DEFINE_CURVE"):
            continue
        titled = key.split()[0] == "*DEFINE_CURVE_TITLE"
        while i < len(lines) and lines[i].startswith("$"):
            i += 1
        if titled:
            i += 1
            while i < len(lines) and lines[i].startswith("$"):
                i += 1
        number = int(lines[i][:10])
        i += 1
        pts = []
        while i < len(lines) and not lines[i].startswith("*"):
            line = lines[i]
            i += 1
            if line.startswith("$"):
                continue
            fields = [x for x in re.split(r"[,\s]+", line.strip()) if x]
            if len(fields) >= 2:
                pts.append((float(fields[0]), float(fields[1])))
        out.append((number, pts))
    return out


for number, pts in curves(sys.argv[1]):
    print(number, len(pts), " ".join(f"{x!r} {y!r}" for x, y in pts))
