// Apex selection on a plane: empty and degenerate lists, a single
// candidate, the distance stage for a large segment and the apex-angle
// decision for a small one, in both list orders.
#include "mesh/afront_apex.h"

#include <gtest/gtest.h>

#include <vector>

#include "plane_front.h"

using afront_fixture::PlaneFront;

namespace {

// The segment S = (us, 0) -> E = (ue, 0) on the plane x = 10u, y = 10v.
ApexSegment segment(PlaneFront& f, FrontNode* s, FrontNode* e, double tu) {
  ApexSegment g{};
  g.surf = f.s;
  g.net = f.net;
  g.xyz = NODXYZ;
  for (int k = 0; k < 3; ++k) g.s[k] = NODXYZ[s->node][k], g.e[k] = NODXYZ[e->node][k];
  g.us = s->u, g.vs = s->v, g.ue = e->u, g.ve = e->v;
  g.umid = (g.us + g.ue) / 2, g.vmid = (g.vs + g.ve) / 2;
  g.ns = s, g.ne = e;
  for (int k = 0; k < 3; ++k) g.seg[k] = g.e[k] - g.s[k];
  const float len = std::sqrt(g.seg[0] * g.seg[0] + g.seg[1] * g.seg[1] + g.seg[2] * g.seg[2]);
  for (int k = 0; k < 3; ++k) g.d[k] = g.seg[k] / len;
  g.err_threshold = 0.01;
  static const float chordal = 0.0f;
  g.chordal = &chordal;
  g.lc = 100;
  g.tu = g.tv = tu;
  g.umax = std::max(g.us, g.ue), g.umin = std::min(g.us, g.ue);
  g.vmax = std::max(g.vs, g.ve), g.vmin = std::min(g.vs, g.ve);
  g.n[2] = 1;
  g.grid_fail = 1;
  g.lu = g.lv = -10, g.hu = g.hv = 10;
  return g;
}

DataPoint* point(std::vector<DataPoint*>& keep, float u, float v) {
  const float xyz[3] = {10 * u, 10 * v, 0};
  keep.push_back(creat_data_point(u, v, xyz));
  return keep.back();
}

void* choose(const ApexSegment& g, const std::vector<DataPoint*>& order) {
  PointPtr* list = nullptr;
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    PointPtr* p = creat_point_ptr(*it, 1);
    p->next = list;
    list = p;
  }
  ApexChoice c{};
  select_interior_point_apex(g, &list, c);
  free_point_ptr_list(&list);
  return c.point;
}

}  // namespace

TEST(AfrontApex, EmptyDegenerateAndSingleLists) {
  PlaneFront f;
  FrontNode* s = f.node(0, 0, 1);
  FrontNode* e = f.node(0.1f, 0, 1);
  const ApexSegment g = segment(f, s, e, 0.01);
  std::vector<DataPoint*> keep;
  EXPECT_EQ(choose(g, {}), nullptr);
  // Collinear with the segment: no area.
  EXPECT_EQ(choose(g, {point(keep, 0.05f, 0), point(keep, 0.2f, 0)}), nullptr);
  DataPoint* one = point(keep, 0.05f, 0.08f);
  EXPECT_EQ(choose(g, {point(keep, 0.3f, 0), one}), one);
  // The record gets the measures of the chosen one.
  PointPtr* list = creat_point_ptr(one, 1.5);
  ApexChoice c{};
  select_interior_point_apex(g, &list, c);
  EXPECT_EQ(c.point, one);
  EXPECT_FLOAT_EQ(c.far_dist, 1.5f);
  EXPECT_NEAR(c.mdist, std::hypot(0.5f, 0.8f), 1e-5);
  EXPECT_NEAR(c.normal_dot_product, 1, 1e-6);
  EXPECT_NEAR(c.error, 0, 1e-6);  // flat
  free_point_ptr_list(&list);
  // With an unreliable normal the record keeps the caller's product.
  ApexSegment g2 = g;
  g2.normal_unreliable = 1;
  list = creat_point_ptr(one, 1.5);
  ApexChoice c2{};
  c2.normal_dot_product = 7;
  select_interior_point_apex(g2, &list, c2);
  EXPECT_EQ(c2.normal_dot_product, 7);
  free_point_ptr_list(&list);
  for (DataPoint* p : keep) delete p;
}

TEST(AfrontApex, LargeSegmentPrefersTheCloserWiderApex) {
  PlaneFront f;
  FrontNode* s = f.node(0, 0, 1);
  FrontNode* e = f.node(1, 0, 1);
  const ApexSegment g = segment(f, s, e, 0.01);
  std::vector<DataPoint*> keep;
  DataPoint* close = point(keep, 0.5f, 0.5f);
  DataPoint* far = point(keep, 0.5f, 3);
  EXPECT_EQ(choose(g, {far, close}), close);
  EXPECT_EQ(choose(g, {close, far}), close);
  for (DataPoint* p : keep) delete p;
}

TEST(AfrontApex, SmallSegmentTakesTheWiderApexAngle) {
  PlaneFront f;
  FrontNode* s = f.node(0.5f, 0.5f, 1);
  FrontNode* e = f.node(0.51f, 0.5f, 1);
  const ApexSegment g = segment(f, s, e, 0.01);  // extents below 1.6 tu
  std::vector<DataPoint*> keep;
  DataPoint* wide = point(keep, 0.505f, 0.505f);
  DataPoint* narrow = point(keep, 0.505f, 0.53f);
  EXPECT_EQ(choose(g, {narrow, wide}), wide);
  EXPECT_EQ(choose(g, {wide, narrow}), wide);
  for (DataPoint* p : keep) delete p;
}
