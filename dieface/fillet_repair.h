// Services of fillet meshing and mesh repair used by the die-face kernels.
#pragma once

// Shape quality of the quadrilateral p0 p1 p2 p3 (four 3-float points in
// order).
float calc_quad_quality(const float* p0, const float* p1, const float* p2, const float* p3);
