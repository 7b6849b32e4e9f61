// The planar predicates, point table, rings and ear clipping of the
// surface tessellation, on hand-made loops and a plane surface x = u, y = v.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "dieface/nurbs_records.h"
#include "dieface/nurbs_surface_eval.h"
#include "geometry/geometry_base.h"
#include "graphics/display/shading/shade_kernel.h"

namespace {

// Degree-1 plane over [u0, u1] x [v0, v1] with x = u, y = v, z = 0.
struct Plane {
  NurbsSurface s;
  explicit Plane(double u0 = 0, double u1 = 1, double v0 = 0, double v1 = 1) {
    init_nurbs_surf(&s);
    s.num_u = s.num_v = 2;
    s.degree_u = s.degree_v = 1;
    auto arr = [](std::initializer_list<double> v) {
      auto* d = static_cast<double*>(std::malloc(sizeof(double) * v.size()));
      int k = 0;
      for (double x : v) d[k++] = x;
      return d;
    };
    s.knots_u = arr({u0, u0, u1, u1});
    s.knots_v = arr({v0, v0, v1, v1});
    s.ctrl_x = arr({u0, u0, u1, u1});
    s.ctrl_y = arr({v0, v1, v0, v1});
    s.ctrl_z = arr({0, 0, 0, 0});
    s.u_start = u0, s.u_end = u1, s.v_start = v0, s.v_end = v1;
  }
  ~Plane() { free_nurbs_surf(&s); }
};

ShadePolygon* ring(std::vector<double> uv) {
  ShadePolygon* r = polygon_from_points(nullptr, int(uv.size() / 2), uv.data());
  remove_duplicate_vertices(nullptr, r);
  return r;
}

double tri_area(const ShadeTri* t) {
  return 0.5 * ((t->u[1] - t->u[0]) * (t->v[2] - t->v[0]) - (t->v[1] - t->v[0]) * (t->u[2] - t->u[0]));
}

}  // namespace

TEST(ShadeKernel, SegmentPredicates) {
  const double o[2] = {0, 0}, a[2] = {1, 0}, b[2] = {1, 1}, c[2] = {2, 0}, d[2] = {0.5, 0},
               e[2] = {0, 1}, f[2] = {1, -1};
  double x[2] = {9, 9};
  // Segments sharing an end point meet there.
  EXPECT_EQ(intersect_segments(o, a, a, b, x), 1);
  EXPECT_NEAR(x[0], 1, 1e-12);
  EXPECT_NEAR(x[1], 0, 1e-12);
  // Collinear overlapping segments count as parallel.
  EXPECT_EQ(intersect_segments(o, c, d, a, x), -1);
  // A plain crossing, and two segments whose lines cross outside both.
  EXPECT_EQ(intersect_segments(o, b, e, a, x), 1);
  EXPECT_NEAR(x[0], 0.5, 1e-12);
  EXPECT_NEAR(x[1], 0.5, 1e-12);
  const double g[2] = {3, 1}, h[2] = {3, 2};
  EXPECT_EQ(intersect_segments(o, b, g, h, x), -1);
  EXPECT_EQ(point_on_segment(d, o, a), 1);
  EXPECT_EQ(point_on_segment(c, o, a), -1);

  // Rectangle touches: inside, outside, crossing with both ends outside.
  const double rect[4] = {0, 1, 0, 1};
  const double in0[2] = {0.2, 0.2}, in1[2] = {0.8, 0.7}, out0[2] = {2, 2}, out1[2] = {3, 0.5};
  const double left[2] = {-1, 0.5}, right[2] = {2, 0.5};
  EXPECT_EQ(segment_touches_rect(rect, in0, in1), 1);
  EXPECT_EQ(segment_touches_rect(rect, out0, out1), -1);
  EXPECT_EQ(segment_touches_rect(rect, left, right), 1);
  EXPECT_EQ(segment_touches_rect(rect, f, c), -1);
  // A segment wholly inside a triangle crosses none of its edges.
  const double tri[6] = {0, 0, 4, 0, 0, 4}, box[4] = {0, 4, 0, 4};
  const double p[2] = {0.5, 0.5}, q[2] = {1, 1}, r[2] = {3, 3};
  EXPECT_EQ(segment_crosses_triangle(tri, box, p, q), -1);
  EXPECT_EQ(segment_crosses_triangle(tri, box, p, r), 1);

  const double P[3] = {0, 5, 0}, A[3] = {-1, 0, 0}, B[3] = {7, 0, 0}, C[3] = {-1, 0, 0.00005};
  EXPECT_NEAR(point_line_distance(P, A, B), 5, 1e-12);
  EXPECT_NEAR(point_line_distance(P, A, C), std::hypot(1, 5), 1e-12);
}

