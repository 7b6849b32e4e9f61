#include "mesh/afront_predicates.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "model/kernel_utils.h"

float calc_vec2_length(const float* v) { return std::sqrt(v[0] * v[0] + v[1] * v[1]); }

float calc_pt_seg_distance(const float* p, const float* a, const float* b) {
  float ab[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
  const float len = std::sqrt(ab[0] * ab[0] + ab[1] * ab[1] + ab[2] * ab[2]);
  float d = 0;
  if (len <= 1e-4f) {
    DIST3D(p, a, d);
    return d;
  }
  const float ap[3] = {p[0] - a[0], p[1] - a[1], p[2] - a[2]};
  const float t = (ap[0] * ab[0] + ap[1] * ab[1] + ap[2] * ab[2]) / len;
  if (t < 0) {
    DIST3D(p, a, d);
    return d;
  }
  if (t > len) {
    DIST3D(p, b, d);
    return d;
  }
  const float k = t / len;
  const float r[3] = {ap[0] - k * ab[0], ap[1] - k * ab[1], ap[2] - k * ab[2]};
  return std::sqrt(r[0] * r[0] + r[1] * r[1] + r[2] * r[2]);
}

void project_pt_onto_plane(const float* o, const float* n, float* p) {
  const float s = (p[0] - o[0]) * n[0] + (p[1] - o[1]) * n[1] + (p[2] - o[2]) * n[2];
  for (int i = 0; i < 3; ++i) p[i] -= n[i] * s;
}

float calc_pt_line_distance_2d(double x1, double y1, double x2, double y2, double px, double py,
                               double tol) {
  float d[2] = {float(x2 - x1), float(y2 - y1)};
  const float len = calc_vec2_length(d);
  if (!(len > tol)) {
    std::printf("Input data error\n");
    return -1;
  }
  d[0] /= len;
  d[1] /= len;
  const float w[2] = {float(px - x1), float(py - y1)};
  const float along = w[0] * d[0] + w[1] * d[1];
  const float r[2] = {w[0] - along * d[0], w[1] - along * d[1]};
  return calc_vec2_length(r);
}

int is_pt_within_seg(double x1, double y1, double x2, double y2, double px, double py, double tol) {
  const bool on_x = std::fabs(x2 - x1) > std::fabs(y2 - y1);
  const double a = on_x ? x1 : y1, b = on_x ? x2 : y2, c = on_x ? px : py;
  return ((a < c - tol && b > c + tol) || (a > c + tol && b < c - tol)) ? 1 : 0;
}

int is_pt_not_within_seg(double px, double py, double x1, double y1, double x2, double y2,
                         double tol) {
  return 1 - is_pt_within_seg(x1, y1, x2, y2, px, py, tol);
}

namespace {

double orient(double px, double py, double qx, double qy, double rx, double ry) {
  return (qx - px) * (ry - py) - (qy - py) * (rx - px);
}

}  // namespace

int is_pt_in_triangle(double qx, double qy, double ax, double ay, double bx, double by, double cx,
                      double cy) {
  const double o1 = orient(qx, qy, ax, ay, bx, by);
  const double o2 = orient(qx, qy, bx, by, cx, cy);
  const double o3 = orient(qx, qy, cx, cy, ax, ay);
  if (orient(ax, ay, bx, by, cx, cy) > 0) return (o1 > 0 && o2 > 0 && o3 > 0) ? 1 : 0;
  return (o1 < 0 && o2 < 0 && o3 < 0) ? 1 : 0;
}

int is_pt_in_box(double u, double v, const float* box) {
  return (box[0] - 1e-4 <= u && u <= box[1] + 1e-4 && box[2] - 1e-4 <= v && v <= box[3] + 1e-4)
             ? 1
             : 0;
}

float calc_dist_to_range_end(double hi, double lo, double x) {
  if (x >= hi) return float(x - hi);
  if (x <= lo) return float(lo - x);
  return float(std::min(std::fabs(x - hi), std::fabs(x - lo)));
}

int seg_box_overlap_2d(double xlo, double xhi, double ylo, double yhi, double dx, double dy,
                       double x3, double y3, double x4, double y4, double tol) {
  const double sx0 = dx > 0 ? x4 : x3, sx1 = dx > 0 ? x3 : x4;
  if (sx0 > xhi + tol || sx1 < xlo - tol) return 0;
  const double sy0 = dy > 0 ? y4 : y3, sy1 = dy > 0 ? y3 : y4;
  if (sy0 > yhi + tol || sy1 < ylo - tol) return 0;
  return 1;
}

namespace {

bool ends_meet(double xa, double ya, double xb, double yb, double tol) {
  return std::fabs(xa - xb) < tol && std::fabs(ya - yb) < tol;
}

int seg_crossing(double dx1, double dy1, double dx2, double dy2, double x1, double y1, double x2,
                 double y2, double x3, double y3, double x4, double y4, double tol_f,
                 double tol_end, double tol_t) {
  const float f = float(dy1 * dx2 - dx1 * dy2);
  const bool e13 = ends_meet(x1, y1, x3, y3, tol_end), e14 = ends_meet(x1, y1, x4, y4, tol_end);
  const bool e23 = ends_meet(x2, y2, x3, y3, tol_end), e24 = ends_meet(x2, y2, x4, y4, tol_end);
  if (std::fabs(f) >= tol_f) {
    const float a = float(x1 - x3), b = float(y1 - y3);
    const float s = float((a * dy2 - b * dx2) / f);
    const float t = float((b * dx1 - a * dy1) / f);
    const bool in = -tol_t <= s && s <= 1 + tol_t && -tol_t <= t && t <= 1 + tol_t;
    return (in && !e13 && !e14 && !e23 && !e24) ? 1 : 0;
  }
  if ((e13 && e24) || (e14 && e23)) return 0;
  if (e13) return is_pt_not_within_seg(x1, y1, x2, y2, x4, y4, tol_end);
  if (e14) return is_pt_not_within_seg(x1, y1, x2, y2, x3, y3, tol_end);
  if (e23) return is_pt_not_within_seg(x2, y2, x1, y1, x4, y4, tol_end);
  if (e24) return is_pt_not_within_seg(x2, y2, x1, y1, x3, y3, tol_end);
  const float dist = calc_pt_line_distance_2d(x1, y1, x2, y2, x3, y3, tol_end);
  if (dist >= tol_end) return 0;
  return (is_pt_within_seg(x1, y1, x2, y2, x3, y3, tol_end) ||
          is_pt_within_seg(x1, y1, x2, y2, x4, y4, tol_end))
             ? 1
             : 0;
}

}  // namespace

int check_seg_intersection(double dx1, double dy1, double dx2, double dy2, double x1, double y1,
                           double x2, double y2, double x3, double y3, double x4, double y4,
                           int /*debug*/, double tol_f, double tol_end, double tol_t) {
  return seg_crossing(dx1, dy1, dx2, dy2, x1, y1, x2, y2, x3, y3, x4, y4, tol_f, tol_end, tol_t);
}

int check_seg_intersection_boxed(double x1, double y1, double x2, double y2, double x3, double y3,
                                 double x4, double y4, int /*debug*/) {
  if (std::min(x1, x2) - 0.001 > std::max(x3, x4) || std::max(x1, x2) + 0.001 < std::min(x3, x4))
    return 0;
  if (std::min(y1, y2) - 0.001 > std::max(y3, y4) || std::max(y1, y2) + 0.001 < std::min(y3, y4))
    return 0;
  return seg_crossing(x2 - x1, y2 - y1, x3 - x4, y3 - y4, x1, y1, x2, y2, x3, y3, x4, y4, 1e-5,
                      1e-5, 1e-4);
}
