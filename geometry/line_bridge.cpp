#include "geometry/line_bridge.h"

#include <cmath>
#include <vector>

#include "base/menus.h"
#include "base/view.h"
#include "dieface/seg_chain.h"
#include "edit/kernel_messages.h"
#include "geometry/bspline_curve.h"
#include "geometry/geometry_base.h"
#include "geometry/point_utils.h"
#include "graphics/model_display.h"
#include "graphics/overlays.h"
#include "graphics/pen.h"
#include "graphics/primitives.h"
#include "graphics/scene.h"
#include "graphics/selection_lists.h"
#include "graphics/view_state.h"
#include "model/lines.h"
#include "model/picking.h"
#include "model/store.h"

namespace {

constexpr int BRIDGE_LINE_PTS = 500;  // points of one bridge line at most
constexpr float TOUCH = 1e-6f;

void draw_picks(int count, const int* lines, const int* points) {
  reset_highlight();
  begin_highlight();
  highlight_lines(count, lines);
  for (int k = 0; k < count; ++k) {
    float p[3];
    get_line_pt_xyz(points[k], p);
    draw_marker(p);
  }
  close_highlight();
  redraw_graphics();
}

// Length along points first..last (line-point indices) from `from` to `to`.
float length_between(int from, int to) {
  float len = 0.0f;
  for (int i = from + 1; i <= to; ++i) {
    float a[3], b[3];
    get_line_pt_xyz(i - 1, a);
    get_line_pt_xyz(i, b);
    len += calc_pt_distance(a, b);
  }
  return len;
}

void gather(int first, int last, bool forward, std::vector<double>* co) {
  for (int k = 0; k <= last - first; ++k) {
    float p[3];
    get_line_pt_xyz(forward ? first + k : last - k, p);
    for (int d = 0; d < 3; ++d) co[d].push_back(p[d]);
  }
}

// Appends the collected points as lines of at most BRIDGE_LINE_PTS points.
void store_bridge(int part, const std::vector<float>& pts) {
  const int n = int(pts.size() / 3);
  for (int s = 0; s < n; s += BRIDGE_LINE_PTS) {
    const int m = n - s < BRIDGE_LINE_PTS ? n - s : BRIDGE_LINE_PTS;
    add_line(part, m, pts.data() + 3 * s, 1);
  }
}

// One pass of the command: false when the picks were cancelled.
bool bridge_pass() {
  const int before = NLINE;
  int lines[2] = {0, 0}, points[2] = {0, 0};
  const bool picked = pick_two_line_pts(lines, points) == 2;
  const int after = NLINE;
  int part = 0;
  std::vector<float> bridge;
  if (picked) {
    int f1 = 0, l1 = 0, f2 = 0, l2 = 0;
    if (lines[0] >= 1 && lines[1] >= 1) {
      get_line_pt_range(lines[0], f1, l1);
      get_line_pt_range(lines[1], f2, l2);
    }
    if (lines[0] >= 1 && lines[1] >= 1 && l1 >= f1 && l2 >= f2) {
      part = get_line_part(lines[0]);
      float a0[3], a1[3], b0[3], b1[3];
      get_line_pt_xyz(f1, a0);
      get_line_pt_xyz(l1, a1);
      get_line_pt_xyz(f2, b0);
      get_line_pt_xyz(l2, b1);
      const bool touch = calc_pt_distance(a0, b0) <= TOUCH || calc_pt_distance(a0, b1) <= TOUCH ||
                         calc_pt_distance(a1, b0) <= TOUCH || calc_pt_distance(a1, b1) <= TOUCH;
      if (!touch) {
        std::vector<double> co[3];
        // First line: its end nearer the pick faces the second line.
        const bool first_forward = length_between(points[0], l1) < length_between(f1, points[0]);
        gather(f1, l1, first_forward, co);
        float start[3], end[3];
        get_line_pt_xyz(first_forward ? l1 : f1, start);
        const bool second_forward = length_between(points[1], l2) > length_between(f2, points[1]);
        gather(f2, l2, second_forward, co);
        get_line_pt_xyz(second_forward ? f2 : l2, end);
        NurbsCurve curve;
        init_bspl_curve(&curve);
        if (interpolate_cubic_bspl_curve(&curve, co[0].data(), co[1].data(), co[2].data(),
                                         int(co[0].size())) >= 0) {
          ChainSeg* chain = curve_to_seg_chain(&curve, 1);
          bool on = false;
          for (ChainSeg* s = chain; s; s = s->next) {
            if (!on) {
              if (calc_pt_distance(s->p1, start) > TOUCH) continue;
              on = true;
            } else if (calc_pt_distance(s->p1, end) <= TOUCH) {
              break;
            }
            bridge.insert(bridge.end(), s->p1, s->p1 + 3);
          }
          // A start that is not on the chain gives no bridge.
          if (on) bridge.insert(bridge.end(), end, end + 3);
          free_seg_chain(chain);
        }
        free_bspl_curve(&curve);
      }
    }
  }
  // Lines made during the picks never outlive the pass.
  if (after > before) {
    for (int l = before + 1; l <= after; ++l) delete_line(l, 0);
    compact_lines();
  }
  if (!bridge.empty()) store_bridge(part, bridge);
  if (part >= 1) DRAWPART(part, 2);
  if (picked) redraw_graphics();
  return picked;
}

}  // namespace

