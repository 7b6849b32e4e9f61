// Front-crossing test of candidate triangles: a random front on a plane
// against a scan of every segment, and the cases of the boundary plane
// test.
#include "mesh/afront_crossing.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "mesh/afront_predicates.h"
#include "plane_front.h"
#include "model/store.h"

namespace {

using afront_fixture::PlaneFront;

struct P {
  float u, v;
};

bool scan(const std::vector<std::pair<P, P>>& segs, P n1, P n2, P x) {
  if (twice_signed_area(n1.u, n1.v, n2.u, n2.v, x.u, x.v) <= -1e-6f) return true;
  auto edge = [](P p, P r, P q1, P q2) {
    auto meet = [](float a1, float a2, float b1, float b2) {
      return std::min(a1, a2) - 0.001f <= std::max(b1, b2) && std::min(b1, b2) - 0.001f <= std::max(a1, a2);
    };
    if (!meet(p.u, r.u, q1.u, q2.u) || !meet(p.v, r.v, q1.v, q2.v)) return false;
    return check_seg_intersection(r.u - p.u, r.v - p.v, q1.u - q2.u, q1.v - q2.v, p.u, p.v, r.u, r.v, q1.u, q1.v,
                                  q2.u, q2.v, 0, 1e-6, 1e-5, 1e-5) == 1;
  };
  for (const auto& [q1, q2] : segs)
    if (edge(n1, x, q1, q2) || edge(x, n2, q1, q2) || edge(n1, n2, q1, q2) ||
        is_pt_in_triangle(q1.u, q1.v, n1.u, n1.v, n2.u, n2.v, x.u, x.v) ||
        is_pt_in_triangle(q2.u, q2.v, n1.u, n1.v, n2.u, n2.v, x.u, x.v))
      return true;
  return false;
}

}  // namespace

TEST(AfrontCrossing, RandomFrontAgreesWithAScanOfEverySegment) {
  PlaneFront f;
  std::mt19937 rng(17);
  std::uniform_real_distribution<float> d(0.05f, 0.95f), step(-0.04f, 0.04f);
  std::vector<std::pair<P, P>> segs;
  for (int i = 0; i < 400; ++i) {
    const float u = d(rng), v = d(rng);
    FrontNode* a = f.node(u, v);
    FrontNode* b = f.node(u + step(rng), v + step(rng));
    f.segment(a, b);
    segs.push_back({{a->u, a->v}, {b->u, b->v}});
  }
  int rejected = 0, accepted = 0;
  for (int t = 0; t < 3000; ++t) {
    const float u = d(rng), v = d(rng);
    FrontNode* n1 = f.node(u, v);
    FrontNode* n2 = f.node(u + 0.03f, v + step(rng) / 4);
    const P x{u + 0.015f + step(rng) / 3, v + 0.03f * d(rng) - 0.005f};
    const int got = f.check(n1, n2, x.u, x.v);
    ASSERT_EQ(got, scan(segs, {n1->u, n1->v}, {n2->u, n2->v}, x) ? 1 : 0) << t;
    got ? ++rejected : ++accepted;
  }
  EXPECT_GT(rejected, 300);
  EXPECT_GT(accepted, 300);
}

TEST(AfrontCrossing, CasesOfTheParameterAndPlaneTests) {
  PlaneFront f;
  // A boundary square (loop 1, counter-clockwise) and one inner segment.
  FrontNode* c0 = f.node(0.1f, 0.1f, 1);
  FrontNode* c1 = f.node(0.9f, 0.1f, 1);
  FrontNode* c2 = f.node(0.9f, 0.9f, 1);
  FrontNode* c3 = f.node(0.1f, 0.9f, 1);
  f.segment(c1, c2);
  f.segment(c2, c3);
  f.segment(c3, c0);
  FrontNode* i1 = f.node(0.45f, 0.5f);
  FrontNode* i2 = f.node(0.55f, 0.5f);
  f.segment(i1, i2);
  // On the base segment c0 -> c1 (taken off the front).
  EXPECT_EQ(f.check(c0, c1, 0.5f, 0.3f), 0);   // clear of everything
  EXPECT_EQ(f.check(c0, c1, 0.5f, 0.6f), 1);   // the inner segment is cut
  EXPECT_EQ(f.check(c0, c1, 0.5f, 0.95f), 1);  // beyond the top side
  // On the right of a boundary segment: judged by the crossing tests, not
  // rejected by the side pre-test; with the fold flag the pre-test rejects.
  EXPECT_EQ(f.check(c0, c1, 0.5f, 0.05f), 0);
  EXPECT_EQ(f.check(c0, c1, 0.5f, 0.05f, 1), 1);
  // An inner segment: the right side is rejected at once.
  FrontNode* j1 = f.node(0.3f, 0.3f);
  FrontNode* j2 = f.node(0.35f, 0.3f);
  EXPECT_EQ(f.check(j1, j2, 0.33f, 0.29f), 1);
  // Edges that only touch the end of a front segment.
  FrontNode* e1 = f.node(0.3f, 0.7f);
  FrontNode* e2 = f.node(0.31f, 0.71f);
  f.segment(e1, e2);
  EXPECT_EQ(f.check(j1, j2, 0.3f, 0.7f), 0);
  // A front segment strictly inside the triangle, no edge crossing.
  FrontNode* k1 = f.node(0.32f, 0.5f);
  FrontNode* k2 = f.node(0.325f, 0.51f);
  EXPECT_EQ(f.check(j1, j2, 0.32f, 0.8f), 0);
  f.segment(k1, k2);
  EXPECT_EQ(f.check(j1, j2, 0.32f, 0.8f), 1);
  // Without segments in reach the result is 0.
  EXPECT_EQ(f.check(j1, j2, 0.32f, 0.33f), 0);

  float box[4] = {};
  int flag = 0;
  const float g[5] = {0, 0.25f, 0.5f, 0.75f, 1};
  get_grid_box(g, g, 5, 5, 0.3, 0.5, 0.5, 0.5, box, flag);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(box[0], 0.25f);
  EXPECT_EQ(box[1], 0.75f);
  EXPECT_EQ(box[2], 0.25f);
  EXPECT_EQ(box[3], 0.75f);
  get_grid_box(g, g, 1, 5, 0.3, 0.5, 0.5, 0.5, box, flag);
  EXPECT_EQ(flag, 1);
}
