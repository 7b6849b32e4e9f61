// Linear shells made quadratic: a node in the middle of every edge, shared
// across the edge, and the shell rewritten as a 6- or 8-node shell of type
// 15 with corners and mid-side nodes interleaved.
#pragma once

#include "model/store.h"

// The shells list[0..listCount-1] (store indices) when useList is not 0,
// else the element positions rangeStart .. rangeEnd-1 (0-based). New nodes
// get IDs above maxnid and status 1; nnode and maxnid grow. status 1 done,
// 0 out of memory, -1 node capacity reached (what was done so far stays).
void add_shell_midside_nodes(int* nodeIds, int (*elems)[ELEMREC_WORDS], const int& rangeStart,
                             const int& rangeEnd, int& nnode, int& maxnid, int& status,
                             const int* list, const int& listCount, const int& useList,
                             unsigned char (*codes)[ELCODE_BYTES], const int& ignored,
                             float (*xyz)[3]);
