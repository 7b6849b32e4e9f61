#!/usr/bin/env python3
"""Draws the eleven tool pictures of the curve editor as one XPM source.

    python3 resources/icons/draw_curve_tools.py   # rewrites curve_tools.xpm

Each picture is 28 pixels wide; Insert, Move, Show All and Cursor Line are
27 pixels high, the others 28. The arrays are named curve_tool_<name>_xpm
in the order of the editor's tool buttons.
"""

import os

NAMES = ["add", "insert", "move", "delete", "undo", "showall", "cursorline",
         "pan", "zoomrect", "zoomdrag", "fit"]
SHORT = {"insert", "move", "showall", "cursorline"}
COLOURS = {' ': 'None', 'k': '#000000', 'b': '#1F4FC8', 'r': '#D02020', 'g': '#808080'}


class Pic:
    def __init__(self, h):
        self.h = h
        self.px = [[' '] * 28 for _ in range(h)]

    def dot(self, x, y, c='k'):
        if 0 <= x < 28 and 0 <= y < self.h:
            self.px[y][x] = c

    def line(self, x0, y0, x1, y1, c='k'):
        n = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(n + 1):
            self.dot(round(x0 + (x1 - x0) * i / n), round(y0 + (y1 - y0) * i / n), c)

    def box(self, x0, y0, x1, y1, c='k'):
        for x in range(x0, x1 + 1):
            for y in range(y0, y1 + 1):
                self.dot(x, y, c)

    def rect(self, x0, y0, x1, y1, c='k', dashed=False):
        for x in range(x0, x1 + 1):
            if not dashed or x % 2 == 0:
                self.dot(x, y0, c)
                self.dot(x, y1, c)
        for y in range(y0, y1 + 1):
            if not dashed or y % 2 == 0:
                self.dot(x0, y, c)
                self.dot(x1, y, c)

    def point(self, x, y, c='b'):
        self.box(x - 1, y - 1, x + 1, y + 1, c)


def curve(p):
    p.line(3, 22, 10, 14, 'b')
    p.line(10, 14, 17, 11, 'b')
    p.line(17, 11, 24, 5, 'b')


def draw(name):
    p = Pic(27 if name in SHORT else 28)
    if name == "add":
        curve(p)
        p.point(10, 14); p.point(17, 11)
        p.line(20, 18, 26, 18, 'r'); p.line(23, 15, 23, 21, 'r')
    elif name == "insert":
        p.line(3, 20, 24, 8, 'b'); p.point(3, 20); p.point(24, 8)
        p.point(13, 14, 'r'); p.line(13, 18, 13, 25, 'r'); p.line(11, 23, 13, 25, 'r'); p.line(15, 23, 13, 25, 'r')
    elif name == "move":
        curve(p); p.point(10, 14)
        p.line(14, 19, 24, 19, 'r'); p.line(19, 14, 19, 24, 'r')
        p.line(22, 17, 24, 19, 'r'); p.line(22, 21, 24, 19, 'r')
        p.line(17, 16, 19, 14, 'r'); p.line(21, 16, 19, 14, 'r')
    elif name == "delete":
        curve(p); p.point(17, 11)
        p.line(14, 16, 24, 26, 'r'); p.line(24, 16, 14, 26, 'r')
    elif name == "undo":
        p.line(8, 8, 20, 8); p.line(20, 8, 23, 11); p.line(23, 11, 23, 17); p.line(23, 17, 20, 20)
        p.line(20, 20, 10, 20); p.line(8, 8, 12, 4); p.line(8, 8, 12, 12)
    elif name == "showall":
        curve(p)
        for x, y in [(3, 22), (10, 14), (17, 11), (24, 5)]:
            p.point(x, y, 'r')
    elif name == "cursorline":
        p.line(14, 1, 14, 25, 'g'); p.line(1, 13, 26, 13, 'g'); p.rect(11, 10, 17, 16, 'r')
    elif name == "pan":
        p.line(4, 14, 24, 14); p.line(14, 4, 14, 24)
        for (a, b, c, d) in [(4, 14, 7, 11), (4, 14, 7, 17), (24, 14, 21, 11), (24, 14, 21, 17),
                             (14, 4, 11, 7), (14, 4, 17, 7), (14, 24, 11, 21), (14, 24, 17, 21)]:
            p.line(a, b, c, d)
    elif name == "zoomrect":
        p.rect(3, 3, 17, 15, 'g', dashed=True)
        p.rect(12, 11, 20, 19); p.line(20, 19, 25, 25); p.line(19, 20, 24, 26)
    elif name == "zoomdrag":
        p.rect(4, 4, 16, 16); p.line(16, 16, 24, 24); p.line(15, 17, 23, 25)
        p.line(7, 10, 13, 10, 'r'); p.line(10, 7, 10, 13, 'r')
    elif name == "fit":
        curve(p)
        for (a, b, c, d) in [(1, 1, 6, 1), (1, 1, 1, 6), (26, 1, 21, 1), (26, 1, 26, 6),
                             (1, 26, 6, 26), (1, 26, 1, 21), (26, 26, 21, 26), (26, 26, 26, 21)]:
            p.line(a, b, c, d, 'k')
    return p


def main():
    out = [
        "/* XPM */",
        "/* The tool pictures of the curve editor (draw_curve_tools.py). */",
    ]
    for name in NAMES:
        p = draw(name)
        out.append("static const char* const curve_tool_%s_xpm[] = {" % name)
        out.append('"28 %d %d 1",' % (p.h, len(COLOURS)))
        for ch, col in COLOURS.items():
            out.append('"%s c %s",' % (ch, col))
        out.extend('"%s",' % "".join(row) for row in p.px)
        out.append("};")
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "curve_tools.xpm"), "w") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
