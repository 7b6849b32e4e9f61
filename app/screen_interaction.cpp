#include "app/screen_interaction.h"

#include <FL/Fl.H>
#include <FL/gl.h>
#include <FL/x.H>
#include <GL/glx.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/frame_services.h"
#include "app/graphics_view.h"
#include "app/graphics_view_widget.h"
#include "app/main_window.h"
#include "app/messages.h"
#include "app/startup.h"
#include "app/view_flush.h"
#include "app/window_state.h"
#include "edit/selection_services.h"
#include "graphics/graphics.h"
#include "graphics/structures.h"

namespace {
int g_latch_depth = 0;
int g_latch_skip_ctrl[64];
int g_latched[4] = {0, 0, 0, 0};
Fl_Event_Dispatch g_latch_saved[64];

int latch_dispatch(int event, Fl_Window* window) {
  const int d = g_latch_depth > 0 ? std::min(g_latch_depth, 64) - 1 : 0;
  const bool ctrl = Fl::event_state(FL_CTRL) != 0;
  Fl_Event_Dispatch saved = g_latch_saved[d];
  const int r = saved ? saved(event, window) : Fl::handle_(event, window);
  if (event == FL_PUSH && !(ctrl && g_latch_skip_ctrl[d])) {
    if (VIEWLPRESS) g_latched[1] = 1;
    if (VIEWBTN2) g_latched[2] = 1;
    if (VIEWBTN3) g_latched[3] = 1;
  }
  return r;
}
}  // namespace

void begin_view_push_latch(int skip_ctrl) {
  if (g_latch_depth < 64) {
    g_latch_saved[g_latch_depth] = g_latch_depth == 0 ? Fl::event_dispatch() : g_latch_saved[g_latch_depth - 1];
    g_latch_skip_ctrl[g_latch_depth] = skip_ctrl;
  }
  ++g_latch_depth;
  Fl::event_dispatch(latch_dispatch);
  g_latched[1] = g_latched[2] = g_latched[3] = 0;
}

int take_view_push(int button) {
  if (button < 1 || button > 3) return 0;
  int* word = button == 1 ? &VIEWLPRESS : button == 2 ? &VIEWBTN2 : &VIEWBTN3;
  const int pushed = g_latched[button] || *word ? 1 : 0;
  g_latched[button] = 0;
  *word = 0;
  return pushed;
}

void end_view_push_latch() {
  if (g_latch_depth <= 0) return;
  --g_latch_depth;
  if (g_latch_depth == 0) {
    Fl::event_dispatch(g_latch_saved[0]);
  } else if (g_latch_depth < 64) {
    // The outer latch stays installed with its own settings.
    Fl::event_dispatch(latch_dispatch);
  }
  g_latched[1] = g_latched[2] = g_latched[3] = 0;
}

PickStartPoint PICKSTART = {0, 0, 0};

