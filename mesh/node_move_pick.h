// A picked node moved to a point of the point panel, or merged into a
// picked target node, with a one-step undo; and the NODE:MOVE options menu.
#pragma once

#include <vector>

// Option 1 of NODE:MOVE (and MESH REPAIR:MOVE NODE).
void NODEMOVEPICK(const int* linepk, const float (*linexyz)[3], const int* nodeid, const float (*nodxyz)[3],
                  const int (*elemrec)[10]);
// Merges node n into m in the elements that use n unless one of them
// already uses m: false then, nothing changed. The elements changed are
// appended to changed.
bool merge_node_into(int n, int m, std::vector<int>& changed);
