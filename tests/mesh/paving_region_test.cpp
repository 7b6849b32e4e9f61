// The paving driver on whole regions of a plane surface (x = 10 u,
// y = 10 v), judged by the mesh checker: conformity with the boundary,
// one orientation, no degenerate element, the area of the region, node
// element lists equal to a rebuild from the element table, and a clear
// status for a front that cannot be paved.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/messages.h"
#include "mesh/paving/node_services.h"
#include "mesh/paving/paving_data.h"
#include "mesh/paving/paving_driver.h"
#include "mesh/surf_mesh_switches.h"
#include "mesh_checker.h"
#include "paving_fixture.h"

namespace {

using namespace paving_fixture;
using Pt = std::pair<float, float>;

// The corners of a polygon, each side divided into pieces of about size.
std::vector<Pt> divided(const std::vector<Pt>& corners, float size) {
  std::vector<Pt> out;
  for (size_t i = 0; i < corners.size(); ++i) {
    const Pt a = corners[i], b = corners[(i + 1) % corners.size()];
    const float len = std::hypot(b.first - a.first, b.second - a.second);
    const int n = std::max(1, int(std::lround(len / size)));
    for (int k = 0; k < n; ++k)
      out.push_back({a.first + (b.first - a.first) * k / n, a.second + (b.second - a.second) * k / n});
  }
  return out;
}

// The corners of a polygon, side i divided into n[i] equal pieces.
std::vector<Pt> uneven(const std::vector<Pt>& corners, const std::vector<int>& n) {
  std::vector<Pt> out;
  for (size_t i = 0; i < corners.size(); ++i) {
    const Pt a = corners[i], b = corners[(i + 1) % corners.size()];
    for (int k = 0; k < n[i]; ++k)
      out.push_back({a.first + (b.first - a.first) * k / n[i], a.second + (b.second - a.second) * k / n[i]});
  }
  return out;
}

std::vector<Pt> circle(float cx, float cy, float r, int n) {
  std::vector<Pt> out;
  for (int k = 0; k < n; ++k) {
    const float t = 2 * 3.14159265f * k / n;
    out.push_back({cx + r * std::cos(t), cy + r * std::sin(t)});
  }
  return out;
}

std::vector<Pt> reversed(std::vector<Pt> p) {
  std::reverse(p.begin(), p.end());
  return p;
}

// A comb: a base of height base, n teeth of width tw and slots of width sw
// between them, depth deep.
std::vector<Pt> comb(int n, float tw, float sw, float deep, float base) {
  std::vector<Pt> c;
  const float w = n * tw + (n - 1) * sw;
  c.push_back({1, 1});
  c.push_back({1 + w, 1});
  for (int k = n - 1; k >= 0; --k) {
    const float x1 = 1 + k * (tw + sw), x2 = x1 + tw;
    c.push_back({x2, 1 + base + deep});
    c.push_back({x1, 1 + base + deep});
    if (k > 0) c.push_back({x1, 1 + base}), c.push_back({x1 - sw, 1 + base});
  }
  return divided(c, 1);
}

float polygon_area(const std::vector<Pt>& p) {
  float a = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const Pt q = p[i], r = p[(i + 1) % p.size()];
    a += q.first * r.second - r.first * q.second;
  }
  return 0.5f * a;
}

struct Result {
  int status = -1, tris = 0, quads = 0;
  mesh_check::Report report;
  float area = 0;
  bool lists_match = true;
  int folded = 0;  // new nodes whose elements go round them other than once
  std::string message;
};

