// The paving driver on whole regions of a plane surface (x = 10 u,
// y = 10 v), judged by the mesh checker: conformity with the boundary,
// one orientation, no degenerate element, the area of the region, node
// element lists equal to a rebuild from the element table, and a clear
// status for a front that cannot be paved.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "mesh/paving/node_services.h"
#include "mesh/paving/paving_data.h"
#include "mesh/paving/paving_driver.h"
#include "mesh/surf_mesh_switches.h"
#include "mesh_checker.h"
#include "paving_fixture.h"

namespace {

using namespace paving_fixture;
using Pt = std::pair<float, float>;

// The corners of a polygon, each side divided into pieces of about size.
std::vector<Pt> divided(const std::vector<Pt>& corners, float size) {
  std::vector<Pt> out;
  for (size_t i = 0; i < corners.size(); ++i) {
    const Pt a = corners[i], b = corners[(i + 1) % corners.size()];
    const float len = std::hypot(b.first - a.first, b.second - a.second);
    const int n = std::max(1, int(std::lround(len / size)));
    for (int k = 0; k < n; ++k)
      out.push_back({a.first + (b.first - a.first) * k / n, a.second + (b.second - a.second) * k / n});
  }
  return out;
}

std::vector<Pt> circle(float cx, float cy, float r, int n) {
  std::vector<Pt> out;
  for (int k = 0; k < n; ++k) {
    const float t = 2 * 3.14159265f * k / n;
    out.push_back({cx + r * std::cos(t), cy + r * std::sin(t)});
  }
  return out;
}

float polygon_area(const std::vector<Pt>& p) {
  float a = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const Pt q = p[i], r = p[(i + 1) % p.size()];
    a += q.first * r.second - r.first * q.second;
  }
  return 0.5f * a;
}

struct Result {
  int status = -1, tris = 0, quads = 0;
  mesh_check::Report report;
  float area = 0;
  bool lists_match = true;
  std::string message;
};