TEST(ShadeKernel, PointInLoops) {
  // A square, and a pentagon with a notch vertex at (0, 0) that the ray
  // from (1, 0) only touches; a diamond whose vertices lie on the ray.
  ShadePolygon* square = ring({0, 0, 2, 0, 2, 2, 0, 2});
  ShadePolygon* notch = ring({-2, -2, 2, -2, 2, 2, 0, 0, -2, 2});
  ShadePolygon* diamond = ring({0, -1, 1, 0, 0, 1, -1, 0});
  struct Case {
    ShadePolygon* r;
    double u, v;
    int want;
  } cases[] = {
      {square, 1, 1, 1},      {square, 3, 1, -1},  {square, 2, 1, 0},   {square, 1, 0, 0},
      {square, 0, 0, 0},      {notch, 1, 0, 1},    {notch, -1, 1.5, -1}, {notch, 1, -1, 1},
      {diamond, 0.5, 0, 1},   {diamond, 2, 0, -1}, {diamond, -0.5, 0.25, 1},
      // A ray passing a vertex closer than 1e-8 still counts it once.
      {diamond, 0.5, 2e-9, 1}, {diamond, 0.5, -2e-9, 1}, {diamond, 2, 2e-9, -1},
      {notch, 1, 2e-9, 1},
  };
  for (const Case& c : cases) {
    const double p[2] = {c.u, c.v};
    EXPECT_EQ(point_in_loop(p, c.r), c.want) << c.u << "," << c.v;
  }
  // The point-array form (no "on" answer) agrees off the loops.
  const std::vector<double> notch_pts = {-2, -2, 2, -2, 2, 2, 0, 0, -2, 2};
  const std::vector<double> diamond_pts = {0, -1, 1, 0, 0, 1, -1, 0};
  const double p1[2] = {1, 0}, p2[2] = {-1, 1.5}, p3[2] = {0.5, 0}, p4[2] = {2, 0};
  EXPECT_EQ(point_in_point_loop(p1, notch_pts.data(), 5), 1);
  EXPECT_EQ(point_in_point_loop(p2, notch_pts.data(), 5), -1);
  EXPECT_EQ(point_in_point_loop(p3, diamond_pts.data(), 4), 1);
  EXPECT_EQ(point_in_point_loop(p4, diamond_pts.data(), 4), -1);
  EXPECT_EQ(point_in_point_loop(p3, diamond_pts.data(), 2), -1);
  for (ShadePolygon* r : {square, notch, diamond}) free_polygon(r);
}

TEST(ShadeKernel, RingsCloseOrientAndDropDuplicates) {
  // Four distinct points, one repeated within 1e-4, and the closing point.
  const std::vector<double> uv = {0, 0, 1, 0, 1.00005, 0.00005, 1, 1, 0, 1};
  ShadePolygon* r = polygon_from_points(nullptr, 5, uv.data());
  EXPECT_EQ(polygon_vertex_count(r), 6);
  EXPECT_EQ(remove_duplicate_vertices(nullptr, r), 1);
  EXPECT_EQ(polygon_vertex_count(r), 5);  // four points and the closing one
  EXPECT_EQ(r->head->kind, 0);
  EXPECT_EQ(polygon_orientation(nullptr, r), 1);
  reverse_polygon(r);
  EXPECT_EQ(polygon_orientation(nullptr, r), -1);
  EXPECT_EQ(r->head->kind, 0);
  EXPECT_EQ(r->head->next->kind, 1);
  const double in[2] = {0.5, 0.5};
  EXPECT_EQ(point_in_loop(in, r), 1);
  free_polygon(r);
  // A ring of one point collapses to nothing.
  const double one[2] = {3, 3};
  ShadePolygon* p = polygon_from_points(nullptr, 1, one);
  EXPECT_EQ(remove_duplicate_vertices(nullptr, p), 0);
  EXPECT_EQ(p->head, nullptr);
  free_polygon(p);
}

