// The node, line and part-set selection loops driven by scripted dialog
// runs: the operations, the undo and reject histories, the single-pick
// mode, Cancel, and the bounded stacks. The view is the identity view
// (screen X = model x, screen Y = model y).
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <utility>
#include <vector>

#include "kernel_scripts.h"
#include "edit/active_window.h"
#include "edit/kernel_neighbours.h"
#include "graphics/graphics.h"
#include "model/lines.h"
#include "model/part_line_selection.h"
#include "model/screen_polygons.h"
#include "model/selection.h"
#include "model/selection_steps.h"
#include "model/store.h"
#include "support/value_answers.h"

namespace {

// One scripted dialog run: the state code and the entity (node, line or
// list row) or the view point.
struct DlgRun {
  int state;
  int entity = 0;
  float x = 0, y = 0;
  int reject = 0;
};
std::deque<DlgRun> g_runs;
std::deque<std::vector<float>> g_windows;  // xmin, xmax, ymin, ymax
std::deque<int> g_parts;                   // answers of the part dialog
int g_open_mode = 0;                       // open mode of the last run

DlgRun next_run() {
  if (g_runs.empty()) return DlgRun{-1};  // a script that ran out cancels
  DlgRun r = g_runs.front();
  g_runs.pop_front();
  return r;
}
void fake_node_dlg(int& node, int& mode) {
  g_open_mode = mode;
  DlgRun r = next_run();
  node = r.entity;
  mode = r.state;
}
void fake_line_dlg(int& line, int& mode) { fake_node_dlg(line, mode); }
void fake_parts_dlg(int& state, int& row, int& reject, float& x, float& y) {
  DlgRun r = next_run();
  state = r.state;
  row = r.entity;
  reject = r.reject;
  x = r.x;
  y = r.y;
}
void fake_part_dlg(int& part) {
  part = g_parts.empty() ? 0 : g_parts.front();
  if (!g_parts.empty()) g_parts.pop_front();
}
void fake_window(float& xmin, float& xmax, float& ymin, float& ymax, int& status) {
  if (g_windows.empty()) {
    status = -1;
    return;
  }
  std::vector<float> w = g_windows.front();
  g_windows.pop_front();
  xmin = w[0], xmax = w[1], ymin = w[2], ymax = w[3];
  status = 1;
}

// The screen polygon of the next Multi-Point Region (view-plane corners);
// none cancels.
std::deque<std::vector<std::pair<float, float>>> g_polygons;
void fake_polygon(int& mode) {
  if (g_polygons.empty()) {
    mode = -1;
    return;
  }
  const auto corners = g_polygons.front();
  g_polygons.pop_front();
  NPOLY = int(corners.size());
  for (int k = 0; k < NPOLY; ++k) {
    POLYXY[k + 1][0] = corners[std::size_t(k)].first;
    POLYXY[k + 1][1] = corners[std::size_t(k)].second;
  }
  mode = 1;
}

class SelectionLoops : public ::testing::Test {
 protected:
  void SetUp() override {
    set_model_workspace_values();
    NNODE = NELEM = NLINE = NLPT = NSURF = 0;
    NPART = 3;
    for (int p = 1; p <= 3; ++p) {
      PARTON[p] = 1;
      std::memcpy(PARTNAME[p], p == 1 ? "ONE     " : p == 2 ? "TWO     " : "THREE   ", 8);
    }
    SHOWNOD = SHOWEL = SHOWLN = SHOWSF = 1;
    CLIPON = 0;
    IDRAW = -1;
    const float axes[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    std::memcpy(VIEWAXES, axes, sizeof axes);
    g_runs.clear();
    g_windows.clear();
    g_parts.clear();
    SELUI.node_dlg = fake_node_dlg;
    SELUI.line_dlg = fake_line_dlg;
    SELUI.parts_dlg = fake_parts_dlg;
    SELUI.part_dlg = fake_part_dlg;
    SELUI.window = fake_window;
    SELUI.polygon = fake_polygon;
    g_polygons.clear();
    SELMSG = 0;
    // A row of ten nodes at x = 1..10, y = 0 (IDs 11..20).
    for (int i = 1; i <= 10; ++i) {
      NODXYZ[i][0] = float(i);
      NODXYZ[i][1] = 0;
      NODXYZ[i][2] = 0;
      NODEID[i] = (10 + i) * 100 + 1;
    }
    NNODE = 10;
    MAXNID = 20;
  }
  void TearDown() override {
    reset_selection_ui();
    clear_scripts();
    kvtest::clear_value_answers();
  }

  static std::vector<int> nodes(std::vector<DlgRun> runs) {
    g_runs.assign(runs.begin(), runs.end());
    std::vector<int> list(NODE_SLOTS + 1, -7);
    int count = -1;
    SELNODES(count, list.data());
    list.resize(std::size_t(count > 0 ? count : 0));
    return list;
  }
  static void window(float xmin, float xmax) { g_windows.push_back({xmin, xmax, -1, 1}); }

  static int line(int part, std::vector<float> xy) {
    const int n = int(xy.size() / 2);
    for (int k = 0; k < n; ++k) {
      ++NLPT;
      LINEXYZ[NLPT][0] = xy[2 * k];
      LINEXYZ[NLPT][1] = xy[2 * k + 1];
      LINEXYZ[NLPT][2] = 0;
    }
    ++NLINE;
    LINEPK[NLINE] = NLPT * 1000 + part;
    LINEID[NLINE] = NLINE;
    return NLINE;
  }
  static std::vector<int> lines(std::vector<DlgRun> runs) {
    g_runs.assign(runs.begin(), runs.end());
    std::vector<int> list(LINE_SLOTS + 1, -7);
    int count = -1;
    SELLINESDB(count, list.data());
    list.resize(std::size_t(count > 0 ? count : 0));
    return list;
  }
};

using V = std::vector<int>;

TEST_F(SelectionLoops, NodeStepsUndoOneAtATimeInAnyOrderOfLaterSteps) {
  window(0.5f, 3.5f);  // nodes 1..3
  window(6.5f, 8.5f);  // nodes 7, 8
  // Window, single 5, window, undo (removes 7 and 8), undo (removes 5), OK.
  EXPECT_EQ(nodes({{3}, {10, 5}, {3}, {-2}, {-2}, {1}}), (V{1, 2, 3}));

  // Undo of everything, then one more: nothing to undo.
  window(0.5f, 2.5f);
  EXPECT_EQ(nodes({{3}, {-2}, {10, 4}, {-2}, {-2}, {1}}), V{});
  EXPECT_EQ(SELMSG, 101335);
}

TEST_F(SelectionLoops, NodeMessagesOfDuplicatesStatusAndEmptyUndo) {
  struct Case {
    std::vector<DlgRun> runs;  // then the script runs out: Cancel
    int message;            // the last message reported
  };
  NODEID[6] = 16 * 100 + 4;  // status 4: never selected
  const Case cases[] = {
      {{{10, 2}, {10, 2}}, 100494},  // the same node twice
      {{{-2}}, 101335},              // undo of an empty selection
      {{{11}}, 100881},              // reject mode on an empty selection
      {{{10, 2}, {11}}, 101993},     // reject mode on
      {{{10, 2}, {11}, {11}}, 101994},
      {{{10, 2}, {11}, {-2}}, 100252},  // no reject step to undo
      {{{10, 2}, {11}, {10, 3}}, 102487},  // rejecting a node not selected
      {{{3}}, 101995},               // the window (on the status-4 node)
  };
  for (const Case& c : cases) {
    window(5.5f, 6.5f);
    SELMSG = 0;
    EXPECT_EQ(nodes(c.runs), V{});
    EXPECT_EQ(SELMSG, c.message) << "case of message " << c.message;
    g_windows.clear();
  }
}

TEST_F(SelectionLoops, RejectOfAnEarlierStepThenUndoOfTheLaterStep) {
  window(0.5f, 3.5f);  // step 1: 1, 2, 3
  window(4.5f, 6.5f);  // step 2: 5, 6
  // Reject node 2 (of step 1), leave reject mode, undo: only 5 and 6 go.
  EXPECT_EQ(nodes({{3}, {3}, {11}, {10, 2}, {11}, {-2}, {1}}), (V{1, 3}));

  // Undo in reject mode puts the rejected nodes back, at the end.
  window(0.5f, 3.5f);
  window(1.5f, 2.5f);  // the reject window takes node 2
  EXPECT_EQ(nodes({{3}, {11}, {3}, {-2}, {1}}), (V{1, 3, 2}));
}

TEST_F(SelectionLoops, RejectingANodeOutsideTheSelectionChangesNothing) {
  EXPECT_EQ(nodes({{10, 1}, {11}, {10, 9}, {1}}), (V{1}));
}

TEST_F(SelectionLoops, SinglePickModeCancelAndNothingToSelect) {
  IDRAW = 2;
  EXPECT_EQ(nodes({{10, 4}, {10, 5}}), (V{4}));
  EXPECT_EQ(g_open_mode, 2);
  EXPECT_EQ(g_runs.size(), 1u) << "the call returns after the first node";
  IDRAW = 3;
  nodes({{1}});
  EXPECT_EQ(g_open_mode, 3);
  IDRAW = -1;

  window(0.5f, 5.5f);
  EXPECT_EQ(nodes({{3}, {-1}}), V{});

  // Cancel with nothing chosen leaves 0 in the first list entry.
  g_runs.assign({DlgRun{-1}});
  std::vector<int> list(NODE_SLOTS + 1, -7);
  int count = -1;
  SELNODES(count, list.data());
  EXPECT_EQ(count, 0);
  EXPECT_EQ(list[0], 0);

  SHOWNOD = 0;
  EXPECT_EQ(nodes({{10, 1}, {1}}), V{});
  EXPECT_EQ(SELMSG, 100491);
  SHOWNOD = 1;
  NNODE = 0;
  EXPECT_EQ(nodes({{10, 1}, {1}}), V{});
  EXPECT_EQ(SELMSG, 100484);
}

TEST_F(SelectionLoops, NodeRangesByPartAndNearLine) {
  struct Case {
    int from, to, inc;
    V expect;
  };
  const Case cases[] = {
      {12, 15, 1, {2, 3, 4, 5}},
      {12, 18, 3, {2, 5, 8}},
      {15, 12, 1, {}},          // a reversed range selects nothing
      {12, 14, 0, {2, 3, 4}},   // INC 0 counts as 1
      {13, 0, 1, {3}},          // TO 0: FROM alone
      {18, 99, 1, {8, 9, 10}},  // TO is lowered to the largest ID
  };
  for (const Case& c : cases) {
    script_value_answers({{1, {c.from, c.to, c.inc}, {}}});
    EXPECT_EQ(nodes({{7}, {1}}), c.expect) << c.from << ".." << c.to << " by " << c.inc;
  }

  // By part: the nodes of the part's elements, whatever their status.
  NODEID[9] = 19 * 100 + 5;
  auto elem = [](int part, V n) {
    const int e = ++NELEM;
    std::memset(ELEMREC[e], 0, sizeof ELEMREC[e]);
    ELEMREC[e][0] = e;
    for (std::size_t k = 0; k < n.size(); ++k) ELEMREC[e][2 + k] = n[k];
    SETELCODE(ELCODE[e], ELT_SHELL, part, int(n.size()), 0, 0, 0);
  };
  elem(2, {7, 8, 9});
  elem(1, {1, 2, 3});
  g_parts.push_back(2);
  EXPECT_EQ(nodes({{5}, {1}}), (V{7, 8, 9}));
  EXPECT_EQ(SELMSG, 102495);

  // Near a line from (2, 0.3) to (4, 0.3) within 0.5: nodes 2, 3, 4.
  line(1, {2, 0.3f, 4, 0.3f});
  script_value_answers({{1, {}, {0.5f}}});
  EXPECT_EQ(nodes({{8, 1}, {1}}), (V{2, 3, 4}));
}

TEST_F(SelectionLoops, OnlyTheLastFiveHundredStepsCanBeUndone) {
  // 501 windows, each taking one new node of a long row.
  std::vector<DlgRun> runs;
  NNODE = 0;
  for (int i = 1; i <= 501; ++i) {
    NODXYZ[i][0] = float(i);
    NODXYZ[i][1] = 0;
    NODXYZ[i][2] = 0;
    NODEID[i] = i * 100;
    ++NNODE;
    window(float(i) - 0.5f, float(i) + 0.5f);
    runs.push_back({3});
  }
  for (int i = 0; i < 501; ++i) runs.push_back({-2});
  runs.push_back({1});
  EXPECT_EQ(nodes(runs), (V{1})) << "the first step can no longer be undone";
}

TEST_F(SelectionLoops, StepHistoryAndRejectStacksAreBounded) {
  // The reject history holds 500 steps; a 501st reject is refused whole
  // and what it would have removed stays selected.
  int count = 0;
  std::vector<int> list(1000);
  SelectionSteps steps;
  ASSERT_TRUE(steps.init(count, list.data(), 600));
  for (int e = 1; e <= 600; ++e) steps.add(e);
  steps.push_step();
  std::vector<int> removed;
  for (int e = 1; e <= 500; ++e) {
    ASSERT_TRUE(steps.push_reject(e));
    ASSERT_TRUE(steps.apply_reject(removed));
    ASSERT_EQ(removed, V{e});
  }
  SELMSG = 0;
  ASSERT_TRUE(steps.push_reject(501));
  EXPECT_FALSE(steps.apply_reject(removed));
  EXPECT_EQ(SELMSG, SEL_STACK_FULL);
  EXPECT_EQ(steps.count(), 100);
  EXPECT_TRUE(steps.selected(501));
  EXPECT_EQ(steps.pending(), 0);

  // Undo of the rejects still works one step at a time.
  ASSERT_TRUE(steps.undo_reject(removed));
  EXPECT_EQ(removed, V{500});
  EXPECT_EQ(steps.count(), 101);
  // The adding step lost the 499 positions that left the list.
  ASSERT_TRUE(steps.undo_step(removed));
  EXPECT_EQ(removed.size(), 100u);
  EXPECT_EQ(steps.count(), 1);
  EXPECT_EQ(list[0], 500);
}

// ---------------------------------------------------------------------------
// Lines.

TEST_F(SelectionLoops, LineStepsChainByPartRejectAndUndo) {
  const int a = line(1, {0, 0, 1, 0});
  const int b = line(1, {1, 0, 2, 0});  // continues a
  const int c = line(2, {5, 5, 6, 5});
  const int d = line(2, {7, 7, 8, 8});
  EXPECT_EQ(lines({{10, c}, {6, a}, {1}}), (V{c, a, b}));
  EXPECT_EQ(SELMSG, 103984);

  // The chain of a line with no neighbours is that line alone.
  EXPECT_EQ(lines({{6, d}, {1}}), (V{d}));

  // Undo after a by-part step removes all that step added.
  g_parts = {2};
  EXPECT_EQ(lines({{10, a}, {5}, {-2}, {1}}), (V{a}));
  EXPECT_EQ(SELMSG, 101941) << "part name reported before the step";

  // Picking a selected line again: message 101991, nothing added.
  EXPECT_EQ(lines({{10, b}, {10, b}, {1}}), (V{b}));
  EXPECT_EQ(SELMSG, 101991);

  // Reject b, undo the reject: b comes back at the end.
  EXPECT_EQ(lines({{10, b}, {10, a}, {2}, {10, b}, {-2}, {1}}), (V{a, b}));

  // Window over lines a and b (part 1) with part 2 hidden.
  PARTON[2] = 0;
  g_windows.push_back({-1, 10, -1, 10});
  EXPECT_EQ(lines({{3}, {1}}), (V{a, b}));
  EXPECT_EQ(SELMSG, 102000);
  PARTON[2] = 1;

  // Cancel returns nothing.
  EXPECT_EQ(lines({{10, a}, {-1}}), V{});
}

TEST_F(SelectionLoops, LineSinglePickModeAndRefusals) {
  const int a = line(1, {0, 0, 1, 0});
  const int b = line(1, {3, 0, 4, 0});
  IDRAW = 2;
  EXPECT_EQ(lines({{10, b}, {10, a}}), (V{b}));
  EXPECT_EQ(g_open_mode, 2);
  IDRAW = -1;

  // Rejecting with nothing pending: 101326; a code without a line: 100881.
  EXPECT_EQ(lines({{10, a}, {2}, {10, b}, {1}}), (V{a}));
  EXPECT_EQ(SELMSG, 101326);
  EXPECT_EQ(lines({{10, a}, {2}, {0}, {1}}), (V{a}));
  EXPECT_EQ(SELMSG, 100881);

  SHOWLN = 0;
  EXPECT_EQ(lines({{10, a}, {1}}), V{});
  EXPECT_EQ(SELMSG, 101990);
  SHOWLN = 1;
  NLINE = 0;
  EXPECT_EQ(lines({{10, a}, {1}}), V{});
  EXPECT_EQ(SELMSG, 100412);
}

TEST_F(SelectionLoops, SelectOneLineReportsNoneOneOrSeveral) {
  const int a = line(1, {0, 0, 1, 0});
  line(1, {3, 0, 4, 0});
  int l = 0, status = 0;
  g_runs.assign({DlgRun{10, a}});
  select_one_line(l, status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(l, a);
  EXPECT_EQ(g_open_mode, 2);
  EXPECT_EQ(IDRAW, -1) << "the refresh mode is restored";

  g_runs.assign({DlgRun{-1}});
  select_one_line(l, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(l, -1);
  EXPECT_EQ(SELMSG, 100929);
}

// ---------------------------------------------------------------------------
// The part sets.

class PartSets : public SelectionLoops {
 protected:
  void SetUp() override {
    SelectionLoops::SetUp();
    NPARTSEL = 0;
    // One quad per part: part p over x = 3p .. 3p + 1.
    NNODE = 0;
    for (int p = 1; p <= 3; ++p) {
      const float x0 = 3.0f * float(p);
      const float xy[4][2] = {{x0, 0}, {x0 + 1, 0}, {x0 + 1, 1}, {x0, 1}};
      const int first = NNODE + 1;
      for (auto& q : xy) {
        ++NNODE;
        NODXYZ[NNODE][0] = q[0];
        NODXYZ[NNODE][1] = q[1];
        NODXYZ[NNODE][2] = 0;
        NODEID[NNODE] = NNODE * 100;
      }
      const int e = ++NELEM;
      std::memset(ELEMREC[e], 0, sizeof ELEMREC[e]);
      ELEMREC[e][0] = e;
      for (int k = 0; k < 4; ++k) ELEMREC[e][2 + k] = first + k;
      SETELCODE(ELCODE[e], ELT_SHELL, p, 4, 0, 0, 0);
    }
  }
  static int parts(std::vector<DlgRun> runs, int mode) {
    g_runs.assign(runs.begin(), runs.end());
    int part = -5;
    SELPARTS(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC, part, mode);
    return part;
  }
  static V set() { return V(PARTSELORD + 1, PARTSELORD + 1 + NPARTSEL); }
};

TEST_F(PartSets, RowsWindowUndoAndEditCancel) {
  // The same row twice adds the part once.
  EXPECT_EQ(parts({{8, 2}, {8, 2}, {8, 3}, {2}}, 1), 3);
  EXPECT_EQ(set(), (V{2, 3}));
  EXPECT_EQ(PARTSELFLAG[2], 1);

  // Editing then cancelling leaves the set as it was.
  parts({{8, 1}, {8, 3, 0, 0, 1}, {10}, {-1}}, 2);
  EXPECT_EQ(set(), (V{2, 3}));
  EXPECT_EQ(PARTSELFLAG[1], 0);
  EXPECT_EQ(PARTSELFLAG[3], 1);

  // Undo in adding mode removes the most recent part.
  parts({{8, 1}, {10}, {2}}, 2);
  EXPECT_EQ(set(), (V{2, 3}));

  // A window over every element adds the displayed parts only.
  PARTON[2] = 0;
  g_windows.push_back({0, 20, -1, 2});
  parts({{6}, {2}}, 1);
  EXPECT_EQ(set(), (V{1, 3}));
  EXPECT_EQ(SELMSG, 101965);

  // A new set that is cancelled is empty, flags included.
  parts({{8, 1}, {-1}}, 1);
  EXPECT_EQ(NPARTSEL, 0);
  EXPECT_EQ(PARTSELFLAG[1], 0);
}

TEST_F(PartSets, RejectAndUndoOfTheReject) {
  parts({{8, 1}, {8, 2}, {8, 3}, {2}}, 1);
  // Reject 2, reject 1, undo (1 comes back), reject a part not in the set.
  parts({{8, 2, 0, 0, 1}, {8, 1, 0, 0, 1}, {10, 0, 0, 0, 1}, {2}}, 2);
  EXPECT_EQ(set(), (V{3, 1}));
  parts({{8, 2, 0, 0, 1}, {2}}, 2);
  EXPECT_EQ(SELMSG, 101940);
  EXPECT_EQ(set(), (V{3, 1}));

  // Mode 0: one part from the single-part dialog.
  g_parts = {2};
  EXPECT_EQ(parts({}, 0), 2);
  EXPECT_EQ(SELMSG, 101939);
}

TEST_F(PartSets, PicksInTheViewTakeThePartOfTheLineElementOrSurface) {
  // A line of part 1 above its quad.
  line(1, {3, 3, 4, 3});
  // Line pick, element pick of part 3 twice (added once), a surface pick
  // (no surfaces yet: nothing found), a line pick far from every line.
  EXPECT_EQ(parts({{3, 0, 3.5f, 3.1f}, {4, 0, 9.5f, 0.5f}, {4, 0, 9.5f, 0.5f}, {5, 0, 6.5f, 0.5f}, {2}},
                  1),
            3);
  EXPECT_EQ(set(), (V{1, 3}));
  EXPECT_EQ(PARTSELFLAG[2], 0);

  // Rejecting by a pick: a part outside the set is reported and stays out;
  // one in the set leaves it.
  parts({{4, 0, 6.5f, 0.5f, 1}, {2}}, 2);
  EXPECT_EQ(SELMSG, 101940);
  EXPECT_EQ(set(), (V{1, 3}));
  parts({{3, 0, 3.5f, 3.1f, 1}, {2}}, 2);
  EXPECT_EQ(SELMSG, 101943);
  EXPECT_EQ(set(), (V{3}));

  // With the lines hidden a line pick finds nothing and changes nothing.
  SHOWLN = 0;
  parts({{3, 0, 3.5f, 3.1f}, {2}}, 2);
  EXPECT_EQ(set(), (V{3}));
}

TEST_F(PartSets, PolygonTakesThePartsWhoseElementsLieWhollyInside) {
  // x 2..8 holds the quads of parts 1 (3..4) and 2 (6..7); part 3's
  // (9..10) reaches out.
  g_polygons.push_back({{2, -1}, {8, -1}, {8, 2}, {2, 2}});
  parts({{7}, {2}}, 1);
  EXPECT_EQ(set(), (V{1, 2}));
  EXPECT_EQ(SELMSG, 101970);
  // Half of part 3's quad is not enough.
  g_polygons.push_back({{8, -1}, {9.5f, -1}, {9.5f, 2}, {8, 2}});
  parts({{7}, {2}}, 2);
  EXPECT_EQ(set(), (V{1, 2}));
  // Rejecting with a polygon around part 1 only.
  g_polygons.push_back({{2, -1}, {5, -1}, {5, 2}, {2, 2}});
  parts({{7, 0, 0, 0, 1}, {2}}, 2);
  EXPECT_EQ(set(), (V{2}));
  // A polygon pick given up changes nothing.
  parts({{7}, {2}}, 2);
  EXPECT_EQ(set(), (V{2}));
  // A hidden part inside the polygon is not taken.
  PARTON[1] = 0;
  g_polygons.push_back({{2, -1}, {11, -1}, {11, 2}, {2, 2}});
  parts({{7}, {2}}, 2);
  EXPECT_EQ(set(), (V{2, 3}));
}

TEST_F(PartSets, AllDisplayedTakesTheShownPartsAndDropsHiddenOnes) {
  parts({{8, 2}, {2}}, 1);
  PARTON[2] = 0;
  PARTON[3] = 0;
  parts({{9}, {2}}, 2);
  EXPECT_EQ(set(), (V{1})) << "a hidden part leaves the set whole";
  EXPECT_EQ(PARTSELFLAG[2], 0);
  PARTON[3] = 1;
  parts({{9}, {2}}, 2);
  EXPECT_EQ(set(), (V{1, 3}));
  // Rejecting the displayed parts, then undoing the last removal.
  parts({{9, 0, 0, 0, 1}, {10, 0, 0, 0, 1}, {2}}, 2);
  EXPECT_EQ(set(), (V{3}));
  EXPECT_EQ(SELMSG, 101981);
}

}  // namespace
