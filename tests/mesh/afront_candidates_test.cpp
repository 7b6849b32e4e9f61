// Candidate apexes of a front segment on a plane with a sample grid, and
// the chord deviation of candidate spokes on a cylinder against
// OpenCASCADE's evaluation.
#include "mesh/afront_candidates.h"

#include <Geom_BSplineSurface.hxx>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "plane_front.h"

using afront_fixture::PlaneFront;

namespace {

// Sample points at 0.05, 0.15, ..., 0.95 in both directions.
DataPoint* sample_grid() {
  DataPoint* list = nullptr;
  for (int i = 0; i < 10; ++i)
    for (int j = 0; j < 10; ++j) {
      const float u = 0.05f + 0.1f * i, v = 0.05f + 0.1f * j;
      const float xyz[3] = {10 * u, 10 * v, 0};
      insert_pt_into_sorted_data_point_list(&list, u, v, xyz);
    }
  return list;
}

}  // namespace

TEST(AfrontCandidates, FilterKeepsOneLayerAroundTheSegment) {
  DataPoint* grid = sample_grid();
  PointPtr* out = nullptr;
  init_point_ptr_list(&out);
  ASSERT_EQ(filter_data_point_list(grid, &out, 0.1, 0.6, 0, 0.3, 0.4, 0.3, 0, 0), 0);
  std::vector<std::pair<float, float>> kept;
  for (PointPtr* p = out; p; p = p->next) kept.push_back({p->point->u, p->point->v});
  // [0.25, 0.45] x [0, 0.05], larger (u, v) first.
  ASSERT_EQ(kept.size(), 3u);
  EXPECT_FLOAT_EQ(kept[0].first, 0.45f);
  EXPECT_FLOAT_EQ(kept[2].first, 0.25f);
  EXPECT_FLOAT_EQ(kept[2].second, 0.05f);
  free_point_ptr_list(&out);
  // Narrowing that would keep nothing keeps the whole box: the nearest u
  // below the segment comes from a point above the nearest v.
  DataPoint* few = nullptr;
  const float o[3] = {0, 0, 0};
  insert_pt_into_sorted_data_point_list(&few, 0.1, 0.5, o);
  insert_pt_into_sorted_data_point_list(&few, 0.2, 0.95, o);
  insert_pt_into_sorted_data_point_list(&few, 0.05, 0.6, o);
  filter_data_point_list(few, &out, 0, 1, 0, 1, 0.5, 0.5, 0.5, 0.5);
  int n = 0;
  for (PointPtr* p = out; p; p = p->next) ++n;
  EXPECT_EQ(n, 3);
  free_point_ptr_list(&out);
  free_data_point_list(&few);
  testing::internal::CaptureStdout();
  filter_data_point_list(nullptr, &out, 0, 1, 0, 1, 0, 0, 0, 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "filter_data_point_list: data_point_list is empty!\n");
  free_data_point_list(&grid);
}

