// Free nodes along picked model lines at equal arc-length spacing (the
// line option of node creation), with a one-step take-back.
#pragma once

#include <array>
#include <vector>

// The command: bell and message 100412 without lines; otherwise the menus
// locked around NODESONLINE, then message 100226.
void NDLINECREATE();
void NODESONLINE(const int* linepk, const float (*linexyz)[3], const int* nodeid, const float (*nodxyz)[3],
                 const int (*elemrec)[10]);
// The n node positions along the polyline pts: an open line (ends at least
// 0.0001 apart) n from its first point to its last, a closed one n from
// its first point round, the last not repeated.
std::vector<std::array<float, 3>> nodes_along_polyline(const std::vector<std::array<float, 3>>& pts, int n);
