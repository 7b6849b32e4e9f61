#include "geometry/triangle_tests.h"

#include <cmath>
#include <cstdio>

#include "geometry/geometry_base.h"

namespace {

void sub(const double* a, const double* b, double* out) {
  out[0] = a[0] - b[0];
  out[1] = a[1] - b[1];
  out[2] = a[2] - b[2];
}
void cross(const double* a, const double* b, double* out) {
  out[0] = a[1] * b[2] - a[2] * b[1];
  out[1] = a[2] * b[0] - a[0] * b[2];
  out[2] = a[0] * b[1] - a[1] * b[0];
}
double dot(const double* a, const double* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
double length(const double* a) { return std::sqrt(dot(a, a)); }

// Unit normal of the triangle; false when shorter than 1e-6.
bool unit_normal(const double* p1, const double* p2, const double* p3, double* n) {
  double u[3], v[3];
  sub(p2, p1, u);
  sub(p3, p1, v);
  cross(u, v, n);
  double l = length(n);
  if (l < 1e-6) return false;
  n[0] /= l;
  n[1] /= l;
  n[2] /= l;
  return true;
}

bool in_band(const double* w, double lo, double hi) {
  for (int i = 0; i < 3; ++i)
    if (w[i] < lo || w[i] > hi) return false;
  return true;
}

double cross2(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

// det [[a.x, a.y, 1], [b.x, b.y, 1], [c.x, c.y, 1]].
double det3(const double* a, const double* b, const double* c) {
  return a[0] * (b[1] - c[1]) - a[1] * (b[0] - c[0]) + (b[0] * c[1] - c[0] * b[1]);
}

// Parameter of p along a-b, from x when a and b differ enough in x, else
// from y; false when a and b coincide.
bool param_on_seg(const double* a, const double* b, const double* p, double& t) {
  if (std::fabs(b[0] - a[0]) >= 1e-6) {
    t = (p[0] - a[0]) / (b[0] - a[0]);
    return true;
  }
  if (std::fabs(b[1] - a[1]) >= 1e-6) {
    t = (p[1] - a[1]) / (b[1] - a[1]);
    return true;
  }
  return false;
}

bool param_inside(double t) {
  return std::fabs(t) < 1e-6 || std::fabs(t - 1.0) < 1e-6 || (t >= 0.0 && t <= 1.0);
}

bool coincide_2d(const double* a, const double* b) {
  return std::fabs(a[0] - b[0]) < 1e-6 && std::fabs(a[1] - b[1]) < 1e-6;
}

double orientation_sum(const double* x, const double* y, int n) {
  double s = 0.0;
  for (int k = 0; k + 1 < n; ++k) s += x[k] * y[k + 1] - x[k + 1] * y[k];
  // Closing term of the last and the first point; 0 for a closed ring.
  if (n > 1) s += x[n - 1] * y[0] - x[0] * y[n - 1];
  return s;
}

int orientation_of(double s) {
  if (std::fabs(s) <= 1e-7) return -1;
  return s > 0.0 ? 1 : 0;
}

}  // namespace

int calc_dtri_bary(const double* p1, const double* p2, const double* p3, const double* q,
                   double* w) {
  double u[3], v[3], n[3], m[3], d[3], t[3];
  sub(p2, p1, u);
  sub(p3, p1, v);
  if (!unit_normal(p1, p2, p3, n)) return -1;
  cross(u, v, m);
  double s = dot(n, m);
  if (std::fabs(s) < 1e-7) return -1;
  sub(q, p1, d);
  cross(d, v, t);
  w[1] = dot(n, t) / s;
  cross(u, d, t);
  w[2] = dot(n, t) / s;
  w[0] = 1.0 - w[1] - w[2];
  return 0;
}

int is_dpt_in_dtri(const double* p1, const double* p2, const double* p3, const double* q) {
  double w[3];
  if (calc_dtri_bary(p1, p2, p3, q, w) != 0) return -1;
  return in_band(w, -1e-5, 1.00001) ? 0 : -1;
}

int intersect_dray_dtri(const double* p1, const double* p2, const double* p3, const double* dir,
                        const double* origin, double* out) {
  double n[3], d[3], w[3];
  if (!unit_normal(p1, p2, p3, n)) return -1;
  double l = dot(n, dir);
  if (std::fabs(l) < 1e-6) {
    std::fputs(" verchial to ...\n", stdout);
    return -1;
  }
  sub(p1, origin, d);
  double t = dot(n, d) / l;
  double hit[3] = {origin[0] + t * dir[0], origin[1] + t * dir[1], origin[2] + t * dir[2]};
  if (calc_dtri_bary(p1, p2, p3, hit, w) != 0 || !in_band(w, -1e-5, 1.00001)) return -1;
  out[0] = hit[0];
  out[1] = hit[1];
  out[2] = hit[2];
  return 0;
}

double calc_dtri_area(const double* p2, const double* p1, const double* p3) {
  double u[3], v[3], m[3];
  sub(p2, p1, u);
  sub(p3, p1, v);
  cross(u, v, m);
  return 0.5 * length(m);
}

int calc_2d_bary(const double* a, const double* b, const double* c, const double* q, double* w) {
  double det = det3(a, b, c);
  if (std::fabs(det) <= 1e-8) return -1;
  w[0] = det3(q, b, c) / det;
  w[1] = det3(a, q, c) / det;
  w[2] = det3(a, b, q) / det;
  return 0;
}

int is_2d_pt_in_tri(const double* a, const double* b, const double* c, const double* q,
                    double* w) {
  return is_2d_pt_in_tri_tol(a, b, c, q, w, 1e-5);
}

int is_2d_pt_in_tri_tol(const double* a, const double* b, const double* c, const double* q,
                        double* w, double tol) {
  if (calc_2d_bary(a, b, c, q, w) != 0) return -2;
  return in_band(w, -tol, 1.0 + tol) ? 0 : -1;
}

int calc_dtri_bary_frame(const double* o, const double* e1, const double* e2, const double* n,
                         double k, const double* q, double* w) {
  if (std::fabs(k) < 1e-7) return -1;
  double d[3], t[3];
  sub(q, o, d);
  cross(d, e1, t);
  w[1] = dot(n, t) / k;
  cross(e2, d, t);
  w[2] = dot(n, t) / k;
  w[0] = 1.0 - w[1] - w[2];
  return 0;
}

int intersect_dray_dtri_frame(const double* o, const double* e1, const double* e2,
                              const double* n, double k, const double* dir, const double* origin,
                              double* out, double* w, double lo, double hi) {
  double l = dot(n, dir);
  if (std::fabs(l) < 1e-6) return -1;
  double d[3];
  sub(o, origin, d);
  double t = dot(n, d) / l;
  for (int i = 0; i < 3; ++i) out[i] = origin[i] + t * dir[i];
  if (calc_dtri_bary_frame(o, e1, e2, n, k, out, w) != 0) return -1;
  return in_band(w, lo, hi) ? 0 : -1;
}

int intersect_2d_segs(const double* a, const double* b, const double* c, const double* d,
                      double& x, double& y) {
  double bax = b[0] - a[0], bay = b[1] - a[1];
  double sc = cross2(bax, bay, c[0] - a[0], c[1] - a[1]);
  double sd = cross2(bax, bay, d[0] - a[0], d[1] - a[1]);
  bool c_on = std::fabs(sc) < 1e-6;
  bool d_on = std::fabs(sd) < 1e-6;

  if (!c_on && !d_on) {
    if ((sc > 0.0) == (sd > 0.0)) return -1;
    double dcx = d[0] - c[0], dcy = d[1] - c[1];
    double w = cross2(bax, bay, dcx, dcy);
    if (std::fabs(w) < 1e-7) return -1;
    double s = cross2(c[0] - a[0], c[1] - a[1], dcx, dcy) / w;
    if (s < 0.0 || s > 1.0) return -1;
    x = a[0] + s * bax;
    y = a[1] + s * bay;
    return 0;
  }
  if (c_on != d_on) {
    const double* p = c_on ? c : d;
    double t;
    if (!param_on_seg(a, b, p, t)) {
      if (!coincide_2d(p, a)) return -1;
    } else if (!param_inside(t)) {
      return -1;
    }
    x = p[0];
    y = p[1];
    return 0;
  }
  // Both on the line through a and b.
  double tc, td;
  if (!param_on_seg(a, b, c, tc)) {
    if (!coincide_2d(c, a)) return -1;
    x = c[0];
    y = c[1];
    return 0;
  }
  param_on_seg(a, b, d, td);
  if (param_inside(tc)) {
    x = c[0];
    y = c[1];
  } else if (param_inside(td)) {
    x = d[0];
    y = d[1];
  } else if ((tc < 0.0) != (td < 0.0)) {
    // c-d runs over the whole of a-b.
    x = a[0];
    y = a[1];
  } else {
    return -1;
  }
  return 0;
}

int calc_2d_poly_orient(const double* x, const double* y, int n) {
  if (n < 1 || !x || !y) return -1;
  return orientation_of(orientation_sum(x, y, n));
}

int calc_2d_poly_orient_dyn(const DynArray* x, const DynArray* y, int n) {
  if (!x || !y || x->kind != 2 || y->kind != 2 || n < 1 || n > x->count || n > y->count)
    return -1;
  return calc_2d_poly_orient(static_cast<const double*>(x->data),
                             static_cast<const double*>(y->data), n);
}

double calc_2d_corner_cos(const double* a, const double* v, const double* b) {
  double ax = a[0] - v[0], ay = a[1] - v[1];
  double bx = b[0] - v[0], by = b[1] - v[1];
  double l = std::sqrt(ax * ax + ay * ay) * std::sqrt(bx * bx + by * by);
  if (l < 1e-6) return -1.0;
  double c = (ax * bx + ay * by) / l;
  return c > 1.0 ? 1.0 : c < -1.0 ? -1.0 : c;
}

int is_2d_poly_convex(const double* x, const double* y, int n) {
  if (n < 3 || !x || !y) return -1;
  // Corners are tested against the ring's own turning sense.
  double a = calc_2d_poly_orient(x, y, n) == 1 ? 1.0 : -1.0;
  auto corner = [&](int prev, int i, int next) {
    return a * cross2(x[next] - x[i], y[next] - y[i], x[prev] - x[i], y[prev] - y[i]);
  };
  if (corner(n - 2, 0, 1) < 0.0) return -1;
  for (int i = 1; i <= n - 2; ++i) {
    double b = corner(i - 1, i, i + 1);
    if (std::fabs(b) >= 1e-5 && b < 0.0) return -1;
  }
  return 0;
}
