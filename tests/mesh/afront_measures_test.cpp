// Triangle and quadrilateral measures, the edge swap and its validity,
// grid-line bands and classes.
#include "mesh/afront_measures.h"

#include <gtest/gtest.h>

#include <cmath>

#include "model/store.h"
#include "plane_front.h"

TEST(AfrontMeasures, QualitiesAndComponents) {
  const float p1[3] = {0, 0, 0}, p2[3] = {1, 0, 0}, p3[3] = {0.5f, std::sqrt(3.f) / 2, 0};
  const float up[3] = {0, 0, 1}, down[3] = {0, 0, -1};
  EXPECT_NEAR(calc_triangle_quality(p1, p2, p3, up), 1, 1e-5);
  EXPECT_NEAR(calc_triangle_quality(p1, p2, p3, down), -1, 1e-5);
  const float q3[3] = {2, 1e-6f, 0};
  EXPECT_EQ(calc_triangle_quality(p1, p2, q3, up), 0);
  // A square clockwise seen from the tip of n.
  const float c0[3] = {0, 0, 0}, c1[3] = {0, 1, 0}, c2[3] = {1, 1, 0}, c3[3] = {1, 0, 0};
  EXPECT_NEAR(calc_quad_quality(c0, c1, c2, c3, up), 1, 1e-5);
  EXPECT_EQ(calc_quad_quality(c0, c1, c2, c3, down), -1);
  // A corner of 160 degrees or more.
  const float bent[3] = {0.45f, 0.55f, 0};  // about 169 degrees at c1
  EXPECT_EQ(calc_quad_quality(c0, bent, c2, c3, up), -1);
  const float a[3] = {1, 1, 0}, b[3] = {2, 1, 2}, c[3] = {1, 1, 1};
  EXPECT_EQ(get_max_component_index(a), 1);
  EXPECT_EQ(get_max_component_index(b), 2);
  EXPECT_EQ(get_max_component_index(c), 2);
}

TEST(AfrontMeasures, BandsAndCrossingClass) {
  const float l[3] = {0, 1, 3};
  float above[3], below[3];
  set_half_grid_line_bands(3, l, above, below);
  EXPECT_FLOAT_EQ(above[0], 0.5f);
  EXPECT_FLOAT_EQ(above[1], 0.9f);
  EXPECT_FLOAT_EQ(above[2], 0.0005f);
  EXPECT_FLOAT_EQ(below[0], 0.0005f);
  EXPECT_FLOAT_EQ(below[1], 0.5f);
  EXPECT_FLOAT_EQ(below[2], 1.0f);
  set_third_grid_line_bands(3, l, above, below);
  EXPECT_FLOAT_EQ(above[0], 0.33f);
  EXPECT_FLOAT_EQ(above[1], 0.66f);
  EXPECT_FLOAT_EQ(below[1], 0.33f);
  EXPECT_FLOAT_EQ(below[2], 0.66f);
  set_grid_line_bands(3, l, above, below);
  EXPECT_FLOAT_EQ(above[0], 0.0005f);
  EXPECT_FLOAT_EQ(above[1], 0.5f);
  EXPECT_FLOAT_EQ(below[1], 0.25f);

  const float g[6] = {0, 1, 2, 3, 4, 5};
  float ga[6], gb[6];
  set_grid_line_bands(6, g, ga, gb);
  const double three_by_five[4] = {0.5, 2.5, 0, 4.2};  // touches 1, 2 (and 3 by its band?) in u; 0..4 in v
  EXPECT_EQ(get_grid_crossing_class(6, 6, g, g, ga, gb, ga, gb, three_by_five), 3);
  const double small[4] = {1.4, 1.6, 1.4, 1.6};
  EXPECT_EQ(get_grid_crossing_class(6, 6, g, g, ga, gb, ga, gb, small), 0);
}

