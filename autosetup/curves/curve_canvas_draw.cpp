// Drawing of the curve canvas: titles, axes with ticks, labels and grid,
// the clipped curve and the edit feedback.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>

#include "autosetup/curves/curve_canvas.h"
#include "autosetup/curves/curve_clipboard.h"
#include "autosetup/curves/curve_data.h"

namespace {

constexpr int kMaxTicks = 201;
constexpr int kMaxSkipped = 200;

// Walks the ticks of one axis from its origin, every n-th labelled and
// every n/2-th (n when n <= 5) long; tick (value, long, labelled) draws one
// and answers false, drawing nothing, for a tick past the window's end.
template <class Tick>
void walk_ticks(double& origin, double& last_label, double lo, double hi, int n, double s, Tick tick) {
  double u = origin;
  last_label = u;
  while (origin > lo) origin -= n * s;
  int major = n > 5 ? n / 2 : n;
  double previous = u;
  int drawn = 0;
  for (int k = 0; previous < hi; ++k) {
    double value = origin + k * s;
    previous = value;
    if (value < lo) {
      if (k + 1 > kMaxSkipped) break;
      continue;
    }
    if (drawn++ >= kMaxTicks) break;
    bool is_long = k % major == 0;
    if (!tick(value, is_long, is_long && k % n == 0)) {
      last_label += n * s;
      break;
    }
    if (is_long) last_label = value;
  }
}

void draw_x_ticks(CurveViewState& v, const CePtrList& points, const CurvePainter& p) {
  int n = v.xinterval;
  double s = v.xstep;
  for (CePtrNode* node = points.head(); node; node = node->next) {
    if (std::fabs(static_cast<const CePoint2d*>(node->data)->x) >= 1e-12) continue;
    if (v.xmin <= 0 && 0 <= v.xmax) {
      v.xorigin = 0;
      if (v.xmin < 0)
        while (v.xorigin > v.xmin) v.xorigin -= n * s;
    }
    break;
  }
  walk_ticks(v.xorigin, v.xlast_label, v.xmin, v.xmax, n, s, [&](double value, bool is_long, bool labelled) {
    int px = int(v.left + (v.right - v.left) / (v.xmax - v.xmin) * (value - v.xmin));
    if (px > v.right) return false;
    int end = v.bottom + (is_long ? v.margin / 4 : v.margin / 8);
    if (labelled) {
      char label[32];
      format_axis_label(value, label, sizeof label);
      p.color(p.context, CV_BLACK);
      p.text(p.context, label, px - p.text_width(p.context, label) / 2, end + p.font_height);
    }
    if (is_long && px != v.left) {
      p.color(p.context, CV_GRAY);
      p.line(p.context, px, v.bottom, px, v.top);
    }
    p.color(p.context, CV_RED);
    p.line(p.context, px, v.bottom, px, end);
    return true;
  });
}

void draw_y_ticks(CurveViewState& v, const CurvePainter& p) {
  walk_ticks(v.yorigin, v.ylast_label, v.ymin, v.ymax, v.yinterval, v.ystep,
             [&](double value, bool is_long, bool labelled) {
               int py = int(v.bottom + (v.top - v.bottom) / (v.ymax - v.ymin) * (value - v.ymin));
               if (py < v.top) return false;
               int end = v.left - (is_long ? v.margin / 4 : v.margin / 8);
               if (labelled) {
                 char label[32];
                 format_axis_label(value, label, sizeof label);
                 int w = p.text_width(p.context, label);
                 p.color(p.context, CV_BLACK);
                 p.text(p.context, label, w > v.margin ? v.left - v.margin : v.left - v.margin / 2 - w / 2, py);
               }
               if (is_long && py != v.bottom) {
                 p.color(p.context, CV_GRAY);
                 p.line(p.context, v.left, py, v.right, py);
               }
               p.color(p.context, CV_RED);
               p.line(p.context, v.left, py, end, py);
               return true;
             });
}

// Clips the segment a-b to the window (edges included): the parameters of
// the visible piece, false when nothing is visible.
bool clip_segment(const CurveViewState& v, const CePoint2d& a, const CePoint2d& b, double& t0, double& t1) {
  t0 = 0;
  t1 = 1;
  double dx = b.x - a.x, dy = b.y - a.y;
  if (std::fabs(dx) < 1e-12) dx = 0;
  if (std::fabs(dy) < 1e-12 * (std::fabs(dx) > 0 ? std::fabs(dx) : 1)) dy = 0;
  const double pq[4][2] = {{-dx, a.x - v.xmin}, {dx, v.xmax - a.x}, {-dy, a.y - v.ymin}, {dy, v.ymax - a.y}};
  for (const auto& [pp, q] : pq) {
    if (pp == 0) {
      if (q < 0) return false;
      continue;
    }
    double r = q / pp;
    if (pp < 0) {
      if (r > t1) return false;
      if (r > t0) t0 = r;
    } else {
      if (r < t0) return false;
      if (r < t1) t1 = r;
    }
  }
  return true;
}

void draw_mark(const CurveViewState& v, const CePoint2d& pt, const CurvePainter& p) {
  CePoint2d q = view_pixel(v, pt);
  p.circle(p.context, int(q.x), int(q.y), 3);
}

void draw_preview(CgCrvDrw& c, const CurvePainter& p) {
  const CurveViewState& v = c.view;
  if (v.mode == EDIT_NONE || !v.preview) return;
  int ax = int(v.neighbour_a_pixel.x), ay = int(v.neighbour_a_pixel.y);
  int bx = int(v.neighbour_b_pixel.x), by = int(v.neighbour_b_pixel.y);
  int qx = int(v.pointer_pixel.x), qy = int(v.pointer_pixel.y);
  int n = c.points.count();
  p.color(p.context, CV_RED);
  p.line_style(p.context, 1);
  bool first = false, last = false;
  if (v.mode == EDIT_ADD) {
    last = true;
  } else if (v.mode == EDIT_INSERT) {
    first = v.current == 0;
    last = v.current == n;
  } else if (v.mode == EDIT_MOVE) {
    first = v.current == 0;
    last = v.current == n - 1;
  }
  if (v.mode == EDIT_ADD || v.mode == EDIT_INSERT || v.mode == EDIT_MOVE) {
    if (first) {
      p.line(p.context, qx, qy, ax, ay);
    } else if (last) {
      p.line(p.context, ax, ay, qx, qy);
    } else {
      p.begin_line(p.context);
      p.vertex(p.context, ax, ay);
      p.vertex(p.context, qx, qy);
      p.vertex(p.context, bx, by);
      p.end_line(p.context);
    }
  }
  p.line_style(p.context, 0);
}

void draw_cursor(const CurveViewState& v, const CurvePainter& p) {
  if (!v.cursor_visible) return;
  int qx = int(v.pointer_pixel.x), qy = int(v.pointer_pixel.y);
  p.color(p.context, CV_BLACK);
  if (v.long_cursor) {
    p.line(p.context, v.left, qy, v.right + v.margin / 2, qy);
    p.line(p.context, qx, v.top, qx, v.bottom);
  } else {
    p.line(p.context, qx - 15, qy, qx + 15, qy);
    p.line(p.context, qx, qy - 15, qx, qy + 15);
  }
  if (v.mode == EDIT_NONE) p.rect(p.context, qx - 4, qy - 4, 8, 8);
}

void draw_readouts(CgCrvDrw& c, const CurvePainter& p) {
  const CurveViewState& v = c.view;
  int base = v.y + 20;
  p.color(p.context, CV_BLACK);
  p.text(p.context, "OP: ", v.left + 5, base);
  p.color(p.context, CV_BLUE);
  p.text(p.context, v.mode == EDIT_NONE ? "None" : v.mode_name, v.left + 25, base);
  p.color(p.context, CV_BLACK);
  p.text(p.context, "Cursor: ", v.left + 85, base);
  if (c.points.count() > 0) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.5g, %.5g)", v.pointer_data.x, v.pointer_data.y);
    trim_exponent_zeros(text);
    p.color(p.context, CV_BLUE);
    p.text(p.context, text, v.left + 125, base);
  }
  p.color(p.context, CV_BLACK);
  p.text(p.context, "Point: ", v.left + 260, base);
  if ((v.nearest_found || v.list_selection) && c.points.count() > 0 && point_shown_in_view(v, v.highlighted)) {
    char text[50];
    format_point_readout(v.current + 1, v.highlighted, text, sizeof text);
    p.color(p.context, v.near_point ? CV_RED : CV_BLUE);
    p.text(p.context, text, v.left + 290, base);
  }
}

}  // namespace

