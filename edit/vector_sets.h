// Vector sets: triples of reals attached to nodes (kind 1) or elements
// (any other kind), kept in sequential record files, and the load-set table
// of the model with its manager.
//
// File layout of one set: a kind record (int32 kind), then one record per
// present entry in ascending index order (int32 store index, three real32
// values). A set with no present entry leaves no record at all. The number
// of entry records is not in the file: the set tables hold it.
#pragma once

#include "model/compaction.h"

// The load-set table shares the rows of the vector-set table of the model
// store (VSETTAB): word 0 the entry-record count, word 1 the set ID, word 2
// the kind (1 nodal force, 2 element pressure). At most LOADSET_MAX sets.
constexpr int LOADSET_MAX = 20;
inline int& NLOADSET = NVSET;
struct LoadSetColumn {
  int word;
  int& operator[](int set) const { return VSETTAB[set][word]; }
};
inline constexpr LoadSetColumn LOADSETCNT{0};
inline constexpr LoadSetColumn LOADSETID{1};
inline constexpr LoadSetColumn LOADSETAUX{2};
extern int MAXLOADSETID;
extern int BCDEFINED;  // 1 once a definition step assigned an entry

// The vector work array: three reals per node or element, 1-based.
inline auto& RECBUF = LWORK;
constexpr int VECSET_ROWS = NODE_SLOTS > ELEM_SLOTS ? NODE_SLOTS : ELEM_SLOTS;

// Reads one set of `count` entry records from the current position of the
// unit: clears rows 1..NNODE (kind 1) or 1..NELEM, then stores each entry
// at its index. status 1, or -1: nothing read for a count of 0 or less (the
// rows, the kind and the position unchanged), the end of the file (no
// message), a read error or an entry whose index lies outside the node or
// element table (bell and message 100002).
void RDVECSET(float (*rows)[3], const int& count, int& kind, const int& unit, int& status);
// Writes one set: the kind record and one record per present entry (nodal:
// value 1 or value 2 non-zero; element: value 1 non-zero). count must be
// positive on entry or nothing is written; it returns the number of entry
// records written. With no present entry the kind record is taken back.
// status 1 (also with no entry), or -1 when a write failed.
void WRVECSET(float (*rows)[3], int& count, const int& kind, const int& unit, int& status);

// Load-set manager, one operation per button of the load set dialog:
// 2 new nodal force set, 22 new element pressure set, 3 show, 6 delete, 7
// add entries, 11 remove entries, 15 constraint display switched, 16 all
// boundary conditions switched, anything else redraw. `current` is the
// index of the current set (0 none); operations may change it.
void LOADSETCMD(const int& operation, int& current);
void LOADSETMGR(const int& operation, int& current);
// 1 when the last rewrite of the load-set file failed (message 129003 shown).
extern int LOADSETWRFAIL;
