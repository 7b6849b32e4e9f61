// Dynamic viewing: zoom at a point, pan, rotation about one screen or
// model axis and free rotation, each as a modal loop over the view's mouse
// events, in a model variant and a result-frame variant.
#include "graphics/dynamic_view.h"

#include <cmath>
#include <cstring>

#include "base/busy.h"
#include "base/messages.h"
#include "base/picks.h"
#include "base/view.h"
#include "base/view_events.h"
#include "graphics/overlays.h"
#include "graphics/primitives.h"
#include "graphics/result_frames.h"
#include "graphics/scene.h"
#include "graphics/standard_views.h"
#include "graphics/standins_display.h"
#include "graphics/structures.h"
#include "graphics/view_state.h"
#include "model/kernel_utils.h"
#include "model/store.h"
#include "post/results_display.h"

namespace {

constexpr int MSG_ZOOM_PICK = 100167;
constexpr int MSG_ZOOM_DRAG = 100168;
constexpr int MSG_PAN = 100169;
constexpr int MSG_ROTATE = 100170;
constexpr int MSG_PICK_CENTRE = 104226;

int W() { return WINPIXW[0] > 0 ? WINPIXW[0] : (VIEWPIX[0] > 0 ? VIEWPIX[0] : 1); }
int H() { return WINPIXW[1] > 0 ? WINPIXW[1] : (VIEWPIX[1] > 0 ? VIEWPIX[1] : 1); }
// Pixels per degree: the gauge height H - 20 spans one turn.
double ppd() { return double(H() - 20) / 360.0; }

struct Event {
  int x = 0, y = 0, press = 0;
};

Event next_event() {
  int p[3] = {0, 0, 0};
  VIEWEVENTSVC.wait_view_event_pos(p);
  return {p[0], p[1], p[2]};
}

void warp(int x, int y) { VIEWEVENTSVC.set_view_cursor_pos(x, y); }

// The post display draws the frames itself.
bool post_draws() { return FRAMESON == 1 && FRAMEMODE != 1; }

void model_redraw() {
  if (post_draws())
    draw_result_frame();
  else
    redraw_graphics();
}

void first_picture() {
  if (post_draws())
    draw_overlays();
  else
    redraw_graphics();
}

void frames_redraw() {
  if (FRAMEMODE == 1) redraw_graphics();
}

// One frame of the running animation (kind 1 forward, kind 2 its own
// back-and-forth sequence).
void step_animation(int& step) {
  if (RESULTSETTINGS.frame_kind == 2)
    step_frame_pingpong(step);
  else
    step_frame_cyclic(step);
}

// An overlay of the motion: posted, or its quick-overlay switch set while
// the post display draws the frames.
void show_overlay(int number, int& quick, bool frames) {
  if (frames && FRAMEMODE != 1)
    quick = 1;
  else
    glPostStructure(1, number);
}

void hide_overlay(int number, int& quick, bool frames) {
  if (frames && FRAMEMODE != 1)
    quick = 0;
  else
    glUnPostStructure(1, number);
}

void hook() { view_change_hook(&VIEWAXES[0][0], VIEWWIN, nullptr, nullptr); }

// A structure open at the start of a model rotation is closed for the
// motion and opened again at its end.
struct OpenStructure {
  int open = 0, number = 0;
  void close() {
    if (post_draws()) return;
    int list = 0;
    inquire_open_structure(open, number, list);
    if (open) glCloseStructure();
  }
  void reopen() {
    if (open != 1 || post_draws()) return;
    glOpenStructure(number);
    set_white();
  }
};

// Column-major helpers in double.
void identity(double* m) {
  std::memset(m, 0, 16 * sizeof(double));
  m[0] = m[5] = m[10] = m[15] = 1.0;
}

void mult(const double* a, const double* b, double* r) {
  double t[16];
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      double s = 0;
      for (int k = 0; k < 4; ++k) s += a[k * 4 + row] * b[c * 4 + k];
      t[c * 4 + row] = s;
    }
  std::memcpy(r, t, sizeof t);
}

// The rotation part of a: Gram-Schmidt on its columns, so that a long
// accumulation stays a rotation.
void orthonormalise(double* a) {
  double* x = a;
  double* y = a + 4;
  double* z = a + 8;
  auto norm = [](double* v) {
    const double l = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (l > 0)
      for (int k = 0; k < 3; ++k) v[k] /= l;
  };
  norm(x);
  const double d = x[0] * y[0] + x[1] * y[1] + x[2] * y[2];
  for (int k = 0; k < 3; ++k) y[k] -= d * x[k];
  norm(y);
  z[0] = x[1] * y[2] - x[2] * y[1];
  z[1] = x[2] * y[0] - x[0] * y[2];
  z[2] = x[0] * y[1] - x[1] * y[0];
}

