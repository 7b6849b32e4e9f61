// Small helpers shared by the die-face NURBS routines.
#pragma once

#include <cstddef>
#include <cstdlib>

#include "geometry/bspline_curve.h"

// A zeroed array of n doubles (at least one), released with std::free; null
// when memory runs out.
inline double* alloc_doubles(std::size_t n) { return static_cast<double*>(std::calloc(n ? n : 1, sizeof(double))); }

// The curve carries knots and control points of a B-spline of degree at
// least min_degree: more control points than its degree and a full knot
// vector.
inline bool curve_is_usable(const NurbsCurve* c, int min_degree = 0) {
  return c && c->knots && c->ctrl && c->degree >= min_degree && c->degree >= 0 && c->n_ctrl > c->degree &&
         c->n_knots >= c->n_ctrl + c->degree + 1;
}
