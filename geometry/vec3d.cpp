#include "geometry/vec3d.h"

#include <cmath>

int dpt_within_dist(const double* a, const double* b, double d) {
  if (!a || !b) return 0;
  const double dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
  return d * d >= dx * dx + dy * dy + dz * dz ? 1 : 0;
}

double dpt_distance(const double* a, const double* b) {
  if (!a || !b) return 0;
  const double dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

double dpt_length_sq(const double* v) {
  if (!v) return 0;
  return v[0] * v[0] + v[1] * v[1] + v[2] * v[2];
}

int dpt_unitize(double* v) {
  if (!v) return 0;
  const double len = std::sqrt(dpt_length_sq(v));
  if (len <= 1e-16) return 0;
  v[0] /= len;
  v[1] /= len;
  v[2] /= len;
  return 1;
}

void dpt_scale(double* v, double s) {
  if (!v) return;
  v[0] *= s;
  v[1] *= s;
  v[2] *= s;
}

void dpt_sub(double* a, const double* b) {
  if (!a || !b) return;
  a[0] -= b[0];
  a[1] -= b[1];
  a[2] -= b[2];
}

void dpt_add(double* a, const double* b) {
  if (!a || !b) return;
  a[0] += b[0];
  a[1] += b[1];
  a[2] += b[2];
}

double dpt_dot(const double* a, const double* b) {
  if (!a || !b) return 0;
  return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

void dpt_cross(double* out, const double* a, const double* b) {
  if (!out || !a || !b) return;
  calc_dvec_cross(a, b, out);
}

// ---------------------------------------------------------------------------

double calc_xyz_distance(double x1, double y1, double z1, double x2, double y2, double z2) {
  const double dx = x2 - x1, dy = y2 - y1, dz = z2 - z1;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

void calc_dvec_cross(const double* a, const double* b, double* out) {
  // Through temporaries: out may be a or b.
  const double x = a[1] * b[2] - a[2] * b[1];
  const double y = a[2] * b[0] - a[0] * b[2];
  const double z = a[0] * b[1] - a[1] * b[0];
  out[0] = x;
  out[1] = y;
  out[2] = z;
}

double calc_dvec_dot(const double* a, const double* b) {
  return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

void calc_dtri_normal(const double* p1, const double* p2, const double* p3, double* out) {
  const double a[3] = {p2[0] - p1[0], p2[1] - p1[1], p2[2] - p1[2]};
  const double b[3] = {p3[0] - p1[0], p3[1] - p1[1], p3[2] - p1[2]};
  calc_dvec_cross(a, b, out);
}

double calc_dvec_length(const double* v) { return std::sqrt(calc_dvec_dot(v, v)); }

int normalize_dvec(double* v) {
  const double len = calc_dvec_length(v);
  if (len < 1e-6) return -1;
  v[0] /= len;
  v[1] /= len;
  v[2] /= len;
  return 0;
}

void project_dpt_onto_line(const double* p, const double* dir, const double* q, double* out) {
  const double d[3] = {p[0] - q[0], p[1] - q[1], p[2] - q[2]};
  const double s = calc_dvec_dot(d, dir);
  for (int k = 0; k < 3; ++k) out[k] = q[k] + s * dir[k];
}

void project_dpt_onto_line_dist(const double* p, const double* dir, const double* q, double* out,
                                double& t) {
  const double d[3] = {p[0] - q[0], p[1] - q[1], p[2] - q[2]};
  const double s = calc_dvec_dot(d, dir);
  for (int k = 0; k < 3; ++k) out[k] = q[k] + s * dir[k];
  t = std::fabs(s);
}

int calc_dvec_cos(const double* a, const double* b, double& out) {
  const double l = calc_dvec_length(a) * calc_dvec_length(b);
  if (l < 1e-7) return -1;
  double c = calc_dvec_dot(a, b) / l;
  // Rounding can carry the quotient just past 1; callers take acos of it.
  if (c > 1) c = 1;
  if (c < -1) c = -1;
  out = c;
  return 0;
}

int find_closest_dpt_on_line(const double* a, const double* b, const double* p, double* foot,
                             double& dist) {
  const double ab[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
  const double e = calc_dvec_dot(ab, ab);
  if (std::fabs(e) < 1e-5) {
    dist = dpt_distance(p, a);
    return 0;
  }
  const double ap[3] = {p[0] - a[0], p[1] - a[1], p[2] - a[2]};
  const double t = calc_dvec_dot(ap, ab) / e;
  for (int k = 0; k < 3; ++k) foot[k] = a[k] + t * ab[k];
  dist = dpt_distance(p, foot);
  return 0;
}

int find_closest_dpt_on_seg(const double* a, const double* b, const double* p, double* foot,
                            double& dist) {
  const double ab[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
  const double e = calc_dvec_dot(ab, ab);
  if (std::fabs(e) < 1e-7) {
    dist = dpt_distance(p, a);
    return 0;
  }
  const double ap[3] = {p[0] - a[0], p[1] - a[1], p[2] - a[2]};
  const double t = calc_dvec_dot(ap, ab) / e;
  if (t < -1e-5 || t > 1.00001) return -1;
  if (t <= 1e-5) {
    for (int k = 0; k < 3; ++k) foot[k] = a[k];
  } else if (t >= 0.99999) {
    for (int k = 0; k < 3; ++k) foot[k] = b[k];
  } else {
    for (int k = 0; k < 3; ++k) foot[k] = a[k] + t * ab[k];
  }
  dist = dpt_distance(p, foot);
  return 0;
}

int intersect_dseg_plane(const double* a, const double* b, const double* q, const double* n,
                         double* out) {
  const double ab[3] = {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
  const double aq[3] = {a[0] - q[0], a[1] - q[1], a[2] - q[2]};
  const double m = calc_dvec_dot(n, ab);
  const double h = calc_dvec_dot(n, aq);
  if (std::fabs(m) <= 1e-6) {
    if (std::fabs(h) < 1e-5) {
      for (int k = 0; k < 3; ++k) out[k] = a[k];
      return 0;
    }
    return -1;
  }
  const double c = h / m;
  if (c < 0 || c > 1) return -1;
  for (int k = 0; k < 3; ++k) out[k] = a[k] - c * ab[k];
  return 0;
}

int intersect_dline_plane(const double* p, double* dir, const double* q, const double* n,
                          double* out) {
  if (std::fabs(calc_dvec_dot(n, dir)) <= 1e-6) return -1;
  if (normalize_dvec(dir) < 0) return -1;
  const double pq[3] = {p[0] - q[0], p[1] - q[1], p[2] - q[2]};
  const double s = calc_dvec_dot(n, pq) / calc_dvec_dot(n, dir);
  for (int k = 0; k < 3; ++k) out[k] = p[k] - s * dir[k];
  return 0;
}
