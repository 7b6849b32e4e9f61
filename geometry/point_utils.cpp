#include "geometry/point_utils.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

#include "edit/kernel_neighbours.h"
#include "edit/local_frames.h"
#include "graphics/graphics.h"
#include "model/store.h"

namespace {

double dot3(const double* a, const double* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

double clamp_cos(double c) { return c < -1.0 ? -1.0 : (c > 1.0 ? 1.0 : c); }

float axis_dot(const float* axis, const float* p) {
  return axis[0] * p[0] + axis[1] * p[1] + axis[2] * p[2];
}

}  // namespace

float calc_pt_distance(const float* a, const float* b) {
  float dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
  float s = dx * dx + dy * dy + dz * dz;
  return static_cast<float>(std::sqrt(static_cast<double>(s)));
}

double calc_dpt_distance(const double* a, const double* b) {
  double d[3] = {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
  return std::sqrt(dot3(d, d));
}

void copy_pt(float* dst, const float* src) {
  if (dst == nullptr || src == nullptr) return;
  dst[0] = src[0];
  dst[1] = src[1];
  dst[2] = src[2];
}

float normalize_vec(float* v) {
  float len = static_cast<float>(
      std::sqrt(static_cast<double>(v[0] * v[0] + v[1] * v[1] + v[2] * v[2])));
  v[0] /= len;
  v[1] /= len;
  v[2] /= len;
  return len;
}

void calc_cross_product(const float* a, const float* b, float* out) {
  float x = a[1] * b[2] - a[2] * b[1];
  float y = a[2] * b[0] - a[0] * b[2];
  float z = a[0] * b[1] - a[1] * b[0];
  out[0] = x;
  out[1] = y;
  out[2] = z;
}

double calc_dpt_line_distance(const double* p, const double* a, const double* b) {
  double d[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
  double q[3] = {p[0] - a[0], p[1] - a[1], p[2] - a[2]};
  double len = std::sqrt(dot3(d, d));
  if (len < 1e-4) return std::sqrt(dot3(q, q));
  double c[3] = {q[1] * d[2] - q[2] * d[1], q[2] * d[0] - q[0] * d[2], q[0] * d[1] - q[1] * d[0]};
  return std::sqrt(dot3(c, c)) / len;
}

float calc_pt_line_distance(const float* p, const float* a, const float* b) {
  double pd[3] = {p[0], p[1], p[2]}, ad[3] = {a[0], a[1], a[2]}, bd[3] = {b[0], b[1], b[2]};
  return static_cast<float>(calc_dpt_line_distance(pd, ad, bd));
}

float calc_pt_to_seg_distance(const float* a, const float* b, const float* p) {
  float d[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
  float dd = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
  if (dd < 1e-6f) return calc_pt_distance(p, a);
  float t = ((p[0] - a[0]) * d[0] + (p[1] - a[1]) * d[1] + (p[2] - a[2]) * d[2]) / dd;
  if (t <= 0.0f) return calc_pt_distance(p, a);
  if (t >= 1.0f) return calc_pt_distance(p, b);
  float f[3] = {a[0] + t * d[0], a[1] + t * d[1], a[2] + t * d[2]};
  return calc_pt_distance(p, f);
}

double calc_dvec_angle_deg(double* a, double* b) {
  double la = std::sqrt(dot3(a, a)), lb = std::sqrt(dot3(b, b));
  for (int i = 0; i < 3; ++i) {
    a[i] /= la;
    b[i] /= lb;
  }
  return std::acos(clamp_cos(dot3(a, b))) * 180.0 / M_PI;
}

double calc_turn_angle_2d(const float* a, const float* b, const float* c) {
  double u[2] = {static_cast<double>(b[0]) - a[0], static_cast<double>(b[1]) - a[1]};
  double v[2] = {static_cast<double>(c[0]) - b[0], static_cast<double>(c[1]) - b[1]};
  double lu = std::hypot(u[0], u[1]), lv = std::hypot(v[0], v[1]);
  if (lu > 0.0) u[0] /= lu, u[1] /= lu;
  if (lv > 0.0) v[0] /= lv, v[1] /= lv;
  return std::acos(clamp_cos(u[0] * v[0] + u[1] * v[1])) * 180.0 / M_PI;
}

float calc_screen_distance(const float* s, const float* p) {
  float x = axis_dot(VIEWAXES[0], p), y = axis_dot(VIEWAXES[1], p);
  double dx = s[0] - x, dy = s[1] - y;
  return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

float calc_view_depth(const float* p) { return axis_dot(VIEWAXES[2], p); }

int is_pt_in_projected_face(const float* s, int n, const float* pts) {
  if (n <= 0 || n > 4) return 0;
  float q[8];
  float rect[4] = {1e10f, 1e10f, -1e10f, -1e10f};
  for (int i = 0; i < n; ++i) {
    q[2 * i] = axis_dot(VIEWAXES[0], pts + 3 * i);
    q[2 * i + 1] = axis_dot(VIEWAXES[1], pts + 3 * i);
    rect[0] = std::min(rect[0], q[2 * i]);
    rect[1] = std::min(rect[1], q[2 * i + 1]);
    rect[2] = std::max(rect[2], q[2 * i]);
    rect[3] = std::max(rect[3], q[2 * i + 1]);
  }
  if (s[0] < rect[0] || s[0] > rect[2] || s[1] < rect[1] || s[1] > rect[3]) return 0;
  return test_pt_in_polygon_2d(s, q, n, rect);
}

int find_vertex_off_level(int direction, float level, const float* pts, int n, int start) {
  if (n <= 0) return -1;
  int k = ((start % n) + n) % n;
  for (int step = 0; step < n; ++step) {
    k = direction > 0 ? (k + 1) % n : (k - 1 + n) % n;
    if (std::fabs(pts[2 * k + 1] - level) > 1e-6f) return k;
  }
  return -1;
}

int test_pt_in_polygon_2d(const float* s, const float* pts, int n, const float* rect) {
  const float sx = s[0], sy = s[1];
  if (sx < rect[0] || sx > rect[2] || sy < rect[1] || sy > rect[3]) return 0;
  int count = 0;
  for (int e = 0; e < n; ++e) {
    int f = (e + 1) % n;
    float xe = pts[2 * e], ye = pts[2 * e + 1], xf = pts[2 * f], yf = pts[2 * f + 1];
    if (sy < std::min(ye, yf) || sy > std::max(ye, yf)) continue;
    if (xe > sx && xf > sx) continue;
    if (std::fabs(sy - yf) < 1e-6f) continue;
    if (std::fabs(sy - ye) < 1e-6f) {
      int prev = find_vertex_off_level(-1, sy, pts, n, e);
      int next = find_vertex_off_level(1, sy, pts, n, e);
      if (prev >= 0 && next >= 0 &&
          (sy - pts[2 * next + 1]) * (sy - pts[2 * prev + 1]) < 0.0f) {
        // The vertex at the level counts only when it lies left of s.
        if (xe < sx) ++count;
      }
      continue;
    }
    float x = xe + (xf - xe) * (sy - ye) / (yf - ye);
    if (sx > x) ++count;
  }
  return count % 2;
}

namespace {

template <typename T>
int outcode(T x, T y, const float* r) {
  int c = 0;
  if (x < r[0])
    c |= 1;
  else if (x > r[2])
    c |= 2;
  if (y < r[1])
    c |= 4;
  else if (y > r[3])
    c |= 8;
  return c;
}

}  // namespace

int seg_meets_rect(const float* p0, const float* p1, const float* rect) {
  double x0 = p0[0], y0 = p0[1], x1 = p1[0], y1 = p1[1];
  int c0 = outcode<double>(x0, y0, rect), c1 = outcode<double>(x1, y1, rect);
  for (int guard = 0; guard < 8; ++guard) {
    if (c0 & c1) return -1;
    if (c0 == 0 || c1 == 0) return 1;
    double x = x0, y = y0;
    if (c0 & 1) {
      x = rect[0];
      y = y0 + (y1 - y0) * (x - x0) / (x1 - x0);
    } else if (c0 & 2) {
      x = rect[2];
      y = y0 + (y1 - y0) * (x - x0) / (x1 - x0);
    } else if (c0 & 8) {
      y = rect[3];
      x = x0 + (x1 - x0) * (y - y0) / (y1 - y0);
    } else {
      y = rect[1];
      x = x0 + (x1 - x0) * (y - y0) / (y1 - y0);
    }
    x0 = x;
    y0 = y;
    c0 = outcode<double>(x0, y0, rect);
  }
  return (c0 & c1) ? -1 : 1;
}

int seg_inside_rect(const float* p0, const float* p1, const float* rect) {
  return outcode<float>(p0[0], p0[1], rect) == 0 && outcode<float>(p1[0], p1[1], rect) == 0 ? 1
                                                                                            : -1;
}

float min_of_four(float a, float b, float c, float d) {
  float m = a < 1e10f ? a : 1e10f;
  return std::min(std::min(m, b), std::min(c, d));
}

float max_of_four(float a, float b, float c, float d) {
  float m = a > -1e10f ? a : -1e10f;
  return std::max(std::max(m, b), std::max(c, d));
}

int local_to_global_pt(float* p, const float* xdir, const float* ydir, const float* zdir,
                       const float* origin) {
  TRANSLCS(2, p, xdir, ydir, zdir, origin);
  return 0;
}

int global_to_local_pt(float* p, const float* xdir, const float* ydir, const float* zdir,
                       const float* origin) {
  TRANSLCS(1, p, xdir, ydir, zdir, origin);
  return 0;
}

int get_elem_part_index(int e) {
  if (e < 1 || e > NELEM) return -1;
  return ELPART(ELCODE[e]);
}

int reduce_polyline_pts(int n, float* pts, double tol) {
  if (n <= 0) return 0;
  if (n <= 2) return n;
  float* work = new (std::nothrow) float[3 * static_cast<size_t>(n)];
  if (work == nullptr) return n;
  int taken = 0;
  copy_pt(work, pts);
  taken = 1;
  int j = 0;
  while (j < n - 2) {
    bool moved = false;
    for (int k = j + 2; k <= n - 1 && !moved; ++k) {
      for (int l = j + 1; l < k; ++l) {
        double d = calc_pt_line_distance(pts + 3 * l, pts + 3 * j, pts + 3 * k);
        if (d > tol) {
          copy_pt(work + 3 * taken, pts + 3 * (k - 1));
          ++taken;
          j = k - 1;
          moved = true;
          break;
        }
      }
    }
    if (!moved) break;
  }
  if (j < n - 1) {
    copy_pt(work + 3 * taken, pts + 3 * (n - 1));
    ++taken;
  }
  std::memcpy(pts, work, sizeof(float) * 3 * static_cast<size_t>(taken));
  delete[] work;
  return taken;
}

int reduce_polyline_pts_f(int& n, float* pts, const float& tol) {
  n = reduce_polyline_pts(n, pts, tol);
  return n;
}

void fit_view_with_margin() {
  FITMODELVIEW();
  float w = VIEWWIN[1] - VIEWWIN[0], h = VIEWWIN[3] - VIEWWIN[2];
  VIEWWIN[0] -= 0.25f * w;
  VIEWWIN[1] += 0.25f * w;
  VIEWWIN[2] -= 0.25f * h;
  VIEWWIN[3] += 0.25f * h;
  redraw_graphics();
}

float match_view_aspect() {
  if (WINPIXW[0] <= 1 || WINPIXW[1] <= 1) return 0.0f;
  float r = static_cast<float>(WINPIXW[0] - 1) / static_cast<float>(WINPIXW[1] - 1);
  float w = VIEWWIN[1] - VIEWWIN[0], h = VIEWWIN[3] - VIEWWIN[2];
  if (h * r > w) {
    float add = 0.5f * (h * r - w);
    VIEWWIN[0] -= add;
    VIEWWIN[1] += add;
    return -add;
  }
  if (r <= 0.0f) return 0.0f;
  float add = 0.5f * (w / r - h);
  VIEWWIN[2] -= add;
  VIEWWIN[3] += add;
  return -add;
}
