#include "geometry/boxes.h"

#include <cmath>

void expand_box_by_pt(float* box, const float* p) {
  for (int k = 0; k < 3; ++k) {
    if (p[k] > box[k + 3]) box[k + 3] = p[k];
    if (p[k] < box[k]) box[k] = p[k];
  }
}

int boxes_overlap(const float* a, const float* b, float margin) {
  for (int k = 0; k < 3; ++k) {
    if (a[k] > b[k + 3] + margin) return 0;
    if (b[k] - margin > a[k + 3]) return 0;
  }
  return 1;
}

int is_pt_in_box(float* box, const float* p, float margin) {
  if (margin >= 0) {
    for (int k = 0; k < 3; ++k) {
      box[k] -= margin;
      box[k + 3] += margin;
    }
  }
  for (int k = 0; k < 3; ++k)
    if (!(box[k] < p[k] && p[k] < box[k + 3])) return 0;
  return 1;
}

float get_pt_distance(const float* p, const float* q) {
  const float dx = p[0] - q[0], dy = p[1] - q[1], dz = p[2] - q[2];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

float calc_2d_fpt_distance(Float2 a, Float2 b) {
  const float dx = a.x - b.x, dy = a.y - b.y;
  return std::sqrt(dx * dx + dy * dy);
}

float calc_fpt_distance_dbl(const float* p, const float* q) {
  const double dx = double(p[0]) - q[0], dy = double(p[1]) - q[1], dz = double(p[2]) - q[2];
  return float(std::sqrt(dx * dx + dy * dy + dz * dz));
}

float calc_fpt_line_distance(const float* p, const float* a, const float* b) {
  const float c[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
  const float cc = c[0] * c[0] + c[1] * c[1] + c[2] * c[2];
  if (cc < 1e-6f) return get_pt_distance(p, b);
  const float m = ((p[0] - a[0]) * c[0] + (p[1] - a[1]) * c[1] + (p[2] - a[2]) * c[2]) / cc;
  const float f[3] = {a[0] + m * c[0], a[1] + m * c[1], a[2] + m * c[2]};
  return get_pt_distance(p, f);
}

int calc_fvec_cos_tol(float& out, const float* a, const float* b, double tol) {
  const float la = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
  const float lb = std::sqrt(b[0] * b[0] + b[1] * b[1] + b[2] * b[2]);
  const bool sa = double(la) < tol, sb = double(lb) < tol;
  if (sa || sb) {
    out = 0;
    return sa && sb ? 100 : (sa ? -1 : 1);
  }
  out = (a[0] * b[0] + a[1] * b[1] + a[2] * b[2]) / (la * lb);
  return 0;
}

int fpts_closer_than(const float* p, const float* q, float d) {
  return get_pt_distance(p, q) < d ? 1 : 0;
}
