#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry/line_surface.h"
#include "geometry/loop_dir.h"
#include "geometry/nurbs_eval.h"
#include "iges_faces.h"
#include "kvtest.h"
#include "mesh/near_point_poly.h"
#include "pool_surface.h"

namespace {

using pool_surface::Pt;
using pool_surface::Spec;

// Points of loop entry k of the store.
std::vector<Pt> loop_points(int k) {
  int f = 0, l = 0;
  sloop_range(k, f, l);
  std::vector<Pt> p;
  for (int i = f; i <= l; ++i) p.push_back({SLPXYZ.v[i][0], SLPXYZ.v[i][1], SLPXYZ.v[i][2]});
  return p;
}

// Twice the signed area of a closed (u, v) polyline: above 0 counter-clockwise.
double signed_area(const std::vector<Pt>& p) {
  double a = 0;
  for (std::size_t i = 1; i < p.size(); ++i) a += double(p[i - 1][0]) * p[i][1] - double(p[i][0]) * p[i - 1][1];
  return a;
}

std::vector<Pt> reversed(std::vector<Pt> p) { return {p.rbegin(), p.rend()}; }

// The square in model space lifted to z = 1 so that it differs from the
// parameter loop in every point.
std::vector<Pt> lifted(std::vector<Pt> p) {
  for (Pt& q : p) q[2] = 1;
  return p;
}

class LoopDir : public ::testing::Test {
 protected:
  void SetUp() override { surf_fixture::reset_store(); }
  int trimmed(const std::vector<std::vector<Pt>>& model, const std::vector<std::vector<Pt>>& param) {
    Spec s = pool_surface::bilinear();
    s.loop_flag = 1;
    s.loops = model;
    s.loops.insert(s.loops.end(), param.begin(), param.end());
    return pool_surface::put(s);
  }
};

const std::vector<Pt> kCw = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {0, 0, 0}};
const std::vector<Pt> kHoleCcw = pool_surface::square(0.4f, 0.6f, 0.4f, 0.6f);

TEST_F(LoopDir, OuterLoopsTurnCounterClockwiseAndHolesClockwise) {
  // A clockwise outer loop: reversed in parameter and model space.
  int a = trimmed({lifted(kCw)}, {kCw});
  int changed = -1;
  FIXLOOPDIR(a, changed, 0);
  EXPECT_EQ(changed, 1);
  const int L = SURFREC[a][7];
  EXPECT_EQ(loop_points(L + 1), reversed(kCw));
  EXPECT_EQ(loop_points(L), lifted(reversed(kCw)));
  // The same square as a hole (odd count): left as it is.
  surf_fixture::reset_store();
  a = trimmed({lifted(pool_surface::square(0, 1, 0, 1)), lifted(kCw)}, {kCw});
  FIXLOOPDIR(a, changed, 0);
  EXPECT_EQ(changed, 0);
  EXPECT_EQ(loop_points(SURFREC[a][7] + 2), kCw);
  // With an odd count the first parameter loop is a hole: a
  // counter-clockwise one turns, with its model partner (entry 2).
  surf_fixture::reset_store();
  a = trimmed({lifted(pool_surface::square(0, 1, 0, 1)), lifted(kHoleCcw)}, {kHoleCcw});
  FIXLOOPDIR(a, changed, 0);
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(loop_points(SURFREC[a][7] + 2), reversed(kHoleCcw));
  EXPECT_EQ(loop_points(SURFREC[a][7] + 1), lifted(reversed(kHoleCcw)));
  EXPECT_EQ(loop_points(SURFREC[a][7]), lifted(pool_surface::square(0, 1, 0, 1)));
  // An outer loop and a clockwise hole (even count): nothing to do.
  surf_fixture::reset_store();
  a = trimmed({lifted(pool_surface::square(0, 1, 0, 1)), lifted(reversed(kHoleCcw))},
              {pool_surface::square(0, 1, 0, 1), reversed(kHoleCcw)});
  FIXLOOPDIR(a, changed, 0);
  EXPECT_EQ(changed, 0);
}

TEST_F(LoopDir, SenseOfShortAndUndecidableLoops) {
  const int a = trimmed({lifted(kCw)}, {kCw});
  struct Case {
    std::vector<float> u, v;
    int sense;
  } cases[] = {
      {{0.2f, 0.8f}, {0.5f, 0.5f}, 1},                                    // two points
      {{0, 1, 1, 0, 0}, {0, 0, 1, 1, 0}, 1},                              // counter-clockwise
      {{0, 0, 1, 1, 0}, {0, 1, 1, 0, 0}, 2},                              // clockwise
      {{0.1f, 0.9f, 0.5f, 0.1f}, {0.2f, 0.2f, 0.8f, 0.2f}, 1},            // triangle
      {{0.2f, 0.8f, 0.2f}, {0.5f, 0.5f, 0.5f}, 0},                        // no inside
  };
  for (const Case& c : cases) {
    int s = -1;
    LOOPSENSE2D(a, c.u.data(), c.v.data(), int(c.u.size()), s);
    EXPECT_EQ(s, c.sense) << c.u.size() << " points";
  }
  // A two-point hole is reversed, a two-point outer loop is not.
  surf_fixture::reset_store();
  const std::vector<Pt> two = {{0.2f, 0.5f, 0}, {0.8f, 0.5f, 0}};
  const int b = trimmed({lifted(pool_surface::square(0, 1, 0, 1)), lifted(two)}, {two});
  int changed = 0;
  FIXLOOPDIR(b, changed, 0);
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(loop_points(SURFREC[b][7] + 2), reversed(two));
}

