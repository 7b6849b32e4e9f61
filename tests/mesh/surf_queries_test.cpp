// Surface queries of the meshers: closest grid point, parameter-space trim
// loops and boundary iso-curve lengths, against OpenCASCADE's lengths.
#include "mesh/surf_queries.h"

#include <GCPnts_AbscissaPoint.hxx>
#include <GeomAdaptor_Curve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/nurbs_eval.h"
#include "geometry/pool_surface.h"
#include "plane_front.h"

TEST(SurfQueries, TrimLoopsInCapacityOrNot) {
  surf_fixture::reset_store();
  pool_surface::Spec p = pool_surface::bilinear();
  p.loops = {pool_surface::square(0, 1, 0, 1), pool_surface::square(0.4f, 0.6f, 0.4f, 0.6f),
             pool_surface::square(0.1f, 0.9f, 0.1f, 0.9f), pool_surface::square(0.4f, 0.6f, 0.4f, 0.6f)};
  p.loop_flag = 1;
  const int s = pool_surface::put(p);
  float u[20], v[20];
  int ends[4], nloop = -1, even = -1, status = -1;
  get_trim_loops_uv(s, u, v, 20, ends, 4, nloop, even, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(nloop, 2);
  EXPECT_EQ(even, 1);
  EXPECT_EQ(ends[0], 5);
  EXPECT_EQ(ends[1], 10);
  EXPECT_FLOAT_EQ(u[1], 0.9f);  // the parameter loops, not the model ones
  get_trim_loops_uv(s, u, v, 7, ends, 4, nloop, even, status);
  EXPECT_EQ(status, 2);
  EXPECT_EQ(nloop, 1);
  get_trim_loops_uv(s, u, v, 20, ends, 1, nloop, even, status);
  EXPECT_EQ(status, 3);
  pool_surface::Spec plain = pool_surface::bilinear();
  const int t = pool_surface::put(plain);
  get_trim_loops_uv(t, u, v, 20, ends, 4, nloop, even, status);
  EXPECT_EQ(status, 1);
}

TEST(SurfQueries, IsoCurveLengthsAndClosestPointOnACylinder) {
  surf_fixture::reset_store();
  const surf_fixture::Surf c = afront_fixture::quarter_cylinder(10, 20);
  const int s = surf_fixture::store(c);
  LOADCURSURF(s);
  Handle(Geom_BSplineSurface) ref = surf_fixture::occ(c);
  float lu = 0, av = -1, lv = 0, au = -1;
  get_surf_param_lengths(s, lu, av, lv, au);
  GeomAdaptor_Curve arc(ref->VIso(0));
  EXPECT_NEAR(lu, GCPnts_AbscissaPoint::Length(arc), 2e-3 * lu);
  EXPECT_EQ(av, 0);  // equal lengths: vmin
  EXPECT_NEAR(lv, 20, 1e-4);
  EXPECT_EQ(au, 1);  // equal lengths: umax
  // The closest grid point of a point off the surface.
  const gp_Pnt target = ref->Value(0.37, 0.61);
  const float p[3] = {float(target.X() * 1.02), float(target.Y() * 1.02), float(target.Z())};
  float u = -1, v = -1;
  SURFCLOSEPT(s, p, u, v);
  const gp_Pnt got = ref->Value(u, v);
  EXPECT_LT(got.Distance(target), 0.05);
  // No surface: unchanged.
  float u2 = 5, v2 = 5;
  SURFCLOSEPT(0, p, u2, v2);
  EXPECT_EQ(u2, 5);
}
