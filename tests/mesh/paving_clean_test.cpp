// The element clean-up of paving passes and the smoothing of paved nodes,
// on hand-built meshes of a plane surface (x = 10 u, y = 10 v).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "mesh/pave_elem_clean.h"
#include "mesh/paving/node_services.h"
#include "mesh/paving/paving_data.h"
#include "mesh/paving/smoothing.h"
#include "mesh/surf_mesh_switches.h"
#include "paving_fixture.h"

namespace {

using namespace paving_fixture;

bool deleted(int e) { return ELNNODE(ELCODE[e]) == 0 && ELEMREC[e][0] == 0; }

// A quad of new nodes at the model points given (z = 0).
int quad_at(int ns, std::vector<std::pair<float, float>> pts) {
  std::vector<int> nodes;
  for (auto [x, y] : pts) nodes.push_back(newnode(x / 10, y / 10));
  return elem(ns, nodes);
}

TEST(PavingClean, CheckModeAndWrongCounts) {
  const int ns = plane();
  NOELDRAW = 1;
  ELEMTYPE2D = 0;
  struct Case {
    std::string name;
    std::vector<std::pair<float, float>> pts;
    float size;
    int mode, status;
  };
  const std::vector<Case> cases = {
      {"unit square, size 1", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1.0f, 4, 0},
      {"unit square, size 10: short diagonals", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 10.0f, 4, 1},
      {"a corner of 160 degrees", {{0, 0}, {2, 0}, {3, 0.36397f}, {0, 2}}, 1.0f, 4, 1},
      {"arrow head (reflex corner)", {{0, 0}, {2, 1}, {4, 0}, {2, 3}}, 1.0f, 4, 1},
      {"needle corner below 10 degrees", {{0, 0}, {4, 0}, {4.1f, 0.3f}, {2, 0.25f}}, 1.0f, 4, 1},
      {"mode 2 on a triangle", {{0, 0}, {1, 0}, {0, 1}}, 1.0f, 2, 1},
      {"mode 4 on a triangle", {{0, 0}, {1, 0}, {0, 1}}, 1.0f, 4, 1},
      {"mode 3 on a quad", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1.0f, 3, 1},
      {"two nodes", {{0, 0}, {1, 0}}, 1.0f, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset();
    const int e = quad_at(ns, c.pts);
    const auto before = nodes_of(e);
    int status = -1;
    CLEANPAVEELEM(ns, e, c.size, c.mode, status);
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(nodes_of(e), before);
    EXPECT_EQ(NELEM, 1);
  }
}

TEST(PavingClean, CoincidentNodes) {
  NELEM = 0;
  struct Case {
    std::vector<int> nodes;
    int status;
    std::vector<int> after;
  };
  const std::vector<Case> cases = {
      {{5, 5, 7, 9}, 2, {5, 7, 9}}, {{5, 7, 7, 9}, 2, {5, 7, 9}}, {{5, 7, 9, 9}, 2, {5, 7, 9}},
      {{5, 7, 5, 9}, 1, {}},        {{5, 5, 9, 9}, 1, {}},        {{5, 7, 7}, 1, {}},
      {{5, 7, 9, 11}, 0, {5, 7, 9, 11}},
  };
  for (const Case& c : cases) {
    const int e = ++NELEM;
    ELEMREC[e][0] = 1, ELEMREC[e][1] = 1;
    int nn = int(c.nodes.size()), list[4] = {};
    for (int k = 0; k < nn; ++k) list[k] = ELEMREC[e][2 + k] = c.nodes[k];
    SETELCODE(ELCODE[e], ELT_SHELL, 3, nn, 0, 0, 0);
    int status = -1;
    CHKCOINCNODES(e, list, nn, 3, status, 1);
    EXPECT_EQ(status, c.status) << c.nodes[0] << c.nodes[1] << c.nodes[2];
    if (c.after.empty()) {
      EXPECT_TRUE(deleted(e));
    } else {
      EXPECT_EQ(nodes_of(e), c.after);
      EXPECT_EQ(ELPART(ELCODE[e]), 3);
    }
  }
}

TEST(PavingClean, RepairsCollapseSplitAndCombine) {
  const int ns = plane();
  NOELDRAW = 1;
  ELEMTYPE2D = 0;
  int status = -1;

  // A short diagonal between boundary nodes: nothing changes.
  reset();
  {
    const int a = bnode(0, 0), b = bnode(0.1f, 0), c = bnode(0.01f, 0.01f), d = bnode(0, 0.1f);
    const int e = elem(ns, {a, b, c, d});
    CLEANPAVEELEM(ns, e, 1.0f, 1, status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(nodes_of(e), (std::vector<int>{a, b, c, d}));
  }
  // The same with new nodes: the diagonal collapses and the quad goes.
  reset();
  {
    const int e = quad_at(ns, {{0, 0}, {1, 0}, {0.1f, 0.1f}, {0, 1}});
    const int k1 = nodes_of(e)[0], k3 = nodes_of(e)[2];
    CLEANPAVEELEM(ns, e, 1.0f, 1, status);
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(deleted(e));
    EXPECT_EQ(NDMARK[k3], -1);
    EXPECT_NEAR(NODXYZ[k1][0], 0.05f, 1e-5);  // the midpoint
  }
  // Mode 2 splits at the 160-degree corner into two triangles.
  reset();
  {
    const int e = quad_at(ns, {{0, 0}, {2, 0}, {3, 0.36397f}, {0, 2}});
    const auto k = nodes_of(e);
    CLEANPAVEELEM(ns, e, 1.0f, 2, status);
    EXPECT_EQ(status, 0);
    ASSERT_EQ(NELEM, 2);
    EXPECT_EQ(nodes_of(e), (std::vector<int>{k[1], k[3], k[0]}));
    EXPECT_EQ(nodes_of(2), (std::vector<int>{k[1], k[2], k[3]}));
    EXPECT_EQ(list_of(k[2]), (std::vector<int>{2}));
    EXPECT_EQ(list_of(k[1]), (std::vector<int>{1, 2}));
  }
  // Mode 3: two triangles of a square become one quad; a dart stays; with
  // the triangle option nothing is combined.
  struct Combine {
    std::string name;
    float ex, ey;  // the far corner of the second triangle
    int split;
    bool combined;
  };
  for (const Combine& c : {Combine{"square", 1, 1, 0, true}, Combine{"dart", 0.4f, 0.4f, 0, false},
                          Combine{"triangle option", 1, 1, 1, false}}) {
    SCOPED_TRACE(c.name);
    reset();
    ELEMTYPE2D = c.split;
    const int a = newnode(0, 0), b = newnode(0.1f, 0), d = newnode(0, 0.1f), e = newnode(c.ex / 10, c.ey / 10);
    const int t1 = elem(ns, {a, b, d}), t2 = elem(ns, {b, e, d});
    CLEANPAVEELEM(ns, t1, 1.0f, 3, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(deleted(t2), c.combined);
    if (c.combined) {
      EXPECT_EQ(ELNNODE(ELCODE[t1]), 4);
      for (int n : {a, b, d, e}) EXPECT_EQ(list_of(n), (std::vector<int>{t1})) << n;
      EXPECT_NEAR(std::fabs(signed_area(t1)), 1.0f, 1e-5);
    } else {
      EXPECT_EQ(ELNNODE(ELCODE[t1]), 3);
    }
  }
  ELEMTYPE2D = 0;
}

// A 3 x 3 node grid of four quads with the centre node pulled aside.
struct Grid {
  int node[3][3];
  int centre() const { return node[1][1]; }
};

Grid grid(int ns, float cx, bool boundary_centre) {
  reset();
  Grid g;
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i)
      if (i != 1 || j != 1) g.node[i][j] = bnode(0.2f + 0.1f * i, 0.2f + 0.1f * j);
  g.node[1][1] = boundary_centre ? bnode(0.3f + cx / 10, 0.3f) : newnode(0.3f + cx / 10, 0.3f);
  for (int j = 0; j < 2; ++j)
    for (int i = 0; i < 2; ++i)
      elem(ns, {g.node[i][j], g.node[i + 1][j], g.node[i + 1][j + 1], g.node[i][j + 1]});
  return g;
}

TEST(PavingSmooth, InteriorNewNodesOnly) {
  const int ns = plane();
  struct Case {
    std::string name;
    bool boundary;
    int regular;
    bool moves;
  };
  for (const Case& c : {Case{"new interior node", false, 0, true}, Case{"four quads, regular switch", false, 1, false},
                       Case{"boundary node", true, 0, false}}) {
    SCOPED_TRACE(c.name);
    const Grid g = grid(ns, 0.3f, c.boundary);
    const int n = g.centre();
    SMOOTHNODE(ns, n, c.regular);
    if (c.moves) {
      EXPECT_LT(std::fabs(NODXYZ[n][0] - 3.0f), 0.3f - 0.1f);
      EXPECT_NEAR(NODXYZ[n][2], 0.0f, 1e-5);
      EXPECT_NEAR(NEWU[n - NUMN0] * 10, NODXYZ[n][0], 1e-4);
      EXPECT_NEAR(NEWV[n - NUMN0] * 10, NODXYZ[n][1], 1e-4);
    } else {
      EXPECT_FLOAT_EQ(NODXYZ[n][0], 3.3f);
    }
  }
  // A new node on the free edge of its elements stays.
  reset();
  const int a = bnode(0.2f, 0.2f), b = bnode(0.3f, 0.2f), c = bnode(0.4f, 0.2f), d = bnode(0.4f, 0.3f),
            e = bnode(0.2f, 0.3f);
  const int m = newnode(0.31f, 0.31f);
  elem(ns, {a, b, m, e});
  elem(ns, {b, c, d, m});
  SMOOTHNODE(ns, m, 0);
  EXPECT_FLOAT_EQ(NODXYZ[m][0], 3.1f);
  int list[21] = {}, count = 0;
  NODENBRS(m, list, count);
  EXPECT_EQ(std::vector<int>(list + 1, list + 1 + count), (std::vector<int>{b, e, d}));
}

}  // namespace
