// Rings of quads round the small holes of planar surfaces: which holes are
// small, the widened hole loops, the offset polylines, and the ring filled
// between a hand-built mesh and its hole.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "blank/polycurve.h"
#include "dieface/dieface_tools.h"
#include "dieface/free_edge_loops.h"
#include "geometry/small_hole_rings.h"
#include "graphics/primitives.h"
#include "mesh/element_appenders.h"
#include "model/lines.h"
#include "model/nodes_elements.h"
#include "model/store.h"
#include "model/surfaces.h"
#include "mesh/surf_mesh_switches.h"
#include "pool_surface.h"
#include "surf_fixture.h"

namespace {

using pool_surface::Pt;
constexpr double PI = 3.14159265358979323846;

std::vector<Pt> circle(float cx, float cy, float r, int n, bool clockwise = true) {
  std::vector<Pt> out;
  for (int k = 0; k <= n; ++k) {
    const double a = 2 * PI * (k % n) / n * (clockwise ? -1 : 1);
    out.push_back({float(cx + r * std::cos(a)), float(cy + r * std::sin(a)), 0});
  }
  return out;
}

// A flat 20 x 20 plate (parameters = x, y), optionally with its middle
// control point lifted, holding the given hole loops.
int plate(const std::vector<std::vector<Pt>>& holes, float lift = 0) {
  pool_surface::Spec s;
  s.nu = s.nv = 2, s.pu = s.pv = 2;
  s.ku = s.kv = {0, 0, 0, 20, 20, 20};
  s.range[1] = s.range[3] = 20;
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) s.cps.push_back({10.f * i, 10.f * j, i == 1 && j == 1 ? lift : 0.f});
  const auto outer = pool_surface::square(0, 20, 0, 20);
  s.loops.push_back(outer);
  for (const auto& h : holes) s.loops.push_back(h);
  s.loops.push_back(outer);
  for (const auto& h : holes) s.loops.push_back(h);
  s.loop_flag = 1;
  return pool_surface::put(s);
}

std::vector<std::array<float, 3>> loop_points(int loop) {
  std::vector<std::array<float, 3>> out;
  const int f = loop == 1 ? 1 : SLOOP.v[loop - 1] + 1, l = SLOOP.v[loop];
  for (int p = f; p <= l; ++p) out.push_back({SLPXYZ.v[p][0], SLPXYZ.v[p][1], SLPXYZ.v[p][2]});
  return out;
}

class SmallHoleRings : public testing::Test {
 protected:
  void SetUp() override {
    surf_fixture::reset_line_store();
    NNODE = NELEM = MAXNID = MAXEID = 0;
    NODECAP = 10000, ELEMCAP = 10000;
    NOELDRAW = 1;
    BLANKDEVMESH = 1;
  }
  void TearDown() override { BLANKDEVMESH = 0; }
};

TEST_F(SmallHoleRings, SmallMeansBetweenTheSizeAndFiveTimesIt) {
  const int s = plate({circle(10, 10, 3, 24)});  // diameter 6
  int holes[4] = {};
  struct Case {
    float size;
    int kept;
  };
  for (const Case c : {Case{2, 1}, Case{1, 0}, Case{7, 0}, Case{1.25f, 1}, Case{6, 1}})
    EXPECT_EQ(list_small_holes(s, c.size, holes), c.kept) << "size " << c.size;
  list_small_holes(s, 2, holes);
  EXPECT_EQ(holes[0], SURFREC[s][7] + 1) << "model-space index of the hole";
  EXPECT_EQ(holes[1], SURFREC[s][7] + 3) << "its parameter twin";
}

