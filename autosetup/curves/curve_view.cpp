// The view of the curve editor's canvas: tick steps, fit, zoom and pan.
#include "autosetup/curves/curve_view.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "autosetup/curves/curve_data.h"

int true_strain_mode = 0;

namespace {

// Powers of ten as literals, index j gives 10^j and 10^-j.
constexpr double kPos[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12};
constexpr double kNeg[] = {1e0, 1e-1, 1e-2, 1e-3, 1e-4, 1e-5, 1e-6, 1e-7, 1e-8, 1e-9, 1e-10, 1e-11, 1e-12};

double decade(int k) { return k >= 0 ? kPos[k] : kNeg[-k]; }

int origin_decade(double min, double r) {
  if (min >= 0) {
    if (r >= 1e10) return 10;
    for (int j = 9; j >= 1; --j)
      if (r >= kPos[j]) return j;
    if (r > 1) return 0;
    for (int j = 1; j <= 5; ++j)
      if (r > kNeg[j]) return -j;
    for (int j = 6; j <= 12; ++j)
      if (r >= kNeg[j]) return -j;
    return -12;
  }
  for (int j = 9; j >= 4; --j)
    if (r >= kPos[j]) return j;
  for (int j = 3; j >= 0; --j)
    if (r > kPos[j]) return j;
  for (int j = 1; j <= 6; ++j)
    if (r > kNeg[j]) return -j;
  for (int j = 7; j <= 12; ++j)
    if (r >= kNeg[j]) return -j;
  return -12;
}

// One row of the step table: lo (<= or <) R (< or <=) hi gives interval n
// and step s; s = 0 means R / 20.
struct StepRow {
  double lo;
  bool lo_in;
  double hi;
  bool hi_in;
  int n;
  double s;
};

std::vector<StepRow> build_step_table() {
  std::vector<StepRow> t;
  t.push_back({1e10, true, 1e10, true, 10, 5e8});
  t.push_back({6e9, true, 1e10, false, 10, 2e8});
  t.push_back({3e9, true, 6e9, false, 8, 1e8});
  t.push_back({1e9, true, 3e9, false, 8, 5e7});
  for (double d : {1e8, 1e7, 1e6, 1e5}) {
    t.push_back({6 * d, false, 10 * d, false, 10, 0.2 * d});
    t.push_back({3 * d, false, 6 * d, true, 8, 0.1 * d});
    t.push_back({d, true, 3 * d, true, 8, 0.05 * d});
  }
  t.push_back({6e4, false, 1e5, false, 10, 2000});
  t.push_back({3e4, false, 6e4, true, 8, 1000});
  t.push_back({1e4, false, 3e4, true, 10, 500});
  for (double d : {1000.0, 100.0}) {
    t.push_back({6 * d, false, 10 * d, true, 10, 0.2 * d});
    t.push_back({3 * d, false, 6 * d, true, 10, 0.1 * d});
    t.push_back({d, false, 3 * d, true, 8, 0.05 * d});
  }
  t.push_back({60, true, 100, true, 10, 2});
  t.push_back({30, false, 60, false, 10, 1});
  t.push_back({10, false, 30, true, 8, 0.5});
  t.push_back({6, true, 10, true, 10, 0.2});
  t.push_back({3, false, 6, false, 10, 0.1});
  t.push_back({1, false, 3, true, 8, 0.05});
  t.push_back({0.6, false, 1, true, 10, 0.02});
  t.push_back({0.3, false, 0.6, true, 10, 0.01});
  t.push_back({0.1, false, 0.3, true, 8, 0.005});
  t.push_back({0.06, false, 0.1, true, 10, 0.002});
  t.push_back({0.03, false, 0.06, true, 10, 0.001});
  t.push_back({0.01, true, 0.03, true, 8, 0.0005});
  for (double d : {1e-3, 1e-4, 1e-5, 1e-6, 1e-7, 1e-8}) {
    t.push_back({6 * d, false, 10 * d, false, 10, 0.2 * d});
    t.push_back({3 * d, false, 6 * d, true, 10, 0.1 * d});
    t.push_back({d, true, 3 * d, true, 8, 0.05 * d});
  }
  t.push_back({6e-9, false, 1e-8, false, 10, 2e-10});
  t.push_back({3e-9, false, 6e-9, true, 10, 1e-10});
  t.push_back({1e-12, true, 3e-9, true, 10, 0});
  return t;
}

const std::vector<StepRow>& step_table() {
  static const std::vector<StepRow> table = build_step_table();
  return table;
}

bool row_holds(const StepRow& row, double r) {
  bool above = row.lo_in ? r >= row.lo : r > row.lo;
  bool below = row.hi_in ? r <= row.hi : r < row.hi;
  return above && below;
}

// The ratio limits of drag and wheel zoom against the reference steps.
bool step_within_limits(double step, double ref) {
  if (ref < step) return std::trunc(step / ref) <= 100;
  return std::trunc(ref / step) <= 25;
}

struct AxisChoice {
  double origin = 0;
  int interval = 10;
  double step = 0;
};

bool choose_both(double x0, double x1, double y0, double y1, AxisChoice& cx, AxisChoice& cy) {
  return choose_axis_step(x0, x1, cx.origin, cx.interval, cx.step) &&
         choose_axis_step(y0, y1, cy.origin, cy.interval, cy.step);
}

void set_view(CurveViewState& v, double x0, double x1, double y0, double y1, const AxisChoice& cx,
              const AxisChoice& cy) {
  v.xmin = x0;
  v.xmax = x1;
  v.ymin = y0;
  v.ymax = y1;
  v.xorigin = cx.origin;
  v.xinterval = cx.interval;
  v.xstep = cx.step;
  v.yorigin = cy.origin;
  v.yinterval = cy.interval;
  v.ystep = cy.step;
}

// Snaps [lo, hi] to whole ticks of a freshly chosen step (fit).
bool fit_axis(double& lo, double& hi, double& origin, int& interval, double& step) {
  double o = 0, s = 0;
  int n = 10;
  if (!choose_axis_step(lo, hi, o, n, s)) return false;
  double h = o;
  while (h < lo) h += s;
  if (h - lo >= 1e-8) h -= s;
  double new_lo = h;
  int major = n > 5 ? n / 2 : n;
  while (h < hi) h += major * s;
  while (h - hi >= s - 1e-8) h -= s;
  lo = new_lo;
  hi = h;
  origin = new_lo;
  interval = n;
  step = s;
  return true;
}

void degenerate_range(double& lo, double& hi, double zero_limit) {
  if (hi - lo >= 1e-12) return;
  if (hi > zero_limit) {
    lo = 0;
    hi = 2 * hi;
  } else if (std::fabs(hi) < 1e-12) {
    lo = -0.5;
    hi = 0.5;
  } else {
    hi = 0;
    lo = 2 * lo;
  }
}

void merge_box(const CePtrList& pts, double& x0, double& x1, double& y0, double& y1) {
  for (CePtrNode* n = pts.head(); n; n = n->next) {
    const auto* p = static_cast<const CePoint2d*>(n->data);
    x0 = std::min(x0, p->x);
    x1 = std::max(x1, p->x);
    y0 = std::min(y0, p->y);
    y1 = std::max(y1, p->y);
  }
}

}  // namespace

