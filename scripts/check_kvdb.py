#!/usr/bin/env python3
"""Walks a KESTROVA model database file (.kv) and checks its records.

    check_kvdb.py FILE                 check FILE; prints "OK ..." or the first fault
    check_kvdb.py FILE --big-endian OUT
                                       check FILE, then write OUT: the same file in the
                                       other byte order (every word reversed, texts and
                                       byte arrays left as they are)

Exit status 0 when the file is sound, 1 at the first fault, 2 on a usage error.

The walker knows the layout of every section of the file independently of
the program's reader: each record is an int32 count, the payload and the
same count again; large arrays go in chunk runs. Every count field is
checked against the payload the layout expects, every count read from the
file against its table's capacity, and the file must end right after its
last block. The byte order comes from the file's first byte (0x0A little-
endian, 0x00 big-endian).
"""

import array
import struct
import sys

# Capacities of the model store.
LINE_CAP = 150000
LINE_POINT_CAP = 900000
NODE_CAP = 1000000
ELEM_CAP = 1000000
PART_CAP = 1000
CURVE_CAP = 300
CURVE_POINT_CAP = 499
SURF_CAP = 32000
SIPOOL_CAP = 160000
SRPOOL_CAP = 1280000
SCP_CAP = 3200000
LOOP_CAP = 96000
LOOP_POINT_CAP = 2400000
BC_SET_CAP = 20
NODE_SET_CAP = 30
LCS_CAP = 500
MAT_CAP = 1000
PROP_CAP = 1000
INTF_CAP = 1000
BEADL_CAP = 300
BEAD_PAIRS = 500
BIT_GROUP_CAP = 20

# Items per full chunk.
CHUNK_INTS = 60000
CHUNK_POINTS = 20000
CHUNK_ELEMS = 6000
CHUNK_CODES = 60000

WRITTEN_VERSION = 56
OLDEST_VERSION = 26


class Fault(Exception):
    pass


