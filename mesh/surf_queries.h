// Queries of the current surface for the meshers.
#pragma once

// u, v of the grid point of the current surface s nearest to the 3-D
// point: a grid over the parameter window refined around the best point
// (at most nine refinements). s <= 0 leaves u and v unchanged.
void SURFCLOSEPT(const int& s, const float* point, float& u, float& v);

// The parameter-space trim loops of surface s (the second half of its loop
// entries) as u, v with cumulative loop ends. status 0 done; 1 no such
// loops (s <= 0, part 0, loop flag below 1 or fewer than two entries); 2
// the point capacity is too small (the loops completed so far are kept);
// 3 the loop capacity is too small. even 1 when the entry count is even.
void get_trim_loops_uv(const int& s, float* u, float* v, const int& capacity, int* ends,
                       const int& loop_capacity, int& nloop, int& even, int& status);
// The longer of the two u-direction boundary iso-curves of the current
// surface s (at vmin and vmax; vmin on a tie) as a polyline length with
// its v, and the longer v-direction one (umax on a tie) with its u.
void get_surf_param_lengths(const int& s, float& lu, float& at_v, float& lv, float& at_u);

// The distance between the parameter points (u1, v1) and (u2, v2).
void PTDIST2D(const float& u1, const float& v1, const float& u2, const float& v2, float& distance);

// The control points of surface s ((nu + 1) x (nv + 1), u fastest in the
// store) into grid[i][j] (u index i, v index j, from 0). More than 400 in
// either direction: the console line "SURF CONTROL POINTS EXCEED 400" and
// nothing copied.
constexpr int CPGRID_CAP = 400;
void SURFCPGRID(const int& s, const int& nu, const int& nv, float (*grid)[CPGRID_CAP][3]);
