// The grid tessellation drivers on whole surfaces: a flat square trimmed
// with a round hole, closed and pole surfaces (cylinder, cone) untrimmed
// and trimmed, judged by the common mesh checker against the exact
// surface, and the failure flags with what they leave in the model.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "geometry/nurbs_eval.h"
#include "graphics/view_commands.h"
#include "mesh/element_appenders.h"
#include "mesh/front3d/surf_eval.h"
#include "mesh/tessellate/tess_drivers.h"
#include "mesh_checker.h"
#include "model/store.h"
#include "geometry/surf_fixture.h"

namespace {

constexpr double PI = 3.14159265358979323846;

void empty_model() {
  surf_fixture::reset_store();
  NNODE = MAXNID = 0;
  NODECAP = NODE_SLOTS;
  NELEM = MAXEID = 0;
  ELEMCAP = ELEM_SLOTS;
  SHADEQUALITY = 1;
}

// A rational quadratic full circle of radius r0 at z = 0 swept to radius
// r1 at z = h: a cylinder, or a cone with its apex at v = 1 when r1 = 0.
surf_fixture::Surf circle_sweep(double r0, double r1, double h) {
  surf_fixture::Surf s;
  s.nu = 9, s.nv = 2, s.pu = 2, s.pv = 1;
  s.ku = {0, 0, 0, 0.25, 0.25, 0.5, 0.5, 0.75, 0.75, 1, 1, 1};
  s.kv = {0, 0, 1, 1};
  const double cx[9] = {1, 1, 0, -1, -1, -1, 0, 1, 1}, cy[9] = {0, 1, 1, 1, 0, -1, -1, -1, 0};
  for (int i = 0; i < 9; ++i)
    for (int j = 0; j < 2; ++j) {
      const double r = j == 0 ? r0 : r1;
      s.x.push_back(r * cx[i]), s.y.push_back(r * cy[i]), s.z.push_back(j == 0 ? 0 : h);
      s.w.push_back(i % 2 == 1 ? std::sqrt(0.5) : 1.0);
    }
  return s;
}

std::vector<mesh_check::Elem> elements_from(int first) {
  std::vector<mesh_check::Elem> elems;
  for (int e = first; e <= NELEM; ++e) {
    mesh_check::Elem m;
    m.count = ELEMREC[e][4] == ELEMREC[e][5] ? 3 : 4;
    for (int k = 0; k < 4; ++k) m.n[size_t(k)] = ELEMREC[e][2 + k];
    elems.push_back(m);
  }
  return elems;
}

std::array<double, 3> xyz(int k) { return {NODXYZ[k][0], NODXYZ[k][1], NODXYZ[k][2]}; }

// The free edges at the two rims z = 0 and z = h: the segments the mesh
// must end on. Any other free edge (a crack along the seam) is left out so
// that the checker counts it as open.
std::vector<std::pair<int, int>> rim_edges(const std::vector<mesh_check::Elem>& elems, double h) {
  std::vector<std::pair<int, int>> out;
  auto rim = [h](int n) { return std::fabs(NODXYZ[n][2]) < 1e-4 || std::fabs(NODXYZ[n][2] - h) < 1e-4; };
  for (const auto& e : mesh_check::free_edges(elems))
    if (rim(e.first) && rim(e.second)) out.push_back(e);
  return out;
}

std::set<int> nodes_of(const std::vector<mesh_check::Elem>& elems) {
  std::set<int> s;
  for (const auto& e : elems) s.insert(e.n.begin(), e.n.begin() + e.count);
  return s;
}

// Boundary loops built by hand, with a model node at every point.
struct Loops {
  std::vector<int> node, end;
  std::vector<float> u, v;
  void point(float pu, float pv, float x, float y, float z) {
    int n = 0, st = 0;
    ADDNODE(x, y, z, n, st);
    node.push_back(n), u.push_back(pu), v.push_back(pv);
  }
  // Closes the loop on its first point (same node).
  void close(int first) {
    node.push_back(node[size_t(first)]), u.push_back(u[size_t(first)]), v.push_back(v[size_t(first)]);
    end.push_back(int(node.size()));
  }
  void room() {
    node.resize(2000), u.resize(2000), v.resize(2000);
  }
};

// The input segments split at every mesh node lying on them (the
// tessellation puts nodes where a loop crosses a cell side).
std::vector<std::pair<int, int>> split_segments(const Loops& L, const std::set<int>& mesh_nodes) {
  std::vector<std::pair<int, int>> out;
  for (int k = 0; k + 1 < L.end.back(); ++k) {
    if (std::find(L.end.begin(), L.end.end(), k + 1) != L.end.end()) continue;  // across two loops
    const int a = L.node[size_t(k)], b = L.node[size_t(k + 1)];
    if (a == b) continue;
    std::vector<std::pair<double, int>> on;
    const double d[3] = {NODXYZ[b][0] - NODXYZ[a][0], NODXYZ[b][1] - NODXYZ[a][1], NODXYZ[b][2] - NODXYZ[a][2]};
    const double l2 = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
    for (int n : mesh_nodes) {
      if (n == a || n == b) continue;
      const double e[3] = {NODXYZ[n][0] - NODXYZ[a][0], NODXYZ[n][1] - NODXYZ[a][1], NODXYZ[n][2] - NODXYZ[a][2]};
      const double t = (e[0] * d[0] + e[1] * d[1] + e[2] * d[2]) / l2;
      if (t <= 1e-6 || t >= 1 - 1e-6) continue;
      double q = 0;
      for (int c = 0; c < 3; ++c) q += (e[c] - t * d[c]) * (e[c] - t * d[c]);
      if (q < 1e-8) on.push_back({t, n});
    }
    std::sort(on.begin(), on.end());
    int prev = a;
    for (const auto& [t, n] : on) out.push_back({prev, n}), prev = n;
    out.push_back({prev, b});
  }
  return out;
}

TEST(TessellateDrivers, SquareWithRoundHole) {
  empty_model();
  const int s = surf_fixture::store_square_plane(10);
  LOADCURSURF(s);
  Loops L;
  // The outer square [0.03, 0.97]^2 counterclockwise, 12 points a side.
  const float lo = 0.03f, hi = 0.97f;
  const int side = 12;
  for (int e = 0; e < 4; ++e)
    for (int k = 0; k < side; ++k) {
      const float t = lo + (hi - lo) * float(k) / side;
      const float c[4][2] = {{t, lo}, {hi, t}, {hi + lo - t, hi}, {lo, hi + lo - t}};
      L.point(c[e][0], c[e][1], 10 * c[e][0], 10 * c[e][1], 0);
    }
  L.close(0);
  // The hole of radius 0.2 about (0.5, 0.5), clockwise, 24 points.
  const int first_hole = int(L.node.size()), nh = 24;
  std::vector<std::pair<double, double>> hole;
  for (int k = 0; k < nh; ++k) {
    const double a = -2 * PI * k / nh;
    const float pu = float(0.5 + 0.2 * std::cos(a)), pv = float(0.5 + 0.2 * std::sin(a));
    hole.push_back({10.0 * pu, 10.0 * pv});
    L.point(pu, pv, 10 * pu, 10 * pv, 0);
  }
  L.close(first_hole);
  const int nloops = 2;
  std::set<int> bnodes(L.node.begin(), L.node.end());
  L.room();
  int fa = -1, fatal = -1, fail = -1;
  tessellate_trimmed_surf(s, 1, L.node.data(), nloops, L.end.data(), L.u.data(), L.v.data(), 0.05f, 2.0f, 0.2f, fa,
                          fatal, fail);
  ASSERT_EQ(fa, 0);
  ASSERT_EQ(fatal, 0);
  ASSERT_EQ(fail, 0);
  const auto elems = elements_from(1);
  std::set<int> all;
  for (int n = 1; n <= NNODE; ++n) all.insert(n);
  const auto segments = split_segments(L, all);
  const mesh_check::Report r = mesh_check::check(elems, segments, nodes_of(elems), xyz, Handle(Geom_Surface)());
  EXPECT_TRUE(r.conforming()) << r.text();
  const std::set<int> used = nodes_of(elems);
  for (int n : bnodes) EXPECT_TRUE(used.count(n)) << "boundary node " << n << " unused";
  // Area: the square less the discretised hole.
  double hole_area = 0;
  for (int k = 0; k < nh; ++k) {
    const auto& a = hole[size_t(k)];
    const auto& b = hole[size_t((k + 1) % nh)];
    hole_area += 0.5 * (a.first * b.second - b.first * a.second);
  }
  const double side_len = 10.0 * (hi - lo);
  EXPECT_NEAR(r.area, side_len * side_len - std::fabs(hole_area), 1e-2) << r.text();
  // No element reaches into the hole: every centroid lies outside it.
  for (const auto& e : elems) {
    double cx = 0, cy = 0;
    for (int k = 0; k < e.count; ++k) cx += NODXYZ[e.n[size_t(k)]][0], cy += NODXYZ[e.n[size_t(k)]][1];
    cx /= e.count, cy /= e.count;
    EXPECT_GT(std::hypot(cx - 5, cy - 5), 1.9) << cx << "," << cy;
  }
}

struct Closed {
  const char* name;
  double r1;  // top radius: 5 a cylinder, 0 a cone
  bool trimmed;
};

class ClosedSurfaces : public ::testing::TestWithParam<Closed> {};

// No crack along the seam u = 0 / u = 1 (every free edge lies on a rim),
// the apex of the cone one node, the mesh on the surface.
TEST_P(ClosedSurfaces, NoCrackAlongTheSeam) {
  const Closed c = GetParam();
  empty_model();
  const double h = 10;
  const auto surf = circle_sweep(5, c.r1, h);
  const int s = surf_fixture::store(surf);
  LOADCURSURF(s);
  int fail = -1;
  const float tol = 0.05f, max_size = 2.0f, min_size = 0.2f;
  if (c.trimmed) {
    // The loop around the whole parameter square, 16 points a side; the
    // nodes of a side are placed at the surface.
    Loops L;
    const int side = 16;
    for (int e = 0; e < 4; ++e)
      for (int k = 0; k < side; ++k) {
        const float t = float(k) / side;
        const float uv[4][2] = {{t, 0}, {1, t}, {1 - t, 1}, {0, 1 - t}};
        float p[3];
        int err = 0;
        SurfNet net = nullptr;
        input_nurbs_surface_control(s, CURSURF.n, CURSURF.m, &net, err);
        SurfWeights w = nullptr;
        input_nurbs_surface_weights(s, CURSURF.n, CURSURF.p, CURSURF.m, CURSURF.q, &w, err);
        get_point_on_surf(net, w, uv[e][0], uv[e][1], p, err);
        free_nurbs_surface_weights(CURSURF.n, CURSURF.m, &w);
        free_nurbs_surface_control(CURSURF.n, CURSURF.m, &net);
        L.point(uv[e][0], uv[e][1], p[0], p[1], p[2]);
      }
    L.close(0);
    L.room();
    int fa = 0, fatal = 0;
    tessellate_trimmed_surf(s, 1, L.node.data(), 1, L.end.data(), L.u.data(), L.v.data(), tol, max_size, min_size,
                            fa, fatal, fail);
    ASSERT_EQ(fatal, 0);
  } else {
    int fa = 0, fc = 0, ok = 0, count = 0;
    int boundary[4000];
    tessellate_untrimmed_surf(s, 1, tol, max_size, min_size, fa, fail, fc, 1, boundary, ok, count);
    EXPECT_EQ(ok, 1);
    ASSERT_GT(count, 3);
    EXPECT_EQ(boundary[0], boundary[count - 1]) << "the border sequence ends where it starts";
  }
  ASSERT_EQ(fail, 0);
  const auto elems = elements_from(1);
  ASSERT_GT(elems.size(), 20u);
  const mesh_check::Report r =
      mesh_check::check(elems, rim_edges(elems, h), nodes_of(elems), xyz, surf_fixture::occ(surf));
  EXPECT_TRUE(r.conforming()) << r.text();
  EXPECT_EQ(r.normal_flips, 0) << r.text();
  EXPECT_LT(r.max_deviation, 2 * tol) << r.text();
  const double slant = std::hypot(5.0 - c.r1, h);
  const double exact = PI * (5.0 + c.r1) * slant;
  EXPECT_NEAR(r.area, exact, 0.01 * exact) << r.text();
  if (c.r1 == 0) {
    std::set<int> apex;
    for (int n : nodes_of(elems))
      if (std::fabs(NODXYZ[n][2] - h) < 1e-3) apex.insert(n);
    EXPECT_EQ(apex.size(), 1u) << "the pole is one node";
  }
}

INSTANTIATE_TEST_SUITE_P(Surfaces, ClosedSurfaces,
                         ::testing::Values(Closed{"cylinder", 5, false}, Closed{"cone", 0, false},
                                           Closed{"cylinder_trimmed", 5, true}, Closed{"cone_trimmed", 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Failures: nothing to do, a loop too short to march, and a node store
// that fills while the untrimmed grid is made (the driver stops at once:
// no element is made on missing nodes).
TEST(TessellateDrivers, FailureFlags) {
  empty_model();
  const int s = surf_fixture::store_square_plane(10);
  LOADCURSURF(s);
  int bnode[2000] = {1, 2, 1}, ends[1] = {2};
  float bu[2000] = {0.2f, 0.5f, 0.2f}, bv[2000] = {0.2f, 0.5f, 0.2f};
  int fa = -1, fatal = -1, fail = -1;
  const int none = 0, one = 1;
  tessellate_trimmed_surf(s, 1, bnode, none, ends, bu, bv, 0.05f, 2.0f, 0.2f, fa, fatal, fail);
  EXPECT_EQ(fa + fatal + fail, 0);
  EXPECT_EQ(NNODE, 0);
  tessellate_trimmed_surf(s, 1, bnode, one, ends, bu, bv, 0.05f, 2.0f, 0.2f, fa, fatal, fail);
  EXPECT_EQ(fatal, 0);
  EXPECT_EQ(fail, 1);
  EXPECT_EQ(NELEM, 0);

  NODECAP = 10;
  int fc = -1, ok = 0, count = 0;
  tessellate_untrimmed_surf(s, 1, 0.05f, 2.0f, 0.2f, fa, fail, fc, none, nullptr, ok, count);
  EXPECT_GE(fail, 1);
  EXPECT_EQ(fa + fc, 0);
  EXPECT_EQ(NELEM, 0) << "no element after the failure";
  NODECAP = NODE_SLOTS;
  const int unknown = 999;
  tessellate_untrimmed_surf(unknown, 1, 0.05f, 2.0f, 0.2f, fa, fail, fc, none, nullptr, ok, count);
  EXPECT_EQ(fail, 1);
}

// A pole whose doubled boundary points would pass the 2000 points of the
// rebuilt loops: the call fails with its flag and writes nothing beyond.
TEST(TessellateDrivers, PoleLoopsBeyondTheirCapacityFail) {
  empty_model();
  const int s = surf_fixture::store(circle_sweep(5, 0, 10));
  LOADCURSURF(s);
  Loops L;
  const int side = 500;  // 2000 points and the closing one
  for (int e = 0; e < 4; ++e)
    for (int k = 0; k < side; ++k) {
      const float t = float(k) / side;
      const float uv[4][2] = {{t, 0}, {1, t}, {1 - t, 1}, {0, 1 - t}};
      L.point(uv[e][0], uv[e][1], 0, 0, 0);
    }
  // Every point of the side v = 1 carries the pole node.
  for (size_t k = 0; k < L.node.size(); ++k)
    if (L.v[k] == 1) L.node[k] = L.node[size_t(2 * side)];
  L.close(0);
  const std::vector<int> nodes = L.node;
  std::vector<int> ends = L.end;
  L.node.resize(4000, -7), L.u.resize(4000, -7), L.v.resize(4000, -7);
  int fa = 0, fatal = 0, fail = 0;
  tessellate_trimmed_surf(s, 1, L.node.data(), 1, ends.data(), L.u.data(), L.v.data(), 0.05f, 2.0f, 0.2f, fa, fatal,
                          fail);
  EXPECT_EQ(fatal, 0);
  EXPECT_EQ(fail, 1);
  EXPECT_EQ(ends[0], int(nodes.size())) << "the loops are left as they were";
  EXPECT_TRUE(std::equal(nodes.begin(), nodes.end(), L.node.begin()));
  EXPECT_EQ(L.node[nodes.size()], -7);
  EXPECT_EQ(NELEM, 0);
}

}  // namespace
