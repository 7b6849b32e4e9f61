// The paver's edge normals, row angles, offset distances and new paving
// points on the plane x = 10u, y = 10v.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "mesh/quadpaver/paving_points.h"
#include "plane_front.h"

namespace {

struct Plane {
  afront_fixture::PlaneFront plane;
  PaveSurface ps;
  Plane() { ps.surface = plane.s, ps.net = plane.net; }
};

ElemNode node_with_normal(float u, float v, double tilt_degrees) {
  ElemNode n;
  n.u = u, n.v = v, n.normal_state = 1;
  const double t = tilt_degrees * M_PI / 180;
  n.n[0] = float(std::sin(t)), n.n[2] = float(std::cos(t));
  return n;
}

TEST(PaverPoints, EdgeNormals) {
  Plane p;
  float n[3];
  int found = 0;
  // 69 degrees apart: the mean of the node normals; 71: the surface's.
  ElemNode a = node_with_normal(0.2f, 0.2f, 0), b = node_with_normal(0.4f, 0.2f, 69);
  calc_normal_between_nodes(p.ps, &a, &b, n, found);
  EXPECT_EQ(found, 1);
  EXPECT_GT(n[0], 0.5f);
  ElemNode c = node_with_normal(0.4f, 0.2f, 71);
  calc_normal_between_nodes(p.ps, &a, &c, n, found);
  EXPECT_EQ(found, 1);
  EXPECT_NEAR(n[0], 0, 1e-6);
  EXPECT_NEAR(std::fabs(n[2]), 1, 1e-6);
  calc_normal_between_nodes(p.ps, &a, nullptr, n, found);
  EXPECT_EQ(found, 0);
  int failed = 1;
  calc_normal_along_params(p.ps, 0.1, 0.1, 0.5, 0.5, n, failed);
  EXPECT_EQ(failed, 0);
}

TEST(PaverPoints, RowAnglesAndOffsets) {
  struct Case {
    float cos;
    int turn, cls;
    double angle;
    int error;
  } cases[] = {
      {-1, 0, 3, M_PI / 2, 0},      // straight front: a right angle each side
      {0, -1, 4, M_PI / 2, 0},      // reflex 270 degrees: a third
      {0.985f, -1, 5, 0, 0},        // reflex 350 degrees: a quarter (checked below)
      {1, 0, 0, 0, 1},              // turn 0 with a positive cosine: no angle
      {0, 1, 1, M_PI / 2, 0},       // right-angled corner kept
      {-0.5f, 1, 2, M_PI / 3, 0},   // 120 degrees halved
      {0.2f, -1, 2, 0, 1},          // reflex of class 2
  };
  for (const Case& c : cases) {
    FrontLink l;
    l.cos = c.cos, l.turn = c.turn, l.cls = c.cls;
    double angle = -1;
    int error = -1;
    calc_link_row_angle(&l, angle, error);
    EXPECT_EQ(error, c.error) << c.cos << " " << c.turn;
    if (c.error == 0 && c.cls != 5) {
      EXPECT_NEAR(angle, c.angle, 1e-6) << c.cos << " " << c.turn;
    }
    if (c.cls == 5) {
      EXPECT_NEAR(angle, (2 * M_PI - std::acos(0.985)) / 4, 1e-5);
    }
  }
  double angle = 0;
  int error = 0;
  calc_link_row_angle(nullptr, angle, error);
  EXPECT_EQ(error, 1);
  double d = 0;
  const float end[3] = {0, 0, 0};
  calc_row_offset_distance(1, 1.05, nullptr, end, M_PI / 3, d);  // within 10% of h: exactly h / sin
  EXPECT_NEAR(d, 1 / std::sin(M_PI / 3), 1e-9);
  calc_row_offset_distance(1, 3, nullptr, end, M_PI / 2, d);
  EXPECT_NEAR(d, 0.3 * 3 + 0.7, 1e-9);
}

TEST(PaverPoints, NewPointsOnTheSurface) {
  Plane p;
  std::unique_ptr<PavingPoint> q(create_paving_point(p.ps, 1.5, 0.25));
  ASSERT_NE(q, nullptr);
  EXPECT_FLOAT_EQ(q->u, 1);  // clamped to the range's border
  EXPECT_FLOAT_EQ(q->x, 10);
  EXPECT_FLOAT_EQ(q->y, 2.5f);
  EXPECT_EQ(q->valid, 1);
  EXPECT_FLOAT_EQ(q->E, 100);
  EXPECT_NEAR(std::fabs(q->n[2]), 1, 1e-6);
  const float ref[3] = {5, 5, 0};
  int near = 0;
  q->E = 7;  // a near point keeps its old metric
  evaluate_paving_point(p.ps, ref, 0.5, *q, 0.52, 0.5, near);
  EXPECT_EQ(near, 1);
  EXPECT_FLOAT_EQ(q->x, 5.2f);
  EXPECT_FLOAT_EQ(q->E, 7);
  evaluate_paving_point(p.ps, ref, 0.5, *q, 0.7, 0.5, near);
  EXPECT_EQ(near, 0);
  EXPECT_FLOAT_EQ(q->E, 100);
}

}  // namespace
