// SURFACE:TRIM SURFACE with scripted screen menus, picks and answers in the
// identity view: a 10 x 10 plate trimmed by a picked circle of radius 2
// keeps the disc ("N", area 4 pi) or gets a hole ("Y", 100 - 4 pi), both
// measured by OpenCASCADE's BRepGProp; undo and cancel restore the surface
// tables bit for bit. LOOPNEST on square-in-square cases.
#include <gtest/gtest.h>

#include <BRepAlgoAPI_Section.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRep_Tool.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS_Vertex.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Pln.hxx>

#include <cmath>
#include <cstring>
#include <deque>
#include <map>
#include <vector>

#include "base/menus.h"
#include "edit/active_window.h"
#include "edit/kernel_messages.h"
#include "edit/kernel_neighbours.h"
#include "geometry/surf_curve_map.h"
#include "geometry/surf_param_loops.h"
#include "geometry/surf_rebuild.h"
#include "geometry/surf_trim_cmd.h"
#include "graphics/view_state.h"
#include "model/compaction.h"
#include "model/lines.h"
#include "model/picking.h"
#include "model/store.h"
#include "pool_surface.h"
#include "surf_tables.h"
#include "support/kernel_scripts.h"
#include "support/value_answers.h"
#include "base/picks.h"

namespace {

struct Answer {
  int answer;
  float x = 0, y = 0;
};
std::map<int, std::deque<Answer>> g_menus;

int scripted(int number, int& answer) {
  auto& q = g_menus[number];
  if (q.empty()) {
    answer = -1;
    return 1;
  }
  answer = q.front().answer;
  PICKXY[0] = q.front().x;
  PICKXY[1] = q.front().y;
  q.pop_front();
  return 1;
}

// The plate: bilinear, 10 x 10 in z = 0, its outline as its one loop.
int plate() {
  pool_surface::Spec s;
  s.ku = s.kv = {0, 0, 10, 10};
  s.range[1] = s.range[3] = 10;
  s.cps = {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {10, 10, 0}};
  s.loops = {pool_surface::square(0, 10, 0, 10)};
  s.loop_flag = 0;
  s.grid = 5005;  // the iso-line counts the drawing gives it
  return pool_surface::put(s);
}

int circle_line(float cx, float cy, float r, int n = 360) {
  std::vector<float> p;
  for (int i = 0; i <= n; ++i) {
    const double a = 2 * M_PI * i / n;
    p.insert(p.end(), {cx + float(r * std::cos(a)), cy + float(r * std::sin(a)), 0.0f});
  }
  return add_line(1, n + 1, p.data(), 0);
}

using surf_tables::Tables;
using surf_tables::expect_same;
using surf_tables::tables;

TopoDS_Wire wire(const LoopPts& l) {
  BRepBuilderAPI_MakePolygon poly;
  for (std::size_t i = 0; i + 1 < l.size(); ++i) poly.Add(gp_Pnt(l[i][0], l[i][1], l[i][2]));
  poly.Close();
  return poly.Wire();
}

// The area of surface s (in z = 0) bounded by its model-space loops, by
// OpenCASCADE: the first loop outer, the others holes.
double occ_area(int s) {
  const int n = SURFREC[s][6];
  const int model = n % 2 == 0 ? n / 2 : (n + 1) / 2;
  BRepBuilderAPI_MakeFace mk(gp_Pln(gp::XOY()), wire(surf_loop_entry(s, 1)));
  for (int e = 2; e <= model; ++e) {
    TopoDS_Wire w = wire(surf_loop_entry(s, e));
    w.Reverse();
    mk.Add(w);
  }
  GProp_GProps props;
  BRepGProp::SurfaceProperties(mk.Face(), props);
  return std::fabs(props.Mass());
}

class TrimSurface : public testing::Test {
 protected:
  void SetUp() override {
    set_model_workspace_values();
    INITSURFCAPS();
    NNODE = NELEM = NLINE = NLPT = NSURF = MAXLID = 0;
    NPART = 1;
    PARTON[1] = 1;
    SHOWSF = SHOWLN = 1;
    CLIPON = 0;
    IDRAW = -1;
    const float axes[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    std::memcpy(VIEWAXES, axes, sizeof axes);
    VIEWWIN[0] = 0, VIEWWIN[1] = 20, VIEWWIN[2] = 0, VIEWWIN[3] = 20;
    SCRMENUHOOK = scripted;
    g_menus.clear();
    clear_kernel_msg_log();
  }
  void TearDown() override {
    SCRMENUHOOK = nullptr;
    clear_scripts();
  }
  void trim(int keep) {
    g_menus[40019] = {{1, 1, 1}, {-1}};
    g_menus[40006] = {{1, 7, 5.01f}, {-1}};
    g_menus[1100991] = {{-1}};
    script_yes_no_answers({keep});
    TRIMSURFCMD();
  }
};

TEST_F(TrimSurface, CircleKeepsTheDiscOrCutsAHole) {
  plate();
  circle_line(5, 5, 2);
  const double disc = 360 / 2.0 * 4 * std::sin(2 * M_PI / 360);  // the 360-gon of radius 2
  trim(2);
  EXPECT_TRUE(kernel_msg_shown(102841)) << "the loop was accepted";
  ASSERT_EQ(NSURF, 1);
  EXPECT_EQ(SURFREC[1][6], 2);
  EXPECT_EQ(SURFREC[1][9], 1);
  EXPECT_NEAR(occ_area(1), disc, 1e-3 * disc);
  EXPECT_NEAR(disc, 4 * M_PI, 2e-4 * 4 * M_PI);
  EXPECT_EQ(kernel_msg_log().back().number, 100226);

  // "Y" on a fresh plate: the plate with a hole (3 entries: no parameter
  // outer loop on the untrimmed plate).
  NSURF = 0, SIPOOL.n = SRPOOL.n = SCPXYZ.n = SLOOP.n = SLPXYZ.n = 0;
  plate();
  trim(1);
  ASSERT_EQ(NSURF, 1);
  EXPECT_EQ(SURFREC[1][6], 3);
  EXPECT_NEAR(occ_area(1), 100 - disc, 1e-3 * disc);
}

TEST_F(TrimSurface, UndoAndCancelRestoreTheTables) {
  plate();
  circle_line(5, 5, 2);
  const Tables before = tables();
  // Trim, undo, finish.
  g_menus[40019] = {{1, 1, 1}, {2}, {-1}};
  g_menus[40006] = {{1, 7, 5.01f}, {-1}};
  g_menus[1100991] = {{-1}};
  script_yes_no_answers({2});
  TRIMSURFCMD();
  expect_same(tables(), before);
  // Two trims of the same surface (the second on its copy), then cancel.
  circle_line(8.5f, 8.5f, 0.8f);
  g_menus[40019] = {{1, 1, 1}, {1, 1, 1}, {-3}};
  g_menus[40006] = {{1, 7, 5.01f}, {-1}, {1, 9.3f, 8.51f}, {-1}};
  g_menus[1100991] = {{-1}, {-1}};
  script_yes_no_answers({1, 1});
  TRIMSURFCMD();
  EXPECT_FALSE(kernel_msg_shown(102842));
  expect_same(tables(), before);
  // Nothing to undo.
  g_menus[40019] = {{2}, {-1}};
  TRIMSURFCMD();
  EXPECT_TRUE(kernel_msg_shown(102835));
}

// Two disjoint circles: no question, one surface with two holes; a circle
// inside a circle with "N": one surface bounded by the outer with the
// inner as a hole.
TEST_F(TrimSurface, DisjointAndNestedLoops) {
  plate();
  circle_line(3, 3, 1);
  circle_line(7, 7, 1);
  g_menus[40019] = {{1, 5, 1}, {-1}};
  g_menus[40006] = {{1, 4, 3.01f}, {1, 8, 7.01f}, {-1}};
  g_menus[1100991] = {{-1}};
  TRIMSURFCMD();
  ASSERT_EQ(NSURF, 1);
  EXPECT_EQ(SURFREC[1][6], 5);
  EXPECT_FALSE(kernel_msg_shown(102977));

  NSURF = 0, SIPOOL.n = SRPOOL.n = SCPXYZ.n = SLOOP.n = SLPXYZ.n = 0;
  NLINE = NLPT = 0;
  plate();
  circle_line(5, 5, 3);
  circle_line(5, 5, 1);
  g_menus[40019] = {{1, 1, 1}, {-1}};
  g_menus[40006] = {{1, 8, 5.01f}, {1, 6, 5.01f}, {-1}};
  g_menus[1100991] = {{-1}};
  script_yes_no_answers({2});
  TRIMSURFCMD();
  EXPECT_TRUE(kernel_msg_shown(102977));
  ASSERT_EQ(NSURF, 1);
  EXPECT_EQ(SURFREC[1][6], 4);
  EXPECT_NEAR(occ_area(1), M_PI * 8, 0.01 * M_PI * 8);
}

// Taking back a loop that was recorded inside another drops that record:
// the outer loop alone then bounds the new surface, without a hole.
TEST_F(TrimSurface, TakingBackAnInnerLoopDropsItsNesting) {
  plate();
  circle_line(5, 5, 3);
  circle_line(5, 5, 1);
  g_menus[40019] = {{1, 1, 1}, {-1}};
  g_menus[40006] = {{1, 8, 5.01f}, {1, 6, 5.01f}, {2}, {-1}};
  g_menus[1100991] = {{-1}};
  script_yes_no_answers({2});
  TRIMSURFCMD();
  ASSERT_EQ(NSURF, 1);
  EXPECT_EQ(SURFREC[1][6], 2);
  EXPECT_NEAR(occ_area(1), M_PI * 9, 0.01 * M_PI * 9);
}

// A closed line of 801 points is taken whole (not cut at 500 points, which
// would leave it open).
TEST_F(TrimSurface, LongClosedLinesAreTakenWhole) {
  plate();
  circle_line(5, 5, 2, 800);
  trim(2);
  EXPECT_FALSE(kernel_msg_shown(102965));
  ASSERT_EQ(NSURF, 1);
  EXPECT_EQ(SURFREC[1][6], 2);
}

TEST_F(TrimSurface, OpenAndOutsideLinesAreRefused) {
  plate();
  std::vector<float> open = {1, 1, 0, 5, 1, 0, 5, 5, 0};
  add_line(1, 3, open.data(), 0);
  circle_line(15, 5, 2);
  g_menus[40019] = {{1, 1, 9}, {-1}};
  g_menus[40006] = {{1, 3, 1}, {1, 17, 5.01f}, {-1}};
  g_menus[1100991] = {{-1}};
  TRIMSURFCMD();
  EXPECT_TRUE(kernel_msg_shown(102965)) << "not closed";
  EXPECT_TRUE(kernel_msg_shown(102842)) << "wholly outside";
  EXPECT_TRUE(kernel_msg_shown(102862)) << "no loops";
  EXPECT_EQ(NSURF, 1);
}

// An open polyline across a plate trimmed to a 72-gon of radius 4: its one
// inside piece ends where OpenCASCADE's section of the same face with the
// plane through the polyline meets the boundary, within a segment length
// / 2^9 (the bisection's nine steps).
TEST_F(TrimSurface, CurveCrossingsAgreeWithTheSection) {
  pool_surface::Spec s;
  s.ku = s.kv = {0, 0, 10, 10};
  s.range[1] = s.range[3] = 10;
  s.cps = {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {10, 10, 0}};
  std::vector<pool_surface::Pt> ring;
  for (int i = 0; i <= 72; ++i) {
    const double a = 2 * M_PI * (i % 72) / 72;
    ring.push_back({5 + float(4 * std::cos(a)), 5 + float(4 * std::sin(a)), 0});
  }
  s.loops = {ring, ring};
  s.loop_flag = 1;
  const int n = pool_surface::put(s);
  for (float y : {5.3f, 7.9f, 2.2f}) {
    std::vector<std::array<float, 3>> line;
    const int segs = 24;
    for (int i = 0; i <= segs; ++i) line.push_back({-1 + 12.0f * float(i) / segs, y, 0});
    const float seg = 12.0f / segs;
    CurveMap map;
    std::vector<std::array<float, 2>> uv;
    int status = 9;
    const float tol = 0.05f;
    CURVETOUV(n, map, tol, line, uv, 0, status);
    ASSERT_EQ(status, 0) << y;
    ASSERT_EQ(map.pieceend.size(), 1u) << y;
    const auto first = map.outp.front(), last = map.outp.back();
    BRepAlgoAPI_Section sec(BRepBuilderAPI_MakeFace(gp_Pln(gp::XOY()), wire(surf_loop_entry(n, 1))).Face(),
                            gp_Pln(gp_Pnt(0, y, 0), gp_Dir(0, 1, 0)));
    ASSERT_TRUE(sec.IsDone());
    double lo = 1e9, hi = -1e9;
    for (TopExp_Explorer e(sec.Shape(), TopAbs_VERTEX); e.More(); e.Next()) {
      const gp_Pnt q = BRep_Tool::Pnt(TopoDS::Vertex(e.Current()));
      lo = std::min(lo, q.X()), hi = std::max(hi, q.X());
    }
    EXPECT_NEAR(first[0], lo, seg / 512 + 1e-4) << y;
    EXPECT_NEAR(last[0], hi, seg / 512 + 1e-4) << y;
    EXPECT_NEAR(first[1], y, 1e-3);
  }
}

namespace {
std::deque<std::pair<int, int>> g_tool;
int scripted_tool(int& action, int& kind, int& flag) {
  if (action == -10 || action == 10) return action;
  flag = 1;
  if (g_tool.empty()) return action = -2;
  action = g_tool.front().first, kind = g_tool.front().second;
  g_tool.pop_front();
  return action;
}
}  // namespace

// The loop stage through the curves-on-surface tool: a circle of radius 2
// about (5, 5), typed, cut from the plate by the cylinder of the circular
// trim support; "N" keeps the disc, area 4 pi within the circle's
// sampling; the temporary cylinder is gone after the run.
TEST_F(TrimSurface, CircleFromTheCurveToolKeepsTheDisc) {
  plate();
  PICKSVC.define_trim_lines_dlg = scripted_tool;
  g_tool = {{7, 3}, {7, 3}, {-1, 3}};
  script_point_answers({{1, 5, 5, 0}, {1, 7, 5, 0}});
  kvtest::script_value_answers({{1, {}, {2.0f}}});
  g_menus[40019] = {{1, 1, 1}, {-1}};
  g_menus[1100991] = {{1}, {-1}};
  script_yes_no_answers({2});
  TRIMSURFCMD();
  reset_pick_service();
  kvtest::clear_value_answers();
  EXPECT_TRUE(kernel_msg_shown(100412)) << "no lines: straight to the loops";
  EXPECT_TRUE(kernel_msg_shown(102841));
  ASSERT_EQ(NSURF, 1);
  EXPECT_EQ(SURFREC[1][6], 2);
  EXPECT_NEAR(occ_area(1), 4 * M_PI, 0.01 * 4 * M_PI);
}

TEST(LoopNest, SquareInSquareRelations) {
  using L = std::vector<std::array<float, 2>>;
  auto sq = [](float a, float b) { return L{{a, a}, {b, a}, {b, b}, {a, b}, {a, a}}; };
  auto two = [](const L& i, const L& j, std::vector<std::array<float, 2>>& pts, std::vector<int>& ends) {
    pts = i;
    pts.insert(pts.end(), j.begin(), j.end());
    ends = {int(i.size()), int(i.size() + j.size())};
  };
  struct Case {
    L i, j;
    int rel;
  };
  const L cross = {{2, -1}, {3, -1}, {3, 11}, {2, 11}, {2, -1}};
  const L bar = {{2, 5}, {3, 5}, {3, 11}, {2, 11}, {2, 5}};
  const std::vector<Case> cases = {
      {sq(0, 10), sq(2, 4), 0},               // j inside i
      {sq(0, 10), sq(8, 12), 1},              // j partly inside
      {sq(2, 4), sq(0, 10), 2},               // i inside j
      {sq(0, 1), sq(5, 6), 3},                // apart
      {sq(0, 10), cross, 3},                  // a bar across: the vertices only count
      {bar, sq(0, 10), -1},                   // j outside i, i partly inside j
  };
  for (const Case& c : cases) {
    std::vector<std::array<float, 2>> pts;
    std::vector<int> ends;
    two(c.i, c.j, pts, ends);
    int rel = -9;
    LOOPNEST(1, 2, pts, ends, rel);
    EXPECT_EQ(rel, c.rel);
  }
}

}  // namespace
