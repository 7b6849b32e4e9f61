// The inner boundary fill: holes of shell meshes (a square and a round hole
// in a flat plate, a round hole in a gently curved shell, a single missing
// quad) closed on their own boundary nodes, judged by the mesh checker; the
// refusals of the kernel and of the command.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/messages.h"
#include "dieface/addendum_base.h"
#include "dieface/fill_surface.h"
#include "dieface/nurbs_records.h"
#include "dieface/free_edge_loops.h"
#include "dieface/inner_fill.h"
#include "edit/edit_kernel.h"
#include "edit/kernel_neighbours.h"
#include "graphics/primitives.h"
#include "mesh/pave_driver_records.h"
#include "mesh/regions/row_check.h"
#include "mesh/surf_mesh_switches.h"
#include "model/lines.h"
#include "model/part_line_selection.h"
#include "edit/selection_services.h"
#include "mesher_fixture.h"
#include "tests/geometry/lapack_oracle.h"
#include "mesh_checker.h"
#include "islands_plate.h"
#include "kernel_scripts.h"
#include "scripted_picks.h"
#include "model/nodes_elements.h"
#include "model/store.h"

namespace {

std::vector<int> messages;
void log_msg(int n, const char*) { messages.push_back(n); }
int yes_no_answer = 1;
int answer_yes_no(int, const char*) { return yes_no_answer; }

using Edge = std::pair<int, int>;

// The elements from `from` on; those the paver deleted (no nodes: the
// seam tool remeshes an element behind a wedge) are left out.
std::vector<mesh_check::Elem> live_shells(int from = 1) {
  mesher_fixture::MeshRun run;
  run.first_elem = from, run.last_elem = NELEM;
  std::vector<mesh_check::Elem> out = run.elems();
  out.erase(std::remove_if(out.begin(), out.end(), [](const mesh_check::Elem& e) { return e.count == 0; }),
            out.end());
  return out;
}

std::array<double, 3> xyz(int n) { return {NODXYZ[n][0], NODXYZ[n][1], NODXYZ[n][2]}; }

// Nodes made on demand at grid points; quads counter-clockwise seen from +z.
struct MeshBuilder {
  std::map<std::pair<int, int>, int> at;
  std::function<std::array<double, 3>(int, int)> place;
  int node(int i, int j) {
    auto it = at.find({i, j});
    if (it != at.end()) return it->second;
    const std::array<double, 3> p = place(i, j);
    const int n = append_model_node(p.data());
    at[{i, j}] = n;
    return n;
  }
  void quad(int i0, int j0, int i1, int j1) {
    append_quad_elem(node(i0, j0), node(i1, j0), node(i1, j1), node(i0, j1), 1);
  }
};

// A 12 x 12 plate of unit 5 without the cells (i, j) that `hole` names;
// with `flipped` its quads face -z.
void plate_without(std::function<bool(int, int)> hole, bool flipped = false) {
  MeshBuilder b;
  b.place = [](int i, int j) { return std::array<double, 3>{5.0 * i, 5.0 * j, 0}; };
  for (int i = 0; i < 12; ++i)
    for (int j = 0; j < 12; ++j)
      if (!hole(i, j)) {
        if (flipped)
          b.quad(i, j + 1, i + 1, j);
        else
          b.quad(i, j, i + 1, j + 1);
      }
}

// The plate without the cells [h0, h1) x [h0, h1).
void square_hole_plate(int h0, int h1, bool flipped = false) {
  plate_without([=](int i, int j) { return i >= h0 && i < h1 && j >= h0 && j < h1; }, flipped);
}

// An O-grid from a circle of radius 10 (n points) to the square of half
// side 30, in `rings` rings; z = height(x, y). With `triangles` each cell
// is two triangles.
void round_hole_plate(int n, int rings, std::function<double(double, double)> height, bool triangles = false) {
  MeshBuilder b;
  b.place = [&](int k, int i) {
    const double a = 2 * M_PI * (i % n) / n, c = std::cos(a), s = std::sin(a);
    const double sq = 30 / std::max(std::fabs(c), std::fabs(s)), t = double(k) / rings;
    const double r = (1 - t) * 10 + t * sq, x = r * c, y = r * s;
    return std::array<double, 3>{x, y, height(x, y)};
  };
  for (int k = 0; k < rings; ++k)
    for (int i = 0; i < n; ++i) {
      const int i1 = (i + 1) % n;
      if (triangles) {
        append_tria_elem(b.node(k, i), b.node(k + 1, i), b.node(k + 1, i1), 1);
        append_tria_elem(b.node(k, i), b.node(k + 1, i1), b.node(k, i1), 1);
      } else {
        append_quad_elem(b.node(k, i), b.node(k + 1, i), b.node(k + 1, i1), b.node(k, i1), 1);
      }
    }
}

class InnerFill : public ::testing::Test {
 protected:
  void SetUp() override {
    mesher_fixture::reset_one_part_model("PLATE");
    messages.clear();
    MSGSVC.print_msg = log_msg;
    yes_no_answer = 1;
    KERNELYESNO = answer_yes_no;
  }
  void TearDown() override {
    kvtest::clear_view_picks();
    clear_scripts();
    reset_message_service();
    KERNELYESNO = ask_yes_no_box;
  }

  // The free edges now: the hole's (both ends on `hole` nodes) and the rest.
  void split_free_edges(const std::set<int>& hole, std::set<Edge>& outer, std::set<Edge>& inner) {
    for (const Edge& e : mesh_check::free_edges(live_shells()))
      (hole.count(e.first) && hole.count(e.second) ? inner : outer).insert(e);
  }

