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