// A clockwise square offset by minus d grows by d with round corners; the
// offset turned to lines keeps every point at d from the square.
TEST_F(SmallHoleRings, OffsetPolylineGrowsTheHoleByTheSize) {
  const float sq[5][3] = {{0, 0, 0}, {0, 2, 0}, {2, 2, 0}, {2, 0, 0}, {0, 0, 0}};
  const int line = add_line(1, 5, &sq[0][0], 0);
  PolyCurve* pc = chain_lines_to_polycurve(1, &line);
  ASSERT_NE(pc, nullptr);
  EXPECT_LT(polycurve_signed_area(pc), 0) << "drawn clockwise";
  set_polycurve_orientation(pc, 1);
  EXPECT_NEAR(polycurve_signed_area(pc), 8, 1e-9) << "reversed";
  set_polycurve_orientation(pc, -1);
  offset_polycurve(pc, -0.5, 0);
  ASSERT_NE(pc->offset, nullptr);
  const double grown = std::fabs(polycurve_signed_area(pc->offset)) / 2;
  EXPECT_NEAR(grown, 4 + 4 * 2 * 0.5 + PI * 0.25, 0.02) << "square plus sides plus quarter circles";
  const int l3 = polycurve_to_line(1, pc->offset);
  ASSERT_GT(l3, 0);
  int f = 0, l = 0;
  get_line_pt_range(l3, f, l);
  for (int p = f; p <= l; ++p) {
    const double dx = std::max({0.0, -double(LINEXYZ[p][0]), LINEXYZ[p][0] - 2.0});
    const double dy = std::max({0.0, -double(LINEXYZ[p][1]), LINEXYZ[p][1] - 2.0});
    EXPECT_NEAR(std::hypot(dx, dy), 0.5, 1e-5) << "point " << p - f;
  }
  // The other sense shrinks; a reversed arc keeps its shape.
  offset_polycurve(pc, 0.5, 0);
  ASSERT_NE(pc->offset, nullptr);
  EXPECT_NEAR(std::fabs(polycurve_signed_area(pc->offset)) / 2, 1.0, 1e-6);
  PolyCurve* round = new_polycurve();
  add_polycurve_item(round, 0, 1, 0, 0, 0, 0, 0);
  add_polycurve_item(round, 4, -1, 0, 0, 0, 0, 1);
  add_polycurve_item(round, 4, 1, 0, 0, 0, 0, 1);
  const double a = polycurve_signed_area(round);
  EXPECT_NEAR(a / 2, PI, 0.05);
  set_polycurve_orientation(round, -1);
  EXPECT_NEAR(polycurve_signed_area(round), -a, 1e-9);
  free_polycurve(round);
  free_polycurve(pc);
}

// Lines joined end to end whatever their direction; a gap is bridged.
TEST_F(SmallHoleRings, LinesChainIntoOneClosedPolyline) {
  const float a[2][3] = {{0, 0, 0}, {1, 0, 0}}, b[2][3] = {{1, 1, 0}, {1, 0, 0}}, c[2][3] = {{1, 1, 0}, {0, 1, 0}};
  const int lines[3] = {add_line(1, 2, &a[0][0], 0), add_line(1, 2, &b[0][0], 0), add_line(1, 2, &c[0][0], 0)};
  PolyCurve* pc = chain_lines_to_polycurve(3, lines);
  ASSERT_NE(pc, nullptr);
  EXPECT_EQ(count_polycurve_items(pc), 5) << "four corners and the closing piece";
  EXPECT_NEAR(std::fabs(polycurve_signed_area(pc)), 2, 1e-6);
  free_polycurve(pc);
  EXPECT_EQ(chain_lines_to_polycurve(0, lines), nullptr);
}

TEST_F(SmallHoleRings, OffsetWidensTheHoleLoopsOfPlanarSurfacesOnly) {
  const int flat = plate({circle(10, 10, 1.5f, 24)});
  const int bent = plate({circle(10, 10, 1.5f, 24)}, 3);
  const int lines_before = NLINE;
  const int surfs[2] = {flat, bent};
  const auto bent_loops = loop_points(SURFREC[bent][7] + 1);

  BLANKDEVMESH = 0;
  offset_small_holes(surfs, 2, 1.0f);
  EXPECT_EQ(loop_points(SURFREC[flat][7] + 1).size(), 25u) << "nothing without the blank-development switch";

  BLANKDEVMESH = 1;
  offset_small_holes(surfs, 2, 1.0f);
  EXPECT_EQ(NLINE, lines_before) << "the lines made on the way are deleted";
  const int hole = SURFREC[flat][7] + 1;
  for (const auto& p : loop_points(hole)) EXPECT_NEAR(std::hypot(p[0] - 10, p[1] - 10), 2.5, 0.01);
  for (const auto& p : loop_points(hole + 2)) {
    EXPECT_NEAR(std::hypot(p[0] - 10, p[1] - 10), 2.5, 0.01) << "the parameter twin follows";
    EXPECT_EQ(p[2], 0);
  }
  EXPECT_EQ(loop_points(SURFREC[flat][7]).size(), 5u) << "the outer loop is kept";
  EXPECT_EQ(loop_points(SURFREC[bent][7] + 1), bent_loops) << "a surface that is not flat is left alone";
}

