// SURFACE:REMOVE HOLE with scripted screen menus and picks in the identity
// view: holes removed by size (the test is "at most"), picked holes, undo
// and cancel, the all-surfaces modes, and the boundary cut of a square
// whose new outer loop has the shoelace area of the kept side.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <map>
#include <vector>

#include "base/menus.h"
#include "edit/kernel_messages.h"
#include "edit/kernel_neighbours.h"
#include "geometry/bdy_cut.h"
#include "geometry/surf_curves.h"
#include "geometry/surf_holes.h"
#include "geometry/surf_param_loops.h"
#include "geometry/surf_rebuild.h"
#include "graphics/view_state.h"
#include "model/compaction.h"
#include "model/picking.h"
#include "model/store.h"
#include "pool_surface.h"
#include "surf_tables.h"
#include "support/value_answers.h"

namespace {

using pool_surface::Pt;

struct Answer {
  int answer;
  float x = 0, y = 0;
};
std::map<int, std::deque<Answer>> g_menus;
std::vector<int> g_asked;

int scripted(int number, int& answer) {
  g_asked.push_back(number);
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

std::vector<Pt> diamond(float cx, float cy, float r) {
  return {{cx - r, cy, 0}, {cx, cy - r, 0}, {cx + r, cy, 0}, {cx, cy + r, 0}, {cx - r, cy, 0}};
}

// A flat 20 x 20 plate, parameters = model x, y, with the given holes
// (diamonds of the given diameters at fixed centres) and its outer loop.
int plate(const std::vector<float>& diameters, bool outer_uv = true, float dx = 0) {
  pool_surface::Spec s;
  s.ku = s.kv = {0, 0, 20, 20};
  s.range[1] = s.range[3] = 20;
  s.cps = {{dx, 0, 0}, {dx + 20, 0, 0}, {dx, 20, 0}, {dx + 20, 20, 0}};
  const float cx[3] = {4, 10, 15}, cy[3] = {4, 12, 5};
  std::vector<std::vector<Pt>> holes;
  for (std::size_t k = 0; k < diameters.size(); ++k) holes.push_back(diamond(cx[k], cy[k], diameters[k] / 2));
  const auto outer = pool_surface::square(0, 20, 0, 20);
  auto moved = [dx](std::vector<Pt> l) {
    for (Pt& p : l) p[0] += dx;
    return l;
  };
  s.loops.push_back(moved(outer));
  for (const auto& h : holes) s.loops.push_back(moved(h));
  if (outer_uv) s.loops.push_back(outer);
  for (const auto& h : holes) s.loops.push_back(h);
  s.loop_flag = 1;
  s.grid = 5005;
  return pool_surface::put(s);
}

using surf_tables::Tables;
using surf_tables::expect_same;
using surf_tables::tables;

double shoelace(const LoopPts& l) {
  double a = 0;
  for (std::size_t i = 0; i + 1 < l.size(); ++i) a += double(l[i][0]) * l[i + 1][1] - double(l[i + 1][0]) * l[i][1];
  return std::fabs(a) / 2;
}

class RemoveHole : public testing::Test {
 protected:
  void SetUp() override {
    set_model_workspace_values();
    INITSURFCAPS();
    NSURF = 0;
    NPART = 1;
    PARTON[1] = 1;
    SHOWSF = 1;
    IDRAW = -1;
    const float axes[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    std::memcpy(VIEWAXES, axes, sizeof axes);
    VIEWWIN[0] = 0, VIEWWIN[1] = 100, VIEWWIN[2] = 0, VIEWWIN[3] = 100;
    SCRMENUHOOK = scripted;
    g_menus.clear();
    g_asked.clear();
    clear_kernel_msg_log();
  }
  void TearDown() override {
    SCRMENUHOOK = nullptr;
    kvtest::clear_value_answers();
  }
};

// Holes of diameter 1, 3 and 6 by size 3: the first two go (3 is at most
// 3), the surface keeps its outer loops and the hole of 6.
TEST_F(RemoveHole, BySizeRemovesTheHolesUpToTheSize) {
  const int s = plate({1, 3, 6});
  const int sid = SURFREC[s][0];
  g_menus[1000960] = {{1, 8, 17}, {-1}};
  g_menus[1100005] = {{1}};
  g_menus[1100990] = {{3}, {-1}};
  script_value_answers({{1, {}, {3.0f}}});
  REMOVEHOLE();
  ASSERT_EQ(NSURF, 1) << "the old surface is compacted away";
  EXPECT_EQ(kvtest::value_dialog_titles().at(0), "SIZE CRITERION OF HOLE");
  EXPECT_TRUE(kernel_msg_shown(102929));
  EXPECT_EQ(kernel_msg_log().back().number, 100226);
  EXPECT_GT(SURFREC[1][0], sid) << "a new surface";
  EXPECT_EQ(SURFREC[1][6], 4);
  EXPECT_EQ(SURFREC[1][9], 1);
  EXPECT_EQ(SURFREC[1][8], 5005);
  EXPECT_NEAR(loop_span_size(1, 2), 6.0f, 1e-5);
  SurfParamLoops l;
  load_param_loops(1, l);
  ASSERT_EQ(l.nloop(), 2);
  EXPECT_EQ(l.u[0], 0.0f) << "the outer parameter loop first";
  EXPECT_EQ(l.ends[1] - l.ends[0], 5) << "then the hole of 6";
}

// Picking the middle hole and taking it back, then picking the small one;
// undo restores the surface; cancel after an edit restores the tables bit
// for bit.
TEST_F(RemoveHole, PicksUndoAndCancel) {
  plate({1, 3, 6});
  const Tables before = tables();
  g_menus[1000960] = {{1, 8, 17}, {3}, {-3}};
  g_menus[1100005] = {{1}};
  g_menus[1100990] = {{1, 11.4f, 12.1f}, {2}, {2}, {1, 4.2f, 4.2f}, {-1}};
  REMOVEHOLE();
  EXPECT_TRUE(kernel_msg_shown(102945)) << "nothing left to take back";
  expect_same(tables(), before);

  // The small hole removed, then cancel.
  g_menus[1000960] = {{1, 8, 17}, {-3}};
  g_menus[1100005] = {{1}};
  g_menus[1100990] = {{1, 4.2f, 4.2f}, {1, 4.3f, 4.1f}, {-1}};
  REMOVEHOLE();
  EXPECT_TRUE(kernel_msg_shown(102946)) << "the hole was picked twice";
  expect_same(tables(), before);

  // Finished: the small hole is gone.
  g_menus[1000960] = {{1, 8, 17}, {-1}};
  g_menus[1100005] = {{1}};
  g_menus[1100990] = {{1, 4.2f, 4.2f}, {-1}};
  REMOVEHOLE();
  ASSERT_EQ(NSURF, 1);
  EXPECT_EQ(SURFREC[1][6], 6);
  EXPECT_NEAR(loop_span_size(1, 2), 3.0f, 1e-5);
}

// All holes of a surface with only hole loops (odd count): 1 entry left,
// word 10 = 0; a surface without holes is refused.
TEST_F(RemoveHole, AllHolesOfAnOddSurfaceAndNoHoles) {
  plate({1, 3}, false);
  plate({}, true, 40);
  g_menus[1000960] = {{1, 8, 17}, {1, 50, 17}, {-1}};
  g_menus[1100005] = {{1}, {1}};
  g_menus[1100990] = {{4}};
  REMOVEHOLE();
  EXPECT_TRUE(kernel_msg_shown(102947));
  EXPECT_TRUE(kernel_msg_shown(102914)) << "the plate without holes";
  ASSERT_EQ(NSURF, 2);
  int odd = 0;
  for (int s = 1; s <= NSURF; ++s)
    if (SURFREC[s][6] == 1) odd = s;
  ASSERT_GT(odd, 0);
  EXPECT_EQ(SURFREC[odd][9], 0);
}

// The all-surfaces mode by size, and removing all holes of every shown
// surface; hidden parts keep their loops.
TEST_F(RemoveHole, AllSurfacesModes) {
  plate({1, 3, 6});
  const int hidden = plate({1, 3, 6});
  SURFREC[hidden][1] = 2;
  NPART = 2;
  PARTON[2] = 0;
  g_menus[1000960] = {{2}};
  g_menus[1000980] = {{2}};
  script_value_answers({{1, {}, {3.0f}}});
  REMOVEHOLE();
  EXPECT_EQ(SURFREC[1][6], 4);
  EXPECT_EQ(SURFREC[2][6], 8);
  EXPECT_EQ(kernel_msg_log().size() > 0, true);
  EXPECT_TRUE(kernel_msg_shown(102925));
  g_menus[1000960] = {{2}};
  g_menus[1000980] = {{1}};
  REMOVEHOLE();
  EXPECT_EQ(SURFREC[1][6], 2);
  EXPECT_EQ(SURFREC[2][6], 8);
  LoopPts outer = surf_loop_entry(2, 1);
  EXPECT_EQ(outer.size(), 5u) << "the hidden surface's loops are copied down intact";
}

// A cancel in the size dialog of the all-surfaces mode, after a surface
// was edited, still restores the tables bit for bit.
TEST_F(RemoveHole, CancelInTheAllSurfacesModeRestoresEarlierEdits) {
  plate({1, 3, 6});
  plate({1}, true, 40);
  const Tables before = tables();
  g_menus[1000960] = {{1, 8, 17}, {2}};
  g_menus[1100005] = {{1}};
  g_menus[1100990] = {{4}};
  g_menus[1000980] = {{2}};
  script_value_answers({{3, {}, {3.0f}}});
  REMOVEHOLE();
  expect_same(tables(), before);
}

// The boundary cut of the plate between (20, 1.5) and (0, 1.5): the larger
// side stays, bounded by the cut line: area 20 x 18.5 by the shoelace
// formula, with the holes, which lie wholly inside; a cut through a hole
// is refused.
TEST_F(RemoveHole, BoundaryCutKeepsTheLargerSide) {
  plate({1, 3, 6});
  const float p1[2] = {20, 1.5f}, p2[2] = {0, 1.5f};
  ASSERT_TRUE(bdy_cut_between(1, p1, p2)) << "the cut at v = 1.5 misses the holes";
  LoopPts ox, ou;
  std::vector<LoopPts> hx, hu;
  bdy_cut_result(ox, ou, hx, hu);
  EXPECT_NEAR(shoelace(ou), 370.0, 1e-3);
  EXPECT_EQ(hx.size(), 3u);
  // Through a hole: refused.
  const float q1[2] = {20, 5}, q2[2] = {0, 5};
  NSCRV = NSCRVPT = 0;
  EXPECT_FALSE(bdy_cut_between(1, q1, q2));
  EXPECT_TRUE(kernel_msg_shown(102920));

  // One point only: back to the surface menu, nothing cut.
  NSCRV = NSCRVPT = 0;
  const Tables before = tables();
  g_asked.clear();
  g_menus[1000960] = {{1, 8, 17}};
  g_menus[1100005] = {{2}, {-1}};
  g_menus[40016] = {{1, 20, 1.5f}, {-1}};
  REMOVEHOLE();
  EXPECT_EQ(std::count(g_asked.begin(), g_asked.end(), 1100005), 2);
  expect_same(tables(), before);

  // The same through the command: picks at the boundary.
  NSCRV = NSCRVPT = 0;
  g_menus[1000960] = {{1, 8, 17}, {-1}};
  g_menus[1100005] = {{2}};
  g_menus[40016] = {{1, 20, 1.5f}, {1, 0.0f, 1.5f}, {-1}};
  REMOVEHOLE();
  ASSERT_EQ(NSURF, 1);
  EXPECT_EQ(SURFREC[1][6], 8);
  LoopPts uv = surf_loop_entry(1, 5);
  EXPECT_NEAR(shoelace(uv), 370.0, 1e-2);
}

}  // namespace