  // Runs the fill and judges it: the only free edges left are the outer
  // ones, every hole node is in a new element, the new elements are sound
  // and agree in orientation with the plate (facing +z, or -z with side
  // -1). The figures of the new elements are printed. kept: the surfaces
  // the fill leaves. island: the nodes of an island left open in the hole
  // (its edges bound the new elements with the hole's; its area stays as
  // it was).
  mesh_check::Report fill_and_judge(const char* name, const std::set<int>& hole, std::function<int()> fill,
                                    int side = 1, int kept = 0, const std::set<int>& island = {}) {
    std::set<Edge> outer, inner, island_edges;
    split_free_edges(hole, outer, inner);
    EXPECT_GE(inner.size(), 4u);
    // An island's edges are the inner boundary of the fill: they join the
    // new elements and are free no more.
    for (auto it = outer.begin(); it != outer.end();)
      if (island.count(it->first) && island.count(it->second)) {
        island_edges.insert(*it);
        it = outer.erase(it);
      } else {
        ++it;
      }
    const int elem0 = NELEM, surf0 = NSURF, node0 = NNODE;
    EXPECT_EQ(fill(), 1) << "messages " << ::testing::PrintToString(messages);
    EXPECT_EQ(NSURF, surf0 + kept) << "fill surfaces kept";
    const std::vector<mesh_check::Elem> all = live_shells(), fresh = live_shells(elem0 + 1);
    std::set<Edge> left;
    for (const Edge& e : mesh_check::free_edges(all)) left.insert(e);
    EXPECT_EQ(left, outer);
    std::set<int> used, fresh_used;
    for (const auto& e : all) used.insert(e.n.begin(), e.n.begin() + e.count);
    for (const auto& e : fresh) fresh_used.insert(e.n.begin(), e.n.begin() + e.count);
    for (int n : hole) EXPECT_TRUE(fresh_used.count(n)) << "hole node " << n;
    for (int n : island) EXPECT_TRUE(fresh_used.count(n)) << "island node " << n;
    for (int n = node0 + 1; n <= NNODE; ++n) EXPECT_TRUE(fresh_used.count(n)) << "new node " << n << " is used";
    const mesh_check::Report whole =
        mesh_check::check(all, std::vector<Edge>(outer.begin(), outer.end()), used, xyz, Handle(Geom_Surface)());
    EXPECT_TRUE(whole.conforming()) << whole.text();
    for (const auto& e : fresh) {
      double nz = 0, len = 0, nrm[3] = {0, 0, 0};
      for (int k = 0; k < e.count; ++k) {
        const auto a = xyz(e.n[size_t(k)]), b = xyz(e.n[size_t((k + 1) % e.count)]);
        nrm[0] += (a[1] - b[1]) * (a[2] + b[2]);
        nrm[1] += (a[2] - b[2]) * (a[0] + b[0]);
        nrm[2] += (a[0] - b[0]) * (a[1] + b[1]);
      }
      len = std::sqrt(nrm[0] * nrm[0] + nrm[1] * nrm[1] + nrm[2] * nrm[2]);
      nz = side * nrm[2];
      EXPECT_GT(nz, 0.5 * len) << "new element faces the plate's side";
    }
    std::vector<Edge> hole_segs(inner.begin(), inner.end());
    hole_segs.insert(hole_segs.end(), island_edges.begin(), island_edges.end());
    const mesh_check::Report r = mesh_check::check(fresh, hole_segs, fresh_used, xyz, Handle(Geom_Surface)());
    std::printf("[ figures ] %s: %s\n", name, r.text().c_str());
    EXPECT_GT(r.min_angle, 20.0) << name;
    return r;
  }
};

std::set<int> nodes_within(double r) {
  std::set<int> out;
  for (int n = 1; n <= NNODE; ++n)
    if (std::hypot(NODXYZ[n][0], NODXYZ[n][1]) < r) out.insert(n);
  return out;
}

std::set<int> nodes_in_box(double lo, double hi) {
  std::set<int> out;
  for (int n = 1; n <= NNODE; ++n)
    if (NODXYZ[n][0] >= lo && NODXYZ[n][0] <= hi && NODXYZ[n][1] >= lo && NODXYZ[n][1] <= hi) out.insert(n);
  return out;
}

// A loop laid out by hand over the given nodes, closed back to the first.
struct HandLoop {
  std::vector<ChainSeg> segs;
  SegLoop loop{};
  explicit HandLoop(const std::vector<int>& nodes) {
    segs.resize(nodes.size());
    for (size_t k = 0; k < nodes.size(); ++k) {
      ChainSeg& s = segs[k];
      s.node1 = nodes[k], s.node2 = nodes[(k + 1) % nodes.size()], s.elem = 0;
      std::memcpy(s.p0, NODXYZ[s.node1], sizeof s.p0);
      std::memcpy(s.p1, NODXYZ[s.node2], sizeof s.p1);
      s.next = k + 1 < nodes.size() ? &segs[k + 1] : nullptr;
      s.prev = k > 0 ? &segs[k - 1] : nullptr;
    }
    loop.first = &segs.front(), loop.last = &segs.back();
  }
};

TEST_F(InnerFill, SquareHoleInAFlatPlate) {
  square_hole_plate(4, 8);
  const std::set<int> hole = nodes_in_box(20, 40);
  fill_and_judge("square hole 20 x 20 in a plate of unit 5", hole, [] { return auto_fill_all_holes(1, -1); });
}

TEST_F(InnerFill, RoundHolesInAFlatPlate) {
  for (int n : {12, 32, 64}) {
    SetUp();
    round_hole_plate(n, 5, [](double, double) { return 0.0; });
    const std::string name = "round hole r 10, " + std::to_string(n) + " nodes, flat";
    fill_and_judge(name.c_str(), nodes_within(10.01), [] { return auto_fill_all_holes(1, -1); });
  }
}

TEST_F(InnerFill, RoundHoleInAGentlyCurvedShell) {
  round_hole_plate(32, 5, [](double x, double y) { return (x * x + 0.5 * y * y) / 300; });
  fill_and_judge("round hole r 10, 32 nodes, curved", nodes_within(10.01),
                 [] { return auto_fill_all_holes(1, -1); });
}

TEST_F(InnerFill, SlotsLShapedAndTwoHoles) {
  struct Case {
    const char* name;
    std::function<bool(int, int)> hole;
  } cases[] = {{"slot 40 x 5", [](int i, int j) { return i >= 2 && i < 10 && j == 5; }},
               {"slot 40 x 10", [](int i, int j) { return i >= 2 && i < 10 && (j == 5 || j == 6); }},
               {"L 30 x 30, arms 10 wide",
                [](int i, int j) { return i >= 3 && i < 9 && j >= 3 && j < 9 && (i < 5 || j < 5); }},
               {"two holes 10 x 10 and 15 x 10",
                [](int i, int j) { return (i >= 2 && i < 4 && j >= 2 && j < 4) || (i >= 6 && i < 9 && j >= 7 && j < 9); }}};
  for (const Case& c : cases) {
    SetUp();
    plate_without(c.hole);
    std::set<int> hole;
    for (int i = 0; i < 12; ++i)
      for (int j = 0; j < 12; ++j)
        if (c.hole(i, j))
          for (int n : {0, 1, 2, 3}) {
            const float x = 5.0f * float(i + n % 2), y = 5.0f * float(j + n / 2);
            for (int k = 1; k <= NNODE; ++k)
              if (NODXYZ[k][0] == x && NODXYZ[k][1] == y) hole.insert(k);
          }
    fill_and_judge(c.name, hole, [] { return auto_fill_all_holes(1, -1); });
  }
}

// A hole of any polygon (counter-clockwise, seen from +z) in a ring of
// quads whose outer nodes are the polygon's scaled by 2 about its centroid.
// Returns the hole's nodes.
std::set<int> ring_around(const std::vector<std::array<double, 2>>& poly) {
  double cx = 0, cy = 0;
  for (const auto& p : poly) cx += p[0], cy += p[1];
  cx /= double(poly.size()), cy /= double(poly.size());
  std::vector<int> in, out;
  for (const auto& p : poly) {
    const double a[3] = {p[0], p[1], 0}, b[3] = {2 * p[0] - cx, 2 * p[1] - cy, 0};
    in.push_back(append_model_node(a));
    out.push_back(append_model_node(b));
  }
  const size_t n = poly.size();
  for (size_t i = 0; i < n; ++i) {
    const size_t j = (i + 1) % n;
    append_quad_elem(in[i], out[i], out[j], in[j], 1);
  }
  return std::set<int>(in.begin(), in.end());
}

// The polygon of a rectangle w x h from the origin with the given number of
// even segments on its bottom, right, top and left sides.
std::vector<std::array<double, 2>> sided_rectangle(double w, double h, int bottom, int right, int top, int left) {
  std::vector<std::array<double, 2>> p;
  for (int k = 0; k < bottom; ++k) p.push_back({w * k / bottom, 0});
  for (int k = 0; k < right; ++k) p.push_back({w, h * k / right});
  for (int k = 0; k < top; ++k) p.push_back({w - w * k / top, h});
  for (int k = 0; k < left; ++k) p.push_back({0, h - h * k / left});
  return p;
}

// The corners' polygon with nodes about `step` apart along each side.
std::vector<std::array<double, 2>> densified(const std::vector<std::array<double, 2>>& corners, double step) {
  std::vector<std::array<double, 2>> p;
  for (size_t i = 0; i < corners.size(); ++i) {
    const auto& a = corners[i];
    const auto& b = corners[(i + 1) % corners.size()];
    const int n = std::max(1, int(std::lround(std::hypot(b[0] - a[0], b[1] - a[1]) / step)));
    for (int k = 0; k < n; ++k) p.push_back({a[0] + (b[0] - a[0]) * k / n, a[1] + (b[1] - a[1]) * k / n});
  }
  return p;
}

// Holes whose opposite sides are cut unevenly take the four-sided mesher's
// transitions (new rows, the diamond, side-by-side strips); a spike, a bay
// and a hexagon are paved; a wedge of 10 degrees is closed too.
TEST_F(InnerFill, HolesWithUnevenSidesAndANarrowWedge) {
  struct Case {
    const char* name;
    std::vector<std::array<double, 2>> poly;
  } cases[] = {
      {"rectangle 40 x 10, sides 8, 2, 4, 2", sided_rectangle(40, 10, 8, 2, 4, 2)},
      {"rectangle 50 x 20, sides 10, 4, 6, 4", sided_rectangle(50, 20, 10, 4, 6, 4)},
      {"rectangle 40 x 25, sides 8, 5, 5, 5", sided_rectangle(40, 25, 8, 5, 5, 5)},
      {"rectangle 30 x 15, sides 6, 3, 3, 3", sided_rectangle(30, 15, 6, 3, 3, 3)},
      {"rectangle 60 x 15, sides 12, 3, 4, 3", sided_rectangle(60, 15, 12, 3, 4, 3)},
      {"rectangle 45 x 30, sides 9, 6, 5, 6", sided_rectangle(45, 30, 9, 6, 5, 6)},
      {"rectangle 40 x 40, sides 8, 8, 3, 3", sided_rectangle(40, 40, 8, 8, 3, 3)},
      {"rectangle 40 x 20, sides 8, 1, 8, 4", sided_rectangle(40, 20, 8, 1, 8, 4)},
      {"rectangle 40 x 30, sides 2, 6, 8, 6", sided_rectangle(40, 30, 2, 6, 8, 6)},
      {"rectangle 40 x 30 with a spike of 24 degrees",
       densified({{0, 0}, {40, 0}, {40, 8.5}, {70, 15}, {40, 21.5}, {40, 30}, {0, 30}}, 5)},
      {"hexagon of side 20", densified({{20, 0}, {40, 0}, {50, 17}, {40, 34}, {20, 34}, {10, 17}}, 5)},
      {"pentagon with a narrow bay", densified({{0, 0}, {60, 0}, {60, 40}, {35, 40}, {30, 8}, {25, 40}, {0, 40}}, 4)},
  };
  for (const Case& c : cases) {
    SetUp();
    const std::set<int> hole = ring_around(c.poly);
    fill_and_judge(c.name, hole, [] { return auto_fill_all_holes(1, -1); });
  }
    // A wedge of 10 degrees (its tip angle is the mesh's smallest): nodes
  // every 5 along both legs of 60.
  SetUp();
  std::vector<std::array<double, 2>> wedge;
  const double a = 10 * M_PI / 180;
  for (int k = 0; k < 12; ++k) wedge.push_back({5.0 * k, 0});
  for (int k = 12; k > 0; --k) wedge.push_back({5.0 * k * std::cos(a), 5.0 * k * std::sin(a)});
  const std::set<int> hole = ring_around(wedge);
  std::set<Edge> outer, inner;
  split_free_edges(hole, outer, inner);
  ASSERT_EQ(auto_fill_all_holes(1, -1), 1);
  const std::vector<mesh_check::Elem> all = live_shells();
  std::set<Edge> left;
  for (const Edge& e : mesh_check::free_edges(all)) left.insert(e);
  EXPECT_EQ(left, outer) << "the wedge is closed";
  std::set<int> used;
  for (const auto& e : all) used.insert(e.n.begin(), e.n.begin() + e.count);
  const mesh_check::Report whole =
      mesh_check::check(all, std::vector<Edge>(outer.begin(), outer.end()), used, xyz, Handle(Geom_Surface)());
  EXPECT_TRUE(whole.conforming()) << whole.text();
}

// Holes whose side counts lead the four-sided mesher into its bends and
// one-segment-side fills, and holes filled in the adaptive sizing mode (what
// a free-form surface mesh leaves set), where narrow wedges of the front go
// to the seam tool.
TEST_F(InnerFill, HolesThatTakeTheBendsAndTheSeamTool) {
  struct Case {
    const char* name;
    std::vector<std::array<double, 2>> poly;
    int adaptive;
  } cases[] = {
      // Both pairs of opposite sides differ: corner bends, then two
      // neighbouring one-segment sides.
      {"rectangle 40 x 30, sides 10, 8, 6, 4", sided_rectangle(40, 30, 10, 8, 6, 4), 0},
      // A corner bend down to a side of one segment: the bend's last step.
      {"rectangle 10 x 10, sides 2, 3, 1, 2", sided_rectangle(10, 10, 2, 3, 1, 2), 0},
      // Three sides of one segment: the layered fill.
      {"rectangle 15 x 10, sides 3, 1, 1, 1", sided_rectangle(15, 10, 3, 1, 1, 1), 0},
      {"rectangle 10 x 10, sides 2, 2, 1, 1", sided_rectangle(10, 10, 2, 2, 1, 1), 0},
      // One pair differs by more than the other pair's counts: side bends.
      {"rectangle 25 x 10, sides 5, 2, 2, 1", sided_rectangle(25, 10, 5, 2, 2, 1), 0},
      {"rectangle 40 x 20, sides 8, 2, 4, 4", sided_rectangle(40, 20, 8, 2, 4, 4), 0},
      // Neither pair fits the other's difference: the steps shrink it to
      // a region with sides 2, 2, 1 and a long one, which is cut.
      {"rectangle 24 x 22.5, sides 2, 3, 6, 6", sided_rectangle(24, 22.5, 2, 3, 6, 6), 0},
      // The arm's end becomes a short side whose row is checked against
      // the front.
      {"L with an arm 15 wide", densified({{0, 0}, {50, 0}, {50, 15}, {15, 15}, {15, 50}, {0, 50}}, 5), 0},
      // A row that crosses the front splits it in two.
      {"polygon of 11 corners whose front splits",
       densified({{82.7, 55.3}, {78.1, 75.2}, {65.1, 84.0}, {46.5, 67.4}, {23.2, 80.2}, {14.1, 57.2}, {30.4, 41.2},
                  {41.1, 36.2}, {49.6, 39.7}, {71.6, 17.3}, {76.9, 33.1}},
                 5.32),
       0},
      // Adaptive sizing: short sides and narrow tips go to the seam tool.
      {"L with an arm 15 wide, adaptive", densified({{0, 0}, {50, 0}, {50, 15}, {15, 15}, {15, 50}, {0, 50}}, 5),
       1},
      {"rectangle 40 x 30 with a spike of 24 degrees, adaptive",
       densified({{0, 0}, {40, 0}, {40, 8.5}, {70, 15}, {40, 21.5}, {40, 30}, {0, 30}}, 5), 1},
      // A tip on the hole's own boundary: the one-side row mesher.
      {"polygon of 9 corners with a tip on the boundary, adaptive",
       densified({{84.1, 51.1}, {57.1, 56.9}, {50.7, 69.0}, {40.1, 66.3}, {28.0, 55.3}, {37.3, 44.7}, {42.3, 27.9},
                  {56.9, 31.5}, {77.6, 31.1}},
                 5.58),
       1},
  };
  for (const Case& c : cases) {
    SetUp();
    const std::set<int> hole = ring_around(c.poly);
    ADAPTSIZE = c.adaptive;
    fill_and_judge(c.name, hole, [] { return auto_fill_all_holes(1, -1); });
  }
  ADAPTSIZE = 0;
}

// Holes the paver once left open: a pentagon whose last row crossed the
// segment from its line's last node to the row's first new node ("a row of
// the paving front crosses a line that cannot be joined"), a polygon of 9
// corners where a tuck took the point that closes a reflex corner's
// element, leaving a loop node hanging in the side of an element, a
// polygon of 12 corners whose short side's row check read a seamed line up
// to the entries the seam had taken, and split it there, and two whose
// line had its last corner at its last entry: the side ending there once
// closed on the line's first node, which the first row had taken, and what
// was left of the line was closed with that node in it.
TEST_F(InnerFill, PolygonsThePaverOnceLeftOpen) {
  const std::vector<std::array<double, 2>> polys[] = {
      densified({{90.5, 52.3}, {53.7, 80.4}, {22.3, 66.8}, {34.4, 36.3}, {74.0, 18.8}}, 4.159213),
      densified({{68.4, 51.0}, {73.4, 75.8}, {50.2, 58.5}, {33.1, 71.3}, {12.4, 61.1}, {22.9, 39.1}, {44.5, 37.7},
                 {63.4, 13.2}, {60.0, 44.1}},
                3.978897),
      densified({{57.721456, 86.747027}, {41.848457, 75.770894}, {36.741022, 64.947652}, {32.494361, 53.666547},
                 {14.611249, 43.321954}, {21.528401, 26.938988}, {40.361904, 21.835549}, {56.506721, 17.457291},
                 {63.174655, 38.160513}, {65.752808, 46.142290}, {79.107660, 55.592800}, {81.431701, 74.406388}},
                5.213679),
      densified({{36.052126, 68.523361}, {25.856976, 46.503441}, {44.251760, 19.693546}, {86.485787, 35.285968},
                 {59.880043, 65.107456}},
                3.140978),
      densified({{67.172411, 52.793661}, {77.605241, 71.640058}, {56.031954, 63.974556}, {46.793397, 72.544024},
                 {30.474749, 77.538353}, {14.606973, 67.975736}, {21.012401, 49.544748}, {34.363274, 39.193068},
                 {38.057377, 29.096626}, {53.314639, 11.867012}, {67.369606, 24.668035}, {69.931209, 38.383300}},
                4.057801),
  };
  for (const auto& poly : polys) {
    SetUp();
    const std::set<int> hole = ring_around(poly);
    fill_and_judge("polygon the paver once left open", hole, [] { return auto_fill_all_holes(1, -1); });
  }
}

// A hole the paver cannot close in the adaptive sizing mode: the paving of
// this polygon of 7 corners ends with a pocket of five nodes left open
// while elements around it overlap. The paving reports it (message 102756)
// instead of a success, and the fill leaves the hole as it was.
TEST_F(InnerFill, AHoleLeftOpenByThePaverIsReportedAndKept) {
  const std::set<int> hole = ring_around(densified(
      {{70.316426, 45.834003}, {69.528780, 71.524197}, {47.598133, 66.035286}, {16.287556, 70.391507},
       {19.286281, 45.174512}, {44.068813, 33.161912}, {57.397734, 30.802534}},
      4.522770));
  ADAPTSIZE = 1;
  const int elem0 = NELEM, node0 = NNODE;
  EXPECT_EQ(auto_fill_all_holes(1, -1), -1);
  ADAPTSIZE = 0;
  EXPECT_NE(std::find(messages.begin(), messages.end(), 102756), messages.end()) << "the paving reports the gap";
  EXPECT_EQ(NELEM, elem0);
  EXPECT_EQ(NNODE, node0);
}

// The paving of this hole stops with elements laid over each other (102756)
// while the hole looks closed: nobody judges the die-face mesher's silent
// run, so the region goes back and the hole stays as it was.
TEST_F(InnerFill, AFillWhosePavingStoppedIsTakenBack) {
  ring_around(densified({{67.904247, 51.831063}, {68.901654, 65.268413}, {62.571817, 61.287564},
                         {68.779154, 67.976015}, {33.663343, 71.278991}, {29.757701, 65.708765},
                         {30.035996, 15.573948}, {42.462513, 35.235294}, {32.365638, 14.125424},
                         {60.550142, 36.111211}, {75.409922, 30.372539}},
                        4.134722));
  const int elem0 = NELEM, node0 = NNODE;
  EXPECT_EQ(auto_fill_all_holes(1, -1), -1);
  EXPECT_NE(std::find(messages.begin(), messages.end(), 102756), messages.end()) << "the paving reports the overlap";
  EXPECT_EQ(NELEM, elem0);
  EXPECT_EQ(NNODE, node0);
}

TEST_F(InnerFill, RoundHoleInATriangleMesh) {
  round_hole_plate(24, 4, [](double x, double) { return x * x / 400; }, true);
  fill_and_judge("round hole r 10, 24 nodes, in triangles, curved", nodes_within(10.01),
                 [] { return auto_fill_all_holes(1, -1); });
}

TEST_F(InnerFill, ASphericalCapHoleStaysOnTheSphere) {
  const double r = 100;
  round_hole_plate(32, 5, [&](double x, double y) { return r - std::sqrt(r * r - x * x - y * y); });
  const int node0 = NNODE;
  fill_and_judge("round hole r 10 in a sphere of radius 100", nodes_within(10.2),
                 [] { return auto_fill_all_holes(1, -1); });
  double worst = 0;
  for (int n = node0 + 1; n <= NNODE; ++n)
    worst = std::max(worst, std::fabs(std::hypot(NODXYZ[n][0], NODXYZ[n][1], NODXYZ[n][2] - r) - r));
  std::printf("[ figures ] largest distance of a new node from the sphere: %.2g\n", worst);
  EXPECT_LT(worst, 0.01);
}

TEST_F(InnerFill, TheLoopPlaneIsTheLeastSquaresPlane) {
  // A tilted ellipse of 20 nodes with a fixed scatter off its plane; the
  // reference normal is the eigenvector of the smallest eigenvalue of the
  // scatter matrix (LAPACK dsyev).
  const double n0[3] = {0.3, -0.4, 0.866}, len = std::sqrt(0.09 + 0.16 + 0.866 * 0.866);
  double e1[3] = {1, 0, 0}, e2[3];
  const double nn[3] = {n0[0] / len, n0[1] / len, n0[2] / len};
  const double d = e1[0] * nn[0];
  for (int k = 0; k < 3; ++k) e1[k] -= d * nn[k];
  const double l1 = std::sqrt(e1[0] * e1[0] + e1[1] * e1[1] + e1[2] * e1[2]);
  for (double& v : e1) v /= l1;
  e2[0] = nn[1] * e1[2] - nn[2] * e1[1], e2[1] = nn[2] * e1[0] - nn[0] * e1[2], e2[2] = nn[0] * e1[1] - nn[1] * e1[0];
  std::vector<int> nodes;
  std::vector<std::array<double, 3>> pts;
  for (int k = 0; k < 20; ++k) {
    const double a = 2 * M_PI * k / 20, off = 0.3 * std::sin(7.0 * k + 1.0);
    std::array<double, 3> p{};
    for (int c = 0; c < 3; ++c) p[size_t(c)] = 5 + 20 * std::cos(a) * e1[c] + 8 * std::sin(a) * e2[c] + off * nn[c];
    nodes.push_back(append_model_node(p.data()));
    pts.push_back({NODXYZ[nodes.back()][0], NODXYZ[nodes.back()][1], NODXYZ[nodes.back()][2]});
  }
  HandLoop l(nodes);
  double centre[3], normal[3];
  ASSERT_EQ(calc_loop_plane(&l.loop, nullptr, centre, normal), 1);
  double mean[3] = {0, 0, 0};
  for (const auto& p : pts)
    for (int c = 0; c < 3; ++c) mean[c] += p[size_t(c)] / 20;
  std::vector<double> a(9, 0.0);
  for (const auto& p : pts)
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) a[size_t(3 * j + i)] += (p[size_t(i)] - mean[i]) * (p[size_t(j)] - mean[j]);
  int n = 3, lda = 3, lwork = 64, info = 0;
  double w[3], work[64];
  char jobz = 'V', uplo = 'U';
  dsyev_(&jobz, &uplo, &n, a.data(), &lda, w, work, &lwork, &info);
  ASSERT_EQ(info, 0);
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(centre[c], mean[c], 1e-5);
  const double agree = std::fabs(a[0] * normal[0] + a[1] * normal[1] + a[2] * normal[2]);
  EXPECT_NEAR(agree, 1, 1e-6) << "the first eigenvector (smallest eigenvalue) is the normal";
}