void draw_clipped_curve(const CurveViewState& v, const CePtrList& points, int color, const CurvePainter& p) {
  p.color(p.context, color);
  p.line_style(p.context, 0);
  bool open = false;
  for (CePtrNode* node = points.head(); node && node->next; node = node->next) {
    const auto& a = *static_cast<const CePoint2d*>(node->data);
    const auto& b = *static_cast<const CePoint2d*>(node->next->data);
    double t0 = 0, t1 = 1;
    if (!clip_segment(v, a, b, t0, t1)) {
      if (open) p.end_line(p.context);
      open = false;
      continue;
    }
    CePoint2d s = view_pixel(v, {a.x + t0 * (b.x - a.x), a.y + t0 * (b.y - a.y)});
    CePoint2d e = view_pixel(v, {a.x + t1 * (b.x - a.x), a.y + t1 * (b.y - a.y)});
    if (open && t0 > 0) {
      p.end_line(p.context);
      open = false;
    }
    if (!open) {
      p.begin_line(p.context);
      p.vertex(p.context, int(s.x), int(s.y));
      open = true;
    }
    p.vertex(p.context, int(e.x), int(e.y));
    if (t1 < 1) {
      p.end_line(p.context);
      open = false;
    }
  }
  if (open) p.end_line(p.context);
}

