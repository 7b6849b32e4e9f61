// Nodes along a line: positions on open and closed polylines by equal arc
// length, and the command on scripted answers: free nodes made, the last
// creation taken back, a request beyond the node table refused whole.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <deque>
#include <vector>

#include "base/menus.h"
#include "base/questions.h"
#include "edit/kernel_messages.h"
#include "graphics/primitives.h"
#include "graphics/view_state.h"
#include "mesh/nodes_on_line.h"
#include "model/lines.h"
#include "model/parts.h"
#include "model/picking.h"
#include "model/store.h"

namespace {

using P3 = std::array<float, 3>;

TEST(NodesOnLine, EqualArcLengthOnOpenAndClosedLines) {
  struct Case {
    const char* what;
    std::vector<P3> line;
    int n;
    std::vector<P3> want;
  };
  const std::vector<P3> square = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}, {0, 0, 0}};
  const std::vector<Case> cases = {
      {"open, a node on a vertex", {{0, 0, 0}, {1, 0, 0}, {1.5f, 0, 0}, {3, 0, 0}}, 3, {{0, 0, 0}, {1.5f, 0, 0}, {3, 0, 0}}},
      {"open, one node", {{0, 0, 0}, {1, 0, 0}, {3, 0, 0}}, 1, {{0, 0, 0}}},
      {"open, every point", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, 3, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}},
      {"closed, four", square, 4, {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}}},
      {"closed, three", square, 3, {{0, 0, 0}, {2, 0.6666667f, 0}, {0.6666667f, 2, 0}}},
      {"open, inside segments", {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}}, 5, {{0, 0, 0}, {2, 0, 0}, {4, 0, 0}, {4, 2, 0}, {4, 4, 0}}},
  };
  for (const Case& c : cases) {
    const auto got = nodes_along_polyline(c.line, c.n);
    ASSERT_EQ(got.size(), c.want.size()) << c.what;
    for (std::size_t i = 0; i < got.size(); ++i)
      for (int k = 0; k < 3; ++k) EXPECT_NEAR(got[i][std::size_t(k)], c.want[i][std::size_t(k)], 1e-5) << c.what << " " << i;
  }
}

std::deque<int> g_menu;  // answers; 1 picks the line at y = 10
std::deque<int> g_counts;
void scripted_menu(const int&, int& answer) {
  answer = g_menu.empty() ? -1 : g_menu.front();
  if (!g_menu.empty()) g_menu.pop_front();
  PICKXY[0] = 50, PICKXY[1] = 10;
}
void scripted_values(const char*, const int&, const char*, const int&, const int&, int* ints, float*, char*,
                     const int&, const int*, int& result) {
  ints[0] = g_counts.empty() ? 1 : g_counts.front();
  if (!g_counts.empty()) g_counts.pop_front();
  result = 1;
}

class NodesOnLineCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    set_model_workspace_values();
    NNODE = NELEM = NLINE = NLPT = NSURF = MAXLID = MAXNID = 0;
    LINECAP = 150000;
    LPTCAP = 900000;
    NPART = 0;
    CURPART = add_part("DIE");
    SHOWLN = 1;
    IDRAW = -1;
    const float axes[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    std::memcpy(VIEWAXES, axes, sizeof axes);
    VIEWWIN[0] = 0, VIEWWIN[1] = 100, VIEWWIN[2] = 0, VIEWWIN[3] = 100;
    const float p[9] = {0, 10, 0, 60, 10, 0, 100, 10, 0};
    add_line(CURPART, 3, p, 0);
    MENUSVC.draw_menu_f = scripted_menu;
    QUESTIONSVC.ask_values_f = scripted_values;
    clear_kernel_msg_log();
  }
  void TearDown() override {
    reset_menu_service();
    reset_question_service();
    g_menu.clear();
    g_counts.clear();
  }
};

}  // namespace

// Five nodes, then three taken back after a second creation, then a take
// back with nothing left; the nodes are free (status 0).
TEST_F(NodesOnLineCommand, CreateTakeBackAndTheFullTable) {
  g_menu = {1, 1, 2, 2};
  g_counts = {5, 3};
  NDLINECREATE();
  ASSERT_EQ(NNODE, 5);
  EXPECT_EQ(MAXNID, 5);
  for (int k = 1; k <= 5; ++k) {
    EXPECT_EQ(NODEID[k] % 100, 0);
    EXPECT_NEAR(NODXYZ[k][0], 25.0f * float(k - 1), 1e-4);
  }
  EXPECT_TRUE(kernel_msg_shown(101847));
  EXPECT_EQ(kernel_msg_log().back().number, 100226);

  // A table with room for two more nodes refuses a request of three whole.
  NODECAP = NNODE + 3;
  clear_kernel_msg_log();
  g_menu = {1};
  g_counts = {3};
  NDLINECREATE();
  EXPECT_EQ(NNODE, 5);
  EXPECT_TRUE(kernel_msg_shown(100333));
  set_model_workspace_values();
}
