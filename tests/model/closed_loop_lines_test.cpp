// The closed-loop line selection, driven by a scripted line dialog, and the
// loop test it relies on.
#include <gtest/gtest.h>

#include <deque>
#include <utility>
#include <vector>

#include "analysis/line_loop.h"
#include "app/resources.h"
#include "db_format_fixture.h"
#include "model/closed_loop_lines.h"
#include "model/lines.h"
#include "model/parts.h"
#include "model/selection.h"
#include "model/store.h"

namespace {

// The dialog's answers (state, line) in order, and the modes it was run in.
std::deque<std::pair<int, int>> g_answers;
std::vector<int> g_modes;

void scripted_line_dlg(int& line, int& mode) {
  g_modes.push_back(mode);
  if (mode == -10) return;  // closes the dialog left open
  if (g_answers.empty()) {
    line = 0;
    mode = -1;
    return;
  }
  mode = g_answers.front().first;
  line = g_answers.front().second;
  g_answers.pop_front();
}

class ClosedLoop : public ::testing::Test {
 protected:
  void SetUp() override {
    open_msg_catalogue();
    fresh();
    reset_selection_ui();
    SELUI.line_dlg = scripted_line_dlg;
    SELDRIVER = nullptr;
  }
  void TearDown() override { reset_selection_ui(); }

  // An empty model with the two parts A and B.
  void fresh() {
    dbtest::fresh_model();
    a = add_part("A");
    b = add_part("B");
    SHOWLN = 1;
    g_answers.clear();
    g_modes.clear();
  }

  // A straight line of n points from (x0, y0) to (x1, y1).
  int line(int part, float x0, float y0, float x1, float y1, int n = 3) {
    std::vector<float> pts;
    for (int i = 0; i < n; ++i) {
      const float t = float(i) / float(n - 1);
      pts.insert(pts.end(), {x0 + t * (x1 - x0), y0 + t * (y1 - y0), 0.0f});
    }
    return add_line(part, n, pts.data(), 0);
  }
  // The unit square as four lines, the last one running backwards.
  void square(int p1, int p4) {
    line(p1, 0, 0, 1, 0);
    line(p1, 1, 0, 1, 1);
    line(p1, 1, 1, 0, 1);
    line(p4, 0, 0, 0, 1);
  }
  std::vector<int> run() {
    count = -1;
    list.assign(std::size_t(NLINE) + 1, 0);
    SELLINESLOOP(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC, count, list.data());
    return std::vector<int>(list.begin(), list.begin() + std::max(count, 0));
  }
  int a = 0, b = 0, count = 0;
  std::vector<int> list;
};

TEST_F(ClosedLoop, SinglePicksEndTheSelectionAtTheClosingLine) {
  square(a, a);
  line(b, 5, 5, 6, 6);
  IDRAW = 2;  // not consulted: the dialog always opens in full mode
  g_answers = {{10, 2}, {10, 1}, {10, 4}, {10, 3}, {10, 5}};
  EXPECT_EQ(run(), (std::vector<int>{2, 1, 4, 3}));
  EXPECT_EQ(g_answers.size(), 1u) << "line 5 was never asked for";
  EXPECT_EQ(g_modes, (std::vector<int>{1, 1, 1, 1, -10})) << "the dialog closed at the end";
  EXPECT_EQ(IDRAW, 2);
  IDRAW = -1;
}

TEST_F(ClosedLoop, OneLineClosesWithFourPointsNotThree) {
  const std::vector<float> ring4 = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 0.005f, 0};
  const std::vector<float> ring3 = {0, 0, 0, 1, 0, 0, 0, 0.005f, 0};
  add_line(a, 4, ring4.data(), 0);
  add_line(a, 3, ring3.data(), 0);
  g_answers = {{10, 1}};
  EXPECT_EQ(run(), std::vector<int>{1});
  EXPECT_EQ(g_modes.back(), -10);

  g_modes.clear();
  g_answers = {{10, 2}, {1, 0}};
  EXPECT_EQ(run(), std::vector<int>{2}) << "ended by Done, not by the loop test";
  EXPECT_EQ(g_modes, (std::vector<int>{1, 1}));
}

TEST_F(ClosedLoop, ChainStepsAreNotTestedButTheNextSingleLineIs) {
  square(a, b);  // lines 1-3 in A chain into a U; line 4 (in B) closes it
  g_answers = {{6, 1}, {10, 4}, {1, 0}};
  EXPECT_EQ(run(), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(g_answers.size(), 1u) << "ended by the single line, Done not needed";

  // A chain that closes the outline by itself does not end the selection.
  fresh();
  square(a, a);
  g_answers = {{6, 1}, {1, 0}};
  EXPECT_EQ(run().size(), 4u);
  EXPECT_TRUE(g_answers.empty());
  EXPECT_EQ(g_modes, (std::vector<int>{1, 1}));
}

TEST_F(ClosedLoop, RepeatedLineRejectAndCancel) {
  square(a, a);
  // Line 1 twice: the bell and 101991, no loop test; in reject mode a
  // single line leaves the list and is not tested either.
  g_answers = {{10, 1}, {10, 1}, {10, 2}, {10, 3}, {2, 0}, {10, 3}, {2, 0}, {-1, 0}};
  EXPECT_EQ(run(), std::vector<int>{});
  EXPECT_TRUE(dbtest::msg_shown(101991));
  EXPECT_TRUE(g_answers.empty()) << "Cancel ended it";

  // No lines, or lines not shown: nothing is asked.
  g_modes.clear();
  SHOWLN = 0;
  EXPECT_EQ(run(), std::vector<int>{});
  EXPECT_TRUE(dbtest::msg_shown(101990));
  fresh();
  EXPECT_EQ(run(), std::vector<int>{});
  EXPECT_TRUE(dbtest::msg_shown(100412));
  EXPECT_TRUE(g_modes.empty());
}

TEST(LineLoopClosed, Table) {
  dbtest::fresh_model();
  const int p = add_part("A");
  auto add = [&](std::vector<float> pts) {
    return add_line(p, int(pts.size() / 3), pts.data(), 0);
  };
  // Three lines of three points meeting end to end; the free ends are
  // 0.02 apart (l3 ends at (0, 0.02)) or 0.005 apart (l4).
  const int l1 = add({0, 0, 0, 0.5f, 0, 0, 1, 0, 0});
  const int l2 = add({1, 1, 0, 1, 0.5f, 0, 1, 0, 0});  // runs backwards
  const int l3 = add({1, 1, 0, 0.5f, 0.5f, 0, 0, 0.02f, 0});
  const int l4 = add({1, 1, 0, 0.5f, 0.5f, 0, 0, 0.005f, 0});
  const int two = add({1, 1, 0, 0, 0.005f, 0});  // two points only
  const int gap = add({5, 5, 0, 6, 6, 0, 7, 7, 0});
  struct Case {
    std::vector<int> lines;
    int closed;
  } cases[] = {
      {{l1, l2, l3}, 0},       // free ends 0.02 apart
      {{l1, l2, l4}, 1},       // 0.005 apart
      {{l4, l1, l2}, 1},       // any order
      {{l1, l2, two}, 0},      // a line of fewer than three points
      {{l1, l2, l4, gap}, 0},  // a line that joins nothing
      {{l1}, 0},
      {{}, 0},
  };
  for (const Case& c : cases) {
    int closed = -1;
    const int n = int(c.lines.size());
    LINELOOPCLOSED(c.lines.data(), n, LINE_LOOP_TOL, closed);
    EXPECT_EQ(closed, c.closed) << ::testing::PrintToString(c.lines);
  }
}

}  // namespace
