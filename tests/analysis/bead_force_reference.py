#!/usr/bin/python3
"""Restraining force of a draw bead over its depth, computed in double
precision straight from the model's formulas, as a judge of the program's
32-bit version.

Usage: bead_force_reference.py BENDS P1 ... P23
Prints one line "depth force" per curve point, starting with 0 0.
"""
import math
import sys


def wrap_angle(d, t, g, ra, rb, cap):
    l = t + ra + rb
    v = d / l
    w = l / (t + g + ra + rb)
    if v == 1 and w == 1:
        th = math.pi / 2
    elif g == 0:
        th = math.atan(v * (2 - v) / (2 * (1 - v)))
    else:
        th = math.atan(w * (math.sqrt((1 - v) ** 2 + v * (2 - v) * (1 - w * w)) - 1 + v) / (1 - w * w))
    return min(th, cap)


def anisotropy(r):
    a = 2.0 if r >= 1 else r + 1
    return 0.5 * (2 * (r + 1)) ** (1 / a) * ((2 * r + 1) ** (1 / (1 - a)) + 1) ** (1 - 1 / a)


def force(d, p, bends):
    r1, r2, a1, a2, r3, r4, a3, a4, land, g, depth, _, t, n, k, r, _, e, nu, sy, _, mu, _ = p
    a3 = math.radians(a3)
    a4 = math.radians(a4)
    m = anisotropy(r)
    ep = e / (1 - nu * nu)
    b = 1.0
    th1 = wrap_angle(d, t, g, r1, r3, a3)
    th2 = wrap_angle(d, t, g, r2, r4, a4)
    s1, s2 = math.sin(th1), math.sin(th2)
    ra, rb, rc, rd = r3 / s1, r1 / s1, r2 / s2, r4 / s2
    de = min([d] + [2 * x * (t + 2 * x) * sy / (ep * t) for x in (r1, r2, r3, r4)])
    fe = 16 * e * b * t ** 3 * de / (land + r3 + r4) ** 3
    radii = {4: [ra, ra, rb, rb], 6: [ra, ra, rb, rb, rd, rd], 8: [ra, ra, rb, rb, rc, rc, rd, rd]}[bends]
    ti, acc = t, 0.0
    df = [0.0]
    for rho in radii:
        lam = math.log(2 * (ti + rho) / (ti + 2 * rho))
        ti = ti * math.exp(-lam / 4)
        eps = m * lam
        acc = acc + eps / 4
        j = acc
        c1 = 1 - ti * ti / (48 * rho * rho)
        c2 = 1 + ti / (4 * rho)
        c3 = 1 + 2 * rho / ti
        pp = b * ti * k / (n + 1)
        df.append(pp * c3 * (2 * r + 1) / (r + 1) ** 2 * (
            c2 / (n + 3) * ((j + eps) ** (n + 3) - j ** (n + 3))
            - (m * c1 + c2 * eps / 2) * eps * j ** (n + 1)
            + (m * c1 - j * c2) / (n + 2) * ((j + eps) ** (n + 2) - j ** (n + 2))))
    ex = lambda x: math.exp(mu * x)
    h = mu * fe / 2
    f = df
    if bends == 4:
        return ex(2 * th1) * f[1] + (f[2] + f[3] + h) * ex(th1) + f[4]
    if bends == 6:
        return (ex(2 * th1 + 2 * th2) * f[1] + (f[2] + f[3] + h) * ex(th1 + 2 * th2)
                + (f[4] + f[5] + h) * ex(th2) + f[6])
    return (ex(2 * th1 + 2 * th2) * f[1] + (f[2] + f[3] + h) * ex(th1 + 2 * th2) + (f[4] + f[5]) * ex(2 * th2)
            + (f[6] + f[7] + h) * ex(th2) + f[8])


def main():
    bends = int(sys.argv[1])
    p = [float(x) for x in sys.argv[2:25]]
    depth, steps = p[10], int(p[22])
    print("0 0")
    for i in range(1, steps + 1):
        d = i * depth / steps
        print("%.9g %.9g" % (d, force(d, p, bends)))
        if d >= depth:
            break


main()