void axis_of(int k, double* u) {
  for (int i = 0; i < 3; ++i) u[i] = VIEWAXES[k][i];
}

const float TRIAD_ORIGIN[3] = {75.0f, 75.0f, 75.0f};

// The view-plane position of a picked centre.
struct Centre {
  float c[3] = {0, 0, 0};
  bool picked = false;
  float u0 = 0, v0 = 0;
  void pick(int x, int y) {
    pick_model_point_at(float(x), float(y), c);
    picked = true;
    u0 = view_plane(c, 0);
    v0 = view_plane(c, 1);
  }
  void from_view() { std::memcpy(c, VIEWCTR, sizeof c); }
};

// End of every rotation: axes read back, the window placed, the depth and
// matrices recomputed, a redraw and the notification.
void end_rotation(const Centre& centre, bool frames) {
  read_back_view_axes();
  if (centre.picked) {
    const float du = view_plane(centre.c, 0) - centre.u0;
    const float dv = view_plane(centre.c, 1) - centre.v0;
    VIEWWIN[0] += du;
    VIEWWIN[1] += du;
    VIEWWIN[2] += dv;
    VIEWWIN[3] += dv;
  } else {
    centre_window_on(centre.c);
  }
  apply_view_change(VIEWWIN[0], VIEWWIN[1], VIEWWIN[2], VIEWWIN[3]);
  if (frames) {
    if (FRAMEMODE == 1)
      redraw_graphics();
    else
      draw_overlays();
  } else {
    model_redraw();
  }
  hook();
}

// Picks the rotation centre: cursor kind 2 at the window centre, events
// until a left press, then `kind` and one more event. The pressed pixel.
Event pick_centre_press(int kind) {
  int k = 2;
  swap_view_cursor(k);
  warp(W() / 2, H() / 2);
  print_msg(MSG_PICK_CENTRE, "");
  Event press;
  for (;;) {
    press = next_event();
    reset_pick_state_f();
    if (press.press) break;
  }
  k = kind;
  swap_view_cursor(k);
  next_event();
  reset_pick_state_f();
  return press;
}

// ---- Zoom -------------------------------------------------------------------

void zoom(bool frames, int* step) {
  set_main_cursor(1);
  print_msg(MSG_ZOOM_PICK, "");
  const int w = W(), h = H();
  warp(w / 2, h / 2);
  int zx = w / 2, zy = h / 2;
  if (VIEWBUTTON == 0) {
    for (;;) {
      if (frames) step_animation(*step);
      const Event e = next_event();
      if (e.press) {
        zx = e.x;
        zy = e.y;
        break;
      }
    }
  }
  show_overlay(STRUCT_CROSS, QCROSSON, frames);
  if (frames) frames_redraw(); else first_picture();
  reset_pick_state_f();
  float px = float(zx), py = float(zy), vx = 0, vy = 0;
  pixel_to_view(px, py, vx, vy);
  const float hw = (VIEWWIN[1] - VIEWWIN[0]) / 2, hh = (VIEWWIN[3] - VIEWWIN[2]) / 2;
  VIEWWIN[0] = vx - hw;
  VIEWWIN[1] = vx + hw;
  VIEWWIN[2] = vy - hh;
  VIEWWIN[3] = vy + hh;
  apply_view_change(VIEWWIN[0], VIEWWIN[1], VIEWWIN[2], VIEWWIN[3]);
  compute_view_depth();
  const float x0 = VIEWWIN[0], x1 = VIEWWIN[1], y0 = VIEWWIN[2], y1 = VIEWWIN[3];
  warp(w / 2, h / 2);
  const int start = h - h / 2;
  if (frames) frames_redraw(); else model_redraw();
  print_msg(MSG_ZOOM_DRAG, "");
  int last = start;
  double factor = 1.0;
  for (;;) {
    if (frames) step_animation(*step);
    const Event e = next_event();
    const int row = h - e.y;
    if (row != last) {
      if (frames) {
        // The frame variant works in single precision.
        factor = double(float(zoom_drag_factor(row, start, h, factor)));
        const float f = float(factor);
        VIEWWIN[0] = (x0 + x1) / 2 - (x1 - x0) / 2 * f;
        VIEWWIN[1] = (x0 + x1) / 2 + (x1 - x0) / 2 * f;
        VIEWWIN[2] = (y0 + y1) / 2 - (y1 - y0) / 2 * f;
        VIEWWIN[3] = (y0 + y1) / 2 + (y1 - y0) / 2 * f;
        frames_redraw();
      } else {
        factor = zoom_drag_factor(row, start, h, factor);
        const double cx = (double(x0) + double(x1)) / 2, rx = (double(x1) - double(x0)) / 2;
        const double cy = (double(y0) + double(y1)) / 2, ry = (double(y1) - double(y0)) / 2;
        VIEWWIN[0] = float(cx - rx * factor);
        VIEWWIN[1] = float(cx + rx * factor);
        VIEWWIN[2] = float(cy - ry * factor);
        VIEWWIN[3] = float(cy + ry * factor);
        model_redraw();
      }
      last = row;
    }
    if (e.press || VIEWBUTTON == 0) break;
  }
  hide_overlay(STRUCT_CROSS, QCROSSON, frames);
  if (frames) frames_redraw(); else model_redraw();
  hook();
}