TEST_F(InnerFill, AHoleInAPlateFacingDown) {
  square_hole_plate(4, 8, true);
  fill_and_judge("square hole, plate facing -z", nodes_in_box(20, 40), [] { return auto_fill_all_holes(1, -1); },
                 -1);
}

TEST_F(InnerFill, AKeptFillSurfaceIsCubicAndCarriesTheNewElements) {
  round_hole_plate(32, 5, [](double x, double y) { return (x * x + 0.5 * y * y) / 300; });
  const int elem0 = NELEM;
  fill_and_judge("round hole, surface kept", nodes_within(10.01), [] { return auto_fill_all_holes(1, 1); }, 1, 1);
  ASSERT_EQ(NSURF, 1);
  EXPECT_EQ(SURFREC[1][1], 1) << "in the part";
  EXPECT_EQ(SURFREC[1][9], 10) << "meshed";
  const int h = SURFREC[1][3];
  EXPECT_EQ(SIPOOL.v[h + 2], 3);
  EXPECT_EQ(SIPOOL.v[h + 3], 3);
  for (int e = elem0 + 1; e <= NELEM; ++e) EXPECT_EQ(get_elem_surf(e), 1) << e;
  for (int e = 1; e <= elem0; ++e) EXPECT_EQ(get_elem_surf(e), 0) << e;
}

