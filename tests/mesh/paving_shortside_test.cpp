// The closing of a front loop at its one-segment side, case by case, on a
// plane surface (x = 10 u, y = 10 v). The loop runs from the short side
// nc1 -> nc2 up the right (nr, nr2), over a far part and down the left
// (nl2, nl); the distances across it against the size choose the case.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "mesh/paving/node_services.h"
#include "mesh/paving/paving_data.h"
#include "mesh/paving/short_side.h"
#include "mesh/surf_mesh_switches.h"
#include "paving_fixture.h"

namespace {

using namespace paving_fixture;

using Pt = std::pair<float, float>;

struct Loop {
  int nodes[40] = {}, type[40] = {};
  float u[40] = {}, v[40] = {}, cosl[40] = {}, seguv[40] = {};
  int n1 = 1, n2 = 0;
  // Points in model units, shifted into the surface.
  void add(Pt p, int t) {
    ++n2;
    const float pu = (p.first + 4) / 10, pv = (p.second + 1) / 10;
    nodes[n2] = bnode(pu, pv), u[n2] = pu, v[n2] = pv, type[n2] = t;
  }
};

TEST(PavingShortSide, CaseByDistancesAcrossTheLoop) {
  const int ns = plane();
  NOELDRAW = 1;
  ELEMTYPE2D = 0;
  ADAPTSIZE = 0;
  PAVEDEBUG = 0;
  struct Case {
    std::string name;
    Pt nl, nr, nl2, nr2;
    int nr_type;
    int quads, triangles, new_nodes;
  };
  // W = 1; nc1 = (0, 0), nc2 = (1, 0).
  const std::vector<Case> cases = {
      {"case 1: d11 below 1.6 W", {0, 1}, {1, 1}, {0, 2}, {1, 2}, 6, 1, 0, 0},
      {"case 2: d11 1.7 W, d22 below 2.4 W", {0, 1}, {1.7f, 1}, {0, 2}, {1.7f, 2}, 5, 1, 1, 1},
      {"case 3: d22 at least 2.4 W", {0, 1}, {2, 1}, {0, 2}, {2.5f, 2}, 5, 5, 0, 4},
      {"case 4: D12 shortest, above 1.5 W", {0, 1}, {2, 0.8f}, {0, 3}, {1.6f, 1.7f}, 5, 3, 0, 2},
      {"case 5: D12 shortest, at most 1.5 W", {0, 1}, {2, 0.8f}, {0, 3}, {1.3f, 1.4f}, 6, 1, 0, 0},
      {"case 6: D21 shortest, above 1.5 W", {-1, 0.8f}, {1, 1}, {-0.6f, 1.7f}, {1, 3}, 5, 3, 0, 2},
      {"case 7: D21 shortest, at most 1.5 W", {-1, 0.8f}, {1, 1}, {-0.3f, 1.4f}, {1, 3}, 6, 1, 0, 0},
      {"angle above 145 degrees at nc1: unchanged", {-2, 0.3f}, {1, 1}, {-2, 2}, {1, 2}, 5, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset();
    Loop l;
    l.add({0, 0}, 3);
    l.add({1, 0}, 3);
    l.add(c.nr, c.nr_type);
    l.add(c.nr2, 5);
    for (Pt far : {Pt{3, 5}, Pt{0.5f, 6}, Pt{-2, 5}}) l.add(far, 5);
    l.add(c.nl2, 5);
    l.add(c.nl, 5);
    const int before_nodes = NNODE, n2_in = l.n2;
    int nint = -1, err = -1;
    shortside(ns, l.nodes, l.n1, l.n2, l.u, l.v, l.type, l.cosl, l.seguv, 1, 1.0f, 1, 0, nint, err);
    EXPECT_EQ(err, 0);
    EXPECT_EQ(nint, 0);
    int quads = 0, tris = 0;
    for (int e = 1; e <= NELEM; ++e) {
      const int nn = ELNNODE(ELCODE[e]);
      if (nn == 0) continue;
      (nn == 4 ? quads : tris)++;
      EXPECT_GT(signed_area(e), 0.0f) << "element " << e;
    }
    EXPECT_EQ(quads, c.quads);
    EXPECT_EQ(tris, c.triangles);
    EXPECT_EQ(NNODE - before_nodes, c.new_nodes);
    if (c.quads + c.triangles == 0) {
      EXPECT_EQ(l.n2, n2_in);
    } else {
      EXPECT_LT(l.n2, n2_in);
    }
    // The loop keeps only live entries, each a node of the model.
    for (int k = l.n1; k <= l.n2; ++k) EXPECT_NE(NDMARK[l.nodes[k]], -1) << "entry " << k;
  }
}

TEST(PavingShortSide, SmallLoopsAndLongSides) {
  const int ns = plane();
  NOELDRAW = 1;
  ELEMTYPE2D = 0;
  ADAPTSIZE = 0;
  // A loop of three entries becomes a triangle on line 1 only.
  for (const int line : {1, 2}) {
    reset();
    Loop l;
    l.add({0, 0}, 3);
    l.add({1, 0}, 3);
    l.add({0.5f, 0.8f}, 3);
    int nint = 0, err = 0;
    shortside(ns, l.nodes, l.n1, l.n2, l.u, l.v, l.type, l.cosl, l.seguv, 1, 1.0f, line, 0, nint, err);
    EXPECT_EQ(NELEM, line == 1 ? 1 : 0) << "line " << line;
    EXPECT_EQ(l.n2, line == 1 ? l.n1 : 3);
  }
  // The shortest side has two segments: nothing is done.
  reset();
  Loop l;
  for (Pt p : {Pt{0, 0}, Pt{0.5f, 0}, Pt{1, 0}, Pt{1, 1}, Pt{1, 2}, Pt{0, 2}, Pt{0, 1}}) l.add(p, 5);
  l.type[1] = l.type[3] = 3;
  int nint = 0, err = 0;
  shortside(ns, l.nodes, l.n1, l.n2, l.u, l.v, l.type, l.cosl, l.seguv, 1, 1.0f, 1, 0, nint, err);
  EXPECT_EQ(NELEM, 0);
  EXPECT_EQ(l.n2, 7);
}

// A strip one element wide between side nodes is zipped up by repeated
// closings; at the corners of its far end the last five entries close
// with a triangle and a quad.
TEST(PavingShortSide, StripIsZippedUp) {
  const int ns = plane();
  NOELDRAW = 1;
  ELEMTYPE2D = 0;
  ADAPTSIZE = 0;
  reset();
  Loop l;
  l.add({0, 0}, 3);
  l.add({1, 0}, 3);
  for (int y = 1; y <= 4; ++y) l.add({1, float(y)}, 5);
  l.add({1, 5}, 3);
  l.add({0.5f, 5.5f}, 5);
  l.add({0, 5}, 3);
  for (int y = 4; y >= 1; --y) l.add({0, float(y)}, 5);
  int nint = 0, err = 0;
  shortside(ns, l.nodes, l.n1, l.n2, l.u, l.v, l.type, l.cosl, l.seguv, 1, 1.0f, 1, 0, nint, err);
  int quads = 0, tris = 0;
  for (int e = 1; e <= NELEM; ++e) {
    (ELNNODE(ELCODE[e]) == 4 ? quads : tris)++;
    EXPECT_GT(signed_area(e), 0.0f);
  }
  EXPECT_EQ(quads, 5);
  EXPECT_EQ(tris, 1);
  EXPECT_EQ(l.n2, l.n1);
}

}  // namespace
