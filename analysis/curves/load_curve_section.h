// The load curves in the database file and in the undo snapshots: a tagged
// section "KESTROVA_LCURVES_01" (tag record, then one framed content
// record) that stands after every other block of the file, so that readers
// that do not know it stop before it.
//
// Content, 32-bit words in the writer's byte order: the curve count, the
// last issued number, the d3plot output setting (a float), then per curve
// its number, point count n, kind, 8 name bytes, n (x, y) float pairs and
// the curve's reserved last pair (the end time of a tool motion curve).
#pragma once

struct DbFile;

// Writes the section. 1, or -1 when a write failed.
int write_db_load_curves(DbFile& f);
// Reads the section when it stands at the position: 1 read (the store
// replaced), 0 not there (the position kept) or of a later layout
// (passed over), -1 a short or broken section (the store as it was).
int read_db_load_curves(DbFile& f);
