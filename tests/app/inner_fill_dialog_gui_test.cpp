// The inner boundary fill dialog under Xvfb, opened by the die-face command
// "INNER FILL" and driven by clicks on its buttons: the options of a first
// opening and their coupling, the options kept for the next opening, Apply
// with recording fill engines (tests/support/fill_engine_log.h), the ring
// of five snapshots behind Undo, and the line tools under Advanced.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Button.H>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/command_table.h"
#include "app/dieface/inner_fill_dialog.h"
#include "app/dieface/inner_fill_form.h"
#include "app/questions.h"
#include "app/utilities/dialog_placement.h"
#include "base/messages.h"
#include "model/db_format_fixture.h"
#include "model/scratch_files.h"
#include "model/store.h"
#include "model/undo.h"
#include "support/call_logs.h"
#include "support/fill_engine_log.h"
#include "support/kernel_scripts.h"
#include "support/kvtest.h"
#include "support/question_answers.h"
#include "support/widget_clicks.h"

namespace {

constexpr const char* TITLE = "Inner Boundary Fill";

std::vector<int> g_msgs;
void keep_msg(int n, const char*) { g_msgs.push_back(n); }
bool said(int n) {
  for (int m : g_msgs)
    if (m == n) return true;
  return false;
}

InnerFillDlg* open_dlg() { return dynamic_cast<InnerFillDlg*>(kvtest::shown_window(TITLE)); }
bool dlg_open() { return open_dlg() != nullptr; }

// A click on the button, as the user gives it.
void click(Fl_Widget* w) {
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(w->visible() && w->active());
  kvtest::click_widget(w);
}

// Runs `body` on the open dialog, then closes it with Close; returns when
// the command has ended.
void with_dialog(const std::function<void(InnerFillDlg*)>& body) {
  kvtest::script({kvtest::Step(dlg_open, [body] {
    InnerFillDlg* d = open_dlg();
    g_msgs.clear();  // what the opening said (the node clean-up) is not the body's
    body(d);
    if (d->shown()) click(d->close);
  })});
  dfe_inner_fill_cmd();
}

struct Toggles {
  int surf_on, surf_active, ref_on, ref_active, tan_on, tan_active, type;
  bool operator==(const Toggles&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Toggles& t) {
  return o << "surf " << t.surf_on << "/" << t.surf_active << " ref " << t.ref_on << "/" << t.ref_active << " tan "
           << t.tan_on << "/" << t.tan_active << " type " << t.type;
}
Toggles toggles(const InnerFillDlg* d) {
  auto on = [](const Fl_Widget* w) { return w->active() ? 1 : 0; };
  return {d->create_surf->value(), on(d->create_surf), d->use_ref->value(), on(d->use_ref),
          d->keep_tan->value(),    on(d->keep_tan),    d->fill_type};
}

class InnerFillDialogGui : public testing::Test {
 protected:
  void SetUp() override {
    kvtest::show_frame();
    init_temp_files();
    ASSERT_EQ(init_undo(), 0);
    dbtest::fresh_model();
    dbtest::build_model();  // BLANK: four shells; DIE: a beam
    CURPART = 1;
    g_msgs.clear();
    MSGSVC.print_msg = keep_msg;
    clear_standin_command_log();
    kvtest::install_logged_fill_engines();
    inner_fill_options = 83;
  }
  void TearDown() override {
    reset_inner_fill_engines();
    reset_message_service();
    close_undo();
    remove_temp_files();
  }
};

TEST_F(InnerFillDialogGui, FirstOpeningAndTheCouplingOfTheOptions) {
  int help = 0, depth = 0, height = 0, files = 0;
  std::string close_label;
  bool undo_active = true, tools_shown = true, delete_lines = false;
  std::vector<Toggles> seen;
  const int depth_before = DLGPLACE.depth;
  with_dialog([&](InnerFillDlg* d) {
    help = HELPCTX;
    depth = DLGPLACE.depth;
    height = d->h();
    files = temp_file_count();
    close_label = d->close->label();
    undo_active = d->undo->active();
    tools_shown = d->line_tools[0]->visible();
    delete_lines = d->delete_kinds[0]->value() == 1;
    seen.push_back(toggles(d));  // first opening
    click(d->keep_tan);
    click(d->fill_buttons[1]);  // hole: the reference line comes on offer, Keep Tangent stays
    seen.push_back(toggles(d));
    click(d->use_ref);  // the reference line clears Keep Tangent
    seen.push_back(toggles(d));
    click(d->fill_buttons[2]);  // hole -> curve keeps the reference line
    seen.push_back(toggles(d));
    click(d->fill_buttons[0]);  // auto takes it away
    click(d->fill_buttons[2]);  // auto -> curve starts without it
    seen.push_back(toggles(d));
    click(d->use_ref);
    click(d->keep_tan);  // Keep Tangent clears the reference line
    seen.push_back(toggles(d));
    click(d->create_surf);
    click(d->fill_buttons[3]);  // polygon: neither option
    seen.push_back(toggles(d));
  });
  EXPECT_EQ(help, 262401);
  EXPECT_EQ(HELPCTX, 262400);
  EXPECT_EQ(depth, depth_before + 1);
  EXPECT_EQ(DLGPLACE.depth, depth_before);
  EXPECT_EQ(height, INNER_FILL_HEIGHT);
  EXPECT_EQ(close_label, "Close");
  EXPECT_FALSE(undo_active);
  EXPECT_FALSE(tools_shown);
  EXPECT_TRUE(delete_lines);
  const std::vector<Toggles> expected = {
      {1, 1, 0, 0, 0, 1, FILL_AUTO},  {1, 1, 0, 1, 1, 1, FILL_HOLE},  {1, 1, 1, 1, 0, 1, FILL_HOLE},
      {1, 1, 1, 1, 0, 1, FILL_CURVE}, {1, 1, 0, 1, 0, 1, FILL_CURVE}, {1, 1, 0, 1, 1, 1, FILL_CURVE},
      {0, 1, 0, 0, 0, 0, FILL_POLY},
  };
  EXPECT_EQ(seen, expected);
  // Closed: polygon, Create Surface active and off, the other two inactive.
  EXPECT_EQ(inner_fill_options, 1 | 1 << 9);
  EXPECT_EQ(temp_file_count(), files - 5) << "the snapshot files go with the dialog";
  // The command is one undo step.
  EXPECT_EQ(get_undo_depth(), 1);
  EXPECT_EQ(get_undo_mask(), 0x40F);
  EXPECT_STREQ(get_undo_text(0), "INNER FILL");
  EXPECT_EQ(check_idle(), 1);
}

TEST_F(InnerFillDialogGui, ReopeningRestoresTypeAndTogglesButNotSnapshots) {
  with_dialog([](InnerFillDlg* d) {
    click(d->fill_buttons[1]);
    click(d->use_ref);
    click(d->create_surf);
    click(d->apply);
    EXPECT_EQ(d->held, 1);
    EXPECT_TRUE(d->undo->active());
  });
  EXPECT_EQ(inner_fill_options, 1 | 4 | 8 | 16 | 1 << 7);
  Toggles reopened{};
  int held = -1;
  bool undo_active = true;
  with_dialog([&](InnerFillDlg* d) {
    reopened = toggles(d);
    held = d->held;
    undo_active = d->undo->active();
    EXPECT_EQ(d->fill_buttons[1]->value(), 1);
    EXPECT_EQ(d->fill_buttons[0]->value(), 0);
  });
  EXPECT_EQ(reopened, (Toggles{0, 1, 1, 1, 0, 1, FILL_HOLE}));
  EXPECT_EQ(held, 0);
  EXPECT_FALSE(undo_active);

  // Options without a fill type leave none chosen: Apply runs no engine.
  inner_fill_options = 3;
  kvtest::fill_engine_log().calls.clear();
  with_dialog([&](InnerFillDlg* d) {
    EXPECT_EQ(d->fill_type, FILL_NONE);
    for (Fl_Button* b : d->fill_buttons) EXPECT_EQ(b->value(), 0);
    click(d->apply);
    EXPECT_EQ(d->held, 1) << "the snapshot before the fill is taken all the same";
  });
  EXPECT_TRUE(kvtest::fill_engine_log().calls.empty());
  EXPECT_FALSE(said(100226));
}

TEST_F(InnerFillDialogGui, ApplyRunsTheChosenEngineWithTheToggles) {
  struct Case {
    int button;  // fill-type button
    std::vector<Fl_Button* InnerFillDlg::*> clicks;
    const char* call;
  };
  const std::vector<Case> cases = {
      {0, {}, "auto 1 1 0"},
      {0, {&InnerFillDlg::keep_tan, &InnerFillDlg::create_surf}, "auto 1 0 1"},
      {1, {&InnerFillDlg::use_ref}, "hole 1 1 1 0"},
      {2, {&InnerFillDlg::keep_tan}, "curve 1 0 1 1"},
      {3, {}, "poly 1 1"},
  };
  for (const Case& c : cases) {
    kvtest::install_logged_fill_engines();
    inner_fill_options = 83;
    g_msgs.clear();
    with_dialog([&](InnerFillDlg* d) {
      click(d->fill_buttons[c.button]);
      for (auto member : c.clicks) click(d->*member);
      click(d->apply);
    });
    EXPECT_EQ(kvtest::fill_engine_log().calls, std::vector<std::string>{c.call});
    EXPECT_TRUE(said(100226)) << c.call;
  }

  // A failing engine: no READY.
  kvtest::install_logged_fill_engines();
  kvtest::fill_engine_log().result = -1;
  inner_fill_options = 83;
  g_msgs.clear();
  with_dialog([](InnerFillDlg* d) { click(d->apply); });
  EXPECT_EQ(kvtest::fill_engine_log().calls.size(), 1u);
  EXPECT_FALSE(said(100226));
}

TEST_F(InnerFillDialogGui, NewShellsLoseTheirCornerTagsAndSolidsKeepTheirNodes) {
  kvtest::fill_engine_log().new_elems = {4, 3, 8};
  const int before = NELEM;
  with_dialog([](InnerFillDlg* d) { click(d->apply); });
  ASSERT_EQ(NELEM, before + 3);
  for (int e = before + 1; e <= before + 2; ++e) {
    EXPECT_EQ(ELEMREC[e][6], 0) << e;
    EXPECT_EQ(ELEMREC[e][7], 0) << e;
  }
  // An eight-node element keeps its fifth and sixth nodes.
  int count = 0, nodes[8] = {};
  get_elem_nodes(before + 3, count, nodes);
  EXPECT_EQ(count, 8);
  EXPECT_GT(nodes[4], 0);
  EXPECT_GT(nodes[5], 0);
  EXPECT_EQ(ELEMREC[before + 3][6], nodes[4]);
}

TEST_F(InnerFillDialogGui, ApplyNeedsAShownCurrentPart) {
  CURPART = 0;
  with_dialog([](InnerFillDlg* d) {
    click(d->apply);
    EXPECT_EQ(d->held, 0);
  });
  EXPECT_TRUE(said(100413));

  CURPART = 1;
  PARTON[1] = 0;
  g_msgs.clear();
  with_dialog([](InnerFillDlg* d) {
    kvtest::answer_question("ID_NO");
    on_inner_fill_apply(d->apply, d);
    EXPECT_EQ(d->held, 0);
    EXPECT_TRUE(d->active());
  });
  EXPECT_TRUE(said(100288));
  EXPECT_EQ(PARTON[1], 0);
  EXPECT_TRUE(kvtest::fill_engine_log().calls.empty());

  with_dialog([](InnerFillDlg* d) {
    kvtest::answer_question("ID_YES");
    on_inner_fill_apply(d->apply, d);
  });
  EXPECT_EQ(PARTON[1], 1);
  EXPECT_EQ(kvtest::fill_engine_log().calls, std::vector<std::string>{"auto 1 1 0"});
}

TEST_F(InnerFillDialogGui, SixChangesThenSixUndosUndoTheLastFive) {
  kvtest::fill_engine_log().new_elems = {4};
  const int base = NELEM;
  std::vector<int> counts;
  std::vector<bool> undo_active;
  std::vector<int> msgs_after;
  with_dialog([&](InnerFillDlg* d) {
    for (int i = 0; i < 6; ++i) click(d->apply);
    counts.push_back(NELEM);
    for (int i = 0; i < 5; ++i) {
      click(d->undo);
      counts.push_back(NELEM);
      undo_active.push_back(d->undo->active());
    }
    g_msgs.clear();
    on_inner_fill_undo(d->undo, d);  // the sixth: nothing left
    msgs_after = g_msgs;
    counts.push_back(NELEM);
    EXPECT_TRUE(d->active());
  });
  EXPECT_EQ(counts, (std::vector<int>{base + 6, base + 5, base + 4, base + 3, base + 2, base + 1, base + 1}));
  EXPECT_EQ(undo_active, (std::vector<bool>{true, true, true, true, false}));
  EXPECT_EQ(msgs_after, std::vector<int>{101847});
}

// With the scratch-file table nearly full the dialog gets two snapshot
// files: the ring runs over those two and never past them.
TEST_F(InnerFillDialogGui, TheRingRunsOverTheSnapshotFilesItGot) {
  std::vector<FILE*> taken;
  while (temp_file_count() < TEMPFILE_SLOTS - 2) {
    FILE* f = open_temp_file();
    ASSERT_NE(f, nullptr);
    taken.push_back(f);
  }
  kvtest::fill_engine_log().new_elems = {4};
  const int base = NELEM;
  int slots = -1;
  std::vector<int> counts;
  with_dialog([&](InnerFillDlg* d) {
    slots = static_cast<int>(d->snapshot_files.size());
    for (int i = 0; i < 3; ++i) click(d->apply);
    click(d->undo);
    click(d->undo);
    counts.push_back(NELEM);
    EXPECT_FALSE(d->undo->active());
    g_msgs.clear();
    on_inner_fill_undo(d->undo, d);
    EXPECT_EQ(g_msgs, std::vector<int>{101847});
  });
  for (FILE* f : taken) close_temp_file(f);
  EXPECT_EQ(slots, 2);
  EXPECT_EQ(counts, std::vector<int>{base + 1});
}

TEST_F(InnerFillDialogGui, UndoRestoresTheModelSectionsOfTheSnapshot) {
  kvtest::fill_engine_log().new_elems = {4, 4};
  const std::uint64_t before = dbtest::model_digest();
  const int elems = NELEM;
  std::uint64_t after_fill = 0, after_undo = 0;
  with_dialog([&](InnerFillDlg* d) {
    click(d->apply);
    after_fill = dbtest::model_digest();
    g_msgs.clear();
    click(d->undo);
    after_undo = dbtest::model_digest();
    EXPECT_EQ(g_msgs, std::vector<int>{104066});
    EXPECT_FALSE(d->undo->active());
  });
  EXPECT_NE(after_fill, before);
  EXPECT_EQ(NELEM, elems);
  EXPECT_EQ(after_undo, before);
}

TEST_F(InnerFillDialogGui, AdvancedShowsTheLineToolsAndTheyTakeSnapshots) {
  struct Seen {
    int height, apply_y, close_y;
    bool tools, delete_group, select;
  };
  std::vector<Seen> seen;
  int held_after_tools = -1;
  with_dialog([&](InnerFillDlg* d) {
    auto look = [&] {
      seen.push_back({d->h(), d->apply->y(), d->close->y(), d->line_tools[3]->visible() != 0,
                      d->delete_group->visible() != 0, d->select_objects->visible() != 0});
    };
    click(d->advance);
    look();
    click(d->line_tools[0]);  // Create Line: a snapshot, then the trim-line dialog
    click(d->line_tools[1]);
    click(d->line_tools[3]);  // Edit Line
    held_after_tools = d->held;
    EXPECT_TRUE(d->undo->active());
    EXPECT_EQ(d->line_tools[0]->value(), 0) << "released again";
    click(d->advance);
    look();
    EXPECT_TRUE(d->type_group->visible());
  });
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].height, INNER_FILL_ADV_HEIGHT);
  EXPECT_EQ(seen[0].apply_y, INNER_FILL_ADV_HEIGHT - 30);
  EXPECT_EQ(seen[0].close_y, INNER_FILL_ADV_HEIGHT - 30);
  EXPECT_TRUE(seen[0].tools && seen[0].delete_group && seen[0].select);
  EXPECT_EQ(seen[1].height, INNER_FILL_HEIGHT);
  EXPECT_EQ(seen[1].apply_y, INNER_FILL_HEIGHT - 30);
  EXPECT_FALSE(seen[1].tools || seen[1].delete_group || seen[1].select);
  EXPECT_EQ(held_after_tools, 2);
  EXPECT_EQ(standin_command_log(),
            (std::vector<std::string>{"CREATE TRIM LINE", "CREATE TRIM LINE", "EDIT LINE"}));
}

TEST_F(InnerFillDialogGui, SelectObjectsDeletesByTheChosenKindAsAnUndoableChange) {
  SHOWLN = 1;
  const int lines = NLINE;
  int lines_after_delete = -1, held = -1;
  with_dialog([&](InnerFillDlg* d) {
    click(d->advance);
    script_selections({{1}});
    click(d->select_objects);  // lines and points, the kind set at opening
    lines_after_delete = NLINE;
    click(d->delete_kinds[2]);
    click(d->select_objects);  // elements
    held = d->held;
    click(d->undo);
    click(d->undo);
  });
  clear_scripts();
  EXPECT_EQ(lines_after_delete, lines - 1);
  EXPECT_EQ(held, 2);
  EXPECT_EQ(NLINE, lines) << "Undo brings the line back";
  const std::vector<std::string>& ran = standin_command_log();
  EXPECT_NE(std::find(ran.begin(), ran.end(), "DELELEMS"), ran.end());
}

TEST_F(InnerFillDialogGui, NotOpenedWhileACommandRuns) {
  begin_command();
  dfe_inner_fill_cmd();  // returns at once
  EXPECT_EQ(open_dlg(), nullptr);
  EXPECT_EQ(get_undo_depth(), 0);
  end_command();
}

}  // namespace
