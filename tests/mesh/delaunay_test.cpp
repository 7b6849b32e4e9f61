// Constrained Delaunay triangulation: brute-force judges of the empty
// circumcircle, the constraints and the inside marking.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "mesh/delaunay.h"

namespace {

struct Pt {
  double x, y;
};

double orient(Pt a, Pt b, Pt c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

// > 0 when d lies strictly inside the circle through a, b, c (clockwise).
double incircle_cw(Pt a, Pt b, Pt c, Pt d) {
  double adx = a.x - d.x, ady = a.y - d.y, bdx = b.x - d.x, bdy = b.y - d.y, cdx = c.x - d.x, cdy = c.y - d.y;
  double det = (adx * adx + ady * ady) * (bdx * cdy - cdx * bdy) - (bdx * bdx + bdy * bdy) * (adx * cdy - cdx * ady) +
               (cdx * cdx + cdy * cdy) * (adx * bdy - bdx * ady);
  return -det;  // the determinant is positive for counter-clockwise a, b, c
}

bool segments_cross(Pt a, Pt b, Pt c, Pt d) {
  double o1 = orient(a, b, c), o2 = orient(a, b, d), o3 = orient(c, d, a), o4 = orient(c, d, b);
  return ((o1 > 1e-14 && o2 < -1e-14) || (o1 < -1e-14 && o2 > 1e-14)) &&
         ((o3 > 1e-14 && o4 < -1e-14) || (o3 < -1e-14 && o4 > 1e-14));
}

bool in_polygon(const std::vector<Pt>& poly, Pt p) {
  bool in = false;
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
    if ((poly[i].y > p.y) != (poly[j].y > p.y) &&
        p.x < (poly[j].x - poly[i].x) * (p.y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x)
      in = !in;
  return in;
}

Pt pt(const DelaunayVertex* v) { return {v->x, v->y}; }

// A triangulation built the way the meshers build theirs: boundary loops as
// constrained edges, then interior points.
struct Cdt {
  DelaunayVertex* enclosing[3] = {};
  DelaunayVertex* list = nullptr;
  Triangulation* tri = nullptr;
  std::vector<std::pair<DelaunayVertex*, DelaunayVertex*>> constraints;
  std::vector<DelaunayVertex*> all;

  Cdt() { tri = start_enclosing_triangulation(enclosing); }
  ~Cdt() {
    free_triangulation(tri);
    free_vertex_list(list);
    free_enclosing_vertices(enclosing);
  }
  DelaunayVertex* add(Pt p, int id, bool lawson = false) {
    DelaunayVertex* v = creat_vertex(float(p.x), float(p.y), float(p.x), float(p.y), id, 0);
    DelaunayVertex* existing = nullptr;
    int ok = lawson ? insert_point(tri, v) : insert_vertex(tri, v, existing);
    if (!ok) {
      delete v;
      return existing;
    }
    push_vertex(list, v);
    all.push_back(v);
    return v;
  }
  void loop(const std::vector<Pt>& poly, int& id) {
    std::vector<DelaunayVertex*> vs;
    for (Pt p : poly) vs.push_back(add(p, id++));
    for (std::size_t i = 0; i < vs.size(); ++i) {
      int err = 0;
      insert_constrained_edge(tri, vs[i], vs[(i + 1) % vs.size()], err);
      ASSERT_EQ(err, 0) << "edge " << i;
      constraints.push_back({vs[i], vs[(i + 1) % vs.size()]});
    }
  }
  bool has_edge(const DelaunayVertex* a, const DelaunayVertex* b, bool constrained) const {
    for (DelaunayTriangle* t = tri->first; t; t = t->next)
      for (int k = 0; k < 3; ++k)
        if (t->v[k] == a && t->v[(k + 1) % 3] == b) return !constrained || t->flag[k] == 1;
    return false;
  }
};

// Every triangle clockwise; neighbours mutual with opposite edges; flags
// on both sides.
void expect_consistent(const Triangulation* tri) {
  int count = 0;
  for (DelaunayTriangle* t = tri->first; t; t = t->next, ++count) {
    EXPECT_LT(orient(pt(t->v[0]), pt(t->v[1]), pt(t->v[2])), 0);
    for (int k = 0; k < 3; ++k) {
      DelaunayTriangle* n = t->nb[k];
      if (!n) continue;
      int j = 0;
      while (j < 3 && n->nb[j] != t) ++j;
      ASSERT_LT(j, 3);
      EXPECT_EQ(n->v[j], t->v[(k + 1) % 3]);
      EXPECT_EQ(n->v[(j + 1) % 3], t->v[k]);
      EXPECT_EQ(n->flag[j], t->flag[k]);
    }
  }
  EXPECT_EQ(count, tri->count);
}

// The constrained Delaunay property by brute force: no vertex visible from
// a triangle's centroid lies strictly inside its circumcircle.
int constrained_delaunay_violations(const Cdt& c, double tol, bool visibility = true) {
  int bad = 0;
  for (DelaunayTriangle* t = c.tri->first; t; t = t->next) {
    Pt a = pt(t->v[0]), b = pt(t->v[1]), d = pt(t->v[2]);
    Pt g{(a.x + b.x + d.x) / 3, (a.y + b.y + d.y) / 3};
    for (const DelaunayVertex* v : c.all) {
      if (v == t->v[0] || v == t->v[1] || v == t->v[2]) continue;
      if (incircle_cw(a, b, d, pt(v)) <= tol) continue;
      bool hidden = false;
      for (auto& s : c.constraints)
        if (visibility && segments_cross(g, pt(v), pt(s.first), pt(s.second))) hidden = true;
      if (!hidden) ++bad;
    }
  }
  return bad;
}

std::vector<Pt> star_polygon(std::mt19937& rng, Pt centre, double rmin, double rmax, int n, bool clockwise) {
  std::uniform_real_distribution<double> r(rmin, rmax);
  std::vector<Pt> p;
  for (int i = 0; i < n; ++i) {
    double a = 2 * M_PI * i / n * (clockwise ? -1 : 1);
    double rr = r(rng);
    p.push_back({centre.x + rr * std::cos(a), centre.y + rr * std::sin(a)});
  }
  return p;
}

TEST(Delaunay, RandomPointsWithLoopsAreConstrainedDelaunayAndMarkedByPointInLoops) {
  for (unsigned seed : {1u, 2u, 3u, 4u}) {
    std::mt19937 rng(seed);
    Cdt c;
    int id = 1;
    std::vector<Pt> outer = star_polygon(rng, {0.5, 0.5}, 0.25, 0.5, 40, false);
    std::vector<Pt> hole = star_polygon(rng, {0.5, 0.5}, 0.05, 0.15, 12, true);
    c.loop(outer, id);
    c.loop(hole, id);
    std::uniform_real_distribution<double> u(0, 1);
    for (int i = 0; i < 300; ++i) ASSERT_NE(c.add({u(rng), u(rng)}, id++, i % 2 == 0), nullptr);
    expect_consistent(c.tri);
    for (auto& s : c.constraints) EXPECT_TRUE(c.has_edge(s.first, s.second, true) || c.has_edge(s.second, s.first, true));
    EXPECT_EQ(constrained_delaunay_violations(c, 1e-9), 0) << "seed " << seed;

    int err = 0;
    mark_outside_triangles(c.tri, err);
    ASSERT_EQ(err, 0);
    for (DelaunayTriangle* t = c.tri->first; t; t = t->next) {
      Pt g{(t->v[0]->x + t->v[1]->x + t->v[2]->x) / 3.0, (t->v[0]->y + t->v[1]->y + t->v[2]->y) / 3.0};
      int expect = in_polygon(outer, g) && !in_polygon(hole, g) ? 0 : 1;
      EXPECT_EQ(t->mark, expect);
    }
    remove_marked_triangles(c.tri);
    expect_consistent(c.tri);
    for (DelaunayTriangle* t = c.tri->first; t; t = t->next)
      for (int k = 0; k < 3; ++k) EXPECT_EQ(t->nb[k] == nullptr, t->flag[k] == 1);
  }
}

TEST(Delaunay, CocircularGridGivesTwoTrianglesPerCell) {
  for (int n : {2, 5, 12}) {
    Cdt c;
    int id = 1;
    std::vector<Pt> border;
    double h = 1.0 / n;
    for (int i = 0; i < n; ++i) border.push_back({i * h, 0});
    for (int i = 0; i < n; ++i) border.push_back({1, i * h});
    for (int i = n; i > 0; --i) border.push_back({i * h, 1});
    for (int i = n; i > 0; --i) border.push_back({0, i * h});
    c.loop(border, id);
    for (int i = 1; i < n; ++i)
      for (int j = 1; j < n; ++j) ASSERT_NE(c.add({i * h, j * h}, id++, true), nullptr);
    EXPECT_EQ(constrained_delaunay_violations(c, 1e-9), 0);
    int err = 0;
    mark_outside_triangles(c.tri, err);
    remove_marked_triangles(c.tri);
    EXPECT_EQ(c.tri->count, 2 * n * n) << n;
    for (DelaunayTriangle* t = c.tri->first; t; t = t->next)
      EXPECT_NEAR(orient(pt(t->v[0]), pt(t->v[1]), pt(t->v[2])), -h * h, 1e-6);
  }
}

TEST(Delaunay, SquareWithSquareHoleKeepsEightTriangles) {
  Cdt c;
  int id = 1;
  c.loop({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, id);
  c.loop({{0.25, 0.25}, {0.25, 0.75}, {0.75, 0.75}, {0.75, 0.25}}, id);
  int err = 0;
  mark_outside_triangles(c.tri, err);
  ASSERT_EQ(err, 0);
  remove_marked_triangles(c.tri);
  EXPECT_EQ(c.tri->count, 8);
  for (DelaunayTriangle* t = c.tri->first; t; t = t->next)
    for (int k = 0; k < 3; ++k) EXPECT_LT(t->v[k]->id, 9);
}

TEST(Delaunay, CoincidentPointsAndExistingEdges) {
  Cdt c;
  int id = 1;
  DelaunayVertex* a = c.add({0.2, 0.2}, id++);
  DelaunayVertex* b = c.add({0.8, 0.3}, id++);
  c.add({0.5, 0.9}, id++);
  int count = c.tri->count;
  DelaunayVertex* v = creat_vertex(0.2f + 5e-7f, 0.2f, 0, 0, 99, 0);
  DelaunayVertex* existing = nullptr;
  EXPECT_EQ(insert_vertex(c.tri, v, existing), 0);
  EXPECT_EQ(existing, a);
  testing::internal::CaptureStdout();
  EXPECT_EQ(insert_point(c.tri, v), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout().rfind("Same node added: 99\nTriangle data:\nV0 is ", 0), 0u);
  EXPECT_EQ(c.tri->count, count);
  delete v;
  // An edge that already exists only gets its flags.
  int err = 0;
  insert_constrained_edge(c.tri, a, b, err);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(c.tri->count, count);
  EXPECT_TRUE(c.has_edge(a, b, true) || c.has_edge(b, a, true));
  expect_consistent(c.tri);
}

TEST(Delaunay, SwapTestAtRightAnglesKeepsTheEdge) {
  DelaunayVertex a{0, 0}, b{1, 1}, p{0, 1}, d{1, 0}, far{3, -2};
  EXPECT_EQ(swap_test(&a, &b, &p, &d), 0);
  DelaunayVertex near{0.6f, 0.4f};
  EXPECT_EQ(swap_test(&a, &b, &p, &near), 1);
  EXPECT_EQ(swap_test(&a, &b, &p, &far), 0);
}

TEST(Delaunay, PopOnAnEmptyStackReportsAndReturns) {
  testing::internal::CaptureStdout();
  EXPECT_EQ(top(empty_stack()), nullptr);
  EXPECT_EQ(pop(empty_stack()), nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "top: stack is empty\npop: stack is empty\n");
}

// Long constrained fans make a triangulation far from Delaunay; the walk
// must end on every point, inside a triangle that holds it.
TEST(Delaunay, LocateEndsOnAConstrainedTriangulationThatIsNotDelaunay) {
  Cdt c;
  int id = 1;
  std::vector<DelaunayVertex*> top_row, bottom_row;
  const int n = 60;
  for (int i = 0; i < n; ++i) bottom_row.push_back(c.add({0.05 + 0.9 * i / (n - 1), 0.05 + 0.002 * (i % 3)}, id++));
  for (int i = 0; i < n; ++i) top_row.push_back(c.add({0.05 + 0.9 * i / (n - 1), 0.95 - 0.002 * (i % 5)}, id++));
  // Slanted constraints from the bottom row to a shifted top row.
  for (int i = 0; i + 7 < n; i += 2) {
    int err = 0;
    insert_constrained_edge(c.tri, bottom_row[i], top_row[i + 7], err);
    ASSERT_EQ(err, 0);
    c.constraints.push_back({bottom_row[i], top_row[i + 7]});
  }
  expect_consistent(c.tri);
  EXPECT_EQ(constrained_delaunay_violations(c, 1e-9), 0);
  EXPECT_GT(constrained_delaunay_violations(c, 1e-9, false), 0);
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> u(0, 1);
  for (int i = 0; i < 5000; ++i) {
    DelaunayVertex p{float(u(rng)), float(u(rng))};
    DelaunayTriangle* t = locate_point(c.tri, &p);
    ASSERT_NE(t, nullptr);
    for (int k = 0; k < 3; ++k) EXPECT_LE(orient(pt(t->v[k]), pt(t->v[(k + 1) % 3]), pt(&p)), 1e-12);
  }
}

}  // namespace
