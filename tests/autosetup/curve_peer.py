#!/usr/bin/python3
"""Independent values of a polyline curve for the curve value tests.

Reads lines "P x y" (the points, in order), "Y x" (ordinate at x),
"I x" (integral from the first point up to x, x inside the curve) and
"X s" (where the running integral reaches s, the curve's ordinates of one
sign) and "D 0" (the slope of every segment, one line each). Writes one value per query line, in order.
"""
import sys

import numpy as np
from scipy.optimize import brentq

xs, ys, queries = [], [], []
for line in open(sys.argv[1]):
    f = line.split()
    if f[0] == "P":
        xs.append(float(f[1]))
        ys.append(float(f[2]))
    else:
        queries.append((f[0], float(f[1])))
xs, ys = np.array(xs), np.array(ys)


def integral(x):
    inside = xs < x
    px = np.append(xs[inside], x)
    py = np.append(ys[inside], np.interp(x, xs, ys))
    return np.trapz(py, px)


for kind, v in queries:
    if kind == "Y":
        print(repr(float(np.interp(v, xs, ys))))
    elif kind == "I":
        print(repr(float(integral(v))))
    elif kind == "D":
        for slope in np.diff(ys) / np.diff(xs):
            print(repr(float(slope)))
    elif kind == "X":
        print(repr(float(brentq(lambda x: integral(x) - v, xs[0], xs[-1], xtol=1e-14))))