// ---- Pan --------------------------------------------------------------------

void pan(bool frames, int* step) {
  set_main_cursor(1);
  compute_view_depth();
  const int w = W(), h = H();
  const int cx = w / 2, cy = h / 2;
  warp(cx, cy);
  print_msg(MSG_PAN, "");
  show_overlay(STRUCT_CROSS, QCROSSON, frames);
  if (frames) frames_redraw(); else first_picture();
  const float width = VIEWWIN[1] - VIEWWIN[0], height = VIEWWIN[3] - VIEWWIN[2];
  const float sx = std::fabs(width / float(w)), sy = std::fabs(height / float(h));
  int px = cx, pr = h - cy;
  for (;;) {
    if (frames) step_animation(*step);
    const Event e = next_event();
    if (!frames && cursor_outside_view() == 1) {
      // Endless dragging: back to the centre, the border event dropped.
      warp(cx, cy);
      px = cx;
      pr = h - cy;
      continue;
    }
    const int x = e.x, r = h - e.y;
    if (x != px || r != pr) {
      VIEWWIN[0] -= float(x - px) * sx;
      VIEWWIN[1] = VIEWWIN[0] + width;
      VIEWWIN[2] -= float(r - pr) * sy;
      VIEWWIN[3] = VIEWWIN[2] + height;
      if (frames) frames_redraw(); else model_redraw();
      px = x;
      pr = r;
    }
    if (e.press || VIEWBUTTON == 0) break;
  }
  hide_overlay(STRUCT_CROSS, QCROSSON, frames);
  if (frames) frames_redraw(); else model_redraw();
  hook();
}

// ---- Rotation about one axis ------------------------------------------------

// virtual_axis: u is the model axis; sign the sense of upward travel.
void rotate_single(int axis, bool virtual_axis, bool frames, int* step) {
  if (axis < 1 || axis > 3) return;
  if (!virtual_axis) set_main_cursor(1);
  compute_view_depth();
  OpenStructure open;
  if (!frames) open.close();
  const int w = W(), h = H();
  Centre centre;
  int column = w / 2;
  int start = h - h / 2;
  if (frames) {
    if (HLSTATE == 1) close_highlight();
    show_overlay(STRUCT_GAUGE, QGAUGEON, true);
    column = w - 20;
    const int row0 = int(double(h - 20) / 18.0 * 9.0 + 15.0);
    warp(column, row0);
    start = h - row0;
    centre.from_view();
  } else if (DEFROTCTR == 1) {
    const Event press = pick_centre_press(78);
    centre.pick(press.x, press.y);
    column = press.x;
    start = h - press.y;
  } else {
    centre.from_view();
    warp(w / 2, h / 2);
  }
  print_msg(MSG_ROTATE, "");
  float m0[16];
  std::memcpy(m0, VIEWMAT, sizeof m0);
  if (frames) frames_redraw(); else first_picture();
  double u[3] = {0, 0, 0};
  if (virtual_axis)
    u[axis - 1] = 1.0;
  else
    axis_of(axis - 1, u);
  // Upward travel turns the model clockwise about model z in the model variant.
  const double sense = (virtual_axis && axis == 3 && !frames) ? -1.0 : 1.0;
  const int top_row = 15;
  const int bottom_row = frames ? int(double(h - 20) / 18.0 * 18.0 + 15.0) : h - 9;
  int last = start;
  for (;;) {
    if (frames) step_animation(*step);
    const Event e = next_event();
    const int row = h - e.y;
    if (row != last) {
      const double theta = double(row - start) / ppd();
      if (theta > 180.0) {
        warp(column, bottom_row);
        next_event();
      } else if (theta < -180.0) {
        warp(column, top_row);
        next_event();
      } else if (theta != 180.0 && theta != -180.0) {
        double r[16];
        rotation_about_point(u, sense * theta, centre.c, r);
        mult_view_matrix(m0, r, VIEWMAT);
        rotation_about_point(u, sense * theta, TRIAD_ORIGIN, r);
        mult_view_matrix(m0, r, TRIADMAT);
        if (frames) frames_redraw(); else model_redraw();
        last = row;
      }
    }
    if (e.press) break;
  }
  if (frames) hide_overlay(STRUCT_GAUGE, QGAUGEON, true);
  open.reopen();
  end_rotation(centre, frames);
}

