// The main window built in this process: the first draw of the view runs
// the second start-up phase, and the view's pixels show the background.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Browser.H>

#include <cstdlib>
#include <cstring>

#include "app/graphics_view.h"
#include "app/graphics_view_widget.h"
#include "app/main_window.h"
#include "app/view_motion.h"
#include "base/view_events.h"
#include "app/messages.h"
#include "app/resources.h"
#include "app/startup.h"
#include "app/window_state.h"
#include "graphics/graphics.h"
#include "model/store.h"
#include "support/kvtest.h"

TEST(ViewGui, FirstDrawInitialisesTheWorkspaceAndShowsTheBackground) {
  kvtest::show_frame();
  ASSERT_EQ(FIRSTDRAWDONE, 1);
  EXPECT_EQ(NODECAP, 1000000);
  EXPECT_EQ(ELEMCAP, 1000000);
  EXPECT_EQ(LINECAP, 150000);
  EXPECT_EQ(PARTCAP, 1000);
  EXPECT_EQ(MAXNID, 0);
  EXPECT_EQ(VIEWPXW, float(graphics_view->w()));

  ASSERT_NE(MSGBROWS, nullptr);
  char first[1040] = "";
  get_msg_text(100238, first);
  ASSERT_GT(MSGBROWS->size(), 0);
  EXPECT_STREQ(MSGBROWS->text(1), first);

  unsigned char red[3] = {200, 0, 0};
  set_background_top(red);
  redraw_view_and_flush();
  kvtest::settle();
  int w = 0, h = 0;
  int* px = read_view_pixels_rgb(&w, &h);
  ASSERT_NE(px, nullptr);
  EXPECT_EQ(w, graphics_view->w());
  EXPECT_EQ(h, graphics_view->h());
  ViewRaster raster{0, 0, w, h, 3, 24, nullptr};
  for (auto [x, y] : {std::pair{0, 0}, {w / 2, h / 2}, {w - 1, h - 1}})
    EXPECT_EQ(view_raster_pixel(raster, px, x, y), 200) << x << "," << y;
  EXPECT_EQ(view_raster_pixel(raster, px, w, 0), 0) << "outside the raster";
  std::free(px);
}

TEST(ViewGui, MouseStateForThePickingCode) {
  kvtest::show_frame();
  ASSERT_EQ(FIRSTDRAWDONE, 1);
  Fl::e_x_root = graphics_view->x_root() + 30;
  Fl::e_y_root = graphics_view->y_root() + 40;
  Fl::e_x = 30;
  Fl::e_y = 40;
  Fl::e_keysym = FL_Button + FL_MIDDLE_MOUSE;
  Fl::e_state = FL_BUTTON2;
  VIEWCURXY[0] = VIEWCURXY[1] = -1;
  graphics_view->handle(FL_PUSH);
  EXPECT_EQ(VIEWBTN2, 1);
  EXPECT_EQ(VIEWBTN1, 0);
  EXPECT_EQ(VIEWCURXY[0], -1) << "a middle push does not record the cursor";

  Fl::e_keysym = FL_Button + FL_LEFT_MOUSE;
  Fl::e_state = FL_BUTTON1;
  graphics_view->handle(FL_PUSH);
  EXPECT_EQ(VIEWMOUSEEVT, 1);
  EXPECT_EQ(VIEWBTN1, 1);
  EXPECT_EQ(VIEWLPRESS, 1);
  EXPECT_EQ(VIEWCURXY[0], 30);
  EXPECT_EQ(VIEWCURXY[1], 40);
  EXPECT_EQ(VIEWCURXYB[1], graphics_view->h() - 40);

  graphics_view->handle(FL_RELEASE);
  EXPECT_EQ(VIEWBTNDOWN, 0);
  EXPECT_EQ(VIEWBTN1 + VIEWBTN2 + VIEWBTN3, 0);

  TRACKPOS = 0;
  Fl::e_x_root += 5;
  graphics_view->handle(FL_MOVE);
  EXPECT_EQ(VIEWMOUSEEVT, 0);
  EXPECT_EQ(VIEWCURXY[0], 30) << "moves are not recorded without tracking";
  TRACKPOS = 1;
  graphics_view->handle(FL_DRAG);
  EXPECT_EQ(VIEWMOUSEEVT, 3);
  EXPECT_EQ(VIEWCURXY[0], 35);
}

TEST(ViewGui, CtrlClickStartsDynamicViewingOnlyWhenNoneRuns) {
  kvtest::show_frame();
  Fl::e_keysym = FL_Button + FL_LEFT_MOUSE;
  Fl::e_state = FL_CTRL | FL_SHIFT | FL_ALT | FL_BUTTON1;
  graphics_view->dynview = 4;  // one is running
  VIEWMOVED = 0;
  graphics_view->handle(FL_PUSH);
  EXPECT_EQ(VIEWMOVED, 0);
  EXPECT_EQ(VIEWBTN1, 0) << "the button words are cleared all the same";
  EXPECT_EQ(DYNVIEWMODE, 0);
  graphics_view->dynview = -1;
  // Without a view event source the free rotation ends at its first event.
  reset_view_event_service();
  graphics_view->handle(FL_PUSH);
  install_view_event_services();
  EXPECT_EQ(VIEWMOVED, 1);
}

TEST(ViewGui, ThreeDMouseZoomNeverTurnsNegative) {
  VIEWPIX[0] = 100;
  VIEWWIN[0] = -10;
  VIEWWIN[1] = 10;
  VIEWWIN[2] = -5;
  VIEWWIN[3] = 5;
  const int motion[6] = {0, 0, -100000, 0, 0, 0};
  apply_3d_mouse_motion(motion);
  EXPECT_NEAR(VIEWWIN[1] - VIEWWIN[0], 20 * 0.0001f, 1e-6);
  EXPECT_GT(VIEWWIN[1], VIEWWIN[0]);
  EXPECT_EQ(MOUSE3DBUSY, 0);
}

TEST(ViewGui, PackRgb) {
  EXPECT_EQ(pack_rgb(0, 0, 0), 56u);
  EXPECT_EQ(pack_rgb(1, 2, 3), 0x01020300u);
  EXPECT_EQ(pack_rgb(256 + 255, 0, 1), 0xFF000100u);
}