void draw_axes_and_grid(CgCrvDrw& c, const CurvePainter& p) {
  CurveViewState& v = c.view;
  compute_plot_rect(v);
  p.color(p.context, CV_RED);
  p.line_style(p.context, 0);
  p.begin_line(p.context);
  p.vertex(p.context, v.left, v.top);
  p.vertex(p.context, v.left, v.bottom);
  p.vertex(p.context, v.right, v.bottom);
  p.end_line(p.context);
  p.line(p.context, v.left, v.top - 20, v.left, v.top);
  p.begin_line(p.context);
  p.vertex(p.context, v.left - 5, v.top - 10);
  p.vertex(p.context, v.left, v.top - 20);
  p.vertex(p.context, v.left + 5, v.top - 10);
  p.end_line(p.context);
  p.line(p.context, v.right, v.bottom, v.right + 30, v.bottom);
  p.begin_line(p.context);
  p.vertex(p.context, v.right + 25, v.bottom - 5);
  p.vertex(p.context, v.right + 30, v.bottom);
  p.vertex(p.context, v.right + 25, v.bottom + 5);
  p.end_line(p.context);
  if (v.xinterval <= 0 || v.yinterval <= 0) return;
  draw_x_ticks(v, c.points, p);
  draw_y_ticks(v, p);
}

void draw_curve_view(CgCrvDrw& c, const CurvePainter& p) {
  CurveViewState& v = c.view;
  compute_plot_rect(v);
  p.color(p.context, CV_WHITE);
  p.rectf(p.context, v.x, v.y, v.w, v.h);
  p.color(p.context, CV_BLACK);
  if (v.kind == CURVE_SSC) {
    p.picture(p.context, CV_PICTURE_SIGMA, v.left - 20, v.top - 28);
    p.picture(p.context, CV_PICTURE_EPSILON, v.right + 10, v.bottom - 16);
  } else if (v.kind == CURVE_FLC) {
    p.text(p.context, "e(maj)", v.left - 30, v.top - 20);
    p.text(p.context, "e(min)", v.right + 5, v.bottom - 6);
  } else {
    p.text(p.context, "Y", v.left - 10, v.top - 20);
    p.text(p.context, "X", v.right + 15, v.bottom - 6);
  }
  draw_axes_and_grid(c, p);
  // The shown clipboard curves behind the edited one.
  int stored = 0;
  for (CePtrNode* node = clip_first_curve(); node; node = node->next, ++stored) {
    if (!clip_shown(stored)) continue;
    const auto* pts = static_cast<const CePoint2dArray*>(node->data);
    CePtrList copy(10);
    for (int k = 0; k < pts->count; ++k) copy.add_tail(const_cast<CePoint2d*>(&pts->data[k]));
    draw_clipped_curve(v, copy, CV_DARK_YELLOW, p);
  }
  draw_clipped_curve(v, c.points, CV_BLUE, p);
  int n = c.points.count();
  if (v.show_all) {
    p.color(p.context, CV_BLUE);
    for (CePtrNode* node = c.points.head(); node; node = node->next) {
      const auto& pt = *static_cast<const CePoint2d*>(node->data);
      if (point_shown_in_view(v, pt)) draw_mark(v, pt, p);
    }
  }
  if (n > 0 && (v.nearest_found || v.list_selection) && point_shown_in_view(v, v.highlighted)) {
    p.color(p.context, v.near_point ? CV_RED : CV_BLACK);
    draw_mark(v, v.highlighted, p);
  }
  if (v.kind == CURVE_FLC && n > 0 && v.xmin <= v.flc_reference.x && v.flc_reference.x <= v.xmax) {
    int px = int(view_pixel(v, v.flc_reference).x);
    p.color(p.context, CV_RED);
    p.line(p.context, px, v.bottom, px, v.top);
  }
  draw_preview(c, p);
  draw_cursor(v, p);
  draw_readouts(c, p);
  if (v.rubber_band) {
    p.color(p.context, CV_BLACK);
    int x0 = int(v.press_pixel.x), y0 = int(v.press_pixel.y);
    int x1 = int(v.pointer_pixel.x), y1 = int(v.pointer_pixel.y);
    p.rect(p.context, std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0));
  }
}