namespace {

constexpr int MSG_NO_POINT_LEFT = 100154;
constexpr std::size_t LOG_LIMIT = 200000;  // figures kept; the oldest half goes beyond
constexpr int CIRCLE_SEGMENTS_MAX = 4096;
constexpr int kNoPress = -1000000;

// ---- Turns of the toolkit -------------------------------------------------

// Presses are latched as they are dispatched: a press and its release often
// arrive in the same turn, and the release clears the view's button words.
Fl_Event_Dispatch g_prev_dispatch = nullptr;
int g_turn_push = 0;  // button of the last press dispatched in this turn
int g_push_root[2] = {0, 0};  // screen position of that press
int g_last_push = 0;  // button of a press in the last turn, 0 none

int watch_dispatch(int event, Fl_Window* window) {
  if (event == FL_PUSH) {
    g_turn_push = Fl::event_button();
    g_push_root[0] = Fl::event_x_root();
    g_push_root[1] = Fl::event_y_root();
  }
  return g_prev_dispatch ? g_prev_dispatch(event, window) : Fl::handle_(event, window);
}

bool view_alive() { return graphics_view && graphics_view->shown(); }

// One turn of the toolkit (at most VIEW_WAIT_SECONDS). Returns the button of
// a press that came during it, 0 when none. Presses delivered straight to
// the view's handler are seen through its press words.
int view_turn() {
  const int l0 = VIEWLPRESS, b1 = VIEWBTN1, b2 = VIEWBTN2, b3 = VIEWBTN3;
  Fl_Event_Dispatch saved = g_prev_dispatch;
  const int saved_push = g_turn_push;
  g_prev_dispatch = Fl::event_dispatch();
  g_turn_push = 0;
  Fl::event_dispatch(watch_dispatch);
  Fl::wait(VIEW_WAIT_SECONDS);
  Fl::event_dispatch(g_prev_dispatch);
  int push = g_turn_push;
  g_prev_dispatch = saved;
  g_turn_push = saved_push;
  if (!push) {
    if ((VIEWLPRESS && !l0) || (VIEWBTN1 && !b1))
      push = FL_LEFT_MOUSE;
    else if (VIEWBTN2 && !b2)
      push = FL_MIDDLE_MOUSE;
    else if (VIEWBTN3 && !b3)
      push = FL_RIGHT_MOUSE;
  }
  g_last_push = push;
  return push;
}

// The view position of the last turn: where its press was, else where the
// cursor is.
void turn_position(int push_seen_by_dispatch, int& x, int& y) {
  if (push_seen_by_dispatch && graphics_view) {
    x = g_push_root[0] - graphics_view->x_root();
    y = g_push_root[1] - graphics_view->y_root();
    return;
  }
  get_view_mouse_pos(x, y);
}

void view_size(int& w, int& h) {
  w = WINPIXW[0];
  h = WINPIXW[1];
}

// The button held by the toolkit's state: 1 left, 2 middle, 3 right, 0 none
// (the lowest wins when several are held).
int held_button() {
  int s = Fl::event_state();
  if (s & FL_BUTTON1) return 1;
  if (s & FL_BUTTON2) return 2;
  if (s & FL_BUTTON3) return 3;
  return 0;
}

// Clamps into the view and pulls the cursor back when it was outside.
void clamp_and_pull_back(int& x, int& y) { warp_view_cursor(x, y); }

// ---- Inverting drawing ----------------------------------------------------

std::vector<XorFigure> g_log;
bool g_xor_mode = false;
bool g_dc_taken = false;
void* g_dc = nullptr;  // the GL context remembered by begin_xor_drawing

void log_figure(XorFigure&& f) {
  if (g_log.size() >= LOG_LIMIT) g_log.erase(g_log.begin(), g_log.begin() + LOG_LIMIT / 2);
  g_log.push_back(std::move(f));
}

// Draws the segments into the front buffer of the view, inverting while the
// inverting mode is on. All GL state touched is put back afterwards.
void paint_segments(const std::vector<XorSegment>& segs) {
  if (segs.empty() || !view_alive() || !graphics_view->visible_r()) return;
  graphics_view->make_current();
  gfx_check_gl_context();
  g_dc = static_cast<void*>(glXGetCurrentContext());
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glViewport(0, 0, graphics_view->pixel_w(), graphics_view->pixel_h());
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(0.0, double(graphics_view->w()), double(graphics_view->h()), 0.0, -1.0, 1.0);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
  glDisable(GL_BLEND);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_FOG);
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_LINE_STIPPLE);
  glDisable(GL_LINE_SMOOTH);
  glLineWidth(1.0f);
  glDrawBuffer(GL_FRONT);
  if (g_xor_mode) {
    glEnable(GL_COLOR_LOGIC_OP);
    glLogicOp(GL_INVERT);
  }
  glColor3f(1.0f, 1.0f, 1.0f);
  glBegin(GL_LINES);
  for (const XorSegment& s : segs) {
    glVertex2f(float(s.x1) + 0.5f, float(s.y1) + 0.5f);
    glVertex2f(float(s.x2) + 0.5f, float(s.y2) + 0.5f);
  }
  glEnd();
  glFlush();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glPopAttrib();
}

void draw_figure(int kind, int x1, int y1, int x2, int y2, std::vector<XorSegment>&& segs) {
  if (segs.empty()) return;
  paint_segments(segs);
  log_figure({kind, x1, y1, x2, y2, g_xor_mode ? 1 : 0, std::move(segs)});
}

// ---- Start of the picks ---------------------------------------------------

// The start point of a pick: PICKSTART when valid, else the next left press
// (clamped into the view). Then inverting drawing begins. false when the
// view went away while waiting.
bool take_start_point(int& x, int& y) {
  set_busy_lamp();
  if (PICKSTART.valid) {
    x = PICKSTART.x;
    y = PICKSTART.y;
    clamp_and_pull_back(x, y);
  } else {
    int p[3] = {0, 0, 0};
    for (;;) {
      if (!view_alive()) return false;
      wait_view_event_pos(p);
      clamp_and_pull_back(p[0], p[1]);
      PICKSTART.x = p[0];
      PICKSTART.y = p[1];
      if (p[2] == 1) break;
    }
    x = p[0];
    y = p[1];
  }
  begin_xor_drawing();
  set_xor_mode();
  return true;
}

