// Small services of the mesh editing kernel that the model store relies on:
// the grow hooks of the store tables (they always refuse: the store never
// grows), the two large work areas, and the vector-set file records.
#pragma once

// Grow hooks: each stores -1 into its second argument and does nothing else.
void EXTNODE(const int& amount, int& capacity);
void EXTELEM(const int& amount, int& capacity);
void EXTLINE(const int& amount, int& capacity);
void EXTLINEPT(const int& amount, int& capacity);
void EXTSURF(const int& amount, int& capacity);
void EXTTRIMPT(const int& amount, int& capacity);

// Work areas: WORK4M (4,000,000 words) with quarter pointers at 0, 1M, 2M
// and 3M words, WORK6M (6,000,000 words) with half pointers at 0 and 3M.
// status 1, or -2 when the allocation fails. Allocating an area that is
// already there keeps it.
extern int* WORK4MQ[4];
extern int* WORK6MH[2];
void ALLOCWORK4M(int& status);
void ALLOCWORK6M(int& status);
void FREEWORK4M();
void FREEWORK6M();

// Vector sets: rows of three reals, 1-based by node (kind 1) or element
// index (any other kind). RDVECSET reads one set of `count` entries from
// the unit: the kind record, then one record (index, three reals) per
// entry, after clearing rows 1..NNODE or 1..NELEM. status 1, or -1 with
// the bell and a message when a record is missing or names an index
// outside the table.
void RDVECSET(float (*rows)[3], const int& count, int& kind, const int& unit, int& status);
// Writes the kind record and one record per row that holds a non-zero
// component; count receives their number. When there is none, the kind
// record is taken back. status 1, or -1 on a write error.
void WRVECSET(float (*rows)[3], int& count, const int& kind, const int& unit, int& status);

// Clipping box: while CLIPON is 1, picking, selection and drawing skip what
// lies outside CLIPBOX (xmin, ymin, zmin, xmax, ymax, zmax; bounds included).
extern int CLIPON;
extern float CLIPBOX[6];
// result 1 when every listed node (1-based indices into NODXYZ) lies inside
// the box, else -1 (also for a count of 0 or less or an index outside the
// node table).
void NODESINCLIP(const int& count, const int* nodes, int& result);
// result 1 when point n lies inside the box; xyz addresses point 1 (3
// floats per point).
void PTINCLIP(const float* xyz, const int& n, int& result);
