// The mesh clean-up's questions to a surface: the grid counts by control
// count, degree, closure and scale; the trimmed iso-lines as temporary
// lines with their pieces outside the hole; the point search to within its
// tolerance, with the window and the counts given back.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry/iso_grid.h"
#include "geometry/nurbs_eval.h"
#include "geometry/pool_surface.h"
#include "mesh/surf_repair_callbacks.h"
#include "model/parts.h"
#include "model/store.h"

namespace {

using pool_surface::Pt;

// A flat 10 x 10 patch with control index c and degree d in u (form 2
// closed in u when asked), bilinear in v.
int patch(int c, int d, bool closed, std::vector<std::vector<Pt>> loops = {}) {
  set_model_workspace_values();
  INITSURFCAPS();
  NLINE = NLPT = 0;
  LINECAP = 150000;
  LPTCAP = 900000;
  pool_surface::Spec s;
  s.nu = c, s.pu = d, s.nv = 1, s.pv = 1;
  s.form = closed ? 2 : 1;
  s.ku.assign(std::size_t(d + 1), 0.0f);
  for (int i = 1; i <= c - d; ++i) s.ku.push_back(float(i) / float(c - d + 1));
  s.ku.insert(s.ku.end(), std::size_t(d + 1), 1.0f);
  s.kv = {0, 0, 1, 1};
  for (int j = 0; j <= 1; ++j)
    for (int i = 0; i <= c; ++i) s.cps.push_back({10.0f * float(i) / float(c), 10.0f * float(j), 0});
  s.loops = std::move(loops);
  s.loop_flag = s.loops.empty() ? 0 : 1;
  s.part = add_part("P");
  return pool_surface::put(s);
}

struct Grid {
  std::vector<float> x, y, z, u, v;
  Grid() : x(GRIDROWS * GRIDROWS), y(GRIDROWS * GRIDROWS), z(GRIDROWS * GRIDROWS), u(GRIDROWS), v(GRIDROWS) {}
};

}  // namespace

// Cells per direction: c d, or c above 5; at most 20; 20 when closed and
// below 10; times the scale; 200 and more cut below 200; at least 5.
TEST(SurfRepairCallbacks, GridCountsByControlsClosureAndScale) {
  struct Case {
    int c, d;
    bool closed;
    float scale;
    int nu;
  };
  const std::vector<Case> cases = {
      {3, 3, false, 1, 9}, {6, 3, false, 1, 6}, {30, 3, false, 1, 20}, {30, 3, false, 10, 100},
      {2, 2, true, 1, 20}, {1, 1, false, 1, 5},  {4, 2, false, 0.5f, 5}, {30, 3, false, 9.99f, 199},
  };
  for (const Case& c : cases) {
    const int s = patch(c.c, c.d, c.closed);
    Grid g;
    int nu = 0, nv = 0, result = -1;
    SURFGRIDTRIM(s, g.x.data(), g.y.data(), g.z.data(), nu, nv, g.u.data(), g.v.data(), c.scale, result);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(nu, c.nu) << c.c << " " << c.d << " " << c.scale;
    EXPECT_EQ(g.u[0], 0);
    EXPECT_EQ(g.u[std::size_t(nu)], 1);
    // The grid point (nu + 1, nv + 1) is the far corner.
    const std::size_t far = std::size_t(nv) * GRIDROWS + std::size_t(nu);
    EXPECT_NEAR(g.x[far], c.closed ? 0 : 10, 1e-4) << "a closed direction ends on its seam";
    EXPECT_NEAR(g.y[far], 10, 1e-4);
  }
  // No part: not usable.
  const int s = patch(3, 3, false);
  SURFREC[s][1] = 0;
  Grid g;
  int nu = 0, nv = 0, result = -1;
  SURFGRIDTRIM(s, g.x.data(), g.y.data(), g.z.data(), nu, nv, g.u.data(), g.v.data(), 1, result);
  EXPECT_EQ(result, 0);
}

