// Value operations on the auto-setup curves.
#include "autosetup/curves/curve_values.h"

#include <cmath>
#include <vector>

namespace {

const CePoint2d* P(const CsDtCrv& c) { return c.points().data; }
int N(const CsDtCrv& c) { return c.points().count; }

double line_at(const CePoint2d& a, const CePoint2d& b, double x) {
  return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
}

struct Piece {
  double xa, ya, sa, xb, yb, sb;
};

// Searches one piece on which the running integral is monotonic.
int search_piece(Piece p, double target, double t, double& x) {
  x = p.xb;
  if (std::fabs(target - p.sb) <= t) return 1;
  if ((target < p.sa && target < p.sb) || (target > p.sa && target > p.sb)) return 0;
  for (int k = 0; k < 20; ++k) {
    const double xm = (p.xa + p.xb) / 2, ym = (p.ya + p.yb) / 2;
    const double sm = p.sa + (p.ya + ym) / 2 * (xm - p.xa);
    x = xm;
    if (std::fabs(target - sm) <= t) return 1;
    if ((target > p.sa && target < sm) || (target < p.sa && target > sm)) {
      p.xb = xm;
      p.yb = ym;
      p.sb = sm;
    } else {
      p.xa = xm;
      p.ya = ym;
      p.sa = sm;
    }
  }
  return 1;
}

void set_from(CsDtCrv& c, const std::vector<CePoint2d>& pts) {
  if (pts.empty())
    c.clear();
  else
    c.set_points(pts.data(), static_cast<int>(pts.size()));
}

}  // namespace

int crv_x_extent_positive(const CsDtCrv& c) {
  return N(c) >= 2 && P(c)[N(c) - 1].x - P(c)[0].x > 1e-16 ? 1 : 0;
}

int crv_y_at_x(const CsDtCrv& c, double x, double t, double& y) {
  const int n = N(c);
  const CePoint2d* p = P(c);
  y = 0;
  if (n == 0) return 0;
  y = p[0].y;
  if (std::fabs(x - p[0].x) <= t) return 1;
  if (x < p[0].x) return 0;
  for (int i = 1; i < n; ++i) {
    y = p[i].y;
    if (std::fabs(x - p[i].x) <= t) return 1;
    if (x < p[i].x) {
      y = line_at(p[i - 1], p[i], x);
      return 1;
    }
  }
  return 0;
}

int crv_x_at_y(const CsDtCrv& c, double y, double t, double& x) {
  const int n = N(c);
  const CePoint2d* p = P(c);
  x = 0;
  if (n == 0) return 0;
  x = p[0].x;
  if (std::fabs(y - p[0].y) <= t) return 1;
  for (int i = 1; i < n; ++i) {
    x = p[i].x;
    if (std::fabs(y - p[i].y) <= t) return 1;
    const double a = p[i - 1].y, b = p[i].y;
    if ((y > a && y < b) || (y < a && y > b)) {
      x = p[i - 1].x + (p[i].x - p[i - 1].x) * (y - a) / (b - a);
      return 1;
    }
  }
  return 0;
}

double crv_integral_to_x(const CsDtCrv& c, double x, double t) {
  const int n = N(c);
  const CePoint2d* p = P(c);
  if (n < 2) return 0;
  if (x < p[0].x) {
    // The first segment's line extended backwards: a signed trapezoid.
    const double yx = std::fabs(p[1].x - p[0].x) <= t ? p[0].y : line_at(p[0], p[1], x);
    return (p[0].y + yx) / 2 * (x - p[0].x);
  }
  double sum = 0;
  for (int i = 1; i < n; ++i) {
    const CePoint2d &a = p[i - 1], &b = p[i];
    if (x <= b.x) {
      const double yx = std::fabs(b.x - a.x) <= t ? a.y : line_at(a, b, x);
      return sum + (a.y + yx) / 2 * (x - a.x);
    }
    sum += (a.y + b.y) / 2 * (b.x - a.x);
  }
  return sum;
}

double crv_total_integral(const CsDtCrv& c) {
  if (N(c) < 2) return 0;
  return crv_integral_to_x(c, P(c)[N(c) - 1].x, 1e-6);
}

int crv_x_at_integral(const CsDtCrv& c, double target, double t, double& x) {
  const int n = N(c);
  const CePoint2d* p = P(c);
  x = 0;
  if (n == 0) return 0;
  x = p[0].x;
  if (std::fabs(target) <= t) return 1;
  double s = 0;
  for (int i = 1; i < n; ++i) {
    double xa = p[i - 1].x, ya = p[i - 1].y;
    const double xb = p[i].x, yb = p[i].y;
    if ((ya < -t && yb > t) || (ya > t && yb < -t)) {
      const double xz = xa - (xa - xb) * ya / (ya - yb);
      const double sz = s + (xz - xa) * ya / 2;
      if (search_piece({xa, ya, s, xz, 0, sz}, target, t, x)) return 1;
      xa = xz;
      ya = 0;
      s = sz;
    }
    const double sb = s + (ya + yb) / 2 * (xb - xa);
    if (search_piece({xa, ya, s, xb, yb, sb}, target, t, x)) return 1;
    s = sb;
  }
  return 0;
}

