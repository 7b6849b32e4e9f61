// SKIN SURFACE on scripted menu answers and picks: a line picked twice is
// refused with its text, take-back steps back one pick or says there is
// nothing, a make with fewer than two lines makes nothing, a make with two
// hands them to the skinning in pick order, and the refusals at the start.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "base/menus.h"
#include "base/messages.h"
#include "edit/kernel_messages.h"
#include "graphics/primitives.h"
#include "graphics/view_state.h"
#include "mesh/surf_skin.h"
#include "model/lines.h"
#include "model/parts.h"
#include "model/picking.h"
#include "model/store.h"
#include "support/call_logs.h"

namespace {

// Menu answers in turn; a positive pick answer comes with the view-plane
// position of the line to pick (x of its middle, y).
std::deque<std::pair<int, std::array<float, 2>>> g_menu;
std::vector<std::string> g_texts;

void scripted_menu(const int&, int& answer) {
  if (g_menu.empty()) {
    answer = -3;
    return;
  }
  answer = g_menu.front().first;
  PICKXY[0] = g_menu.front().second[0];
  PICKXY[1] = g_menu.front().second[1];
  g_menu.pop_front();
}
void record_text(const char* text, const int& length) { g_texts.emplace_back(text, std::size_t(length)); }

class SurfSkin : public ::testing::Test {
 protected:
  void SetUp() override {
    set_model_workspace_values();
    NNODE = NELEM = NLINE = NLPT = NSURF = MAXLID = 0;
    LINECAP = 150000;
    LPTCAP = 900000;
    NPART = 0;
    CURPART = add_part("DIE");
    SHOWLN = 1;
    IDRAW = -1;
    const float axes[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    std::memcpy(VIEWAXES, axes, sizeof axes);
    VIEWWIN[0] = 0, VIEWWIN[1] = 100, VIEWWIN[2] = 0, VIEWWIN[3] = 100;
    // Three parallel lines along x at y = 10, 20, 30.
    for (int k = 1; k <= 3; ++k) {
      const float y = 10.0f * float(k);
      const float p[6] = {0, y, 0, 100, y, 0};
      add_line(CURPART, 2, p, 0);
    }
    MENUSVC.draw_menu_f = scripted_menu;
    MSGSVC.print_text_f = record_text;
    g_texts.clear();
    clear_kernel_msg_log();
    clear_standin_command_log();
  }
  void TearDown() override {
    reset_menu_service();
    reset_message_service();
    g_menu.clear();
  }
  static std::vector<int> msgs() {
    std::vector<int> n;
    for (const auto& m : kernel_msg_log())
      if (m.number != 103102) n.push_back(m.number);
    return n;
  }
};

std::pair<int, std::array<float, 2>> pick(int line) { return {1, {50, 10.0f * float(line)}}; }
std::pair<int, std::array<float, 2>> answer(int a) { return {a, {0, 0}}; }

}  // namespace

TEST_F(SurfSkin, PicksTakeBacksAndMakes) {
  struct Case {
    const char* what;
    std::deque<std::pair<int, std::array<float, 2>>> menu;
    std::vector<int> msgs;
    std::vector<std::string> texts;
    bool skinned;
  };
  const std::vector<Case> cases = {
      {"twice", {pick(1), pick(1), answer(-3)}, {100226}, {"LINE     1 ALREADY PICKED"}, false},
      {"cancel with nothing", {answer(-3)}, {101851, 100226}, {}, false},
      {"take back", {answer(2), pick(2), answer(5), answer(3)}, {101155, 100226}, {}, false},
      {"one line", {pick(3), answer(3)}, {100226}, {}, false},
      {"continuing with one", {pick(3), answer(4), answer(-3)}, {100226}, {}, false},
      {"two lines", {pick(3), pick(1), answer(4)}, {100226}, {}, true},
  };
  for (const Case& c : cases) {
    SetUp();
    g_menu = c.menu;
    SKINSURFCMD();
    auto m = msgs();
    std::sort(m.begin(), m.end());
    auto want = c.msgs;
    std::sort(want.begin(), want.end());
    EXPECT_EQ(m, want) << c.what;
    EXPECT_EQ(g_texts, c.texts) << c.what;
    const auto& log = standin_command_log();
    EXPECT_EQ(std::find(log.begin(), log.end(), "build_skin_surf") != log.end(), c.skinned) << c.what;
    EXPECT_TRUE(g_menu.empty()) << c.what;
    EXPECT_EQ(NSURF, 0);
  }
}

TEST_F(SurfSkin, NoLinesAndNoCurrentPartAreRefused) {
  CURPART = 0;
  SKINSURFCMD();
  EXPECT_EQ(msgs(), (std::vector<int>{100413, 100226}));
  clear_kernel_msg_log();
  NLINE = 0;
  SKINSURFCMD();
  EXPECT_EQ(msgs(), std::vector<int>{100412});
}
