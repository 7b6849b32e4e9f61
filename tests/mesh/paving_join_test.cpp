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

struct NewFront {
  int nodes[PAVE_FRONT_CAP + 1] = {};
  float u[PAVE_FRONT_CAP + 1] = {}, v[PAVE_FRONT_CAP + 1] = {};
  int lt[PAVE_LINE_CAP + 1] = {}, inc[PAVE_LINE_CAP + 1] = {};
  int nl = 0, n = 0, nouter = 0;
  std::vector<int> line(int i) const { return {nodes + lt[i - 1] + 1, nodes + lt[i] + 1}; }
};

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