bool choose_axis_step(double min, double max, double& origin, int& interval, double& step) {
  interval = 10;
  double r = max - min;
  if (r < 1e-12 || r > 1e10) return false;
  double p = decade(origin_decade(min, r));
  origin = min >= 0 ? std::trunc(min / p) * p : std::trunc(min / p - 1) * p;
  for (const StepRow& row : step_table()) {
    if (!row_holds(row, r)) continue;
    interval = row.n;
    step = row.s > 0 ? row.s : r / 20;
    return true;
  }
  step = r / 20;
  return true;
}

void compute_plot_rect(CurveViewState& v) {
  v.left = v.x + v.margin;
  v.right = v.x + v.w - v.margin;
  v.bottom = v.y + v.h - v.margin;
  v.top = v.y + v.margin;
}

void data_to_pixel(const CurveViewState& v, CePoint2d& p) {
  p.x = v.left + (v.right - v.left) / (v.xmax - v.xmin) * (p.x - v.xmin);
  p.y = v.bottom + (v.top - v.bottom) / (v.ymax - v.ymin) * (p.y - v.ymin);
}

void pixel_to_data(const CurveViewState& v, CePoint2d& p) {
  p.x = v.xmin + (p.x - v.left) * (v.xmax - v.xmin) / (v.right - v.left);
  p.y = v.ymin + (p.y - v.bottom) * (v.ymax - v.ymin) / (v.top - v.bottom);
}

CePoint2d view_pixel(const CurveViewState& v, CePoint2d p) {
  data_to_pixel(v, p);
  return p;
}

