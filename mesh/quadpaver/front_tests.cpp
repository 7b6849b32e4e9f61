#include "mesh/quadpaver/front_tests.h"

#include <cmath>

namespace {
// Along the segment's dominant axis, 1 when p lies strictly between its
// ends with the margin tol on both sides.
int point_in_segment_span(float ax, float ay, float bx, float by, float px, float py, float tol) {
  const bool along_x = std::fabs(bx - ax) > std::fabs(by - ay);
  const float lo = along_x ? std::fmin(ax, bx) : std::fmin(ay, by), hi = along_x ? std::fmax(ax, bx) : std::fmax(ay, by);
  const float x = along_x ? px : py;
  return x > lo + tol && x < hi - tol ? 1 : 0;
}

// The distance from p to the line through a and b; -1 when the segment is
// shorter than 1e-4.
float dist_point_to_line_2d(float ax, float ay, float bx, float by, float px, float py) {
  const float dx = bx - ax, dy = by - ay, l2 = dx * dx + dy * dy;
  if (l2 <= 1e-8f) return -1;
  return std::fabs((px - ax) * dy - (py - ay) * dx) / std::sqrt(l2);
}

bool same(const double* a, const double* b, float c) {
  return std::fabs(float(a[0]) - float(b[0])) < c && std::fabs(float(a[1]) - float(b[1])) < c;
}
}  // namespace

int overlap_at_shared_end(const double* shared, const double* far1, const double* far2, double tol) {
  return point_in_segment_span(float(far1[0]), float(far1[1]), float(far2[0]), float(far2[1]), float(shared[0]),
                               float(shared[1]), float(tol))
             ? 0
             : 1;
}

int segments_intersect_2d(const double* d1, const double* d2, const double* P, const double* Q, const double* R,
                          const double* S, double parallel_tol, double coincide_tol, double param_tol) {
  const float dx1 = float(d1[0]), dy1 = float(d1[1]), dx2 = float(d2[0]), dy2 = float(d2[1]);
  const float t = float(parallel_tol), c = float(coincide_tol), p = float(param_tol);
  const float w = dy1 * dx2 - dx1 * dy2;
  if (std::fabs(w) >= t) {
    const float px = float(P[0]) - float(R[0]), py = float(P[1]) - float(R[1]);
    const float s = (px * dy2 - py * dx2) / w, r = (py * dx1 - px * dy1) / w;
    if (s < -p || s > 1 + p || r < -p || r > 1 + p) return 0;
    if (same(P, R, c) || same(P, S, c) || same(Q, R, c) || same(Q, S, c)) return 0;
    return 1;
  }
  if ((same(P, R, c) && same(Q, S, c)) || (same(P, S, c) && same(Q, R, c))) return 0;
  if (same(P, R, c)) return overlap_at_shared_end(P, Q, S, coincide_tol);
  if (same(P, S, c)) return overlap_at_shared_end(P, Q, R, coincide_tol);
  if (same(Q, R, c)) return overlap_at_shared_end(Q, P, S, coincide_tol);
  if (same(Q, S, c)) return overlap_at_shared_end(Q, P, R, coincide_tol);
  const float ax = float(P[0]), ay = float(P[1]), bx = float(Q[0]), by = float(Q[1]);
  const float dl = dist_point_to_line_2d(ax, ay, bx, by, float(R[0]), float(R[1]));
  if (dl < 0 || dl >= c) return 0;
  return point_in_segment_span(ax, ay, bx, by, float(R[0]), float(R[1]), c) ||
                 point_in_segment_span(ax, ay, bx, by, float(S[0]), float(S[1]), c)
             ? 1
             : 0;
}

int point_strictly_in_triangle_2d(const double* pd, const double* ad, const double* bd, const double* td) {
  const float px = float(pd[0]), py = float(pd[1]), ax = float(ad[0]), ay = float(ad[1]);
  const float bx = float(bd[0]), by = float(bd[1]), tx = float(td[0]), ty = float(td[1]);
  const float o = (bx - tx) * (ay - ty) - (ax - tx) * (by - ty);
  const float e1 = (ay - py) * (bx - px) - (by - py) * (ax - px);
  const float e2 = (tx - px) * (by - py) - (ty - py) * (bx - px);
  const float e3 = (ty - py) * (ax - px) - (tx - px) * (ay - py);
  if (o < 0) return e1 < 0 && e2 < 0 && e3 < 0 ? 1 : 0;
  return e1 > 0 && e2 > 0 && e3 > 0 ? 1 : 0;
}

float dist_point_to_segment_2d(const double* pd, const double* ad, const double* bd) {
  const float px = float(pd[0]), py = float(pd[1]), ax = float(ad[0]), ay = float(ad[1]);
  const float dx = float(bd[0]) - ax, dy = float(bd[1]) - ay, l2 = dx * dx + dy * dy;
  const float qx = px - ax, qy = py - ay;
  if (l2 < 1e-8f) return std::sqrt(qx * qx + qy * qy);
  const float l = std::sqrt(l2), t = (qx * dx + qy * dy) / l;
  if (t < 0) return std::sqrt(qx * qx + qy * qy);
  if (t > l) return std::hypot(px - float(bd[0]), py - float(bd[1]));
  return std::fabs(qx * dy - qy * dx) / l;
}

float dist_point_to_segment_3d(const float* p, const float* a, const float* b) {
  const float d[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]}, q[3] = {p[0] - a[0], p[1] - a[1], p[2] - a[2]};
  const float l2 = d[0] * d[0] + d[1] * d[1] + d[2] * d[2], q2 = q[0] * q[0] + q[1] * q[1] + q[2] * q[2];
  if (l2 < 1e-8f) return std::sqrt(q2);
  const float l = std::sqrt(l2), t = (q[0] * d[0] + q[1] * d[1] + q[2] * d[2]) / l;
  if (t < 0) return std::sqrt(q2);
  if (t > l) return std::sqrt((p[0] - b[0]) * (p[0] - b[0]) + (p[1] - b[1]) * (p[1] - b[1]) + (p[2] - b[2]) * (p[2] - b[2]));
  return std::sqrt(std::fmax(0.0f, q2 - t * t));
}
