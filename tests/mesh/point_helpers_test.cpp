// Point, segment and list helpers: the tolerance edges of the distances,
// the first-wins rule of the nearest searches, insertion, the inside test
// and the chain sampling that drops a chain leaving the trimmed domain.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry/pool_surface.h"
#include "mesh/point_helpers.h"
#include "model/parts.h"
#include "model/store.h"

TEST(PointHelpers, SegmentAndPolylineDistances) {
  const float a[3] = {0, 0, 0}, b[3] = {10, 0, 0}, beyond[3] = {12, 3, 0};
  float d, t;
  PTSEGDIST(a, b, beyond, d, t);
  EXPECT_EQ(t, 1);
  EXPECT_FLOAT_EQ(d, std::hypot(2.0f, 3.0f));
  const float shortb[3] = {0.0005f, 0, 0}, p[3] = {0, 2, 0};
  PTSEGDIST(a, shortb, p, d, t);
  EXPECT_EQ(t, 0);
  EXPECT_FLOAT_EQ(d, 2);
  const float mid[3] = {4, -1, 0};
  PTSEGDIST(a, b, mid, d, t);
  EXPECT_FLOAT_EQ(t, 0.4f);
  EXPECT_FLOAT_EQ(d, 1);

  // A point between two segments at the same distance: the first wins.
  const float pts2[4][2] = {{0, 0}, {0, 0}, {2, 0}, {2, 2}};
  const float q[2] = {1.5f, 0.5f};
  int seg = 0;
  NEARSEG2D(pts2, 1, 3, q, seg, t);
  EXPECT_EQ(seg, 1);

  const float poly[4][3] = {{0, 0, 0}, {0, 0, 0}, {10, 0, 0}, {10, 10, 0}};
  const float r[3] = {5, 2, 0};
  PTPOLYDIST(r, poly, 2, 2, d, t);
  EXPECT_FLOAT_EQ(d, std::hypot(5.0f, 2.0f));
  EXPECT_EQ(t, 0);
  int vertex = 0;
  PTPOLYNEAREST(r, poly, 1, 3, vertex, d, t);
  EXPECT_EQ(vertex, 2) << "the foot at t = 0.5 is nearest to the end vertex";
  EXPECT_FLOAT_EQ(t, 0.5f);
  EXPECT_FLOAT_EQ(d, 2);
  const float s[3] = {11, 7, 0};
  PTPOLYNEAREST(s, poly, 1, 3, vertex, d, t);
  EXPECT_FLOAT_EQ(t, 1.7f);
  EXPECT_EQ(vertex, 3);
}

TEST(PointHelpers, InsertionAndInsideTest) {
  float pts[5][3] = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}};
  int n = 3;
  const float x[3] = {9, 9, 9};
  INSERTPT3(pts, n, x, 3);
  EXPECT_EQ(n, 3) << "k = n inserts nothing";
  INSERTPT3(pts, n, x, 1);
  EXPECT_EQ(n, 4);
  EXPECT_EQ((std::vector<float>{pts[1][0], pts[2][0], pts[3][0], pts[4][0]}), (std::vector<float>{1, 9, 2, 3}));
  float pairs[4][2] = {{0, 0}, {1, 1}, {2, 2}};
  n = 2;
  const float y[2] = {7, 8};
  INSERTPT2(pairs, n, y, 0);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(pairs[1][0], 7);
  EXPECT_EQ(pairs[3][1], 2);

  const float crossings[2] = {3, 1};
  struct {
    float x;
    int inside;
  } cases[] = {{2, 1}, {4, 0}, {3.0003f, 1}, {0.5f, 0}, {1, 1}};
  for (const auto& c : cases) {
    int result = -1;
    INSIDEINTVL(c.x, crossings, 2, result);
    EXPECT_EQ(result, c.inside) << c.x;
  }
  int result = -1;
  INSIDEINTVL(2.0f, crossings, 0, result);
  EXPECT_EQ(result, 0);
}

TEST(PointHelpers, SampledChainInsideIsKeptOutsideDropped) {
  set_model_workspace_values();
  INITSURFCAPS();
  // A 10 x 10 patch trimmed to the square 0.2..0.8 of its parameters.
  pool_surface::Spec sp = pool_surface::bilinear();
  for (auto& c : sp.cps) c[0] *= 10, c[1] *= 10;
  sp.loops = {{{2, 2, 0}, {8, 2, 0}, {8, 8, 0}, {2, 8, 0}, {2, 2, 0}},
              {{0.2f, 0.2f, 0}, {0.8f, 0.2f, 0}, {0.8f, 0.8f, 0}, {0.2f, 0.8f, 0}, {0.2f, 0.2f, 0}}};
  sp.loop_flag = 1;
  sp.part = add_part("P");
  const int s = pool_surface::put(sp);
  const float lu[5] = {0.2f, 0.8f, 0.8f, 0.2f, 0.2f}, lv[5] = {0.2f, 0.2f, 0.8f, 0.8f, 0.2f};
  const int lend[1] = {5};
  // Chain 1 inside, chain 2 running out of the trimmed square.
  const float chain[5][2] = {{0, 0}, {0.3f, 0.5f}, {0.7f, 0.5f}, {0.3f, 0.3f}, {0.95f, 0.3f}};
  const int ends[3] = {0, 2, 4};
  CHAINSTORE.npts = CHAINSTORE.nchains = 0;
  int st = -1;
  SAMPLECHAINUV(s, lu, lv, lend, 1, 1, 1, chain, ends, st);
  EXPECT_EQ(st, 0);
  ASSERT_EQ(CHAINSTORE.nchains, 1);
  EXPECT_GT(CHAINSTORE.npts, 2);
  EXPECT_EQ(CHAINSTORE.surf[1], s);
  const int kept = CHAINSTORE.npts;
  EXPECT_NEAR(CHAINSTORE.xyz[kept][0], 7, 1e-4);
  EXPECT_NEAR(CHAINSTORE.xyz[kept][1], 5, 1e-4);
  SAMPLECHAINUV(s, lu, lv, lend, 1, 1, 2, chain, ends, st);
  EXPECT_EQ(st, 1);
  EXPECT_EQ(CHAINSTORE.npts, kept);
  EXPECT_EQ(CHAINSTORE.nchains, 1);
}