void end_pick() {
  restore_draw_mode();
  PICKSTART.valid = 0;
  VIEWBTNDOWN = 0;
  set_ready_lamp();
  reset_pick_state();
}

void draw_rubber(int mode, int sx, int sy, int ex, int ey) {
  if (mode == XOR_CIRCLE)
    draw_xor_circle(sx, sy, ex, ey);
  else if (mode == XOR_LINE)
    draw_xor_line(sx, sy, ex, ey);
  else
    draw_xor_rect(sx, sy, ex, ey);
}

// Circle, line and rectangle: the figure follows the cursor while the
// button is held.
void drag_figure(int kind, int& x0, int& y0, int& x1, int& y1) {
  int sx = 0, sy = 0;
  if (!take_start_point(sx, sy)) {
    x0 = y0 = x1 = y1 = 0;
    PICKALT = 0;
    end_pick();
    return;
  }
  int ex = sx, ey = sy;
  int p[3] = {sx, sy, 0};
  for (;;) {
    if (!view_alive()) {
      p[0] = ex;
      p[1] = ey;
      break;
    }
    poll_view_mouse_pos(p);
    if (!is_xor_dc_current()) begin_xor_drawing();
    clamp_and_pull_back(p[0], p[1]);
    if (VIEWBTNDOWN == 0) break;
    if (p[0] == ex && p[1] == ey) continue;  // nothing moved: the figure stays
    draw_rubber(kind, sx, sy, ex, ey);
    draw_rubber(kind, sx, sy, p[0], p[1]);
    ex = p[0];
    ey = p[1];
  }
  PICKALT = Fl::event_state(FL_ALT) ? 1 : 0;
  x0 = sx;
  y0 = sy;
  x1 = p[0];
  y1 = p[1];
  end_pick();
}

}  // namespace

// ---- Waiting and reading the mouse ---------------------------------------

void get_view_mouse_pos(int& x, int& y) {
  x = Fl::event_x_root();
  y = Fl::event_y_root();
  if (graphics_view) {
    x -= graphics_view->x_root();
    y -= graphics_view->y_root();
  }
}

void wait_view_event_pos(int* point) {
  Fl::e_is_click = 0;
  VIEWLPRESS = 0;
  g_push_root[0] = g_push_root[1] = kNoPress;
  int push = view_turn();
  turn_position(push && g_push_root[0] != kNoPress, point[0], point[1]);
  point[2] = push == FL_LEFT_MOUSE ? 1 : 0;
}

void wait_view_click(int* point) {
  Fl::e_is_click = 0;
  g_push_root[0] = g_push_root[1] = kNoPress;
  int push = view_turn();
  turn_position(push && g_push_root[0] != kNoPress, point[0], point[1]);
  if (!push) {
    point[2] = 0;
  } else {
    int held = held_button();
    if (held) point[2] = held;
  }
  Fl::e_is_click = 0;
}

void wait_view_click_or_double(int* point) {
  for (;;) {
    if (!view_alive()) {
      point[2] = 0;
      return;
    }
    view_turn();
    int x = 0, y = 0;
    get_view_mouse_pos(x, y);
    int code = 0;
    if (Fl::event_clicks() != 0) code = 9;
    if (Fl::event_is_click() && VIEWMOUSEEVT == 1) {
      int held = held_button();
      code = held ? held : 4;
      Fl::e_is_click = 0;
    }
    if (code != 0 && is_in_view(x, y) == 1) {
      if (code == 9) Fl::e_clicks = 0;  // taken: the next wait needs a new one
      point[0] = x;
      point[1] = y;
      point[2] = code;
      return;
    }
  }
}

void poll_view_mouse_pos(int* point) {
  view_turn();
  get_view_mouse_pos(point[0], point[1]);
  point[2] = 0;
}

int frame::is_in_view(int x, int y) {
  int w = 0, h = 0;
  view_size(w, h);
  return x > 0 && x < w && y > 0 && y < h ? 1 : -1;
}

int is_msg_point_in_view() {
  if (!graphics_view) return 1;
  int x = Fl::event_x_root() - graphics_view->x_root();
  int y = Fl::event_y_root() - graphics_view->y_root();
  return x > 0 && x < graphics_view->w() && y > 0 && y < graphics_view->h() ? -1 : 1;
}

// ---- Cursor and display ---------------------------------------------------

void set_view_cursor_pos(int x, int y) {
  if (!view_alive()) return;
  XWarpPointer(fl_display, None, fl_xid(graphics_view), 0, 0, 0, 0, x, y);
  XFlush(fl_display);
}

void set_view_cursor_pos2(int x, int y) { set_view_cursor_pos(x, y); }

