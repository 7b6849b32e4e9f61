// The imprint of picked inside points into a fresh mesh: crossings shared
// by neighbours, node moves near an edge's end, the splits that keep each
// element's facing, the free-edge pass for too few points, and the refusal
// of a polyline with more crossings than the list holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "base/messages.h"
#include "mesh/conn_points.h"
#include "mesh/imprint_picks.h"
#include "mesh/paving/node_services.h"
#include "paving_fixture.h"
#include "support/call_logs.h"

namespace {

using namespace paving_fixture;

std::vector<int> messages;

// A grid of n x n quads over the plane (u, v from 0 to 1), every node a new
// node of the pass; node (i, j) is 1 + i + j (n + 1).
int grid(int n) {
  const int s = plane();
  reset();
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i <= n; ++i) newnode(float(i) / float(n), float(j) / float(n));
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      const int a = 1 + i + j * (n + 1);
      elem(s, {a, a + 1, a + n + 2, a + n + 1});
    }
  return s;
}

void pick(int s, float u, float v) {
  PICKPTFLAG[NPICKPT] = s, PICKPTU[NPICKPT] = u, PICKPTV[NPICKPT] = v;
  PICKPTXYZ[NPICKPT][0] = 10 * u, PICKPTXYZ[NPICKPT][1] = 10 * v, PICKPTXYZ[NPICKPT][2] = 0;
  ++NPICKPT;
}

void imprint(int s) {
  const float size = 0;
  const int first = 1, last = NELEM;
  IMPRINTPICKS(NODXYZ, NODEID, LINEPK, LINEXYZ, ELEMREC, s, NPICKPT, first, last, size);
}

int live() {
  int n = 0;
  for (int e = 1; e <= NELEM; ++e) n += ELEMREC[e][0] > 0 && ELNNODE(ELCODE[e]) > 0;
  return n;
}

class ImprintPicks : public ::testing::Test {
 protected:
  void SetUp() override {
    NPICKPT = 0;
    messages.clear();
    MSGSVC.print_msg = [](int n, const char*) { messages.push_back(n); };
    clear_standin_command_log();
  }
  void TearDown() override {
    NPICKPT = 0;
    reset_message_service();
  }
};

TEST_F(ImprintPicks, ASharedEdgeGetsOneNodeAndANearEndMovesInstead) {
  // Two points across the edge between the lower and upper left quads of a
  // 2 x 2 grid, at its middle: one new node used by both sides.
  int s = grid(2);
  pick(s, 0.25f, 0.1f), pick(s, 0.25f, 0.9f);
  imprint(s);
  EXPECT_EQ(NNODE, 10);
  EXPECT_FLOAT_EQ(NODXYZ[10][0], 2.5f);
  EXPECT_FLOAT_EQ(NODXYZ[10][1], 5);
  EXPECT_EQ(live(), 8) << "two quads each cut into three triangles";
  int users = 0;
  for (int e = 1; e <= NELEM; ++e) {
    EXPECT_GT(signed_area(e), 0) << "element " << e << " keeps its facing";
    const auto n = nodes_of(e);
    users += std::count(n.begin(), n.end(), 10);
  }
  EXPECT_EQ(users, 6);
  // Within a fifth of the edge from the middle node: the node moves onto
  // the crossing and nothing is split.
  NPICKPT = 0;
  s = grid(2);
  pick(s, 0.45f, 0.1f), pick(s, 0.45f, 0.9f);
  imprint(s);
  EXPECT_EQ(NNODE, 9);
  EXPECT_EQ(live(), 4);
  EXPECT_FLOAT_EQ(NODXYZ[5][0], 4.5f);
  float u = 0, v = 0;
  int status = 0;
  GETNODEUV(5, u, v, status);
  EXPECT_FLOAT_EQ(u, 0.45f);
  // A boundary node there is never moved: the edge is split.
  NPICKPT = 0;
  s = grid(2);
  NDMARK[5] = 1;
  pick(s, 0.45f, 0.1f), pick(s, 0.45f, 0.9f);
  imprint(s);
  EXPECT_EQ(NNODE, 10);
  EXPECT_FLOAT_EQ(NODXYZ[5][0], 5);
  NDMARK[5] = 0;
}

