#!/usr/bin/env python3
"""Draws the 28 x 28 pictures of the main icon bars as XPM files.

The pictures are simple line art on a transparent ground, drawn here with a
few pixel primitives so that they can be changed and drawn again:

    python3 app/icons/draw_icons.py      # rewrites app/icons/*.xpm

Each file defines one array `icon_<name>_xpm`, declared in
app/icons/toolbar_icons.h.
"""

import math
import os

SIZE = 28

# Palette: one XPM character per colour.
PALETTE = {
    ' ': None,          # transparent
    'k': '#000000',     # outline
    'w': '#FFFFFF',
    'g': '#808080',     # grey
    'l': '#C0C0C0',     # light grey
    'd': '#404040',     # dark grey
    'b': '#1F4FC8',     # blue
    'c': '#8FB4FF',     # light blue
    'r': '#D02020',     # red
    'G': '#1E9A2E',     # green
    'y': '#F4C430',     # yellow
    'Y': '#C89010',     # dark yellow
    'o': '#F08A24',     # orange
    'O': '#FFD7A8',     # light orange
    's': '#F2C8A0',     # skin
    'p': '#F29AB8',     # pink
    'v': '#7030A0',     # violet
}


class Canvas:
    def __init__(self):
        self.px = [[' '] * SIZE for _ in range(SIZE)]

    def dot(self, x, y, c):
        x, y = int(round(x)), int(round(y))
        if 0 <= x < SIZE and 0 <= y < SIZE:
            self.px[y][x] = c

    def line(self, x0, y0, x1, y1, c, width=1):
        n = int(max(abs(x1 - x0), abs(y1 - y0)) * 2) + 1
        for i in range(n + 1):
            t = i / n
            x = x0 + (x1 - x0) * t
            y = y0 + (y1 - y0) * t
            self.dot(x, y, c)
            if width > 1:
                # Thicken across the main direction.
                if abs(x1 - x0) >= abs(y1 - y0):
                    self.dot(x, y + 1, c)
                else:
                    self.dot(x + 1, y, c)

    def dashed(self, x0, y0, x1, y1, c, on=2, off=2):
        n = int(max(abs(x1 - x0), abs(y1 - y0)))
        for i in range(n + 1):
            if i % (on + off) < on:
                t = i / n if n else 0
                self.dot(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, c)

    def rect(self, x0, y0, x1, y1, c):
        self.line(x0, y0, x1, y0, c)
        self.line(x1, y0, x1, y1, c)
        self.line(x1, y1, x0, y1, c)
        self.line(x0, y1, x0, y0, c)

    def fill_rect(self, x0, y0, x1, y1, c):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.dot(x, y, c)

    def box(self, x0, y0, x1, y1, fill, edge='k'):
        self.fill_rect(x0, y0, x1, y1, fill)
        self.rect(x0, y0, x1, y1, edge)

    def fill_poly(self, pts, c):
        ys = [p[1] for p in pts]
        for y in range(int(min(ys)), int(max(ys)) + 1):
            yc = y + 0.5
            xs = []
            for i in range(len(pts)):
                (xa, ya), (xb, yb) = pts[i], pts[(i + 1) % len(pts)]
                if (ya <= yc < yb) or (yb <= yc < ya):
                    xs.append(xa + (yc - ya) * (xb - xa) / (yb - ya))
            xs.sort()
            for j in range(0, len(xs) - 1, 2):
                for x in range(int(math.ceil(xs[j] - 0.5)), int(math.floor(xs[j + 1] - 0.5)) + 1):
                    self.dot(x, y, c)

    def poly(self, pts, c):
        for i in range(len(pts)):
            (xa, ya), (xb, yb) = pts[i], pts[(i + 1) % len(pts)]
            self.line(xa, ya, xb, yb, c)

    def shape(self, pts, fill, edge='k'):
        self.fill_poly(pts, fill)
        self.poly(pts, edge)

    def circle(self, cx, cy, r, c, fill=None):
        if fill:
            for y in range(SIZE):
                for x in range(SIZE):
                    if (x - cx) ** 2 + (y - cy) ** 2 <= (r - 0.5) ** 2:
                        self.dot(x, y, fill)
        self.arc(cx, cy, r, 0, 360, c)

    def arc(self, cx, cy, r, a0, a1, c, width=1):
        """Arc from angle a0 to a1 (degrees, counter-clockwise on screen)."""
        steps = int(abs(a1 - a0) * r / 20) + 8
        for i in range(steps + 1):
            a = math.radians(a0 + (a1 - a0) * i / steps)
            for k in range(width):
                rr = r - k * 0.9
                self.dot(cx + rr * math.cos(a), cy - rr * math.sin(a), c)

    def arrow_head(self, x, y, angle, c, size=4):
        """Filled head with its tip at (x, y) pointing along angle (degrees)."""
        a = math.radians(angle)
        dx, dy = math.cos(a), -math.sin(a)
        bx, by = x - dx * size, y - dy * size
        nx, ny = -dy, dx
        self.fill_poly([(x + dx * 0.5, y + dy * 0.5), (bx + nx * size * 0.75, by + ny * size * 0.75),
                        (bx - nx * size * 0.75, by - ny * size * 0.75)], c)

    def arc_arrow(self, cx, cy, r, a0, a1, c, width=2, size=4):
        """Arc with a head at its a1 end."""
        self.arc(cx, cy, r, a0, a1, c, width)
        a = math.radians(a1)
        tx, ty = cx + (r - 0.5) * math.cos(a), cy - (r - 0.5) * math.sin(a)
        direction = a1 + (90 if a1 > a0 else -90)
        self.arrow_head(tx + 1.5 * math.cos(math.radians(direction)),
                        ty - 1.5 * math.sin(math.radians(direction)), direction, c, size)

    def letter(self, ch, x, y, c, w=6, h=8):
        """A block letter in the box (x, y) .. (x + w, y + h), 2 pixels wide."""
        if ch == 'X':
            self.line(x, y, x + w, y + h, c, 2)
            self.line(x + w, y, x, y + h, c, 2)
        elif ch == 'Y':
            self.line(x, y, x + w / 2, y + h / 2, c, 2)
            self.line(x + w, y, x + w / 2, y + h / 2, c, 2)
            self.line(x + w / 2, y + h / 2, x + w / 2, y + h, c, 2)
        elif ch == 'Z':
            self.line(x, y, x + w, y, c, 2)
            self.line(x + w, y + 1, x, y + h - 1, c, 2)
            self.line(x, y + h, x + w, y + h, c, 2)

    def xpm(self, name):
        used = sorted({ch for row in self.px for ch in row} | {' '})
        out = ['/* XPM */', '/* Drawn by app/icons/draw_icons.py. */',
               'const char* const icon_%s_xpm[] = {' % name,
               '    "%d %d %d 1",' % (SIZE, SIZE, len(used))]
        for ch in used:
            colour = PALETTE[ch]
            out.append('    "%s c %s",' % (ch, colour if colour else 'None'))
        for i, row in enumerate(self.px):
            out.append('    "%s"%s' % (''.join(row), ',' if i < SIZE - 1 else '};'))
        return '\n'.join(out) + '\n'


