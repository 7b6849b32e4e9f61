#!/usr/bin/env python3
"""Writes the inputs of bench_translators into a folder:

  fc267_<n>.vda  the statements of FC267.vda repeated n times under new
                 names (n = 2500, 5000, 10000): n trimmed faces
  fc268_<n>.vda  the same with FC268.vda (n = 5000, 10000)
  lines_150000.lin  a line-data file (large format) of 150,000 lines of
                 four points in 15 parts

usage: make_translator_inputs.py OUTDIR VDAFS_DATA_DIR
"""
import os
import re
import sys


def statements(path):
    """The records between the HEADER and END statements, and the names
    the file defines."""
    lines = open(path).read().splitlines()
    body, names = [], []
    for line in lines:
        text = line[:72]
        m = re.match(r"\s*(\S+)\s*=\s*(\w+)", text)
        if m and m.group(2).startswith(("HEADER", "END")):
            continue
        if m:
            names.append(m.group(1))
        body.append(text.rstrip())
    return body, names


def base36(i):
    digits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"
    text = ""
    while True:
        text = digits[i % 36] + text
        i //= 36
        if i == 0:
            return text


def repeat_vda(src, dst, n):
    """Copy i names the k-th entity of the file with the k-th letter and i
    in base 36: no name grows, so every record keeps within column 72."""
    body, names = statements(src)
    assert len(names) <= 26 and all(len(x) >= 4 for x in names)
    pattern = re.compile(r"\b(" + "|".join(map(re.escape, names)) + r")\b")
    index = {name: k for k, name in enumerate(names)}
    # Each record as a format string with one slot per name it holds.
    templates = [pattern.sub(lambda m: "{%d}" % index[m.group(1)], line.replace("{", "{{").replace("}", "}}"))
                 for line in body]
    text = "\n".join(templates) + "\n"
    with open(dst, "w") as out:
        out.write("BENCH = HEADER / 0\n")
        for i in range(n):
            tag = base36(i)
            out.write(text.format(*[chr(65 + k) + tag for k in range(len(names))]))
        out.write("BENCH = END\n")


def field(v):
    if v == 0:
        return "     0.000000000E+00"
    e = "%.8e" % abs(v)
    mant, exp = e.split("e")
    exp = int(exp) + 1
    text = "0.%s%sE%s%02d" % (mant[0], mant[2:], "-" if exp < 0 else "+", abs(exp))
    return "%20s" % (("-" if v < 0 else "") + text)


def lines_file(dst, count=150000, per_part=10000):
    with open(dst, "w") as out:
        out.write("KRYD DATA (LARGE FORMAT)\n")
        for k in range(count):
            if k % per_part == 0:
                out.write("PART P%07d\n" % (k // per_part + 1))
            out.write("LINE%8d\n" % (k + 1))
            x, y = float(k % 1000), float(k // 1000)
            for px, py, pz in ((x, y, 0.0), (x + 0.5, y + 0.25, 0.1), (x + 0.75, y + 0.75, 0.3),
                               (x + 1.0, y + 0.5, 0.2)):
                out.write(field(px) + field(py) + field(pz) + "\n")


def main():
    out, data = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    for n in (2500, 5000, 10000):
        repeat_vda(os.path.join(data, "FC267.vda"), os.path.join(out, "fc267_%d.vda" % n), n)
    for n in (5000, 10000):
        repeat_vda(os.path.join(data, "FC268.vda"), os.path.join(out, "fc268_%d.vda" % n), n)
    lines_file(os.path.join(out, "lines_150000.lin"))


if __name__ == "__main__":
    main()
