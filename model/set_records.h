// Set tables of the model that hold node indices outside the node table,
// the per-node words that travel with a node, and the record routines of
// the set files.
//
// Record chains: an array of n values is stored as floor(n / 60,000)
// records of 60,000 int32 values, then one record with the rest when there
// is any. Paired chains hold the chain of a first array, then the chain of
// a second array of the same n. Velocity sets: one record per node with a
// non-zero component (int32 node index, three translational and three
// rotational real32), then one record per element with a non-zero value
// (int32 element index, real32 value).
//
// Status of every routine: 1 when the whole request was carried out, -1
// otherwise (n below 1, n beyond the arrays, a write or read error, the end
// of the file, a record of the wrong length or an index outside the table).
#pragma once

#include "model/model_files.h"
#include "model/store.h"

constexpr int SETREC_CHUNK = 60000;

// Constraint (SPC) sets: NSPCSET sets on LUNBCN, each one node-indexed
// int32 array of SPCSETCNT(k) values (a code per node).
constexpr int SPCSET_MAX = 20;
extern int NSPCSET;
extern int SPCSETID[SPCSET_MAX + 1];
extern int SPCSETCNT[SPCSET_MAX + 1];

// Initial velocity set (kestrova.inv on unit 4): present when VELFLAG is 1,
// NVELNOD node records.
inline int& VELFLAG = INIVELFLAG;
extern int NVELNOD;
extern int NVELELM;

// Node sets in kestrova.nst on LUNNST: per slot a record (set ID, n) and,
// when n > 0, a record of n node indices. NNSET slots, NNSETDEF defined,
// NSETID(i) below 1 for a removed set.
constexpr int NODESET_MAX = 30;
extern int NNSET, NNSETDEF;
extern int NSETID[NODESET_MAX + 1];

// Initial-temperature sets on LUNBIT: each a paired chain of TEMPSETCNT(k)
// values.
constexpr int TEMPSET_MAX = 20;
extern int NTEMPSET;
extern int TEMPSETCNT[TEMPSET_MAX + 1];

// Node lists of the contact interfaces: CNODCNT(k) entries for interface k
// = 1..NINTF, one interface after the other in CNODLIST; NCNODLIST in all.
constexpr int INTF_SLOTS = 2000;
constexpr int CNODLIST_SLOTS = 1000000;
extern int NINTF;
extern int CNODCNT[INTF_SLOTS + 1];
extern int CNODLIST[CNODLIST_SLOTS + 1];
extern int NCNODLIST;

// Per-node words that move with their node: a real value beside the
// coordinates, and the node's local coordinate system (0 none; meaningful
// while NLCS is above 0).
extern float NODVAL[NODE_SLOTS + 1];
extern int NODLCS[NODE_SLOTS + 1];
extern int NLCS;

// Arrays are 1-based as the model's arrays are: the pointer addresses slot
// 0 and the values sit in slots 1..n.
void WRINTREC(const int* values, const int& n, const int& unit, int& status);
// Clears values[1..NNODE] (also for n below 1), then reads the chain of n
// values. n may not exceed NODE_SLOTS.
void RDINTREC(int* values, const int& n, const int& unit, int& status);
void WR2INTREC(const int* a, const int* b, const int& n, const int& unit, int& status);
// Clears the first max(NNODE, n) entries of both arrays, then reads.
void RD2INTREC(int* a, int* b, const int& n, const int& unit, int& status);

// Writes the velocity records: node part when node_count > 0 on entry,
// element part when elem_count > 0; both return the number of records.
void WRVELSET(float (*trans)[3], float (*rot)[3], int& node_count, const float* elem_values,
              int& elem_count, const int& unit, int& status);
// Reads node_count node records and elem_count element records after
// clearing the node rows 1..NNODE and the element values 1..NELEM; scale
// is always 1.0.
void RDVELSET(float (*trans)[3], float (*rot)[3], const int& node_count, float* elem_values,
              const int& elem_count, const int& unit, float& scale, int& status);

// Packs n reals into scaled integers: |v| up to 1e-6 times 1e12 (scale
// digit 1), up to 1 times 1e6 (2), up to 1e3 times 1e3 (0), below 1e6 as it
// is (3), else times 1e-3 (4), rounded. code gets one scale digit per value,
// the first value's digit leading.
void PACKREALS(const int& n, const float* values, int* packed, int& code);
// The value of a packed integer and its scale digit.
float UNPACKREAL(const int& packed, const int& digit);
// The union of two degree-of-freedom codes: the digits 1 to 6 of both in
// ascending order, each once; a coordinate-system number in the millions
// (of a, else of b) is kept.
int COMBINEDOF(const int& a, const int& b);
