// The curve canvas on the toolkit, checked by its pixels: the red axes,
// the grey grid, the blue curve on white, and a view changed by a fit.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/fl_draw.H>

#include <vector>

#include "autosetup/curves/curve_canvas.h"
#include "autosetup/curves/curve_data.h"
#include "support/kvtest.h"

namespace {

struct Rgb {
  int r, g, b;
};

struct CanvasWindow : ::testing::Test {
  Fl_Double_Window win{520, 420, "Curve canvas"};
  CgCrvDrw canvas;
  std::vector<unsigned char> image;

  void SetUp() override {
    win.begin();
    ASSERT_EQ(create_wnd(canvas, 10, 10, 500, 400, nullptr), 1);
    win.end();
    win.show();
  }
  void TearDown() override { win.hide(); }

  void add(double x, double y) { canvas.points.add_tail(new CePoint2d{x, y}); }

  // The window's pixels once the server has mapped and painted it: under
  // load the first reads can come before the window is on the screen.
  void capture() {
    for (int attempt = 0; attempt < 100; ++attempt) {
      win.redraw();
      for (int i = 0; i < 20; ++i) Fl::check();
      Fl::flush();
      win.make_current();
      image.assign(size_t(win.w()) * win.h() * 3, 0);
      fl_read_image(image.data(), 0, 0, win.w(), win.h());
      if (win.shown() && white(at(win.w() / 2, win.h() / 2 - 5)) + white(at(30, 30)) + white(at(480, 40)) >= 1)
        return;
      Fl::wait(0.05);
    }
  }
  Rgb at(int x, int y) const {
    const unsigned char* p = &image[(size_t(y) * win.w() + x) * 3];
    return {p[0], p[1], p[2]};
  }
  static bool red(Rgb c) { return c.r > 200 && c.g < 80 && c.b < 80; }
  static bool blue(Rgb c) { return c.b > 200 && c.r < 80 && c.g < 80; }
  static bool white(Rgb c) { return c.r > 245 && c.g > 245 && c.b > 245; }
  static bool grey(Rgb c) { return c.r == c.g && c.g == c.b && c.r > 120 && c.r < 240; }
};

}  // namespace

// (0, 0) to (10, 100) fitted: the plot spans pixels 60 ... 460 across and
// 360 ... 60 down; grid lines every 1 in x (40 pixels) and 10 in y (30
// pixels), the curve on the diagonal.
TEST_F(CanvasWindow, AxesGridAndCurveByPixels) {
  add(0, 0);
  add(5, 50);
  add(10, 100);
  fit_view(canvas);
  canvas.view.cursor_visible = 0;
  EXPECT_DOUBLE_EQ(canvas.view.xmax, 10);
  EXPECT_DOUBLE_EQ(canvas.view.ymax, 100);
  capture();
  EXPECT_TRUE(red(at(60, 200))) << "y axis";
  EXPECT_TRUE(red(at(200, 360))) << "x axis";
  EXPECT_TRUE(red(at(480, 360))) << "x axis runs on past the plot";
  EXPECT_TRUE(grey(at(100, 100))) << "x grid line at 1";
  EXPECT_TRUE(grey(at(310, 330))) << "y grid line at 10";
  EXPECT_TRUE(white(at(310, 345))) << "background between grid lines";
  EXPECT_TRUE(blue(at(160, 285)) || blue(at(160, 284)) || blue(at(160, 286))) << "curve at x = 2.5";
  EXPECT_TRUE(red(at(100, 366))) << "long tick below the axis";

  // Panning half a plot width to the left moves the curve with the view.
  canvas.view.saved_xmin = canvas.view.xmin;
  canvas.view.saved_xmax = canvas.view.xmax;
  canvas.view.saved_ymin = canvas.view.ymin;
  canvas.view.saved_ymax = canvas.view.ymax;
  canvas.view.press_pixel = {260, 200};
  canvas.view.pointer_pixel = {60, 200};
  pan_view(canvas.view);
  EXPECT_DOUBLE_EQ(canvas.view.xmin, 5);
  capture();
  EXPECT_TRUE(blue(at(160, 135)) || blue(at(160, 134)) || blue(at(160, 136))) << "x = 7.5 now at 160";
  EXPECT_FALSE(blue(at(160, 285))) << "the old place is clear";
}

