// The unfold line between flange and base surfaces (their common edge),
// and the outline of a group of surfaces. Edges of two surfaces are taken
// as common when every point of one lies within the tolerance of the
// other's loop.
#pragma once

#include <vector>

#include "dieface/unfold/unfold_set.h"

// The points of edge e of a loop (corner e to corner e + 1).
std::vector<UnfoldPt> loop_edge_pts(const SurfLoop& loop, int e);

// The outline of the surfaces of `set` whose model numbers are in `subset`:
// the edges of their first loops that no other surface of the subset
// shares, chained end to end. 1 with the contour and the distinct owners
// in `owners_out`; 0 when a number has no surface in the set or no closed
// outline is found.
int trace_set_contour(const std::vector<LoopSurface*>& set, const std::vector<int>& subset, SetContour& out,
                      std::vector<int>& owners_out, float tol);

// The result of find_unfold_line.
struct UnfoldLine {
  std::vector<UnfoldPt> pts;
  std::vector<int> tags;  // base surface of each point
  std::vector<int> base;  // base surfaces
  int closed = 0;         // the line is a closed loop
  int inner = 0;          // the line runs along a hole of a base surface
  SetContour base_contour, flange_contour;
};

// The common edge of the flange surfaces (model numbers in `flange`) with
// the other surfaces of `set`, chained into one line. With keep_base the
// base list given in `line.base` is kept. 1 on success, 0 when no base can
// be determined.
int find_unfold_line(const std::vector<LoopSurface*>& set, const std::vector<int>& flange, float tol, int keep_base,
                     UnfoldLine& line);

// The number of connected groups among the surfaces: two surfaces are
// connected when a point of one's outer loop lies within gap of the
// other's outer loop.
int count_surf_groups(const std::vector<LoopSurface*>& surfs, float gap);
