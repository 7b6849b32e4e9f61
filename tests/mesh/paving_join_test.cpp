// A row that runs into its own line is pinched into new lines, on a plane
// surface (x = 10 u, y = 10 v).
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "mesh/paving/node_services.h"
#include "mesh/paving/paving_data.h"
#include "mesh/paving/row_join.h"
#include "mesh/surf_mesh_switches.h"
#include "paving_fixture.h"

namespace {

using namespace paving_fixture;

TEST(PavingJoin, IntersectPinchesTheChain) {
  const int ns = plane();
  NOELDRAW = 1;
  ELEMTYPE2D = 0;
  // The chain round a 4 x 1 strip whose entry 8 dips towards the bottom.
  struct Case {
    std::string name;
    std::pair<float, float> dip;
    int nep;
    std::vector<std::vector<int>> lines;  // chain entries; 0 stands for the kept crossing node
  };
  const std::vector<Case> cases = {
      {"far along the chain: two lines", {2.05f, 0.1f}, 3, {{1, 2, 0, 9, 10, 1}, {0, 4, 5, 6, 7, 0}}},
      {"next to the crossed segment: one line", {3.9f, 0.95f}, 6, {{1, 2, 3, 4, 5, 0, 9, 10, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset();
    // A front line inside the strip, for the nesting of the new lines.
    const int h1 = bnode(0.42f, 0.13f), h2 = bnode(0.46f, 0.13f), h3 = bnode(0.44f, 0.16f);
    const int far1 = bnode(0.1f, 0.9f);
    const std::vector<std::pair<float, float>> pts = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0},
                                                       {4, 1}, {3, 1}, c.dip, {1, 1}, {0, 1}};
    int nrow[12] = {};
    for (int k = 0; k < 10; ++k) nrow[k + 1] = newnode(0.1f + pts[k].first / 10, 0.1f + pts[k].second / 10);
    const int nod = nrow[8];
    elem(ns, {nrow[7], far1, nod});  // the crossing node has an element
    // Front: line 1 the outer line (its entries do not matter here), line
    // 2 the hole (2.5 .. 3.5 x 0.2 .. 0.3 in model units, inside the strip).
    int fnodes[12] = {0, nrow[1], nrow[2], nrow[1], h1, h2, h3, h1};
    float fu[12] = {}, fv[12] = {};
    for (int p = 1, st = 0; p <= 7; ++p) GETNODEUV(fnodes[p], fu[p], fv[p], st);
    const int lt[3] = {0, 3, 7};
    int inc[3] = {0, -1, 1};
    NewFront g;
    int mp = 10, nlap = 8, nod_in = nod, nb2 = 0;
    intersect(ns, nrow, mp, nlap, nod_in, c.nep, g.nodes, g.u, g.v, g.lt, g.nl, 1, nb2, inc, g.inc, g.nouter, 1,
              fnodes, fu, fv, lt, 2);
    ASSERT_GE(g.nl, int(c.lines.size()));
    for (size_t i = 0; i < c.lines.size(); ++i) {
      std::vector<int> want;
      for (int k : c.lines[i]) want.push_back(k == 0 ? nod : nrow[k]);
      EXPECT_EQ(g.line(int(i) + 1), want) << "line " << i + 1;
    }
    EXPECT_EQ(nb2, g.lt[g.nl]);
    EXPECT_EQ(NDMARK[nrow[c.nep]], -1);  // merged into the crossing node
    // The hole lies inside the strip's remaining part: taken over.
    if (c.lines.size() == 2) {
      EXPECT_EQ(g.nl, 3);
      EXPECT_EQ(g.inc[1], 0);
      EXPECT_EQ(g.inc[2], -1);
      EXPECT_EQ(g.line(3), (std::vector<int>{h1, h2, h3, h1}));
      EXPECT_EQ(g.inc[3], 2);
      EXPECT_EQ(inc[2], -10);
    }
  }
}

}  // namespace

namespace {

// A row of the outer line reaches a hole: the outer chain and the hole
// become one line that runs round both, through the meeting node.
TEST(PavingJoin, JoinRowWithAHole) {
  const int ns = plane();
  NOELDRAW = 1;
  ELEMTYPE2D = 0;
  reset();
  // The hole (front line 2), clockwise, its first segment facing the row.
  const std::vector<std::pair<float, float>> hole = {{0.4f, 0.4f}, {0.4f, 0.6f}, {0.6f, 0.6f}, {0.6f, 0.4f}};
  int fnodes[16] = {};
  float fu[16] = {}, fv[16] = {};
  int p = 0;
  const int outer[4] = {bnode(0.1f, 0.1f), bnode(0.9f, 0.1f), bnode(0.9f, 0.9f), bnode(0.1f, 0.9f)};
  for (int k = 0; k < 4; ++k) ++p, fnodes[p] = outer[k], fu[p] = BDYU[NBDYCNT - 3 + k], fv[p] = BDYV[NBDYCNT - 3 + k];
  ++p, fnodes[p] = fnodes[1], fu[p] = fu[1], fv[p] = fv[1];
  for (auto [u, v] : hole) ++p, fnodes[p] = bnode(u, v), fu[p] = u, fv[p] = v;
  ++p, fnodes[p] = fnodes[6], fu[p] = fu[6], fv[p] = fv[6];
  const int lt[3] = {0, 5, 10};
  const int inc[3] = {0, -1, 1};
  // The chain: the outer corners and the row that came in from the left.
  int nrow[10] = {0, outer[0], outer[1], outer[2], outer[3]};
  nrow[5] = newnode(0.25f, 0.55f);
  nrow[6] = newnode(0.38f, 0.5f);
  nrow[7] = newnode(0.25f, 0.45f);
  const int X = nrow[6];
  NewFront g;
  int mp = 7, nlap = 6, nod = X, nb2 = 0;
  const int nep = 6;  // the hole's segment (0.4, 0.4) - (0.4, 0.6)
  JOINROW(ns, nrow, mp, nlap, nod, 4, 2, nep, g.nodes, g.u, g.v, g.lt, g.nl, 1, 1.0f, nb2, inc, g.inc, g.nouter, 1,
          fnodes, fu, fv, lt, 2);
  ASSERT_EQ(g.nl, 1);
  const int M = fnodes[6];
  EXPECT_EQ(NDMARK[X], -1);  // merged into the hole's node
  EXPECT_EQ(g.line(1), (std::vector<int>{nrow[7], outer[0], outer[1], outer[2], outer[3], nrow[5], M, fnodes[7],
                                         fnodes[8], fnodes[9], M, nrow[7]}));
  EXPECT_EQ(g.inc[1], 0);
  EXPECT_EQ(nb2, 12);
  EXPECT_FLOAT_EQ(g.u[7], 0.4f);
}

}  // namespace
