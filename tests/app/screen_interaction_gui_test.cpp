// Rubber-band picks on the real view under Xvfb: each scripted step runs
// in one turn of the pick's own wait loop (an idle callback is called once
// per toolkit wait), so a pick sees every press, move and key in order.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Browser.H>
#include <FL/gl.h>
#include <FL/x.H>

#include <cstring>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/element_filter.h"
#include "app/graphics_view.h"
#include "app/graphics_view_widget.h"
#include "app/main_window.h"
#include "app/messages.h"
#include "app/resources.h"
#include "app/screen_interaction.h"
#include "app/startup.h"
#include "edit/active_window.h"
#include "edit/freehand_pick.h"
#include "graphics/graphics.h"
#include "model/elem_pick.h"
#include "model/screen_polygons.h"
#include "model/store.h"
#include "support/kvtest.h"
#include "graphics/structures.h"

namespace {

using Step = std::function<void()>;

// Every test process of the suite may share one X server, whose pointer
// the others move: real mouse events would overwrite the event state the
// steps set up. While a test runs they are dropped and the state put back.
struct EventState {
  int x_root, y_root, x, y, state, keysym, clicks, is_click;
} g_synth{};
bool g_synthesizing = false;
Fl_Event_Dispatch g_prev_dispatch = nullptr;

void save_state() {
  g_synth = {Fl::e_x_root, Fl::e_y_root, Fl::e_x, Fl::e_y, Fl::e_state, Fl::e_keysym,
             Fl::e_clicks, Fl::e_is_click};
}
void restore_state() {
  Fl::e_x_root = g_synth.x_root;
  Fl::e_y_root = g_synth.y_root;
  Fl::e_x = g_synth.x;
  Fl::e_y = g_synth.y;
  Fl::e_state = g_synth.state;
  Fl::e_keysym = g_synth.keysym;
  Fl::e_clicks = g_synth.clicks;
  Fl::e_is_click = g_synth.is_click;
}
int guard_dispatch(int event, Fl_Window* window) {
  const bool mouse = event == FL_MOVE || event == FL_DRAG || event == FL_ENTER ||
                     event == FL_LEAVE || event == FL_PUSH || event == FL_RELEASE ||
                     event == FL_MOUSEWHEEL;
  if (mouse && !g_synthesizing) {
    restore_state();
    return 1;
  }
  return g_prev_dispatch ? g_prev_dispatch(event, window) : Fl::handle_(event, window);
}

std::vector<Step> g_steps;
std::size_t g_next = 0;
int g_idle_turns = 0;
bool g_gave_up = false;

// One step per turn; when the steps are used up and the pick still runs,
// it is ended after a while ('a', button up) and the test fails.
void idle_step(void*) {
  if (g_next < g_steps.size()) {
    g_synthesizing = true;
    g_steps[g_next++]();
    g_synthesizing = false;
    save_state();
    return;
  }
  if (++g_idle_turns > 200) {
    g_gave_up = true;
    Fl::e_keysym = 'a';
    Fl::e_state = 0;
    VIEWBTNDOWN = 0;
  }
}

void drive(std::vector<Step> steps) {
  g_steps = std::move(steps);
  g_next = 0;
  g_idle_turns = 0;
  g_gave_up = false;
  Fl::add_idle(idle_step);
}

void stop_driving() { Fl::remove_idle(idle_step); }

void at(int x, int y) {
  Fl::e_x_root = graphics_view->x_root() + x;
  Fl::e_y_root = graphics_view->y_root() + y;
  Fl::e_x = graphics_view->x() + x;
  Fl::e_y = graphics_view->y() + y;
  save_state();
}

int button_bit(int button) {
  return button == FL_LEFT_MOUSE ? FL_BUTTON1 : button == FL_MIDDLE_MOUSE ? FL_BUTTON2 : FL_BUTTON3;
}

Step press(int button, int x, int y, int extra_state = 0) {
  return [=] {
    at(x, y);
    Fl::e_keysym = FL_Button + button;
    Fl::e_state = button_bit(button) | extra_state;
    Fl::handle(FL_PUSH, MAINWIN);
  };
}
Step release(int x, int y, int extra_state = 0) {
  return [=] {
    at(x, y);
    Fl::e_state = extra_state;
    Fl::handle(FL_RELEASE, MAINWIN);
  };
}
// The cursor moves (with the state's buttons held).
Step move(int x, int y, int state = 0) {
  return [=] {
    at(x, y);
    Fl::e_state = state;
  };
}
Step key(int k) {
  return [=] {
    Fl::e_keysym = k;
    Fl::e_state = 0;
  };
}
// A left click at (x, y), arriving with the cursor first.
void click(std::vector<Step>& s, int x, int y) {
  s.push_back(move(x, y));
  s.push_back(press(FL_LEFT_MOUSE, x, y));
  s.push_back(release(x, y));
}

class ScreenInteractionGui : public ::testing::Test {
 protected:
  void SetUp() override {
    open_msg_catalogue();
    kvtest::show_main_window();
    ASSERT_EQ(FIRSTDRAWDONE, 1);
    PICKSTART.valid = 0;
    VIEWBTNDOWN = 0;
    reset_pick_state();
    clear_xor_figure_log();
    at(400, 300);
    Fl::e_state = 0;
    Fl::e_keysym = 0;
    save_state();
    g_prev_dispatch = Fl::event_dispatch();
    Fl::event_dispatch(guard_dispatch);
  }
  void TearDown() override {
    stop_driving();
    Fl::event_dispatch(g_prev_dispatch);
  }

