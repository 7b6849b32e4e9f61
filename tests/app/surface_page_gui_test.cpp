// The SURFACE page in the frame: refused while a command runs, opened once,
// and closed without leaving its page state, menus or placement behind.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Window.H>

#include <string>

#include "app/command_table.h"
#include "app/menu.h"
#include "app/menu_state.h"
#include "app/preprocess/surface_page.h"
#include "app/utilities/dialog_placement.h"
#include "model/scratch_files.h"
#include "model/undo.h"
#include "support/kvtest.h"

namespace {

int surface_pages() {
  int n = 0;
  for (Fl_Window* w = Fl::first_window(); w; w = Fl::next_window(w))
    if (w->label() && std::string(w->label()) == "Surface") ++n;
  return n;
}

TEST(SurfacePageGui, RefusedWhileACommandRunsOpenedOnceAndClosedWithoutTrace) {
  kvtest::show_frame();
  init_temp_files();
  ASSERT_EQ(init_undo(), 0);
  int x0 = -1, y0 = -1;
  get_dialog_origin(&x0, &y0);

  push_undo(0x1, "LINE/POINT:CREATE");
  open_surface_page();  // returns at once
  EXPECT_EQ(surface_pages(), 0);
  end_command();

  int help = 0, mode = 0, tools = -1, pages = 0, origin_y = 0;
  kvtest::script({kvtest::Step([] { return kvtest::shown_window("Surface") != nullptr; },
                               [&] {
                                 help = HELPCTX;
                                 mode = MODSTATE;
                                 tools = is_menu_item_inactive("Tools");
                                 int x = 0;
                                 get_dialog_origin(&x, &origin_y);
                                 open_surface_page();  // already open: returns at once
                                 pages = surface_pages();
                                 close_surface_page();
                               })});
  open_surface_page();  // returns when the page has closed
  EXPECT_EQ(help, SURFACE_PAGE_HELP);
  EXPECT_EQ(mode, 2);
  EXPECT_EQ(tools, 1) << "other modules are greyed out while the page is open";
  EXPECT_GT(origin_y, y0) << "the next dialog opens below the page";
  EXPECT_EQ(pages, 1);
  EXPECT_EQ(HELPCTX, 0);
  EXPECT_EQ(MODSTATE, 0);
  EXPECT_EQ(is_menu_item_inactive("Tools"), 0);
  int x1 = -1, y1 = -1;
  get_dialog_origin(&x1, &y1);
  EXPECT_EQ(x1, x0);
  EXPECT_EQ(y1, y0);
  kvtest::settle();
  EXPECT_EQ(surface_pages(), 0);
  close_undo();
  remove_temp_files();
}

}  // namespace
