#include "translate/dxf_geometry.h"

#include <algorithm>
#include <cmath>

namespace {

DxfPoint add(const DxfPoint& a, const DxfPoint& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
DxfPoint sub(const DxfPoint& a, const DxfPoint& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
DxfPoint mul(const DxfPoint& a, double s) { return {a.x * s, a.y * s, a.z * s}; }
DxfPoint cross(const DxfPoint& a, const DxfPoint& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double len(const DxfPoint& a) { return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z); }
DxfPoint unit_if_long(const DxfPoint& a) {
  const double l = len(a);
  return l > 1e-10 ? mul(a, 1 / l) : a;
}

}  // namespace

void ocs_axes(const DxfPoint& n, DxfPoint& ax, DxfPoint& ay) {
  if (std::fabs(n.x) < 0.015625 && std::fabs(n.y) < 0.015625) {
    ax = {n.z, 0, -n.x};
  } else {
    ax = {-n.y, n.x, 0};
  }
  ax = unit_if_long(ax);
  ay = unit_if_long(cross(n, ax));
}

DxfPoint ocs_to_world(const DxfPoint& p, const DxfPoint& n) {
  DxfPoint ax, ay;
  ocs_axes(n, ax, ay);
  return add(add(mul(ax, p.x), mul(ay, p.y)), mul(n, p.z));
}

DxfPoint transform_by_insert(const DxfPoint& p, const DxfInsertRec& ins) {
  const DxfPoint d = sub(p, ins.base);
  const double r = ins.rotation * DXF_DEG;
  const double c = std::cos(r), s = std::sin(r);
  DxfPoint q{ins.sx * d.x * c - ins.sy * d.y * s, ins.sx * d.x * s + ins.sy * d.y * c,
             ins.sz * d.z};
  return ocs_to_world(add(q, ins.at), ins.extrusion);
}

void apply_insert_chain(DxfPoint& p, const DxfInsertChain& chain) {
  for (const DxfInsertRec* ins : chain) p = transform_by_insert(p, *ins);
}

void apply_insert_chain(DxfArc& a, const DxfInsertChain& chain) {
  if (chain.empty()) return;
  apply_insert_chain(a.centre, chain);
  apply_insert_chain(a.major_end, chain);
  apply_insert_chain(a.minor_end, chain);
  const double major = len(sub(a.major_end, a.centre));
  a.ratio = major > 0 ? len(sub(a.minor_end, a.centre)) / major : 0;
}

namespace {

void finish_arc(DxfArc& a, const DxfPoint& major, const DxfPoint& minor_dir) {
  a.major_end = add(a.centre, major);
  a.minor_end = add(a.centre, mul(minor_dir, len(major) * a.ratio));
}

}  // namespace

DxfArc circle_arc(const DxfPoint& centre, double radius, double start_deg, double end_deg,
                  const DxfPoint& n) {
  DxfArc a;
  DxfPoint ax, ay;
  ocs_axes(n, ax, ay);
  a.centre = add(add(mul(ax, centre.x), mul(ay, centre.y)), mul(n, centre.z));
  a.ratio = 1;
  a.start = start_deg * DXF_DEG;
  a.end = end_deg * DXF_DEG;
  if (a.end - a.start > 6.283195307) a.end -= DXF_TURN;
  if (a.start > a.end) a.start -= DXF_TURN;
  finish_arc(a, mul(ax, radius), ay);
  return a;
}

DxfArc ellipse_arc(const DxfPoint& centre, const DxfPoint& major, double ratio, double start,
                   double end, const DxfPoint& n) {
  DxfArc a;
  a.centre = centre;
  a.ratio = ratio;
  a.start = start;
  a.end = end;
  // An ellipse runs counter-clockwise from its start to its end parameter.
  if (a.end < a.start) a.end += 2 * M_PI;
  finish_arc(a, major, unit_if_long(cross(n, major)));
  return a;
}

std::vector<DxfPoint> arc_points(const DxfArc& a) {
  DxfPoint u = sub(a.major_end, a.centre), v = sub(a.minor_end, a.centre);
  const double la = len(u), lb = len(v);
  if (la > 1e-10) u = mul(u, 1 / la);
  if (lb > 1e-10) v = mul(v, 1 / lb);
  std::vector<DxfPoint> out;
  out.reserve(37);
  double t = a.start;
  const double step = (a.end - a.start) / 36;
  for (int i = 0; i < 37; ++i) {
    out.push_back(add(a.centre, add(mul(u, la * std::cos(t)), mul(v, lb * std::sin(t)))));
    t += step;
  }
  return out;
}

void write_dxf_point(std::FILE* f, const DxfPoint& p) {
  std::fprintf(f, "%20.10E%20.10E%20.10E\n", p.x, p.y, p.z);
}

void write_arc_points(std::FILE* f, const DxfArc& a) {
  for (const DxfPoint& p : arc_points(a)) write_dxf_point(f, p);
}

DxfArc bulge_to_arc(double b, const DxfPoint& p1_in, const DxfPoint& p2_in, const DxfPoint& ax,
                    const DxfPoint& ay, const DxfPoint& n) {
  DxfPoint p1 = p1_in, p2 = p2_in;
  const double dx = p2.x - p1.x, dy = p2.y - p1.y;
  const double L = std::sqrt(dx * dx + dy * dy);
  const double g = L / 2, h = (1 - b * b) / (2 * b);
  const double mx = (p1.x + p2.x) / 2, my = (p1.y + p2.y) / 2;
  DxfPoint c;
  if (std::fabs(dy) < 1e-10) {
    c = {mx, p1.y + dx * h * 0.5, p1.z};
  } else {
    const double s = (p1.x - p2.x) / dy;
    const double w = g * h / std::sqrt(s * s + 1);
    if (p1.y > p2.y) {
      c = {mx + w, my + w * s, p1.z};
    } else {
      c = {mx - w, my - w * s, p1.z};
    }
  }
  double theta = 4 * std::atan(b);
  if (b < 0) {
    std::swap(p1, p2);
    theta = -theta;
  }
  DxfArc a;
  a.start = std::atan2(p1.y - c.y, p1.x - c.x);
  a.end = a.start + theta;
  const double R = g / std::cos(std::atan(h));
  a.centre = add(add(mul(ax, c.x), mul(ay, c.y)), mul(n, c.z));
  a.major_end = add(a.centre, mul(ax, R));
  a.minor_end = add(a.centre, mul(ay, R));
  a.ratio = 1;
  return a;
}

DxfPoint de_boor_point(int p, const double* t, const DxfPoint* P, const double* w, double u) {
  // Homogeneous coordinates, so that rational splines come out right; with
  // unit weights this is the plain algorithm.
  double d[26][4];
  for (int j = 0; j <= p; ++j) {
    const double wj = w ? w[j] : 1.0;
    d[j][0] = P[j].x * wj;
    d[j][1] = P[j].y * wj;
    d[j][2] = P[j].z * wj;
    d[j][3] = wj;
  }
  for (int r = 1; r <= p; ++r) {
    for (int j = p; j >= r; --j) {
      const double lo = t[j], hi = t[j + 1 + p - r];
      const double alpha = std::fabs(hi - lo) <= 1e-10 ? 0.0 : (u - lo) / (hi - lo);
      for (int k = 0; k < 4; ++k) d[j][k] = (1 - alpha) * d[j - 1][k] + alpha * d[j][k];
    }
  }
  const double wp = d[p][3] != 0 ? d[p][3] : 1.0;
  return {d[p][0] / wp, d[p][1] / wp, d[p][2] / wp};
}

int sample_spline(DxfSpline& s) {
  const int p = s.degree;
  const int n = int(s.ctrl.size());
  if (p < 1 || p > 25 || n < p + 1 || int(s.knots.size()) != n + p + 1) return -1;
  const double* t = s.knots.data();
  bool rational = int(s.weights.size()) == n;
  if (rational) {
    rational = false;
    for (double w : s.weights) {
      if (!(w > 0)) return -1;
      if (w != 1.0) rational = true;
    }
  }
  const double lo = *std::min_element(s.knots.begin(), s.knots.end());
  const double hi = *std::max_element(s.knots.begin(), s.knots.end());
  const double step = (hi - lo) / 100;
  double u = t[p];
  s.fit.clear();
  s.fit.reserve(101);
  for (int k = 0; k < 101; ++k) {
    int i = -1;
    for (int c = p; c < n; ++c)
      if (t[c] - 1e-10 < u && u < t[c + 1]) {
        i = c;
        break;
      }
    if (i < 0) {
      u = t[n];
      i = n - 1;
    }
    s.fit.push_back(de_boor_point(p, t + i - p, s.ctrl.data() + i - p,
                                  rational ? s.weights.data() + i - p : nullptr, u));
    u += step;
  }
  return 0;
}

DxfSpline polyline_to_spline(const std::vector<DxfPoint>& frame,
                             const std::vector<DxfPoint>& others, int curve_type, int flags) {
  DxfSpline s;
  s.degree = curve_type == 5 ? 2 : curve_type == 6 ? 3 : 0;
  s.ctrl = frame;
  s.fit = others;
  const int n = int(frame.size()), p = s.degree;
  for (int k = 0; k < n + p + 1; ++k) s.knots.push_back(k <= p ? 0.0 : k < n ? k - p : n - p);
  s.flags = (flags & 1) | ((flags & 8) ? 0 : 8);
  return s;
}