TEST_F(InnerFill, RaisingTheFillSurfaceKeepsItsShape) {
  // A quadratic height over an ellipse of 30 x 10 and the ring around it.
  std::vector<double> loop, ring;
  for (int k = 0; k < 16; ++k) {
    const double a = 2 * M_PI * k / 16;
    for (double scale : {1.0, 1.5}) {
      const double x = 15 * scale * std::cos(a), y = 5 * scale * std::sin(a);
      (scale == 1 ? loop : ring).insert((scale == 1 ? loop : ring).end(), {x, y, 0.01 * x * x + 0.05 * x * y});
    }
  }
  const FillFrame f{{0, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}};
  NurbsSurface s;
  init_nurbs_surf(&s);
  ASSERT_EQ(build_fill_surf(LoopRingData{loop, {}, ring, {}}, {}, {}, f, 0.5, &s), 1);
  std::vector<std::array<double, 3>> before;
  for (int i = 0; i <= 4; ++i)
    for (int j = 0; j <= 4; ++j) {
      std::array<double, 3> p{};
      ASSERT_EQ(eval_nurbs_surf_xyz(&s, i / 4.0, j / 4.0, p.data()), 0);
      before.push_back(p);
    }
  EXPECT_NEAR(before[12][2], 0, 1e-6) << "the height passes the centre";
  ASSERT_EQ(raise_fill_surf_to_cubic(&s), 1);
  EXPECT_EQ(s.degree_u, 3);
  EXPECT_EQ(s.num_v, 4);
  for (int i = 0, k = 0; i <= 4; ++i)
    for (int j = 0; j <= 4; ++j, ++k) {
      std::array<double, 3> p{};
      ASSERT_EQ(eval_nurbs_surf_xyz(&s, i / 4.0, j / 4.0, p.data()), 0);
      for (int d = 0; d < 3; ++d) EXPECT_NEAR(p[size_t(d)], before[size_t(k)][size_t(d)], 1e-9);
    }
  // Every loop point lies on the surface (the height is quadratic).
  std::vector<double> x, y, z, u(16), v(16);
  for (size_t i = 0; i < loop.size(); i += 3) x.push_back(loop[i]), y.push_back(loop[i + 1]), z.push_back(loop[i + 2]);
  ASSERT_EQ(project_pts_to_surf_uv(&s, x.data(), y.data(), z.data(), 16, u.data(), v.data()), 0);
  for (int k = 0; k < 16; ++k) {
    double p[3];
    eval_nurbs_surf_xyz(&s, u[size_t(k)], v[size_t(k)], p);
    EXPECT_NEAR(std::hypot(p[0] - x[size_t(k)], p[1] - y[size_t(k)], p[2] - z[size_t(k)]), 0, 1e-3) << k;
  }
  free_nurbs_surf(&s);
}

