// The part of the paving mesher's working data that the node services,
// the line classifier, the node balancing and the element repair read and
// write: the per-entry segment lengths of the front, the node tables of the
// running pass (parameters and element lists of new and boundary nodes),
// the sizing switches, the dropped-node marks and the element work record.
// All arrays 1-based.
#pragma once

#include "model/store.h"

constexpr int PAVE_FRONT_CAP = 2112;  // front entries (2000 nodes and the closing copies)
constexpr int PAVE_NEW_CAP = 10000;   // new nodes of one run
constexpr int PAVE_BDY_CAP = 2000;    // boundary-table entries
constexpr int PAVE_ELS = 11;          // count and up to 10 elements

// 3-D length of the segment from each front entry to the next.
extern float SEGL3D[PAVE_FRONT_CAP + 1];

// Node tables of the run: NNODE before the run; per new node (index -
// NUMN0) its element list and parameters; the boundary table with the same
// per entry.
extern int NUMN0;
extern int NODEELS[PAVE_NEW_CAP + 1][PAVE_ELS];
extern float NEWU[PAVE_NEW_CAP + 1], NEWV[PAVE_NEW_CAP + 1];
extern int NBDYCNT;
extern int BDYELS[PAVE_BDY_CAP + 1][PAVE_ELS];
extern float BDYU[PAVE_BDY_CAP + 1], BDYV[PAVE_BDY_CAP + 1];
extern int BDYNODES[PAVE_BDY_CAP + 1];

// Sizes and switches: the target size of the run and the longest 3-D
// front segment of the region.
extern float SIZE1, SEGMAX;
extern int ADAPTSIZE;        // 1 adaptive sizing with sizemax and smin
extern float sizemax, smin;
extern int PAVESPLIT;  // 1: every quad of the run is stored as two triangles
extern int PAVEDEBUG;  // trace switch; nothing sets it
// Per model node: 1 boundary node of the region being paved, -1 dropped.
extern int NDMARK[NODE_SLOTS + 1];

// The current-element work record: word 1 the type, word 2 the part, word 3
// the number of nodes, words 4 to 11 the nodes (word w at IELWK[w - 1]).
extern int IELWK[ELEMREC_WORDS + 2];

// Marks a node merged away: status code 0, NDMARK -1 and, unless keep is
// not 0, an empty element list when it is a new node of the running pass.
// The node stays in the store.
void DROPNODE(const int& node, const int& keep);