  static const XorFigure* last_figure(int kind) {
    const auto& log = xor_figure_log();
    for (auto it = log.rbegin(); it != log.rend(); ++it)
      if (it->kind == kind) return &*it;
    return nullptr;
  }
  static int count_figures(int kind, int x1, int y1, int x2, int y2) {
    int n = 0;
    for (const XorFigure& f : xor_figure_log())
      n += f.kind == kind && f.x1 == x1 && f.y1 == y1 && f.x2 == x2 && f.y2 == y2;
    return n;
  }
  static std::string last_message() {
    if (!MSGBROWS || MSGBROWS->size() == 0) return "";
    return MSGBROWS->text(MSGBROWS->size());
  }
};

// Front-buffer pixels of the rows y0..y1 (from the top), red only.
std::vector<unsigned char> front_rows(int y0, int y1) {
  graphics_view->make_current();
  gfx_check_gl_context();
  const int w = graphics_view->pixel_w(), h = graphics_view->pixel_h();
  std::vector<unsigned char> px(std::size_t(w) * (y1 - y0 + 1) * 4);
  glReadBuffer(GL_FRONT);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, h - 1 - y1, w, y1 - y0 + 1, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  std::vector<unsigned char> red(px.size() / 4);
  for (std::size_t i = 0; i < red.size(); ++i) red[i] = px[4 * i];
  return red;
}

TEST_F(ScreenInteractionGui, AnInvertingLineDrawnTwiceLeavesThePictureAsItWas) {
  const std::vector<unsigned char> before = front_rows(95, 105);
  begin_xor_drawing();
  EXPECT_EQ(is_xor_dc_current(), 1);
  set_xor_mode();
  draw_xor_line(50, 100, 250, 100);
  const std::vector<unsigned char> drawn = front_rows(95, 105);
  int changed = 0;
  for (std::size_t i = 0; i < before.size(); ++i) changed += before[i] != drawn[i];
  EXPECT_GE(changed, 190) << "about 200 pixels inverted";
  EXPECT_LE(changed, 210);
  draw_xor_line(50, 100, 250, 100);
  restore_draw_mode();
  EXPECT_EQ(front_rows(95, 105), before);
}

TEST_F(ScreenInteractionGui, RectangleFollowsTheDragAndEndsOnRelease) {
  drive({press(FL_LEFT_MOUSE, 100, 100), move(160, 130, FL_BUTTON1), move(200, 150, FL_BUTTON1),
         release(200, 150, FL_ALT)});
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  pick_screen_line_or_rect(1, x0, y0, x1, y1);
  EXPECT_FALSE(g_gave_up);
  EXPECT_EQ(std::vector<int>({x0, y0, x1, y1}), std::vector<int>({100, 100, 200, 150}));
  EXPECT_EQ(PICKALT, 1);
  // The band at (160,130) was drawn and erased; the last one stays.
  EXPECT_EQ(count_figures(XOR_RECT, 100, 100, 160, 130), 2);
  EXPECT_EQ(count_figures(XOR_RECT, 100, 100, 200, 150), 1);
  EXPECT_EQ(last_figure(XOR_RECT)->inverting, 1);
  EXPECT_EQ(VIEWBTNDOWN, 0);
  EXPECT_EQ(VIEWLPRESS, 0);
  EXPECT_EQ(PICKSTART.valid, 0);

  // A screen rectangle in view-plane units through the same pick.
  VIEWWIN[0] = 0;
  VIEWWIN[1] = float(WINPIXW[0]);
  VIEWWIN[2] = 0;
  VIEWWIN[3] = float(WINPIXW[1]);
  drive({press(FL_LEFT_MOUSE, 300, 200), move(100, 50, FL_BUTTON1), release(100, 50)});
  float xmin, xmax, ymin, ymax;
  int status = 0;
  PICKWINDOW(xmin, xmax, ymin, ymax, status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(std::vector<float>({xmin, xmax}), std::vector<float>({100, 300}));
  const float h = float(WINPIXW[1]);
  EXPECT_EQ(std::vector<float>({ymin, ymax}), std::vector<float>({h - 200, h - 50}));
}

TEST_F(ScreenInteractionGui, PendingStartWithTheButtonUpEndsAtOnceAndIsPulledIntoTheView) {
  PICKSTART = {300, 200, 1};
  at(320, 240);
  int x0, y0, x1, y1;
  pick_screen_circle(x0, y0, x1, y1);
  EXPECT_EQ(std::vector<int>({x0, y0, x1, y1}), std::vector<int>({300, 200, 320, 240}));
  EXPECT_EQ(PICKSTART.valid, 0);

  // A start below the view is clamped and the cursor moved there.
  PICKSTART = {0, 5000, 1};
  at(50, 60);
  int c[2], e[2];
  pick_screen_circle_pts(c, e);
  const int h = WINPIXW[1];
  EXPECT_EQ(c[0], 1);
  EXPECT_EQ(c[1], h - 1);
  XSync(fl_display, False);
  int mx = 0, my = 0;
  Fl::get_mouse(mx, my);
  EXPECT_EQ(mx - graphics_view->x_root(), 1);
  EXPECT_EQ(my - graphics_view->y_root(), h - 1);
}

TEST_F(ScreenInteractionGui, CircleBandIsAPolygonAroundTheStart) {
  drive({press(FL_LEFT_MOUSE, 300, 300), move(330, 300, FL_BUTTON1), release(330, 300)});
  int x0, y0, x1, y1;
  pick_screen_circle(x0, y0, x1, y1);
  EXPECT_EQ(std::vector<int>({x0, y0, x1, y1}), std::vector<int>({300, 300, 330, 300}));
  const XorFigure* f = last_figure(XOR_CIRCLE);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->segments.size(), std::size_t(xor_circle_segment_count(30.0, WINPIXW[1])));
  EXPECT_EQ(f->segments[0].x1, 330);
}

TEST_F(ScreenInteractionGui, ClickedPolygonBecomesTheScreenPolygon) {
  std::vector<Step> s;
  click(s, 100, 100);
  click(s, 300, 100);
  click(s, 300, 250);
  s.push_back(move(120, 240));
  s.push_back(press(FL_MIDDLE_MOUSE, 120, 240));
  drive(std::move(s));
  VIEWWIN[0] = 0;
  VIEWWIN[1] = float(WINPIXW[0]);
  VIEWWIN[2] = 0;
  VIEWWIN[3] = float(WINPIXW[1]);
  int mode = 1;
  PICKPOLYGON(mode);
  EXPECT_FALSE(g_gave_up);
  ASSERT_EQ(mode, 1);
  ASSERT_EQ(NPOLY, 3);
  const float h = float(WINPIXW[1]);
  EXPECT_EQ(POLYXY[3][0], 300);
  EXPECT_EQ(POLYXY[3][1], h - 250);
  // The segments between the points stay drawn; the last band too.
  EXPECT_EQ(count_figures(XOR_LINE, 100, 100, 300, 100) % 2, 1);
  EXPECT_EQ(count_figures(XOR_LINE, 300, 100, 300, 250) % 2, 1);

  // Nodes inside the triangle on the screen are inside the polygon.
  const float axes[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  std::memcpy(VIEWAXES, axes, sizeof axes);
  const float pts[3][3] = {{250, h - 130, 0}, {120, h - 200, 0}, {299, h - 240, 7}};
  const int want[3] = {1, -1, 1};
  for (int k = 0; k < 3; ++k) {
    std::memcpy(NODXYZ[k + 1], pts[k], sizeof pts[k]);
    int r = 0;
    INPOLYGON(NODXYZ, k + 1, r);
    EXPECT_EQ(r, want[k]) << k;
  }
}

TEST_F(ScreenInteractionGui, FreeHandPolygonThroughTheViewServices) {
  install_view_gesture_services();
  drive({press(FL_LEFT_MOUSE, 100, 100), move(200, 100, FL_BUTTON1), move(200, 200, FL_BUTTON1),
         move(202, 201, FL_BUTTON1), release(202, 201)});
  VIEWWIN[0] = 0;
  VIEWWIN[1] = float(WINPIXW[0]);
  VIEWWIN[2] = 0;
  VIEWWIN[3] = float(WINPIXW[1]);
  int mode = 2;
  PICKPOLYGON(mode);
  EXPECT_FALSE(g_gave_up);
  ASSERT_EQ(mode, 1);
  ASSERT_EQ(NPOLY, 3) << "a move of 3 pixels adds no corner";
  EXPECT_EQ(POLYXY[2][0], 200);
  EXPECT_EQ(POLYXY[3][1], float(WINPIXW[1]) - 200);
  EXPECT_GE(count_figures(XOR_LINE, 100, 100, 200, 100), 1) << "drawn inverting on the view";
}

TEST_F(ScreenInteractionGui, PolylineKeys) {
  struct Case {
    const char* what;
    std::vector<Step> steps;
    int status, count;
  };
  std::vector<Case> cases;
  {
    Case c{"'d' right after the start", {}, 0, 1};
    click(c.steps, 100, 100);
    c.steps.push_back(key('d'));
    cases.push_back(std::move(c));
  }
  {
    Case c{"'a' aborts whatever was picked", {}, PICK_ABORTED, 0};
    click(c.steps, 100, 100);
    click(c.steps, 200, 100);
    c.steps.push_back(key('a'));
    cases.push_back(std::move(c));
  }
  {
    Case c{"'r' takes back the last point", {}, 0, 2};
    click(c.steps, 100, 100);
    click(c.steps, 200, 100);
    click(c.steps, 200, 200);
    c.steps.push_back(move(150, 220));
    c.steps.push_back(key('r'));
    c.steps.push_back(key('d'));
    cases.push_back(std::move(c));
  }
  {
    Case c{"the right button takes back the last point", {}, 0, 1};
    click(c.steps, 100, 100);
    click(c.steps, 200, 100);
    c.steps.push_back(move(150, 220));
    c.steps.push_back(press(FL_RIGHT_MOUSE, 150, 220));
    c.steps.push_back(release(150, 220));
    c.steps.push_back(key('d'));
    cases.push_back(std::move(c));
  }
  for (Case& c : cases) {
    clear_xor_figure_log();
    drive(std::move(c.steps));
    int pts[2 * POLYLINE_ROW];
    int status = -7, count = -7;
    pick_screen_polyline(pts, status, count);
    stop_driving();
    EXPECT_FALSE(g_gave_up) << c.what;
    EXPECT_EQ(status, c.status) << c.what;
    EXPECT_EQ(count, c.count) << c.what;
    if (c.count >= 1) {
      EXPECT_EQ(pts[0], 100);
      EXPECT_EQ(pts[POLYLINE_ROW], 100);
    }
  }
  // The segment taken back (and the bands along it) were drawn over again.
  const int drawn = count_figures(XOR_LINE, 100, 100, 200, 100);
  EXPECT_GE(drawn, 2);
  EXPECT_EQ(drawn % 2, 0);
}

TEST_F(ScreenInteractionGui, RemovingTheOnlyPointEndsWithNothing) {
  std::vector<Step> s;
  click(s, 100, 100);
  s.push_back(move(130, 130));
  s.push_back(key('r'));
  drive(std::move(s));
  int pts[2 * POLYLINE_ROW];
  int status = -7, count = -7;
  pick_screen_polyline(pts, status, count);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(count, 0);
  char text[1024];
  get_msg_text(100154, text);
  EXPECT_EQ(last_message(), std::string(text));
}

TEST_F(ScreenInteractionGui, ThousandthPointEndsThePolyline) {
  std::vector<Step> s;
  click(s, 10, 10);
  for (int k = 1; k <= 999; ++k) {
    const int x = 10 + (k % 40) * 15, y = 10 + (k / 40) * 15;
    s.push_back(move(x, y));
    s.push_back(press(FL_LEFT_MOUSE, x, y));
    s.push_back(release(x, y));
  }
  drive(std::move(s));
  std::vector<int> pts(2 * POLYLINE_ROW, -1);
  int status = -7, count = -7;
  pick_screen_polyline(pts.data(), status, count);
  EXPECT_FALSE(g_gave_up);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(count, 1000);
  EXPECT_EQ(pts[999], 10 + (999 % 40) * 15);
  EXPECT_EQ(pts[POLYLINE_ROW + 999], 10 + (999 / 40) * 15);
  EXPECT_EQ(g_next, g_steps.size() - 1) << "ended at the 999th press, before its release";
}

TEST_F(ScreenInteractionGui, ClickOrDoubleIgnoresClicksOnTheEdge) {
  drive({[] {
           at(0, 40);  // the view's edge pixel
           Fl::e_keysym = FL_Button + FL_LEFT_MOUSE;
           Fl::e_state = FL_BUTTON1;
           Fl::handle(FL_PUSH, MAINWIN);
           Fl::e_is_click = 1;
         },
         release(0, 40),
         [] {
           at(60, 70);
           Fl::e_keysym = FL_Button + FL_MIDDLE_MOUSE;
           Fl::e_state = FL_BUTTON2;
           Fl::handle(FL_PUSH, MAINWIN);
           Fl::e_is_click = 1;
         }});
  int p[3] = {0, 0, 0};
  wait_view_click_or_double(p);
  EXPECT_EQ(std::vector<int>({p[0], p[1], p[2]}), std::vector<int>({60, 70, 2}));

  drive({release(60, 70), [] {
           at(80, 90);
           Fl::e_clicks = 1;
         }});
  wait_view_click_or_double(p);
  EXPECT_EQ(std::vector<int>({p[0], p[1], p[2]}), std::vector<int>({80, 90, 9}));
  EXPECT_EQ(Fl::event_clicks(), 0);
}

// ---------------------------------------------------------------------------
// Element selection by a figure drawn on the view (one model unit per
// pixel, y upwards). Shell A lies inside the figures below, shell B half
// inside, the beam far away.

class RegionSelection : public ScreenInteractionGui {
 protected:
  void SetUp() override {
    ScreenInteractionGui::SetUp();
    set_model_workspace_values();
    NNODE = NELEM = NLINE = NSURF = 0;
    NPART = 1;
    PARTON[1] = 1;
    SHOWEL = 1;
    CLIPON = 0;
    IDRAW = -1;
    PICKALT = 0;
    FREEHANDALT = 0;
    reset_elem_type_filter();
    const float axes[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    std::memcpy(VIEWAXES, axes, sizeof axes);
    VIEWWIN[0] = 0;
    VIEWWIN[1] = float(WINPIXW[0]);
    VIEWWIN[2] = 0;
    VIEWWIN[3] = float(WINPIXW[1]);
    a = shell(120, 120, 160, 160);
    b = shell(180, 120, 240, 160);
    beam = element(ELT_BEAM, {node(500, 400), node(560, 400)});
  }
  // A node at view pixel (x, y).
  static int node(int x, int y) {
    const int n = ++NNODE;
    NODXYZ[n][0] = float(x);
    NODXYZ[n][1] = float(WINPIXW[1] - y);
    NODXYZ[n][2] = 0;
    NODEID[n] = n * 100 + 1;
    return n;
  }
  static int element(int type, std::vector<int> nodes) {
    const int e = ++NELEM;
    std::memset(ELEMREC[e], 0, sizeof ELEMREC[e]);
    ELEMREC[e][0] = 100 + e;
    for (std::size_t k = 0; k < nodes.size(); ++k) ELEMREC[e][2 + k] = nodes[k];
    SETELCODE(ELCODE[e], type, 1, int(nodes.size()), 0, 0, 0);
    return e;
  }
  static int shell(int x0, int y0, int x1, int y1) {
    return element(ELT_SHELL, {node(x0, y0), node(x1, y0), node(x1, y1), node(x0, y1)});
  }
  // Runs the selection of `kind` on the steps; the elements chosen, or
  // {-1} when the selection returned -1.
  std::vector<int> select(int kind, std::vector<Step> steps) {
    drive(std::move(steps));
    std::vector<int> list(ELEM_SLOTS + 1, 0);
    int count = -7;
    const int colour_mode = 1;
    const int r = select_elems_in_region(colour_mode, count, list.data(), kind);
    stop_driving();
    EXPECT_FALSE(g_gave_up);
    if (r == -1) {
      EXPECT_EQ(count, 0);
      return {-1};
    }
    EXPECT_EQ(r, 1);
    return std::vector<int>(list.begin(), list.begin() + std::max(count, 0));
  }
  static std::string selected_message(int n) {
    char text[1024];
    get_msg_text(101999, text);
    std::string t = text;
    t.replace(t.find("%V"), 2, std::to_string(n));
    return t;
  }
  int a = 0, b = 0, beam = 0;
};

TEST_F(RegionSelection, RectangleTakesWhollyInsideElementsOrWithAltThoseReachingIn) {
  const std::vector<int> inside =
      select(1, {press(FL_LEFT_MOUSE, 100, 100), move(200, 180, FL_BUTTON1), release(200, 180)});
  EXPECT_EQ(inside, std::vector<int>{a});
  EXPECT_EQ(last_message(), selected_message(1));
  const std::vector<int> reaching = select(
      1, {press(FL_LEFT_MOUSE, 100, 100), move(200, 180, FL_BUTTON1), release(200, 180, FL_ALT)});
  EXPECT_EQ(reaching, (std::vector<int>{a, b}));
  EXPECT_EQ(last_message(), selected_message(2));
}

TEST_F(RegionSelection, LassoAndPolylineEncloseTheirElements) {
  install_view_gesture_services();
  // A lasso dragged around shell A and half of shell B.
  EXPECT_EQ(select(2, {press(FL_LEFT_MOUSE, 100, 100), move(200, 100, FL_BUTTON1),
                       move(200, 180, FL_BUTTON1), move(100, 180, FL_BUTTON1), release(100, 180)}),
            std::vector<int>{a});
  // A clicked outline around both shells, ended with the middle button.
  std::vector<Step> s;
  click(s, 100, 100);
  click(s, 300, 100);
  click(s, 300, 180);
  click(s, 100, 180);
  s.push_back(move(100, 180));
  s.push_back(press(FL_MIDDLE_MOUSE, 100, 180));
  EXPECT_EQ(select(3, std::move(s)), (std::vector<int>{a, b}));
  EXPECT_EQ(last_message(), selected_message(2));
}

TEST_F(RegionSelection, AnAbortedOrTooShortFigureSelectsNothing) {
  const std::string before = last_message();
  std::vector<Step> s;
  click(s, 100, 100);
  click(s, 300, 100);
  click(s, 300, 180);
  s.push_back(key('a'));
  EXPECT_EQ(select(3, std::move(s)), std::vector<int>{-1});
  std::vector<Step> two;
  click(two, 100, 100);
  click(two, 300, 100);
  two.push_back(move(300, 180));
  two.push_back(press(FL_MIDDLE_MOUSE, 300, 180));
  EXPECT_EQ(select(3, std::move(two)), std::vector<int>{-1});
  EXPECT_EQ(last_message(), before) << "no count is reported";
}

}  // namespace
