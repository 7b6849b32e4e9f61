// What the mesh clean-up asks of a model surface: an evaluation grid with,
// for a trimmed surface, its trimmed iso-lines as temporary model lines,
// and whether the surface passes within a tolerance of a point. Every
// argument by reference; grids hold GRIDROWS values per row (point (i, j)
// from 1 at item (j - 1) GRIDROWS + i), lists address item 1.
#pragma once

// The grid of surface n: nu, nv (out) from the control counts and degrees
// (at most 20, 20 in a closed direction below 10, times scale, kept below
// 200 and at least 5), the u and v values in equal steps over the window,
// the points in x, y, z. result 1 for a usable grid (for a trimmed surface
// its iso-lines made), 0 for a surface without part, of another kind or
// whose iso-lines failed.
void SURFGRIDTRIM(const int& n, float* x, float* y, float* z, int& nu, int& nv, float* ulist, float* vlist,
                  const float& scale, int& result);
// The trimmed iso-lines of surface n (the current surface), both
// directions, evaluated by the alternative evaluator when alt is 1. mode 0
// computes only; above 0 each piece inside the loops is appended as a model
// line (LINEPK packed with part in modes 1 and 2, a part below 0 as 0; modes 2 and 4 copy the
// (u, v) of the points to uv). A full line table: bell, message 102046 or
// 101985, no further lines. status 0, 2 without parameter loops, else the
// crossing routine's status.
void TRIMISOLINES(const int& n, const int& part, const int& alt, int& mode, float (*uv)[2], const float& scale,
                  int& status);
// Searches the grid of the current surface n (as SURFGRIDTRIM made it) and
// finer grids round its nearest point for a grid point within tol of
// point: status 0 found, 1 no usable surface (or the grid search failed),
// 2 not found. The window, nu and nv come back as they were, and so does
// the caller's grid (the finer grids are made in work arrays).
void SURFPTSEARCH(const int& n, int& nu, int& nv, const float* point, float* x, float* y, float* z, float* ulist,
                  float* vlist, const float& tol, int& status);