def greyed(canvas):
    """The inactive form: every drawn pixel grey, with a light shadow."""
    out = Canvas()
    for y in range(SIZE):
        for x in range(SIZE):
            if canvas.px[y][x] != ' ':
                out.dot(x + 1, y + 1, 'w')
    for y in range(SIZE):
        for x in range(SIZE):
            if canvas.px[y][x] != ' ':
                out.dot(x, y, 'g')
    return out


# ---------------------------------------------------------------------------
# The pictures

def page(c, x0, y0, x1, y1, fold=5):
    c.shape([(x0, y0), (x1 - fold, y0), (x1, y0 + fold), (x1, y1), (x0, y1)], 'w')
    c.shape([(x1 - fold, y0), (x1 - fold, y0 + fold), (x1, y0 + fold)], 'l')


def file_new():
    c = Canvas()
    page(c, 6, 3, 21, 24)
    # A small star: a fresh page.
    c.line(3, 6, 9, 6, 'y', 1)
    c.line(6, 3, 6, 9, 'y', 1)
    c.line(4, 4, 8, 8, 'Y')
    c.line(8, 4, 4, 8, 'Y')
    return c


def file_open():
    c = Canvas()
    c.shape([(2, 7), (9, 7), (11, 9), (22, 9), (22, 22), (2, 22)], 'Y')
    c.shape([(2, 22), (7, 13), (26, 13), (22, 22)], 'y')
    return c


def file_import():
    c = Canvas()
    page(c, 11, 3, 25, 24)
    c.line(2, 13, 15, 13, 'G', 2)
    c.arrow_head(19, 14, 0, 'G', 5)
    return c


def file_save():
    c = Canvas()
    c.shape([(3, 3), (22, 3), (24, 5), (24, 24), (3, 24)], 'b')
    c.box(8, 3, 19, 10, 'l')
    c.fill_rect(15, 4, 17, 9, 'd')
    c.box(6, 14, 21, 24, 'w')
    c.line(8, 17, 19, 17, 'l')
    c.line(8, 20, 19, 20, 'l')
    return c