int pick_two_line_pts(int* lines, int* points) {
  reset_check_marks();
  begin_highlight();
  const int saved = IDRAW;
  IDRAW = 3;
  int held = 0;
  int result = 2;
  while (held < 2) {
    kernel_msg(103982);
    kernel_msg(103983);
    int line = 0, value = 0, status = 0;
    pick_line_point_menu(line, value, status);
    if (status == 0) {
      result = -1;
      break;
    }
    if (status == 1 || status == 2) {
      lines[held] = line;
      points[held] = value;
      ++held;
      draw_picks(held, lines, points);
    } else if (status == -1) {
      if (held == 0) {
        kernel_msg(101678);
      } else {
        --held;
        draw_picks(held, lines, points);
      }
    }
  }
  end_highlight();
  IDRAW = saved;
  redraw_graphics();
  return result;
}

void bridge_lines_cmd() {
  lock_menus(0);
  while (bridge_pass()) {
  }
  lock_menus(1);
}

int pick_one_line(int& line, int& second, int& last, int& part) {
  kernel_msg(100929);
  IDRAW = 2;
  int picked = -1, status = 0;
  select_one_line(picked, status);
  IDRAW = -1;
  if (status == 0) {
    kernel_msg(101157);
    redraw_graphics();
    return -1;
  }
  if (picked <= 0) {
    kernel_msg(100929);
    redraw_graphics();
    return -1;
  }
  int first = 0;
  get_line_pt_range(picked, first, last);
  line = picked;
  second = first + 1;
  part = get_line_part(picked);
  return 0;
}

int pick_nearest_list_pt(const DynArray* x, const DynArray* y, const DynArray* z, double* point,
                         double& value, const double* values) {
  int answer = 1;
  draw_menu_f(39, answer);
  if (answer == -1 || answer == -3) return -1;
  if (answer == 1 && PICKXY[0] == 0.0f && PICKXY[1] == 0.0f) {
    int cx = 0, cy = 0;
    get_view_cursor_pos(cx, cy);
    float px = float(cx), py = float(cy);
    pixel_to_view(px, py, PICKXY[0], PICKXY[1]);
  }
  const int n = get_dyn_array_count(x);
  double best = 100000.0;
  for (int i = 0; i < n; ++i) {
    const float p[3] = {float(get_dyn_array_double(x, i)), float(get_dyn_array_double(y, i)),
                        float(get_dyn_array_double(z, i))};
    float u = 0.0f, v = 0.0f;
    project_to_view(p, u, v);
    const double dx = std::fabs(double(u) - PICKXY[0]), dy = std::fabs(double(v) - PICKXY[1]);
    const double d = std::sqrt(dx * dx + dy * dy);
    if (dx <= best && dy <= best && d <= best) {
      best = d;
      for (int c = 0; c < 3; ++c) point[c] = p[c];
      if (values) value = values[i];
    }
  }
  return best < 100000.0 ? 0 : -1;
}

void draw_dir_arrow(const double* direction, const double* base) {
  const double width = double(VIEWWIN[1]) - VIEWWIN[0];
  const double pixels = WINPIXW[0] > 0 ? WINPIXW[0] : 1;
  const double len = width * 56.0 / pixels;
  reset_check_marks();
  begin_check_marks();
  SETPARTCOLOR(1000);
  const float b[3] = {float(base[0]), float(base[1]), float(base[2])};
  const float d[3] = {float(len * direction[0]), float(len * direction[1]), float(len * direction[2])};
  float length = float(std::sqrt(double(d[0]) * d[0] + double(d[1]) * d[1] + double(d[2]) * d[2]));
  float unit[3] = {d[0], d[1], d[2]};
  if (length > 0.0f)
    for (float& c : unit) c /= length;
  DRAWARROW(b, unit, length, 1);
  close_struct();
  redraw_graphics();
}
