// A bilinear surface (2 x 2 control points, degree 1 both ways) for the
// model tests that need a surface in a part.
#pragma once

#include "geometry/bspline_curve.h"

namespace {

// Adds to part p the surface whose control point k (0..3) is xyz[k]; the
// new surface's index, or -1.
[[maybe_unused]] int add_bilinear_surf(int p, const double (&xyz)[4][3]) {
  float c[4][3];
  for (int k = 0; k < 4; ++k)
    for (int d = 0; d < 3; ++d) c[k][d] = float(xyz[k][d]);
  return make_bilinear_surf(c[0], c[1], c[2], c[3], p);
}

}  // namespace
