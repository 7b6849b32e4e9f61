// One row of the paver along a side and round a closed line, on a plane
// surface (x = 10 u, y = 10 v).
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "mesh/paving/node_services.h"
#include "mesh/paving/paving_data.h"
#include "mesh/paving/row_generation.h"
#include "mesh/surf_mesh_switches.h"
#include "mesh_checker.h"
#include "paving_fixture.h"

namespace {

using namespace paving_fixture;
using Pt = std::pair<float, float>;

struct Row {
  int nodes[40] = {}, lt[3] = {}, inc[3] = {}, match[40] = {};
  float fu[40] = {}, fv[40] = {}, xyz[40][3] = {}, ru[40] = {}, rv[40] = {};
  int ncnod[40] = {}, lt2[3] = {}, inc2[3] = {};
  float ncu[40] = {}, ncv[40] = {};
  int n = 0, newp = 0;
  void front(const std::vector<Pt>& pts) {
    for (auto [x, y] : pts) ++n, nodes[n] = bnode(x / 10, y / 10), fu[n] = x / 10, fv[n] = y / 10;
    ++n, nodes[n] = nodes[1], fu[n] = fu[1], fv[n] = fv[1];
    lt[1] = n;
  }
  void point(Pt p, int code = 0) {
    ++newp;
    ru[newp] = p.first / 10, rv[newp] = p.second / 10, match[newp] = code;
    xyz[newp][0] = p.first, xyz[newp][1] = p.second, xyz[newp][2] = 0;
  }
};

TEST(PavingRow, PlainRowsAlongASideAndRoundALine) {
  const int ns = plane();
  NOELDRAW = 1;
  ELEMTYPE2D = 0;
  ADAPTSIZE = 0;
  PAVESPLIT = 0;
  struct Case {
    std::string name;
    std::vector<Pt> front, points;
    int k1, k2, nnc, ltop, rtop;  // ltop, rtop: front positions (0: none)
    int nodes, quads;
  };
  const std::vector<Case> cases = {
      {"a side between two corners",
       {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {6, 2}, {6, 4}, {1, 4}, {1, 2}},
       {{2, 2}, {3, 2}, {4, 2}, {5, 2}},
       1, 6, 2, 10, 7, 4, 5},
      {"a closed line",
       {{1, 1}, {3, 1}, {5, 1}, {5, 3}, {5, 5}, {3, 5}, {1, 5}, {1, 3}},
       {{2, 2}, {3, 2}, {4, 2}, {4, 3}, {4, 4}, {3, 4}, {2, 4}, {2, 3}},
       1, 8, 0, 0, 0, 8, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset();
    Row r;
    r.front(c.front);
    for (Pt p : c.points) r.point(p);
    int nbn2 = 0, nlnew = 0, nint = -1, err = -1, nouter = 0;
    int nltop = c.ltop ? r.nodes[c.ltop] : 0, nrtop = c.rtop ? r.nodes[c.rtop] : 0;
    const int nodes_before = NNODE;
    pave(ns, r.nodes, r.fu, r.fv, c.k1, c.k2, 1, r.lt, 1, r.ncnod, r.ncu, r.ncv, nbn2, nlnew, r.lt2, nltop, nrtop,
         r.match, r.xyz, r.ru, r.rv, r.newp, 1, c.nnc, 1, 1, nint, 1.0f, r.inc, r.inc2, nouter, 1, err);
    EXPECT_EQ(err, 0);
    EXPECT_EQ(nint, 0);
    EXPECT_EQ(NNODE - nodes_before, c.nodes);
    EXPECT_EQ(nbn2, c.nodes);
    EXPECT_EQ(NELEM, c.quads);
    for (int e = 1; e <= NELEM; ++e) {
      EXPECT_EQ(ELNNODE(ELCODE[e]), 4);
      EXPECT_GT(signed_area(e), 0.0f) << "element " << e;
    }
    if (c.nnc == 0) {
      EXPECT_EQ(nltop, r.ncnod[1]);
      EXPECT_EQ(nrtop, r.ncnod[1]);
    }
  }
}

TEST(PavingRow, TooCloseWedgeAndTuck) {
  const int ns = plane();
  NOELDRAW = 1;
  ELEMTYPE2D = 0;
  ADAPTSIZE = 0;
  PAVESPLIT = 0;
  const std::vector<Pt> front = {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {6, 2}, {6, 4}, {1, 4}, {1, 2}};
  struct Case {
    std::string name;
    std::vector<Pt> points;
    std::vector<int> codes;
    int nodes, quads, tris;
  };
  const std::vector<Case> cases = {
      {"a point next to the previous one: triangle", {{2, 2}, {2.05f, 2}, {4, 2}, {5, 2}}, {0, 0, 0, 0}, 3, 4, 1},
      {"a wedge on a boundary node", {{2, 2}, {3, 2.2f}, {4, 2}, {5, 2}}, {0, 1, 0, 0}, 6, 6, 0},
      {"a tuck on boundary nodes: triangle and side points", {{2, 2}, {3, 2}, {4, 2}, {5, 2}}, {0, -1, -1, -1}, 3, 4, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset();
    Row r;
    r.front(front);
    for (size_t k = 0; k < c.points.size(); ++k) r.point(c.points[k], c.codes[k]);
    int nbn2 = 0, nlnew = 0, nint = -1, err = -1, nouter = 0, nltop = r.nodes[10], nrtop = r.nodes[7];
    const int nodes_before = NNODE;
    pave(ns, r.nodes, r.fu, r.fv, 1, 6, 1, r.lt, 1, r.ncnod, r.ncu, r.ncv, nbn2, nlnew, r.lt2, nltop, nrtop, r.match,
         r.xyz, r.ru, r.rv, r.newp, 1, 2, 1, 1, nint, 1.0f, r.inc, r.inc2, nouter, 1, err);
    EXPECT_EQ(err, 0);
    EXPECT_EQ(nint, 0);
    EXPECT_EQ(NNODE - nodes_before, c.nodes);
    int quads = 0, tris = 0;
    for (int e = 1; e <= NELEM; ++e) {
      (ELNNODE(ELCODE[e]) == 4 ? quads : tris)++;
      EXPECT_GT(signed_area(e), 0.0f) << "element " << e;
    }
    EXPECT_EQ(quads, c.quads);
    EXPECT_EQ(tris, c.tris);
  }
}

// A wedge on a node K of the previous row (the front turns round K by 90
// degrees, the old elements behind it): F1, F2, F3 are the wedge's three
// new nodes, P the row node before them. K is split when its elements are
// three, or two sharing an edge from K: two new nodes on K's front edges
// take K's place in the elements on those edges and the gap behind K is
// filled. The result is judged by the mesh checker against the outline of
// old and new elements together, and every element must still run
// counter-clockwise.
TEST(PavingRow, WedgeOnANodeOfThePreviousRow) {
  const int ns = plane();
  NOELDRAW = 1;
  ELEMTYPE2D = 0;
  ADAPTSIZE = 0;
  struct Case {
    std::string name;
    std::vector<Pt> behind;                     // old nodes behind K, after Kb and before Ka
    std::vector<std::vector<int>> elements;     // old elements: 0 K, 1 Kb, 2 Ka, 3.. behind
    int split;                                  // PAVESPLIT
    int flag, made;                             // the single-quad flag, nodes made
    std::vector<int> outline;                   // -1 P, -2 F1, -3 F2, -4 F3, -5 the new front node, 0.. as above
  };
  const std::vector<Case> cases = {
      {"two elements sharing an edge from K: split",
       {{4.5f, 2.5f}, {5, 3}, {5.5f, 3.5f}},
       {{0, 1, 3, 4}, {0, 4, 5, 2}}, 0, 0, 2,
       {-1, 1, 3, 4, 5, 2, -5, -4, -3, -2}},
      {"three elements: split, the middle one rewritten",
       {{4.4f, 2.6f}, {4.7f, 3}, {5.4f, 3.1f}, {5, 3.6f}, {5.6f, 4.1f}},
       {{0, 1, 3, 4}, {0, 4, 5, 6}, {0, 6, 7, 2}}, 0, 0, 2,
       {-1, 1, 3, 4, 5, 6, 7, 2, -5, -4, -3, -2}},
      {"one element: one quad on F2",
       {{5, 3}},
       {{0, 1, 3, 2}}, 0, 1, 0,
       {-1, 1, 3, 2, 0, -3}},
      // The element on K's edge to Kb is too thin to take the first new node.
      {"a split that would fold behind K: one quad on F2",
       {{4.1f, 2.9f}, {4.15f, 3.5f}, {5.5f, 3.5f}},
       {{0, 1, 3, 4}, {0, 4, 5, 2}}, 0, 1, 0,
       {-1, 1, 3, 4, 5, 2, 0, -3}},
      {"the split switch: a quad and two triangles",
       {{4.5f, 2.5f}, {5, 3}, {5.5f, 3.5f}},
       {{0, 1, 3, 4}, {0, 4, 5, 2}}, 1, 0, 0,
       {-1, 1, 3, 4, 5, 2, 0, -4, -3, -2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset();
    PAVESPLIT = ELEMTYPE2D = 0;
    const int corner = bnode(0.1f, 0.1f);  // keeps every node below new
    (void)corner;
    std::vector<int> old = {newnode(0.4f, 0.4f), newnode(0.4f, 0.3f), newnode(0.5f, 0.4f)};
    for (auto [x, y] : c.behind) old.push_back(newnode(x / 10, y / 10));
    for (const auto& e : c.elements) {
      std::vector<int> q;
      for (int k : e) q.push_back(old[size_t(k)]);
      elem(ns, q);
    }
    const int P = newnode(0.3f, 0.28f), F1 = newnode(0.31f, 0.4f), F2 = newnode(0.33f, 0.47f),
              F3 = newnode(0.38f, 0.48f);
    int nodes[6] = {0, P, old[1], old[0], old[2], P};
    float fu[6], fv[6];
    for (int k = 1; k <= 5; ++k) {
      int st = 0;
      GETNODEUV(nodes[k], fu[k], fv[k], st);
    }
    int ncnod[8] = {0, P, F1, F2, F3}, nbn2 = 4, flag = -1, err = -1;
    float ncu[8] = {}, ncv[8] = {};
    for (int k = 1; k <= 4; ++k) {
      int st = 0;
      GETNODEUV(ncnod[k], ncu[k], ncv[k], st);
    }
    const int nodes_before = NNODE;
    PAVESPLIT = ELEMTYPE2D = c.split;  // quads written as triangle pairs
    NEWNODEWEDGE(ns, nodes, fu, fv, 2, 3, old[2], P, ncnod, ncu, ncv, nbn2, 1, flag, err);
    EXPECT_EQ(err, 0);
    EXPECT_EQ(flag, c.flag);
    EXPECT_EQ(NNODE - nodes_before, c.made);
    EXPECT_EQ(nbn2, c.flag == 1 ? 2 : 4);
    if (c.made == 2) {
      EXPECT_EQ(nodes[3], NNODE) << "the front entry of K is the second new node";
    } else {
      EXPECT_EQ(nodes[3], old[0]);
    }
    // The outline and the mesh checker.
    auto node_of = [&](int k) {
      switch (k) {
        case -1: return P;
        case -2: return F1;
        case -3: return F2;
        case -4: return F3;
        case -5: return nodes[3];
        default: return old[size_t(k)];
      }
    };
    std::vector<std::pair<int, int>> outline;
    for (size_t k = 0; k < c.outline.size(); ++k)
      outline.push_back({node_of(c.outline[k]), node_of(c.outline[(k + 1) % c.outline.size()])});
    std::vector<mesh_check::Elem> elems;
    std::set<int> used;
    for (int e = 1; e <= NELEM; ++e) {
      const int nn = ELNNODE(ELCODE[e]);
      if (nn == 0) continue;
      EXPECT_GT(signed_area(e), 0.0f) << "element " << e;
      mesh_check::Elem x;
      x.count = nn;
      for (int k = 0; k < nn; ++k) x.n[size_t(k)] = ELEMREC[e][2 + k], used.insert(ELEMREC[e][2 + k]);
      elems.push_back(x);
      // Each node's list holds the element.
      for (int k = 0; k < nn; ++k) {
        const auto l = list_of(ELEMREC[e][2 + k]);
        EXPECT_NE(std::find(l.begin(), l.end(), e), l.end()) << "element " << e << " node " << ELEMREC[e][2 + k];
      }
    }
    for (int n = 1; n <= NNODE; ++n)
      for (int e : list_of(n)) {
        const auto q = nodes_of(e);
        EXPECT_NE(std::find(q.begin(), q.end(), n), q.end()) << "node " << n << " lists element " << e;
      }
    used.erase(corner);
    const mesh_check::Report r = mesh_check::check(
        elems, outline, used, [](int n) { return std::array<float, 3>{NODXYZ[n][0], NODXYZ[n][1], NODXYZ[n][2]}; },
        nullptr);
    EXPECT_TRUE(r.conforming()) << r.text();
    EXPECT_EQ(r.normal_flips, 0) << r.text();
  }
  PAVESPLIT = ELEMTYPE2D = 0;
}

}  // namespace