void crv_shift_x(CsDtCrv& c, double dx) {
  for (int i = 0; i < N(c); ++i) c.points().data[i].x += dx;
}

void crv_make_constant(CsDtCrv& c, double x0, double x1, double y) {
  const CePoint2d pts[2] = {{x0, y}, {x1, y}};
  c.set_points(pts, 2);
}

void crv_append_points(CsDtCrv& c, const CePoint2d* points, int n) {
  if (!points || n <= 0) return;
  std::vector<CePoint2d> add(points, points + n);
  if (N(c) > 0) {
    const CePoint2d last = P(c)[N(c) - 1];
    const double dx = last.x - add[0].x;
    for (CePoint2d& q : add) q.x += dx;
    if (std::fabs(add[0].y - last.y) <= 1e-16) add.erase(add.begin());
  }
  for (const CePoint2d& q : add) append_point2d(c.points(), q);
}

void crv_append_curve(CsDtCrv& c, const CsDtCrv& other) {
  if (&c == &other) {
    const CsDtCrv copy(other);
    crv_append_points(c, P(copy), N(copy));
    return;
  }
  crv_append_points(c, P(other), N(other));
}

void crv_derivative(CsDtCrv& c, double t) {
  const int n = N(c);
  if (n < 2) return;
  const CePoint2d* p = P(c);
  std::vector<CePoint2d> out;
  out.reserve(2 * static_cast<size_t>(n) - 2);
  for (int k = 0; k + 1 < n; ++k) {
    const double dx = p[k + 1].x - p[k].x;
    const double s = std::fabs(dx) > t ? (p[k + 1].y - p[k].y) / dx : 0;
    out.push_back({p[k].x, s});
    out.push_back({p[k + 1].x, s});
  }
  set_from(c, out);
}

void crv_integrate(CsDtCrv& c, double v, double t) {
  const int n = N(c);
  if (n == 0) return;
  const CePoint2d* p = P(c);
  // 1. Densify.
  std::vector<CePoint2d> d{p[0]};
  for (int i = 1; i < n; ++i) {
    const CePoint2d a = p[i - 1], b = p[i];
    const double area = std::fabs((b.x - a.x) * (b.y - a.y));
    if (!(std::fabs(a.y - b.y) <= 0.001 || std::fabs(a.x - b.x) <= t || area <= 0.01)) {
      int parts = 16;
      for (int k : {2, 4, 8, 16})
        if (area / (static_cast<double>(k) * k) <= 0.01) {
          parts = k;
          break;
        }
      for (int k = 1; k < parts; ++k) {
        const double f = static_cast<double>(k) / parts;
        d.push_back({a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f});
      }
    }
    d.push_back(b);
  }
  // 2. Running integral over the densified ordinates.
  std::vector<CePoint2d> s(d);
  s[0].y = v;
  for (size_t i = 1; i < d.size(); ++i) s[i].y = s[i - 1].y + (d[i - 1].y + d[i].y) / 2 * (d[i].x - d[i - 1].x);
  // 3. Thin.
  std::vector<CePoint2d> out{s[0]};
  for (size_t i = 1; i < s.size(); ++i)
    if (std::fabs(s[i].x - out.back().x) > t) out.push_back(s[i]);
  out.back() = s.back();
  set_from(c, out);
}

void crv_cut_before(CsDtCrv& c, double x, double t) {
  const int n = N(c);
  if (n == 0) return;
  CePoint2d* p = c.points().data;
  if (p[n - 1].x <= x - t) {
    c.clear();
    return;
  }
  int k = -1;
  for (int i = n - 2; i >= 0; --i)
    if (p[i].x <= x + t) {
      k = i;
      break;
    }
  if (k < 0) return;
  if (p[k].x < x - t) p[k].y = line_at(p[k], p[k + 1], x);
  p[k].x = x;
  std::vector<CePoint2d> out(p + k, p + n);
  set_from(c, out);
}

void crv_cut_after(CsDtCrv& c, double x, double t) {
  const int n = N(c);
  if (n == 0) return;
  CePoint2d* p = c.points().data;
  if (p[0].x >= x - t) {
    c.clear();
    return;
  }
  int k = -1;
  for (int i = 1; i < n; ++i)
    if (p[i].x >= x - t) {
      k = i;
      break;
    }
  if (k < 0) return;
  if (p[k].x > x + t) p[k].y = line_at(p[k - 1], p[k], x);
  p[k].x = x;
  set_point2d_array_size(c.points(), k + 1);
}

double keeler_fld0(double n, double thickness) {
  const double c = thickness / static_cast<double>(25.4f);
  double v;
  if (c < 0.1)
    v = 359 * c + static_cast<double>(23.3f);
  else if (c <= 0.21)
    v = (525 - 1250 * c) * c + 20;
  else
    v = 75.125;
  return v * n / 21 * 100;
}
