// The paver's element repairs and node balancing on hand-built meshes of a
// plane surface (x = 10 u, y = 10 v).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "geometry/nurbs_eval.h"
#include "mesh/paving/element_repair.h"
#include "mesh/paving/front_classify.h"
#include "mesh/paving/node_balance.h"
#include "mesh/paving/node_services.h"
#include "mesh/paving/paving_data.h"
#include "paving_fixture.h"

namespace {

using namespace paving_fixture;

bool deleted(int e) { return ELNNODE(ELCODE[e]) == 0 && ELEMREC[e][0] == 0 && ELEMREC[e][1] == 0; }

bool uses(int e, int node) {
  for (int n : nodes_of(e))
    if (n == node) return true;
  return false;
}

// Every live element is in the list of each of its nodes, and no live
// element uses a dropped node.
void expect_consistent() {
  for (int e = 1; e <= NELEM; ++e) {
    if (ELNNODE(ELCODE[e]) == 0) continue;
    for (int n : nodes_of(e)) {
      EXPECT_NE(NDMARK[n], -1) << "element " << e << " on dropped node " << n;
      const auto l = list_of(n);
      if (!NODELISTSPILLED(n)) {
        EXPECT_NE(std::find(l.begin(), l.end(), e), l.end()) << e << " not listed at " << n;
      }
    }
  }
}

TEST(PavingRepair, MergeNodeCases) {
  const int ns = plane();
  // Two quads side by side: boundary bottom row, new top row.
  //   n4 - n5 - n6
  //   |  A |  B |
  //   b1 - b2 - b3
  auto build = [&](int& b1, int& b2, int& b3, int& n4, int& n5, int& n6, int& A, int& B) {
    reset();
    b1 = bnode(0.1f, 0.1f), b2 = bnode(0.3f, 0.1f), b3 = bnode(0.5f, 0.1f);
    n4 = newnode(0.1f, 0.3f), n5 = newnode(0.3f, 0.3f), n6 = newnode(0.5f, 0.3f);
    A = elem(ns, {b1, b2, n5, n4});
    B = elem(ns, {b2, b3, n6, n5});
  };
  int b1, b2, b3, n4, n5, n6, A, B;

  // The same node: nothing changes.
  build(b1, b2, b3, n4, n5, n6, A, B);
  MERGENODE(n5, n5, ns, 1);
  EXPECT_EQ(nodes_of(A), (std::vector<int>{b1, b2, n5, n4}));
  EXPECT_EQ(list_of(n5), (std::vector<int>{A, B}));
  EXPECT_NE(NDMARK[n5], -1);

  // Neighbours in one quad (n4 into n5): A becomes the triangle b1, b2, n5.
  build(b1, b2, b3, n4, n5, n6, A, B);
  MERGENODE(n5, n4, ns, 0);
  EXPECT_EQ(nodes_of(A), (std::vector<int>{b1, b2, n5}));
  EXPECT_EQ(ELTYPE(ELCODE[A]), ELT_SHELL);
  EXPECT_EQ(NDMARK[n4], -1);
  expect_consistent();

  // Opposite corners (n5 into b1): A is deleted, B takes b1.
  build(b1, b2, b3, n4, n5, n6, A, B);
  MERGENODE(b1, n5, ns, 0);
  EXPECT_TRUE(deleted(A));
  EXPECT_EQ(nodes_of(B), (std::vector<int>{b2, b3, n6, b1}));
  EXPECT_EQ(list_of(b1), (std::vector<int>{B}));
  EXPECT_EQ(list_of(n4), std::vector<int>{});
  expect_consistent();

  // A node that shares no element (n6 into n4) with the midpoint flag: n4
  // moves half way in (u, v), B is re-pointed and listed at n4.
  build(b1, b2, b3, n4, n5, n6, A, B);
  MERGENODE(n4, n6, ns, 1);
  EXPECT_FLOAT_EQ(NEWU[n4 - NUMN0], 0.3f);
  EXPECT_NEAR(NODXYZ[n4][0], 3.0f, 1e-5);
  EXPECT_EQ(nodes_of(B), (std::vector<int>{b2, b3, n4, n5}));
  EXPECT_EQ(list_of(n4), (std::vector<int>{A, B}));
  expect_consistent();

  // A triangle holding both nodes is deleted.
  build(b1, b2, b3, n4, n5, n6, A, B);
  const int T = elem(ns, {n4, n5, n6});
  MERGENODE(n5, n6, ns, 0);
  EXPECT_TRUE(deleted(T));
  EXPECT_TRUE(list_of(n4) == (std::vector<int>{A}));
  expect_consistent();
}

TEST(PavingRepair, MergeNodeReachesElementsBeyondAFullList) {
  const int ns = plane();
  reset();
  // A fan of 12 triangles around a new centre node: its list keeps 10.
  std::vector<int> rim;
  for (int i = 0; i < 12; ++i) {
    const double a = 2 * M_PI * i / 12;
    rim.push_back(bnode(float(0.5 + 0.2 * std::cos(a)), float(0.5 + 0.2 * std::sin(a))));
  }
  const int c = newnode(0.5f, 0.5f);
  std::vector<int> fan;
  for (int i = 0; i < 12; ++i) fan.push_back(elem(ns, {c, rim[i], rim[(i + 1) % 12]}));
  EXPECT_EQ(list_of(c).size(), 10u);
  MERGENODE(rim[0], c, ns, 0);
  EXPECT_EQ(NDMARK[c], -1);
  for (int e : fan) EXPECT_FALSE(!deleted(e) && uses(e, c)) << "element " << e << " kept the dropped node";
  EXPECT_TRUE(deleted(fan[0]));
  EXPECT_TRUE(deleted(fan[11]));
  EXPECT_EQ(nodes_of(fan[5]), (std::vector<int>{rim[0], rim[5], rim[6]}));
  expect_consistent();
}

TEST(PavingRepair, FixNewQuadCodes) {
  const int ns = plane();
  struct Case {
    std::string name;
    std::array<std::array<float, 2>, 4> q;  // (u, v) of the corners
    std::array<bool, 4> fresh;              // new nodes
    int code;
    int dropped;  // corner (1..4) merged away, 0 none
  };
  // Diagonal 1 of 0.2 (Q1 to Q3) and diagonal 2 of 0.2 (Q2 to Q4), size 1.
  const std::array<std::array<float, 2>, 4> d1 = {{{0.5f, 0.5f}, {0.6f, 0.4f}, {0.52f, 0.5f}, {0.4f, 0.6f}}};
  const std::array<std::array<float, 2>, 4> d2 = {{{0.4f, 0.5f}, {0.5f, 0.49f}, {0.6f, 0.5f}, {0.5f, 0.51f}}};
  // A fold at Q1: its edges to Q4 and Q2 leave 8 degrees apart.
  const std::array<std::array<float, 2>, 4> fold = {{{0.9f, 0.25f}, {0.6f, 0.4f}, {0.6f, 0.6f}, {0.4f, 0.6f}}};
  const std::array<std::array<float, 2>, 4> square = {{{0.4f, 0.4f}, {0.6f, 0.4f}, {0.6f, 0.6f}, {0.4f, 0.6f}}};
  const std::vector<Case> cases = {
      {"diagonal 1, both new", d1, {true, false, true, false}, 31, 3},
      {"diagonal 1, Q1 new", d1, {true, false, false, false}, 13, 1},
      {"diagonal 1, Q3 new", d1, {false, false, true, false}, 31, 3},
      {"diagonal 1, boundary", d1, {false, false, false, false}, 1, 0},
      {"diagonal 2, both new", d2, {false, true, false, true}, 42, 4},
      {"diagonal 2, Q2 new", d2, {false, true, false, false}, 24, 2},
      {"diagonal 2, Q4 new", d2, {false, false, false, true}, 42, 4},
      {"fold, Q4 new", fold, {true, false, false, true}, 42, 4},
      {"fold, Q2 new", fold, {true, true, false, false}, 24, 2},
      {"fold, neighbours on the boundary", fold, {true, false, false, false}, 1, 0},
      {"sound quad", square, {true, true, true, true}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset();
    int node[4];
    for (int pass = 0; pass < 2; ++pass)
      for (int i = 0; i < 4; ++i)
        if (c.fresh[i] == (pass == 1)) node[i] = pass == 0 ? bnode(c.q[i][0], c.q[i][1]) : newnode(c.q[i][0], c.q[i][1]);
    const int e = elem(ns, {node[0], node[1], node[2], node[3]});
    int code = -1;
    FIXNEWQUAD(ns, 4, e, 1.0f, code);
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(deleted(e), c.code != 0);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(NDMARK[node[i]] == -1, c.dropped == i + 1) << "corner " << i + 1;
    if (c.code != 0) for (int i = 0; i < 4; ++i) {
      const auto l = list_of(node[i]);
      EXPECT_EQ(std::find(l.begin(), l.end(), e), l.end());
    }
  }
  // A triangle is left alone.
  reset();
  const int t = elem(ns, {bnode(0.5f, 0.5f), bnode(0.51f, 0.5f), bnode(0.5f, 0.51f)});
  int code = -1;
  FIXNEWQUAD(ns, 3, t, 1.0f, code);
  EXPECT_EQ(code, 0);
  EXPECT_FALSE(deleted(t));
}

TEST(PavingRepair, FixNewQuadPushesAFlatCornerOut) {
  const int ns = plane();
  reset();
  // Q1 sits almost on the line Q4-Q2: a corner of about 170 degrees.
  const int q2 = bnode(0.6f, 0.4f), q3 = bnode(0.6f, 0.6f), q4 = bnode(0.4f, 0.6f);
  // The element behind the edge Q4-Q1 gives the direction to move in.
  const int w = bnode(0.2f, 0.5f), back = bnode(0.4f, 0.3f);
  const int q1 = newnode(0.5f, 0.48f);
  elem(ns, {q1, q4, w, back});
  const int e = elem(ns, {q1, q2, q3, q4});
  auto corner_cos = [&] {
    float a[3], b[3];
    for (int k = 0; k < 3; ++k) a[k] = NODXYZ[q4][k] - NODXYZ[q1][k], b[k] = NODXYZ[q2][k] - NODXYZ[q1][k];
    return (a[0] * b[0] + a[1] * b[1]) / std::hypot(a[0], a[1]) / std::hypot(b[0], b[1]);
  };
  const float before = corner_cos();
  int code = -1;
  FIXNEWQUAD(ns, 4, e, 1.0f, code);
  EXPECT_EQ(code, 0);
  EXPECT_FALSE(deleted(e));
  EXPECT_GT(corner_cos(), before);
  EXPECT_LT(NEWV[q1 - NUMN0], 0.48f);
  EXPECT_NEAR(NODXYZ[q1][1], 10 * NEWV[q1 - NUMN0], 1e-4);
  int other = -1;
  OTHERNBR(q1, q4, other);
  EXPECT_EQ(other, back);
}

TEST(PavingRepair, BalanceNode) {
  const int ns = plane();
  LOADCURSURF(ns);
  reset();
  const int a = bnode(0, 0.5f), c = bnode(0.4f, 0.5f), fixed = bnode(0.1f, 0.5f);
  const int b = newnode(0.1f, 0.5f);
  // Distances 1 and 3: moved towards c until they even out.
  BALANCENODE(a, b, c);
  const float d1 = NODXYZ[b][0] - NODXYZ[a][0], d2 = NODXYZ[c][0] - NODXYZ[b][0];
  EXPECT_LE(std::fabs(d1 - d2) / 2, (d1 + d2) / 20 + 1e-5);
  EXPECT_NEAR(NODXYZ[b][0], 10 * NEWU[b - NUMN0], 1e-4);
  // Already even: not moved. A boundary node: never moved.
  const float x = NODXYZ[b][0];
  BALANCENODE(a, b, c);
  EXPECT_EQ(NODXYZ[b][0], x);
  BALANCENODE(a, fixed, c);
  EXPECT_FLOAT_EQ(NODXYZ[fixed][0], 1.0f);
  // Uneven, but the even place (x near 2) lies beyond the far side of b's
  // triangle (x = 1.5) and would turn it over: b stays.
  reset();
  const int a2 = bnode(0, 0.5f), c2 = bnode(0.4f, 0.5f), q1 = bnode(0.15f, 0.3f), q2 = bnode(0.15f, 0.7f);
  const int b2 = newnode(0.1f, 0.5f);
  elem(ns, {b2, q1, q2});
  BALANCENODE(a2, b2, c2);
  EXPECT_EQ(NEWU[b2 - NUMN0], 0.1f);
  EXPECT_EQ(NODXYZ[b2][0], 1.0f);
}

TEST(PavingRepair, RelaxNodeWithThreeNeighbours) {
  const int ns = plane();
  reset();
  // A new node with three neighbours, two of them 160 degrees apart.
  const int p = bnode(0.3f, 0.5f), q = bnode(0.7f, 0.5f), r = bnode(0.5f, 0.8f);
  const int far = bnode(0.5f, 0.2f);
  const int c = newnode(0.5f, 0.47f);
  elem(ns, {c, q, r});
  elem(ns, {c, r, p});
  elem(ns, {c, p, far, q});
  RELAXNODE3(ns, c);
  EXPECT_GT(NEWV[c - NUMN0], 0.47f);
  // Four ring neighbours: nothing moves.
  reset();
  const int a1 = bnode(0.3f, 0.5f), a2 = bnode(0.5f, 0.3f), a3 = bnode(0.7f, 0.5f), a4 = bnode(0.5f, 0.7f);
  const int m = newnode(0.5f, 0.5f);
  elem(ns, {m, a1, a2});
  elem(ns, {m, a2, a3});
  elem(ns, {m, a3, a4});
  elem(ns, {m, a4, a1});
  RELAXNODE3(ns, m);
  EXPECT_EQ(NEWV[m - NUMN0], 0.5f);
}

}  // namespace

namespace {

TEST(PavingRepair, RelaxNewFrontNode) {
  const int ns = paving_fixture::plane();
  using namespace paving_fixture;
  reset();
  const int left = bnode(0.1f, 0.5f);
  const int a = newnode(0.2f, 0.5f), b = newnode(0.22f, 0.5f), c = newnode(0.4f, 0.5f);
  // New-front entries 1..3: a, b, c; mode 0 moves the entry before the
  // last (b) between c and a.
  int nc[4] = {0, a, b, c};
  float nu[4] = {0, 0.2f, 0.22f, 0.4f}, nv[4] = {0, 0.5f, 0.5f, 0.5f};
  RELAXNEWNODE(ns, 1, 2, nc, nu, nv, 1, 3, 0, 0);
  EXPECT_NEAR(nu[2], 0.3f, 0.011f);
  EXPECT_EQ(nu[2], NEWU[b - NUMN0]);
  // A boundary node in that place is left alone; one new entry: nothing.
  nc[2] = left;
  nu[2] = 0.1f;
  RELAXNEWNODE(ns, 1, 2, nc, nu, nv, 1, 3, 0, 0);
  EXPECT_EQ(nu[2], 0.1f);
  RELAXNEWNODE(ns, 1, 2, nc, nu, nv, 3, 3, 0, 0);
  EXPECT_EQ(nu[2], 0.1f);
}

}  // namespace
