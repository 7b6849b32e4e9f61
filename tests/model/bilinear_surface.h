// A bilinear surface (2 x 2 control points, degree 1 both ways) for the
// model tests that need a surface in a part.
#pragma once

#include <cstdlib>

#include "dieface/nurbs_records.h"
#include "model/surfaces.h"

namespace {

// Adds to part p the surface whose control point k (0..3) is xyz[k];
// add_db_surf's result.
[[maybe_unused]] int add_bilinear_surf(int p, const double (&xyz)[4][3]) {
  NurbsSurface s;
  init_nurbs_surf(&s);
  s.num_u = s.num_v = 2;
  s.degree_u = s.degree_v = 1;
  s.knots_u = static_cast<double*>(std::calloc(4, sizeof(double)));
  s.knots_v = static_cast<double*>(std::calloc(4, sizeof(double)));
  s.knots_u[2] = s.knots_u[3] = s.knots_v[2] = s.knots_v[3] = 1.0;
  double* c[3];
  for (auto& a : c) a = static_cast<double*>(std::calloc(4, sizeof(double)));
  for (int k = 0; k < 4; ++k) c[0][k] = xyz[k][0], c[1][k] = xyz[k][1], c[2][k] = xyz[k][2];
  s.ctrl_x = c[0], s.ctrl_y = c[1], s.ctrl_z = c[2];
  const int result = add_db_surf(p, &s);
  free_nurbs_surf(&s);
  return result;
}

}  // namespace
