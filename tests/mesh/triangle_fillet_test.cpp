// The three-cornered region mesher as the paving driver reaches it in the
// adaptive size mode: triangles with equal and unequal, even and odd side
// counts, a narrow fillet and a triangle on a curved surface, judged by the
// mesh checker against the exact surface (conforming, oriented as the
// loop, only the loop's edges free, the region's area); side counts that
// cannot be split are left to the paver; and three-cornered holes closed by
// the inner fill.
#include <gtest/gtest.h>

#include <Geom_Plane.hxx>
#include <gp_Pln.hxx>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/command_standins.h"
#include "base/messages.h"
#include "dieface/addendum_base.h"
#include "dieface/inner_fill.h"
#include "geometry/surf_fixture.h"
#include "mesh/paving/node_services.h"
#include "mesh/paving/paving_data.h"
#include "mesh/paving/paving_driver.h"
#include "mesh/mesh_cleanup.h"
#include "mesh/surf_mesh_switches.h"
#include "mesh_checker.h"
#include "mesher_fixture.h"
#include "model/nodes_elements.h"
#include "paving_fixture.h"

namespace {

using Pt = std::array<float, 2>;

std::vector<int> messages;
void log_msg(int n, const char*) { messages.push_back(n); }

// The (u, v) loop of the triangle a, b, c with n[0..2] equal segments on
// its sides a-b, b-c, c-a.
std::vector<Pt> triangle_loop(Pt a, Pt b, Pt c, std::array<int, 3> n) {
  const Pt p[3] = {a, b, c};
  std::vector<Pt> out;
  for (int s = 0; s < 3; ++s) {
    const Pt q = p[s], r = p[(s + 1) % 3];
    for (int k = 0; k < n[size_t(s)]; ++k)
      out.push_back({q[0] + (r[0] - q[0]) * float(k) / float(n[size_t(s)]),
                     q[1] + (r[1] - q[1]) * float(k) / float(n[size_t(s)])});
  }
  return out;
}

// What one run made.
struct FilletRun {
  int status = -1, tris = 0, quads = 0, turned = 0;
  bool reached = false;
  mesh_check::Report report;
  int made_nodes = 0, made_elems = 0;
};

// Paves the loop (counter-clockwise in (u, v)) on surface ns in the adaptive size mode at the given size, boundary nodes
// at the surface's points. occ: the exact surface for the judge.
FilletRun pave_triangle(int ns, const std::vector<Pt>& loop, float size, const Handle(Geom_Surface) & occ) {
  paving_fixture::start_case(1);
  const float kept_max = sizemax, kept_min = smin;
  sizemax = 2 * size, smin = size / 10;
  static int nbdy[PAVE_FRONT_CAP + 1], loopend[PAVE_LOOP_CAP + 1];
  static float u[PAVE_FRONT_CAP + 1], v[PAVE_FRONT_CAP + 1];
  std::vector<std::pair<int, int>> segments;
  std::set<int> nodes;
  const int n = int(loop.size());
  for (int p = 1; p <= n; ++p) {
    u[p] = loop[size_t(p - 1)][0], v[p] = loop[size_t(p - 1)][1];
    float xyz[3];
    int st = 0;
    pave_surface_point(ns, u[p], v[p], xyz, st);
    EXPECT_EQ(st, 0);
    nbdy[p] = paving_fixture::bnode(0, 0);
    for (int k = 0; k < 3; ++k) NODXYZ[nbdy[p]][k] = xyz[k];
    BDYU[NBDYCNT] = u[p], BDYV[NBDYCNT] = v[p];
    nodes.insert(nbdy[p]);
  }
  BDYINDEXRESET();
  for (int p = 1; p <= n; ++p) segments.push_back({nbdy[p], nbdy[p % n + 1]});
  nbdy[n + 1] = nbdy[1], u[n + 1] = u[1], v[n + 1] = v[1];
  loopend[1] = n + 1;
  const int elem0 = NELEM, node0 = NNODE;
  FilletRun r;
  const float sizes[4] = {size, size, size, size};
  int onesurf = 1, sizemode = 0;
  testing::internal::CaptureStdout();
  PAVEREGION(ns, nbdy, loopend, 1, u, v, sizes, 1, 1, onesurf, sizemode, r.status);
  r.reached = testing::internal::GetCapturedStdout().find("in triangle fillet mesh, ns = " + std::to_string(ns)) !=
              std::string::npos;
  sizemax = kept_max, smin = kept_min;
  ADAPTSIZE = 0;
  r.made_nodes = NNODE - node0, r.made_elems = NELEM - elem0;
  std::vector<mesh_check::Elem> elems;
  double loop_area = 0;
  for (int p = 1; p <= n; ++p) loop_area += double(u[p]) * v[p + 1] - double(u[p + 1]) * v[p];
  for (int e = elem0 + 1; e <= NELEM; ++e) {
    mesh_check::Elem el;
    el.count = ELNNODE(ELCODE[e]);
    if (el.count == 0) continue;
    double a = 0;
    for (int k = 0; k < el.count; ++k) {
      el.n[size_t(k)] = ELEMREC[e][2 + k];
      nodes.insert(el.n[size_t(k)]);
    }
    // Its turning in (u, v) against the loop's.
    for (int k = 0; k < el.count; ++k) {
      float ua = 0, va = 0, ub = 0, vb = 0;
      int st = 0;
      GETNODEUV(el.n[size_t(k)], ua, va, st);
      GETNODEUV(el.n[size_t((k + 1) % el.count)], ub, vb, st);
      a += double(ua) * vb - double(ub) * va;
    }
    if (a * loop_area <= 0) ++r.turned;
    (el.count == 4 ? r.quads : r.tris)++;
    elems.push_back(el);
  }
  r.report = mesh_check::check(
      elems, segments, nodes, [](int k) { return std::array<float, 3>{NODXYZ[k][0], NODXYZ[k][1], NODXYZ[k][2]}; },
      occ);
  return r;
}

// The area of the (u, v) triangle a, b, c on the surface: the surface
// element |Su x Sv| summed over 40 x 40 sub-triangles at their centroids.
double surface_area(const Handle(Geom_Surface) & s, Pt a, Pt b, Pt c) {
  const int m = 40;
  double total = 0;
  const double j = std::fabs(double(b[0] - a[0]) * (c[1] - a[1]) - double(c[0] - a[0]) * (b[1] - a[1])) / 2;
  for (int i = 0; i < m; ++i)
    for (int k = 0; i + k < m; ++k)
      for (int up = 0; up < (i + k < m - 1 ? 2 : 1); ++up) {
        const double x = (i + (up ? 2.0 : 1.0) / 3) / m, y = (k + (up ? 2.0 : 1.0) / 3) / m;
        const double pu = a[0] + x * (b[0] - a[0]) + y * (c[0] - a[0]), pv = a[1] + x * (b[1] - a[1]) + y * (c[1] - a[1]);
        gp_Pnt p;
        gp_Vec du, dv;
        s->D1(pu, pv, p, du, dv);
        total += du.Crossed(dv).Magnitude() * j / (m * m);
      }
  return total;
}

// Triangles on the plane x = 10 u, y = 10 v: each is meshed completely by
// the three-cornered mesher, quads only for an even count of segments and
// one triangle for an odd count, the elements turning the loop's way round.
TEST(TriangleFillet, TrianglesOfAPlane) {
  struct Case {
    const char* name;
    Pt a, b, c;
    std::array<int, 3> n;
    float size;
  } cases[] = {
      {"equilateral, 6 a side", {0.1f, 0.1f}, {0.7f, 0.1f}, {0.4f, 0.1f + 0.3f * 1.7320508f}, {6, 6, 6}, 1},
      {"equilateral, 5 a side", {0.1f, 0.1f}, {0.6f, 0.1f}, {0.35f, 0.1f + 0.25f * 1.7320508f}, {5, 5, 5}, 1},
      {"right triangle 4, 3, 5", {0.1f, 0.1f}, {0.5f, 0.1f}, {0.1f, 0.4f}, {4, 5, 3}, 1},
      {"right triangle 4, 3, 4", {0.1f, 0.1f}, {0.5f, 0.1f}, {0.1f, 0.4f}, {4, 4, 3}, 1.1f},
      {"isosceles of 8, 8 and a base of 4", {0.1f, 0.1f}, {0.5f, 0.1f}, {0.3f, 0.9f}, {4, 8, 8}, 1},
      {"isosceles of 7, 7 and a base of 3", {0.1f, 0.1f}, {0.4f, 0.1f}, {0.25f, 0.8f}, {3, 7, 7}, 1},
      {"narrow fillet 12, 12 and a base of 2", {0.1f, 0.1f}, {0.16f, 0.1f}, {0.13f, 0.9f}, {2, 12, 12}, 0.6f},
      {"narrow fillet 12, 12 and a base of 3", {0.1f, 0.1f}, {0.16f, 0.1f}, {0.13f, 0.9f}, {3, 12, 12}, 0.6f},
  };
  const Handle(Geom_Surface) plane = new Geom_Plane(gp_Pln());
  for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      const int ns = paving_fixture::plane();
      const FilletRun r = pave_triangle(ns, triangle_loop(c.a, c.b, c.c, c.n), c.size, plane);
      ASSERT_TRUE(r.reached);
      EXPECT_EQ(r.status, 0);
      EXPECT_TRUE(r.report.conforming()) << r.report.text();
      EXPECT_EQ(r.turned, 0) << r.report.text();
      EXPECT_EQ(r.report.normal_flips, 0) << r.report.text();
      const double exact = 50.0 * std::fabs(double(c.b[0] - c.a[0]) * (c.c[1] - c.a[1]) -
                                            double(c.c[0] - c.a[0]) * (c.b[1] - c.a[1]));
      EXPECT_NEAR(r.report.area, exact, 1e-4 * exact);
      EXPECT_EQ(r.tris, (c.n[0] + c.n[1] + c.n[2]) % 2);
      // No corner sharper than the region's own sharpest.
      const Pt q[3] = {c.a, c.b, c.c};
      double sharpest = 180;
      for (int k = 0; k < 3; ++k) {
        const Pt o = q[k], x = q[(k + 1) % 3], y = q[(k + 2) % 3];
        const double dot = double(x[0] - o[0]) * (y[0] - o[0]) + double(x[1] - o[1]) * (y[1] - o[1]);
        sharpest = std::min(sharpest, std::acos(dot / (std::hypot(x[0] - o[0], x[1] - o[1]) *
                                                       std::hypot(y[0] - o[0], y[1] - o[1]))) * 180 / M_PI);
      }
      std::printf("[ figures ] %s: %s\n", c.name, r.report.text().c_str());
      EXPECT_GT(r.report.min_angle, std::min(sharpest, 30.0) - 0.5) << r.report.text();
    }
}

