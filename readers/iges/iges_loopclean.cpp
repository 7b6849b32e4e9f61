// Planar loop clean-up: close points dropped, pinched lobes cut away,
// crossings made explicit; and the chord filters of boundary thinning.
#include "readers/iges/iges_loopclean.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

double dist(const Pt2& a, const Pt2& b) { return std::hypot(a.x - b.x, a.y - b.y); }
double dist3(const Pt3f& a, const Pt3f& b) {
  const double dx = double(a.x) - b.x, dy = double(a.y) - b.y, dz = double(a.z) - b.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}
bool strictly_between(double v, double a, double b) { return (v > a && v < b) || (v > b && v < a); }

// Direction of B - A normalised by its length (or its largest component);
// false when too short.
bool unit_dir(const Pt2& a, const Pt2& b, double& dx, double& dy) {
  dx = b.x - a.x, dy = b.y - a.y;
  const double s = dx * dx + dy * dy;
  double len;
  if (s > 1e-12) {
    len = std::sqrt(s);
  } else {
    len = std::max(dx, dy);
    if (!(len > 1e-20)) return false;
  }
  if (len <= 1e-8) return false;
  dx /= len, dy /= len;
  return true;
}

}  // namespace

void remove_close_points(int n, Pt2* p, int& out, double tol) {
  if (n <= 1) {
    out = 0;
    return;
  }
  int m = 1;
  for (int i = 1; i < n; ++i)
    if (dist(p[i], p[m - 1]) > tol) p[m++] = p[i];
  out = m;
}

void count_near_points(int n, const Pt2* p, int& out, double tol) {
  out = 0;
  for (int i = 0; i + 1 < n; ++i)
    for (int j = i + 1; j < n; ++j)
      if (dist(p[i], p[j]) <= tol) {
        ++out;
        break;
      }
}

void find_near_point(int i, int n, const Pt2* p, double tol, int& out) {
  out = -1;
  if (i < 0 || i >= n) return;
  for (int j = i + 1; j < n; ++j)
    if (dist(p[i], p[j]) <= tol) {
      out = j;
      return;
    }
}

int cross_segments_2d(const Pt2& a1, const Pt2& a2, const Pt2& b1, const Pt2& b2, Pt2& out, double tol) {
  out = Pt2{};
  const double adx = a2.x - a1.x, bdx = b2.x - b1.x;
  const bool av = std::fabs(adx) < 1e-10, bv = std::fabs(bdx) < 1e-10;
  if (av && bv) return 0;
  auto near_b = [&](const Pt2& x) { return dist(x, b1) <= tol || dist(x, b2) <= tol; };
  auto clear_a = [&](const Pt2& x) { return dist(x, a1) > tol && dist(x, a2) > tol; };
  Pt2 x;
  if (!av && !bv) {
    const double sa = (a2.y - a1.y) / adx, sb = (b2.y - b1.y) / bdx;
    if (std::fabs(sa - sb) <= 1e-10) return 0;
    x.x = (b1.y - a1.y + sa * a1.x - sb * b1.x) / (sa - sb);
    x.y = a1.y + sa * (x.x - a1.x);
    if (!strictly_between(x.x, a1.x, a2.x) || !clear_a(x)) return 0;
    if (!strictly_between(x.x, b1.x, b2.x) && !near_b(x)) return 0;
  } else if (av) {
    x.x = (a1.x + a2.x) / 2;
    x.y = b1.y + (b2.y - b1.y) / bdx * (x.x - b1.x);
    if (!strictly_between(x.y, a1.y, a2.y) || !clear_a(x)) return 0;
    if (!strictly_between(x.y, b1.y, b2.y) && !near_b(x)) return 0;
  } else {
    x.x = (b1.x + b2.x) / 2;
    x.y = a1.y + (a2.y - a1.y) / adx * (x.x - a1.x);
    if (!strictly_between(x.x, a1.x, a2.x) || !clear_a(x)) return 0;
    if (!strictly_between(x.y, b1.y, b2.y) && !near_b(x)) return 0;
  }
  out = x;
  return 1;
}

