// The MODEL CHECK page in the frame: refused while a command runs, opened
// once with its help code, mode and switches, closed without leaving its
// page state, menus or placement behind; a page that opens above it keeps
// it only when asked to; its handlers frame one undoable command each.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Window.H>

#include <algorithm>
#include <string>
#include <vector>

#include "app/command_table.h"
#include "app/menu.h"
#include "app/menu_state.h"
#include "app/preprocess/model_check_page.h"
#include "app/preprocess/surface_page.h"
#include "app/utilities/dialog_placement.h"
#include "base/busy.h"
#include "base/messages.h"
#include "edit/preprocess.h"
#include "model/scratch_files.h"
#include "model/store.h"
#include "model/undo.h"
#include "support/kvtest.h"

namespace {

int pages_titled(const char* title) {
  int n = 0;
  for (Fl_Window* w = Fl::first_window(); w; w = Fl::next_window(w))
    if (w->label() && std::string(w->label()) == title) ++n;
  return n;
}

std::vector<int> messages;
void log_msg(int n, const char*) { messages.push_back(n); }

class ModelCheckPageGui : public ::testing::Test {
 protected:
  void SetUp() override {
    kvtest::show_frame();
    init_temp_files();
    ASSERT_EQ(init_undo(), 0);
    messages.clear();
    MSGSVC.print_msg = log_msg;
  }
  void TearDown() override {
    reset_message_service();
    close_undo();
    remove_temp_files();
  }
};

TEST_F(ModelCheckPageGui, RefusedWhileACommandRunsOpenedOnceAndClosedWithoutTrace) {
  int x0 = -1, y0 = -1;
  get_dialog_origin(&x0, &y0);
  push_undo(0x1, "LINE/POINT:CREATE");
  open_model_check_page();  // returns at once
  EXPECT_EQ(pages_titled("Model Check"), 0);
  end_command();

  const int showel = SHOWEL;
  SHOWEL = 0;
  int help = 0, mode = 0, pages = 0, origin_y = 0;
  kvtest::script({kvtest::Step([] { return kvtest::shown_window("Model Check") != nullptr; },
                               [&] {
                                 help = HELPCTX;
                                 mode = MODSTATE;
                                 int x = 0;
                                 get_dialog_origin(&x, &origin_y);
                                 open_model_check_page();  // already open: returns at once
                                 pages = pages_titled("Model Check");
                                 close_model_check_page();
                               })});
  open_model_check_page();  // returns when the page has closed
  SHOWEL = showel;
  EXPECT_EQ(help, MODEL_CHECK_PAGE_HELP);
  EXPECT_EQ(mode, 18);
  EXPECT_GT(origin_y, y0) << "the next dialog opens below the page";
  EXPECT_EQ(pages, 1);
  EXPECT_EQ(std::count(messages.begin(), messages.end(), 100411), 1) << "the element display is off";
  EXPECT_EQ(HELPCTX, 0);
  EXPECT_EQ(MODSTATE, 0);
  int x1 = -1, y1 = -1;
  get_dialog_origin(&x1, &y1);
  EXPECT_EQ(x1, x0);
  EXPECT_EQ(y1, y0);
  kvtest::settle();
  EXPECT_EQ(pages_titled("Model Check"), 0);
}

TEST_F(ModelCheckPageGui, KeptBelowAnotherPageOnlyWhenAsked) {
  int x0 = -1, y0 = -1;
  get_dialog_origin(&x0, &y0);
  int kept = -1, origin_kept = -1, closed = -1;
  kvtest::script({kvtest::Step([] { return kvtest::shown_window("Model Check") != nullptr; },
                               [&] {
                                 close_preprocess_pages(0);  // an ELEMENT or NODE page opens
                                 kept = model_check_page_open() ? 1 : 0;
                                 int x = 0;
                                 get_dialog_origin(&x, &origin_kept);
                                 close_preprocess_pages(1);  // any other page opens
                                 closed = model_check_page_open() ? 0 : 1;
                               })});
  open_model_check_page();
  EXPECT_EQ(kept, 1);
  EXPECT_EQ(origin_kept, y0) << "its placement is given back for the page above";
  EXPECT_EQ(closed, 1);
  int x1 = -1, y1 = -1;
  get_dialog_origin(&x1, &y1);
  EXPECT_EQ(y1, y0);
}

TEST_F(ModelCheckPageGui, HandlersFrameOneCommandEach) {
  struct Case {
    void (*handler)();
    const char* caption;
    int mask;
  } cases[] = {{mesh_repair_inner_fill, "MESH REPAIR:INNER FILL", 0x40b},
               {model_check_boundary_display, "MODEL CHECK:BOUNDARY DISPLAY", 0xa},
               {mesh_repair_gap_repair, "MESH REPAIR:GAP REPAIR", 0xa},
               {model_check_time_step, "MODEL CHECK:TIME STEP", 0xe}};
  HELPCTX = MODEL_CHECK_PAGE_HELP;
  for (const Case& c : cases) {
    const int depth = get_undo_depth();
    c.handler();
    EXPECT_EQ(get_undo_depth(), std::min(depth + 1, 5)) << c.caption;
    EXPECT_EQ(get_undo_mask(), c.mask) << c.caption;
    EXPECT_EQ(std::string(get_undo_text(get_undo_depth() - 1)), c.caption);
    EXPECT_EQ(HELPCTX, MODEL_CHECK_PAGE_HELP) << c.caption;
    EXPECT_EQ(get_busy_flag(), 0) << c.caption;
  }
}

}  // namespace