// Paves the loops (the first outer, counter-clockwise; the others holes,
// clockwise) given in model units.
Result pave_loops(const std::vector<std::vector<Pt>>& loops, float size, int adaptive = 0) {
  const int ns = plane();
  NOELDRAW = 1;
  ELEMTYPE2D = 0;
  PAVESPLIT = 0;
  ADAPTSIZE = adaptive;
  reset();
  static int nbdy[PAVE_FRONT_CAP + 1], loopend[PAVE_LOOP_CAP + 1];
  static float u[PAVE_FRONT_CAP + 1], v[PAVE_FRONT_CAP + 1];
  std::vector<std::pair<int, int>> segments;
  std::set<int> nodes;
  int p = 0;
  for (size_t k = 0; k < loops.size(); ++k) {
    const int first = p + 1;
    for (auto [x, y] : loops[k]) {
      ++p;
      nbdy[p] = bnode(x / 10, y / 10), u[p] = x / 10, v[p] = y / 10;
      nodes.insert(nbdy[p]);
    }
    for (int q = first; q < p; ++q) segments.push_back({nbdy[q], nbdy[q + 1]});
    segments.push_back({nbdy[p], nbdy[first]});
    ++p;
    nbdy[p] = nbdy[first], u[p] = u[first], v[p] = v[first];
    loopend[k + 1] = p;
  }
  const int elem0 = NELEM;
  Result r;
  const float sizes[4] = {size, size, size, size};
  int onesurf = 1, sizemode = 0;
  std::vector<std::string> texts;
  PAVEREGION(ns, nbdy, loopend, int(loops.size()), u, v, sizes, 1, 1, onesurf, sizemode, r.status);
  std::vector<mesh_check::Elem> elems;
  for (int e = elem0 + 1; e <= NELEM; ++e) {
    const int nn = ELNNODE(ELCODE[e]);
    if (nn == 0) continue;
    mesh_check::Elem el;
    el.count = nn;
    for (int k = 0; k < nn; ++k) el.n[size_t(k)] = ELEMREC[e][2 + k];
    elems.push_back(el);
    (nn == 4 ? r.quads : r.tris)++;
  }
  for (int n = NUMN0 + 1; n <= NNODE; ++n)
    if (NDMARK[n] != -1) nodes.insert(n);
  r.report = mesh_check::check(
      elems, segments, nodes,
      [](int n) { return std::array<float, 3>{NODXYZ[n][0], NODXYZ[n][1], NODXYZ[n][2]}; }, nullptr);
  r.area = float(r.report.area);
  // Every new node is inside the region: the corners of its elements go
  // once round it. A fold (elements laid twice over the same place, each
  // of them the right way round) goes round twice.
  std::map<int, double> turn;
  for (const auto& el : elems)
    for (int k = 0; k < el.count; ++k) {
      const int a = el.n[size_t((k + el.count - 1) % el.count)], b = el.n[size_t(k)], c = el.n[size_t((k + 1) % el.count)];
      const double ux = NODXYZ[c][0] - NODXYZ[b][0], uy = NODXYZ[c][1] - NODXYZ[b][1];
      const double vx = NODXYZ[a][0] - NODXYZ[b][0], vy = NODXYZ[a][1] - NODXYZ[b][1];
      const double corner = std::atan2(ux * vy - uy * vx, ux * vx + uy * vy) * 180 / 3.14159265358979;
      turn[b] += corner < 0 ? corner + 360 : corner;
    }
  for (const auto& [n, t] : turn)
    if (n > NUMN0 && std::abs(t - 360) > 1) ++r.folded;
  // The node element lists against the element table.
  for (int n : nodes) {
    std::set<int> listed, used;
    int count = 0, list[10];
    NODEELEMS(n, count, list);
    listed.insert(list, list + count);
    for (int e = elem0 + 1; e <= NELEM; ++e) {
      const int nn = ELNNODE(ELCODE[e]);
      for (int k = 0; k < nn; ++k)
        if (ELEMREC[e][2 + k] == n) used.insert(e);
    }
    if (!NODELISTSPILLED(n) && listed != used) r.lists_match = false;
  }
  ADAPTSIZE = 0;
  return r;
}