// A mesh ring of 12 quads between radii 2.5 and 4 round a hole of radius
// 1.5 (as the mesher leaves it after the offset): 12 nodes on the hole,
// the first nearest the start of the loop's first edge, and 12 quads that
// close the gap with the mesh's orientation.
TEST_F(SmallHoleRings, RingOfQuadsFillsTheGapRoundTheHole) {
  const int s = plate({circle(10, 10, 1.5f, 36)});
  std::vector<int> inner, outer;
  for (int k = 0; k < 12; ++k) {
    const double a = 2 * PI * k / 12;
    const float p[3] = {float(10 + 2.5 * std::cos(a)), float(10 + 2.5 * std::sin(a)), 0};
    const float q[3] = {float(10 + 4 * std::cos(a)), float(10 + 4 * std::sin(a)), 0};
    inner.push_back(add_node(p));
    outer.push_back(add_node(q));
  }
  for (int k = 0; k < 12; ++k) {
    const int j = (k + 1) % 12;
    const int quad[4] = {inner[k], outer[k], outer[j], inner[j]};  // counter-clockwise seen from +z
    int st = 0;
    ADDSHELLELEM(quad, ELT_SHELL, 1, 4, 0, st);
    ELEMREC[NELEM][1] = s;
  }
  const int nodes = NNODE, elems = NELEM;
  const int surfs[1] = {s};
  fill_hole_rings(surfs, 1, 1.0f);
  ASSERT_EQ(NNODE, nodes + 12);
  ASSERT_EQ(NELEM, elems + 12);
  double area = 0;
  for (int e = elems + 1; e <= NELEM; ++e) {
    double a2 = 0;
    for (int k = 0; k < 4; ++k) {
      const float* p = NODXYZ[ELEMREC[e][2 + k]];
      const float* q = NODXYZ[ELEMREC[e][2 + (k + 1) % 4]];
      a2 += double(p[0]) * q[1] - double(q[0]) * p[1];
    }
    EXPECT_GT(a2, 0) << "element " << e << " turns like the mesh";
    area += a2 / 2;
    EXPECT_EQ(get_elem_part(e), 1);
  }
  for (int n = nodes + 1; n <= NNODE; ++n)
    EXPECT_NEAR(std::hypot(NODXYZ[n][0] - 10, NODXYZ[n][1] - 10), 1.5, 0.02) << "node " << n;
  // The 12 new nodes fall on every third point of the hole's 36-gon.
  const double ring = 12 * 0.5 * std::sin(2 * PI / 12) * (2.5 * 2.5 - 1.5 * 1.5);
  EXPECT_NEAR(area, ring, 1e-4) << "the gap between the mesh and the hole";

  // Every mesh edge is now shared: only the outer loop is free.
  SegLoop* loops = build_free_edge_loops();
  ASSERT_NE(loops, nullptr);
  int count = 0;
  for (SegLoop* l = loops; l; l = l->next) ++count;
  EXPECT_EQ(count, 2) << "the outer boundary and the hole's new nodes";
  free_seg_loop_chains(loops);
}

TEST_F(SmallHoleRings, NoRingWithoutAMeshLoopRoundTheHole) {
  const int s = plate({circle(15, 15, 1.5f, 24)});
  const float a[3] = {1, 1, 0}, b[3] = {3, 1, 0}, c[3] = {3, 3, 0}, d[3] = {1, 3, 0};
  const int quad[4] = {add_node(a), add_node(b), add_node(c), add_node(d)};
  int st = 0;
  ADDSHELLELEM(quad, ELT_SHELL, 1, 4, 0, st);
  ELEMREC[NELEM][1] = s;
  const int nodes = NNODE, elems = NELEM;
  fill_hole_rings(&s, 1, 1.0f);
  EXPECT_EQ(NNODE, nodes);
  EXPECT_EQ(NELEM, elems);
}

}  // namespace