TEST_F(InnerFill, ALoopTheSurfaceCannotReachMakesNothing) {
  // A ring of 12 nodes waving 4 above and below its plane three times:
  // no quadratic height comes near every node.
  std::vector<int> nodes;
  for (int k = 0; k < 12; ++k) {
    const double a = 2 * M_PI * k / 12;
    const double p[3] = {10 * std::cos(a), 10 * std::sin(a), 4 * std::sin(3 * a)};
    nodes.push_back(append_model_node(p));
  }
  HandLoop l(nodes);
  const int nnode = NNODE;
  EXPECT_EQ(fill_bdy_loop(&l.loop, nullptr, {}, nullptr, 1, -1, 0, 1, 1), -1);
  EXPECT_EQ(NELEM, 0);
  EXPECT_EQ(NNODE, nnode);
  EXPECT_EQ(NSURF, 0) << "the fill surface is dropped";
}

TEST_F(InnerFill, AHoleTooFineForOnePavingPassIsLeftAsItWas) {
  // 500 nodes around a radius of 10 would need some 20,000 elements: the
  // paving pass stops part-way (103166), and a part-way fill is no fill.
  round_hole_plate(500, 2, [](double, double) { return 0.0; });
  const int nnode = NNODE, nelem = NELEM, maxnid = MAXNID, maxeid = MAXEID;
  EXPECT_EQ(auto_fill_all_holes(1, -1), -1);
  EXPECT_EQ(NNODE, nnode);
  EXPECT_EQ(NELEM, nelem);
  EXPECT_EQ(MAXNID, maxnid);
  EXPECT_EQ(MAXEID, maxeid);
  EXPECT_EQ(NSURF, 0);
  EXPECT_EQ(std::count(messages.begin(), messages.end(), 103166), 1) << ::testing::PrintToString(messages);
}

TEST_F(InnerFill, AHoleOfFourEdgesIsFilled) {
  square_hole_plate(5, 6);
  const mesh_check::Report r =
      fill_and_judge("one missing quad", nodes_in_box(25, 30), [] { return auto_fill_all_holes(1, -1); });
  EXPECT_EQ(r.elements, 1);
}

TEST_F(InnerFill, TheCommandFillsTheCurrentPart) {
  square_hole_plate(4, 8);
  const double free_node[3] = {500, 500, 0};
  const int loose = append_model_node(free_node);
  const int nnode = NNODE;
  fill_and_judge("the command", nodes_in_box(20, 40), [] {
    run_auto_inner_fill();
    return messages.empty() || messages.back() != 100226 ? -1 : 1;
  });
  EXPECT_GE(NNODE, nnode);
  EXPECT_FLOAT_EQ(NODXYZ[loose][0], 500) << "a free node of the user's stays";
}

TEST_F(InnerFill, CommandRefusals) {
  square_hole_plate(4, 8);
  const int nelem = NELEM;
  struct Case {
    int curpart, shown, answer, message;
  } cases[] = {{0, 1, 1, 100413}, {1, 0, 2, 100288}};
  for (const Case& c : cases) {
    messages.clear();
    CURPART = c.curpart, PARTON[1] = c.shown, yes_no_answer = c.answer;
    run_auto_inner_fill();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back(), c.message);
    EXPECT_EQ(NELEM, nelem);
  }
  // A hidden part answered yes is shown and filled.
  messages.clear();
  CURPART = 1, PARTON[1] = 0, yes_no_answer = 1;
  run_auto_inner_fill();
  EXPECT_EQ(PARTON[1], 1);
  EXPECT_GT(NELEM, nelem);
  EXPECT_EQ(messages.back(), 100226);
}

TEST_F(InnerFill, TheBoundaryDisplayShowsTheHoleUntilItIsFilled) {
  square_hole_plate(4, 8);
  set_draw_capture(true);
  auto loops_drawn = [] {
    clear_captured_lines();
    MCBOUNDARY();
    std::multiset<size_t> points;
    for (const CapturedLine& l : captured_lines()) points.insert(l.xyz.size() / 3);
    return points;
  };
  EXPECT_EQ(loops_drawn(), (std::multiset<size_t>{17, 49})) << "the hole's 16 edges and the plate's 48, closed";
  EXPECT_EQ(auto_fill_all_holes(1, -1), 1);
  EXPECT_EQ(loops_drawn(), (std::multiset<size_t>{49}));
  set_draw_capture(false);
}

TEST_F(InnerFill, TheOuterBoundaryOfASecondPieceIsNoHole) {
  // The plate with its hole and, in the same part, a 20 x 20 patch beside
  // it whose outer boundary is as long as the hole.
  square_hole_plate(4, 8);
  MeshBuilder b;
  b.place = [](int i, int j) { return std::array<double, 3>{100.0 + 5 * i, 5.0 * j, 0}; };
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) b.quad(i, j, i + 1, j + 1);
  std::set<int> hole = nodes_in_box(20, 40);
  std::set<Edge> outer, inner;
  split_free_edges(hole, outer, inner);
  EXPECT_EQ(outer.size(), 48u + 16u);
  fill_and_judge("square hole beside a second piece", hole, [] { return auto_fill_all_holes(1, -1); });
}

TEST_F(InnerFill, OuterAndInnerLoops) {
  square_hole_plate(4, 8);
  SegLoop* loops = build_free_edge_loops(1);
  put_longest_loop_first(loops);
  ASSERT_TRUE(loops && loops->next);
  EXPECT_TRUE(is_outer_loop(loops));
  EXPECT_FALSE(is_outer_loop(loops->next));
  free_seg_loop_chains(loops);
}