TEST(PavingRegion, RegionsOfAPlane) {
  struct Case {
    std::string name;
    std::vector<std::vector<Pt>> loops;
    float size;
    std::vector<int> modes;  // size modes run: 0 fixed, 1 adaptive (the seam tool at sharp corners)
  };
  const std::vector<Case> cases = {
      {"4 x 4 square", {divided({{1, 1}, {5, 1}, {5, 5}, {1, 5}}, 1)}, 1, {0, 1}},
      {"8 x 3 rectangle", {divided({{1, 1}, {9, 1}, {9, 4}, {1, 4}}, 1)}, 1, {0, 1}},
      {"L-shape", {divided({{1, 1}, {7, 1}, {7, 4}, {4, 4}, {4, 7}, {1, 7}}, 1)}, 1, {0, 1}},
      {"disc", {circle(5, 5, 3, 24)}, 0.785f, {0, 1}},
      {"trapezoid of 5 against 9 nodes", {divided({{1, 1}, {9, 1}, {7, 4}, {3, 4}}, 1)}, 1, {0, 1}},
      {"triangle of 60 degrees", {divided({{1, 1}, {7, 1}, {4, 1 + 3 * 1.7320508f}}, 1)}, 1, {0}},
      {"thin strip with a one-segment side", {divided({{1, 1}, {9, 1}, {9, 2}, {1, 2}}, 1)}, 1, {0, 1}},
      {"square with a square hole", {divided({{1, 1}, {9, 1}, {9, 9}, {1, 9}}, 1),
                                     reversed(divided({{4, 4}, {6, 4}, {6, 6}, {4, 6}}, 1))}, 1, {0, 1}},
      {"kite of 30 degrees", {divided({{1, 5}, {9, 2.85f}, {8, 5}, {9, 7.15f}}, 1)}, 1, {0, 1}},
      // The short side at the sharp end meets a long edge: the seam tool
      // closes the wedge with a row of seven.
      {"kite of 28 degrees with uneven sides", {uneven({{1, 5}, {9, 3}, {8, 5}, {9, 7}}, {8, 2, 2, 3})}, 1, {1}},
  };
  for (const Case& c : cases)
    for (const int mode : c.modes) {
      SCOPED_TRACE(c.name + (mode == 1 ? ", adaptive size" : ""));
      const Result r = pave_loops(c.loops, c.size, mode);
      EXPECT_EQ(r.status, 0);
      EXPECT_TRUE(r.report.conforming()) << r.report.text();
      EXPECT_EQ(r.report.normal_flips, 0) << r.report.text();
      EXPECT_EQ(r.folded, 0) << r.report.text();
      float exact = 0;
      for (const auto& l : c.loops) exact += polygon_area(l);
      EXPECT_NEAR(r.area, exact, 0.005f * exact) << r.report.text();
      EXPECT_TRUE(r.lists_match);
      EXPECT_GT(r.quads, 2 * r.tris) << r.report.text();
    }
}

// Regions where a row laid along one stretch of the front runs across
// another stretch: the annulus (an outer line with a hole, each row of the
// outer line closing round on itself, and at last a strip narrower than a
// row between the two) and combs (narrow teeth and slots, rows from facing
// sides meeting in every slot). The annulus and the combs whose slots take
// whole rows are meshed completely; the others either are, or the run says
// it did not. A run never reports overlapping elements as a success.
TEST(PavingRegion, RowsThatMeetAcrossTheFront) {
  struct Case {
    std::string name;
    std::vector<std::vector<Pt>> loops;
    float size;
    bool meshed;  // must be meshed in both size modes
  };
  const std::vector<Case> cases = {
      {"annulus", {circle(5, 5, 4, 32), reversed(circle(5, 5, 2, 16))}, 0.785f, true},
      // The hole off the centre leaves a strip narrower than a row where
      // the outer line's last side closes: the crossing node goes onto the
      // row and no end of a row is moved over its own elements.
      {"annulus with a hole off the centre", {circle(5, 5, 4, 32), reversed(circle(4.5f, 5.3f, 2, 16))}, 0.785f,
       true},
      {"annulus with a hole off the centre the other way", {circle(5, 5, 4, 32), reversed(circle(5.5f, 4.7f, 2, 16))},
       0.785f, true},
      {"comb of teeth and slots 1 wide", {comb(4, 1, 1, 5, 1)}, 1, true},
      {"comb of teeth 2 wide", {comb(3, 2, 1, 6, 1)}, 1, true},
      {"comb with slots 1.5 wide", {comb(3, 1, 1.5f, 5, 1.5f)}, 1, false},
      {"comb at half the size", {comb(3, 1.5f, 1, 6, 1)}, 0.5f, false},
  };
  for (const Case& c : cases)
    for (const int mode : {0, 1}) {
      SCOPED_TRACE(c.name + (mode == 1 ? ", adaptive size" : ""));
      static std::vector<int> msgs;
      msgs.clear();
      MSGSVC.print_msg = [](int n, const char*) { msgs.push_back(n); };
      const Result r = pave_loops(c.loops, c.size, mode);
      float exact = 0;
      for (const auto& l : c.loops) exact += polygon_area(l);
      if (c.meshed) {
        EXPECT_EQ(r.status, 0) << r.report.text();
      }
      if (r.status != 0) {
        EXPECT_EQ(r.status, 1);
        EXPECT_FALSE(msgs.empty());
        continue;
      }
      EXPECT_TRUE(r.report.conforming()) << r.report.text();
      EXPECT_EQ(r.report.normal_flips, 0) << r.report.text();
      EXPECT_EQ(r.folded, 0) << r.report.text();
      EXPECT_NEAR(r.area, exact, 0.005f * exact) << r.report.text();
      EXPECT_TRUE(r.lists_match);
    }
}