void reset_view_for_kind(CurveViewState& v, int kind) {
  v.xstep = v.ystep = v.xref_step = v.yref_step = 0.02;
  v.xmin = 0;
  v.xmax = 1;
  v.ymin = 0;
  v.ymax = 1;
  v.xorigin = v.yorigin = v.xlast_label = v.ylast_label = 0;
  if (kind == CURVE_FLC) {
    if (true_strain_mode) {
      v.xmin = -0.5;
      v.xmax = 0.5;
    } else {
      v.xmin = -50;
      v.xmax = 50;
      v.ymax = 100;
      v.xstep = v.ystep = v.xref_step = v.yref_step = 2;
    }
  } else if (kind == CURVE_TEMPERATURE) {
    v.xmax = 1000;
    v.xstep = v.xref_step = 20;
  }
}

void fit_view_to_points(CurveViewState& v, const CePtrList& pts, const CePtrList* const* extra, int extra_count) {
  int shown = 0;
  for (int i = 0; i < extra_count; ++i)
    if (extra[i] && extra[i]->count() > 0) ++shown;
  if (pts.count() == 0 && shown == 0) return;
  double x0 = 1e10, y0 = 1e10, x1 = -1e10, y1 = -1e10;
  merge_box(pts, x0, x1, y0, y1);
  for (int i = 0; i < extra_count; ++i)
    if (extra[i]) merge_box(*extra[i], x0, x1, y0, y1);
  bool flc = v.kind == CURVE_FLC;
  if (flc) y0 = std::min(y0, 1e-12);
  degenerate_range(x0, x1, 0);
  if (flc) {
    if (std::fabs(x1) > std::fabs(x0))
      x0 = -x1;
    else
      x1 = -x0;
  }
  double xo = 0, xs = 0;
  int xn = 10;
  if (!fit_axis(x0, x1, xo, xn, xs)) return;
  degenerate_range(y0, y1, 1e-12);
  double yo = 0, ys = 0;
  int yn = 10;
  if (!fit_axis(y0, y1, yo, yn, ys)) return;
  set_view(v, x0, x1, y0, y1, AxisChoice{xo, xn, xs}, AxisChoice{yo, yn, ys});
  v.xref_step = xs;
  v.yref_step = ys;
}

bool points_inside_view(const CurveViewState& v, const CePtrList& pts) {
  if (pts.count() == 0) return false;
  for (CePtrNode* n = pts.head(); n; n = n->next) {
    const auto* p = static_cast<const CePoint2d*>(n->data);
    if (!(v.xmin < p->x && p->x < v.xmax && v.ymin < p->y && p->y < v.ymax)) return false;
  }
  return true;
}

bool point_on_view_border(const CurveViewState& v, const CePoint2d& p) {
  bool on_x = std::fabs(p.x - v.xmin) < 1e-12 || std::fabs(p.x - v.xmax) < 1e-12;
  bool on_y = std::fabs(p.y - v.ymin) < 1e-12 || std::fabs(p.y - v.ymax) < 1e-12;
  return (on_x && v.ymin <= p.y && p.y <= v.ymax) || (on_y && v.xmin <= p.x && p.x <= v.xmax);
}

bool point_shown_in_view(const CurveViewState& v, const CePoint2d& p) {
  bool inside = v.xmin < p.x && p.x < v.xmax && v.ymin < p.y && p.y < v.ymax;
  return inside || point_on_view_border(v, p);
}

void zoom_view_to_rect(CurveViewState& v) {
  double x0 = std::min(v.press_data.x, v.pointer_data.x), x1 = std::max(v.press_data.x, v.pointer_data.x);
  double y0 = std::min(v.press_data.y, v.pointer_data.y), y1 = std::max(v.press_data.y, v.pointer_data.y);
  if (x1 - x0 < 1e-12 || y1 - y0 < 1e-12) return;
  if (x1 - x0 > y1 - y0)
    y1 = y0 + (v.ymax - v.ymin) / (v.xmax - v.xmin) * (x1 - x0);
  else
    x1 = x0 + (v.xmax - v.xmin) / (v.ymax - v.ymin) * (y1 - y0);
  AxisChoice cx, cy;
  if (!choose_both(x0, x1, y0, y1, cx, cy)) return;
  if (cx.step < 1e-6 || cy.step < 1e-6) return;
  set_view(v, x0, x1, y0, y1, cx, cy);
  v.xref_step = cx.step;
  v.yref_step = cy.step;
}

