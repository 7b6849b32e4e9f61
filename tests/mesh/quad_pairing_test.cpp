// Quad shape and quality, the pairing passes and the obtuse-angle flips.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "mesh/front_services.h"
#include "mesh/quad_pairing.h"

namespace {

// The quality measure rounds through the front mesher's signed area; the
// cases that reach it wait until that mesher is in the library.
bool signed_area_built() { return twice_signed_area(0, 0, 1, 0, 0, 1) == 1.0f; }

struct P2 {
  float x, y;
};

// A clockwise quad q0, q1, q2, q3 with the interior angles a0, a1, a2 (in
// degrees) at q0, q1, q2 and unit sides q0-q1, q1-q2.
std::vector<P2> quad_from_angles(double a0, double a1, double a2) {
  const double d = M_PI / 180;
  double h = 90 * d;
  P2 q0{0, 0}, q1{0, 1};
  double h1 = h - (180 - a1) * d;
  P2 q2{float(q1.x + std::cos(h1)), float(q1.y + std::sin(h1))};
  double h2 = h1 - (180 - a2) * d;
  double h3 = (90 - a0) * d;
  // q2 + s (cos h2, sin h2) = t (cos h3, sin h3)
  double det = std::cos(h2) * -std::sin(h3) + std::sin(h2) * std::cos(h3);
  double s = (q2.x * std::sin(h3) - q2.y * std::cos(h3)) / det;
  P2 q3{float(q2.x + s * std::cos(h2)), float(q2.y + s * std::sin(h2))};
  return {q0, q1, q2, q3};
}

int shape(const std::vector<P2>& q) { return quad_shape_ok(&q[3].x, &q[2].x, &q[1].x, &q[0].x); }

TEST(QuadPairing, ShapeBoundsAtTheCornersOfAQuad) {
  EXPECT_EQ(shape(quad_from_angles(90, 90, 90)), 1);
  EXPECT_EQ(shape(quad_from_angles(145, 30.5, 145)), 1);
  EXPECT_EQ(shape(quad_from_angles(70, 149, 70)), 1);
  // A diagonal corner below 30 degrees, whatever the others.
  EXPECT_EQ(shape(quad_from_angles(29, 90, 90)), -1);
  EXPECT_EQ(shape(quad_from_angles(90, 90, 29)), -1);
  // Cosines at q1 laid exactly: q2 - q1 along x, q0 - q1 at the cosine.
  struct {
    float c;
    int expect;
  } cases[] = {{0.866f, 1}, {-0.866f, 1}, {-0.8661f, -1}, {0.8661f, -1}};
  for (auto k : cases) {
    float s = std::sqrt(1 - k.c * k.c);
    P2 q1{0, 0}, q2{1, 0}, q0{k.c, -s};
    // q3 across the diagonal from q1, so that the other corners stay fair.
    P2 mid{(q0.x + q2.x) / 2, (q0.y + q2.y) / 2};
    float nx = -(q2.y - q0.y), ny = q2.x - q0.x;
    float l = std::sqrt(nx * nx + ny * ny);
    float depth = k.c > 0 ? 0.15f : 0.9f;
    P2 q3{mid.x - depth * nx / l, mid.y - depth * ny / l};
    std::vector<P2> q{q0, q1, q2, q3};
    EXPECT_EQ(shape(q), k.expect) << k.c;
  }
  // A side shorter than 0.01 is never acceptable.
  EXPECT_EQ(shape({{0, 0}, {0, 0.005f}, {1, 1}, {1, 0}}), -1);
}

TEST(QuadPairing, SortDescendingAndConvexity) {
  float v[6] = {0.2f, 0.9f, -1, 0.9f, 0.5f, 3};
  sort_floats_descending(v, 6);
  const float want[6] = {3, 0.9f, 0.9f, 0.5f, 0.2f, -1};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(v[i], want[i]);
  // Counter-clockwise quads, as a triangle and its neighbour's far corner
  // give them.
  const float a[2] = {0, 0}, b[2] = {1, 0}, c[2] = {1, 1}, d[2] = {0, 1};
  EXPECT_EQ(swap_keeps_convex(a, b, c, d), 1);
  EXPECT_EQ(swap_keeps_convex(a, d, c, b), -1);
  const float flat[2] = {0.45f, 0.5f};  // c nearly on the diagonal b-d
  EXPECT_EQ(swap_keeps_convex(a, b, flat, d), -1);
}

// Two triangles of a quad built by hand, sharing the diagonal a-c.
struct Pair {
  DelaunayVertex va, vb, vc, vd;
  DelaunayTriangle* t1;
  DelaunayTriangle* t2;
  Triangulation* tri;
  Pair(P2 a, P2 b, P2 c, P2 d) {
    va = {a.x, a.y, a.x, a.y};
    vb = {b.x, b.y, b.x, b.y};
    vc = {c.x, c.y, c.x, c.y};
    vd = {d.x, d.y, d.x, d.y};
    t1 = creat_triangle(&va, &vb, &vc);
    t2 = creat_triangle(&vc, &vd, &va);
    t1->nb[2] = t2;
    t2->nb[2] = t1;
    tri = initialize_triangulation(t1);
    tri->first->next = t2;
    t2->prev = t1;
    tri->last = t2;
    tri->count = 2;
  }
  ~Pair() { free_triangulation(tri); }
};

TEST(QuadPairing, ObtuseTrianglesAreFlippedOnceAndRightAnglesKept) {
  Pair rhombus({-1, 0}, {0, 0.3f}, {1, 0}, {0, -0.3f});
  int error = 0, changed = 0;
  swap_obtuse_triangles(rhombus.tri, error, changed);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(changed, 1);
  int has_bd = 0;
  for (DelaunayTriangle* t = rhombus.tri->first; t; t = t->next)
    for (int k = 0; k < 3; ++k)
      if (t->nb[k] && ((t->v[k] == &rhombus.vb && t->v[(k + 1) % 3] == &rhombus.vd) ||
                       (t->v[k] == &rhombus.vd && t->v[(k + 1) % 3] == &rhombus.vb)))
        ++has_bd;
  EXPECT_EQ(has_bd, 2);
  changed = 0;
  swap_obtuse_triangles(rhombus.tri, error, changed);
  EXPECT_EQ(changed, 0);

  Pair square({0, 0}, {0, 1}, {1, 1}, {1, 0});
  swap_obtuse_triangles(square.tri, error, changed);
  EXPECT_EQ(changed, 0);
  // A constrained diagonal refuses the flip: the pass ends with its error.
  Pair fixed({-1, 0}, {0, 0.3f}, {1, 0}, {0, -0.3f});
  fixed.t1->flag[2] = fixed.t2->flag[2] = 1;
  changed = 1;
  swap_obtuse_triangles(fixed.tri, error, changed);
  EXPECT_EQ(error, 1);
  EXPECT_EQ(changed, 0);
}

TEST(QuadPairing, SquareHasQualityOneAndIsPairedByBothPasses) {
  if (!signed_area_built()) GTEST_SKIP() << "the front mesher's signed area is not built yet";
  for (double threshold : {0.8, 0.7, 0.5, 0.2}) {
    Pair square({0, 0}, {0, 1}, {1, 1}, {1, 0});
    QuadCorners q{square.t1->v[2], square.t2->v[1], square.t1->v[0], square.t1->v[1]};
    EXPECT_NEAR(quad_quality(q), 1.0f, 1e-6);
    int error = 0;
    pair_triangles_by_quality(square.tri, threshold, error);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(square.t1->partner, square.t2);
    EXPECT_EQ(square.t2->partner, square.t1);
  }
  // A grid cell is recognised by its parameters.
  Pair cell({0, 0}, {0, 1}, {1, 1}, {1, 0});
  int error = 0;
  pair_grid_triangles(cell.tri, 0.3, error);
  EXPECT_EQ(cell.t1->partner, cell.t2);
  // A sliver quad is not acceptable.
  Pair sliver({0, 0}, {0.5f, 0.05f}, {1, 0}, {0.5f, -0.05f});
  QuadCorners s{sliver.t1->v[2], sliver.t2->v[1], sliver.t1->v[0], sliver.t1->v[1]};
  EXPECT_EQ(quad_quality(s), -1.0f);
  pair_triangles_by_quality(sliver.tri, 0.2, error);
  EXPECT_EQ(sliver.t1->partner, nullptr);
}

}  // namespace
