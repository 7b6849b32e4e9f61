// The closers of small paving front loops (three to six nodes) and the
// one-side row mesher, on a plane surface (x = 10 u, y = 10 v): the node
// lists of each template, orientation and the area covered.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "mesh/paving/node_services.h"
#include "mesh/paving/paving_data.h"
#include "mesh/paving/region_services.h"
#include "mesh/regions/close_loop.h"
#include "mesh/regions/one_side_rows.h"
#include "mesh/surf_mesh_switches.h"
#include "paving_fixture.h"

namespace {

using namespace paving_fixture;
using Pt = std::pair<float, float>;

void setup() { start_case(0); }

// The loop's nodes 1..n at the points (model units), boundary nodes.
struct Loop {
  int node[12] = {};
  float u[12] = {}, v[12] = {};
  int n = 0;
  explicit Loop(const std::vector<Pt>& pts, bool fresh = false) {
    for (const Pt& p : pts) {
      ++n;
      u[n] = p.first / 10, v[n] = p.second / 10;
      node[n] = fresh ? 0 : bnode(u[n], v[n]);
    }
    if (fresh)
      for (int k = 1; k <= n; ++k) node[k] = newnode(u[k], v[k]);
  }
};

float polygon_area(const std::vector<Pt>& p) {
  float a = 0;
  for (size_t i = 0; i < p.size(); ++i) a += p[i].first * p[(i + 1) % p.size()].second - p[(i + 1) % p.size()].first * p[i].second;
  return 0.5f * a;
}

// The elements from first on, as node lists written with loop positions
// (new nodes as 'M', 'N1', 'N2' by order of creation) in their own cycle
// started at the smallest entry; their total signed area; any flipped.
struct Made {
  std::vector<std::vector<int>> elems;
  float area = 0;
  bool flipped = false;
};
Made made_since(int first) {
  Made m;
  for (int e = first; e <= NELEM; ++e) {
    auto nd = nodes_of(e);
    if (nd.empty()) continue;
    const float a = signed_area(e);
    m.area += a;
    m.flipped = m.flipped || a <= 0;
    m.elems.push_back(nd);
  }
  return m;
}

// The element's node list as positions of the loop (0 for a node not on
// it), turned to start at its smallest position.
std::vector<int> as_positions(const std::vector<int>& nd, const Loop& l) {
  std::vector<int> p;
  for (int x : nd) {
    int pos = 0;
    for (int k = 1; k <= l.n; ++k)
      if (l.node[k] == x) pos = k;
    p.push_back(pos);
  }
  return p;
}

bool same_cycle(std::vector<int> a, std::vector<int> b) {
  if (a.size() != b.size()) return false;
  for (size_t r = 0; r < a.size(); ++r) {
    if (a == b) return true;
    std::rotate(a.begin(), a.begin() + 1, a.end());
  }
  return false;
}

std::vector<Pt> hexagon() {
  std::vector<Pt> p;
  for (int k = 0; k < 6; ++k) {
    const float t = 3.14159265f / 3 * k;
    p.push_back({5 + 2 * std::cos(t), 5 + 2 * std::sin(t)});
  }
  return p;
}

TEST(RegionClose, HexagonTemplatesByCorners) {
  const int ns = plane();
  struct Case {
    std::string name;
    std::vector<int> corners;
    std::vector<std::vector<int>> quads;  // loop positions, 0 for a new node
    int new_nodes;
  };
  const std::vector<Case> cases = {
      {"no corner: from the widest angle", {}, {{1, 2, 3, 4}, {1, 4, 5, 6}}, 0},
      {"corners 2 and 4", {2, 4}, {{2, 3, 6, 1}, {3, 4, 5, 6}}, 0},
      {"corners 1 and 2", {1, 2}, {{1, 2, 3, 6}, {3, 4, 5, 6}}, 0},
      {"corners 1 and 6", {1, 6}, {{6, 1, 2, 5}, {2, 3, 4, 5}}, 0},
      {"corners 2, 4 and 6: one centre node", {2, 4, 6}, {{2, 3, 0, 1}, {4, 5, 0, 3}, {6, 1, 0, 5}}, 1},
      {"corners 1, 2 and 4 (gap 2 before the gap of 3)", {1, 2, 4}, {{4, 5, 6, 3}, {6, 1, 2, 3}}, 0},
      {"corners 1, 3 and 4 (gap 1 before the gap of 3)", {1, 3, 4}, {{4, 5, 2, 3}, {5, 6, 1, 2}}, 0},
      {"corners 1, 2 and 3 (gaps 1, 1, 4)", {1, 2, 3}, {{3, 4, 0, 2}, {4, 5, 6, 0}, {6, 1, 2, 0}}, 1},
      {"corners 1, 2, 3 and 5: rotation to 3, one centre node", {1, 2, 3, 5}, {{3, 4, 0, 2}, {4, 5, 6, 0}, {6, 1, 2, 0}}, 1},
      {"corners 1, 2, 4 and 5 (gaps 1, 2, 1, 2)", {1, 2, 4, 5}, {{2, 3, 6, 1}, {3, 4, 5, 6}}, 0},
      {"corners 1 to 4: two new nodes", {1, 2, 3, 4}, {{4, 5, 0, 3}, {5, 6, 0, 0}, {6, 1, 2, 0}, {0, 0, 2, 3}}, 2},
      {"five corners: the free node 4 on both quads", {1, 2, 3, 5, 6}, {{4, 5, 6, 1}, {1, 2, 3, 4}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setup();
    Loop l(hexagon());
    const int nodes0 = NNODE, first = NELEM + 1;
    int K[7] = {}, status = -1;
    for (size_t i = 0; i < c.corners.size(); ++i) K[i + 1] = c.corners[i];
    CLOSEHEX(ns, l.node, l.u, l.v, 1, 1.0f, int(c.corners.size()), K, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(NNODE - nodes0, c.new_nodes);
    const Made m = made_since(first);
    EXPECT_FALSE(m.flipped);
    EXPECT_NEAR(m.area, polygon_area(hexagon()), 1e-3f);
    ASSERT_EQ(m.elems.size(), c.quads.size());
    for (const auto& want : c.quads) {
      bool found = false;
      for (const auto& e : m.elems) found = found || same_cycle(as_positions(e, l), want);
      EXPECT_TRUE(found) << want[0] << want[1] << want[2] << want[3];
    }
  }
}

TEST(RegionClose, PentagonKeepsItsWidestCornerInBothElements) {
  const int ns = plane();
  setup();
  // The widest corner at node 3.
  const std::vector<Pt> pts = {{1, 1}, {5, 1}, {6, 3.2f}, {5, 5}, {1, 5}};
  Loop l(pts);
  int status = -1;
  CLOSEPENT(ns, l.node, 1, status);
  EXPECT_EQ(status, 0);
  const Made m = made_since(1);
  ASSERT_EQ(m.elems.size(), 2u);
  EXPECT_FALSE(m.flipped);
  EXPECT_NEAR(m.area, polygon_area(pts), 1e-3f);
  for (const auto& e : m.elems) EXPECT_NE(std::find(e.begin(), e.end(), l.node[3]), e.end());
}

// CLOSELOOP classifies the loop itself: the corners and sharp nodes come
// from the shape.
TEST(RegionClose, SmallLoopsThroughCloseLoop) {
  const int ns = plane();
  struct Case {
    std::string name;
    std::vector<Pt> pts;
    int tris, quads;
  };
  const std::vector<Case> cases = {
      {"two nodes: nothing", {{1, 1}, {3, 1}}, 0, 0},
      {"triangle", {{1, 1}, {3, 1}, {2, 2.5f}}, 1, 0},
      {"square", {{1, 1}, {3, 1}, {3, 3}, {1, 3}}, 0, 1},
      {"pentagon", {{1, 1}, {3, 1}, {4, 2}, {3, 3}, {1, 3}}, 1, 1},
      {"rectangle of six nodes", {{1, 1}, {2, 1}, {3, 1}, {3, 2}, {2, 2}, {1, 2}}, 0, 2},
      {"regular hexagon", hexagon(), 0, 2},
      {"seven nodes: left alone", {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {4, 2}, {2.5f, 2}, {1, 2}}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setup();
    Loop l(c.pts);
    int status = -1;
    CLOSELOOP(ns, l.node, l.n, 1, l.u, l.v, 1.0f, status);
    EXPECT_EQ(status, 0);
    const Made m = made_since(1);
    int tris = 0, quads = 0;
    for (const auto& e : m.elems) (e.size() == 4 ? quads : tris)++;
    EXPECT_EQ(tris, c.tris);
    EXPECT_EQ(quads, c.quads);
    EXPECT_FALSE(m.flipped);
    if (tris + quads > 0) {
      EXPECT_NEAR(m.area, polygon_area(c.pts), 1e-3f);
    }
  }
}

// A full element table: the closure stops with status 1 after what fitted,
// and no refused element is listed at its nodes.
TEST(RegionClose, RefusedElementEndsTheClosureWithAStatus) {
  const int ns = plane();
  struct Case {
    std::string name;
    std::vector<Pt> pts;
    int room, made;
  };
  const std::vector<Case> cases = {
      {"square, no room", {{1, 1}, {3, 1}, {3, 3}, {1, 3}}, 0, 0},
      {"rectangle of six nodes, room for one quad", {{1, 1}, {2, 1}, {3, 1}, {3, 2}, {2, 2}, {1, 2}}, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setup();
    Loop l(c.pts);
    ELEMCAP = NELEM + c.room;
    int status = 0;
    CLOSELOOP(ns, l.node, l.n, 1, l.u, l.v, 1.0f, status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(NELEM, c.made);
    for (int k = 1; k <= l.n; ++k) {
      for (int e : list_of(l.node[k])) EXPECT_LE(e, NELEM);
    }
    // The one-side mesher alike.
    int kind = 0, st = 0;
    meshonesn(ns, l.node, l.n, 1.0f, 1, 1, 1, kind, 0, st);
    EXPECT_EQ(st, 1);
    ELEMCAP = 100000;
  }
}

// The one-side row mesher: fans by row length and switches, orientation,
// and the end merge.
TEST(RegionOneSide, FansByRowLengthAndSwitches) {
  const int ns = plane();
  struct Case {
    std::string name;
    int n, nquad;
    std::vector<std::vector<int>> elems;  // row indices, orientation 1
  };
  const std::vector<Case> cases = {
      {"two nodes, triangles: nothing", 2, 0, {}},
      {"three nodes, quad fan: nothing", 3, 1, {}},
      {"four nodes, quad fan: one quad", 4, 1, {{1, 2, 3, 4}}},
      {"five nodes, quad fan: quad and triangle", 5, 1, {{1, 2, 3, 4}, {1, 4, 5}}},
      {"six nodes, quad fan: triangle, quad, triangle", 6, 1, {{2, 3, 4}, {1, 2, 4, 5}, {1, 5, 6}}},
      {"five nodes, triangles from the first", 5, 0, {{1, 2, 3}, {1, 3, 4}, {1, 4, 5}}},
  };
  for (const Case& c : cases)
    for (const int orient : {1, 2}) {
      SCOPED_TRACE(c.name + (orient == 1 ? ", orientation 1" : ", orientation 2"));
      setup();
      // A convex row, counter-clockwise for orientation 1.
      std::vector<Pt> pts;
      for (int k = 0; k < c.n; ++k) {
        const float t = 2 * 3.14159265f * k / c.n;
        pts.push_back({5 + 2 * std::cos(t), 5 + (orient == 1 ? 2 : -2) * std::sin(t)});
      }
      Loop l(pts);
      int kind = -1, status = -1;
      meshonesn(ns, l.node, l.n, 1.0f, 1, c.nquad, orient, kind, 1, status);
      EXPECT_EQ(kind, 0);
      EXPECT_EQ(status, 0);
      const Made m = made_since(1);
      ASSERT_EQ(m.elems.size(), c.elems.size());
      EXPECT_FALSE(m.flipped);
      for (size_t i = 0; i < c.elems.size(); ++i) {
        std::vector<int> want = c.elems[i];
        if (orient == 2) std::reverse(want.begin() + 1, want.end());
        EXPECT_TRUE(same_cycle(as_positions(m.elems[i], l), want)) << i;
      }
    }
}

TEST(RegionOneSide, EndMerge) {
  const int ns = plane();
  struct Case {
    std::string name;
    bool first_new, last_new;
    int nquad;
    int kind;
    int elems_made;  // besides the element on the first edge
    bool element_kept;
  };
  // Row (clockwise, orientation 2): first (1, 1), then (1, 3), (3, 3),
  // (3, 1) and the last node (1.1, 0.85), 0.18 size from the first; a
  // triangle stands on the edge first-second outside the row.
  const std::vector<Case> cases = {
      {"both ends pre-existing: no merge, the normal fan", false, false, 1, 0, 2, true},
      {"last new, first pre-existing: merged into the first", false, true, 1, 1, 1, true},
      {"first new, last pre-existing: merged into the last", true, false, 1, 2, 1, true},
      {"triangles, merge: the element on the edge remeshed with the row", false, true, 0, 1, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setup();
    const float size = 1.0f;  // model units; 0.19 size = 0.19
    const int first = c.first_new ? 0 : bnode(0.1f, 0.1f);
    const int b = bnode(0.1f, 0.3f), x = bnode(-0.1f, 0.2f), d = bnode(0.3f, 0.3f), e = bnode(0.3f, 0.1f);
    const int last = c.last_new ? 0 : bnode(0.11f, 0.085f);
    const int f = c.first_new ? newnode(0.1f, 0.1f) : first;
    const int g = c.last_new ? newnode(0.11f, 0.085f) : last;
    const int behind = elem(ns, {f, b, x});
    const int first_new_elem = NELEM + 1;
    const int row[7] = {0, f, b, d, e, g};
    int kind = -1, status = -1;
    meshonesn(ns, row, 5, size * 10, 1, c.nquad, 2, kind, 1, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(kind, c.kind);
    EXPECT_EQ(ELNNODE(ELCODE[behind]) != 0, c.element_kept);
    const Made m = made_since(first_new_elem);
    EXPECT_EQ(int(m.elems.size()), c.elems_made);
    if (c.kind == 1) {
      EXPECT_EQ(NDMARK[g], -1);
    } else if (c.kind == 2) {
      EXPECT_EQ(NDMARK[f], -1);
    }
    // What the row and the element behind covered is covered once.
    float area = 0;
    for (int el = 1; el <= NELEM; ++el)
      if (!nodes_of(el).empty()) area += std::fabs(signed_area(el));
    const Pt F{1, 1}, G{1.1f, 0.85f}, B{1, 3}, D{3, 3}, E{3, 1}, X{-1, 2};
    const float want = c.kind == 0   ? polygon_area({F, B, X}) + polygon_area({F, G, E, D, B})
                       : c.kind == 1 ? polygon_area({F, B, X}) + polygon_area({F, E, D, B})
                                     : polygon_area({G, B, X}) + polygon_area({G, E, D, B});
    EXPECT_NEAR(area, want, 1e-3f);
    for (int el = 1; el <= NELEM; ++el) {
      if (nodes_of(el).empty()) continue;
      EXPECT_GT(signed_area(el), 0) << el;
    }
  }
}

}  // namespace