// ---- Free rotation ----------------------------------------------------------

void rotate_free(bool frames, int* step) {
  set_main_cursor(1);
  double acc[16], acc_triad[16];
  identity(acc);
  identity(acc_triad);
  compute_view_depth();
  OpenStructure open;
  if (!frames) open.close();
  const int w = W(), h = H();
  Centre centre;
  int px = w / 2, pr = h - h / 2;
  if (!frames && DEFROTCTR == 1) {
    int x = 0, y = 0;
    if (VIEWBUTTON == 1) {
      get_view_cursor_pos(x, y);
    } else {
      const Event press = pick_centre_press(26);
      x = press.x;
      y = press.y;
    }
    centre.pick(x, y);
    px = x;
    pr = h - y;
  } else {
    centre.from_view();
    warp(w / 2, h / 2);
  }
  if (frames) show_overlay(STRUCT_CROSS, QCROSSON, true);
  print_msg(MSG_ROTATE, "");
  float m0[16];
  std::memcpy(m0, VIEWMAT, sizeof m0);
  if (frames) frames_redraw(); else first_picture();
  VIEWBUTTON = 1;
  double x0[3], y0[3];
  axis_of(0, x0);
  axis_of(1, y0);
  for (;;) {
    if (frames) step_animation(*step);
    const Event e = next_event();
    reset_pick_state_f();
    int x = e.x, r = h - e.y;
    if (x != px || r != pr) {
      const double alpha = double(x - px) / ppd();
      double beta = double(r - pr) / ppd();
      if (!frames) {
        if (std::fabs(beta) >= 360.0) beta = 0.0;
        if (r >= h) {
          warp(x, h);
          r = 0;
        } else if (r <= 0) {
          warp(x, 0);
          r = h;
        }
        if (x <= 0) {
          warp(w - 15, h - r);
          x = w - 15;
        } else if (x >= w - 15) {
          warp(0, h - r);
          x = 0;
        }
      }
      const float origin[3] = {0, 0, 0};
      double ry[16], rx[16], s[16];
      rotation_about_point(y0, alpha, origin, ry);
      rotation_about_point(x0, -beta, origin, rx);
      mult(ry, rx, s);
      mult(s, acc, acc);
      mult(s, acc_triad, acc_triad);
      if (!frames) {
        orthonormalise(acc);
        orthonormalise(acc_triad);
      }
      // T(c) A T(-c).
      double full[16];
      std::memcpy(full, acc, sizeof full);
      for (int i = 0; i < 3; ++i) {
        double ac = 0;
        for (int k = 0; k < 3; ++k) ac += acc[k * 4 + i] * double(centre.c[k]);
        full[12 + i] = double(centre.c[i]) - ac;
      }
      mult_view_matrix(m0, full, VIEWMAT);
      std::memcpy(full, acc_triad, sizeof full);
      for (int i = 0; i < 3; ++i) {
        double ac = 0;
        for (int k = 0; k < 3; ++k) ac += acc_triad[k * 4 + i] * double(TRIAD_ORIGIN[k]);
        full[12 + i] = double(TRIAD_ORIGIN[i]) - ac;
      }
      mult_view_matrix(m0, full, TRIADMAT);
      if (!frames) {
        // The axes of VIEWMAT normalised and written back; the triad takes
        // the same rotation with its depth translation.
        for (int a = 0; a < 3; ++a) {
          float v[3] = {VIEWMAT[a], VIEWMAT[4 + a], VIEWMAT[8 + a]};
          normalize3f(v);
          VIEWMAT[a] = v[0];
          VIEWMAT[4 + a] = v[1];
          VIEWMAT[8 + a] = v[2];
        }
        for (int col = 0; col < 3; ++col)
          for (int row = 0; row < 3; ++row) TRIADMAT[col * 4 + row] = VIEWMAT[col * 4 + row];
        TRIADMAT[14] = VIEWZNF[1] - 200.0f;
      }
      if (frames) frames_redraw(); else model_redraw();
      px = x;
      pr = r;
    }
    if (e.press || VIEWBUTTON == 0) break;
  }
  if (frames) hide_overlay(STRUCT_CROSS, QCROSSON, true);
  open.reopen();
  end_rotation(centre, frames);
}

}  // namespace

