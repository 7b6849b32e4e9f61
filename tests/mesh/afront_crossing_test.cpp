// Front-crossing test of candidate triangles: a random front on a plane
// against a scan of every segment, and the cases of the boundary plane
// test.
#include "mesh/afront_crossing.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "geometry/surf_fixture.h"
#include "mesh/afront_predicates.h"
#include "model/store.h"

namespace {

// The plane x = 10u, y = 10v as the current surface, with a front.
struct PlaneFront {
  int s = 0;
  SurfNet net = nullptr;
  std::unique_ptr<hep_front> h{new hep_front};
  HasTable table{};
  FrontSegmentTreeNode* root = nullptr;
  FrontNode* nodes = nullptr;
  int next_node = 1;
  PlaneFront() {
    surf_fixture::reset_store();
    surf_fixture::Surf f;
    f.nu = f.nv = 2, f.pu = f.pv = 1;
    f.ku = f.kv = surf_fixture::clamped(2, 1);
    for (int i = 0; i < 2; ++i)
      for (int j = 0; j < 2; ++j) f.x.push_back(10.0 * i), f.y.push_back(10.0 * j), f.z.push_back(0);
    s = surf_fixture::store(f);
    LOADCURSURF(s);
    int err = 0;
    input_nurbs_surface_control(s, CURSURF.n, CURSURF.m, &net, err);
    init_hep_front(*h);
    creat_front_segment_tree_node(&root);
  }
  ~PlaneFront() {
    free_has_table(table);
    free_bin_tree(&root);
    free_front_node_list(&nodes);
    free_hep_front(*h);
    free_nurbs_surface_control(CURSURF.n, CURSURF.m, &net);
  }
  FrontNode* node(float u, float v, int loop = 0) {
    const int n = next_node++;
    NODXYZ[n][0] = 10 * u, NODXYZ[n][1] = 10 * v, NODXYZ[n][2] = 0;
    FrontNode* f = creat_node(u, v, n, loop);
    push_front_node(&nodes, f);
    return f;
  }
  void segment(FrontNode* a, FrontNode* b) {
    int err = 0;
    insert_into_generation_front2(*h, table, root, FrontSegment{a, b, 1, nullptr, -1}, err);
  }
  int check(const FrontNode* n1, const FrontNode* n2, float xu, float xv, int fold = 0) {
    const float* a = NODXYZ[n1->node];
    const float* b = NODXYZ[n2->node];
    const float m[3] = {(a[0] + b[0]) / 2, (a[1] + b[1]) / 2, 0};
    const float xyz[3] = {10 * xu, 10 * xv, 0};
    DataPoint* x = creat_data_point(xu, xv, xyz);
    const int r = check_intersection_with_front_pt(s, net, nullptr, nullptr, *h, root, n1, n2, a, m, b, x, 0, 0,
                                                   0, fold, nullptr, nullptr, 0, 0);
    delete x;
    return r;
  }
};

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
