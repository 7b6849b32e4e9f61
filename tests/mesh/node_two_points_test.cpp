// A node moved to the midpoint of two nodes or onto the line through them,
// on scripted picks: the projection and its refusals, the take-back of a
// pick and the undo of the move.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <deque>
#include <vector>

#include "base/menus.h"
#include "edit/kernel_messages.h"
#include "graphics/view_state.h"
#include "mesh/midsurf_points.h"
#include "mesh/node_two_points.h"
#include "model/nodes_elements.h"
#include "model/parts.h"
#include "model/picking.h"
#include "model/store.h"

namespace {

TEST(PointFromTwoPoints, MidpointProjectionAndCloseReferences) {
  struct Case {
    float p[3], q[3], r[3];
    int mode;
    float want[3];
  };
  const std::vector<Case> cases = {
      {{0, 0, 0}, {2, 4, 6}, {9, 9, 9}, 1, {1, 2, 3}},
      {{0, 0, 0}, {10, 0, 0}, {3, 5, 0}, 2, {3, 0, 0}},
      {{0, 0, 0}, {10, 0, 0}, {4, 0, 0}, 2, {4, 0, 0}},        // on the line: stays
      {{1, 1, 1}, {1.04f, 1, 1}, {5, 5, 5}, 2, {1, 1, 1}},     // references 0.04 apart: p
      {{0, 0, 0}, {10, 0, 0}, {-5, 2, 0}, 2, {-5, 0, 0}},      // beyond p: the line, not the segment
  };
  for (const Case& c : cases) {
    float out[3];
    point_from_two_points(c.p, c.q, c.r, out, c.mode);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(out[k], c.want[k], 1e-5) << k;
  }
}

// Picks by answer: a positive answer picks the node at the listed view
// position, 2 takes back.
struct Pick {
  int answer;
  float x, y;
};
std::deque<Pick> g_menu;
void scripted_menu(const int&, int& answer) {
  if (g_menu.empty()) {
    answer = -1;
    return;
  }
  answer = g_menu.front().answer;
  PICKXY[0] = g_menu.front().x, PICKXY[1] = g_menu.front().y;
  g_menu.pop_front();
}

class NodeTwoPoints : public ::testing::Test {
 protected:
  void SetUp() override {
    set_model_workspace_values();
    NNODE = NELEM = MAXNID = NLINE = NSURF = 0;
    const float pts[4][3] = {{3, 5, 0}, {0, 0, 0}, {10, 0, 0}, {20, 20, 0}};
    for (const auto& p : pts) add_node(p);
    const float axes[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    std::memcpy(VIEWAXES, axes, sizeof axes);
    const float win[4] = {-30, 30, -30, 30};
    std::memcpy(VIEWWIN, win, sizeof win);
    MENUSVC.draw_menu_f = scripted_menu;
    clear_kernel_msg_log();
  }
  void TearDown() override {
    reset_menu_service();
    g_menu.clear();
  }
};

}  // namespace

TEST_F(NodeTwoPoints, LineMoveTakeBackAndUndo) {
  // Pick node 1, node 4 (taken back), then nodes 2 and 3: node 1 lands on
  // the x axis; then undo puts it back, and a second undo has nothing left.
  g_menu = {{3, 3, 5}, {3, 20, 20}, {2, 0, 0}, {3, 0, 0}, {3, 10, 0}, {2, 0, 0}, {2, 0, 0}};
  NDMOVELINE();
  EXPECT_NEAR(NODXYZ[1][0], 3, 1e-5);
  EXPECT_NEAR(NODXYZ[1][1], 5, 1e-5) << "the undo put it back";
  EXPECT_TRUE(kernel_msg_shown(101847));
  EXPECT_EQ(kernel_msg_log().back().number, 100226);

  g_menu = {{3, 3, 5}, {3, 0, 0}, {3, 10, 0}};
  clear_kernel_msg_log();
  NDMOVELINE();
  EXPECT_NEAR(NODXYZ[1][0], 3, 1e-5);
  EXPECT_NEAR(NODXYZ[1][1], 0, 1e-5);

  g_menu = {{3, 3, 0}, {3, 0, 0}, {3, 20, 20}};
  NDMOVEMID();
  EXPECT_NEAR(NODXYZ[1][0], 10, 1e-5);
  EXPECT_NEAR(NODXYZ[1][1], 10, 1e-5);

  NNODE = 0;
  clear_kernel_msg_log();
  NDMOVEMID();
  EXPECT_EQ(kernel_msg_log().back().number, 100484);
}