void insert_crossing_points(int n, Pt2* p, double tol, int& out) {
  const int cap = 10 * n;
  std::vector<Pt2> b;
  b.reserve(std::size_t(cap));
  for (int a = 0; a < n; ++a) {
    b.push_back(p[a]);
    if (a > n - 2) continue;
    for (int j = n - 2; j >= 0; --j) {
      if (j == a) continue;
      Pt2 x;
      // Room is kept for the input points still to come.
      if (cross_segments_2d(p[a], p[a + 1], p[j], p[j + 1], x, tol) && int(b.size()) + (n - 1 - a) < cap)
        b.push_back(x);
    }
  }
  std::copy(b.begin(), b.end(), p);
  out = int(b.size());
}

double signed_tri_area(const Pt2& t1, const Pt2& t2, const Pt2& t3) {
  double ux, uy, vx, vy;
  if (!unit_dir(t1, t2, ux, uy) || !unit_dir(t1, t3, vx, vy)) return 0;
  if (std::fabs(ux * vy - uy * vx) <= 0.00001) return 0;
  const double a = 0.5 * (t2.x * t3.y + t1.x * t2.y + t3.x * t1.y - t3.y * t1.x - t1.y * t2.x - t3.x * t2.y);
  return std::fabs(a) < 1e-8 ? 0 : a;
}

double fan_area(const Pt2* p, int m) {
  if (m <= 3) return 0;
  double s = 0;
  for (int i = 1; i <= m - 2; ++i) s += signed_tri_area(p[0], p[i], p[i + 1]);
  return s;
}

int inner_part_area(int n, const Pt2* p, int i, int j, double& area) {
  if (n < 3 || i < 0 || j < 0) return -1;
  if (!p) return -2;
  if (i >= n || j >= n) return -3;
  if (j - i + 1 > n) return -4;
  area = j >= i ? fan_area(p + i, j - i + 1) : 0;
  return 1;
}

int outer_part_area(int n, const Pt2* p, int i, int j, double& area) {
  if (n < 3 || i < 0 || j < 0) return -1;
  if (!p) return -2;
  if (i >= n || j >= n) return -3;
  std::vector<Pt2> q(p + j, p + n);
  q.insert(q.end(), p, p + i + 1);
  area = fan_area(q.data(), int(q.size()));
  return 1;
}

int find_largest_pinch(int n, const Pt2* p, double tol, int& i1, int& i2) {
  if (n < 2) return -1;
  double best = 0;
  bool found = false;
  for (int i = 0; i < n; ++i) {
    int j = -1;
    find_near_point(i, n, p, tol, j);
    if (j <= 0) continue;
    double in = 0, out = 0;
    inner_part_area(n, p, i, j, in);
    outer_part_area(n, p, i, j, out);
    in = std::fabs(in), out = std::fabs(out);
    if (in > out) {
      if (in > best) best = in, i1 = i, i2 = j, found = true;
    } else if (out > best) {
      best = out, i1 = j, i2 = i, found = true;
    }
  }
  return found ? 0 : -1;
}

void fill_point_run(Pt2* p, int i, int j, const Pt2& q) {
  for (int k = i + 1; k <= j - 1; ++k) p[k] = q;
}

void fill_outside_run(int n, Pt2* p, int i, int j, const Pt2& q) {
  for (int k = 0; k < i; ++k) p[k] = q;
  for (int k = j + 1; k < n; ++k) p[k] = q;
}

void store_loop_points(int m, const Pt2* p, int n, float* x, float* y) {
  if (m < 1 || n < m || !p || !x || !y) return;
  for (int k = 0; k < n; ++k) {
    const Pt2& q = p[std::min(k, m - 1)];
    x[k] = float(q.x), y[k] = float(q.y);
  }
}