// A triangle straight in (u, v) on a wavy B-spline surface: every new node
// on the surface, the mesh close to it and its area the region's.
TEST(TriangleFillet, ATriangleOnACurvedSurface) {
  surf_fixture::reset_store();
  NODECAP = ELEMCAP = 100000;
  const surf_fixture::Surf wavy = surf_fixture::wavy(6, 5, 3, 3, false);
  const int ns = surf_fixture::store(wavy);
  const Handle(Geom_Surface) occ = surf_fixture::occ(wavy);
  const Pt a = {0.15f, 0.1f}, b = {0.85f, 0.2f}, c = {0.4f, 0.9f};
  for (std::array<int, 3> n : {std::array<int, 3>{8, 8, 8}, std::array<int, 3>{8, 8, 7}}) {
    SCOPED_TRACE(std::to_string(n[0] + n[1] + n[2]) + " segments");
    const FilletRun r = pave_triangle(ns, triangle_loop(a, b, c, n), 1, occ);
    ASSERT_TRUE(r.reached);
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.report.conforming()) << r.report.text();
    EXPECT_EQ(r.turned, 0) << r.report.text();
    EXPECT_EQ(r.report.normal_flips, 0) << r.report.text();
    EXPECT_LT(r.report.max_deviation, 0.05) << r.report.text();
    for (int k = NNODE - r.made_nodes + 1; k <= NNODE; ++k) {
      float pu = 0, pv = 0, p[3];
      int st = 0;
      GETNODEUV(k, pu, pv, st);
      pave_surface_point(ns, pu, pv, p, st);
      EXPECT_LT(std::hypot(p[0] - NODXYZ[k][0], p[1] - NODXYZ[k][1], p[2] - NODXYZ[k][2]), 1e-4) << "node " << k;
    }
    const double exact = surface_area(occ, a, b, c);
    EXPECT_NEAR(r.report.area, exact, 0.01 * exact) << r.report.text();
  }
}

