// The SURFACE page's command handlers: the help code in force while the
// command's routine runs (seen by the stand-in it reaches), the undo level
// it takes and the help code it leaves.
#include <gtest/gtest.h>

#include <string>

#include "app/command_table.h"
#include "app/preprocess/surface_page.h"
#include "base/command_standins.h"
#include "base/menus.h"
#include "model/db_format.h"
#include "model/scratch_files.h"
#include "model/undo.h"
#include "tests/geometry/pool_surface.h"
#include "tests/model/db_format_fixture.h"

namespace {

int g_help_seen = -1;
std::string g_reached;

void trace(const char* name) {
  if (!g_reached.empty()) return;  // the first stand-in reached
  g_reached = name ? name : "";
  g_help_seen = HELPCTX;
}

class SurfaceCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    dbtest::fresh_model();
    init_temp_files();
    ASSERT_EQ(init_undo(), 0);
    dbtest::build_model();  // lines, so that the line commands get going
    STANDINTRACE = trace;
  }
  void TearDown() override {
    STANDINTRACE = nullptr;
    close_undo();
    remove_temp_files();
  }
};

TEST_F(SurfaceCommands, HandlersFrameTheirRoutineWithHelpCodeAndUndoLevel) {
  struct Row {
    const char* button;
    void (*handler)();
    const char* caption;  // "" for no undo level
    int mask;
    int help;
    const char* reached;  // the routine that is not built yet
  };
  const Row rows[] = {
      {"Check Duplicate Surface", surface_check_duplicate, "SURFACE:CHECK DUPLICATE SURFACE", 0x405, 0x30215,
       "CHKDUPSURF"},
      {"Extend Surface", surface_extend, "SURFACE:EXTEND SURFACE", 0x405, 0x3020F, "run_surface_extend"},
  };
  for (const Row& r : rows) {
    HELPCTX = SURFACE_PAGE_HELP;
    g_reached.clear();
    const int depth = get_undo_depth();
    r.handler();
    EXPECT_EQ(g_reached, r.reached) << r.button;
    EXPECT_EQ(g_help_seen, r.help) << r.button;
    EXPECT_EQ(HELPCTX, SURFACE_PAGE_HELP) << r.button;
    EXPECT_EQ(check_idle(), 1) << r.button << ": the command has ended";
    ASSERT_EQ(get_undo_depth(), std::min(depth + 1, UNDO_LEVELS)) << r.button;
    EXPECT_STREQ(get_undo_text(get_undo_depth() - 1), r.caption) << r.button;
    EXPECT_EQ(get_undo_mask(), r.mask) << r.button;
  }
}

// The built commands: the help code seen by their first screen menu.
int g_menu_help = -1;
int first_menu(int, int& answer) {
  if (g_menu_help < 0) g_menu_help = HELPCTX;
  answer = -1;
  return 1;
}

TEST_F(SurfaceCommands, TrimAndRemoveHoleRunUnderTheirHelpCodeAndUndoLevel) {
  pool_surface::Spec s = pool_surface::bilinear();
  s.loops = {pool_surface::square(0, 1, 0, 1)};
  pool_surface::put(s);
  SCRMENUHOOK = first_menu;
  struct Row {
    void (*handler)();
    const char* caption;
    int mask;
    int help;
  };
  for (const Row& r : {Row{surface_remove_hole, "SURFACE:REMOVE HOLE", 0x40D, 0x30213},
                       Row{surface_trim, "SURFACE:TRIM SURFACE", 0x405, 0x3020D}}) {
    HELPCTX = SURFACE_PAGE_HELP;
    g_menu_help = -1;
    const int depth = get_undo_depth();
    r.handler();
    EXPECT_EQ(g_menu_help, r.help) << r.caption;
    EXPECT_EQ(HELPCTX, SURFACE_PAGE_HELP) << r.caption;
    EXPECT_EQ(check_idle(), 1) << r.caption;
    ASSERT_EQ(get_undo_depth(), std::min(depth + 1, UNDO_LEVELS)) << r.caption;
    EXPECT_STREQ(get_undo_text(get_undo_depth() - 1), r.caption);
    EXPECT_EQ(get_undo_mask(), r.mask) << r.caption;
  }
  SCRMENUHOOK = nullptr;
}

TEST_F(SurfaceCommands, SeparateGivesBackTheCallersHelpCodeAndShowTakesNoUndoLevel) {
  HELPCTX = 0x51234;  // another page's code
  g_reached.clear();
  surface_separate();
  EXPECT_EQ(g_reached, "separate_surface_set");
  EXPECT_EQ(g_help_seen, 0x30208);
  EXPECT_EQ(HELPCTX, 0x51234);
  EXPECT_STREQ(get_undo_text(get_undo_depth() - 1), "SURFACE:SEPARATE SURFACE");

  const int depth = get_undo_depth();
  HELPCTX = SURFACE_PAGE_HELP;
  surface_show();  // no surfaces: the command says so and ends
  EXPECT_EQ(get_undo_depth(), depth);
  EXPECT_EQ(HELPCTX, SURFACE_PAGE_HELP);
  EXPECT_EQ(check_idle(), 1);
}

}  // namespace
