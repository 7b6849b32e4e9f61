// The closing of a three-node line, the new-line check with its split,
// and the small chain and step services, on hand-built meshes and fronts
// of a plane surface (x = 10 u, y = 10 v).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "mesh/paving/element_repair.h"
#include "mesh/paving/line_check.h"
#include "mesh/paving/node_services.h"
#include "mesh/paving/paving_data.h"
#include "mesh/surf_mesh_switches.h"
#include "paving_fixture.h"

namespace {

using namespace paving_fixture;

std::vector<int> live_elements() {
  std::vector<int> out;
  for (int e = 1; e <= NELEM; ++e)
    if (ELNNODE(ELCODE[e]) > 0) out.push_back(e);
  return out;
}

std::vector<int> sorted(std::vector<int> v) {
  std::sort(v.begin(), v.end());
  return v;
}

// The hole (W, S1, S2): S1 and S2 sharp, W wide, closed by the two
// elements at W that reach up to X.
TEST(PavingClose, CloseTriangleCases) {
  const int ns = plane();
  NOELDRAW = 1;
  ELEMTYPE2D = 0;
  ADAPTSIZE = 0;
  struct Case {
    std::string name;
    std::string elements;  // "qq", "tt", "qt"
    float size;
    int done;
  };
  const std::vector<Case> cases = {
      {"two quads, X near: W into a sharp node", "qq", 2.0f, 1},
      {"two quads, X far: W moves, caller writes", "qq", 1.0f, 0},
      {"two triangles: triangle written, W into X", "tt", 2.0f, 1},
      {"quad and triangle: W into the triangle's node", "qt", 2.0f, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset();
    const int x = bnode(0.2f, 0.24f), r1 = bnode(0.0f, 0.3f), r2 = bnode(0.4f, 0.24f);
    const int s1 = newnode(0.0f, 0.0f), s2 = newnode(0.4f, 0.0f), w = newnode(0.2f, 0.04f);
    int e1 = 0, e2 = 0;
    if (c.elements[0] == 'q') {
      e1 = elem(ns, {s1, w, x, r1});
    } else {
      e1 = elem(ns, {s1, w, x});
    }
    if (c.elements[1] == 'q') {
      e2 = elem(ns, {w, s2, r2, x});
    } else {
      e2 = elem(ns, {w, s2, x});
    }
    IELWK[3] = w, IELWK[4] = s1, IELWK[5] = s2;
    int done = -1;
    CLOSETRIANGLE(ns, 0.2f, 0.04f, 0.0f, 0.0f, 0.4f, 0.0f, done, 1, c.size);
    EXPECT_EQ(done, c.done);
    if (c.name.find("X near") != std::string::npos) {
      // E1 has the smaller cosine at X (R1 lies higher): it becomes the
      // triangle, E2 stretches over the hole.
      EXPECT_EQ(NDMARK[w], -1);
      EXPECT_EQ(nodes_of(e1), (std::vector<int>{x, r1, s1}));
      EXPECT_EQ(nodes_of(e2), (std::vector<int>{s1, s2, r2, x}));
    } else if (c.name.find("X far") != std::string::npos) {
      EXPECT_NE(NDMARK[w], -1);
      EXPECT_NEAR(NEWV[w - NUMN0], 0.04f + 0.3f * 0.2f, 1e-6);
      EXPECT_NEAR(NODXYZ[w][1], 10 * NEWV[w - NUMN0], 1e-5);
    } else if (c.elements == "tt") {
      const auto live = live_elements();
      ASSERT_EQ(live.size(), 1u);
      EXPECT_EQ(sorted(nodes_of(live[0])), sorted({x, s1, s2}));
      EXPECT_EQ(list_of(x), (std::vector<int>{live[0]}));
    } else {
      EXPECT_EQ(live_elements(), (std::vector<int>{e1}));
      EXPECT_EQ(nodes_of(e1), (std::vector<int>{s1, s2, x, r1}));
    }
  }
}

TEST(PavingClose, CloseTriangleLeavesOrMergesSimpleLines) {
  const int ns = plane();
  NOELDRAW = 1;
  ADAPTSIZE = 0;
  // A boundary node in the line: always the caller's triangle.
  reset();
  const int b = bnode(0, 0);
  const int n1 = newnode(0.001f, 0), n2 = newnode(0.2f, 0.3f);
  IELWK[3] = b, IELWK[4] = n1, IELWK[5] = n2;
  int done = -1;
  CLOSETRIANGLE(ns, 0, 0, 0.001f, 0, 0.2f, 0.3f, done, 1, 1.0f);
  EXPECT_EQ(done, 0);
  EXPECT_NE(NDMARK[n1], -1);

  // An edge below a quarter size: its start goes into its end, at the
  // midpoint (the edge T1 -> T2 ends at T2).
  reset();
  const int a1 = newnode(0, 0), a2 = newnode(0.01f, 0), a3 = newnode(0.1f, 0.2f);
  IELWK[3] = a1, IELWK[4] = a2, IELWK[5] = a3;
  CLOSETRIANGLE(ns, 0, 0, 0.01f, 0, 0.1f, 0.2f, done, 1, 1.0f);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(NDMARK[a1], -1);
  EXPECT_NEAR(NEWU[a2 - NUMN0], 0.005f, 1e-6);

  // A well-shaped triangle (no two sharp corners): the caller writes it.
  reset();
  const int c1 = newnode(0, 0), c2 = newnode(0.2f, 0), c3 = newnode(0.1f, 0.17f);
  IELWK[3] = c1, IELWK[4] = c2, IELWK[5] = c3;
  CLOSETRIANGLE(ns, 0, 0, 0.2f, 0, 0.1f, 0.17f, done, 1, 1.0f);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(NNODE, 3);
  for (int n : {c1, c2, c3}) EXPECT_NE(NDMARK[n], -1);
}

// A front of lines in (u, v) with nodes at x = 10 u, y = 10 v.
struct Front {
  int nodes[PAVE_FRONT_CAP + 1] = {};
  float u[PAVE_FRONT_CAP + 1] = {}, v[PAVE_FRONT_CAP + 1] = {};
  int lt[PAVE_LINE_CAP + 1] = {}, inc[PAVE_LINE_CAP + 1] = {};
  int nl = 0, n = 0;
  void line(const std::vector<std::pair<float, float>>& pts, int code) {
    const int first = n + 1;
    for (auto [pu, pv] : pts) {
      ++n;
      nodes[n] = add_node(pu, pv), u[n] = pu, v[n] = pv;
    }
    ++n;
    nodes[n] = nodes[first], u[n] = u[first], v[n] = v[first];
    lt[++nl] = n;
    inc[nl] = code;
  }
};

TEST(PavingCheck, NewLineSplitsAtItsNearestNode) {
  plane();
  // Line 1 with a notch: its node 7 comes within 0.41 of node 2.
  const std::vector<std::pair<float, float>> notched = {{0, 0}, {1, 0},   {2, 0},   {3, 0}, {3, 1},
                                                         {2, 1}, {1.4f, 0.1f}, {1, 1}, {0, 1}};
  struct Case {
    std::string name;
    int incl1;
    std::vector<std::pair<float, float>> line2;  // empty: no second line
    int incl2;
    int result, split;
  };
  const std::vector<Case> cases = {
      {"split in two", 0, {}, 0, 0, 1},
      {"nearest on another line", 0, {{1.35f, 0.15f}, {1.45f, 0.15f}, {1.4f, 0.25f}}, 0, 0, 2},
      {"outer line takes its hole over", -1, {{2.4f, 0.4f}, {2.5f, 0.6f}, {2.6f, 0.4f}}, 1, 0, 1},
      {"a point inside a later inner line", -1, {{2.9f, 0.9f}, {3.1f, 0.9f}, {3.1f, 1.1f}, {2.9f, 1.1f}}, 1, 12,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset();
    Front f;
    f.line(notched, c.incl1);
    if (!c.line2.empty()) f.line(c.line2, c.incl2);
    NewFront g;
    int result = -1, split = -1;
    const int p_end = 0, p_first = 1, p_cur = 7, j = 1;
    CHKNEWLINE(p_end, p_first, p_cur, f.nodes, j, f.u, f.v, f.lt, f.nl, g.nodes, g.u, g.v, g.lt, g.nl, g.n, f.inc,
               g.inc, g.nouter, result, split);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(split, c.split);
    const int* p = f.nodes;
    if (c.split == 1) {
      ASSERT_GE(g.nl, 2);
      EXPECT_EQ(g.line(1), (std::vector<int>{p[1], p[2], p[7], p[8], p[9], p[1]}));
      EXPECT_EQ(g.line(2), (std::vector<int>{p[2], p[3], p[4], p[5], p[6], p[7], p[2]}));
      EXPECT_EQ(g.n, g.lt[g.nl]);
      EXPECT_FLOAT_EQ(g.u[3], 1.4f);
    }
    if (c.name == "split in two") {
      EXPECT_EQ(g.nl, 2);
      EXPECT_EQ(g.inc[1], 0);
      EXPECT_EQ(g.inc[2], 0);
    }
    if (c.name == "nearest on another line") {
      EXPECT_EQ(g.n, 0);
    }
    if (c.name == "outer line takes its hole over") {
      ASSERT_EQ(g.nl, 3);
      EXPECT_EQ(g.inc[1], 0);
      EXPECT_EQ(g.inc[2], -1);
      EXPECT_EQ(g.nouter, 2);
      EXPECT_EQ(g.line(3), (std::vector<int>{p[11], p[12], p[13], p[11]}));
      EXPECT_EQ(g.inc[3], 2);
      EXPECT_EQ(f.inc[2], -10);
    }
  }
}

TEST(PavingServices, FoldBackAndSmallStep) {
  // Out along y = 0 to x = 4 and back along y = 0.05, then away.
  float pts[18][3] = {};
  for (int i = 1; i <= 5; ++i) pts[i][0] = float(i - 1);
  for (int i = 6; i <= 9; ++i) pts[i][0] = float(9 - i), pts[i][1] = 0.05f;
  for (int i = 10; i <= 17; ++i) pts[i][0] = 0, pts[i][1] = 0.05f + float(i - 9);
  const int breaks[6] = {0, 1, 5, 9, 13, 17};
  int result = -1;
  FINDFOLDBACK(pts, breaks, 5, result);
  EXPECT_EQ(result, 2);
  FINDFOLDBACK(pts, breaks, 4, result);
  EXPECT_EQ(result, 0);
  // The same chain straightened: no fold.
  float straight[18][3] = {};
  for (int i = 1; i <= 17; ++i) straight[i][0] = float(i);
  FINDFOLDBACK(straight, breaks, 5, result);
  EXPECT_EQ(result, 0);

  const float p[5] = {0, 0, 0.1f, 0.2f, 0.3f}, q[4] = {0, 0, 1, 2};
  struct Case {
    float u, v, du, dv;
    int small;
  };
  for (const Case c : {Case{0.15f, 0.5f, 0.0003f, 0.002f, 1}, Case{0.15f, 0.5f, 0.001f, 0, 0},
                       Case{0.1f, 1.0f, 0.0003f, 0.002f, 1}, Case{0.5f, 0.5f, 0, 0, 0}}) {
    const float step[2] = {c.du, c.dv};
    SMALLUVSTEP(p, q, 4, 3, c.u, c.v, step, result);
    EXPECT_EQ(result, c.small) << c.u << " " << c.du;
  }
}

}  // namespace
