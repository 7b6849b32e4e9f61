// Quick shape tests on the current surface (CURSURF) that the meshers and
// the surface services run before they treat a surface.
#pragma once

#include "geometry/nurbs_eval.h"

// found 1 and side 1..4 for the first collapsed boundary of the control
// net (1 v = start, 2 u = start, 3 v = end, 4 u = end), else 0 and 0.
void check_degenerate_surf_edge(SurfNet net, int& found, int& side);
// result 1 when the unit normals at the corners and the centre of the
// trimmed box agree within a cosine of 0.985, else 0. Normals that cannot
// be evaluated are left out.
void check_surf_corner_normals(const int& s, SurfNet net, SurfWeights w, BinTable bin, int& result);
// result 1 when model surface s (the current surface) is planar, 0 when
// not or when it cannot be tested.
void check_surf_planar(const int& s, int& result);