TEST(ShadeKernel, PointTableMergesWithinTolerance) {
  ShadeContext c{};
  const float box[6] = {0, 10, 0, 1, 0, 1};
  ASSERT_EQ(setup_shade_table(&c, box, 8, 1), 1);
  EXPECT_EQ(c.table_size, 96);
  EXPECT_EQ(c.bucket_count, 6);
  EXPECT_EQ(c.axis, 0);
  const float a[3] = {5, 0.5f, 0.5f}, near[3] = {5.00005f, 0.50005f, 0.5f}, apart[3] = {5, 0.5f, 0.5001f};
  EXPECT_EQ(enter_shade_point(&c, a, 0), 1);
  EXPECT_EQ(find_shade_point(&c, near[0], near[1], near[2]), 1);
  EXPECT_EQ(find_shade_point(&c, apart[0], apart[1], apart[2]), -1);
  EXPECT_EQ(enter_shade_point(&c, apart, 0), 2);
  EXPECT_EQ(find_shade_point(&c, apart[0], apart[1], apart[2]), 2);
  // The last bucket edge and points outside the box start at slot 0.
  const float end[3] = {10, 0, 0}, outside[3] = {-50, 0, 0};
  EXPECT_EQ(shade_start_slot(&c, end), 0);
  EXPECT_EQ(shade_start_slot(&c, outside), 0);
  release_shade_table(&c);
  EXPECT_EQ(c.table, nullptr);
  EXPECT_EQ(c.table_size, 0);

  // A box of no extent: every point starts at slot 0 and is still found.
  const float flat[6] = {2, 2, 2, 2, 2, 2};
  ASSERT_EQ(setup_shade_table(&c, flat, 4, 1), 1);
  EXPECT_EQ(c.axis, 2);  // a tie chooses z
  std::vector<std::array<float, 3>> pts;
  for (int i = 0; i < 12; ++i) pts.push_back({2, 2, 2 + 0.01f * float(i)});
  for (const auto& p : pts) {
    EXPECT_EQ(shade_start_slot(&c, p.data()), 0);
    ASSERT_GE(enter_shade_point(&c, p.data(), 0), 1);
  }
  for (int i = 0; i < 12; ++i) EXPECT_EQ(find_shade_point(&c, pts[i][0], pts[i][1], pts[i][2]), i + 1);
  release_shade_table(&c);
}

TEST(ShadeKernel, EarClippingStaysInsideNonConvexPieces) {
  Plane plane(0, 10, 0, 10);
  ShadeContext c{};
  // An L, a comb with three teeth, and a quadrilateral.
  const std::vector<std::vector<double>> pieces = {
      {1, 1, 5, 1, 5, 2, 2, 2, 2, 5, 1, 5},
      {1, 1, 9, 1, 9, 6, 8, 6, 8, 2, 6, 2, 6, 6, 5, 6, 5, 2, 3, 2, 3, 6, 1, 6},
      {2, 2, 6, 3, 5, 7, 1, 4},
  };
  for (const auto& pts : pieces) {
    const int n = int(pts.size() / 2);
    ShadePolygon* piece = polygon_from_points(&c, n, pts.data());
    ShadeTri* last = nullptr;
    ShadeTri* first = ear_clip_polygon(&c, &plane.s, piece, &last);
    double area = 0, want = 0;
    for (int i = 0; i < n; ++i) {
      const int j = (i + 1) % n;
      want += 0.5 * (pts[2 * i] * pts[2 * j + 1] - pts[2 * j] * pts[2 * i + 1]);
    }
    int count = 0;
    for (ShadeTri* t = first; t; t = t->next) {
      ++count;
      // Counter-clockwise; an ear over three collinear vertices is flat
      // and lies on the piece's edge.
      EXPECT_GE(tri_area(t), 0);
      area += tri_area(t);
      const double cen[2] = {(t->u[0] + t->u[1] + t->u[2]) / 3, (t->v[0] + t->v[1] + t->v[2]) / 3};
      if (tri_area(t) > 1e-12) {
        EXPECT_EQ(point_in_point_loop(cen, pts.data(), n), 1);
      }
      // Surface points of the plane are the parameters themselves.
      EXPECT_FLOAT_EQ(t->pt[0][0], float(t->u[0]));
      EXPECT_FLOAT_EQ(t->pt[0][1], float(t->v[0]));
      if (!t->next) {
        EXPECT_EQ(t, last);
      }
    }
    EXPECT_EQ(count, n - 2);
    EXPECT_NEAR(area, want, 1e-9);
    free_shade_tris(first);
    free_polygon(piece);
  }
  // A clockwise convex piece has every vertex reflex: nothing is made.
  const std::vector<double> cw = {1, 1, 1, 5, 3, 6, 5, 5, 5, 1};
  ShadePolygon* piece = polygon_from_points(&c, 5, cw.data());
  ShadeTri* last = nullptr;
  EXPECT_EQ(ear_clip_polygon(&c, &plane.s, piece, &last), nullptr);
  EXPECT_EQ(last, nullptr);
  free_polygon(piece);
}