// A comb whose slots are one and a half rows wide: the rows from facing
// sides run over each other, the elements cover more than the region, and
// the run says so with status 1 and message 102756 instead of reporting a
// success.
TEST(PavingRegion, OverlappingElementsEndWithAStatus) {
  for (const int mode : {0, 1}) {
    SCOPED_TRACE(mode == 1 ? "adaptive size" : "fixed size");
    static std::vector<int> msgs;
    msgs.clear();
    MSGSVC.print_msg = [](int n, const char*) { msgs.push_back(n); };
    const Result r = pave_loops({comb(3, 1, 1.5f, 5, 1.5f)}, 1, mode);
    if (r.report.conforming() && r.folded == 0 && std::abs(r.area - 24) < 0.005f * 24) {
      EXPECT_EQ(r.status, 0);
      continue;
    }
    EXPECT_EQ(r.status, 1) << r.report.text();
    EXPECT_NE(std::find(msgs.begin(), msgs.end(), 102756), msgs.end());
  }
}

// Four straight sides of 2, 2, 2 and 3 segments: the patch mesher of the
// four-sided region mesher takes equal opposite counts only, and no row
// of the paver fits. The region mesher's own template closes it, so the
// front no longer comes back the same from pass to pass (which used to end
// the run with message 102751).
TEST(PavingRegion, SmallFourSidedRegionWithUnequalSidesCloses) {
  static std::vector<int> msgs;
  msgs.clear();
  MSGSVC.print_msg = [](int n, const char*) { msgs.push_back(n); };
  const Result r = pave_loops(
      {{{1, 1}, {2, 1}, {3, 1}, {3, 2}, {3, 3}, {2, 3}, {1, 3}, {1, 2.333f}, {1, 1.667f}}}, 1);
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(msgs.empty());
  EXPECT_TRUE(r.report.conforming()) << r.report.text();
  EXPECT_NEAR(r.area, 4, 1e-3f);
  EXPECT_TRUE(r.lists_match);
}

}  // namespace