int is_simple_polyline(int n, const Pt2* p, double) {
  if (n < 3) return 0;
  double dmax = std::fabs(p[1].x - p[0].x), dmin = dmax;
  for (int k = 2; k <= n - 1; ++k)
    for (double d : {std::fabs(p[k].x - p[k - 1].x), std::fabs(p[k].y - p[k - 1].y)})
      dmax = std::max(dmax, d), dmin = std::min(dmin, d);
  const double tol = std::clamp(std::fabs(dmax - dmin) * 0.005 / n, 0.00001, 0.005);
  auto tiny = [&](int s) {
    return std::fabs(p[s + 1].x - p[s].x) <= 0.0001 && std::fabs(p[s + 1].y - p[s].y) <= 0.0001;
  };
  // The ends of segment K against the line of segment J lie on opposite
  // sides beyond the tolerance.
  auto straddle = [&](int j, int k) {
    const double th = std::atan2(p[j + 1].y - p[j].y, p[j + 1].x - p[j].x), c = std::cos(th), s = std::sin(th);
    auto across = [&](const Pt2& q) { return -(q.x - p[j].x) * s + (q.y - p[j].y) * c; };
    const double d1 = across(p[k]), d2 = across(p[k + 1]);
    return !(d1 <= tol && d2 <= tol) && !(d1 >= -tol && d2 >= -tol);
  };
  for (int j = 0; j <= n - 4; ++j) {
    if (tiny(j)) continue;
    for (int k = j + 2; k <= n - 2; ++k) {
      if (tiny(k)) continue;
      if (straddle(j, k) && straddle(k, j)) return 0;
    }
  }
  return 1;
}

void check_simple_loop(int n, const float* x, const float* y, int& result) {
  if (n <= 1) return;
  std::vector<Pt2> b(std::size_t(10) * std::size_t(n));
  for (int i = 0; i < n; ++i) b[std::size_t(i)] = {x[i], y[i]};
  result = is_simple_polyline(n, b.data(), 0.005) == 1 ? 1 : 0;
}

namespace {

// The cleaning of a closed polyline P of N points (room for 10 N): the
// number of points kept, or 0 when it is simple as it stands.
int clean_loop_points(int n, std::vector<Pt2>& r) {
  std::vector<Pt2> b(r.begin(), r.begin() + n);
  double x0 = r[0].x, x1 = r[0].x, y0 = r[0].y, y1 = r[0].y;
  for (int i = 0; i < n; ++i) {
    x0 = std::min(x0, r[std::size_t(i)].x), x1 = std::max(x1, r[std::size_t(i)].x);
    y0 = std::min(y0, r[std::size_t(i)].y), y1 = std::max(y1, r[std::size_t(i)].y);
  }
  const double s = std::min(x1 - x0, y1 - y0);
  const double tol = s == 0 ? 0.0005 : std::min(0.0005 * s, 0.0005);
  if (is_simple_polyline(n, b.data(), tol) == 1) return 0;
  Pt2* p = r.data();
  int m = 0, near = 0;
  remove_close_points(n, p, m, tol);
  count_near_points(m, p, near, tol);
  int i1 = 0, i2 = 0;
  if (near > 1 && find_largest_pinch(m, p, tol, i1, i2) == 0) {
    const Pt2 q = p[i2];
    if (i1 < i2)
      fill_outside_run(m, p, i1, i2, q);
    else
      fill_point_run(p, i2, i1, q);
  }
  remove_close_points(m, p, m, tol);
  insert_crossing_points(m, p, tol, m);
  remove_close_points(m, p, m, tol);
  count_near_points(m, p, near, tol);
  if (near > 1 && m > 3) {
    for (int i = 1; i <= m - 3; ++i) {
      int j = -1;
      find_near_point(i, m, p, tol, j);
      if (j <= 0) continue;
      double in = 0, out = 0;
      inner_part_area(m, p, i, j, in);
      outer_part_area(m, p, i, j, out);
      if (std::fabs(in) > std::fabs(out))
        fill_outside_run(m, p, i, j, p[j]);
      else
        fill_point_run(p, i, j, p[i]);
    }
  }
  remove_close_points(m, p, m, tol);
  if (m > 1) p[m - 1] = p[0];
  return m;
}

}  // namespace