// Paves the loops (the first outer, counter-clockwise; the others holes,
// clockwise) given in model units.
Result pave_loops(const std::vector<std::vector<Pt>>& loops, float size) {
  const int ns = plane();
  NOELDRAW = 1;
  ELEMTYPE2D = 0;
  PAVESPLIT = 0;
  ADAPTSIZE = 0;
  reset();
  static int nbdy[PAVE_FRONT_CAP + 1], loopend[PAVE_LOOP_CAP + 1];
  static float u[PAVE_FRONT_CAP + 1], v[PAVE_FRONT_CAP + 1];
  std::vector<std::pair<int, int>> segments;
  std::set<int> nodes;
  int p = 0;
  for (size_t k = 0; k < loops.size(); ++k) {
    const int first = p + 1;
    for (auto [x, y] : loops[k]) {
      ++p;
      nbdy[p] = bnode(x / 10, y / 10), u[p] = x / 10, v[p] = y / 10;
      nodes.insert(nbdy[p]);
    }
    for (int q = first; q < p; ++q) segments.push_back({nbdy[q], nbdy[q + 1]});
    segments.push_back({nbdy[p], nbdy[first]});
    ++p;
    nbdy[p] = nbdy[first], u[p] = u[first], v[p] = v[first];
    loopend[k + 1] = p;
  }
  const int elem0 = NELEM;
  Result r;
  const float sizes[4] = {size, size, size, size};
  int onesurf = 1, sizemode = 0;
  std::vector<std::string> texts;
  PAVEREGION(ns, nbdy, loopend, int(loops.size()), u, v, sizes, 1, 1, onesurf, sizemode, r.status);
  std::vector<mesh_check::Elem> elems;
  for (int e = elem0 + 1; e <= NELEM; ++e) {
    const int nn = ELNNODE(ELCODE[e]);
    if (nn == 0) continue;
    mesh_check::Elem el;
    el.count = nn;
    for (int k = 0; k < nn; ++k) el.n[size_t(k)] = ELEMREC[e][2 + k];
    elems.push_back(el);
    (nn == 4 ? r.quads : r.tris)++;
  }
  for (int n = NUMN0 + 1; n <= NNODE; ++n)
    if (NDMARK[n] != -1) nodes.insert(n);
  r.report = mesh_check::check(
      elems, segments, nodes,
      [](int n) { return std::array<float, 3>{NODXYZ[n][0], NODXYZ[n][1], NODXYZ[n][2]}; }, nullptr);
  r.area = float(r.report.area);
  if (getenv("PAVE_DUMP") && !r.report.conforming()) {
    std::map<std::pair<int, int>, std::vector<int>> edges;
    for (int e = elem0 + 1; e <= NELEM; ++e) {
      const int nn = ELNNODE(ELCODE[e]);
      for (int k = 0; k < nn; ++k) {
        int a = ELEMREC[e][2 + k], b = ELEMREC[e][2 + (k + 1) % nn];
        edges[{std::min(a, b), std::max(a, b)}].push_back(e);
      }
    }
    std::set<std::pair<int, int>> seg;
    for (auto [a, b] : segments) seg.insert({std::min(a, b), std::max(a, b)});
    for (auto& [k, v] : edges)
      if ((v.size() == 1 && !seg.count(k)) || v.size() > 2) {
        std::printf("edge %d-%d (%.2f,%.2f)-(%.2f,%.2f) in", k.first, k.second, NODXYZ[k.first][0], NODXYZ[k.first][1],
                    NODXYZ[k.second][0], NODXYZ[k.second][1]);
        for (int e : v) std::printf(" %d", e);
        std::printf("\n");
      }
    for (int e = elem0 + 1; e <= NELEM; ++e) {
      std::printf("el %d:", e);
      for (int k = 0; k < ELNNODE(ELCODE[e]); ++k) std::printf(" %d", ELEMREC[e][2 + k]);
      std::printf("\n");
    }
  }
  // The node element lists against the element table.
  for (int n : nodes) {
    std::set<int> listed, used;
    int count = 0, list[10];
    NODEELEMS(n, count, list);
    listed.insert(list, list + count);
    for (int e = elem0 + 1; e <= NELEM; ++e) {
      const int nn = ELNNODE(ELCODE[e]);
      for (int k = 0; k < nn; ++k)
        if (ELEMREC[e][2 + k] == n) used.insert(e);
    }
    if (!NODELISTSPILLED(n) && listed != used) r.lists_match = false;
  }
  return r;
}

TEST(PavingRegion, RegionsOfAPlane) {
  struct Case {
    std::string name;
    std::vector<std::vector<Pt>> loops;
    float size;
  };
  const std::vector<Case> cases = {
      {"4 x 4 square", {divided({{1, 1}, {5, 1}, {5, 5}, {1, 5}}, 1)}, 1},
      {"8 x 3 rectangle", {divided({{1, 1}, {9, 1}, {9, 4}, {1, 4}}, 1)}, 1},
      {"L-shape", {divided({{1, 1}, {7, 1}, {7, 4}, {4, 4}, {4, 7}, {1, 7}}, 1)}, 1},
      {"disc", {circle(5, 5, 3, 24)}, 0.785f},
      {"trapezoid of 5 against 9 nodes", {divided({{1, 1}, {9, 1}, {7, 4}, {3, 4}}, 1)}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Result r = pave_loops(c.loops, c.size);
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.report.conforming()) << r.report.text();
    EXPECT_EQ(r.report.normal_flips, 0) << r.report.text();
    float exact = 0;
    for (const auto& l : c.loops) exact += polygon_area(l);
    EXPECT_NEAR(r.area, exact, 0.005f * exact) << r.report.text();
    EXPECT_TRUE(r.lists_match);
    EXPECT_GT(r.quads, 2 * r.tris) << r.report.text();
  }
}

}  // namespace