def file_print():
    c = Canvas()
    c.box(8, 2, 19, 11, 'w')
    c.line(10, 5, 17, 5, 'l')
    c.line(10, 8, 17, 8, 'l')
    c.shape([(3, 11), (24, 11), (25, 13), (25, 21), (2, 21), (2, 13)], 'l')
    c.fill_rect(20, 14, 22, 15, 'G')
    c.box(7, 18, 20, 25, 'w')
    c.line(9, 22, 18, 22, 'k')
    return c


def parts_on_off():
    c = Canvas()
    c.box(2, 12, 12, 22, 'r')
    c.box(9, 4, 19, 14, 'G')
    c.box(15, 13, 25, 23, 'c')
    return c


def delete_free_nodes():
    c = Canvas()
    # A mesh corner with loose nodes beside it.
    c.line(2, 22, 12, 22, 'b')
    c.line(2, 12, 2, 22, 'b')
    c.line(2, 12, 12, 12, 'b')
    c.line(12, 12, 12, 22, 'b')
    for x, y in ((2, 12), (12, 12), (2, 22), (12, 22)):
        c.fill_rect(x - 1, y - 1, x + 1, y + 1, 'k')
    for x, y in ((19, 5), (24, 10), (18, 13), (23, 18)):
        c.fill_rect(x - 1, y - 1, x + 1, y + 1, 'k')
    c.line(15, 3, 26, 21, 'r', 2)
    c.line(26, 3, 15, 21, 'r', 2)
    return c


def rotate(axis, screen):
    c = Canvas()
    colour = 'G' if screen else 'b'
    c.arc_arrow(14, 14, 11, 120, 400, colour, 2, 5)
    if screen:
        c.box(8, 8, 19, 20, 'w', 'd')
    c.letter(axis, 10, 10, 'k', 7, 8)
    return c


def free_rotation():
    c = Canvas()
    c.circle(14, 14, 5, 'k', 'c')
    c.arc_arrow(14, 14, 11, 200, 340, 'b', 2, 5)
    c.arc_arrow(14, 14, 11, 20, 160, 'b', 2, 5)
    return c


def pan_hand():
    c = Canvas()
    # Four fingers, the thumb and the palm.
    for x0, top in ((7, 5), (11, 3), (15, 4), (19, 7)):
        c.box(x0, top, x0 + 3, 15, 's')
    c.shape([(3, 13), (6, 11), (9, 16), (9, 18)], 's')
    c.shape([(7, 14), (23, 14), (22, 22), (19, 25), (10, 25), (7, 20)], 's')
    c.fill_rect(8, 14, 22, 15, 's')
    return c


def glass(c, cx=11, cy=11, r=7):
    c.circle(cx, cy, r, 'k', 'w')
    c.line(cx + 5, cy + 5, 24, 24, 'd', 2)
    c.line(cx + 6, cy + 5, 25, 24, 'd', 2)


def cursor_zoom():
    c = Canvas()
    glass(c)
    c.line(8, 11, 14, 11, 'b', 2)
    c.line(11, 8, 11, 14, 'b', 2)
    return c


def window_zoom():
    c = Canvas()
    c.dashed(1, 1, 26, 1, 'r')
    c.dashed(26, 1, 26, 26, 'r')
    c.dashed(26, 26, 1, 26, 'r')
    c.dashed(1, 26, 1, 1, 'r')
    glass(c, 11, 11, 6)
    return c


def free_hand_zoom():
    c = Canvas()
    glass(c, 10, 12, 7)
    c.line(23, 4, 23, 15, 'b')
    c.arrow_head(23, 2, 90, 'b', 3)
    c.arrow_head(23, 17, 270, 'b', 3)
    return c


def active_window():
    c = Canvas()
    c.shape([(9, 10), (18, 10), (21, 17), (7, 17)], 'c', 'b')
    c.dashed(3, 4, 24, 4, 'r', 3, 2)
    c.dashed(24, 4, 24, 23, 'r', 3, 2)
    c.dashed(24, 23, 3, 23, 'r', 3, 2)
    c.dashed(3, 23, 3, 4, 'r', 3, 2)
    return c


def fill_screen():
    c = Canvas()
    c.rect(1, 1, 26, 26, 'd')
    c.box(10, 10, 17, 17, 'c', 'b')
    for (x0, y0, x1, y1, ang) in ((9, 9, 5, 5, 135), (18, 9, 22, 5, 45),
                                  (9, 18, 5, 22, 225), (18, 18, 22, 22, 315)):
        c.line(x0, y0, x1, y1, 'k')
        c.arrow_head(x1 + (1 if x1 > x0 else -1), y1 + (1 if y1 > y0 else -1), ang, 'k', 3)
    return c