namespace {

// The rectangle (x0, y0)-(x1, y1) with n1..n4 segments on its sides.
std::vector<Pt> rect_counts(float x0, float y0, float x1, float y1, std::array<int, 4> n) {
  const std::vector<Pt> c = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  std::vector<Pt> out;
  for (size_t i = 0; i < 4; ++i) {
    const Pt a = c[i], b = c[(i + 1) % 4];
    for (int k = 0; k < n[i]; ++k)
      out.push_back({a.first + (b.first - a.first) * k / n[i], a.second + (b.second - a.second) * k / n[i]});
  }
  return out;
}

// Rectangles whose opposite sides have unequal counts, long against the
// largest element size so that they are no fillet: the four-sided mesher
// evens the counts out with its transitions and finishes the region, or
// hands what is left back to the front, which paves on.
TEST(PavingRegion, UnequalSidesGetTransitions) {
  const float saved = sizemax;
  sizemax = 0.1f;
  for (const auto& n : {std::array<int, 4>{10, 4, 6, 4}, std::array<int, 4>{8, 5, 5, 5},
                        std::array<int, 4>{4, 4, 12, 10}, std::array<int, 4>{6, 3, 3, 4},
                        // side bends that hand the rest back
                        std::array<int, 4>{2, 4, 3, 1}, std::array<int, 4>{2, 6, 5, 3}}) {
    SCOPED_TRACE(std::to_string(n[0]) + "," + std::to_string(n[1]) + "," + std::to_string(n[2]) + "," +
                 std::to_string(n[3]));
    const Result r = pave_loops({rect_counts(1, 1, 9, 5, n)}, 1);
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.report.conforming()) << r.report.text();
    EXPECT_EQ(r.report.normal_flips, 0) << r.report.text();
    EXPECT_NEAR(r.area, 32, 0.16f) << r.report.text();
    EXPECT_TRUE(r.lists_match);
  }
  sizemax = saved;
}

// Star-shaped regions that used to be left open, each paved at the mean
// spacing of its boundary nodes. In the pentagon the last stretch of the
// front narrows to a pocket of seven nodes, and the row laid into it crosses
// the segment from the line's last node to the row's first new node: the
// crossing is met at the start of the node chain and handed on, where it
// once ended the run with message 102753. In the polygon of 9 corners the
// row along a reflex corner has to shed points right after the corner's
// middle point: a tuck there laid its triangle over the segment after the
// corner and left the corner's element out, so a loop node hung in an
// element's side (message 102756). In the hexagon the one new node of a
// line's first row is merged into the next corner's neighbour, and what is
// left of the line is five nodes: it is closed there, where the later sides
// once took the line's own ends for the row's ends and laid elements over
// the first row.
TEST(PavingRegion, StarShapedRegionsClose) {
  struct Case {
    std::string name;
    std::vector<Pt> corners;
    float size;
  };
  const std::vector<Case> cases = {
      {"pentagon", {{9.05f, 5.23f}, {5.37f, 8.04f}, {2.23f, 6.68f}, {3.44f, 3.63f}, {7.40f, 1.88f}}, 0.4159213f},
      {"polygon of 9 corners",
       {{6.84f, 5.10f}, {7.34f, 7.58f}, {5.02f, 5.85f}, {3.31f, 7.13f}, {1.24f, 6.11f}, {2.29f, 3.91f},
        {4.45f, 3.77f}, {6.34f, 1.32f}, {6.00f, 4.41f}},
       0.3978897f},
      {"hexagon",
       {{2.4118425f, 4.3624399f}, {4.4289952f, 2.2962615f}, {6.3947260f, 3.3473091f}, {7.4068047f, 5.3525508f},
        {5.0434982f, 7.9870783f}, {3.4648081f, 6.0244902f}},
       0.5013002f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    static std::vector<int> msgs;
    msgs.clear();
    MSGSVC.print_msg = [](int n, const char*) { msgs.push_back(n); };
    const std::vector<Pt> loop = divided(c.corners, c.size);
    float perimeter = 0;
    for (size_t k = 0; k < loop.size(); ++k) {
      const Pt a = loop[k], b = loop[(k + 1) % loop.size()];
      perimeter += std::hypot(b.first - a.first, b.second - a.second);
    }
    const Result r = pave_loops({loop}, perimeter / float(loop.size()));
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(msgs.empty());
    EXPECT_TRUE(r.report.conforming()) << r.report.text();
    EXPECT_EQ(r.report.normal_flips, 0) << r.report.text();
    EXPECT_EQ(r.folded, 0) << r.report.text();
    EXPECT_NEAR(r.area, polygon_area(loop), 0.005f * polygon_area(loop)) << r.report.text();
    EXPECT_TRUE(r.lists_match);
  }
  reset_message_service();
}

}  // namespace
