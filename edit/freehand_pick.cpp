#include "edit/freehand_pick.h"

#include <cstdlib>

#include "base/view.h"
#include "base/busy.h"
#include "graphics/graphics.h"

int FREEHANDALT = 0;

namespace {

constexpr int KEY_ABORT = 'a';
constexpr int KEY_MIDDLE = VIEWKEY_BUTTON + 2;
constexpr int KEY_RIGHT = VIEWKEY_BUTTON + 3;

// Ends a gesture: the view's press and button flags and the pick wait are
// cleared, the lamp goes back to ready.
void end_gesture() {
  VIEWLPRESS = 0;
  VIEWBTNDOWN = 0;
  set_ready_lamp();
  EDITVIEW.reset_pick_wait();
}

// The current shell of a drag: its outline projected onto the view plane.
struct ShellOutline {
  int n = 0;  // 0: no current shell
  float x[4] = {0, 0, 0, 0}, y[4] = {0, 0, 0, 0};

  void set(int e) {
    n = 0;
    if (ELTYPE(ELCODE[e]) != ELT_SHELL) return;
    int nn = ELNNODE(ELCODE[e]);
    if (nn < 3 || nn > 4) return;
    for (int i = 0; i < nn; ++i) {
      int a = ELEMREC[e][2 + i];
      if (a < 1 || a > NODE_SLOTS) return;
      const float* p = NODXYZ[a];
      x[i] = VIEWAXES[0][0] * p[0] + VIEWAXES[0][1] * p[1] + VIEWAXES[0][2] * p[2];
      y[i] = VIEWAXES[1][0] * p[0] + VIEWAXES[1][1] * p[1] + VIEWAXES[1][2] * p[2];
    }
    n = nn;
  }

  bool contains(float px, float py) const {
    if (n == 0) return false;
    bool in = false;
    for (int i = 0, j = n - 1; i < n; j = i++) {
      if ((y[i] > py) == (y[j] > py)) continue;
      float cx = x[i] + (py - y[i]) * (x[j] - x[i]) / (y[j] - y[i]);
      if (cx <= px) in = !in;
    }
    return in;
  }
};

}  // namespace

int clamp_view_pixel(int& x, int& y) {
  int w = WINPIXW[0], h = WINPIXW[1];
  if (w < 2 || h < 2) return 0;
  int cx = x < 1 ? 1 : (x > w - 1 ? w - 1 : x);
  int cy = y < 1 ? 1 : (y > h - 1 ? h - 1 : y);
  if (cx == x && cy == y) return 0;
  x = cx;
  y = cy;
  EDITVIEW.warp_cursor(x, y);
  return 1;
}

void pick_screen_polygon(int* xy, int& code, int& count) {
  count = 0;
  code = 0;
  set_busy_lamp();
  ViewGestureEvent ev;
  int x0 = 0, y0 = 0;
  bool started = true;
  if (VIEWLPRESS) {
    x0 = int(VIEWCURXY[0]);
    y0 = int(VIEWCURXY[1]);
  } else {
    started = false;
    while (EDITVIEW.next_view_event(ev) == 0) {
      if (ev.left_press) {
        x0 = ev.x;
        y0 = ev.y;
        FREEHANDALT = ev.alt;
        started = true;
        break;
      }
    }
  }
  if (!started) {
    end_gesture();
    return;
  }
  clamp_view_pixel(x0, y0);
  VIEWCURXY[0] = float(x0);
  VIEWCURXY[1] = float(y0);

  int stored = 1;
  xy[0] = x0;
  xy[FREEHAND_ROW] = y0;
  int px = x0, py = y0;
  EDITVIEW.begin_invert_drawing();
  for (;;) {
    if (EDITVIEW.next_view_event(ev) != 0) {  // the view went away: cancelled
      count = 0;
      break;
    }
    FREEHANDALT = ev.alt;
    int x = ev.x, y = ev.y;
    clamp_view_pixel(x, y);
    EDITVIEW.invert_segment(px, py, x, y);
    if (!ev.held) {
      count = stored;
      break;
    }
    int lx = xy[stored - 1], ly = xy[FREEHAND_ROW + stored - 1];
    if (std::abs(x - lx) + std::abs(y - ly) > FREEHAND_STEP) {
      xy[stored] = x;
      xy[FREEHAND_ROW + stored] = y;
      ++stored;
      if (stored >= FREEHAND_MAX) {
        EDITVIEW.invert_segment(xy[0], xy[FREEHAND_ROW], x, y);
        count = FREEHAND_MAX;
        break;
      }
    }
    if (ev.key == KEY_ABORT) {
      code = 65;
      count = 0;
      break;
    }
    if (ev.key == KEY_MIDDLE) {
      count = stored;
      break;
    }
    if (ev.key == KEY_RIGHT) {
      count = 0;
      break;
    }
    px = x;
    py = y;
  }
  EDITVIEW.end_invert_drawing();
  end_gesture();
}

void pick_freehand_polygon(int* xy, int& code, int& count) { pick_screen_polygon(xy, code, count); }
void pick_freehand_outline(int* xy, int& code, int& count) { pick_screen_polygon(xy, code, count); }

int screen_polygon_inside(const int* xy, const int& n, const float& px, const float& py) {
  if (!xy || n < 3) return -1;
  bool in = false;
  for (int i = 0, j = n - 1; i < n; j = i++) {
    float xi = float(xy[i]), yi = float(xy[FREEHAND_ROW + i]);
    float xj = float(xy[j]), yj = float(xy[FREEHAND_ROW + j]);
    if ((yi > py) == (yj > py)) continue;
    float cx = xi + (py - yi) * (xj - xi) / (yj - yi);
    if (cx <= px) in = !in;
  }
  return in ? 1 : -1;
}

void drag_pick_elems(const int& mode, int& count, int* list, const float& x, const float& y,
                     int& lastid, const int& capacity) {
  count = 0;
  ShellOutline shell;
  // Appends e when the type filter lets it through: true when taken.
  auto take = [&](int e) {
    if (e < 1 || e > NELEM || EDITVIEW.elem_type_filtered(ELTYPE(ELCODE[e])) == 1) return false;
    if (count < capacity) list[count++] = e;
    if (mode == 1) {
      EDITVIEW.set_part_colour(PARTCAP);
      EDITVIEW.draw_elem_outline(e);
    } else {
      EDITVIEW.draw_elem_part_colour(e);
    }
    lastid = ELEMREC[e][0];
    shell.set(e);
    return true;
  };
  take(EDITVIEW.elem_at_view_point(x, y));

  set_busy_lamp();
  EDITVIEW.begin_invert_drawing();
  ViewGestureEvent ev;
  int held = VIEWBTNDOWN;
  while (held) {
    if (EDITVIEW.next_view_event(ev) != 0) break;
    held = ev.held;
    if (!held) break;
    int px = ev.x, py = ev.y;
    clamp_view_pixel(px, py);
    float vx = 0, vy = 0;
    EDITVIEW.pixel_to_view(float(px), float(py), vx, vy);
    if (shell.contains(vx, vy)) continue;
    if (!take(EDITVIEW.elem_at_view_point(vx, vy))) shell.n = 0;
  }
  EDITVIEW.end_invert_drawing();
  end_gesture();
}
