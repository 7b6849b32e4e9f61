// Side lengths and chords of a surface's working range (the grid
// tessellation sizes its grid and finds pole sides with them).
#include <gtest/gtest.h>

#include <cmath>

#include "edit/surf_side_lengths.h"
#include "geometry/nurbs_eval.h"
#include "geometry/surf_fixture.h"

namespace {

struct Sides {
  float len[4] = {-1, -1, -1, -1}, chord[4] = {-1, -1, -1, -1};
};

Sides measure(int s) {
  Sides r;
  get_surf_side_lengths(s, r.len[0], r.len[1], r.len[2], r.len[3], r.chord[0], r.chord[1], r.chord[2], r.chord[3]);
  return r;
}

// A quadratic arch along u (x = 10u, z = 10u - 10u^2), straight along
// v (y = 10v); with pole 1 the side u = umin collapses to one point.
int store_arch(bool pole) {
  surf_fixture::Surf f;
  f.nu = 3, f.nv = 2, f.pu = 2, f.pv = 1;
  f.ku = surf_fixture::clamped(3, 2);
  f.kv = surf_fixture::clamped(2, 1);
  const double x[3] = {0, 5, 10}, z[3] = {0, 5, 0};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 2; ++j)
      f.x.push_back(x[i]), f.y.push_back(pole && i == 0 ? 0 : 10.0 * j), f.z.push_back(z[i]);
  return surf_fixture::store(f);
}

TEST(SurfSideLengths, PlaneArchAndPole) {
  surf_fixture::reset_store();
  const int plane = surf_fixture::store_square_plane(10);
  LOADCURSURF(plane);
  Sides p = measure(plane);
  for (int k = 0; k < 4; ++k) {
    EXPECT_NEAR(p.len[k], 10, 1e-4) << k;
    EXPECT_NEAR(p.chord[k], 10, 1e-4) << k;
  }
  // The arch: its length by a fine sum of the exact curve.
  double arch = 0;
  for (int k = 0; k < 100000; ++k) {
    double t0 = k / 100000.0, t1 = (k + 1) / 100000.0;
    arch += std::hypot(10 * (t1 - t0), (10 * t1 - 10 * t1 * t1) - (10 * t0 - 10 * t0 * t0));
  }
  const int a = store_arch(false);
  LOADCURSURF(a);
  Sides s = measure(a);
  EXPECT_NEAR(s.len[0], arch, 2e-3 * arch);
  EXPECT_NEAR(s.len[2], arch, 2e-3 * arch);
  EXPECT_NEAR(s.chord[0], 10, 1e-4);
  EXPECT_NEAR(s.len[1], 10, 1e-4);
  EXPECT_NEAR(s.len[3], 10, 1e-4);
  const int b = store_arch(true);
  LOADCURSURF(b);
  Sides q = measure(b);
  EXPECT_NEAR(q.len[1], 0, 1e-6) << "the pole side";
  EXPECT_NEAR(q.chord[1], 0, 1e-6);
  EXPECT_NEAR(q.len[3], 10, 1e-4);
  // An invalid surface number: nothing written.
  Sides none = measure(0);
  EXPECT_EQ(none.len[0], -1);
  EXPECT_EQ(none.chord[3], -1);
}

}  // namespace
