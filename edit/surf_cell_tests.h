// Geometric tests of the mesh editing kernel on cells of a surface grid
// seen along a frame's third axis: whether the line through a point hits a
// quad, which corner or centre of a cell lies best along a direction from a
// point, the ranges of the cells along the first axis, and the extent of
// the current surface's control net along a direction. Points are 3
// floats; the frame is an origin and three unit axes.
#pragma once

struct CellFrame {
  float org[3];
  float ax[3][3];
};

// 1 when the line through p along the frame's third axis passes through
// the quad c1 c2 c3 c4 (point in polygon in the frame's first two axes,
// within 0.005 when scale exceeds 5, else 0.001), else 0.
int QUADHIT(const float* p, const float* c1, const float* c2, const float* c3, const float* c4, const CellFrame& f,
            float scale);
// Among the cell's corners pts[0..3] (1..4) and its centre pts[4] (5), the
// one whose direction from target lies most nearly along dir; negated when
// it is misaligned (| |cos| - 1 | above 0.005, 5e-4, 5e-5 or 1e-5 for a
// distance below 10, 40, 100 or beyond). 5 at once when half the shorter
// diagonal is below 0.005, 0.01 or 0.05 (scale at most 1, at most 5,
// above).
int CELLSTARTPT(const float (*pts)[3], const float* target, const float* dir, float scale);
// The extent of the current surface's control net along dir: the largest
// and smallest dot products (from -100000 and 100000).
void NETEXTENT(const float* dir, float& hmax, float& hmin);
