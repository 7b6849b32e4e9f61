#!/usr/bin/python3
"""Independent census of an ABAQUS input file for the reader tests.

Prints one line per item:
  N id x y z          nodes of the first *NODE block (missing coordinates 0)
  B type elset count  element lines per *ELEMENT block
  S name count        members per *NSET block (GENERATE ranges expanded,
                      names of earlier sets expanded)
  M points            the number of points meshio reads (-1 when it cannot)
"""
import sys


def keyword_params(line):
    parts = [p.strip() for p in line.split(",")]
    params = {}
    for p in parts[1:]:
        if "=" in p:
            k, v = p.split("=", 1)
            params[k.strip().upper()] = v.strip()
        elif p:
            params[p.upper()] = ""
    return parts[0].upper(), params


def census(path):
    lines = open(path, encoding="latin-1").read().splitlines()
    out = []
    node_done = False
    sets = {}
    i = 0
    while i < len(lines):
        line = lines[i]
        if not line.startswith("*") or line.startswith("**"):
            i += 1
            continue
        key, params = keyword_params(line)
        i += 1
        data = []
        while i < len(lines) and not lines[i].startswith("*"):
            if lines[i].strip():
                data.append(lines[i])
            i += 1
        if key == "*NODE" and not node_done:
            node_done = True
            for d in data:
                v = [x.strip() for x in d.split(",")]
                xyz = [float(x) for x in v[1:4] if x] + [0.0, 0.0, 0.0]
                out.append("N %d %r %r %r" % (int(v[0]), xyz[0], xyz[1], xyz[2]))
        elif key == "*ELEMENT":
            out.append("B %s %s %d" % (params.get("TYPE", "?"), params.get("ELSET", "NULL"), len(data)))
        elif key == "*NSET":
            name = params.get("NSET", "NULL")
            members = []
            for d in data:
                v = [x.strip() for x in d.split(",") if x.strip()]
                if "GENERATE" in params:
                    a, b = int(v[0]), int(v[1])
                    inc = int(v[2]) if len(v) > 2 and int(v[2]) > 0 else 1
                    members += list(range(a, b + 1, inc))
                else:
                    for x in v:
                        members += [int(x)] if x.lstrip("-").isdigit() else sets.get(x, [])
            sets[name] = members
            out.append("S %s %d" % (name, len(members)))
    try:
        import meshio
        m = meshio.read(path, file_format="abaqus")
        out.append("M %d" % len(m.points))
    except BaseException:
        out.append("M -1")
    return out


if __name__ == "__main__":
    print("\n".join(census(sys.argv[1])))
