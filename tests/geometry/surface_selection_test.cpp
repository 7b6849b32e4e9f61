// The surface selection loop on a scripted surface dialog: the removal
// stack keeps out of a caller's list that lies in IWORK, and a 501st
// removal group is refused with a message while the surface stays chosen.
#include <gtest/gtest.h>

#include <deque>
#include <utility>
#include <vector>

#include "base/picks.h"
#include "geometry/surface_selection.h"
#include "graphics/graphics.h"
#include "model/selection.h"
#include "model/selection_steps.h"
#include "pool_surface.h"

namespace {

std::deque<std::pair<int, int>> g_runs;  // (state, surface) of each dialog run

void scripted_dialog(int& surface, int& mode) {
  if (g_runs.empty()) {
    mode = -1;
    return;
  }
  mode = g_runs.front().first;
  surface = g_runs.front().second;
  g_runs.pop_front();
}

class SurfaceSelection : public ::testing::Test {
 protected:
  void SetUp() override {
    surf_fixture::reset_store();
    SHOWSF = 1;
    IDRAW = -1;
    for (int k = 0; k < 3; ++k) {
      pool_surface::Spec s = pool_surface::bilinear();
      s.loops = {pool_surface::square(float(k), float(k) + 1, 0, 1)};
      pool_surface::put(s);
    }
    PICKSVC.select_surfs_dlg = scripted_dialog;
  }
  void TearDown() override {
    reset_pick_service();
    g_runs.clear();
  }
  int run(int* list, int multiple = 1) {
    int count = -1;
    SELECTSURFS(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC, count, list, multiple);
    return count;
  }
};

TEST_F(SurfaceSelection, RemovalStackLeavesACallersListInIworkAlone) {
  for (int k = 1; k <= 20; ++k) IWORK[k] = -7;
  // All displayed, remove mode, remove 2 then 1, undo the last removal.
  g_runs = {{6, 0}, {2, 0}, {10, 2}, {10, 1}, {-2, 0}, {1, 0}};
  int* list = &IWORK[1];
  ASSERT_EQ(run(list), 2);
  EXPECT_EQ(list[0], 3);
  EXPECT_EQ(list[1], 1);
  // The list holds at most NSURF (3) entries; nothing is written past them.
  for (int k = 4; k <= 20; ++k) EXPECT_EQ(IWORK[k], -7) << k;
}

TEST_F(SurfaceSelection, A501stRemovalGroupIsRefusedWithAMessage) {
  int list[8] = {};
  g_runs.push_back({10, 1});
  for (int k = 0; k < SEL_STEP_MAX + 1; ++k) {
    g_runs.push_back({2, 0});   // remove mode
    g_runs.push_back({10, 1});  // removal group
    g_runs.push_back({2, 0});   // add mode
    g_runs.push_back({10, 1});  // back in the list
  }
  g_runs.pop_back();
  g_runs.pop_back();
  g_runs.push_back({1, 0});
  SELMSG = 0;
  ASSERT_EQ(run(list), 1) << "the refused removal keeps surface 1";
  EXPECT_EQ(list[0], 1);
  EXPECT_EQ(SELMSG, SEL_STACK_FULL);
}

TEST_F(SurfaceSelection, SingleModeEndsAtTheFirstNewSurface) {
  int list[8] = {};
  g_runs = {{10, 0}, {10, 2}, {10, 3}};
  EXPECT_EQ(run(list, 0), 1);
  EXPECT_EQ(list[0], 2);
  EXPECT_EQ(g_runs.size(), 1u);
  // Cancel after adds: count 0.
  g_runs = {{6, 0}, {-1, 0}};
  EXPECT_EQ(run(list), 0);
}

void whole_view(float& xmin, float& xmax, float& ymin, float& ymax, int& status) {
  xmin = ymin = -1e6f, xmax = ymax = 1e6f;
  status = 0;
}
void part_two(int& part) { part = 2; }

// The part-filtered selection: surfaces 1 and 2 in part 1, 3 in part 2.
// The filter holds for all, window and range; a part chosen by name and a
// single pick ignore it; there is no circle action.
TEST_F(SurfaceSelection, PartFilterHoldsForRegionsAllAndRangeOnly) {
  SURFREC[3][1] = 2;
  SELUI.window = whole_view;
  SELUI.part_dlg = part_two;
  struct Case {
    int mode;
    std::vector<int> parts;
    std::deque<std::pair<int, int>> runs;
    std::vector<int> want;
  };
  const std::vector<Case> cases = {
      {1, {2}, {{6, 0}, {1, 0}}, {3}},
      {0, {2}, {{6, 0}, {1, 0}}, {1, 2}},
      {1, {2}, {{3, 0}, {1, 0}}, {3}},
      {1, {}, {{6, 0}, {3, 0}, {8, 0}, {1, 0}}, {}},
      {1, {}, {{10, 2}, {10, 1}, {1, 0}}, {2, 1}},
      {1, {1}, {{5, 0}, {1, 0}}, {3}},
  };
  for (const Case& c : cases) {
    g_runs = c.runs;
    int list[8] = {}, count = -1;
    const int repeat = 1;
    SELECTSURFSPART(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC, count, list, repeat, c.mode, c.parts.data(),
                    int(c.parts.size()));
    EXPECT_EQ(std::vector<int>(list, list + count), c.want) << c.mode << " " << c.runs.size();
  }
  // A single pick ends it unless repeat is 1; a deselect with nothing
  // chosen says so with the filtered selection's message.
  g_runs = {{2, 0}, {10, 0}, {2, 0}, {10, 3}, {10, 1}};
  int list[8] = {}, count = -1;
  const int once = 0, mode = 0, none = 0;
  SELMSG = 0;
  SELECTSURFSPART(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC, count, list, once, mode, nullptr, none);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(list[0], 3);
  EXPECT_EQ(g_runs.size(), 1u);
  reset_selection_ui();
}

}  // namespace