class Walker:
    def __init__(self, data):
        self.data = data
        self.pos = 0
        self.order = "<"
        self.section = "header"
        self.version = WRITTEN_VERSION
        self.words = []  # (offset, count) of the 32-bit words of the file
        self.doubles = []  # offsets of the 64-bit words of the file
        self.unconvertible = None  # why the file cannot be turned over, if it cannot
        self.notes = []
        self.counts = {}

    # ------------------------------------------------------------------ basics
    def fault(self, text, at=None):
        where = self.pos if at is None else at
        raise Fault("byte %d, %s section: %s" % (where, self.section, text))

    def need(self, n, what):
        if n < 0 or self.pos + n > len(self.data):
            self.fault("file ends inside %s (%d bytes needed, %d left)"
                       % (what, n, len(self.data) - self.pos))

    def mark_words(self, at, n):
        if n <= 0:
            return
        if self.words and self.words[-1][0] + 4 * self.words[-1][1] == at:
            start, count = self.words[-1]
            self.words[-1] = (start, count + n)
        else:
            self.words.append((at, n))

    def peek_int(self, at=None):
        at = self.pos if at is None else at
        if at + 4 > len(self.data):
            return None
        return struct.unpack_from(self.order + "i", self.data, at)[0]

    def raw_int(self, what):
        """One word that is not framed (block markers and lengths)."""
        self.need(4, what)
        value = self.peek_int()
        self.mark_words(self.pos, 1)
        self.pos += 4
        return value

    def ints_at(self, at, n):
        return list(struct.unpack_from("%s%di" % (self.order, n), self.data, at))

    def record(self, what, layout, count=None):
        """One framed record. `layout` is a list of ('w', n) words and ('b', n)
        bytes; `count` the value the count fields must hold (the payload size
        unless given). Returns the offset of the payload."""
        size = sum(n * 4 if kind == "w" else n for kind, n in layout)
        expected = size if count is None else count
        self.need(4, what + " count field")
        got = self.peek_int()
        if got != expected:
            self.fault("%s: count field %d, expected %d" % (what, got, expected))
        self.mark_words(self.pos, 1)
        self.pos += 4
        self.need(size + 4, what)
        start = self.pos
        for kind, n in layout:
            if kind == "w":
                self.mark_words(self.pos, n)
                self.pos += 4 * n
            else:
                self.pos += n
        closing = self.peek_int()
        if closing != expected:
            self.fault("%s: closing count field %d, expected %d" % (what, closing, expected))
        self.mark_words(self.pos, 1)
        self.pos += 4
        return start

    def words_record(self, what, n, count=None):
        return self.ints_at(self.record(what, [("w", n)], count), n)

    def chunks(self, what, items, per_item, per_chunk):
        """A chunk run of `items` items of `per_item` words."""
        if items < 0:
            self.fault("%s: negative item count %d" % (what, items))
        left = items
        while left > 0:
            n = min(left, per_chunk)
            self.record("%s chunk" % what, [("w", n * per_item)])
            left -= n

    def capacity(self, what, value, cap):
        if value < 0 or value > cap:
            self.fault("%s %d outside 0..%d" % (what, value, cap))

    # ------------------------------------------------------------------ header
    def header(self):
        self.section = "header"
        self.need(4, "the version record")
        first = self.data[0]
        if first == 0x0A:
            self.order = "<"
        elif first == 0x00:
            self.order = ">"
        else:
            self.fault("first byte 0x%02X is neither 0x0A nor 0x00" % first, 0)
        start = self.record("version record", [("b", 10)])
        text = self.data[start:start + 10]
        if text[:8] != b"VERSION " or not text[8:10].isdigit():
            self.fault("version text %r" % text, start)
        self.version = int(text[8:10])
        if self.version < OLDEST_VERSION:
            self.fault("version %d is older than %d" % (self.version, OLDEST_VERSION), start)
        if self.version > WRITTEN_VERSION:
            self.notes.append("version %d is newer than %d" % (self.version, WRITTEN_VERSION))
        n = self.peek_int()
        if n is None or n < 0 or n > 47:
            self.fault("date record count %r outside 0..47" % n)
        self.record("date record", [("b", n)])
        self.record("view window", [("w", 4)])
        self.record("view axes", [("w", 9)])

    # ------------------------------------------------------- model geometry
    def lines(self):
        self.section = "line"
        nlpt, nline = self.words_record("counts", 2)
        self.capacity("line points", nlpt, LINE_POINT_CAP)
        self.capacity("lines", nline, LINE_CAP)
        self.counts["lines"] = nline
        self.counts["line points"] = nlpt
        if nlpt > 0:
            self.chunks("line pointers", nline, 1, CHUNK_INTS)
            if self.version == 56 and nline > 0 and self.line_ids_follow(nline):
                self.chunks("line IDs", nline, 1, CHUNK_INTS)
            self.chunks("line points", nlpt, 3, CHUNK_POINTS)

    def run_end(self, at, items, per_item, per_chunk):
        """Where a chunk run of `items` items starting at `at` would end, or
        None when the count fields there do not fit it."""
        left = items
        while left > 0:
            n = min(left, per_chunk)
            size = 4 * n * per_item
            if self.peek_int(at) != size or self.peek_int(at + 4 + size) != size:
                return None
            at += 8 + size
            left -= n
        return at

    def line_ids_follow(self, nline):
        # The IDs stand there when the point run does not fit right after
        # the pointers (followed by the node count record) but fits after
        # a run of nline IDs.
        nlpt = self.counts["line points"]
        end = self.run_end(self.pos, nlpt, 3, CHUNK_POINTS)
        if end is not None and self.peek_int(end) == 4:
            return False
        ids_end = self.run_end(self.pos, nline, 1, CHUNK_INTS)
        return ids_end is not None and self.run_end(ids_end, nlpt, 3, CHUNK_POINTS) is not None

    def nodes(self):
        self.section = "node"
        (nnode,) = self.words_record("count", 1)
        self.capacity("nodes", nnode, NODE_CAP)
        self.counts["nodes"] = nnode
        if nnode > 0:
            self.chunks("node IDs", nnode, 1, CHUNK_INTS)
            self.chunks("node coordinates", nnode, 3, CHUNK_POINTS)

    def parts(self):
        self.section = "part"
        self.need(16, "the part record")
        count = self.peek_int()
        npart = self.peek_int(self.pos + 8)
        self.capacity("parts", npart, PART_CAP)
        if count == 24 * npart + 12:
            tail = 4 * npart
        elif count == 28 * npart + 16:
            tail = 5 * npart + 1
        else:
            self.fault("part record count %d fits neither 24 x %d + 12 nor 28 x %d + 16"
                       % (count, npart, npart))
        self.record("part record", [("w", 3), ("b", 8 * npart), ("w", tail)])
        self.counts["parts"] = npart

    def elements(self):
        self.section = "element"
        (nelem,) = self.words_record("count", 1)
        self.capacity("elements", nelem, ELEM_CAP)
        self.counts["elements"] = nelem
        if nelem <= 0:
            return
        self.chunks("element records", nelem, 10, CHUNK_ELEMS)
        left = nelem
        while left > 0:
            n = min(left, CHUNK_CODES)
            # A full chunk's count fields hold the number of codes, not its bytes.
            self.record("element code chunk", [("b", 7 * n)],
                        CHUNK_CODES if n == CHUNK_CODES else 7 * n)
            left -= n

    def surfaces(self):
        self.section = "surface"
        self.need(4, "the counts record")
        if self.peek_int() != 8:
            self.fault("first count field %d, expected 8" % self.peek_int())
        nsurf, _maxsid = self.words_record("counts", 2)
        self.capacity("surfaces", nsurf, SURF_CAP)
        self.counts["surfaces"] = nsurf
        if nsurf == 0:
            return
        self.record("surface records", [("w", 10 * nsurf)])
        ni, nr, nc = self.words_record("pool counts", 3)
        self.capacity("integer pool", ni, SIPOOL_CAP)
        self.capacity("real pool", nr, SRPOOL_CAP)
        self.capacity("control points", nc, SCP_CAP)
        self.chunks("integer pool", ni, 1, CHUNK_INTS)
        self.chunks("real pool", nr, 1, CHUNK_INTS)
        self.chunks("control points", nc, 3, CHUNK_POINTS)
        _switch, nl, nlp = self.words_record("loop counts", 3)
        self.capacity("loops", nl, LOOP_CAP)
        self.capacity("loop points", nlp, LOOP_POINT_CAP)
        if nl > 0:
            self.record("loop ends", [("w", nl)])
        self.chunks("loop points", nlp, 3, CHUNK_POINTS)

    # ------------------------------------- views, BC, sets, coordinate systems
    def views(self):
        self.section = "view"
        self.record("views and X axes", [("w", 31)])
        self.record("Y axes", [("w", 30)])
        self.record("Z axes", [("w", 30)])
        self.record("windows", [("w", 40)])
        self.record("names", [("b", 180)])

    def bc(self):
        self.section = "boundary-condition"
        n1, n2, n3 = self.words_record("counts", 3)
        for what, n in (("first-kind sets", n1), ("node-list sets", n2), ("vector sets", n3)):
            self.capacity(what, n, BC_SET_CAP)
        if n1 > 0:
            self.record("first-kind table", [("w", 3 * n1 + 1)])
        members = []
        if n2 > 0:
            table = self.words_record("node-list table", 2 * n2 + 1)
            members = table[n2:2 * n2]
        for i, n in enumerate(members):
            if n != 0:
                self.capacity("members of node list %d" % (i + 1), n, NODE_CAP)
                self.chunks("node list %d" % (i + 1), n, 1, CHUNK_INTS)
        entries = []
        if n3 > 0:
            table = self.words_record("vector table", 3 * n3 + 1)
            entries = table[n3:2 * n3]
        for i, n in enumerate(entries):
            if n > 0:
                self.capacity("entries of vector set %d" % (i + 1), n, max(NODE_CAP, ELEM_CAP))
                self.record("vector set %d kind" % (i + 1), [("w", 1)])
                for _ in range(n):
                    self.record("vector set %d entry" % (i + 1), [("w", 4)])
        self.chunks("node codes", self.counts.get("nodes", 0), 1, CHUNK_INTS)

    def sets(self):
        self.section = "set"
        for kind in ("node", "element"):
            (count,) = self.words_record("%s-set count" % kind, 1)
            self.capacity("%s sets" % kind, count, NODE_SET_CAP)
            for i in range(count):
                _status, n = self.words_record("%s set %d head" % (kind, i + 1), 2)
                if n < 0:
                    self.fault("%s set %d: member count %d" % (kind, i + 1, n))
                if n > 0:
                    self.record("%s set %d members" % (kind, i + 1), [("w", n)])

    def lcs(self):
        self.section = "coordinate-system"
        self.need(4, "the head record")
        if self.peek_int() != 16:
            self.fault("first count field %d, expected 16" % self.peek_int())
        nlcs = self.words_record("head", 4)[0]
        self.capacity("coordinate systems", nlcs, LCS_CAP)
        if nlcs > 0:
            for r in range(3):
                self.record("row %d" % (r + 1), [("w", nlcs)])
            for r in range(3):
                self.record("row %d" % (r + 4), [("w", 3 * nlcs)])
            self.chunks("node systems", self.counts.get("nodes", 0), 1, CHUNK_INTS)
        (flag,) = self.words_record("velocity flag", 1)
        if flag == 1:
            (nvel,) = self.words_record("velocity count", 1)
            self.capacity("initial-velocity records", nvel, self.counts.get("nodes", 0))
            for _ in range(nvel):
                self.record("initial-velocity record", [("w", 7)])

    # ------------------------------ materials, properties, interfaces, beads
    def materials(self):
        self.section = "material"
        npart = self.counts.get("parts", 0)
        if npart > 0:
            for what in ("part materials", "part properties", "part third row"):
                self.record(what, [("w", npart)])
        (nmat,) = self.words_record("material count", 1)
        self.capacity("materials", nmat, MAT_CAP)
        if nmat > 0:
            self.table_entries("material", nmat)
        self.section = "property"
        nprop = self.words_record("property count", 2)[0]
        self.capacity("properties", nprop, PROP_CAP)
        if nprop > 0:
            self.table_entries("property", nprop)

    def table_entries(self, what, n):
        self.record("%s table" % what, [("w", 4 * n + 4)])
        for i in range(n):
            self.record("%s %d name and title" % (what, i + 1), [("b", 88)])
        self.record("%s types" % what, [("w", n)])
        self.record("%s parameters" % what, [("w", 100 * n)])

    def interfaces(self):
        self.section = "contact-interface"
        (n,) = self.words_record("count", 1)
        self.capacity("interfaces", n, INTF_CAP)
        if n == 0:
            return
        self.record("interface table", [("w", 4 * n + 5)])
        for i in range(n):
            self.record("interface %d name" % (i + 1), [("b", 8)])
        self.record("first parameters", [("w", 100 * n)])
        self.record("second parameters", [("w", 100 * n)])
        l1 = self.words_record("first list index", n + 1)[0]
        self.capacity("first pool length", l1, 1 << 28)
        self.chunks("first list pool", l1, 1, CHUNK_INTS)
        flag = self.words_record("second list index", n + 1)[0]
        if flag > 0:
            self.chunks("second list pool", l1, 1, CHUNK_INTS)
        l3 = self.words_record("third list index", n + 1)[0]
        self.capacity("third pool length", l3, 1 << 28)
        self.chunks("third list pool", l3, 1, CHUNK_INTS)

    def bead_lines(self):
        self.section = "draw-bead line"
        n = self.words_record("count", 2)[0]
        self.capacity("bead lines", n, BEADL_CAP)
        if n == 0:
            return
        self.record("row 1", [("w", n)])
        pairs = self.words_record("pair counts", n)
        self.record("row 3", [("w", n)])
        for i, c in enumerate(pairs):
            self.capacity("pairs of bead line %d" % (i + 1), c, BEAD_PAIRS)
            extra = 2 if c < BEAD_PAIRS else 0
            self.record("bead line %d pairs" % (i + 1), [("w", 2 * c + extra)])
        self.record("names", [("b", 8 * n)])

    # --------------------------------------------------------- process settings
    def process(self):
        self.section = "process settings"
        self.need(4, "the process record")
        count = self.peek_int()
        # Tag, part roles, 10 + 7 + 9 + 11 + 8 + 60 + 5 words, 24 bytes of text, 5 words.
        middle = 1000 + 10 + 7 + 9 + 11 + 8 + 60 + 5
        if count == 4502:
            start = self.record("process record", [("b", 18), ("w", middle), ("b", 24), ("w", 5)])
            tag = self.data[start:start + 18]
            if tag[:15] != b"KV_AUX_VERSION_" or not tag[15:].isdigit():
                self.fault("process record tag %r" % tag, start)
            section_version = int(tag[15:])
        elif count == 4484:
            self.record("process record", [("w", middle), ("b", 24), ("w", 5)])
            section_version = 0
        elif count == 4476:
            self.record("process record", [("w", middle), ("b", 24), ("w", 3)])
            section_version = 0
        elif count == 4464:
            self.record("process record", [("w", middle), ("b", 24)])
            section_version = 0
        else:
            self.fault("process record count %d is none of 4502, 4484, 4476, 4464" % count)
        self.record("unit record", [("w", 2)])
        # 12412 bytes of payload under a count of 12416.
        self.record("tool table record", [("w", 3 + 100 + 2000 + 1000)], 12416)
        self.record("tool name record", [("b", 1000), ("w", 200)])
        stress_recs = self.words_record("analysis word record", 1000)[0]
        if stress_recs > 0:
            self.dynain(stress_recs)
        self.record("section-line record", [("w", 18)])
        self.record("line set-up record", [("w", 12)])
        self.record("line flag record", [("w", 3)])
        if section_version == 2:
            self.record("extra settings record", [("w", 1000)])
        elif section_version > 2:
            n = self.peek_int()
            if n is None or n < 0:
                self.fault("extra settings record count %r" % n)
            self.record("extra settings record", [("b", n)])

    def text_record(self, what):
        start = self.record(what, [("b", 80)])
        text = self.data[start:start + 80]
        if b"\0" not in text:
            self.fault("%s: no NUL in its 80 bytes" % what, start)
        return text[:text.index(b"\0")]

    def dynain(self, stress_recs):
        self.record("dynain record", [("w", 4)])
        while True:
            text = self.text_record("dynain text record")
            if text.startswith(b"adpc"):
                while not self.text_record("adaptivity text record").startswith(b"end adpc"):
                    pass
            elif text.startswith(b"ssin"):
                self.stress_records()
            elif text.startswith(b"end dynain"):
                return
            else:
                self.fault("dynain text record %r" % text)

    def stress_records(self):
        while self.peek_int() != 80:
            self.record("strain record", [("w", 6)])
            self.record("strain record", [("w", 6)])
            n = self.peek_int()
            if n not in (20, 12):
                self.fault("stress header count field %r, expected 20 or 12" % n)
            head = self.words_record("stress header", n // 4)
            nplane, nthick = head[1], max(head[2], 1)
            nhisv = head[3] if len(head) > 3 else 0
            if head[0] < 1 or nplane < 1:
                self.fault("stress header %r" % head)
            history = (nhisv + 7) // 8 if nhisv > 0 else 0
            for _ in range(nplane * nthick):
                self.record("stress record", [("w", 8)])
                for _ in range(history):
                    self.record("history record", [("w", 8)])
        if not self.text_record("stress end record").startswith(b"end strs"):
            self.fault("stress block does not end with \"end strs\"")

    # ------------------------------------------------------ tagged sections
    def tag_at(self, length, prefix):
        if self.peek_int() != length or self.pos + 8 + length > len(self.data):
            return None
        tag = self.data[self.pos + 4:self.pos + 4 + length]
        return tag if tag.startswith(prefix) else None

    def addition(self, required):
        self.section = "addition"
        tag = self.tag_at(21, b"KESTROVA_ADDITION_")
        if tag is None:
            if required:
                self.fault("no \"KESTROVA_ADDITION_\" tag")
            return
        self.record("tag", [("b", 21)])
        layout = int(tag[18:]) if tag[18:].isdigit() else -1
        length = self.peek_int()
        if length is None or length < 0:
            self.fault("content count field %r" % length)
        if layout != 4:
            self.notes.append("addition layout %d passed over by its count" % layout)
            self.record("content", [("b", length)])
            return
        self.raw_int("content count field")
        start = self.pos
        self.need(4 * 41, "the settings words")
        self.mark_words(self.pos, 40)
        self.pos += 160
        nline = self.raw_int("line count")
        self.capacity("lines", nline, LINE_CAP)
        self.chunks("line IDs", nline, 1, CHUNK_INTS)
        npart = self.raw_int("part count")
        self.capacity("parts", npart, PART_CAP)
        self.raw_int("serial counter")
        self.need(8 * npart, "part serials and aux row")
        self.mark_words(self.pos, 2 * npart)
        self.pos += 8 * npart
        groups = self.raw_int("dynain group count")
        self.capacity("dynain groups", groups, BIT_GROUP_CAP)
        self.raw_int("dynain group word")
        if groups > 0:
            self.need(160, "the group row and counts")
            counts = self.ints_at(self.pos + 80, 20)
            self.mark_words(self.pos, 40)
            self.pos += 160
            for g in range(groups):
                if counts[g] > 0:
                    self.chunks("group %d first list" % (g + 1), counts[g], 1, CHUNK_INTS)
                    self.chunks("group %d second list" % (g + 1), counts[g], 1, CHUNK_INTS)
        if self.pos - start != length:
            self.fault("content holds %d bytes, its count field says %d"
                       % (self.pos - start, length))
        closing = self.raw_int("content closing count field")
        if closing != length:
            self.fault("content closing count field %d, expected %d" % (closing, length), self.pos - 4)

    def parts_aux(self):
        self.section = "parts-aux"
        if self.tag_at(19, b"KESTROVA_PARTSAUX") is None:
            return
        self.record("tag", [("b", 19)])
        n = self.peek_int()
        if n is None or n < 0 or n % 4:
            self.fault("content count field %r" % n)
        self.record("content", [("w", n // 4)])

    # ---------------------------------------------------------------- profile
    def profile(self):
        self.section = "profile"
        (flag,) = self.words_record("flag record", 1, -1000)
        if flag == 0:
            return
        if flag != 1:
            self.fault("flag %d is neither 0 nor 1" % flag)
        sizes = {
            0: [60],
            3: [12, 24, 8],
            4: [36],
            5: [24, 16, 24, 28, 4],
            7: [16, 12, 12, 4],
        }
        while True:
            count = self.peek_int()
            if count == -1000:
                (end,) = self.words_record("end record", 1, -1000)
                if end not in (-1, -2):
                    self.fault("end value %d is neither -1 nor -2" % end)
                return
            (kind,) = self.words_record("type record", 1)
            if kind in (1, 6):
                for size in (32, 12, 12, 12, 12, 12, 20):
                    self.record("type %d record" % kind, [("w", size // 4)])
                (n,) = self.words_record("list count", 1)
                if n < 0:
                    self.fault("list count %d" % n)
                if n > 0:
                    self.record("list entries", [("w", n)])
                self.record("last word", [("w", 1)])
            elif kind in sizes:
                for size in sizes[kind]:
                    self.record("type %d record" % kind, [("w", size // 4)])
            else:
                self.fault("profile record type %d" % kind)

    # ------------------------------------------------- blocks of other components
    def dieface(self):
        """Tag 68, the body's length, the body: its title, version 8, section
        6000, the addendum data, two settings words and the tagged sections
        of the die-face stores. No tag 68: no block."""
        self.section = "die-face block"
        if self.peek_int() != 68:
            return
        self.raw_int("tag")
        length = self.raw_int("length")
        if length < 18:
            self.fault("length %d is below the 18 bytes of the title" % length, self.pos - 4)
        self.need(length, "the block's body")
        end = self.pos + length
        title = self.data[self.pos:self.pos + 18]
        self.pos += 18
        if title != b"DFE MANUAL PROFILE":
            self.notes.append("die-face block of title %r passed over" % title)
            self.unconvertible = "a die-face block of another title"
            self.pos = end
            return
        version = self.raw_int("version")
        if version != 8:
            self.notes.append("die-face block version %d passed over" % version)
            self.unconvertible = "a die-face block of version %d" % version
            self.pos = end
            return
        self.dieface_sets(end)
        counters = [self.raw_int("counter") for _ in range(3)]
        n = self.raw_int("addendum count")
        if min(counters) < 0 or n < 0:
            self.fault("addendum counters %r, count %d" % (counters, n))
        if n > 0:
            self.notes.append("%d addendum records passed over" % n)
            self.unconvertible = "die-face addendum records"
            self.pos = end
            return
        self.raw_int("section-line value")
        self.raw_int("section-line mode")
        for tag in (70, 69, 75, 1000, 2000, 3000, 4000, 5000):
            if self.pos >= end or self.peek_int() != tag:
                continue  # absent
            self.raw_int("section %d tag" % tag)
            size = self.raw_int("section %d length" % tag)
            if size < 0 or size % 4 or self.pos + size > end:
                self.fault("section %d: length %d" % (tag, size), self.pos - 4)
            self.mark_words(self.pos, size // 4)
            self.pos += size
        if self.pos != end:
            self.fault("the body holds %d bytes, its length says %d"
                       % (self.pos - (end - length), length))

    def dieface_sets(self, end):
        """Section 6000: the part-role sets, the frame record, the
        die-preparation sub-block and the flange-on-binder set."""
        if self.raw_int("section tag") != 6000:
            self.fault("section tag, expected 6000", self.pos - 4)
        size = self.raw_int("section 6000 length")
        start = self.pos
        if size < 0 or start + size > end:
            self.fault("section 6000: length %d" % size, self.pos - 4)

        def within():
            if self.pos > start + size:
                self.fault("section 6000: its layout runs past its length %d" % size)

        def serials(what):
            count = self.raw_int("%s count" % what)
            within()
            if count < 0:
                self.fault("%s count %d" % (what, count), self.pos - 4)
            self.mark_words(self.pos, count)
            self.pos += 4 * count
            within()

        self.raw_int("set block version")
        for what in ("DIE set", "BINDER set", "ADDENDUM set", "PROFILE set", "POP_LINE set",
                     "flange set"):
            serials(what)
        frame = self.raw_int("frame record length")
        if frame != 52:
            self.fault("frame record length %d, expected 52" % frame, self.pos - 4)
        self.raw_int("frame flag")
        self.mark_words(self.pos, 12)
        self.pos += 48
        rest = self.raw_int("die-preparation length")
        sub = self.pos
        prep = self.raw_int("die-preparation version")
        self.raw_int("die-preparation kind")
        counts = []
        for what in ("surface IDs", "element IDs"):
            counts.append(self.raw_int(what + " count"))
            self.mark_words(self.pos, counts[-1])
            self.pos += 4 * counts[-1]
        if prep >= 2:
            c3 = self.raw_int("values A count")
            c4 = self.raw_int("values B count")
            self.raw_int("spare word")
            counts += [c3, c4]
            self.mark_words(self.pos, c3 + c4)
            self.pos += 4 * (c3 + c4)
        expected = (16 if prep < 2 else 28) + 4 * sum(counts)
        if rest != expected or self.pos - sub != rest:
            self.fault("die-preparation length %d, its layout holds %d" % (rest, expected), sub - 4)
        serials("flange-on-binder set")
        if self.pos - start != size:
            self.fault("section 6000 holds %d bytes, its length says %d" % (self.pos - start, size))

    def bead_stream(self):
        """The draw-bead stream: tag 69 and no frame; none without beads."""
        self.section = "draw-bead stream"
        if self.peek_int() != 69:
            return
        self.raw_int("tag")
        version = self.raw_int("version")
        if version != 4:
            self.notes.append("draw-bead stream version %d at byte %d not walked"
                              % (version, self.pos - 8))
            self.unconvertible = "a draw-bead stream of version %d" % version
            self.tail_not_walked = True
            self.pos = len(self.data)
            return
        n = self.raw_int("bead count")
        if n <= 0:
            self.fault("bead count %d" % n, self.pos - 4)
        self.need(20, "the stream header")
        self.mark_words(self.pos, 5)
        self.pos += 20
        for b in range(n):
            self.need(12, "bead %d" % (b + 1))
            _serial, n_base, n_pts = self.ints_at(self.pos, 3)
            if n_base < 0 or n_pts < 0:
                self.fault("bead %d: point counts %d, %d" % (b + 1, n_base, n_pts))
            words = 3 + 6 + 3 * (n_base + n_pts) + 7
            self.need(4 * words + 80 + 12, "bead %d" % (b + 1))
            self.mark_words(self.pos, words)
            self.pos += 4 * words
            for _ in range(10):
                self.doubles.append(self.pos)
                self.pos += 8
            self.mark_words(self.pos, 3)
            self.pos += 12
        state = self.raw_int("group state")
        if state not in (0, 1, 2):
            self.fault("group state %d" % state, self.pos - 4)
        if state == 0:
            return
        parts = [self.raw_int("part count") for _ in range(2)]
        for c in parts:
            self.need(4 * max(c, 0), "part indices")
            self.mark_words(self.pos, max(c, 0))
            self.pos += 4 * max(c, 0)
        elems = [self.raw_int("element count") for _ in range(2)]
        self.raw_int("reserved word")
        self.raw_int("reserved word")
        for c in elems:
            self.need(24 * max(c, 0), "element records")
            self.mark_words(self.pos, 6 * max(c, 0))
            self.pos += 24 * max(c, 0)
        nodes = [self.raw_int("node count") for _ in range(2)]
        for c in nodes:
            self.need(12 * max(c, 0), "node positions")
            self.mark_words(self.pos, 3 * max(c, 0))
            self.pos += 12 * max(c, 0)

    def marker_block(self, what, markers, required=False):
        self.section = what
        word = self.peek_int()
        if word not in markers:
            if required:
                self.fault("marker %r, expected one of %r" % (word, sorted(markers)))
            return
        self.raw_int("marker")
        n = self.raw_int("length")
        if n < 0:
            self.fault("length %d" % n, self.pos - 4)
        self.need(n, "the block's bytes")
        self.pos += n

    def tagged_block(self, what, length, prefix):
        """A tag record, then the block's records (framed words)."""
        self.section = what
        if self.tag_at(length, prefix) is None:
            return False
        self.record("tag", [("b", length)])
        n = self.peek_int()
        if n is None or n < 0 or n % 4:
            self.fault("data record count field %r" % n)
        self.record("data record", [("w", n // 4)])
        return True

    def tipping(self):
        self.section = "tipping-set"
        if self.tag_at(20, b"KESTROVATIPPINGSET") is None:
            return
        self.record("tag", [("b", 20)])
        n = self.peek_int()
        if n is None or n < 0 or n % 4:
            self.fault("settings record count field %r" % n)
        self.record("settings record", [("w", n // 4)])
        (sets,) = self.words_record("set count", 1)
        if sets > 0:
            n = self.peek_int()
            if n is None or n < 0 or n % 4:
                self.fault("sets record count field %r" % n)
            self.record("sets record", [("w", n // 4)])

    def load_curves(self):
        """The load curves: a tag, then one content record of the count, the
        last issued number, the d3plot setting, and per curve its number,
        point count n, kind, 8 name bytes and n + 1 (x, y) pairs."""
        self.section = "load-curve"
        tag = self.tag_at(19, b"KESTROVA_LCURVES_")
        if tag is None:
            return
        self.record("tag", [("b", 19)])
        length = self.raw_int("content count field")
        if length is None or length < 12:
            self.fault("content count field %r" % length)
        if tag[17:] != b"01":
            self.notes.append("load-curve layout %r passed over by its count" % tag[17:])
            self.need(length + 4, "the content")
            self.pos += length
        else:
            start = self.pos
            self.need(12, "the curve count")
            count = self.peek_int()
            self.capacity("load curves", count, CURVE_CAP)
            self.mark_words(self.pos, 3)
            self.pos += 12
            for c in range(count):
                self.need(20, "curve %d" % (c + 1))
                n = self.peek_int(self.pos + 4)
                self.capacity("points of curve %d" % (c + 1), n, CURVE_POINT_CAP)
                self.mark_words(self.pos, 3)
                self.pos += 20
                self.need(8 * n + 8, "the points of curve %d" % (c + 1))
                self.mark_words(self.pos, 2 * n + 2)
                self.pos += 8 * n + 8
            if self.pos - start != length:
                self.fault("content holds %d bytes, its count field says %d" % (self.pos - start, length))
        closing = self.raw_int("content closing count field")
        if closing != length:
            self.fault("content closing count field %d, expected %d" % (closing, length), self.pos - 4)

    # ------------------------------------------------------------------ file
    def walk(self):
        self.header()
        self.lines()
        self.nodes()
        self.parts()
        self.elements()
        self.views()
        self.bc()
        self.sets()
        self.section = "material"
        self.materials()
        self.interfaces()
        self.bead_lines()
        self.surfaces()
        self.lcs()
        self.process()
        self.addition(required=False)
        self.profile()
        self.dieface()
        self.tipping()
        self.marker_block("quick-setup block", {66})
        self.marker_block("auto-setup block", {67, 671, 672, 673, 674, 675, 676}, required=True)
        self.bead_stream()
        if getattr(self, "tail_not_walked", False):
            return
        self.tagged_block("one-step block", 18, b"KESTROVA_TORMI")
        self.tagged_block("springback compensation block", 16, b"KESTROVA_SCP")
        if self.version in (55, 56) and self.pos < len(self.data):
            self.parts_aux()
            self.addition(required=False)
        self.section = "tube bending block"
        if self.data[self.pos:self.pos + 15] == b"RDB_PROCESS_NEW":
            # Unframed: the load curves after it cannot be found.
            self.notes.append("tube bending block at byte %d not walked" % self.pos)
            self.tube_at = self.pos
            self.pos = len(self.data)
            return
        self.load_curves()
        if self.pos < len(self.data):
            self.fault("%d bytes after the last block" % (len(self.data) - self.pos))


def other_order(data, walker):
    out = bytearray(data)
    for start, n in walker.words:
        words = array.array("I")
        words.frombytes(bytes(out[start:start + 4 * n]))
        words.byteswap()
        out[start:start + 4 * n] = words.tobytes()
    for start in walker.doubles:
        out[start:start + 8] = out[start:start + 8][::-1]
    return bytes(out)


def main(argv):
    if len(argv) not in (2, 4) or (len(argv) == 4 and argv[2] != "--big-endian"):
        sys.stderr.write(__doc__)
        return 2
    with open(argv[1], "rb") as f:
        data = f.read()
    walker = Walker(data)
    try:
        walker.walk()
    except Fault as e:
        print("FAULT %s" % e)
        return 1
    if len(argv) == 4:
        if getattr(walker, "tube_at", None) is not None:
            print("FAULT the tube bending block cannot be turned into the other byte order")
            return 1
        if walker.unconvertible:
            print("FAULT %s cannot be turned into the other byte order" % walker.unconvertible)
            return 1
        if walker.order == ">":
            print("FAULT %s is big-endian already" % argv[1])
            return 1
        with open(argv[3], "wb") as f:
            f.write(other_order(data, walker))
    c = walker.counts
    print("OK version %d, %s, %d bytes: %d lines, %d nodes, %d parts, %d elements, %d surfaces%s"
          % (walker.version, "little-endian" if walker.order == "<" else "big-endian", len(data),
             c.get("lines", 0), c.get("nodes", 0), c.get("parts", 0), c.get("elements", 0),
             c.get("surfaces", 0), "".join("; " + n for n in walker.notes)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
