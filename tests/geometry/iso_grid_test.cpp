#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry/iso_grid.h"
#include "geometry/nurbs_eval.h"
#include "geometry/surface_points.h"
#include "pool_surface.h"

namespace {

using pool_surface::Spec;

// A flat clamped surface over [0, w] x [0, h] with the given counts
// (control index) and degrees, with its boundary as the first loop entry.
Spec flat(int nu, int nv, int pu, int pv, float w = 10, float h = 8, int form = 1) {
  Spec s;
  s.nu = nu, s.nv = nv, s.pu = pu, s.pv = pv, s.form = form;
  for (const double k : surf_fixture::clamped(nu + 1, pu)) s.ku.push_back(float(k));
  for (const double k : surf_fixture::clamped(nv + 1, pv)) s.kv.push_back(float(k));
  for (int j = 0; j <= nv; ++j)
    for (int i = 0; i <= nu; ++i) s.cps.push_back({w * float(i) / float(nu), h * float(j) / float(nv), 0});
  std::vector<pool_surface::Pt> edge;
  for (int k = 0; k <= 10; ++k) edge.push_back({w * float(k) / 10, 0, 0});
  for (int k = 1; k <= 10; ++k) edge.push_back({w, h * float(k) / 10, 0});
  for (int k = 9; k >= 0; --k) edge.push_back({w * float(k) / 10, h, 0});
  for (int k = 9; k >= 0; --k) edge.push_back({0, h * float(k) / 10, 0});
  s.loops = {edge};
  return s;
}

class IsoGrid : public ::testing::Test {
 protected:
  void SetUp() override {
    surf_fixture::reset_store();
    ISOLNON = 0;
    ISOU = ISOV = 5;
    grid.assign(3 * GUARDED, 7.0f);
  }
  static constexpr int GUARDED = GRIDROWS * GRIDROWS + 64;
  std::vector<float> grid;
  float* X() { return grid.data(); }
  float* Y() { return grid.data() + GUARDED; }
  float* Z() { return grid.data() + 2 * GUARDED; }
  // Counts chosen automatically by the grid evaluator (nothing drawn).
  std::pair<int, int> auto_counts(const Spec& s) {
    const int a = pool_surface::put(s);
    LOADCURSURF(a);
    int gu = 0, gv = 0;
    DRAWISOLINES(a, gu, gv, -1, X(), Y(), Z(), 1, 0, nullptr, nullptr);
    return {gu, gv};
  }
};

TEST_F(IsoGrid, GridValues) {
  // The shifted grid of five intervals and a uniform one.
  const float want[6] = {0, 0.1591f, 0.3864f, 0.6136f, 0.8409f, 1};
  for (int k = 1; k <= 6; ++k) EXPECT_NEAR(grid_value(k, 5, 9, 3, 0, 1), want[k - 1], 1e-4f);
  EXPECT_FLOAT_EQ(grid_value(2, 4, 1, 1, 0, 2), 0.5f);
  EXPECT_EQ(grid_value(6, 5, 9, 3, 0, 0.3f), 0.3f);
  float out[2];
  const float st[2] = {0.5f, 0.5f};
  GRIDCELLUV(st, 5, 4, 6, 5, 0, 0.7f, 1, 3, out, 9, 9, 1, 3, 3);
  EXPECT_EQ(out[0], 0.7f);
  EXPECT_EQ(out[1], 3.0f);
  GRIDCELLUV(st, 5, 4, 1, 1, 0, 1, 0, 1, out, 1, 1, 0, 1, 1);  // uniform cell middle
  EXPECT_FLOAT_EQ(out[0], 0.1f);
  EXPECT_FLOAT_EQ(out[1], 0.125f);
  out[0] = out[1] = -1;
  GRIDCELLUV(st, 0, 4, 1, 1, 0, 1, 0, 1, out, 1, 1, 0, 1, 1);
  EXPECT_EQ(out[0], -1.0f);
}

TEST_F(IsoGrid, AutomaticCountsAndRounding) {
  EXPECT_EQ(auto_counts(flat(9, 9, 3, 3)), std::make_pair(10, 10));  // 9 - 9/5 = 8, raised to 10
  EXPECT_EQ(auto_counts(flat(1, 30, 1, 3)), std::make_pair(3, 20));  // c = 1 gives 3
  EXPECT_EQ(auto_counts(flat(4, 4, 2, 2, 10, 8, 4)), std::make_pair(20, 20));  // closed: max(8, 20)
  ISOLNON = 1;
  EXPECT_EQ(auto_counts(flat(9, 9, 3, 3)), std::make_pair(10, 10));
  ISOU = 7, ISOV = 4;
  EXPECT_EQ(auto_counts(flat(9, 9, 3, 3)), std::make_pair(14, 12));
  // No direction ever passes 199 intervals: a degree-1 direction with 200
  // intervals and a closed one with c = 100 are halved, and rounding stops
  // at the largest multiple within 199.
  ISOLNON = 0;
  EXPECT_EQ(auto_counts(flat(200, 100, 1, 1, 10, 8, 3)), std::make_pair(100, 100));
  int gu = 198, gv = 3;
  ISOLNON = 1;
  ISOU = 7, ISOV = 0;
  ROUNDISOCNT(gu, gv);
  EXPECT_EQ(gu, 196);
  EXPECT_EQ(gv, 5);
  EXPECT_EQ(ISOV, 5);
}

TEST_F(IsoGrid, GridPointsAreSurfacePoints) {
  Spec s = flat(6, 5, 3, 2, 10, 8, 2);
  for (auto& p : s.cps) p[2] = std::sin(p[0]) + 0.3f * p[1];
  for (int j = 0; j <= 5; ++j) s.cps[std::size_t(j * 7 + 6)] = s.cps[std::size_t(j * 7)];  // closed in u
  const int a = pool_surface::put(s);
  LOADCURSURF(a);
  int gu = 7, gv = 0;
  DRAWISOLINES(a, gu, gv, -1, X(), Y(), Z(), 1, 0, nullptr, nullptr);
  EXPECT_EQ(gu, 7);
  EXPECT_EQ(gv, 10);
  for (int j = 1; j <= gv + 1; ++j)
    for (int i = 1; i <= gu + 1; ++i) {
      float p[3];
      SURFPTSUV(a, 1, grid_value(i, gu, 6, 3, 0, 1), grid_value(j, gv, 5, 2, 0, 1), -1, p);
      const int at = (j - 1) * GRIDROWS + i - 1;
      EXPECT_NEAR(X()[at], p[0], 1e-5f);
      EXPECT_NEAR(Z()[at], p[2], 1e-5f);
    }
  for (int j = 0; j <= gv; ++j) EXPECT_EQ(Z()[j * GRIDROWS + gu], Z()[j * GRIDROWS]);  // exact closed copy
  // Values from lists.
  const float ul[3] = {0, 0.25f, 1}, vl[3] = {0.5f, 0.75f, 1};
  gu = 2, gv = 2;
  DRAWISOLINES(a, gu, gv, -1, X(), Y(), Z(), 1, 3, ul, vl);
  float p[3];
  SURFPTSUV(a, 1, 0.25f, 0.75f, -1, p);
  EXPECT_NEAR(Z()[GRIDROWS + 1], p[2], 1e-5f);
  // A caller's count above 199 fills at most 200 values per direction.
  gu = 250, gv = 300;
  DRAWISOLINES(a, gu, gv, -1, X(), Y(), Z(), 1, 0, nullptr, nullptr);
  EXPECT_EQ(gu, 250);
  EXPECT_EQ(gv, 300);
  EXPECT_EQ(X()[GRIDROWS * GRIDROWS], 7.0f);
  EXPECT_NEAR(Y()[GRIDROWS * GRIDROWS - 1], 8.0f, 1e-4f);  // point (200, 200) at v = 1
}

TEST_F(IsoGrid, ResolutionFromTheBoundary) {
  // A flat rectangle 2000 long in u and 50 in v with straight edges: the
  // u edges are long (class 2), the v edges short and straight (class 1).
  const int a = pool_surface::put(flat(11, 3, 3, 3, 2000, 50));
  LOADCURSURF(a);
  int gu = -4, gv = -4;
  AUTOISOCNT(a, gu, gv);
  EXPECT_EQ(gu, 11);
  EXPECT_EQ(gv, 5);
  EXPECT_EQ(SURFREC[a][8], 11 + 1000 * 5);
  // A trimmed surface is left alone.
  SURFREC[a][9] = 1;
  SURFREC[a][8] = 0;
  AUTOISOCNT(a, gu, gv);
  EXPECT_EQ(SURFREC[a][8], 0);
  // Bend and length: a right angle, a reversal, repeated points.
  const float pts[] = {0, 0, 0, 0, 0, 0, 3, 0, 0, 3, 4, 0, 3, 4, 0, 3, 2, 0};
  float bend = 0, len = 0;
  POLYBENDLEN(pts, 6, bend, len);
  EXPECT_NEAR(bend, 1.5707964f, 1e-6f);
  EXPECT_FLOAT_EQ(len, 9.0f);
  POLYBENDLEN(pts, 2, bend, len);
  EXPECT_EQ(len, 0.0f);
}

}  // namespace
