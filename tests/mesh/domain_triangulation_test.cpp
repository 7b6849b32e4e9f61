// The boundary triangulation of the domain-triangulation mesher and the
// measures of its passes.
#include <gtest/gtest.h>

#include <vector>

#include "geometry/nurbs_eval.h"
#include "geometry/pool_surface.h"
#include "mesh/domain_triangulation.h"

namespace {

struct Boundary {
  DelaunayVertex* list = nullptr;
  DelaunayVertex* enclosing[3] = {};
  Triangulation* tri = nullptr;
  ~Boundary() {
    free_triangulation(tri);
    free_vertex_list(list);
    free_enclosing_vertices(enclosing);
  }
  int constrained_edges() const {
    int n = 0;
    for (DelaunayTriangle* t = tri->first; t; t = t->next)
      for (int k = 0; k < 3; ++k) n += t->flag[k];
    return n / 2;
  }
  int vertices() const {
    int n = 0;
    for (DelaunayVertex* v = list; v; v = v->next) ++n;
    return n;
  }
};

TEST(DomainTriangulation, LoopsBecomeConstrainedEdgesInTheUnitSquare) {
  // An outer loop of four corners whose repeated point has another node,
  // and a hole of three points, the first one repeated on the outer loop.
  std::vector<int> nodes = {1, 2, 3, 4, 99, 1, 6, 7, 1};
  std::vector<int> ends = {5, 9};
  std::vector<float> u = {2, 6, 6, 2, 2, 2, 3, 4, 2}, v = {1, 1, 3, 3, 1, 1, 2, 2, 1};
  Boundary b;
  int error = -1;
  b.tri = triangulate_surf_via_bdy_params(b.list, nodes.data(), 2, ends.data(), u.data(), v.data(), nullptr, nullptr,
                                          2, 6, 1, 3, b.enclosing, error);
  ASSERT_NE(b.tri, nullptr);
  EXPECT_EQ(error, 0);
  // The caller's parameters are normalised by the longer side, 4.
  EXPECT_FLOAT_EQ(u[1], 1.0f);
  EXPECT_FLOAT_EQ(v[2], 0.5f);
  EXPECT_FLOAT_EQ(u[6], 0.25f);
  // Corner (2, 1) is met again as the hole's first point: listed once.
  EXPECT_EQ(b.vertices(), 6);
  EXPECT_EQ(b.constrained_edges(), 4 + 3);
  int mark_error = 0;
  mark_outside_triangles(b.tri, mark_error);
  EXPECT_EQ(mark_error, 0);
}

TEST(DomainTriangulation, GridClassesAndLineDirection) {
  const float lines[6] = {0, 1, 2, 3, 4, 5}, band[6] = {0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f};
  int uc = -1, vc = -1;
  // u from 0.5 to 3.95 touches the bands of lines 1..4; v from -0.05 to
  // 4.2 those of 0..4.
  EXPECT_EQ(get_grid_crossing_classes(6, 6, lines, lines, band, band, band, band, 3.95, 0.5, -0.05, 4.2, uc, vc), 3);
  EXPECT_EQ(uc, 2);
  EXPECT_EQ(vc, 3);
  EXPECT_EQ(get_grid_crossing_classes(6, 6, lines, lines, band, band, band, band, 0.2, 0.8, 0.2, 3.5, uc, vc), 1);
  EXPECT_EQ(get_param_line_dir(0.5, 0.500001, 0.2, 0.2), 1);
  EXPECT_EQ(get_param_line_dir(0.5, 0.6, 0.2, 0.200001), 2);
  EXPECT_EQ(get_param_line_dir(0.5, 0.6, 0.2, 0.3), 0);
}

TEST(DomainTriangulation, ChordDeviationOnASaddle) {
  pool_surface::Spec s;
  s.ku = s.kv = {0, 0, 1, 1};
  s.cps = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 1}};  // z = u v
  const int surf = pool_surface::put(s);
  LOADCURSURF(surf);
  const float a[3] = {0, 0, 0}, b[3] = {1, 1, 1};
  float largest = -1, t = 0.09f;
  EXPECT_EQ(calc_edge_chord_deviation(surf, a, b, 0, 0, 1, 1, t, largest), 1);
  EXPECT_NEAR(largest, 0.2041f, 1e-3);  // at the midpoint
  t = 0.1f;
  EXPECT_EQ(calc_edge_chord_deviation(surf, a, b, 0, 0, 1, 1, t, largest), 0);
  EXPECT_EQ(calc_edge_chord_deviation(surf, a, a, 0, 0, 0, 0, t, largest), 0);
  EXPECT_EQ(largest, 0.0f);
}

TEST(DomainTriangulation, SwapThatLeavesThreeCornersOnOneLineIsRefused) {
  const float n[3] = {0, 0, 1}, pa[3] = {0, 0, 0}, po[3] = {1, 1, 0}, pb[3] = {2, 0, 0}, pd[3] = {1, -1, 0};
  // a, o and d at the same v (within 1e-4), whatever the points.
  EXPECT_EQ(check_swap_in_mean_plane(n, pa, po, pb, pd, 0, 0.5, 0.2, 0.50005, 0.4, 0.1, 0.3, 0.49995), -1);
}

TEST(DomainTriangulation, SwapInTheMeanPlaneNeedsAConvexQuad) {
  // Flat triangles (a, b, o) and (a, d, b) with normals along -z.
  const float n[3] = {0, 0, -1}, pa[3] = {0, 0, 0}, pb[3] = {2, 0, 0}, pd[3] = {1, -1, 0};
  const float rhombus_o[3] = {1, 1, 0}, reflex_o[3] = {2.5f, 0.1f, 0};
  float normal[3] = {};
  int flag = -1;
  EXPECT_EQ(check_swap_in_mean_plane_normal(n, pa, rhombus_o, pb, pd, 0, 0, 1, 1, 2, 0, 1, -1, normal, flag), 1);
  EXPECT_EQ(flag, 1);
  EXPECT_FLOAT_EQ(normal[2], -1.0f);
  EXPECT_EQ(check_swap_in_mean_plane(n, pa, reflex_o, pb, pd, 0, 0, 2.5, 0.1, 2, 0, 1, -1), -1);
}

}  // namespace