TEST_F(InnerFill, APlateWithoutAHoleHasNothingToFill) {
  square_hole_plate(20, 20);
  const int nelem = NELEM;
  EXPECT_EQ(auto_fill_all_holes(1, -1), -1);
  EXPECT_EQ(std::count(messages.begin(), messages.end(), 100996), 1);
  EXPECT_EQ(NELEM, nelem);
}

TEST_F(InnerFill, OnlyTheHolesOfThePartAreFilled) {
  // A second shown part beside the plate: its outer boundary is no hole.
  square_hole_plate(4, 8);
  NPART = 2, PARTON[2] = 1;
  const int a = append_model_node(std::array<double, 3>{100, 0, 0}.data());
  const int b = append_model_node(std::array<double, 3>{110, 0, 0}.data());
  const int c = append_model_node(std::array<double, 3>{110, 10, 0}.data());
  const int d = append_model_node(std::array<double, 3>{100, 10, 0}.data());
  append_quad_elem(a, b, c, d, 2);
  const int nelem = NELEM;
  EXPECT_EQ(auto_fill_all_holes(1, -1), 1);
  for (int e = nelem + 1; e <= NELEM; ++e) EXPECT_EQ(get_elem_part(e), 1);
  for (const auto& e : live_shells(nelem + 1))
    for (int k = 0; k < e.count; ++k) EXPECT_LT(NODXYZ[e.n[size_t(k)]][0], 61) << "nothing filled beside the plate";
}

TEST_F(InnerFill, KernelRefusals) {
  for (int k = 0; k < 6; ++k) {
    const double p[3] = {10.0 * (k % 3), 10.0 * (k / 3), 0};
    append_model_node(p);
  }
  const std::vector<int> elems;
  HandLoop four({1, 2, 3, 6}), three({1, 2, 5}), open({1, 2, 3, 6, 4}), touching({1, 2, 5, 4, 2, 3, 6, 5});
  open.segs.back().node2 = 2;  // ends away from its start
  struct Case {
    const char* what;
    SegLoop* loop;
    int part, message;
  } cases[] = {{"null loop", nullptr, 1, 0},
               {"part 0", &four.loop, 0, 0},
               {"three edges", &three.loop, 1, 0},
               {"not closed", &open.loop, 1, 0},
               {"touches itself", &touching.loop, 1, 104268}};
  set_draw_capture(true);
  for (const Case& c : cases) {
    messages.clear();
    clear_captured_markers();
    const int nnode = NNODE, nsurf = NSURF;
    EXPECT_EQ(fill_bdy_loop(c.loop, nullptr, elems, nullptr, c.part, -1, 0, 1, 1), -1) << c.what;
    EXPECT_EQ(NELEM, 0) << c.what;
    EXPECT_EQ(NNODE, nnode) << c.what;
    EXPECT_EQ(NSURF, nsurf) << c.what;
    EXPECT_EQ(messages, c.message ? std::vector<int>{c.message} : std::vector<int>{}) << c.what;
    // Both ends of the four edges that start at the twice-met nodes 2 and 5.
    EXPECT_EQ(captured_markers().size(), c.message ? 8u : 0u) << c.what;
  }
  set_draw_capture(false);
}

TEST_F(InnerFill, LoopPlaneAndRectangle) {
  // A 40 x 10 rectangle loop tilted about x by 30 degrees, starting off
  // the rectangle's corner.
  const double c = std::cos(M_PI / 6), s = std::sin(M_PI / 6);
  const double pts[6][2] = {{20, 0}, {40, 0}, {40, 10}, {20, 10}, {0, 10}, {0, 0}};
  for (const auto& p : pts) {
    const double q[3] = {p[0], p[1] * c, p[1] * s};
    append_model_node(q);
  }
  HandLoop l({1, 2, 3, 4, 5, 6});
  double centre[3], normal[3];
  EXPECT_EQ(calc_loop_plane(&l.loop, nullptr, centre, normal), 1);
  EXPECT_NEAR(centre[0], 20, 1e-9);
  EXPECT_NEAR(std::fabs(normal[1]), s, 1e-6);
  EXPECT_NEAR(std::fabs(normal[2]), c, 1e-6);
  HandLoop three({1, 2, 3});
  EXPECT_EQ(calc_loop_plane(&three.loop, nullptr, centre, normal), -1);

  // The rectangle of a square turned by 30 degrees is the square itself.
  std::vector<double> st;
  for (int k = 0; k < 4; ++k) {
    const double a = M_PI / 6 + k * M_PI / 2;
    st.push_back(std::cos(a) * 5), st.push_back(std::sin(a) * 5);
  }
  double dir[2], extent[2], corner[2];
  calc_min_rect(st, dir, extent, corner);
  EXPECT_NEAR(extent[0] * extent[1], 50, 1e-6);
}

TEST_F(InnerFill, MeshSizeLimits) {
  struct Case {
    double longest, shortest, mean, big, small;
  } cases[] = {{6, 4, 5, 6.5, 4},       // 1.3 x mean; 1.5 x shortest (a and b exchanged)
               {60, 1, 5, 27, 3.6},      // ratio 40 / 1.5 above 11: 0.75 x 0.9 b; 0.09 a r
               {30, 6, 6, 15, 5}};      // 0.75 b; mean / 1.2
  for (const Case& c : cases) {
    double l = c.longest, s = c.shortest;
    adjust_mesh_size_limits(l, s, c.mean);
    EXPECT_NEAR(l, c.big, 1e-6);
    EXPECT_NEAR(s, c.small, 1e-6);
  }
}


// The nodes on the outline of the rectangle [x0, x1] x [y0, y1].
std::set<int> nodes_on_rect(double x0, double x1, double y0, double y1) {
  std::set<int> out;
  for (int n = 1; n <= NNODE; ++n) {
    const double x = NODXYZ[n][0], y = NODXYZ[n][1];
    if (x < x0 - 1e-6 || x > x1 + 1e-6 || y < y0 - 1e-6 || y > y1 + 1e-6) continue;
    if (std::fabs(x - x0) < 1e-6 || std::fabs(x - x1) < 1e-6 || std::fabs(y - y0) < 1e-6 || std::fabs(y - y1) < 1e-6)
      out.insert(n);
  }
  return out;
}

// The plate of unit 5 with a hole of cells [hi0, hi1) x [hj0, hj1) and in it
// an island of cells [ii0, ii1) x [ij0, ij1) left in place.
struct IslandCase {
  const char* name;
  int hi0, hi1, hj0, hj1, ii0, ii1, ij0, ij1;
  float click_x, click_y;  // a point beside the hole's outline
};

void plate_with_island(const IslandCase& c) {
  plate_without([&](int i, int j) {
    const bool in_hole = i >= c.hi0 && i < c.hi1 && j >= c.hj0 && j < c.hj1;
    const bool in_island = i >= c.ii0 && i < c.ii1 && j >= c.ij0 && j < c.ij1;
    return in_hole && !in_island;
  });
}

// A hole with an island picked: the ring between them is meshed on the
// nodes of both loops, the island's elements stay as they were and no new
// element covers the island. The paving of the two loops joins its
// fronts.
TEST_F(InnerFill, APickedHoleLeavesThePickedIslandOpen) {
  const IslandCase cases[] = {
      {"square hole 40 x 40, island 10 x 10 in its middle", 2, 10, 2, 10, 5, 7, 5, 7, 10.5f, 32.5f},
      {"square hole 40 x 40, island 10 x 10 off the centre", 2, 10, 2, 10, 3, 5, 6, 8, 49.5f, 22.5f},
      {"hole 50 x 20, island 10 x 10 near one end", 1, 11, 4, 8, 2, 4, 5, 7, 54.5f, 30.0f},
  };
  for (const IslandCase& c : cases) {
    SetUp();
    plate_with_island(c);
    const std::set<int> hole = nodes_on_rect(5.0 * c.hi0, 5.0 * c.hi1, 5.0 * c.hj0, 5.0 * c.hj1);
    const std::set<int> island = nodes_on_rect(5.0 * c.ii0, 5.0 * c.ii1, 5.0 * c.ij0, 5.0 * c.ij1);
    const int island_elems = (c.ii1 - c.ii0) * (c.ij1 - c.ij0), elem0 = NELEM;
    std::vector<std::array<int, 4>> before;
    for (int e = 1; e <= elem0; ++e) {
      int n = 0, nodes[8] = {};
      get_elem_nodes(e, n, nodes);
      before.push_back({nodes[0], nodes[1], nodes[2], nodes[3]});
    }
    // The hole, then the island (its middle), then the middle button.
    const float ix = 2.5f * float(c.ii0 + c.ii1), iy = 5.0f * float(c.ij0) + 0.5f;
    kvtest::script_view_picks({{1, c.click_x, c.click_y}, {1, ix, iy}, {2}});
    fill_and_judge(c.name, hole, [] { return fill_picked_hole(1, 0, -1, 1); }, 1, 0, island);
    EXPECT_EQ(kvtest::picks_left(), 0u) << c.name;
    EXPECT_NE(std::find(messages.begin(), messages.end(), 104270), messages.end()) << "the islands are offered";
    for (int e = 1; e <= elem0; ++e) {
      int n = 0, nodes[8] = {};
      get_elem_nodes(e, n, nodes);
      EXPECT_EQ((std::array<int, 4>{nodes[0], nodes[1], nodes[2], nodes[3]}), before[size_t(e - 1)])
          << c.name << ": element " << e << " is as it was";
    }
    EXPECT_GT(island_elems, 0);
  }
}

