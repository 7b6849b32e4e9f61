// Sorted parameter-space boundary segment lists and the distances along
// u and v, against a scan of every segment.
#include "mesh/afront_bdy_lists.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "geometry/nurbs_eval.h"

namespace {

void unit_range() {
  CURSURF.u0 = CURSURF.umin = CURSURF.v0 = CURSURF.vmin = 0;
  CURSURF.u1 = CURSURF.umax = CURSURF.v1 = CURSURF.vmax = 1;
}

struct Lists {
  BdySegmentList by_u, by_v;
  Lists(const std::vector<int>& n, const std::vector<float>& u, const std::vector<float>& v, std::vector<int> ends) {
    init_bdy_segment_list(by_u);
    init_bdy_segment_list(by_v);
    const int nloop = int(ends.size());
    EXPECT_EQ(build_bdy_segment_list1(by_u, n.data(), nloop, ends.data(), u.data(), v.data(), 0), 0);
    EXPECT_EQ(build_bdy_segment_list1(by_v, n.data(), nloop, ends.data(), u.data(), v.data(), 1), 0);
    sort_bdy_segment_list(by_u);
    sort_bdy_segment_list(by_v);
  }
  ~Lists() {
    free_bdy_segment_list(by_u);
    free_bdy_segment_list(by_v);
  }
};

}  // namespace

TEST(AfrontBdyLists, DistancesMatchAScanOfEverySegment) {
  unit_range();
  std::vector<int> n;
  std::vector<float> u, v;
  for (int i = 0; i <= 60; ++i) {  // a wobbly clockwise hole
    const double a = -2 * M_PI * (i % 60) / 60, r = 0.25 + 0.05 * std::sin(5 * a);
    n.push_back(i % 60 + 1);
    u.push_back(float(0.5 + r * std::cos(a)));
    v.push_back(float(0.5 + r * std::sin(a)));
  }
  Lists l(n, u, v, {61});
  for (const BdySegment* r = l.by_v.first; r && r->next; r = r->next) ASSERT_LE(r->key, r->next->key);
  std::mt19937 rng(4);
  std::uniform_real_distribution<double> d(0, 1);
  for (int t = 0; t < 3000; ++t) {
    const double a = d(rng), b = d(rng);
    float eu = 1e9f, ev = 1e9f;
    for (int j = 1; j < 61; ++j) {
      const float u1 = u[j - 1], v1 = v[j - 1], u2 = u[j], v2 = v[j];
      if (std::min(v1, v2) <= b && b <= std::max(v1, v2))
        eu = std::min(eu, float(std::fabs((u2 - u1) / (v2 - v1) * (float(b) - v1) + u1 - a)));
      if (std::min(u1, u2) <= a && a <= std::max(u1, u2))
        ev = std::min(ev, float(std::fabs((v2 - v1) / (u2 - u1) * (float(a) - u1) + v1 - b)));
    }
    ASSERT_EQ(distance_to_bdy_along_u(l.by_v, a, b, 0, 0), eu) << a << " " << b;
    ASSERT_EQ(distance_to_bdy_along_v(l.by_u, a, b, 0, 0), ev) << a << " " << b;
  }
}

TEST(AfrontBdyLists, SidesExcludedNodesAndLimits) {
  unit_range();
  // A loop along the side v = 0, then a horizontal segment at v = 0.5
  // from u 0.2 to 0.4 ending at node 9, a vertical one at u = 0.8.
  std::vector<int> n = {1, 2, 3, 9, 4, 5};
  std::vector<float> u = {0, 1, 0.2f, 0.4f, 0.8f, 0.8f};
  std::vector<float> v = {0, 0, 0.5f, 0.5f, 0.2f, 0.9f};
  Lists l(n, u, v, {2, 4, 6});
  EXPECT_FLOAT_EQ(distance_to_bdy_along_u(l.by_v, 0.1, 0.5, 0, 0), 0.2f - 0.1f);  // level with a segment along u
  EXPECT_FLOAT_EQ(distance_to_bdy_along_u(l.by_v, 0.45, 0.5, 0, 0), std::fabs(0.4f - 0.45));  // nearer end
  EXPECT_FLOAT_EQ(distance_to_bdy_along_u(l.by_v, 0.45, 0.5, 1, 9), std::fabs(0.8f - 0.45));  // node 9 excluded
  EXPECT_EQ(distance_to_bdy_along_v(l.by_u, 0.5, 0.1, 0, 0), 1e9f);  // only the side v = 0 below
  EXPECT_FLOAT_EQ(distance_to_bdy_along_v(l.by_u, 0.3, 0.1, 0, 0), std::fabs(0.5f - 0.1));
  // A list whose first key lies beyond b: nothing.
  EXPECT_EQ(distance_to_bdy_along_u(l.by_v, 0.5, -0.5, 0, 0), 1e9f);

  // Limits: a segment at u = 0.9 distance along u, one at v = ... along v.
  std::vector<int> m = {1, 2, 3, 4};
  struct Case {
    float du, dv;
    int expect;
  } cases[] = {{0.09f, 0.09f, 1}, {0.09f, 0.11f, -1}, {0.07f, 0.5f, 1}, {0.5f, 0.07f, 1}, {0.5f, 0.5f, -1}};
  for (const Case& c : cases) {
    std::vector<float> cu = {0.1f + c.du, 0.1f + c.du, 0.05f, 0.15f};
    std::vector<float> cv = {0.05f, 0.15f, 0.1f + c.dv, 0.1f + c.dv};
    Lists k(m, cu, cv, {2, 4});
    EXPECT_EQ(too_close_to_bdy_segments(k.by_u, k.by_v, 0.1, 0.1, 0.1, 0.1, 0, 0), c.expect) << c.du << " " << c.dv;
  }
}

TEST(AfrontBdyLists, SortIsStable) {
  std::vector<int> n = {1, 2, 3, 4, 5, 6};
  std::vector<float> u = {0.5f, 0.6f, 0.1f, 0.2f, 0.5f, 0.7f};
  std::vector<float> v = {0, 0, 0, 0, 0, 0};
  BdySegmentList l;
  init_bdy_segment_list(l);
  const int ends[3] = {2, 4, 6};
  build_bdy_segment_list1(l, n.data(), 3, ends, u.data(), v.data(), 0);
  sort_bdy_segment_list(l);
  std::vector<int> order;
  for (const BdySegment* r = l.first; r; r = r->next) order.push_back(r->node1);
  EXPECT_EQ(order, (std::vector<int>{3, 1, 5}));
  EXPECT_EQ(l.last->node1, 5);
  EXPECT_EQ(l.last->previous->node1, 1);
  free_bdy_segment_list(l);
  EXPECT_EQ(l.first, nullptr);
  EXPECT_EQ(l.last, nullptr);
}