// Counts where one side has as many segments as the two others together:
// no patches fit, the three-cornered mesher makes nothing and says so, and
// the paver meshes the region instead.
TEST(TriangleFillet, CountsThatDoNotSplitAreLeftToThePaver) {
  const Handle(Geom_Surface) plane = new Geom_Plane(gp_Pln());
  const int ns = paving_fixture::plane();
  const std::vector<Pt> loop = triangle_loop({0.1f, 0.1f}, {0.9f, 0.1f}, {0.5f, 0.5f}, {8, 4, 4});
  {
    // The mesher alone.
    paving_fixture::start_case(1);
    std::vector<int> nodes(1, 0);
    std::vector<float> u(1, 0), v(1, 0);
    for (const Pt& p : loop) nodes.push_back(paving_fixture::bnode(p[0], p[1])), u.push_back(p[0]), v.push_back(p[1]);
    const int corners[4] = {0, 1, 9, 13}, n = int(loop.size());
    int status = 0;
    testing::internal::CaptureStdout();
    mesh_triangle_fillet(ns, nodes.data(), 1, n, u.data(), v.data(), 3, corners, 1, 1, status);
    const std::string console = testing::internal::GetCapturedStdout();
    EXPECT_NE(console.find("sides of 8, 4 and 4 segments do not split"), std::string::npos) << console;
    EXPECT_EQ(status, 1);
    EXPECT_EQ(NELEM, 0);
    EXPECT_EQ(NNODE, n);
    ADAPTSIZE = 0;
  }
  const FilletRun r = pave_triangle(ns, loop, 1.5f, plane);
  ASSERT_TRUE(r.reached);
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(r.report.conforming()) << r.report.text();
  EXPECT_EQ(r.turned, 0) << r.report.text();
  EXPECT_NEAR(r.report.area, 16.0, 1e-3) << r.report.text();
}

