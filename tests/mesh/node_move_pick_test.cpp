// A picked node moved to the panel's point or merged into a picked node,
// on scripted picks: a merge is refused (the node moves instead) when an
// element already uses both; the undo of a merge restores exactly the
// element references changed; nothing to undo says so.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <deque>
#include <vector>

#include "base/menus.h"
#include "base/picks.h"
#include "edit/edit_kernel.h"
#include "edit/kernel_messages.h"
#include "graphics/view_state.h"
#include "mesh/node_move_pick.h"
#include "model/nodes_elements.h"
#include "model/parts.h"
#include "model/picking.h"
#include "model/store.h"
#include "model/compaction.h"
#include "geometry/pool_surface.h"

namespace {

struct Pick {
  int answer;
  float x, y;
};
std::deque<Pick> g_menu;
struct Panel {
  int target;
  std::array<float, 3> point;
};
std::deque<Panel> g_panel;

void scripted_menu(const int&, int& answer) {
  if (g_menu.empty()) {
    answer = -1;
    return;
  }
  answer = g_menu.front().answer;
  PICKXY[0] = g_menu.front().x, PICKXY[1] = g_menu.front().y;
  g_menu.pop_front();
}
void scripted_panel(int& node, float* point, int& code, int& how, int&) {
  if (g_panel.empty()) {
    code = -1;
    return;
  }
  node = g_panel.front().target;
  if (node == 0) std::memcpy(point, g_panel.front().point.data(), sizeof(float) * 3);
  how = node > 0 ? 0 : 3;
  code = node > 0 ? 10 : 2;
  g_panel.pop_front();
}

std::vector<int> nodes_of(int e) {
  int count = 0, nodes[8];
  get_elem_nodes(e, count, nodes);
  return std::vector<int>(nodes, nodes + count);
}

class NodeMovePick : public ::testing::Test {
 protected:
  void SetUp() override {
    set_model_workspace_values();
    NNODE = NELEM = MAXNID = MAXEID = NLINE = NSURF = 0;
    NPART = 0;
    add_part("DIE");
    // Two quads sharing the edge 2-5: 1 2 5 4 and 2 3 6 5, and a free node 7.
    const float pts[7][3] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 1, 0}, {1, 1, 0}, {2, 1, 0}, {5, 5, 0}};
    for (const auto& p : pts) add_node(p);
    const int q1[4] = {1, 2, 5, 4}, q2[4] = {2, 3, 6, 5};
    add_elem(1, 4, q1);
    add_elem(1, 4, q2);
    const float axes[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    std::memcpy(VIEWAXES, axes, sizeof axes);
    const float win[4] = {-10, 10, -10, 10};
    std::memcpy(VIEWWIN, win, sizeof win);
    MENUSVC.draw_menu_f = scripted_menu;
    PICKSVC.pick_workplane_point = scripted_panel;
    clear_kernel_msg_log();
  }
  void TearDown() override {
    reset_menu_service();
    reset_pick_service();
    g_menu.clear();
    g_panel.clear();
  }
};

}  // namespace

TEST_F(NodeMovePick, MoveMergeRefusedMergeAndUndo) {
  ASSERT_EQ(get_elem_node_count(1), 4) << "the fixture's elements";
  // Node 1 onto node 2 (both in element 1): the merge is refused and node
  // 1 moves to the point the panel showed, its own place. Then node 1
  // merged into the free node 7, and that undone.
  g_menu = {{3, 0, 0}, {3, 0, 0}, {2, 0, 0}};
  g_panel = {{2, {}}, {7, {}}};
  NDMOVE();
  EXPECT_EQ(nodes_of(1), (std::vector<int>{1, 2, 5, 4})) << "the undo gave element 1 its node back";
  EXPECT_EQ(nodes_of(2), (std::vector<int>{2, 3, 6, 5}));

  // Merged and kept: element 1 uses 7 in place of 1; node 1 stays.
  g_menu = {{3, 0, 0}};
  g_panel = {{7, {}}};
  NDMOVE();
  EXPECT_EQ(nodes_of(1), (std::vector<int>{7, 2, 5, 4}));
  EXPECT_EQ(NNODE, 7);

  // A move to typed coordinates, then undo; undo again: nothing left.
  g_menu = {{3, 2, 0}, {2, 0, 0}, {2, 0, 0}};
  g_panel = {{0, {4, 4, 4}}};
  clear_kernel_msg_log();
  NDMOVE();
  EXPECT_EQ(NODXYZ[3][0], 2);
  EXPECT_EQ(NODXYZ[3][2], 0);
  EXPECT_TRUE(kernel_msg_shown(101847));
  EXPECT_EQ(kernel_msg_log().back().number, 100226);
}

TEST(MergeNodeInto, RefusedWhenAnElementUsesBoth) {
  set_model_workspace_values();
  NNODE = NELEM = MAXNID = MAXEID = 0;
  for (int k = 0; k < 4; ++k) {
    const float p[3] = {float(k), 0, 0};
    add_node(p);
  }
  NPART = 0;
  add_part("DIE");
  const int q[4] = {1, 2, 3, 4};
  add_elem(1, 4, q);
  std::vector<int> changed;
  EXPECT_FALSE(merge_node_into(1, 2, changed));
  EXPECT_TRUE(changed.empty());
  EXPECT_EQ(nodes_of(1), (std::vector<int>{1, 2, 3, 4}));
}

// Onto a surface point and onto a surface boundary point of a flat patch
// (z = 0, 0..10) under the view; the undo puts the node back.
TEST_F(NodeMovePick, OntoASurfacePointAndABoundaryPoint) {
  INITSURFCAPS();
  NSURF = MAXSID = 0;
  SIPOOL.n = SRPOOL.n = SCPXYZ.n = SLOOP.n = SLPXYZ.n = 0;
  pool_surface::Spec s;
  s.ku = s.kv = {0, 0, 1, 1};
  s.cps = {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {10, 10, 0}};
  s.loops = {pool_surface::square(0, 10, 0, 10)};
  pool_surface::put(s);
  SHOWSF = 1;
  const float above[3] = {3, 3, 5};
  std::memcpy(NODXYZ[7], above, sizeof above);
  struct Case {
    void (*entry)();
    float pick[2];
    float want[3];
  };
  const Case cases[] = {{NDMOVESURF, {6, 7}, {6, 7, 0}}, {NDMOVESURFBDY, {9.7f, 4}, {10, 4, 0}}};
  for (const Case& c : cases) {
    std::memcpy(NODXYZ[7], above, sizeof above);
    g_menu = {{3, 3, 3}, {1, c.pick[0], c.pick[1]}};
    c.entry();
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(NODXYZ[7][k], c.want[k], 1e-3) << k;
  }
  // A pick, a cancelled surface pick: the routine ends, the node stays.
  std::memcpy(NODXYZ[7], above, sizeof above);
  g_menu = {{3, 3, 3}, {-1, 0, 0}};
  NDMOVESURF();
  EXPECT_EQ(NODXYZ[7][2], 5);
  // Moved, then undone.
  g_menu = {{3, 3, 3}, {1, 6, 7}, {2, 0, 0}};
  NDMOVESURF();
  EXPECT_EQ(NODXYZ[7][2], 5);
  EXPECT_EQ(NODXYZ[7][0], 3);
}