// An empty ordered curve shows only the axes and grid; the titles follow
// the kind.
TEST_F(CanvasWindow, EmptyCurveShowsAxesOnly) {
  set_canvas_kind(canvas, CURVE_TEMPERATURE);
  canvas.view.cursor_visible = 0;
  EXPECT_EQ(canvas.view.xmax, 1000);
  capture();
  EXPECT_TRUE(red(at(60, 200)));
  int blues = 0;
  for (int y = 61; y < 360; ++y)
    for (int x = 61; x < 460; ++x) blues += blue(at(x, y));
  EXPECT_EQ(blues, 0);
}

namespace {

// One toolkit event at window pixel (x, y) straight to the canvas widget.
void send(Fl_Widget* w, int event, int x, int y, int state) {
  Fl_Window* win = w->window();
  Fl::e_x = x;
  Fl::e_y = y;
  Fl::e_x_root = win->x_root() + x;
  Fl::e_y_root = win->y_root() + y;
  Fl::e_keysym = FL_Button + FL_LEFT_MOUSE;
  Fl::e_state = state;
  Fl::e_clicks = 0;
  w->handle(event);
}

}  // namespace

// Point edits by toolkit events on [0, 10] x [0, 100]: data (x, y) lies at
// pixel (60 + 40 x, 360 - 3 y). An added point shows its new segment, and
// the undo takes it away again; a rubber band deletes the point inside it.
TEST_F(CanvasWindow, ToolkitEventsAddUndoAndWindowDelete) {
  add(0, 0);
  add(5, 50);
  CurveViewState& v = canvas.view;
  v.xmax = 10;
  v.ymax = 100;
  v.xstep = 0.2;
  v.ystep = 2;
  auto* w = static_cast<Fl_Widget*>(canvas.widget);
  dispatch_wnd_cmd(&canvas, "IDC_EDIT_OPER_", EDIT_ADD);
  EXPECT_STREQ(v.mode_name, "Add");
  send(w, FL_ENTER, 420, 300, 0);
  send(w, FL_PUSH, 420, 300, FL_BUTTON1);
  send(w, FL_RELEASE, 420, 300, 0);
  ASSERT_EQ(canvas.points.count(), 3);
  auto* p = static_cast<CePoint2d*>(canvas.points.at(2));
  EXPECT_NEAR(p->x, 9, 1e-9);
  EXPECT_NEAR(p->y, 20, 1e-9);
  v.cursor_visible = 0;
  capture();
  EXPECT_TRUE(blue(at(340, 255)) || blue(at(340, 254)) || blue(at(340, 256))) << "the new segment";

  undo_curve_edit(canvas);
  EXPECT_EQ(canvas.points.count(), 2);
  v.cursor_visible = 0;
  capture();
  EXPECT_FALSE(blue(at(340, 255)) || blue(at(340, 254)) || blue(at(340, 256))) << "undone";

  dispatch_wnd_cmd(&canvas, "IDC_EDIT_OPER_", EDIT_DELETE);
  send(w, FL_MOVE, 220, 180, 0);
  send(w, FL_PUSH, 220, 180, FL_BUTTON1);
  send(w, FL_DRAG, 300, 240, FL_BUTTON1);
  EXPECT_EQ(v.rubber_band, 1);
  send(w, FL_RELEASE, 300, 240, 0);
  ASSERT_EQ(canvas.points.count(), 1);
  undo_curve_edit(canvas);
  EXPECT_EQ(canvas.points.count(), 2);
  EXPECT_DOUBLE_EQ(static_cast<CePoint2d*>(canvas.points.at(1))->y, 50);
}