TEST_F(LoopDir, BoundaryLoopOfAnUntrimmedSurface) {
  // A 2 x 2 patch (model = 2 (u, v)); its boundary loop started at (U0, V0)
  // towards (U0, V1) runs against the parameter boundary.
  Spec s = pool_surface::bilinear();
  for (Pt& p : s.cps) p[0] *= 2, p[1] *= 2;
  const std::vector<Pt> against = {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {1, 2, 0}, {2, 2, 0},
                                   {2, 1, 0}, {2, 0, 0}, {1, 0, 0}, {0, 0, 0}};
  s.loops = {against};
  int a = pool_surface::put(s);
  int changed = 0;
  FIXLOOPDIR(a, changed, 0);
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(loop_points(SURFREC[a][7]), reversed(against));
  FIXLOOPDIR(a, changed, 0);
  EXPECT_EQ(changed, 0);
  // A collapsed side (v = V1 meets in one point): left out, and the
  // triangle's loop is decided on the other three sides.
  surf_fixture::reset_store();
  s = pool_surface::bilinear();
  s.cps = {{0, 0, 0}, {2, 0, 0}, {1, 2, 0}, {1, 2, 0}};
  const std::vector<Pt> tri = {{0, 0, 0}, {1, 2, 0}, {2, 0, 0}, {1, 0, 0}, {0, 0, 0}};
  s.loops = {tri};
  a = pool_surface::put(s);
  BDYLOOPSENSE(a, changed, 0);
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(loop_points(SURFREC[a][7]), reversed(tri));
  BDYLOOPSENSE(a, changed, 0);
  EXPECT_EQ(changed, 0);
}

TEST(NearPointPoly, PositionAlongThePolyline) {
  const float poly[][3] = {{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 1.0005f, 0}};
  float d = -1, t = -1;
  const float p1[3] = {0.5f, 0.2f, 0}, p2[3] = {1.5f, 0.9996f, 0}, p3[3] = {-1, 0, 0};
  NEARPTPOLY(p1, poly, 1, 4, d, t);
  EXPECT_FLOAT_EQ(t, 0.5f);
  EXPECT_FLOAT_EQ(d, 0.2f);
  NEARPTPOLY(p2, poly, 1, 4, d, t);  // fraction above 0.999 counts as 1
  EXPECT_FLOAT_EQ(t, 2);
  NEARPTPOLY(p3, poly, 1, 4, d, t);
  EXPECT_FLOAT_EQ(t, 0);
  EXPECT_FLOAT_EQ(d, 1);
}

// Every face of the IGES files stored with its loops reversed: the outer
// loops come back counter-clockwise, the holes clockwise, the model loops
// still the images of the parameter loops point by point.
TEST_F(LoopDir, IgesFacesStoredReversed) {
  const std::string data = kvtest::shared_data_dir();
  if (data.empty()) GTEST_SKIP() << "the shared data folder is not beside the source tree";
  const iges_faces::Set set = iges_faces::load(data);
  ASSERT_EQ(set.faces.size(), 90u);
  int turned = 0, holes = 0;
  for (const iges_faces::Face& f : set.faces) {
    const int N = SURFREC[f.surf][6], L = SURFREC[f.surf][7];
    ASSERT_EQ(N % 2, 0);
    for (int k = 0; k < N; ++k) {
      int a = 0, e = 0;
      ASSERT_TRUE(sloop_range(L + k, a, e));
      for (; a < e; ++a, --e) std::swap(SLPXYZ.v[a], SLPXYZ.v[e]);
    }
    int changed = 0;
    FIXLOOPDIR(f.surf, changed, 0);
    turned += changed;
    const double scale = std::max(1.0, set.largest[f.file]);
    for (int k = 0; k < N / 2; ++k) {
      const std::vector<Pt> uv = loop_points(L + N / 2 + k), xyz = loop_points(L + k);
      if (k == 0) {
        EXPECT_GT(signed_area(uv), 0) << "face " << f.surf;
      } else {
        EXPECT_LT(signed_area(uv), 0) << "face " << f.surf << " hole " << k;
        ++holes;
      }
      ASSERT_EQ(uv.size(), xyz.size());
      for (std::size_t i = 0; i < uv.size(); i += 7) {
        const gp_Pnt q = f.occ->Value(uv[i][0], uv[i][1]);
        EXPECT_NEAR(q.Distance(gp_Pnt(xyz[i][0], xyz[i][1], xyz[i][2])) / scale, 0, 1e-5) << "face " << f.surf;
      }
    }
  }
  EXPECT_EQ(holes, 2);
  EXPECT_EQ(turned, 90);
}

}  // namespace
