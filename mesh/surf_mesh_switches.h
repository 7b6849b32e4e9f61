// Switches and small routines of the surface mesh drivers that the
// boundary topology reads.
#pragma once

// From the surface's NURBS form code: 2, 4, 12, 14 closed in u; 3, 4, 13,
// 14 closed in v; both 0 outside 1..NSURF.
void get_surf_closed_flags(const int& s, int& closed_u, int& closed_v);
