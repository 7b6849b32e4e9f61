// Regular grids of interior points of a surface for the section and
// domain meshers: the grid fractions and the grid points of an untrimmed
// or a trimmed surface. Every argument by reference.
#pragma once

// The n + 1 fractions 0 .. 1 of each direction (nu and nv intervals) over
// the window of surface s: equal steps in the parameter. The two sizing
// values are not read by this grid.
void GRIDFRACTIONS(const int& s, const float* window, const int& nu, const int& nv, const float& size1,
                   const float& size2, float* ufrac, float* vfrac);

// Interior grid points of untrimmed surface s (part above 0, fewer than two
// loop entries, kind 1; status 1 otherwise): every pair of interior
// fractions mapped onto the window, unless within 1e-5 of its edges,
// evaluated on the surface. points holds 3 floats per point; at most
// (nu + 1)(nv + 1) points.
void make_section_grid_pts(const int& s, const int& nu, const int& nv, const float& size1, const float& size2,
                           float* points, float* u, float* v, int& count, int& status);
// The same for trimmed surface s (more than one loop entry), keeping the
// points inside its parameter-space trim loops; status 1 also when the
// loops cannot be read or exceed 300.
void make_trimmed_section_grid_pts(const int& s, const int& nu, const int& nv, const float& size1,
                                   const float& size2, float* points, float* u, float* v, int& count, int& status);