double zoom_drag_factor(int row, int start_row, int h, double previous) {
  const double half = double(h / 2 > 0 ? h / 2 : 1);
  const double d = std::abs(row - start_row);
  if (row < start_row) {
    const double f = 1.0 + 10.0 * d / half;
    return f > 11.0 ? previous : f;
  }
  if (row > start_row) {
    const double f = 1.0 - d / half;
    return f <= 0.0 ? 0.0001 : f;
  }
  return 1.0;
}

void rotation_about_point(const double* u, double degrees, const float* c, double* r) {
  const double t = degrees * M_PI / 180.0;
  const double cs = std::cos(t), sn = std::sin(t), k = 1.0 - cs;
  double l = std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
  if (l == 0.0) l = 1.0;
  const double x = u[0] / l, y = u[1] / l, z = u[2] / l;
  identity(r);
  // Column-major: r[col * 4 + row].
  r[0] = cs + x * x * k;
  r[1] = y * x * k + z * sn;
  r[2] = z * x * k - y * sn;
  r[4] = x * y * k - z * sn;
  r[5] = cs + y * y * k;
  r[6] = z * y * k + x * sn;
  r[8] = x * z * k + y * sn;
  r[9] = y * z * k - x * sn;
  r[10] = cs + z * z * k;
  for (int i = 0; i < 3; ++i) {
    double rc = 0;
    for (int j = 0; j < 3; ++j) rc += r[j * 4 + i] * double(c[j]);
    r[12 + i] = double(c[i]) - rc;
  }
}

void mult_view_matrix(const float* m, const double* r, float* out) {
  double a[16], t[16];
  for (int i = 0; i < 16; ++i) a[i] = double(m[i]);
  mult(a, r, t);
  for (int i = 0; i < 16; ++i) out[i] = float(t[i]);
}

void read_back_view_axes() {
  for (int a = 0; a < 3; ++a) {
    float v[3] = {VIEWMAT[a], VIEWMAT[4 + a], VIEWMAT[8 + a]};
    int status = 0;
    float length = 0;
    UNITVEC(v, status, length);
    std::memcpy(VIEWAXES[a], v, sizeof v);
  }
}

void centre_window_on(const float* c) {
  const float u = view_plane(c, 0), v = view_plane(c, 1);
  const float hw = (VIEWWIN[1] - VIEWWIN[0]) / 2, hh = (VIEWWIN[3] - VIEWWIN[2]) / 2;
  VIEWWIN[0] = u - hw;
  VIEWWIN[1] = u + hw;
  VIEWWIN[2] = v - hh;
  VIEWWIN[3] = v + hh;
}

void zoom_at_cursor() { zoom(false, nullptr); }
void pan_by_drag() { pan(false, nullptr); }
void rotate_about_screen_axis(const int& axis) { rotate_single(axis, false, false, nullptr); }
void rotate_about_virtual_axis(const int& axis) { rotate_single(axis, true, false, nullptr); }
void free_rotation() { rotate_free(false, nullptr); }

void frames_zoom_at_cursor(int& step) { zoom(true, &step); }
void frames_pan_by_drag(int& step) { pan(true, &step); }
void frames_rotate_about_screen_axis(const int& axis, int& step) {
  rotate_single(axis, false, true, &step);
}
void frames_rotate_about_virtual_axis(const int& axis, int& step) {
  rotate_single(axis, true, true, &step);
}
void frames_free_rotation(int& step) { rotate_free(true, &step); }

// Every frame's base structure shows the shown parts of that frame and the
// draw beads.
void rebuild_frame_structures() {
  const int n = RESULTSETTINGS.frame_count;
  const int np = NPART < PART_SLOTS ? NPART : PART_SLOTS;
  auto rebuild = [&](int base) {
    if (base == 0) return;
    glDeleteStructure(base);
    glOpenStructure(base);
    for (int p = 1; p <= np; ++p)
      if (PARTON[p] != 0) glExecuteStructure(base + p);
    draw_beads();
    glCloseStructure();
  };
  for (int k = 0; k <= n && k < RESULT_SEQUENCE; ++k) rebuild(RESULTSETTINGS.frame_bases[k]);
  if (RESULTSETTINGS.frame_kind == 2)
    for (int k = 0; k < n && k < RESULT_SEQUENCE; ++k)
      rebuild(RESULTSETTINGS.frame_bases[RESULT_SEQUENCE + k]);
  redraw_graphics();
}