TEST_F(ImprintPicks, SplitsOfTwoNeighbouringEdgesKeepTheFacing) {
  struct Case {
    std::vector<int> edges;  // split edges, 1-based
    std::vector<std::vector<int>> pieces;  // by node name: 1..4 corners, 5 m of the first edge, 6 of the other
  } cases[] = {
      {{1, 2}, {{5, 2, 6}, {1, 5, 4}, {5, 6, 3, 4}}},
      // Edges 4 and 1 meet at node 1: edge 4 runs into it first.
      {{1, 4}, {{6, 1, 5}, {4, 6, 3}, {6, 5, 2, 3}}},
      {{1, 3}, {{1, 5, 6, 4}, {5, 2, 3, 6}}},
      {{2}, {{2, 5, 1}, {5, 3, 4}, {5, 4, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edges.back());
    const int s = plane();
    reset();
    const int n[4] = {newnode(0, 0), newnode(1, 0), newnode(1, 1), newnode(0, 1)};
    const int e = elem(s, {n[0], n[1], n[2], n[3]});
    float xyz[3][3] = {}, cu[3] = {}, cv[3] = {};
    int cross[4] = {0, 0, 0, 0}, cnode[3] = {0, 0, 0};
    for (size_t k = 0; k < c.edges.size(); ++k) {
      const int i = c.edges[k] - 1, a = n[i], b = n[(i + 1) % 4];
      cross[i] = int(k) + 1;
      for (int d = 0; d < 3; ++d) xyz[k + 1][d] = (NODXYZ[a][d] + NODXYZ[b][d]) / 2;
      cu[k + 1] = xyz[k + 1][0] / 10, cv[k + 1] = xyz[k + 1][1] / 10;
    }
    SPLITATCROSS(e, cross, xyz, cu, cv, cnode);
    // Names: corners 1..4, the new node of the first listed edge 5, the
    // other 6.
    auto name = [&](int node) {
      for (int k = 0; k < 4; ++k)
        if (node == n[k]) return k + 1;
      return node == cnode[1] ? 5 : 6;
    };
    std::set<std::vector<int>> got, want;
    for (int el = 1; el <= NELEM; ++el) {
      std::vector<int> named;
      for (int node : nodes_of(el)) named.push_back(name(node));
      std::rotate(named.begin(), std::min_element(named.begin(), named.end()), named.end());
      got.insert(named);
      EXPECT_GT(signed_area(el), 0);
    }
    for (auto w : c.pieces) {
      std::rotate(w.begin(), std::min_element(w.begin(), w.end()), w.end());
      want.insert(w);
    }
    EXPECT_EQ(got, want);
  }
}

TEST_F(ImprintPicks, OnePointRunsTheFreeEdgePassAndTooManyCrossingsChangeNothing) {
  int s = grid(2);
  pick(s, 0.25f, 0.25f);
  pick(s + 1, 0.75f, 0.75f);  // another surface's point
  imprint(s);
  EXPECT_EQ(NNODE, 9);
  EXPECT_EQ(live(), 4);
  EXPECT_EQ(standin_command_log(), std::vector<std::string>{"build_free_edge_loop"});
  // A polyline along every row of a 75 x 75 grid and then along every
  // column crosses more than 10,000 edges.
  NPICKPT = 0;
  const int n = 75;
  s = grid(n);
  const int nodes = NNODE, elems = NELEM;
  for (int r = 0; r < n; ++r) {
    const float v = (float(r) + 0.5f) / n, from = r % 2 ? 0.998f : 0.002f;
    pick(s, from, v), pick(s, 1 - from, v);
  }
  for (int c = 0; c < n; ++c) {
    const float u = (float(c) + 0.5f) / n, from = c % 2 ? 0.002f : 0.998f;
    pick(s, u, from), pick(s, u, 1 - from);
  }
  imprint(s);
  EXPECT_EQ(std::count(messages.begin(), messages.end(), 102789), 1);
  EXPECT_EQ(NNODE, nodes);
  EXPECT_EQ(NELEM, elems);
  EXPECT_FLOAT_EQ(NODXYZ[2][0], 10.0f / n) << "no node moved";
}

}  // namespace
