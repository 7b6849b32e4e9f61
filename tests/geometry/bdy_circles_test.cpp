// Circular holes among boundary loops: the three-point test and the local
// fits on circles, squares and slots.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "edit/edit_kernel_hooks.h"
#include "geometry/bdy_circles.h"
#include "geometry/topology/circle_3pts.h"

namespace {

struct Loop {
  SurfBdyEdge* e = creat_surf_bdy_edge(1, 0, 0);
  // A closed loop through the points (the last cell back on the first).
  explicit Loop(const std::vector<std::array<float, 2>>& pts) {
    int status = 0;
    if (!WORK6M) ALLOCWORK6M(status);
    PointData* first = nullptr;
    for (std::size_t i = 0; i < pts.size(); ++i) {
      float* x = bdy_pt_array() + 3 * i;
      x[0] = pts[i][0], x[1] = pts[i][1], x[2] = 0;
      PointData* d = creat_point_data(int(i), 0, 0);
      if (!first) first = d;
      append_surf_bdy_point(e, creat_surf_bdy_point(d));
    }
    append_surf_bdy_point(e, creat_surf_bdy_point(first));
  }
  ~Loop() { free_surf_bdy_edge_chain(e); }
};

std::vector<std::array<float, 2>> arc(float cx, float cy, float r, float from, float to, int n) {
  std::vector<std::array<float, 2>> p;
  for (int i = 0; i < n; ++i) {
    const float a = from + (to - from) * i / n;
    p.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return p;
}

std::vector<std::array<float, 2>> line(float x0, float y0, float x1, float y1, int n) {
  std::vector<std::array<float, 2>> p;
  for (int i = 0; i < n; ++i) p.push_back({x0 + (x1 - x0) * i / n, y0 + (y1 - y0) * i / n});
  return p;
}

template <class... T>
std::vector<std::array<float, 2>> join(T... parts) {
  std::vector<std::array<float, 2>> all;
  (all.insert(all.end(), parts.begin(), parts.end()), ...);
  return all;
}

}  // namespace

TEST(BdyCircles, CircleThroughThreePoints) {
  const float a[3] = {10, 0, 5}, b[3] = {0, 10, 5}, c[3] = {-10, 0, 5};
  float r = 0, z[3];
  ASSERT_EQ(circle_through_3_pts(a, b, c, r, z), 1);
  EXPECT_NEAR(r, 10, 1e-4);
  EXPECT_NEAR(z[0], 0, 1e-4);
  EXPECT_NEAR(z[2], 5, 1e-4);
  const float d[3] = {20, 0, 5};
  EXPECT_EQ(circle_through_3_pts(a, c, d, r, z), 0) << "collinear";
  EXPECT_EQ(circle_through_3_pts(a, a, c, r, z), 0) << "coincident";
}

TEST(BdyCircles, CirclesSquaresAndSlots) {
  const float pi = float(M_PI);
  struct Case {
    const char* name;
    std::vector<std::array<float, 2>> pts;
    int quick, robust;
    float radius;  // of the test that says yes
  };
  const Case cases[] = {
      {"36 points on a circle of radius 10", arc(0, 0, 10, 0, 2 * pi, 36), 1, 1, 10},
      {"a square", join(line(0, 0, 10, 0, 20), line(10, 0, 10, 10, 20), line(10, 10, 0, 10, 20), line(0, 10, 0, 0, 20)),
       0, 0, 0},
      {"a slot with long arcs: two groups of more than five fits",
       join(arc(0, 0, 5, -pi / 2, pi / 2, 60), line(0, 5, -20, 5, 20), arc(-20, 0, 5, pi / 2, 3 * pi / 2, 60),
            line(-20, -5, 0, -5, 20)),
       0, 1, 5},
      {"a slot with short arcs: groups of two to five fits",
       join(arc(0, 0, 5, -pi / 2, pi / 2, 12), line(0, 5, -20, 5, 40), arc(-20, 0, 5, pi / 2, 3 * pi / 2, 12),
            line(-20, -5, 0, -5, 40)),
       0, 0, 0},
      {"fewer than 33 points on a circle: at most five fits", arc(0, 0, 10, 0, 2 * pi, 30), 1, 0, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Loop loop(c.pts);
    float r = -1;
    EXPECT_EQ(check_loop_is_circle(loop.e, r), c.quick);
    if (c.quick) {
      EXPECT_NEAR(r, c.radius, 0.05f);
    }
    r = -1;
    EXPECT_EQ(fit_circle_to_loop(loop.e, r), c.robust);
    if (c.robust) {
      EXPECT_NEAR(r, c.radius, 0.05f);
    }
  }
}

TEST(BdyCircles, OnlyAClosedChainOfOneEdgeQualifies) {
  Loop loop(arc(0, 0, 10, 0, 2 * float(M_PI), 40));
  SurfBdyEdge other{};
  loop.e->next = &other;
  float r = 0;
  EXPECT_EQ(check_loop_is_circle(loop.e, r), 0);
  EXPECT_EQ(fit_circle_to_loop(loop.e, r), 0);
  loop.e->next = nullptr;
}
