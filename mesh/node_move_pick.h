// A picked node moved to a point of the point panel or merged into a
// picked target node, or moved onto a picked point of a surface or of a
// surface boundary; each with a one-step undo.
#pragma once

#include <vector>

// Option 1 of NODE:MOVE (and MESH REPAIR:MOVE NODE).
void NODEMOVEPICK(const int* linepk, const float (*linexyz)[3], const int* nodeid, const float (*nodxyz)[3],
                  const int (*elemrec)[10]);
// Merges node n into m in the elements that use n unless one of them
// already uses m: false then, nothing changed. The elements changed are
// appended to changed.
bool merge_node_into(int n, int m, std::vector<int>& changed);
// Options 2 and 3 of NODE:MOVE: mode 0 onto a surface point, 1 onto a
// surface boundary point.
void NODETOSURFPT(const int* linepk, const float (*linexyz)[3], const int* nodeid, const float (*nodxyz)[3],
                  const int (*elemrec)[10], const int& mode);
// Their kernel entries: bell and message 100484 without nodes; otherwise
// the routine, then message 100226.
void NDMOVESURF();
void NDMOVESURFBDY();
