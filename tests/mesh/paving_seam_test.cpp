// Seam closing at a sharp front entry, case by case, on a plane surface
// (x = 10 u, y = 10 v). The line: the apex n at the bottom, its neighbours
// npre and nxt above it at the angle given, then npre2 and nxt2, and a top
// far away.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "mesh/paving/node_services.h"
#include "mesh/paving/paving_data.h"
#include "mesh/paving/seam.h"
#include "mesh/surf_mesh_switches.h"
#include "paving_fixture.h"

namespace {

using namespace paving_fixture;

using Pt = std::pair<float, float>;
constexpr float K = 0.5f;  // model units per unit of the cases

struct Line {
  int nodes[40] = {}, type[40] = {};
  float u[40] = {}, v[40] = {}, cosl[40] = {}, seguv[40] = {};
  int n1 = 1, n2 = 0;
  bool fresh[40] = {};
  void add(Pt p, int t, bool is_new) {
    ++n2;
    u[n2] = (K * p.first + 5) / 10, v[n2] = (K * p.second + 1) / 10, type[n2] = t, fresh[n2] = is_new;
  }
  // The boundary nodes first, then the new ones.
  void make() {
    for (int pass = 0; pass < 2; ++pass)
      for (int k = 1; k <= n2; ++k)
        if (fresh[k] == (pass == 1)) nodes[k] = fresh[k] ? newnode(u[k], v[k]) : bnode(u[k], v[k]);
  }
};

// Neighbours at +-x on the height 5 for a full apex angle of deg degrees.
float half_width(float deg) { return 5 * std::tan(deg / 2 * 3.14159265f / 180); }

TEST(PavingSeam, DecisionByAngleAndDistances) {
  const int ns = plane();
  NOELDRAW = 1;
  ELEMTYPE2D = 0;
  ADAPTSIZE = 0;
  smin = 0;
  struct Case {
    std::string name;
    float deg;
    Pt npre2, nxt2;
    int pre_type;
    float size;  // in case units
    int quads, tris, dropped;
  };
  const std::vector<Case> cases = {
      {"26 degrees, short, dist above size: triangle", 25.8f, {-3, 10}, {3, 10}, 5, 1.0f, 0, 1, 0},
      {"26 degrees, short, dist within size: merge", 25.8f, {-3, 10}, {3, 10}, 5, 3.0f, 0, 0, 1},
      {"55 degrees: no seam", 55, {-3, 10}, {3, 10}, 5, 1.0f, 0, 0, 0},
      {"40 degrees, nxt2 near npre: quad over the next segment", 40, {-8, 24}, {1, 7}, 5, 1.0f, 1, 0, 0},
      {"40 degrees, npre2 near nxt: quad over the previous segment", 40, {-1, 7}, {8, 24}, 5, 1.0f, 1, 0, 0},
      {"corner neighbour, dist 0.39 size: merge", 25.8f, {-3, 10}, {3, 10}, 4, 2.2915f / 0.39f, 0, 0, 1},
      {"corner neighbour, dist 0.41 size: triangle", 25.8f, {-3, 10}, {3, 10}, 4, 2.2915f / 0.41f, 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset();
    const float a = half_width(c.deg);
    Line l;
    l.add({0, 0}, 2, false);
    l.add({a, 5}, 5, true);
    l.add(c.nxt2, 5, false);
    l.add({4, 13}, 5, false);
    l.add({-4, 13}, 5, false);
    l.add(c.npre2, 5, false);
    l.add({-a, 5}, c.pre_type, true);
    l.make();
    const int pre = l.nodes[7], nxt = l.nodes[2], n2_in = l.n2;
    int nint = -1, status = -1;
    seam(ns, l.nodes, l.n1, l.n2, l.u, l.v, l.type, l.cosl, l.seguv, 1, K * c.size, 1, 1, 0, nint, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(nint, 0);
    int quads = 0, tris = 0;
    for (int e = 1; e <= NELEM; ++e) {
      const auto nd = nodes_of(e);
      if (nd.empty()) continue;
      (nd.size() == 4 ? quads : tris)++;
      EXPECT_GT(signed_area(e), 0.0f) << "element " << e;
    }
    EXPECT_EQ(quads, c.quads);
    EXPECT_EQ(tris, c.tris);
    const int dropped = (NDMARK[pre] == -1) + (NDMARK[nxt] == -1);
    EXPECT_EQ(dropped, c.dropped);
    if (c.dropped == 1) {
      // The new neighbours merge at their midpoint, on the axis.
      const int kept = NDMARK[pre] == -1 ? nxt : pre;
      EXPECT_NEAR(NODXYZ[kept][0], 5.0f, 1e-4);
    }
    EXPECT_EQ(l.n2 < n2_in, c.quads + c.tris + c.dropped > 0);
  }
}

TEST(PavingSeam, SmallLinesAndVerySharpCorners) {
  const int ns = plane();
  NOELDRAW = 1;
  ELEMTYPE2D = 0;
  ADAPTSIZE = 0;
  int nint = 0, status = 0;
  // Three entries: one triangle whatever the angles; four: one quad.
  for (const int count : {3, 4}) {
    reset();
    Line l;
    const std::vector<Pt> pts = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
    for (int k = 0; k < count; ++k) l.add(pts[k], 3, false);
    l.make();
    seam(ns, l.nodes, l.n1, l.n2, l.u, l.v, l.type, l.cosl, l.seguv, 1, 1.0f, 0, 1, 0, nint, status);
    EXPECT_EQ(NELEM, 1);
    EXPECT_EQ(ELNNODE(ELCODE[1]), count);
    EXPECT_EQ(l.n2, l.n1);
  }
  // SEAMANGLE: a 25-degree corner is cut off when its neighbours lie
  // closer than 0.8 size, else left alone.
  for (const float size : {2.0f, 3.0f}) {
    reset();
    Line l;
    const float a = half_width(25);
    for (Pt p : {Pt{0, 0}, Pt{a, 5}, Pt{3, 10}, Pt{4, 13}, Pt{-4, 13}, Pt{-3, 10}, Pt{-a, 5}}) l.add(p, 5, false);
    l.type[1] = 1;
    l.make();
    SEAMANGLE(ns, l.nodes, l.n1, l.n2, l.u, l.v, l.type, l.cosl, l.seguv, 1, K * size, 0);
    const bool cut = 2 * a < 0.8f * size;
    EXPECT_EQ(NELEM, cut ? 1 : 0) << size;
    EXPECT_EQ(l.n2, cut ? 6 : 7);
  }
}

}  // namespace