TEST(ShadeKernel, SurfacePointsInsideAndOutsideTheKnotRange) {
  Plane plane(2, 4, -1, 1);
  double p[3] = {7, 7, 7};
  EXPECT_EQ(eval_nurbs_surf_pt(&plane.s, 3, 0.5, p), 0);
  EXPECT_DOUBLE_EQ(p[0], 3);
  EXPECT_DOUBLE_EQ(p[1], 0.5);
  // Within 1e-6 of an end: clamped onto it; beyond: -1 and nothing written.
  EXPECT_EQ(eval_nurbs_surf_pt(&plane.s, 4 + 5e-7, -1 - 5e-7, p), 0);
  EXPECT_DOUBLE_EQ(p[0], 4);
  EXPECT_DOUBLE_EQ(p[1], -1);
  p[0] = 7;
  EXPECT_EQ(eval_nurbs_surf_pt(&plane.s, 4 + 1e-5, 0, p), -1);
  EXPECT_EQ(eval_nurbs_surf_pt(&plane.s, 1, 0, p), -1);
  EXPECT_EQ(p[0], 7);
  // A record that cannot be evaluated is not made, and says so.
  ShadeContext c{};
  EXPECT_EQ(new_shade_cell(&c, &plane.s, nullptr, 1, 3, 0, 1), nullptr);
  EXPECT_EQ(c.eval_failed, 1);
  ShadeCell* k = new_shade_cell(&c, &plane.s, nullptr, 2, 3, 0, 1);
  ASSERT_NE(k, nullptr);
  EXPECT_FLOAT_EQ(k->corner[1][0], 3);
  EXPECT_FLOAT_EQ(k->corner[2][1], 1);
  free_shade_cell(&c, k);
}

namespace {

std::vector<const ShadeCell*> live_cells(const ShadeLists& w) {
  std::vector<const ShadeCell*> out;
  for (int t = 0; t < w.ncell; ++t)
    for (auto* k = static_cast<const ShadeCell*>(get_dyn_array_ptr(w.cells, t)); k; k = k->next)
      if (!k->consumed) out.push_back(k);
  return out;
}

}  // namespace

