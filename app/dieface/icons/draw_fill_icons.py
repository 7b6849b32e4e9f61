#!/usr/bin/env python3
"""Draws the 28 x 28 pictures of the inner boundary fill dialog as XPM files.

The fill types (auto, hole, curve, polygon) and the line tools (line,
spline, bridge, edit line), each with its greyed form for the inactive
state, drawn with the canvas of the main icon bars:

    python3 app/dieface/icons/draw_fill_icons.py   # rewrites app/dieface/icons/*.xpm

Each file defines one array `icon_<name>_xpm`.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', '..', 'icons'))

from draw_icons import Canvas, greyed  # noqa: E402


def plate(c):
    c.box(2, 5, 25, 22, 'l', 'd')


def fill_auto():
    c = Canvas()
    plate(c)
    c.circle(8, 11, 3, 'k', 'y')
    c.circle(19, 10, 3, 'k', 'y')
    c.circle(13, 17, 3, 'k', 'y')
    return c


def fill_hole():
    c = Canvas()
    plate(c)
    c.circle(12, 13, 6, 'k', 'y')
    c.shape([(17, 15), (17, 26), (20, 23), (23, 27), (25, 26), (22, 22), (26, 21)], 'w')
    return c


def fill_curve():
    c = Canvas()
    plate(c)
    c.shape([(7, 9), (20, 9), (20, 18), (7, 18)], 'y')
    c.arc(13.5, 18, 6.5, 180, 360, 'b', 2)
    return c


def fill_poly():
    c = Canvas()
    pts = [(4, 8), (14, 3), (24, 10), (20, 23), (7, 21)]
    c.shape(pts, 'y', 'k')
    for x, y in pts:
        c.fill_rect(x - 1, y - 1, x + 1, y + 1, 'r')
    return c


def create_line():
    c = Canvas()
    c.line(4, 22, 23, 5, 'b', 2)
    c.fill_rect(2, 20, 5, 23, 'r')
    c.fill_rect(22, 4, 25, 7, 'r')
    return c


def create_spline():
    c = Canvas()
    c.arc(9, 20, 7, 0, 180, 'b', 2)
    c.arc(23, 20, 7, 180, 270, 'b', 2)
    for x, y in [(2, 20), (9, 13), (16, 20), (23, 27)]:
        c.fill_rect(x - 1, y - 1, x + 1, y + 1, 'r')
    return c


def bridge_lines():
    c = Canvas()
    c.line(2, 20, 9, 20, 'b', 2)
    c.line(18, 8, 25, 8, 'b', 2)
    c.dashed(9, 20, 18, 8, 'r')
    return c


def edit_line():
    c = Canvas()
    c.line(2, 20, 9, 20, 'b', 2)
    c.line(9, 20, 14, 8, 'b', 2)
    c.line(14, 8, 19, 20, 'b', 2)
    c.line(19, 20, 25, 20, 'b', 2)
    c.fill_rect(13, 7, 15, 9, 'r')
    c.line(14, 12, 14, 24, 'G')
    c.arrow_head(14, 25, 270, 'G', 3)
    return c


def pictures():
    p = {
        'fill_auto': fill_auto(),
        'fill_hole': fill_hole(),
        'fill_curve': fill_curve(),
        'fill_poly': fill_poly(),
        'create_line': create_line(),
        'create_spline': create_spline(),
        'bridge_lines': bridge_lines(),
        'edit_line': edit_line(),
    }
    for name in list(p):
        p[name + '_inactive'] = greyed(p[name])
    return p


def main():
    for name, canvas in sorted(pictures().items()):
        text = canvas.xpm(name).replace('app/icons/draw_icons.py', 'app/dieface/icons/draw_fill_icons.py')
        with open(os.path.join(HERE, name + '.xpm'), 'w') as f:
            f.write(text)


if __name__ == '__main__':
    main()
