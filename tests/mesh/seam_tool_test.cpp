// The seam tool on a narrow wedge of a paving front on a plane surface
// (x = 10 u, y = 10 v): the tip N at the origin of the case, the previous
// neighbour A on the upper side, side nodes one unit apart on the lower
// side, the loop closed far to the right. What is made must cover the
// wedge between the anchor edge A-N and the row once, facing one way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "mesh/paving/node_services.h"
#include "mesh/paving/paving_data.h"
#include "mesh/paving/region_services.h"
#include "mesh/surf_mesh_switches.h"
#include "paving_fixture.h"

namespace {

using namespace paving_fixture;
using Pt = std::pair<float, float>;
constexpr float S = 0.5f;  // model units per case unit

Pt model(Pt p) { return {1 + S * p.first, 5 + S * p.second}; }

float area_of(const std::vector<Pt>& p) {
  float a = 0;
  for (size_t i = 0; i < p.size(); ++i) a += p[i].first * p[(i + 1) % p.size()].second - p[(i + 1) % p.size()].first * p[i].second;
  return 0.5f * a;
}

struct Wedge {
  int node[40] = {}, type[40] = {};
  float u[40] = {}, v[40] = {};
  int n = 0;
  std::vector<Pt> pts;  // model units
  void add(Pt p, int t) {
    const Pt m = model(p);
    ++n;
    pts.push_back(m);
    u[n] = m.first / 10, v[n] = m.second / 10, type[n] = t;
    node[n] = bnode(u[n], v[n]);
  }
};

TEST(SeamTool, ClosesTheWedgeOrRefusesAShortRow) {
  const int ns = plane();
  struct Case {
    std::string name;
    float half;               // half the wedge angle, degrees
    float a;                  // anchor edge length
    int sides;                // side nodes on the lower side
    Pt turn;                  // where the lower side turns away (type 3)
    bool behind;              // a triangle stands on A-N outside the wedge
    int nback, row_end;       // row end: index of the lower side node
    int new_nodes;
    bool k_at_tip;            // the tip position takes the extra node K
    bool pair = false;        // the tip is a one-segment side N-H
    int quads = 0;            // quads among the fans
  };
  const std::vector<Case> cases = {
      {"anchor too short: refused", 15, 1.2f, 5, {6, -6}, false, 1, 0, 0, false},
      {"no element behind: one fan over the row", 15, 3, 5, {6, -6}, false, 0, 3, 0, false},
      {"triangle behind, row of five: one new node on the anchor edge", 15, 3, 5, {6, -6}, true, 0, 3, 1, false, false, 1},
      {"triangle behind, row of six: two new nodes", 15, 5, 6, {7, -6}, true, 0, 4, 2, false, false, 2},
      {"row end beyond 1.3 dist: the extra node K", 10, 12, 3, {3, -6}, true, 0, 3, 2, true, false, 1},
      {"tip pair, row of six: one new node, a quad in the first fan", 15, 4, 6, {7, -6}, true, 0, 3, 1, false, true, 2},
  };
  // Each wedge also mirrored, its loop reversed: the anchor is then the
  // next neighbour and the walk runs backward (side 2).
  for (const Case& c : cases)
    for (const bool mirror : {false, true}) {
      SCOPED_TRACE(c.name + (mirror ? ", mirrored" : ""));
      start_case(1);
      const float r = c.half * 3.14159265f / 180, cs = std::cos(r), sn = std::sin(r);
      // The points in the order of the unmirrored loop: N, the side nodes,
      // the turn, the far corner, A.
      const float y0 = c.pair ? 0.3f : 0;
      std::vector<std::pair<Pt, int>> pts = {{{0, y0}, 1}};
      if (c.pair) pts.push_back({{0, -y0}, 1});
      const int first_side = int(pts.size());  // index of the first side node
      for (int t = 1; t <= c.sides; ++t) pts.push_back({{t * cs, -y0 - t * sn}, 5});
      pts.push_back({c.turn, 3});
      pts.push_back({{c.a * cs + 2, c.turn.second}, 3});
      pts.push_back({{c.a * cs, y0 + c.a * sn}, 5});
      const int count = int(pts.size());
      // Loop position of point k.
      auto pos = [&](int k) { return !mirror || k == 0 ? k + 1 : count + 1 - k; };
      Wedge w;
      for (int q = 1; q <= count; ++q) {
        int k = 0;
        while (pos(k) != q) ++k;
        Pt p = pts[size_t(k)].first;
        if (mirror) p.second = -p.second;
        w.add(p, pts[size_t(k)].second);
      }
      const int n1 = 1, n2 = w.n, tip = 1, H_at = c.pair ? pos(1) : tip, A_at = pos(count - 1);
      const int nc1 = mirror ? H_at : tip, nc2 = mirror ? tip : H_at;
      const int prev = mirror ? pos(first_side) : A_at, next = mirror ? A_at : pos(first_side);
      const int A = w.node[A_at], N = w.node[tip];
      int X = 0;
      if (c.behind) {
        const Pt x = model({0.5f * c.a * cs - 0.5f, (mirror ? -1 : 1) * (0.5f * c.a * sn + 1.5f)});
        X = bnode(x.first / 10, x.second / 10);
        if (mirror) elem(ns, {A, N, X});
        else elem(ns, {A, X, N});
      }
      const int elems0 = NELEM, nodes0 = NNODE;
      float el[3], er[3];
      pave_node_unit(w.node[nc1], w.node[prev], el);
      pave_node_unit(w.node[nc2], w.node[next], er);
      const float ll = pave_node_distance(w.node[nc1], w.node[prev]);
      const float lr = pave_node_distance(w.node[nc2], w.node[next]);
      int nint = 9, ndo = 0, nback = 9, err = 9;
      seamtool(ns, w.node, n1, n2, w.u, w.v, w.type, 1, 0.05f, 1, 0, nint, nc1, nc2, prev, el, ll, next, er, lr,
               ndo, nback, err);
      EXPECT_EQ(err, 0);
      EXPECT_EQ(nint, 0);
      EXPECT_EQ(nback, c.nback);
      EXPECT_EQ(NNODE - nodes0, c.new_nodes);
      if (c.nback == 1) {
        EXPECT_EQ(NELEM, elems0);
        EXPECT_EQ(ndo, 0);
        continue;
      }
      EXPECT_EQ(ndo, 1);
      // The wedge A, N, side nodes up to the row's end, and the element
      // behind, covered once and facing one way.
      std::vector<Pt> wedge = {w.pts[size_t(A_at - 1)]};
      for (int k = 0; k < first_side + c.row_end; ++k) wedge.push_back(w.pts[size_t(pos(k) - 1)]);
      float want = std::fabs(area_of(wedge)), area = 0;
      int quads = 0;
      if (c.behind) want += std::fabs(area_of({w.pts[size_t(A_at - 1)], {NODXYZ[X][0], NODXYZ[X][1]}, w.pts[0]}));
      for (int e = 1; e <= NELEM; ++e) {
        if (nodes_of(e).empty()) continue;
        const float a = signed_area(e);
        EXPECT_GT(a, 0) << "element " << e;
        area += a;
        quads += nodes_of(e).size() == 4 ? 1 : 0;
      }
      EXPECT_NEAR(area, want, 1e-3f * want);
      EXPECT_EQ(quads, c.quads);
      // The front now runs from A to the row's end (through K at the tip's
      // position when it was made).
      for (int k = 1; k < first_side + c.row_end - 1; ++k) EXPECT_EQ(w.type[pos(k)], 0) << k;
      EXPECT_EQ(w.type[tip], c.k_at_tip ? 5 : 0);
      EXPECT_NE(w.type[pos(first_side + c.row_end - 1)], 0);
      EXPECT_NE(w.type[A_at], 0);
      if (c.k_at_tip) {
        EXPECT_GT(w.node[tip], nodes0);
      }
    }
  ADAPTSIZE = 0;
}

// The row's end near the anchor A and an element behind the anchor edge
// A-N (a quad unless said). Case units: N at (0, 0), A at (0, 3), the
// side nodes from s1 = (2, 0) on, so that dist = (3 + 2) / 2 = 2.5 and the
// limits 0.3 x dist = 0.75 and 1.3 x dist = 3.25 are met exactly in
// float. What is made covers the quad or triangle behind and the wedge
// once, facing one way; the front loses the wedge.
TEST(SeamTool, RowEndNearTheAnchorAndTheElementBehind) {
  const int ns = plane();
  struct Case {
    std::string name;
    std::vector<Pt> row;   // s1 .. Z
    std::vector<Pt> rest;  // the loop on from Z back to A (corners, type 3)
    bool z_new, a_new, quad;
    int merge;  // 0 none, 1 Z into A, 2 A into Z
    int split;  // new nodes on the anchor edge
    bool k;     // the extra node K at the tip's position
  };
  const std::vector<Pt> around = {{3, 3.5f}, {3, 6}, {0, 6}};
  const std::vector<Case> cases = {
      {"row end within 0.3 dist, new: merged into the anchor", {{2, 0}, {2, 2}, {0.5f, 3}}, around, true, false,
       true, 1, 0, false},
      {"row end within 0.3 dist, anchor new: merged into the row end", {{2, 0}, {2, 2}, {0.5f, 3}}, around, false,
       true, true, 2, 0, false},
      {"row end within 0.3 dist, both pre-existing: the anchor edge is split", {{2, 0}, {2, 2}, {0.5f, 3}}, around,
       false, false, true, 0, 1, false},
      {"row end at exactly 0.3 dist: no merge", {{2, 0}, {2, 2}, {0.75f, 3}}, around, true, false, true, 0, 1, false},
      {"row end at exactly 1.3 dist: the extra node K", {{2, 0}, {2.5f, 0.8f}, {3, 1.75f}}, {{4, 4}, {0, 6}}, false,
       false, true, 0, 1, true},
      {"row end at exactly 1.3 dist, a triangle behind", {{2, 0}, {2.5f, 0.8f}, {3, 1.75f}}, {{4, 4}, {0, 6}},
       false, false, false, 0, 1, true},
      {"row of six, a quad behind: two new nodes", {{2, 0}, {3, 1}, {3, 2.5f}, {2, 3}}, {{4, 4}, {0, 6}}, false,
       false, true, 0, 2, false},
  };
  // Exact model coordinates: (1 + x / 2, 5 + y / 2), y negated when
  // mirrored (loop reversed, the anchor then the next neighbour: side 2).
  for (const Case& c : cases)
    for (const bool mirror : {false, true}) {
      SCOPED_TRACE(c.name + (mirror ? ", mirrored" : ""));
      start_case(1);
      auto at = [&](Pt p) { return Pt{1 + 0.5f * p.first, 5 + (mirror ? -0.5f : 0.5f) * p.second}; };
      // The loop in unmirrored order: N, the row, the rest, A; roles 1 N,
      // 2 row, 3 Z, 4 rest, 5 A.
      struct Entry {
        Pt p;
        int type, role;
        bool fresh;
      };
      std::vector<Entry> loop = {{{0, 0}, 1, 1, false}};
      for (size_t k = 0; k < c.row.size(); ++k)
        loop.push_back({c.row[k], 5, k + 1 == c.row.size() ? 3 : 2, k + 1 == c.row.size() && c.z_new});
      for (Pt p : c.rest) loop.push_back({p, 3, 4, false});
      loop.push_back({{0, 3}, 5, 5, c.a_new});
      if (mirror) std::reverse(loop.begin() + 1, loop.end());
      const int count = int(loop.size());
      int node[40] = {}, type[40] = {};
      float u[40] = {}, v[40] = {};
      // Boundary nodes first, then the new ones.
      auto make = [&](Pt p, bool fresh) {
        const Pt m = at(p);
        const int n = fresh ? newnode(m.first / 10, m.second / 10) : bnode(m.first / 10, m.second / 10);
        NODXYZ[n][0] = m.first, NODXYZ[n][1] = m.second;
        return n;
      };
      // The outline behind the anchor edge: A', N' and the triangle's X.
      const int Ap = make({-1, 3}, false), Np = make({-1, 0}, false), X = make({-1, 1.5f}, false);
      for (const bool fresh : {false, true})
        for (int q = 1; q <= count; ++q) {
          const Entry& e = loop[size_t(q - 1)];
          if (e.fresh != fresh) continue;
          node[q] = make(e.p, fresh);
          u[q] = at(e.p).first / 10, v[q] = at(e.p).second / 10, type[q] = e.type;
        }
      auto where = [&](int role) {
        for (int q = 1; q <= count; ++q)
          if (loop[size_t(q - 1)].role == role) return q;
        return 0;
      };
      const int tip = 1, A_at = where(5), Z_at = where(3), A = node[A_at], N = node[tip];
      const int s1_at = mirror ? count : 2;
      const int prev = mirror ? s1_at : A_at, next = mirror ? A_at : s1_at;
      // Behind the anchor edge: the quad (A, A', N', N) or the triangle
      // (A, X, N), counter-clockwise.
      std::vector<int> behind = c.quad ? std::vector<int>{A, Ap, Np, N} : std::vector<int>{A, X, N};
      if (mirror) std::reverse(behind.begin(), behind.end());
      elem(ns, behind);
      auto xy = [](int n) { return Pt{NODXYZ[n][0], NODXYZ[n][1]}; };
      // The area to be covered.
      std::vector<Pt> wedge;
      float want = 0;
      if (c.merge != 0) {
        wedge = {xy(c.merge == 1 ? A : node[Z_at]), xy(Ap), xy(Np), xy(N)};
        for (Pt p : c.row) wedge.push_back(at(p));
        wedge.pop_back();
        want = std::fabs(area_of(wedge));
      } else {
        wedge = {xy(A), xy(N)};
        for (Pt p : c.row) wedge.push_back(at(p));
        std::vector<Pt> back;
        for (int n : behind) back.push_back(xy(n));
        want = std::fabs(area_of(wedge)) + std::fabs(area_of(back));
      }
      const int nodes0 = NNODE;
      float el[3], er[3];
      pave_node_unit(N, node[prev], el);
      pave_node_unit(N, node[next], er);
      const float ll = pave_node_distance(N, node[prev]), lr = pave_node_distance(N, node[next]);
      int nint = 9, ndo = 0, nback = 9, err = 9;
      seamtool(ns, node, 1, count, u, v, type, 1, 1.0f, 1, 0, nint, tip, tip, prev, el, ll, next, er, lr, ndo, nback,
               err);
      ASSERT_EQ(err, 0);
      EXPECT_EQ(nint, 0);
      ASSERT_EQ(nback, 0);
      EXPECT_EQ(ndo, 1);
      float area = 0;
      for (int e = 1; e <= NELEM; ++e) {
        if (nodes_of(e).empty()) continue;
        const float a = signed_area(e);
        EXPECT_GT(a, 0) << "element " << e;
        area += a;
      }
      EXPECT_NEAR(area, want, 1e-3f * want);
      // The anchor edge split at its middle or its thirds (from N).
      auto made_at = [&](Pt p) {
        for (int n = nodes0 + 1; n <= NNODE; ++n)
          if (std::hypot(NODXYZ[n][0] - p.first, NODXYZ[n][1] - p.second) < 1e-3f) return true;
        return false;
      };
      const Pt a = xy(A), n = xy(N);
      auto on_anchor = [&](float f) { return Pt{n.first + f * (a.first - n.first), n.second + f * (a.second - n.second)}; };
      if (c.split == 1) {
        EXPECT_TRUE(made_at(on_anchor(0.5f)));
      }
      if (c.split == 2) {
        EXPECT_TRUE(made_at(on_anchor(0.3333f)));
        EXPECT_TRUE(made_at(on_anchor(0.6667f)));
      }
      // The front: the wedge's inner positions leave it; the merged node's
      // position goes too.
      const int first_in = mirror ? Z_at + 1 : 2, last_in = mirror ? count : Z_at - 1;
      for (int q = first_in; q <= last_in; ++q) EXPECT_EQ(type[q], 0) << q;
      EXPECT_EQ(type[Z_at] == 0, c.merge == 1);
      EXPECT_EQ(type[A_at] == 0, c.merge == 2);
      EXPECT_EQ(type[tip], c.k ? 5 : 0);
      if (c.k) {
        const Pt z = xy(node[Z_at]);
        EXPECT_GT(node[tip], nodes0);
        EXPECT_NEAR(NODXYZ[node[tip]][0], 0.5f * (a.first + z.first), 1e-3f);
        EXPECT_NEAR(NODXYZ[node[tip]][1], 0.5f * (a.second + z.second), 1e-3f);
      }
    }
  ADAPTSIZE = 0;
}

// With the row check on, the front reaching into the wedge across the
// row's closing edge A-Z: a spike of the loop itself (the loop is split
// at the spike) or a hole of the loop still waiting to be taken into the
// front (the two are joined). Nothing is built either way.
TEST(SeamTool, RowCheckRefusesAWedgeWithTheFrontInside) {
  const int ns = plane();
  const float r = 15 * 3.14159265f / 180, cs = std::cos(r), sn = std::sin(r), a = 3;
  const std::vector<std::pair<Pt, int>> wedge = {{{0, 0}, 1},           {{cs, -sn}, 5},         {{2 * cs, -2 * sn}, 5},
                                                 {{3 * cs, -3 * sn}, 5}, {{4 * cs, -4 * sn}, 5}, {{6, -6}, 3},
                                                 {{a * cs + 2, -6}, 3}};
  struct Case {
    std::string name;
    std::vector<std::pair<Pt, int>> rest;  // the loop on from the wedge's far corner to A
    std::vector<Pt> hole;                  // a hole waiting to be taken into the front
    int nint, lines;
  };
  const std::vector<Case> cases = {
      {"spike of the loop: split",
       {{{a * cs + 2, -0.2f}, 5}, {{2, 0}, 9}, {{a * cs + 2, 0.2f}, 5}, {{a * cs, a * sn}, 5}},
       {},
       1,
       2},
      {"waiting hole across the row: joined",
       {{{a * cs + 2, a * sn}, 3}, {{a * cs, a * sn}, 5}},
       {{2.6f, -0.3f}, {3.3f, -0.3f}, {2.95f, 0.3f}},
       -1,
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NOELDRAW = 1;
    ELEMTYPE2D = 0;
    ADAPTSIZE = 1;
    reset();
    SIZE1 = 0.05f;
    NOUTER = 0;
    PVPENDING = PendingLines{};
    std::vector<std::pair<Pt, int>> pts = wedge;
    pts.insert(pts.end(), c.rest.begin(), c.rest.end());
    int n = 0;
    for (const auto& [p, t] : pts) {
      const Pt m = model(p);
      ++n;
      NBDYNODE[n] = bnode(m.first / 10, m.second / 10), FRONTU[n] = m.first / 10, FRONTV[n] = m.second / 10;
      NTYPE[n] = t;
    }
    NBDYNODE[n + 1] = NBDYNODE[1], FRONTU[n + 1] = FRONTU[1], FRONTV[n + 1] = FRONTV[1], NTYPE[n + 1] = NTYPE[1];
    ltmp[0] = 0, ltmp[1] = n + 1, nline = 1, incl[1] = 0;
    // The hole waits among the new lines after the loop (the loop's own
    // code -1, the hole's 1: inside the first of them).
    static int wn[40], we[4], wt[4];
    static float wu[40], wv[40];
    if (!c.hole.empty()) {
      for (int p = 1; p <= n + 1; ++p) wn[p] = NBDYNODE[p], wu[p] = FRONTU[p], wv[p] = FRONTV[p];
      int w = n + 1;
      for (const Pt& p : c.hole) {
        const Pt m = model(p);
        ++w;
        wn[w] = bnode(m.first / 10, m.second / 10), wu[w] = m.first / 10, wv[w] = m.second / 10;
      }
      ++w;
      wn[w] = wn[n + 2], wu[w] = wu[n + 2], wv[w] = wv[n + 2];
      we[1] = n + 1, we[2] = w, wt[1] = -1, wt[2] = 1;
      PVPENDING = PendingLines{wn, wu, wv, we, wt, 2, 2, 1};
      incl[1] = -1, NOUTER = 1;
    }
    const int tip = 1, prev = n, next = 2, N = NBDYNODE[tip], A = NBDYNODE[prev], elems = NELEM;
    float el[3], er[3];
    pave_node_unit(N, A, el);
    pave_node_unit(N, NBDYNODE[next], er);
    const float ll = pave_node_distance(N, A), lr = pave_node_distance(N, NBDYNODE[next]);
    int nint = 0, ndo = 0, nback = 9, err = 9;
    seamtool(ns, NBDYNODE, 1, n, FRONTU, FRONTV, NTYPE, 1, 0.05f, 1, 1, nint, tip, tip, prev, el, ll, next, er, lr,
             ndo, nback, err);
    EXPECT_EQ(err, 0);
    EXPECT_EQ(nint, c.nint);
    EXPECT_EQ(ndo, 0);
    EXPECT_EQ(NELEM, elems);
    EXPECT_EQ(nline, c.lines);
    if (!c.hole.empty()) {
      EXPECT_EQ(wt[2], -10);
      // The joined line holds the loop and the hole once each, plus the
      // two ends of the joining edge twice.
      EXPECT_EQ(ltmp[1] - ltmp[0] - 1, n + int(c.hole.size()) + 2);
    }
  }
  ADAPTSIZE = 0;
  PVPENDING = PendingLines{};
}

}  // namespace