// A hole with three islands where the fronts meet other than row by row:
// the islands at the lower left and right join the hole's front as its
// rows reach them, and after a pass the rebuilt front of the hole has a
// side of one segment between two corners near the thin island in the
// middle. The row that would close that short side crosses the island's
// front, which waits to be rebuilt after the hole's, so the two loops are
// joined at their closest nodes and paving goes on with one loop. The ring
// around the islands is meshed on all their nodes and they stay open.
TEST_F(InnerFill, AShortSideRowAcrossAnIslandJoinsTheFronts) {
  const islands_plate::Plate plate = islands_plate::add(1);
  std::deque<kvtest::ScriptedPick> picks = {{1, float(plate.hole_pick[0]), float(plate.hole_pick[1])}};
  for (const auto& at : plate.island_picks) picks.push_back({1, float(at[0]), float(at[1])});
  picks.push_back({2});
  kvtest::script_view_picks(picks);
  const long joins = ROWCHECKWORK.joins;
  fill_and_judge("hole 49.9 x 44.3 with three islands", plate.hole, [] { return fill_picked_hole(1, 0, -1, 1); }, 1,
                 0, plate.islands);
  EXPECT_EQ(kvtest::picks_left(), 0u);
  EXPECT_EQ(ROWCHECKWORK.joins - joins, 1) << "the short side's row joins the hole's front with an island's";
}

// The refusals and questions of the picked-hole and automatic fills.
TEST_F(InnerFill, FillTypeRefusalsAndQuestions) {
  // A plate without a hole: one loop.
  square_hole_plate(20, 20);
  const int nelem = NELEM;
  EXPECT_EQ(auto_fill_holes(1, -1, 1), -1);
  EXPECT_EQ(std::count(messages.begin(), messages.end(), 100996), 1);
  messages.clear();
  EXPECT_EQ(fill_picked_hole(1, 0, -1, 1), -1);
  EXPECT_EQ(std::count(messages.begin(), messages.end(), 104271), 1);
  EXPECT_EQ(NELEM, nelem);

  // A hole, nothing picked (the right button).
  SetUp();
  square_hole_plate(4, 8);
  kvtest::script_view_picks({{3}});
  EXPECT_EQ(fill_picked_hole(1, 0, -1, 1), -1);
  EXPECT_NE(std::find(messages.begin(), messages.end(), 104272), messages.end());

  // Every inner loop picked away: nothing is left to fill.
  SetUp();
  square_hole_plate(4, 8);
  kvtest::script_view_picks({{1, 20.5f, 30}});
  const int before = NELEM;
  EXPECT_EQ(auto_fill_holes(1, -1, 1), -1);
  EXPECT_EQ(std::count(messages.begin(), messages.end(), 104271), 1);
  EXPECT_EQ(NELEM, before);

  // The right button cancels the automatic fill's choice.
  SetUp();
  square_hole_plate(4, 8);
  kvtest::script_view_picks({{3}});
  EXPECT_EQ(auto_fill_holes(1, -1, 1), -1);
  EXPECT_EQ(NELEM, before);
}

// Of two holes, the one picked away stays open and the other is filled.
TEST_F(InnerFill, TheAutomaticFillLeavesTheLoopsPickedAway) {
  plate_without([](int i, int j) { return (i >= 2 && i < 4 && j >= 2 && j < 4) || (i >= 6 && i < 9 && j >= 7 && j < 9); });
  const std::set<int> kept = nodes_on_rect(10, 20, 10, 20), filled = nodes_on_rect(30, 45, 35, 45);
  kvtest::script_view_picks({{1, 10.5f, 15}, {2}});
  fill_and_judge("two holes, the first picked away", filled, [] { return auto_fill_holes(1, -1, 1); });
  std::set<Edge> open;
  for (const Edge& e : mesh_check::free_edges(live_shells()))
    if (kept.count(e.first) && kept.count(e.second)) open.insert(e);
  EXPECT_EQ(open.size(), 8u) << "the hole picked away stays open";
}

// A hole of five edges whose surface is to be kept asks first; no fills it
// and keeps no surface, yes keeps it.
TEST_F(InnerFill, ASmallHoleAsksBeforeKeepingItsSurface) {
  for (int answer : {2, 1}) {
    SetUp();
    const std::set<int> hole = ring_around({{0, 0}, {10, 0}, {14, 8}, {5, 14}, {-4, 8}});
    script_yes_no_answers({answer});
    kvtest::script_view_picks({{1, 5, -0.2f}});
    // The ring of quads is the first loop, the hole the second.
    fill_and_judge(answer == 1 ? "five edges, surface kept" : "five edges, surface dropped", hole,
                   [] { return fill_picked_hole(1, 0, 1, 1); }, 1, answer == 1 ? 1 : 0);
  }
}

// A model line of part 1 through the points (x, y, z triples).
int model_line(const std::vector<float>& pts) {
  LINECAP = std::max(LINECAP, 1000), LPTCAP = std::max(LPTCAP, 10000);
  return add_line(1, int(pts.size() / 3), pts.data(), 0);
}

// The highest new node of a fill of the 20 x 20 hole of a flat plate.
double highest_new_node(int node0) {
  double top = 0;
  for (int n = node0 + 1; n <= NNODE; ++n) top = std::max(top, double(NODXYZ[n][2]));
  return top;
}

// Reference lines: a line of two points 0.05 long or more gives its
// quarter points, a shorter one nothing; a line of more points its inner
// points. A raised reference point lifts the fill of a flat hole.
TEST_F(InnerFill, ReferenceLinesGuideThePickedHoleFill) {
  struct Case {
    const char* name;
    std::vector<float> line;
    bool lifts;
  } cases[] = {
      {"two points 10 apart, 5 above", {25, 30, 5, 35, 30, 5}, true},
      {"two points 0.04 apart, 5 above", {30, 30, 5, 30.04f, 30, 5}, false},
      {"three points, the middle one 5 above", {20, 30, 0, 30, 30, 5, 40, 30, 0}, true},
      {"three points, only the ends above", {20, 30, 5, 30, 30, 0, 40, 30, 5}, false},
  };
  for (const Case& c : cases) {
    SetUp();
    square_hole_plate(4, 8);
    const int line = model_line(c.line);
    ASSERT_GT(line, 0);
    kvtest::script_view_picks({{1, 20.5f, 30}});
    script_selections({{line}});
    const int node0 = NNODE;
    ASSERT_EQ(fill_picked_hole(1, 1, -1, 1), 1) << c.name;
    if (c.lifts)
      EXPECT_GT(highest_new_node(node0), 0.3) << c.name;
    else
      EXPECT_LT(highest_new_node(node0), 1e-3) << c.name;
    EXPECT_NE(std::find(messages.begin(), messages.end(), 104265), messages.end());
  }
}

