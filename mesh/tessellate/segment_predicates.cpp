#include "mesh/tessellate/segment_predicates.h"

#include <algorithm>
#include <cmath>

namespace {

bool coincide(double ax, double ay, double bx, double by) {
  return std::fabs(ax - bx) < 1e-5 && std::fabs(ay - by) < 1e-5;
}

int cross_test(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
               bool inside_only) {
  if (std::min(x3, x4) > std::max(x1, x2) + 0.001 || std::max(x3, x4) < std::min(x1, x2) - 0.001) return 0;
  if (std::min(y3, y4) > std::max(y1, y2) + 0.001 || std::max(y3, y4) < std::min(y1, y2) - 0.001) return 0;
  float d = float(y2 - y1) * float(x3 - x4) - float(y3 - y4) * float(x2 - x1);
  bool p1q1 = coincide(x1, y1, x3, y3), p1q2 = coincide(x1, y1, x4, y4);
  bool p2q1 = coincide(x2, y2, x3, y3), p2q2 = coincide(x2, y2, x4, y4);
  if (std::fabs(d) < 1e-5f) {
    if ((p1q1 && p2q2) || (p1q2 && p2q1)) return 0;  // the same segment
    // A single shared end point: one pair coincides without its opposite.
    if (p1q1 != p2q2 || p1q2 != p2q1) return 0;
    if (!(point_line_distance_2d(x1, y1, x2, y2, x3, y3) < 1e-5f)) return 0;
    return (point_inside_segment_span(x1, y1, x2, y2, x3, y3, 1e-5) ||
            point_inside_segment_span(x1, y1, x2, y2, x4, y4, 1e-5))
               ? 1
               : 0;
  }
  float s = (float(x1 - x3) * float(y3 - y4) - float(y1 - y3) * float(x3 - x4)) / d;
  float t = (float(y1 - y3) * float(x2 - x1) - float(x1 - x3) * float(y2 - y1)) / d;
  if (s < -1e-4f || s > 1.0001f) return 0;
  if (t < -1e-4f || t > 1.0001f) return 0;
  if (inside_only && !((s >= 0.01f && s <= 0.99f) || (t >= 0.01f && t <= 0.99f))) return 0;
  if (p1q1 || p1q2 || p2q1 || p2q2) return 0;
  return 1;
}

}  // namespace

int point_inside_segment_span(double x1, double y1, double x2, double y2, double px, double py, double tol) {
  double a1 = y1, a2 = y2, p = py;
  if (std::fabs(float(x2 - x1)) > std::fabs(float(y2 - y1))) a1 = x1, a2 = x2, p = px;
  return ((a1 < p - tol && a2 > p + tol) || (a1 > p + tol && a2 < p - tol)) ? 1 : 0;
}

float point_line_distance_2d(double x1, double y1, double x2, double y2, double px, double py) {
  float dx = float(x2 - x1), dy = float(y2 - y1);
  float l2 = dx * dx + dy * dy;
  if (l2 <= 1e-8f) return -1;
  float l = std::sqrt(l2);
  dx /= l, dy /= l;
  float wx = float(px - x1), wy = float(py - y1);
  float a = wx * dx + wy * dy;
  float ex = wx - a * dx, ey = wy - a * dy;
  return std::sqrt(ex * ex + ey * ey);
}

int segments_cross_2d(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4) {
  return cross_test(x1, y1, x2, y2, x3, y3, x4, y4, false);
}

int segments_cross_inside(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4) {
  return cross_test(x1, y1, x2, y2, x3, y3, x4, y4, true);
}
