// One row of the paver along a side and round a closed line, on a plane
// surface (x = 10 u, y = 10 v).
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "mesh/paving/node_services.h"
#include "mesh/paving/paving_data.h"
#include "mesh/paving/row_generation.h"
#include "mesh/surf_mesh_switches.h"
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

}  // namespace