void warp_view_cursor(int& x, int& y) {
  int w = 0, h = 0;
  view_size(w, h);
  if (w < 2 || h < 2) return;  // no view yet: nothing to clamp into
  int cx = x < 1 ? 1 : (x > w - 1 ? w - 1 : x);
  int cy = y < 1 ? 1 : (y > h - 1 ? h - 1 : y);
  if (cx == x && cy == y) return;
  x = cx;
  y = cy;
  set_view_cursor_pos(x, y);
}

void frame::flush_display() { Fl::flush(); }

void frame::check_events() { Fl::check(); }

void frame::redraw_frame() {
  if (FLUSHHOLD) return;
  if (MAINWIN) MAINWIN->redraw();
  if (graphics_view) graphics_view->redraw();
  Fl::flush();
}

void reset_pick_state() {
  Fl::e_is_click = 0;
  VIEWBTN1 = VIEWBTN2 = VIEWBTN3 = 0;
  VIEWLPRESS = 0;
}

void frame::reset_pick_state_f() { reset_pick_state(); }

// ---- Inverting drawing ----------------------------------------------------

void begin_xor_drawing() {
  g_dc_taken = true;
  g_dc = nullptr;
  if (view_alive()) {
    graphics_view->make_current();
    gfx_check_gl_context();
    g_dc = static_cast<void*>(glXGetCurrentContext());
  }
}

int is_xor_dc_current() {
  if (!g_dc_taken) return 0;
  return static_cast<void*>(glXGetCurrentContext()) == g_dc ? 1 : 0;
}

void set_xor_mode() { g_xor_mode = true; }

void restore_draw_mode() { g_xor_mode = false; }

void draw_xor_line(int x1, int y1, int x2, int y2) {
  if (x1 == x2 && y1 == y2) return;
  draw_figure(XOR_LINE, x1, y1, x2, y2, {{x1, y1, x2, y2}});
}

void draw_xor_rect(int x1, int y1, int x2, int y2) {
  draw_figure(XOR_RECT, x1, y1, x2, y2, xor_rect_segments(x1, y1, x2, y2));
}

void draw_xor_circle(int cx, int cy, int px, int py) {
  const double dx = double(px) - cx, dy = double(py) - cy;
  const double r = std::sqrt(dx * dx + dy * dy);
  draw_figure(XOR_CIRCLE, cx, cy, px, py, xor_circle_segments(cx, cy, r, WINPIXW[1]));
}

std::vector<XorSegment> xor_rect_segments(int x1, int y1, int x2, int y2) {
  std::vector<XorSegment> s;
  if (y1 != y2) s.push_back({x1, y1, x1, y2});
  if (x1 != x2) s.push_back({x1, y2, x2, y2});
  if (y1 != y2) s.push_back({x2, y2, x2, y1});
  if (x1 != x2) s.push_back({x2, y1, x1, y1});
  return s;
}

int xor_circle_segment_count(double r, int view_height) {
  if (r < 0.1) return 0;
  const double h = view_height > 0 ? double(view_height) : 1.0;
  const double k = std::floor(512.0 * r / h);
  double n = 4.0 * (1.0 + std::floor(k / 4.0));
  if (n > CIRCLE_SEGMENTS_MAX) n = CIRCLE_SEGMENTS_MAX;
  return int(n);
}

std::vector<XorSegment> xor_circle_segments(int cx, int cy, double r, int view_height) {
  std::vector<XorSegment> s;
  const int n = xor_circle_segment_count(r, view_height);
  if (n == 0) return s;
  s.reserve(std::size_t(n));
  const double step = 2.0 * std::numbers::pi / n;
  int px = cx + int(std::floor(r)), py = cy;
  double a = 0.0;
  for (int k = 1; k <= n; ++k) {
    a += step;
    int x = cx + int(std::trunc(std::cos(a) * r));
    int y = cy + int(std::trunc(std::sin(a) * r));
    s.push_back({px, py, x, y});
    px = x;
    py = y;
  }
  return s;
}

const std::vector<XorFigure>& xor_figure_log() { return g_log; }
void clear_xor_figure_log() { g_log.clear(); }

// ---- Picks ----------------------------------------------------------------

void pick_screen_circle(int& x0, int& y0, int& x1, int& y1) {
  drag_figure(XOR_CIRCLE, x0, y0, x1, y1);
}

void pick_screen_circle_pts(int* centre, int* edge) {
  drag_figure(XOR_CIRCLE, centre[0], centre[1], edge[0], edge[1]);
}

