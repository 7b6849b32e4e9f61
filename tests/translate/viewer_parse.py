#!/usr/bin/python3
"""Parses a 3-D viewer file with struct alone; decodes its JPEG with PIL.

Prints: header bytes, picture size and JPEG size, NPART, the part records,
the directory, each array's first values, and checks that every offset of
the directory is the real position of its array and the file ends after
the last one. Exit status 1 on a failed check.
"""
import io
import struct
import sys

from PIL import Image

d = open(sys.argv[1], "rb").read()
assert d[:7] == b"QVX/Q3D" and d[7:16] == b"\0" * 9
print("header", *d[16:24])
if len(d) == 64:
    print("only-header")
    sys.exit(0)
w, h = struct.unpack_from("<ii", d, 64)
assert d[72:88] == b"PICJPEG\0" + b" " * 8
(n,) = struct.unpack_from("<i", d, 88)
img = Image.open(io.BytesIO(d[92:92 + n]))
img.load()
print("picture", w, h, n, img.format, img.size[0], img.size[1])
disp = 92 + n
assert struct.unpack_from("<i", d, disp)[0] == 512
nparts = struct.unpack_from("<i", d, disp + 84)[0]
print("display", d[disp + 4:disp + 68].rstrip(b"\0").decode(), nparts,
      *struct.unpack_from("<3i", d, disp + 100))
m1 = struct.unpack_from("<16f", d, disp + 184)
m2 = struct.unpack_from("<16f", d, disp + 248)
assert m1 == m2
print("corners", *["%.3f" % v for v in struct.unpack_from("<6f", d, disp + 312)])
plot = disp + 512
assert struct.unpack_from("<i", d, plot)[0] == 512
assert d[plot + 4:plot + 21] == b"MODELDISPLAY PLOT"
parts = plot + 512
for p in range(nparts):
    r = parts + 103 * p
    name = d[r:r + 64].rstrip(b"\0").decode()
    pid, on = struct.unpack_from("<ii", d, r + 64)
    rgb = tuple(d[r + 72:r + 75])
    one, five, zero, transp, z2, one2, mat = struct.unpack_from("<iiffiii", d, r + 75)
    assert (one, five, zero, z2, one2) == (1, 5, 0.0, 0, 1)
    print("part", name, pid, on, "%.4f" % transp, mat)
dpos = parts + 103 * nparts
dirw = struct.unpack_from("<50i", d, dpos)
print("dir", *dirw[:12])
pos = dpos + 200
names = {14: "nodes", 18: "conn", 20: "eids", 22: "epids", 32: "lcounts", 34: "lpids", 36: "lpts",
         38: "sranges", 40: "spids", 42: "ccodes", 44: "cpts", 46: "facets", 48: "fpts"}
for word in sorted(names):
    off, cnt = dirw[word], dirw[word + 1]
    assert off == pos, "%s at %d, expected %d" % (names[word], off, pos)
    fmt = "<%d%s" % (cnt, "f" if names[word] in ("nodes", "lpts", "cpts", "fpts") else "i")
    vals = struct.unpack_from(fmt, d, off)
    print(names[word], cnt, *(("%g" % v) for v in vals))
    pos += 4 * cnt
assert pos == len(d), "file ends at %d, arrays at %d" % (len(d), pos)
print("ok")
