// New trimmed copies of a model surface: the same NURBS data (integer
// header, knots, weights, range, control points) with a new set of loop
// entries appended to the pools, as the trimming and hole commands make
// them; and the drawing swap of a surface for its copy.
#pragma once

#include <array>
#include <vector>

using LoopPts = std::vector<std::array<float, 3>>;

// The (nu - 1) + (nv - 1) + degree u + degree v + 8 reals of surface s,
// plus its (nu)(nv) weights when its form code is 11 or above.
int surf_real_count(int s);
// Appends a copy of surface s with the loop entries given (model-space
// loops first, then parameter-space loops as (u, v, 0)), record words 9 and
// 10 as given, ID MAXSID + 1, the part of s. Returns the new surface; 0
// with status 1 when the surface table is full, 2 when a pool is, the
// store as before (the pools' extension hooks are asked and refuse).
int append_surf_copy(int s, const std::vector<LoopPts>& loops, int word9, int word10, int& status);
// The points of loop entry e (from 1) of surface s.
LoopPts surf_loop_entry(int s, int e);
// Swaps the drawing of surface old_s (erased and marked deleted) for
// new_s within the structure of their part, the highlight closed meanwhile;
// either may be 0 (nothing erased, nothing drawn).
void swap_surf_drawing(int old_s, int new_s);