// A square hole in the middle: each iso line through it gives two pieces,
// the others one; no piece point lies in the hole.
TEST(SurfRepairCallbacks, TrimmedIsoLinesKeepOutOfTheHole) {
  const auto outer = pool_surface::square(0, 1, 0, 1), hole = pool_surface::square(0.35f, 0.65f, 0.35f, 0.65f);
  const int s = patch(1, 1, false, {pool_surface::square(0, 10, 0, 10), hole, outer, hole});
  Grid g;
  int nu = 0, nv = 0, result = -1;
  SURFGRIDTRIM(s, g.x.data(), g.y.data(), g.z.data(), nu, nv, g.u.data(), g.v.data(), 1, result);
  ASSERT_EQ(result, 1);
  ASSERT_GT(NLINE, 10);
  int first = 1;
  for (int l = 1; l <= NLINE; ++l) {
    const int last = LINEPK[l] / 1000;
    EXPECT_EQ(LINEPK[l] % 1000, 0) << "the part -1 packed as 0, the last point index whole";
    for (int i = first; i <= last; ++i) {
      const float x = LINEXYZ[i][0], y = LINEXYZ[i][1];
      EXPECT_FALSE(x > 3.5001f && x < 6.4999f && y > 3.5001f && y < 6.4999f) << x << " " << y;
    }
    first = last + 1;
  }
  EXPECT_EQ(first - 1, NLPT) << "every point of the last piece is counted";
  // Both passes, levels 0, 0.2, ..., 1 (the automatic count of 1 raised to
  // 5): 0.2 and 0.8 one piece, 0.4 and 0.6 two; the levels on the outer
  // edges at most one.
  EXPECT_GE(NLINE, 2 * 6);
  EXPECT_LE(NLINE, 2 * 8);
}

// The point search: a point on the surface is found to within the
// tolerance (status 0), one at the tolerance from a grid point too, one
// above the surface is not (2); the window and the counts come back.
TEST(SurfRepairCallbacks, PointSearchRefinesAndRestores) {
  const int s = patch(3, 3, false);
  Grid g;
  int nu = 0, nv = 0, result = -1;
  SURFGRIDTRIM(s, g.x.data(), g.y.data(), g.z.data(), nu, nv, g.u.data(), g.v.data(), 1, result);
  ASSERT_EQ(result, 1);
  struct Case {
    float p[3], tol;
    int status;
  };
  const std::vector<Case> cases = {
      {{3.3333f, 7.1717f, 0}, 0.01f, 0}, {{0, 0, 0.25f}, 0.25f, 0}, {{4.2f, 4.2f, 1}, 0.5f, 2}, {{4.2f, 4.2f, 0}, 0.001f, 0}};
  for (const Case& c : cases) {
    int status = -1, u = nu, v = nv;
    SURFPTSEARCH(s, u, v, c.p, g.x.data(), g.y.data(), g.z.data(), g.u.data(), g.v.data(), c.tol, status);
    EXPECT_EQ(status, c.status) << c.p[0] << " " << c.p[2];
    EXPECT_EQ(u, nu);
    EXPECT_EQ(v, nv);
    EXPECT_EQ(CURSURF.umin, 0);
    EXPECT_EQ(CURSURF.umax, 1);
    EXPECT_EQ(CURSURF.vmax, 1);
    EXPECT_EQ(g.x[std::size_t(nv) * GRIDROWS + std::size_t(nu)], 10) << "the caller's grid is left alone";
    EXPECT_EQ(g.u[std::size_t(nu)], 1);
  }
  int status = 0, u = nu, v = nv;
  const float p[3] = {0, 0, 0};
  SURFPTSEARCH(0, u, v, p, g.x.data(), g.y.data(), g.z.data(), g.u.data(), g.v.data(), 0.1f, status);
  EXPECT_EQ(status, 1);
}