void pan_view(CurveViewState& v) {
  v.rubber_band = 0;
  double dx = (v.pointer_pixel.x - v.press_pixel.x) / (v.right - v.left) * (v.saved_xmax - v.saved_xmin);
  v.xmin = v.saved_xmin - dx;
  v.xmax = v.saved_xmax - dx;
  double dy = (v.pointer_pixel.y - v.press_pixel.y) / (v.top - v.bottom) * (v.saved_ymax - v.saved_ymin);
  v.ymin = v.saved_ymin - dy;
  v.ymax = v.saved_ymax - dy;
}

namespace {
// Sets the window when both new steps keep to the zoom limits.
void accept_zoom(CurveViewState& v, double x0, double x1, double y0, double y1) {
  AxisChoice cx, cy;
  if (!choose_both(x0, x1, y0, y1, cx, cy)) return;
  if (!step_within_limits(cx.step, v.xref_step) || !step_within_limits(cy.step, v.yref_step)) return;
  set_view(v, x0, x1, y0, y1, cx, cy);
}
}  // namespace

void zoom_view_by_drag(CurveViewState& v) {
  v.rubber_band = 0;
  double d = v.pointer_data.y - v.press_data.y;
  double g = (v.saved_xmax - v.saved_xmin) / (v.saved_ymax - v.saved_ymin);
  double x1 = v.saved_xmax - d * g, x0 = v.saved_xmin + d * g;
  double y0 = v.saved_ymin + d, y1 = v.saved_ymax - d;
  if (x1 - x0 < 1e-12) {
    double s = v.xstep;
    int k = 0;
    while (x1 - x0 <= 1e-12 && k < 1000000) {
      x0 -= s;
      x1 += s;
      ++k;
    }
    y0 -= k * s / g;
    y1 += k * s / g;
  }
  accept_zoom(v, x0, x1, y0, y1);
}

void zoom_view_by_wheel(CurveViewState& v, int amount) {
  double s = v.xstep;
  double t = (v.ymax - v.ymin) / (v.xmax - v.xmin) * s;
  double x0 = v.xmin, x1 = v.xmax, y0 = v.ymin, y1 = v.ymax;
  if (amount <= 0) {
    x1 -= s;
    x0 += s;
    if (x1 - x0 < 1e-12) {
      x1 += s;
      x0 -= s;
    }
    y1 -= t;
    y0 += t;
    if (y1 - y0 < 1e-12) {
      y1 += t;
      y0 -= t;
    }
    bool x_zero = std::fabs(x0) < 1e-12 && std::fabs(x1) < 1e-12;
    bool y_zero = std::fabs(y0) < 1e-12 && std::fabs(y1) < 1e-12;
    if (x_zero || y_zero) return;
  } else {
    x0 -= s;
    x1 += s;
    y0 -= t;
    y1 += t;
  }
  accept_zoom(v, x0, x1, y0, y1);
}

void apply_operation_to_view(CurveViewState& v, int operation) {
  if (operation == 3) {
    double lo = -v.xmax;
    v.xmax = -v.xmin;
    v.xmin = lo;
    v.xorigin = -v.xlast_label;
  } else if (operation == 33) {
    double lo = -v.ymax;
    v.ymax = -v.ymin;
    v.ymin = lo;
    v.yorigin = -v.ylast_label;
  } else if (operation == 4) {
    std::swap(v.xmin, v.ymin);
    std::swap(v.xmax, v.ymax);
    std::swap(v.xstep, v.ystep);
    std::swap(v.xorigin, v.yorigin);
  }
}

void rescale_view_for_strain(CurveViewState& v) {
  for (double* d : {&v.xmin, &v.xmax, &v.ymin, &v.ymax, &v.xstep, &v.ystep, &v.xref_step, &v.yref_step, &v.xorigin,
                    &v.yorigin, &v.xlast_label, &v.ylast_label})
    *d = true_strain_mode ? *d / 100 : *d * 100;
}

void trim_exponent_zeros(char* text) {
  char* close = std::strchr(text, ')');
  if (close) close[1] = '\0';
  for (char* e = std::strchr(text, 'e'); e; e = std::strchr(e + 1, 'e')) {
    if (e[1] != '+' && e[1] != '-') continue;
    char* d = e + 2;
    while (d[0] == '0' && d[1] >= '0' && d[1] <= '9') std::memmove(d, d + 1, std::strlen(d));
  }
}

void format_g5(double value, char* out, int size) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.5g", value);
  trim_exponent_zeros(buf);
  std::snprintf(out, size, "%s", buf);
}

void format_axis_label(double value, char* out, int size) {
  if (std::fabs(value) <= 1e-8)
    std::snprintf(out, size, "0.0");
  else
    format_g5(value, out, size);
}
