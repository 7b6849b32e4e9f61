// Drawing of one model surface (boundary, iso lines or both, in a colour
// entry or highlighted) and its output as polylines and as PostScript.
// Every argument by reference.
#pragma once

#include <functional>

// 1 while surface normals are shown (switched from the Surface page).
extern int SHOWSNORM;

// Draws surface n into the open structure. A negative n draws it
// highlighted (colour index 14) and is made positive in the caller's
// variable. gu, gv are not read (the resolution is the surface's own).
// colour above 0 a part colour entry, else colour index 0. |mode| 1 or 4
// and above: boundary; 2 boundary and iso lines; 3 iso lines only; a
// positive mode stipples the iso lines. In a shaded view modes 1 and 2
// draw the shaded surface instead.
void DRAWSURF(int& n, const int& gu, const int& gv, const int& colour, const int& mode);

// Writes surface n into the open PostScript output: its model-space loops
// as solid paths, its iso lines (trimmed: dashed paths in its part's
// colour); |mode| as for DRAWSURF, k >= 4 writing only the (k - 3)-th loop.
void SURFTOPS(int& n, const int& gu, const int& gv, const int& colour, const int& mode);

// The model-space loop entries of surface n that stand for its boundary:
// the first only when it is untrimmed or has one loop entry, else the
// first half, rounded up.
int surface_model_loops(int n);
// Calls loop_fn with the point range in SLPXYZ of each of those loops that
// |mode| am names: none for 3, the (am - 3)-th alone for am >= 4, else all.
void for_each_boundary_loop(int n, int am, const std::function<void(int first, int last)>& loop_fn);

// Grid resolution of surface n for its iso lines from record word 9 (w):
// automatic when 0 or below, else each direction capped at 180; then a
// count above ISOU (ISOV) is rounded down to a multiple of it.
void surface_iso_resolution(int n, int w, int& gu, int& gv);
