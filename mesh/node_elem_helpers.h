// Small node and element services of the meshers: progress, element
// information, the paver's element append, delete and rewrite with its
// node-element lists, the meshed marks of surfaces that lost their
// elements, and two sorts carrying companions.
#pragma once

#include "model/store.h"

// Shows i of n in the progress dialog after letting pending events run:
// always for i = 1 (the remembered percentage restarts), otherwise when the
// whole percentage moved on (for n of 500 or more, by at least 2). The
// fraction is at most 1. Nothing when n or i is below 1.
void SHOWPROGRESS(const int& n, const int& i);
extern int SHOWPROGRESSPCT;

// Node count, part and type of element e; a deleted element gives count
// and part 0 and leaves type as it was.
void GETELEMINFO(int (*elemrec)[ELEMREC_WORDS], const int& e, int& nnode, int& part, int& type);

// Appends a shell of nnode nodes (split into two triangles when
// ELEMTYPE2D is 1) with word 2 = surface, entered in its nodes' lists
// unless nolist: status 0 with the element, 1 when the table is full.
void ADDPAVEELEM(const float (*nodxyz)[3], const int* nodes, int (*elemrec)[ELEMREC_WORDS], const int& type,
                 const int& part, const int& nnode, int& element, int& status, const int& nolist, const int& surface);
// Deletes element e (code, ID and surface word cleared), taken off its
// nodes' lists unless nolist; nothing for a deleted element.
void DELPAVEELEM(int (*elemrec)[ELEMREC_WORDS], const int& e, const int& nolist);
// Rewrites element e with the new nodes and code, the lists kept in step
// unless nolist; ID and surface word unchanged.
void SETPAVEELEMNODES(int (*elemrec)[ELEMREC_WORDS], const int* nodes, const int& e, const int& old_count,
                      const int& new_count, const int& part, const int& type, const int& nolist);

// Surfaces marked meshed that no live shell of a shown part names any
// more lose the mark (word 10 back to 1 or 0, word 9 to 0); with redraw 1
// their parts are rebuilt.
void RESETMESHEDMARKS(int* linepk, float (*linexyz)[3], int* nodeid, float (*nodxyz)[3],
                      int (*elemrec)[ELEMREC_WORDS], const int& redraw);

// Heapsorts keys[0..n-1] ascending, p and q moved with them.
void HEAPSORT3F(const int& n, float* keys, int* p, int* q);
void HEAPSORT3I(const int& n, int* keys, int* p, int* q);
// In elements first..last every node word equal to a becomes b.
void REPLACENODEINELEMS(const int& unused, int (*elemrec)[ELEMREC_WORDS], const int& a, const int& b,
                        const int& first, const int& last);