// A plane square with a small hole is refined along its outer loop and
// around the hole: cells a loop touches end at 1/16 of the box, cells away
// from both keep 1/4, and the transitions close the steps between them.
TEST(ShadeCells, NearLoopsRefinesAlongTheLoops) {
  Plane plane;
  const std::vector<double> ou = {0, 1, 1, 0, 0}, ov = {0, 0, 1, 1, 0};
  std::vector<double> hu, hv;
  for (int i = 0; i <= 16; ++i) hu.push_back(0.62 + 0.03 * std::cos(i * M_PI / 8)), hv.push_back(0.6 + 0.03 * std::sin(i * M_PI / 8));
  ASSERT_GE(append_nurbs_loop(plane.s.loops_u, ou.data(), 5), 0);
  ASSERT_GE(append_nurbs_loop(plane.s.loops_v, ov.data(), 5), 0);
  ASSERT_GE(append_nurbs_loop(plane.s.loops_u, hu.data(), 17), 0);
  ASSERT_GE(append_nurbs_loop(plane.s.loops_v, hv.data(), 17), 0);
  plane.s.num_loops = 4;
  plane.s.even_loop_lines = 1;

  ShadeContext c;
  c = ShadeContext{};
  c.mode = 1;
  ShadeLists w;
  init_shade_lists(&w);
  ASSERT_EQ(subdivide_cells_near_loops(&c, &plane.s, &w, 0.5, 0.1), 3);
  EXPECT_GE(w.nquad, 1);
  EXPECT_GE(w.ntri, 1);
  DynArray rings, pts, counts;
  init_dyn_array(&rings, DYN_PTR);
  init_dyn_array(&pts, DYN_PTR);
  init_dyn_array(&counts, DYN_INT);
  ASSERT_EQ(build_loop_polygons(&c, &plane.s, &rings, &pts, &counts), 1);
  const double box = 1.0002;  // the loop box widened by 1e-4 on each side
  for (const ShadeCell* k : live_cells(w)) {
    const double r[4] = {k->umin, k->umax, k->vmin, k->vmax};
    if (loops_cross_rect(&plane.s, &pts, &counts, r) == -1) {
      EXPECT_NEAR(k->umax - k->umin, box / 16, 1e-3);
    }
  }
  // The inner cells away from both loops stay whole; their split
  // neighbours turn them into the quarter quads of the transitions.
  int coarse = 0;
  for (int t = 0; t < w.nquad; ++t)
    for (auto* q = static_cast<const ShadeQuad*>(get_dyn_array_ptr(w.quads, t)); q; q = q->next) {
      const double r[4] = {std::fmin(q->ua, q->ub), std::fmax(q->ua, q->ub), std::fmin(q->va, q->vb),
                           std::fmax(q->va, q->vb)};
      if (r[1] - r[0] > box / 8 - 1e-3 && loops_cross_rect(&plane.s, &pts, &counts, r) == 1) ++coarse;
    }
  EXPECT_GE(coarse, 12) << "three inner cells of 1/4, each in four quarter quads";
  release_loop_polygons(&rings, &pts, &counts);

  // The clipping leaves nothing inside the hole or outside the square.
  ASSERT_EQ(clip_entities_against_loops(&c, &plane.s, &w), 1);
  for (const ShadeCell* k : live_cells(w)) {
    const double m[2] = {0.5 * (k->umin + k->umax), 0.5 * (k->vmin + k->vmax)};
    EXPECT_GT(std::hypot(m[0] - 0.62, m[1] - 0.6), 0.03);
  }
  clear_shade_lists(&c, &w);
  free_shade_lists(&w);
}

// Knot spans closer than the merge spacing join into one column; the last
// span stays however short, unless shorter than 1e-4.
TEST(ShadeCells, KnotSpansMergeIntoColumns) {
  // Degree 2 in u on a plane: nothing needs splitting.
  Plane fresh;
  NurbsSurface& s = fresh.s;
  std::free(s.knots_u);
  std::free(s.ctrl_x), std::free(s.ctrl_y), std::free(s.ctrl_z);
  const double ku[] = {0, 0, 0, 0.1, 0.5, 0.55, 0.93, 1, 1, 1};
  s.num_u = 7, s.degree_u = 2;
  s.knots_u = static_cast<double*>(std::malloc(sizeof ku));
  std::copy(ku, ku + 10, s.knots_u);
  s.ctrl_x = static_cast<double*>(std::calloc(14, sizeof(double)));
  s.ctrl_y = static_cast<double*>(std::calloc(14, sizeof(double)));
  s.ctrl_z = static_cast<double*>(std::calloc(14, sizeof(double)));
  // Control points at the Greville abscissae: x = 10 u, y = v.
  for (int i = 0; i < 7; ++i)
    for (int j = 0; j < 2; ++j) s.ctrl_x[i * 2 + j] = 5 * (ku[i + 1] + ku[i + 2]), s.ctrl_y[i * 2 + j] = j;
  ShadeContext c{};
  c.knot_merge = 0.2, c.flat_tol = 0.01, c.max_level = 3, c.mode = 1;
  ShadeLists w;
  init_shade_lists(&w);
  EXPECT_EQ(subdivide_cells_by_flatness(&c, &s, &w, 1.0), -1) << "a flat patch is not refined";
  std::vector<std::array<double, 2>> cols;
  for (auto* k = static_cast<ShadeCell*>(get_dyn_array_ptr(w.cells, 0)); k; k = k->next) cols.push_back({k->umin, k->umax});
  const std::vector<std::array<double, 2>> want = {{0, 0.5}, {0.5, 0.93}, {0.93, 1}};
  EXPECT_EQ(cols, want);
  EXPECT_EQ(w.quad_total, 3);
  clear_shade_lists(&c, &w);
  free_shade_lists(&w);
}
