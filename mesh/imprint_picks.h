// The imprint of the points picked inside a surface into the elements a
// mesher has just made for it: the picked points are joined in the
// surface's parameter plane and the elements crossed by that polyline are
// split where it crosses their edges.
#pragma once

#include "model/store.h"

// Room of the crossing list; a polyline that crosses more element edges is
// not imprinted (message 102789, the mesh unchanged).
constexpr int IMPRINT_CROSS_CAP = 10000;

// Imprints the points of the picked point list (its first npicked entries)
// flagged inside surface s into the elements first..last, whose nodes have
// their (u, v) in the paving node tables. With fewer than two usable points
// a free-edge pass runs over the elements instead. size is not used.
void IMPRINTPICKS(float (*nodxyz)[3], int* nodeid, int* linepk, float (*linexyz)[3], int (*elemrec)[ELEMREC_WORDS],
                  const int& s, const int& npicked, const int& first, const int& last, const float& size);
// The first element of list[0..count-1] with 3 or 4 nodes whose (u, v)
// outline holds (u, v), on it or inside; 0 when none.
void FINDUVELEM(const float& u, const float& v, const int& s, const int& count, const int* list, int& found);
// Splits element e at the crossings of its edges: cross[i] the crossing of
// edge i (node i to node i + 1) from 1, 0 none; the crossings' points and
// (u, v) in xyz, cu, cv (indexed by crossing) and, once made, their nodes in
// cnode (0 before). A crossing within 0.2 of its edge's length of an end
// that is not a boundary node moves that end onto it instead of splitting.
// One split edge cuts off a corner, two give a quad and a triangle (two
// quads for opposite edges of a quad); the pieces keep the element's facing.
void SPLITATCROSS(const int& e, const int* cross, const float (*xyz)[3], const float* cu, const float* cv,
                  int* cnode);
// One free-edge pass over the elements first..last of surface s.
void FREEEDGEPASS(int (*elemrec)[ELEMREC_WORDS], const int& s, const int& first, const int& last);
