// Placement of new row nodes on the plane surface x = 10 u, y = 10 v.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "geometry/nurbs_eval.h"
#include "mesh/paving/node_placement.h"
#include "mesh/paving/paving_data.h"
#include "paving_fixture.h"

namespace {

using namespace paving_fixture;

struct Placed {
  int status = -1;
  float u = 0, v = 0, step = 0;
  float p[3] = {0, 0, 0};
};

// A front node at (u0, v0) whose edges leave along the (u, v) directions
// a1 and a2 with (u, v) lengths l (3-D lengths 10 l on this plane).
Placed place(int ns, float u0, float v0, std::array<float, 2> a1, std::array<float, 2> a2, float l,
             int dir_mode, float fraction, int type, int size_mode = 3, float size_b = 0) {
  reset();
  const int n = bnode(u0, v0);
  float ul[2] = {0, u0}, vl[2] = {0, v0};
  int nodes[2] = {0, n};
  const float d1[2] = {a1[0], a1[1]}, d2[2] = {a2[0], a2[1]};
  const float e1[3] = {a1[0], a1[1], 0}, e2[3] = {a2[0], a2[1], 0};
  Placed r;
  CURSURF.surf = 0;
  PLACENEWNODE(ns, d1, l, d2, l, e1, 10 * l, e2, 10 * l, r.step, 0.0f, ul, vl, nodes, 1, r.u, r.v,
               r.p, 0, r.status, type, fraction, dir_mode, size_b, size_mode, 0);
  return r;
}

TEST(PavingPlace, DirectionsAndDistances) {
  const int ns = plane();
  const float h = std::sqrt(0.5f);
  struct Case {
    std::string name;
    float u0, v0;
    std::array<float, 2> a1, a2;
    int dir_mode, type;
    float fraction;
    float want_u, want_v;  // the node one size (1 in 3-D) away
  };
  const std::vector<Case> cases = {
      // Edges in line: perpendicular to the second one, into the region.
      {"straight front", 0.5f, 0.2f, {-1, 0}, {1, 0}, 0, 5, 0.5f, 0.5f, 0.3f},
      {"square corner, balanced", 0.2f, 0.2f, {0, 1}, {1, 0}, 0, 3, 0.5f, 0.2f + 0.1f * h, 0.2f + 0.1f * h},
      {"square corner, split", 0.2f, 0.2f, {0, 1}, {1, 0}, 1, 3, 0.5f, 0.2f + 0.1f * h, 0.2f + 0.1f * h},
      // Split by a third from the first edge: 30 degrees from it.
      {"square corner, a third", 0.2f, 0.2f, {0, 1}, {1, 0}, 1, 3, 1.0f / 3, 0.25f, 0.2f + 0.1f * 0.8660254f},
      // A reflex corner of 270 degrees split in half: along the diagonal
      // away from both edges.
      {"reflex corner, split", 0.5f, 0.5f, {1, 0}, {0, 1}, 1, 7, 0.5f, 0.5f - 0.1f * h, 0.5f - 0.1f * h},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Placed r = place(ns, c.u0, c.v0, c.a1, c.a2, 0.1f, c.dir_mode, c.fraction, c.type);
    ASSERT_EQ(r.status, 0);
    EXPECT_NEAR(r.u, c.want_u, 0.006f);
    EXPECT_NEAR(r.v, c.want_v, 0.006f);
    EXPECT_NEAR(r.p[0], 10 * r.u, 1e-4);
    EXPECT_NEAR(std::hypot(r.p[0] - 10 * c.u0, r.p[1] - 10 * c.v0), 1.0f, 0.05f);
  }
}

TEST(PavingPlace, SizesAndTheParameterBox) {
  const int ns = plane();
  // Size mode 2 takes the second size.
  Placed r = place(ns, 0.5f, 0.2f, {-1, 0}, {1, 0}, 0.1f, 0, 0.5f, 5, 2, 2.0f);
  ASSERT_EQ(r.status, 0);
  EXPECT_NEAR(r.v, 0.4f, 0.01f);
  // In the adaptive mode the target is capped at the longest segment.
  ADAPTSIZE = 1;
  SEGMAX = 0.5f;
  r = place(ns, 0.5f, 0.2f, {-1, 0}, {1, 0}, 0.1f, 0, 0.5f, 5);
  ADAPTSIZE = 0;
  ASSERT_EQ(r.status, 0);
  EXPECT_NEAR(r.v, 0.25f, 0.003f);
  // A node on the edge u = 1 whose step points out of the box: after more
  // than 10 halvings it is not placed.
  r = place(ns, 1.0f, 0.5f, {0, 1}, {0, -1}, 0.5f, 0, 0.5f, 5);
  EXPECT_EQ(r.status, 1);
  // Inward it is.
  r = place(ns, 1.0f, 0.5f, {0, -1}, {0, 1}, 0.05f, 0, 0.5f, 5);
  EXPECT_EQ(r.status, 0);
  EXPECT_NEAR(r.u, 0.95f, 0.003f);
  // No surface: nothing placed.
  r = place(0, 0.5f, 0.5f, {-1, 0}, {1, 0}, 0.1f, 0, 0.5f, 5);
  EXPECT_EQ(r.status, 1);
}

}  // namespace