// Three-cornered holes in a ring of quads, closed by the inner fill in the
// adaptive size mode (what a free-form surface mesh leaves set): the hole
// goes to the three-cornered mesher (or, when its counts do not split, to
// the paver), which closes it on the hole's own nodes, the only free edges
// left being the ring's outer ones.
TEST(TriangleFillet, TheInnerFillClosesAThreeCorneredHole) {
  struct Case {
    const char* name;
    Pt a, b, c;
    std::array<int, 3> n;
  } cases[] = {{"equilateral hole of side 40, 8 a side", {0, 0}, {40, 0}, {20, 34.641f}, {8, 8, 8}},
               {"equilateral hole of side 35, 7 a side", {0, 0}, {35, 0}, {17.5f, 30.311f}, {7, 7, 7}},
               {"right-angled hole whose counts do not split (paved)", {0, 0}, {40, 0}, {20, 20}, {8, 4, 4}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mesher_fixture::reset_one_part_model("PLATE");
    messages.clear();
    MSGSVC.print_msg = log_msg;
    // The hole's nodes, and a ring of quads around it out to the triangle
    // scaled by 2 about its centroid.
    const std::vector<Pt> hole = triangle_loop(c.a, c.b, c.c, c.n);
    const float cx = (c.a[0] + c.b[0] + c.c[0]) / 3, cy = (c.a[1] + c.b[1] + c.c[1]) / 3;
    std::vector<int> in, out;
    for (const Pt& p : hole) {
      const double q[3] = {p[0], p[1], 0}, r[3] = {2 * p[0] - cx, 2 * p[1] - cy, 0};
      in.push_back(append_model_node(q)), out.push_back(append_model_node(r));
    }
    const size_t n = hole.size();
    for (size_t i = 0; i < n; ++i) append_quad_elem(in[i], out[i], out[(i + 1) % n], in[(i + 1) % n], 1);
    const int elem0 = NELEM;
    ADAPTSIZE = 1;
    testing::internal::CaptureStdout();
    const int filled = auto_fill_all_holes(1, -1);
    const std::string console = testing::internal::GetCapturedStdout();
    ADAPTSIZE = 0;
    reset_message_service();
    EXPECT_EQ(filled, 1);
    EXPECT_NE(console.find("in triangle fillet mesh, ns = "), std::string::npos);
    EXPECT_EQ(std::count(messages.begin(), messages.end(), MSG_NOT_AVAILABLE), 0);
    mesher_fixture::MeshRun all;
    all.first_elem = 1, all.last_elem = NELEM;
    std::vector<mesh_check::Elem> elems = all.elems();
    elems.erase(std::remove_if(elems.begin(), elems.end(), [](const mesh_check::Elem& e) { return e.count == 0; }),
                elems.end());
    std::set<std::pair<int, int>> outer, left;
    for (size_t i = 0; i < n; ++i) outer.insert(std::minmax(out[i], out[(i + 1) % n]));
    for (const auto& e : mesh_check::free_edges(elems)) left.insert(std::minmax(e.first, e.second));
    EXPECT_EQ(left, outer);
    std::set<int> used;
    for (const auto& e : elems) used.insert(e.n.begin(), e.n.begin() + e.count);
    const mesh_check::Report whole = mesh_check::check(
        elems, std::vector<std::pair<int, int>>(outer.begin(), outer.end()), used,
        [](int k) { return std::array<float, 3>{NODXYZ[k][0], NODXYZ[k][1], NODXYZ[k][2]}; }, Handle(Geom_Surface)());
    EXPECT_TRUE(whole.conforming()) << whole.text();
    // Sides of n segments make three patches of n/2 x n/2 quads.
    const int half = (c.n[0] + c.n[1] + c.n[2]) / 6;
    if (c.n[0] == c.n[1] && c.n[0] % 2 == 0) EXPECT_EQ(NELEM - elem0, 3 * half * half);
    else EXPECT_GT(NELEM, elem0);
  }
}

}  // namespace