void clean_planar_loop(int n, float* x, float* y) {
  if (!x || !y || n <= 0) return;
  std::vector<Pt2> r(std::size_t(10) * std::size_t(n));
  for (int i = 0; i < n; ++i) r[std::size_t(i)] = {x[i], y[i]};
  const int m = clean_loop_points(n, r);
  if (m > 0) store_loop_points(m, r.data(), n, x, y);
}

void clean_single_loop(int& n, double* u, double* v) {
  if (!u || !v || n <= 0) return;
  std::vector<Pt2> r(std::size_t(10) * std::size_t(n));
  for (int i = 0; i < n; ++i) r[std::size_t(i)] = {u[i], v[i]};
  const int m = clean_loop_points(n, r);
  if (m < 1 || m > n) return;
  for (int i = 0; i < m; ++i) u[i] = r[std::size_t(i)].x, v[i] = r[std::size_t(i)].y;
  n = m;
}

namespace {

void cumulative(const Pt3f* p, int n, std::vector<float>& s) {
  s.assign(std::size_t(n), 0.0f);
  for (int i = 1; i < n; ++i) s[std::size_t(i)] = s[std::size_t(i - 1)] + float(dist3(p[i - 1], p[i]));
}

double deviation(const Pt3f* p, const std::vector<float>& s, int a, int b) {
  const double arc = double(s[std::size_t(b)]) - s[std::size_t(a)], chord = dist3(p[a], p[b]);
  if (std::fabs(chord - arc) <= 0.0001) return 0;
  if (chord <= 0.0001) return 10000;
  return (arc - chord) / chord;
}

void filter(const Pt3f* p, const Pt3f* q, int n, std::vector<int>& sel, int& nsel, std::vector<float>& s1,
            std::vector<float>& s2, double tol1, double tol2, int& err) {
  err = 0;
  cumulative(p, n, s1);
  if (q) cumulative(q, n, s2);
  sel.assign({0, n - 1});
  if (n <= 1) sel.assign({0});
  for (std::size_t k = 0; k + 1 < sel.size();) {
    const int a = sel[k], b = sel[k + 1];
    const bool ok = deviation(p, s1, a, b) <= tol1 && (!q || deviation(q, s2, a, b) <= tol2);
    if (ok) {
      ++k;
      continue;
    }
    const double arc = double(s1[std::size_t(b)]) - s1[std::size_t(a)];
    int m = b == a + 1 ? a : b - 1;
    for (int i = a + 1; i < b; ++i)
      if (double(s1[std::size_t(i)]) - s1[std::size_t(a)] >= arc / 2) {
        m = i;
        break;
      }
    if (m == a || m == b) {
      ++k;
      continue;
    }
    if (int(sel.size()) + 1 > n) {
      std::printf("****error in filtering points\n");
      err = 1;
      return;
    }
    sel.insert(sel.begin() + std::ptrdiff_t(k) + 1, m);
  }
  nsel = int(sel.size());
}

}  // namespace

void filter_points_by_chord(const Pt3f* p, int n, std::vector<int>& sel, int& nsel, std::vector<float>& s,
                            double tol, int& err) {
  std::vector<float> unused;
  filter(p, nullptr, n, sel, nsel, s, unused, tol, 0, err);
}

void filter_point_pairs_by_chord(const Pt3f* p, const Pt3f* q, int n, std::vector<int>& sel, int& nsel,
                                 std::vector<float>& s1, std::vector<float>& s2, double tol1, double tol2,
                                 int& err) {
  filter(p, q, n, sel, nsel, s1, s2, tol1, tol2, err);
}