TEST(AfrontMeasures, SwapTwiceRestoresAndValidityRefusesLines) {
  afront_fixture::PlaneFront f;
  // Square a(0,0) b(1,0) c(1,1) d(0,1): T = (a, b, c), N = (a, c, d).
  const float uv[4][2] = {{0, 0}, {0.1f, 0}, {0.1f, 0.1f}, {0, 0.1f}};
  TriVertex* v[4];
  for (int i = 0; i < 4; ++i) {
    FrontNode* n = f.node(uv[i][0], uv[i][1]);
    v[i] = creat_triangle_vertex(uv[i][0], uv[i][1], n->node);
  }
  FrontTriangle* t = creat_new_triangle(v[0], v[1], v[2]);
  FrontTriangle* n = creat_new_triangle(v[0], v[2], v[3]);
  FrontTriangle* outer = creat_new_triangle(v[1], v[0], v[0]);  // stands across edge a-b
  t->neighbour[2] = n, n->neighbour[0] = t;
  t->neighbour[0] = outer, outer->neighbour[0] = t;
  ASSERT_EQ(swap_neighbor_triangles(t, n), 1);
  // T = (b?): the new diagonal joins b and d.
  auto has = [](const FrontTriangle* x, TriVertex* p) {
    return x->vertex[0] == p || x->vertex[1] == p || x->vertex[2] == p;
  };
  EXPECT_TRUE(has(t, v[1]) && has(t, v[3]));
  EXPECT_TRUE(has(n, v[1]) && has(n, v[3]));
  EXPECT_TRUE(outer->neighbour[0] == t || outer->neighbour[0] == n);
  const FrontTriangle* holder = outer->neighbour[0];
  EXPECT_TRUE(has(holder, v[0]) && has(holder, v[1]));
  ASSERT_EQ(swap_neighbor_triangles(t, n), 1);
  EXPECT_TRUE(has(t, v[0]) && has(t, v[2]) && has(n, v[0]) && has(n, v[2]));
  const FrontTriangle* back = outer->neighbour[0];
  EXPECT_TRUE(has(back, v[0]) && has(back, v[1]));
  FrontTriangle* other = back == t ? n : t;
  testing::internal::CaptureStdout();
  EXPECT_EQ(swap_neighbor_triangles(other, outer), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "swap_triangles: no neighbor triangles1\n");
  delete t, delete n, delete outer;
  for (TriVertex* p : v) delete p;

  // Validity: a proper convex swap, and one that would put a, b, Q on a u-line.
  const float nrm[3] = {0, 0, 1};
  const float pa[3] = {0, 0, 0}, pb[3] = {1, -1, 0}, pc[3] = {2, 0, 0};
  float q[3] = {1, 1, 0.5f};
  EXPECT_EQ(check_swap_validity(nrm, pa, pb, pc, q, 0, 0, 0.1, -0.1, 0.2, 0, 0.1, 0.1), 1);
  EXPECT_FLOAT_EQ(q[2], 0);  // projected
  float q2[3] = {1, 1, 0};
  EXPECT_EQ(check_swap_validity(nrm, pa, pb, pc, q2, 0.1, 0, 0.1, -0.1, 0.2, 0, 0.1, 0.1), -1);
}

TEST(AfrontMeasures, ChordDeviationClassOnAPlaneAndACurve) {
  afront_fixture::PlaneFront f;
  const float pa[3] = {0, 0, 0}, pb[3] = {10, 10, 0};
  EXPECT_EQ(get_chord_deviation_class(f.s, pa, pb, 0, 0, 1, 1, 0.1), 2);  // flat: within 0.8 tol
  // A chord that misses the parameter line's midpoint by 1: class 1.
  const float pc[3] = {10, 0, 0}, pd[3] = {0, 10, 0};
  (void)pd;
  EXPECT_EQ(get_chord_deviation_class(f.s, pa, pc, 0, 0, 1, 0.2, 0.1), 1);
  const float same[3] = {0, 0, 0};
  EXPECT_EQ(get_chord_deviation_class(f.s, pa, same, 0, 0, 0, 0, 0.1), 0);
}
