// Nodes moved by the vector between two points on scripted answers: the
// selected nodes move, Undo at the follow-up menu moves them back, a second
// point within 0.01 of the first is refused, a free node's star goes with
// it; no nodes: message 100484.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <deque>
#include <vector>

#include "base/menus.h"
#include "base/picks.h"
#include "edit/kernel_messages.h"
#include "edit/active_window.h"
#include "graphics/primitives.h"
#include "graphics/view_state.h"
#include "mesh/node_translate.h"
#include "model/nodes_elements.h"
#include "model/parts.h"
#include "model/selection.h"
#include "model/store.h"

namespace {

std::deque<std::array<float, 3>> g_points;
std::deque<int> g_menu;
std::vector<int> g_select;
int g_selections = 0;

void scripted_point(int& node, float* point, int& code, int&, int&) {
  node = 0;
  if (g_points.empty()) {
    code = -1;
    return;
  }
  for (int k = 0; k < 3; ++k) point[k] = g_points.front()[std::size_t(k)];
  g_points.pop_front();
  code = 2;
}
void scripted_menu(const int&, int& answer) {
  answer = g_menu.empty() ? -1 : g_menu.front();
  if (!g_menu.empty()) g_menu.pop_front();
}
int scripted_select(int, int& count, int* list) {
  count = g_selections++ == 0 ? int(g_select.size()) : 0;
  for (int i = 0; i < count; ++i) list[i] = g_select[std::size_t(i)];
  return 1;
}

class NodeTranslate : public ::testing::Test {
 protected:
  void SetUp() override {
    set_model_workspace_values();
    NNODE = NELEM = MAXNID = 0;
    for (int k = 0; k < 3; ++k) {
      const float p[3] = {float(k), 0, 0};
      add_node(p);
    }
    NODEID[3] = NODEID[3] / 100 * 100;  // a free node
    const float axes[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    std::memcpy(VIEWAXES, axes, sizeof axes);
    const float win[4] = {-10, 10, -10, 10};
    std::memcpy(VIEWWIN, win, sizeof win);
    WINPIXW[0] = VIEWPIX[0] = 400;
    WINPIXW[1] = VIEWPIX[1] = 400;
    PICKSVC.pick_workplane_point = scripted_point;
    MENUSVC.draw_menu_f = scripted_menu;
    SELDRIVER = scripted_select;
    g_selections = 0;
    clear_kernel_msg_log();
  }
  void TearDown() override {
    reset_pick_service();
    reset_menu_service();
    SELDRIVER = nullptr;
    g_points.clear();
    g_menu.clear();
  }
};

}  // namespace

TEST_F(NodeTranslate, MoveUndoAndTheTooClosePoint) {
  g_select = {1, 3};
  // The second point 0.005 from the first is refused and asked again.
  g_points = {{1, 1, 1}, {1.005f, 1, 1}, {2, 3, 4}};
  g_menu = {-1};
  set_draw_capture(true);
  clear_captured_lines();
  NDTRANSLATE();
  EXPECT_NEAR(NODXYZ[1][0], 1, 1e-6);
  EXPECT_NEAR(NODXYZ[1][1], 2, 1e-6);
  EXPECT_NEAR(NODXYZ[1][2], 3, 1e-6);
  EXPECT_NEAR(NODXYZ[2][0], 1, 1e-6) << "not selected";
  EXPECT_NEAR(NODXYZ[3][0], 3, 1e-6);
  EXPECT_TRUE(kernel_msg_shown(104074));
  EXPECT_EQ(kernel_msg_log().back().number, 100226);
  bool star_at_new_place = false;
  for (const auto& l : captured_lines())
    for (std::size_t i = 0; i + 2 < l.xyz.size(); i += 3)
      star_at_new_place = star_at_new_place || (std::abs(l.xyz[i] - 3) < 0.5f && std::abs(l.xyz[i + 1] - 2) < 0.5f);
  EXPECT_TRUE(star_at_new_place) << "the free node's star is drawn where it went";
  set_draw_capture(false);
  clear_captured_lines();

  // Undo (2) at the follow-up menu: back where they were.
  g_selections = 0;
  g_points = {{0, 0, 0}, {5, 0, 0}};
  g_menu = {2, -1};
  NDTRANSLATE();
  EXPECT_NEAR(NODXYZ[1][0], 1, 1e-6);
  EXPECT_NEAR(NODXYZ[3][0], 3, 1e-6);

  NNODE = 0;
  clear_kernel_msg_log();
  NDTRANSLATE();
  EXPECT_EQ(kernel_msg_log().back().number, 100484);
}
