// The dialog-driven trimming of one surface with a scripted dialog,
// scripted screen menus and picks in the identity view: an outer and an
// inner loop from lines, the surface's own boundary kept, overlapping inner
// loops refused, existing holes carried over unless a new loop covers them,
// and the missing dialog that cancels the run.
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "base/menus.h"
#include "base/messages.h"
#include "edit/kernel_messages.h"
#include "edit/kernel_neighbours.h"
#include "geometry/surf_holes.h"
#include "geometry/surf_trim_dlg.h"
#include "graphics/primitives.h"
#include "graphics/view_state.h"
#include "model/lines.h"
#include "model/picking.h"
#include "model/store.h"
#include "pool_surface.h"
#include "surf_fixture.h"
#include "surf_tables.h"

namespace {

using pool_surface::Pt;

struct Answer {
  int answer;
  float x = 0, y = 0;
};
std::map<int, std::deque<Answer>> g_menus;
std::deque<int> g_dialog;
std::vector<int> g_states;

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

void dialog(int& state, int&, int& answer) {
  g_states.push_back(state);
  answer = g_dialog.empty() ? -2 : g_dialog.front();
  if (!g_dialog.empty()) g_dialog.pop_front();
}

std::vector<Pt> diamond(float cx, float cy, float r) {
  return {{cx - r, cy, 0}, {cx, cy - r, 0}, {cx + r, cy, 0}, {cx, cy + r, 0}, {cx - r, cy, 0}};
}

// A flat 20 x 20 plate (parameters = x, y): its outer loop only (word 10
// 0), or trimmed with the given holes.
int plate(bool trimmed, const std::vector<std::vector<Pt>>& holes = {}) {
  pool_surface::Spec s;
  s.ku = s.kv = {0, 0, 20, 20};
  s.range[1] = s.range[3] = 20;
  s.cps = {{0, 0, 0}, {20, 0, 0}, {0, 20, 0}, {20, 20, 0}};
  s.grid = 5005;  // the drawing grid as drawing leaves it
  const auto outer = pool_surface::square(0, 20, 0, 20);
  s.loops.push_back(outer);
  if (trimmed) {
    for (const auto& h : holes) s.loops.push_back(h);
    s.loops.push_back(outer);
    for (const auto& h : holes) s.loops.push_back(h);
    s.loop_flag = 1;
  }
  return pool_surface::put(s);
}

int square_line(float a, float b) {
  const float p[5][3] = {{a, a, 0}, {b, a, 0}, {b, b, 0}, {a, b, 0}, {a, a, 0}};
  return add_line(1, 5, &p[0][0], 0);
}

int loop_entries(int s) { return SURFREC[s][6]; }

class TrimSurfDlg : public testing::Test {
 protected:
  void SetUp() override {
    surf_fixture::reset_line_store();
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
    TRIMSURFDLGHOOK = dialog;
    g_menus.clear();
    g_dialog.clear();
    g_states.clear();
    clear_kernel_msg_log();
  }
  void TearDown() override {
    SCRMENUHOOK = nullptr;
    TRIMSURFDLGHOOK = nullptr;
  }
};

// An outer and an inner loop from two closed lines: one new surface with
// two loops (4 entries); the source is deleted and compacted away.
TEST_F(TrimSurfDlg, OuterAndInnerLoopFromLines) {
  plate(false);
  square_line(2, 18);
  square_line(8, 12);
  g_menus[39] = {{1, 10, 10}};
  g_menus[40020] = {{2, 10, 2}};
  g_menus[40021] = {{1, 10, 8}, {-1}};
  g_dialog = {3, 4, 6, -1};
  TRIMSURFDLG();
  EXPECT_TRUE(kernel_msg_shown(102841));
  EXPECT_EQ(g_states, (std::vector<int>{1, 4, 4, 3}));
  ASSERT_EQ(NSURF, 1);
  EXPECT_EQ(loop_entries(1), 4);
  EXPECT_EQ(SURFREC[1][9], 1);
}

// The surface's own boundary kept and one inner loop on a surface with its
// outer loop only: 3 entries.
TEST_F(TrimSurfDlg, KeptBoundaryAndOneInnerLoop) {
  plate(false);
  square_line(8, 12);
  g_menus[39] = {{1, 10, 10}};
  g_menus[40020] = {{1}};
  g_menus[40021] = {{1, 10, 8}, {-1}};
  g_dialog = {3, 4, 6, -1};
  TRIMSURFDLG();
  EXPECT_TRUE(kernel_msg_shown(102847));
  ASSERT_EQ(NSURF, 1);
  EXPECT_EQ(loop_entries(1), 3);
}

// A loop drawn round an earlier inner loop is refused; undo takes back the
// one accepted loop; then a build with no loop says so.
TEST_F(TrimSurfDlg, OverlappingInnerLoopIsRefused) {
  plate(false);
  square_line(8, 12);
  square_line(6, 14);
  g_menus[39] = {{1, 10, 10}};
  g_menus[40020] = {{1}};
  g_menus[40021] = {{1, 10, 8}, {1, 10, 6}, {3}, {3}, {-1}};
  g_dialog = {3, 4, -3};
  TRIMSURFDLG();
  EXPECT_TRUE(kernel_msg_shown(102866));
  EXPECT_EQ(NSURF, 1) << "cancelled: nothing made";
  EXPECT_EQ(loop_entries(1), 1);
}

// Existing holes go over to the trimmed copy unless a new inner loop
// covers them: the hole at (4, 4) stays, the one at (10, 10) goes.
TEST_F(TrimSurfDlg, ExistingHolesCarriedOverUnlessCovered) {
  plate(true, {diamond(4, 4, 1), diamond(10, 10, 1)});
  square_line(8, 12);
  g_menus[39] = {{1, 15, 15}};
  g_menus[40020] = {{1}};
  g_menus[40021] = {{1, 10, 8}, {-1}};
  g_dialog = {3, 4, 6, -1};
  TRIMSURFDLG();
  ASSERT_EQ(NSURF, 1);
  // Own outer loop, the new loop, the kept hole: model and parameter.
  EXPECT_EQ(loop_entries(1), 6);
  EXPECT_NEAR(loop_span_size(1, 3), 2.0f, 1e-4) << "the hole at (4, 4)";
}

// Without a dialog the run says so and cancels; undo with no trim and a
// cancel after a build leave the tables as they were.
TEST_F(TrimSurfDlg, MissingDialogAndCancelChangeNothing) {
  plate(false);
  square_line(8, 12);
  const surf_tables::Tables before = surf_tables::tables();
  static std::vector<std::string> texts;
  texts.clear();
  MSGSVC.print_text_f = [](const char* t, const int& n) { texts.emplace_back(t, n); };
  TRIMSURFDLGHOOK = nullptr;
  g_menus[39] = {{1, 10, 10}};
  TRIMSURFDLG();
  reset_message_service();
  EXPECT_EQ(texts, (std::vector<std::string>{"Function xbtrimsurface is null"}));
  EXPECT_TRUE(kernel_msg_shown(100426));
  surf_tables::expect_same(surf_tables::tables(), before);

  TRIMSURFDLGHOOK = dialog;
  g_menus[39] = {{1, 10, 10}};
  g_menus[40020] = {{1}};
  g_menus[40021] = {{1, 10, 8}, {-1}};
  g_dialog = {5, 3, 4, 6, -2};
  TRIMSURFDLG();
  EXPECT_TRUE(kernel_msg_shown(102835)) << "no trim to undo yet";
  surf_tables::expect_same(surf_tables::tables(), before);
}

}  // namespace
