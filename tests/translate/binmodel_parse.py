#!/usr/bin/python3
"""Parses a binary model file with struct alone and prints what it holds.

Every record is framed by an int32 byte count before and after. Output:
  version TEXT / parts N NODES / part NAME ID / node ID X Y Z AUX /
  elem ID TYPE PART NN s1..s8 v1 v2 v3 / cases N / spc NSETS NNODES /
  spcset ID nonzero-codes as i:code ... / loadsets N /
  loadset ID NN NE then node/elem entries / end OFFSET SIZE
"""
import struct
import sys

data = open(sys.argv[1], "rb").read()
pos = 0


def record():
    global pos
    (n,) = struct.unpack_from("<i", data, pos)
    payload = data[pos + 4:pos + 4 + n]
    (m,) = struct.unpack_from("<i", data, pos + 4 + n)
    assert n == m, "framing at %d: %d != %d" % (pos, n, m)
    assert len(payload) == n
    pos += 8 + n
    return payload


def ints(p):
    return list(struct.unpack("<%di" % (len(p) // 4), p))


print("version", record().decode())
nparts, nnodes = ints(record())
print("parts", nparts, nnodes)
names = record()
ids = ints(record())
for i in range(nparts):
    print("part", names[8 * i:8 * i + 8].decode().rstrip(), ids[i])
for _ in range(nnodes):
    nid, x, y, z, aux = struct.unpack("<ifffi", record())
    print("node", nid, x, y, z, aux)
while True:
    r = struct.unpack("<12i3f", record())
    if r[0] == 0:
        assert all(v == 0 for v in r)
        break
    print("elem", *r)
(ncase,) = ints(record())
print("cases", ncase)
if ncase > 0:
    record()
nspc, nn = ints(record())
print("spc", nspc, nn)
if nspc > 0:
    setids = ints(record())
    for sid in setids:
        codes = []
        left = nn
        while left > 0:
            chunk = ints(record())
            codes += chunk
            left -= len(chunk)
        print("spcset", sid, " ".join("%d:%d" % (i + 1, c) for i, c in enumerate(codes) if c))
(nload,) = ints(record())
print("loadsets", nload)
if nload > 0:
    lids = ints(record())
    for lid in lids:
        nn_, ne_ = ints(record())
        print("loadset", lid, nn_, ne_)
        for _ in range(nn_):
            print("  node", *struct.unpack("<i6f", record()))
        for _ in range(ne_):
            print("  elem", *struct.unpack("<if", record()))
print("end", pos, len(data))