TEST(AfrontCandidates, PointsAndNodesOnTheLeftWithinReach) {
  PlaneFront f;
  // The boundary square, loop 1, with nodes every 0.1 along the bottom.
  std::vector<FrontNode*> b;
  for (int i = 0; i <= 10; ++i) b.push_back(f.node(0.1f * i, 0, 1));
  FrontNode* tr = f.node(1, 1, 1);
  FrontNode* tl = f.node(0, 1, 1);
  for (int i = 0; i < 10; ++i)
    if (i != 3) f.segment(b[size_t(i)], b[size_t(i) + 1]);  // 0.3 -> 0.4 is the segment in hand
  f.segment(b[10], tr);
  f.segment(tr, tl);
  f.segment(tl, b[0]);
  FrontNode* n1 = b[3];
  FrontNode* n2 = b[4];
  const float* a = NODXYZ[n1->node];
  const float* bb = NODXYZ[n2->node];
  const float m[3] = {3.5f, 0, 0}, e[3] = {1, 0, 0}, n[3] = {0, 0, 1};
  SegmentFrame frame{n, e, a, m, bb, 1.0f, 0.1, 0.6, 0, 0.3, n1, n2, 0};
  const SingularSide none{0, 0, 0};
  const GridLines nogrid{nullptr, nullptr, 0, 0};
  DataPoint* grid = sample_grid();
  PointPtr* pts = nullptr;
  ASSERT_EQ(find_inter_candidate_points(f.s, f.net, nullptr, nullptr, frame, *f.h, f.root, &pts, grid, none, nogrid), 0);
  std::vector<float> us;
  for (PointPtr* p = pts; p; p = p->next) {
    us.push_back(p->point->u);
    EXPECT_FLOAT_EQ(p->point->v, 0.05f);
  }
  ASSERT_EQ(us.size(), 3u);  // ascending
  EXPECT_FLOAT_EQ(us[0], 0.25f);
  EXPECT_FLOAT_EQ(us[1], 0.35f);
  EXPECT_FLOAT_EQ(us[2], 0.45f);
  EXPECT_NEAR(pts->far_dist, std::hypot(1.5f, 0.5f), 1e-5);
  free_point_ptr_list(&pts);

  // A shorter reach keeps only the middle point; the parameter side test
  // (normal unreliable) gives the same points here.
  frame.size = 0.45f / 2.1f + 0.3f;
  find_inter_candidate_points(f.s, f.net, nullptr, nullptr, frame, *f.h, f.root, &pts, grid, none, nogrid);
  ASSERT_NE(pts, nullptr);
  EXPECT_FLOAT_EQ(pts->point->u, 0.35f);
  EXPECT_EQ(pts->next, nullptr);
  free_point_ptr_list(&pts);
  frame.size = 1;
  frame.normal_unreliable = 1;
  find_inter_candidate_points(f.s, f.net, nullptr, nullptr, frame, *f.h, f.root, &pts, grid, none, nogrid);
  int count = 0;
  for (PointPtr* p = pts; p; p = p->next) ++count;
  EXPECT_EQ(count, 3);
  free_point_ptr_list(&pts);
  frame.normal_unreliable = 0;

  // Front nodes: the inner node and the top corners out of reach; bottom
  // nodes lie on the line, not on its left; a node 5e-5 from A never.
  FrontNode* inner = f.node(0.35f, 0.1f);
  FrontNode* near_a = f.node(0.30001f, 0.00001f);
  (void)near_a;
  NodePtr* nodes = nullptr;
  find_node_candidate(f.s, f.net, nullptr, nullptr, NODXYZ, frame, *f.h, f.root, &nodes, f.nodes, none, nogrid);
  ASSERT_NE(nodes, nullptr);
  EXPECT_EQ(nodes->node, inner);
  EXPECT_EQ(nodes->next, nullptr);
  free_node_ptr_list(&nodes);
  free_data_point_list(&grid);
}

TEST(AfrontCandidates, ChordDeviationOfSpokesOnACylinder) {
  surf_fixture::reset_store();
  const surf_fixture::Surf c = afront_fixture::quarter_cylinder(10, 20);
  const int s = surf_fixture::store(c);
  LOADCURSURF(s);
  Handle(Geom_BSplineSurface) ref = surf_fixture::occ(c);
  auto pt = [&](double u, double v, float* out) {
    const gp_Pnt q = ref->Value(u, v);
    out[0] = float(q.X()), out[1] = float(q.Y()), out[2] = float(q.Z());
  };
  float p1[3], p3[3];
  pt(0.1, 0.2, p1);
  pt(0.6, 0.7, p3);
  double expect = 0;
  for (double t : {0.25, 0.5, 0.75}) {
    const gp_Pnt q = ref->Value(0.1 + 0.5 * t, 0.2 + 0.5 * t);
    const gp_Vec d(gp_Pnt(p1[0], p1[1], p1[2]), gp_Pnt(p3[0], p3[1], p3[2]));
    const gp_Vec w(gp_Pnt(p1[0], p1[1], p1[2]), q);
    expect = std::max(expect, w.Crossed(d).Magnitude() / d.Magnitude());
  }
  float dev = 0, ratio = 0;
  EXPECT_EQ(calc_chord_deviation_uv(s, 0.1f, 0.2f, 0.6f, 0.7f, p1, p3, dev, ratio), 1);
  EXPECT_NEAR(dev, expect, 1e-4);
  EXPECT_GT(expect, 0.5);
  // The closest-point variant measures nearly the same on a cylinder.
  float dev3 = 0, ratio3 = 0;
  EXPECT_EQ(calc_chord_deviation_3d(s, p1, p3, dev3, ratio3), 1);
  EXPECT_NEAR(dev3, dev, 0.15 * dev);
  EXPECT_EQ(calc_chord_deviation_uv(s, 0.1f, 0.2f, 0.1f, 0.2f, p1, p1, dev, ratio), -1);
  EXPECT_EQ(dev, 0);

  // An apex on P1: spoke 1 fails, the others count.
  float p2[3];
  pt(0.3, 0.2, p2);
  float err = -1, r = -1, e1 = -1, e2 = -1;
  get_apex_chord_deviation(s, nullptr, nullptr, nullptr, p1, p2, p1, 0.1, 0.2, 0.3, 0.2, 0.1, 0.2, 0, err, r, e1, e2);
  EXPECT_EQ(e1, 0);
  EXPECT_GT(e2, 0);
  EXPECT_GE(err, e2);
  EXPECT_GT(r, 0);
}
