// The four sides of a surface's trimmed parameter box measured on the
// surface.
#pragma once

// Sides 1 v = vmin, 2 u = umin, 3 v = vmax, 4 u = umax of surface s (made
// current): the length of each side's sampled polyline and the straight
// distance between its end points. Nothing for an invalid surface number.
void get_surf_side_lengths(const int& s, float& l1, float& l2, float& l3, float& l4, float& c1, float& c2, float& c3,
                           float& c4);
