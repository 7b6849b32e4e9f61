// Grids of points of the current surface (LOADCURSURF): the sampling grid
// with its parameter lists. Grid arrays hold GRIDROWS values per row
// (point (i, j), both from 1, at item (j - 1) GRIDROWS + i), so at most 199
// cells per direction. Every argument by reference; lists address item 1.
#pragma once

// Evaluates surface n (the current surface) on m x nn cells into x, y, z.
// m or nn of 0 or less asks for the automatic count, written back; counts
// above 0 are kept. colour -1 draws nothing, 0 draws every column and row
// in colour 0 through the last part's colour slot, above 0 in that part's
// colour. listmode 0 computes both lists (written to ulist, vlist), 1 takes
// the u values from ulist, 2 the v values from vlist, 3 both. A closed
// direction ends on the exact seam.
void SURFGRIDPTS(const int& n, int& m, int& nn, const int& colour, float* x, float* y, float* z,
                 const int& listmode, float* ulist, float* vlist);

// The grid point (column, row) nearest to the screen position (sx, sy)
// (measure 0 or 2, with the screen axes of VIEWAXES) or, for any other
// measure, whose grid segment to the next column lies nearest to ref (a
// foot at or past the middle of the last column's segment chooses column
// m + 1); only grid points inside the trim loops of surface n count.
// best starts at 100000; a distance within 0.001 above the best moves
// (column, row) without changing it. dref: the distance from ref to the
// best grid point. notfound 1 when no grid point was taken.
void NEARGRIDPT(const float& sx, const float& sy, const int& n, const float* x, const float* y, const float* z,
                const int& m, const int& nn, int& column, int& row, float& best, const float* ulist,
                const float* vlist, int& notfound, const float* ref, const int& measure, float& dref);
// Locates ref (or the screen position with measure 0 or 2) on the current
// surface n: a grid of 3 points per control interval (20 to 50), then up to
// four 20 x 20 grids round the best grid point until within 0.005. point
// and uv get the grid point and its parameters; notfound 1 when nothing
// was found. Measure 0 marks the point.
void LOCATEONSURF(const float& sx, const float& sy, const int& n, float* point, float* uv, int& notfound,
                  const float* ref, const int& measure);