def cube(face):
    c = Canvas()
    top = [(14, 3), (25, 8), (14, 13), (3, 8)]
    left = [(3, 8), (14, 13), (14, 25), (3, 20)]
    right = [(14, 13), (25, 8), (25, 20), (14, 25)]
    fills = {'top': ('b', 'w', 'w'), 'left': ('w', 'b', 'w'), 'right': ('w', 'w', 'b'),
             'iso': ('c', 'b', 'g')}[face]
    for pts, fill in zip((top, left, right), fills):
        c.shape(pts, fill)
    return c


def surface_mesh():
    c = Canvas()
    corners = [(3, 6), (20, 3), (25, 21), (7, 25)]
    c.fill_poly(corners, 'c')
    for i in range(5):
        t = i / 4
        ax = corners[0][0] + (corners[1][0] - corners[0][0]) * t
        ay = corners[0][1] + (corners[1][1] - corners[0][1]) * t
        bx = corners[3][0] + (corners[2][0] - corners[3][0]) * t
        by = corners[3][1] + (corners[2][1] - corners[3][1]) * t
        c.line(ax, ay, bx, by, 'b')
        ax = corners[0][0] + (corners[3][0] - corners[0][0]) * t
        ay = corners[0][1] + (corners[3][1] - corners[0][1]) * t
        bx = corners[1][0] + (corners[2][0] - corners[1][0]) * t
        by = corners[1][1] + (corners[2][1] - corners[1][1]) * t
        c.line(ax, ay, bx, by, 'b')
    return c


def blank_generator():
    c = Canvas()
    # A flat sheet with a rounded outline, and the arrow of making one.
    c.shape([(3, 14), (8, 9), (22, 9), (26, 14), (22, 19), (8, 19)], 'O', 'o')
    c.line(4, 21, 22, 21, 'd')
    c.line(14, 2, 14, 7, 'G', 2)
    c.arrow_head(14.5, 9, 270, 'G', 3)
    return c


def clear_highlight():
    c = Canvas()
    # An eraser over a highlighted stroke.
    c.line(2, 24, 25, 24, 'y', 2)
    c.shape([(4, 17), (15, 6), (23, 14), (12, 25)], 'p')
    c.shape([(4, 17), (9, 12), (17, 20), (12, 25)], 'w')
    return c


def redraw():
    c = Canvas()
    c.arc_arrow(14, 14, 10, 100, 250, 'G', 2, 5)
    c.arc_arrow(14, 14, 10, 280, 430, 'G', 2, 5)
    return c


def undo():
    c = Canvas()
    # A hook: along the top to the left, with the head at its left end.
    c.line(8, 8, 17, 8, 'b', 2)
    c.arc(17, 14, 6, 90, -90, 'b', 2)
    c.line(17, 19, 9, 19, 'b', 2)
    c.arrow_head(3, 8.5, 180, 'b', 5)
    return c


def redo():
    c = undo()
    out = Canvas()
    for y in range(SIZE):
        for x in range(SIZE):
            out.px[y][SIZE - 1 - x] = c.px[y][x]
    for y in range(SIZE):
        for x in range(SIZE):
            if out.px[y][x] == 'b':
                out.px[y][x] = 'G'
    return out


def pictures():
    p = {
        'file_new': file_new(),
        'file_open': file_open(),
        'file_import': file_import(),
        'file_save': file_save(),
        'file_print': file_print(),
        'parts_on_off': parts_on_off(),
        'delete_free_nodes': delete_free_nodes(),
        'free_rotation': free_rotation(),
        'pan': pan_hand(),
        'cursor_zoom': cursor_zoom(),
        'window_zoom': window_zoom(),
        'free_hand_zoom': free_hand_zoom(),
        'active_window': active_window(),
        'fill_screen': fill_screen(),
        'top_view': cube('top'),
        'left_view': cube('left'),
        'right_view': cube('right'),
        'isometric_view': cube('iso'),
        'surface_mesh': surface_mesh(),
        'blank_generator': blank_generator(),
        'clear_highlight': clear_highlight(),
        'redraw': redraw(),
        'undo': undo(),
        'redo': redo(),
    }
    for axis in 'XYZ':
        p['rotate_virtual_' + axis.lower()] = rotate(axis, False)
        p['rotate_screen_' + axis.lower()] = rotate(axis, True)
    p['undo_inactive'] = greyed(p['undo'])
    p['redo_inactive'] = greyed(p['redo'])
    return p


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    for name, canvas in sorted(pictures().items()):
        with open(os.path.join(here, name + '.xpm'), 'w') as f:
            f.write(canvas.xpm(name))


if __name__ == '__main__':
    main()