// A reference point inside an island is no guide point; one in the ring
// between hole and island is.
TEST_F(InnerFill, AReferencePointOnAnIslandIsIgnored) {
  const IslandCase c{"island", 2, 10, 2, 10, 5, 7, 5, 7, 10.5f, 32.5f};
  struct Case {
    double x, y;
    bool lifts;
  } cases[] = {{30, 30, false}, {17.5, 30, true}};
  for (const Case& k : cases) {
    SetUp();
    plate_with_island(c);
    SegLoop* ring = build_free_edge_loops(1);
    put_longest_loop_first(ring);
    // The hole: the loop whose first point lies on x = 10.
    SegLoop* hole = nullptr;
    for (SegLoop* l = ring->next; l; l = l->next)
      for (ChainSeg* s = l->first; s; s = s->next)
        if (std::fabs(s->p0[0] - 10) < 1e-6) hole = l;
    ASSERT_TRUE(hole);
    const std::vector<double> refs{k.x, k.y, 4};
    kvtest::script_view_picks({{1, 30, 25.5f}, {2}});
    const int node0 = NNODE;
    std::vector<int> elems;
    for (int e = 1; e <= NELEM; ++e) elems.push_back(e);
    EXPECT_EQ(fill_bdy_loop(hole, ring, elems, &refs, 1, -1, 1, 0, 2), 1);
    free_seg_loop_chains(ring);
    if (k.lifts)
      EXPECT_GT(highest_new_node(node0), 0.1) << k.x;
    else
      EXPECT_LT(highest_new_node(node0), 1e-3) << k.x;
  }
}

// The plate of unit 5 with a notch 20 wide and 20 deep in its top side,
// and a model line across the notch's mouth.
int notched_plate(const std::vector<float>& line) {
  plate_without([](int i, int j) { return i >= 4 && i < 8 && j >= 8; });
  return model_line(line);
}

class CurveFill : public InnerFill {
 protected:
  void SetUp() override {
    InnerFill::SetUp();
    EDITVIEW.select_lines = [](int* list) {
      int count = 0;
      SELLINESDB(count, list);
      return count;
    };
  }
  void TearDown() override {
    reset_edit_view_services();
    InnerFill::TearDown();
  }
};

// The notch closed by the line across its mouth: the plate's boundary
// becomes its square again, the notch meshed on the line's new nodes.
TEST_F(CurveFill, ALineAcrossANotchClosesIt) {
  const int line = notched_plate({20, 60, 0, 40, 60, 0});
  const int node0 = NNODE;
  // A click beside the notch's bottom, then the line.
  kvtest::script_view_picks({{1, 30, 40.5f}});
  script_selections({{line}});
  const int elem0 = NELEM;
  ASSERT_EQ(curve_fill(1, 0, -1, 1), 1);
  const std::vector<mesh_check::Elem> all = live_shells(), fresh = live_shells(elem0 + 1);
  std::set<int> used;
  for (const auto& e : all) used.insert(e.n.begin(), e.n.begin() + e.count);
  const auto free = mesh_check::free_edges(all);
  for (const Edge& e : free)
    for (int n : {e.first, e.second})
      EXPECT_NEAR(std::max(std::fabs(NODXYZ[n][0] - 30), std::fabs(NODXYZ[n][1] - 30)), 30, 1e-4)
          << "free node " << n << " lies on the square";
  for (int n = node0 + 1; n <= NNODE; ++n) EXPECT_TRUE(used.count(n)) << "new node " << n << " is used";
  const mesh_check::Report whole = mesh_check::check(all, free, used, xyz, Handle(Geom_Surface)());
  EXPECT_TRUE(whole.conforming()) << whole.text();
  EXPECT_EQ(whole.normal_flips, 0) << whole.text();
  double area = 0;
  const mesh_check::Report r = mesh_check::check(fresh, mesh_check::free_edges(fresh), {}, xyz, Handle(Geom_Surface)());
  area = r.area;
  std::printf("[ figures ] notch closed: %s\n", r.text().c_str());
  EXPECT_NEAR(area, 400, 1e-3) << "the notch's area";
}

// A line whose ends meet the loop at one edge's start, or not at all,
// closes nothing (102380), and the nodes made along it go again.
TEST_F(CurveFill, ALineThatMeetsTheLoopOnceIsRefused) {
  struct Case {
    const char* name;
    std::vector<float> line;
  } cases[] = {{"both ends at one node", {40, 60, 0, 35, 70, 0, 45, 70, 0, 40, 60, 0}},
               {"away from the loop", {20, 70, 0, 40, 70, 0}}};
  for (const Case& c : cases) {
    SetUp();
    const int line = notched_plate(c.line);
    const int node0 = NNODE, elem0 = NELEM;
    kvtest::script_view_picks({{1, 30, 40.5f}});
    script_selections({{line}});
    EXPECT_EQ(curve_fill(1, 0, -1, 1), -1) << c.name;
    EXPECT_EQ(std::count(messages.begin(), messages.end(), 102380), 1) << c.name;
    EXPECT_EQ(NNODE, node0) << c.name;
    EXPECT_EQ(NELEM, elem0) << c.name;
  }
}

TEST_F(CurveFill, RefusalsWithoutLinesOrLoopPick) {
  plate_without([](int i, int j) { return i >= 4 && i < 8 && j >= 8; });
  EXPECT_EQ(curve_fill(1, 0, -1, 1), -1);
  EXPECT_EQ(std::count(messages.begin(), messages.end(), 102058), 1) << "no line shown";
  ASSERT_GT(model_line({20, 60, 0, 40, 60, 0}), 0);
  kvtest::script_view_picks({{3}});
  const int node0 = NNODE;
  EXPECT_EQ(curve_fill(1, 0, -1, 1), -1);
  EXPECT_EQ(NNODE, node0);
}

// The stretch of a closed loop: yes keeps it, no offers the other one, a
// second no gives up (103619).
TEST_F(InnerFill, ConfirmingTheStretchOfALoop) {
  square_hole_plate(4, 8);
  SegLoop* ring = build_free_edge_loops(1);
  ChainSeg* a = ring->first;
  ChainSeg* b = a->next->next;
  struct Case {
    std::vector<int> answers;
    int result;
    bool swapped;
  } cases[] = {{{1}, 1, false}, {{2, 1}, 1, true}, {{2, 2}, -1, false}};
  for (const Case& c : cases) {
    messages.clear();
    script_yes_no_answers(c.answers);
    ChainSeg *first = a, *second = b;
    EXPECT_EQ(confirm_loop_part(ring, &first, &second), c.result);
    if (c.result == 1) {
      EXPECT_EQ(first, c.swapped ? b : a);
      EXPECT_EQ(second, c.swapped ? a : b);
    } else {
      EXPECT_EQ(first, nullptr);
      EXPECT_EQ(second, nullptr);
      EXPECT_EQ(std::count(messages.begin(), messages.end(), 103619), 1);
    }
  }
  free_seg_loop_chains(ring);
}

TEST_F(InnerFill, JoiningAPathToAnOpenStretch) {
  for (int k = 0; k < 6; ++k) append_model_node(std::array<double, 3>{10.0 * k, 0, 0}.data());
  HandLoop stretch({1, 2, 3, 4});
  stretch.segs.back().node2 = 5;  // open: 1-2, 2-3, 3-4, 4-5
  // The path from node 4 (the last edge's start) back to node 1 through 6.
  SegLoop* closed = join_curve_to_loop(&stretch.loop, {1, 6, 4});
  ASSERT_TRUE(closed);
  std::vector<std::pair<int, int>> got;
  for (ChainSeg* s = closed->first; s; s = s->next) got.push_back({s->node1, s->node2});
  EXPECT_EQ(got, (std::vector<std::pair<int, int>>{{1, 2}, {2, 3}, {3, 4}, {4, 6}, {6, 1}}));
  free_seg_loop_chains(closed);
  EXPECT_EQ(join_curve_to_loop(&stretch.loop, {1, 4}), nullptr) << "two nodes";
  EXPECT_EQ(join_curve_to_loop(&stretch.loop, {1, 6, 2}), nullptr) << "node 4 missing";
}

TEST_F(InnerFill, ThePolygonFillIsNotAvailableYet) {
  square_hole_plate(4, 8);
  const int nsurf = NSURF, nelem = NELEM;
  EXPECT_EQ(poly_fill_part(1, -1), -1);
  EXPECT_EQ(NSURF, nsurf);
  EXPECT_EQ(NELEM, nelem);
  EXPECT_EQ(CURPART, 1);
}

}  // namespace