void frame::pick_screen_line_or_rect(const int& mode, int& x0, int& y0, int& x1, int& y1) {
  drag_figure(mode == 0 ? XOR_LINE : XOR_RECT, x0, y0, x1, y1);
}

void frame::pick_screen_polyline(int* points, int& status, int& count) {
  status = 0;
  count = 0;
  int sx = 0, sy = 0;
  if (!take_start_point(sx, sy)) {
    status = PICK_ABORTED;
    end_pick();
    return;
  }
  int* px = points;
  int* py = points + POLYLINE_ROW;
  px[0] = sx;
  py[0] = sy;
  int n = 1;
  int Px = sx, Py = sy;  // last fixed point
  int Rx = sx, Ry = sy;  // end of the rubber band
  bool ready = false;
  int m[3] = {sx, sy, 0};
  for (;;) {
    if (!view_alive()) {
      status = PICK_ABORTED;
      count = 0;
      break;
    }
    wait_view_event_pos(m);
    clamp_and_pull_back(m[0], m[1]);
    if (!is_xor_dc_current()) begin_xor_drawing();
    // A press in this turn counts as held even when its release came in
    // the same turn (a quick click).
    const int key = Fl::event_key();
    const int s = Fl::event_state();
    const bool left = (s & FL_BUTTON1) || g_last_push == FL_LEFT_MOUSE;
    const bool middle = (s & FL_BUTTON2) || g_last_push == FL_MIDDLE_MOUSE;
    const bool right = (s & FL_BUTTON3) || g_last_push == FL_RIGHT_MOUSE;
    if (key == 'a') {
      status = PICK_ABORTED;
      count = 0;
      break;
    }
    if (key == 'd') {
      count = n;
      break;
    }
    if (key == 'r' || (right && !left && !middle)) {
      if (!ready) continue;
      ready = false;
      if (n > 1) {
        draw_xor_line(Px, Py, Rx, Ry);
        draw_xor_line(px[n - 2], py[n - 2], px[n - 1], py[n - 1]);
        --n;
        Px = px[n - 1];
        Py = py[n - 1];
        draw_xor_line(Px, Py, m[0], m[1]);
        Rx = m[0];
        Ry = m[1];
        continue;
      }
      ring_bell();
      print_msg(MSG_NO_POINT_LEFT, "");
      count = 0;
      break;
    }
    if (left) {
      if (!ready) continue;
      ready = false;
      draw_xor_line(Px, Py, Rx, Ry);
      px[n] = m[0];
      py[n] = m[1];
      if (n < POLYLINE_MAX - 1) {
        draw_xor_line(px[n - 1], py[n - 1], m[0], m[1]);
        ++n;
        Px = Rx = m[0];
        Py = Ry = m[1];
        continue;
      }
      count = POLYLINE_MAX;
      break;
    }
    if (middle) {
      if (!ready) continue;
      count = n;
      break;
    }
    // No button and no special key: the band follows the cursor.
    if (!ready || m[0] != Rx || m[1] != Ry) {
      draw_xor_line(Px, Py, Rx, Ry);
      draw_xor_line(Px, Py, m[0], m[1]);
      Rx = m[0];
      Ry = m[1];
    }
    ready = true;
  }
  end_pick();
}

// ---- Services for the gesture routines ------------------------------------

namespace {

int gesture_event(ViewGestureEvent& ev) {
  if (!view_alive()) return -1;
  int p[3] = {0, 0, 0};
  wait_view_event_pos(p);
  ev.x = p[0];
  ev.y = p[1];
  ev.key = Fl::event_key();
  ev.held = VIEWBTNDOWN ? 1 : 0;
  ev.alt = Fl::event_state(FL_ALT) ? 1 : 0;
  ev.left_press = p[2];
  return 0;
}

void gesture_warp(int x, int y) { set_view_cursor_pos(x, y); }

void gesture_pixel_to_view(float px, float py, float& vx, float& vy) { pixel_to_view(px, py, vx, vy); }

void gesture_begin() {
  begin_xor_drawing();
  set_xor_mode();
}

void gesture_segment(int x0, int y0, int x1, int y1) { draw_xor_line(x0, y0, x1, y1); }

}  // namespace

void install_view_gesture_services() {
  EDITVIEW.next_view_event = gesture_event;
  EDITVIEW.warp_cursor = gesture_warp;
  EDITVIEW.pixel_to_view = gesture_pixel_to_view;
  EDITVIEW.begin_invert_drawing = gesture_begin;
  EDITVIEW.invert_segment = gesture_segment;
  EDITVIEW.end_invert_drawing = restore_draw_mode;
  EDITVIEW.reset_pick_wait = reset_pick_state;
}
