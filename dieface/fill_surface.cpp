#include "dieface/fill_surface.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "dieface/nurbs_records.h"

namespace {

double dot3(const double* a, const double* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// Solves the n x n system a x = b (row-major, destroyed) by Gaussian
// elimination with partial pivoting; false when a pivot falls below tiny
// times the largest diagonal entry.
bool solve(std::vector<double>& a, std::vector<double>& b, int n) {
  double scale = 0;
  for (int i = 0; i < n; ++i) scale = std::max(scale, std::fabs(a[size_t(i * n + i)]));
  if (scale <= 0) return false;
  for (int c = 0; c < n; ++c) {
    int p = c;
    for (int r = c + 1; r < n; ++r)
      if (std::fabs(a[size_t(r * n + c)]) > std::fabs(a[size_t(p * n + c)])) p = r;
    if (std::fabs(a[size_t(p * n + c)]) < 1e-10 * scale) return false;
    if (p != c) {
      for (int k = 0; k < n; ++k) std::swap(a[size_t(c * n + k)], a[size_t(p * n + k)]);
      std::swap(b[size_t(c)], b[size_t(p)]);
    }
    for (int r = c + 1; r < n; ++r) {
      const double f = a[size_t(r * n + c)] / a[size_t(c * n + c)];
      for (int k = c; k < n; ++k) a[size_t(r * n + k)] -= f * a[size_t(c * n + k)];
      b[size_t(r)] -= f * b[size_t(c)];
    }
  }
  for (int r = n - 1; r >= 0; --r) {
    double s = b[size_t(r)];
    for (int k = r + 1; k < n; ++k) s -= a[size_t(r * n + k)] * b[size_t(k)];
    b[size_t(r)] = s / a[size_t(r * n + r)];
  }
  return true;
}

// Height h(s, t) = sum c_k m_k(s, t) over the first n monomials of
// 1, s, t, s^2, s t, t^2 (s, t scaled by the fit's length).
struct HeightFit {
  double c[6] = {};
  int n = 0;
  double len = 1;
  double at(double s, double t) const {
    s /= len, t /= len;
    const double m[6] = {1, s, t, s * s, s * t, t * t};
    double h = 0;
    for (int k = 0; k < n; ++k) h += c[k] * m[k];
    return h;
  }
};

// A point with the slope its normal gives: dh/ds and dh/dt (unscaled).
struct Slope {
  double p[3], gs, gt;
};

bool fit_height(const std::vector<double>& pts, const std::vector<Slope>& slopes, double weight, double reach,
                const FillFrame& f, int n, double len, HeightFit& fit) {
  std::vector<double> a(size_t(n * n), 0.0), b(size_t(n), 0.0);
  auto add_row = [&](const double* m, double rhs, double w) {
    for (int r = 0; r < n; ++r) {
      b[size_t(r)] += w * m[r] * rhs;
      for (int c = 0; c < n; ++c) a[size_t(r * n + c)] += w * m[r] * m[c];
    }
  };
  for (size_t i = 0; i + 2 < pts.size(); i += 3) {
    const double d[3] = {pts[i] - f.o[0], pts[i + 1] - f.o[1], pts[i + 2] - f.o[2]};
    const double s = dot3(d, f.x) / len, t = dot3(d, f.z) / len, h = dot3(d, f.y);
    const double m[6] = {1, s, t, s * s, s * t, t * t};
    add_row(m, h, 1.0);
  }
  // A slope row is the height the slope gives over `reach` (the mesh's
  // edge length): the gradient in the scaled (s, t) times reach / len.
  for (const Slope& g : slopes) {
    const double d[3] = {g.p[0] - f.o[0], g.p[1] - f.o[1], g.p[2] - f.o[2]};
    const double s = dot3(d, f.x) / len, t = dot3(d, f.z) / len, k = reach / len;
    const double ms[6] = {0, k, 0, 2 * s * k, t * k, 0}, mt[6] = {0, 0, k, 0, s * k, 2 * t * k};
    add_row(ms, reach * g.gs, weight * weight);
    add_row(mt, reach * g.gt, weight * weight);
  }
  // A light ridge: points on a conic (a round hole without the mesh
  // around it) leave the quadratic terms undetermined; the smallest
  // curvature that fits is taken then.
  double diag = 0;
  for (int r = 0; r < n; ++r) diag = std::max(diag, a[size_t(r * n + r)]);
  for (int r = 0; r < n; ++r) a[size_t(r * n + r)] += 1e-9 * diag;
  if (!solve(a, b, n)) return false;
  fit.n = n, fit.len = len;
  for (int k = 0; k < n; ++k) fit.c[k] = b[size_t(k)];
  return true;
}

template <typename T>
T* alloc(int n) {
  return static_cast<T*>(std::calloc(size_t(n), sizeof(T)));
}

// The net of one Bezier direction raised by one degree: the n + 1 values
// of degree n become n + 2.
std::vector<double> raise_once(const std::vector<double>& p) {
  const size_t n = p.size() - 1;
  std::vector<double> q(n + 2);
  q[0] = p[0], q[n + 1] = p[n];
  for (size_t i = 1; i <= n; ++i) {
    const double a = double(i) / double(n + 1);
    q[i] = a * p[i - 1] + (1 - a) * p[i];
  }
  return q;
}

}  // namespace

int raise_fill_surf_to_cubic(NurbsSurface* s) {
  if (!s || !s->polynomial || s->num_u != s->degree_u + 1 || s->num_v != s->degree_v + 1) return -1;
  if (s->degree_u > 3 || s->degree_v > 3) return -1;
  const int nu = 4, nv = 4;
  double* out[3] = {alloc<double>(nu * nv), alloc<double>(nu * nv), alloc<double>(nu * nv)};
  double* ku = alloc<double>(8);
  double* kv = alloc<double>(8);
  if (!out[0] || !out[1] || !out[2] || !ku || !kv) {
    for (double* p : out) std::free(p);
    std::free(ku), std::free(kv);
    return -1;
  }
  double* in[3] = {s->ctrl_x, s->ctrl_y, s->ctrl_z};
  for (int d = 0; d < 3; ++d) {
    // Along v for every row of u, then along u for every column of v.
    std::vector<std::vector<double>> rows;
    for (int i = 0; i < s->num_u; ++i) {
      std::vector<double> r(in[d] + i * s->num_v, in[d] + (i + 1) * s->num_v);
      while (int(r.size()) < nv) r = raise_once(r);
      rows.push_back(r);
    }
    for (int j = 0; j < nv; ++j) {
      std::vector<double> c;
      for (const auto& r : rows) c.push_back(r[size_t(j)]);
      while (int(c.size()) < nu) c = raise_once(c);
      for (int i = 0; i < nu; ++i) out[d][i * nv + j] = c[size_t(i)];
    }
  }
  const double u0 = s->knots_u[0], u1 = s->knots_u[s->num_u + s->degree_u];
  const double v0 = s->knots_v[0], v1 = s->knots_v[s->num_v + s->degree_v];
  for (int k = 0; k < 8; ++k) ku[k] = k < 4 ? u0 : u1, kv[k] = k < 4 ? v0 : v1;
  std::free(s->ctrl_x), std::free(s->ctrl_y), std::free(s->ctrl_z), std::free(s->knots_u), std::free(s->knots_v);
  s->ctrl_x = out[0], s->ctrl_y = out[1], s->ctrl_z = out[2], s->knots_u = ku, s->knots_v = kv;
  s->num_u = nu, s->num_v = nv, s->degree_u = s->degree_v = 3;
  return 1;
}

int build_fill_surf(const LoopRingData& outer, const std::vector<LoopRingData>& islands,
                    const std::vector<double>& guide, const FillFrame& f, double tan_factor,
                    NurbsSurface* surf) {
  const std::vector<double>& loop = outer.loop;
  if (!surf || loop.size() < 9) return -1;
  double s0 = 1e300, s1 = -1e300, t0 = 1e300, t1 = -1e300;
  for (size_t i = 0; i + 2 < loop.size(); i += 3) {
    const double d[3] = {loop[i] - f.o[0], loop[i + 1] - f.o[1], loop[i + 2] - f.o[2]};
    const double s = dot3(d, f.x), t = dot3(d, f.z);
    s0 = std::min(s0, s), s1 = std::max(s1, s), t0 = std::min(t0, t), t1 = std::max(t1, t);
  }
  const double len = std::max({s1 - s0, t1 - t0, 1e-6});
  const double ms = 0.05 * std::max(s1 - s0, 0.05 * len), mt = 0.05 * std::max(t1 - t0, 0.05 * len);
  s0 -= ms, s1 += ms, t0 -= mt, t1 += mt;

  std::vector<double> pts;
  std::vector<Slope> slopes;
  auto take = [&](const std::vector<double>& p, const std::vector<double>& nrm) {
    pts.insert(pts.end(), p.begin(), p.end());
    for (size_t i = 0; i + 2 < nrm.size() && i + 2 < p.size(); i += 3) {
      const double* n = &nrm[i];
      const double nx = dot3(n, f.x), ny = dot3(n, f.y), nz = dot3(n, f.z);
      // Along y, or too steep to give a height slope: no condition.
      if (std::fabs(ny) < 0.3 || (std::fabs(nx) < 1e-6 && std::fabs(nz) < 1e-6)) continue;
      slopes.push_back({{p[i], p[i + 1], p[i + 2]}, -nx / ny, -nz / ny});
    }
  };
  take(outer.loop, outer.loop_normals);
  take(outer.ring, outer.ring_normals);
  for (const LoopRingData& d : islands) {
    take(d.loop, d.loop_normals);
    take(d.ring, d.ring_normals);
  }
  pts.insert(pts.end(), guide.begin(), guide.end());
  const int npts = int(pts.size() / 3);
  // The mean spacing of the loop's points.
  double reach = 0;
  const size_t nloop = loop.size() / 3;
  for (size_t i = 0; i < nloop; ++i) {
    const size_t j = (i + 1) % nloop;
    reach += std::hypot(loop[3 * j] - loop[3 * i], loop[3 * j + 1] - loop[3 * i + 1], loop[3 * j + 2] - loop[3 * i + 2]);
  }
  reach /= double(nloop);
  HeightFit fit;
  if (!(npts >= 9 && fit_height(pts, slopes, tan_factor, reach, f, 6, len, fit)) &&
      !(npts >= 3 && fit_height(pts, slopes, tan_factor, reach, f, 3, len, fit)))
    fit = HeightFit{};

  free_nurbs_surf(surf);
  init_nurbs_surf(surf);
  constexpr int N = 3;
  surf->num_u = surf->num_v = N;
  surf->degree_u = surf->degree_v = 2;
  surf->knots_u = alloc<double>(6);
  surf->knots_v = alloc<double>(6);
  surf->ctrl_x = alloc<double>(N * N);
  surf->ctrl_y = alloc<double>(N * N);
  surf->ctrl_z = alloc<double>(N * N);
  if (!surf->knots_u || !surf->knots_v || !surf->ctrl_x || !surf->ctrl_y || !surf->ctrl_z) {
    free_nurbs_surf(surf);
    return -1;
  }
  for (int k = 0; k < 6; ++k) surf->knots_u[k] = surf->knots_v[k] = k < 3 ? 0.0 : 1.0;
  // The surface at the 3 x 3 grid of u, v in {0, 1/2, 1}; the Bezier net
  // that interpolates it there (exact for a quadratic height).
  double grid[N][N][3];
  for (int i = 0; i < N; ++i)
    for (int j = 0; j < N; ++j) {
      const double t = t0 + (t1 - t0) * i / 2.0, s = s0 + (s1 - s0) * j / 2.0, h = fit.at(s, t);
      for (int d = 0; d < 3; ++d) grid[i][j][d] = f.o[d] + s * f.x[d] + t * f.z[d] + h * f.y[d];
    }
  auto inv = [](double a, double m, double b) { return 2 * m - 0.5 * (a + b); };
  double half[N][N][3];
  for (int i = 0; i < N; ++i)
    for (int d = 0; d < 3; ++d) {
      half[i][0][d] = grid[i][0][d], half[i][2][d] = grid[i][2][d];
      half[i][1][d] = inv(grid[i][0][d], grid[i][1][d], grid[i][2][d]);
    }
  double* out[3] = {surf->ctrl_x, surf->ctrl_y, surf->ctrl_z};
  for (int j = 0; j < N; ++j)
    for (int d = 0; d < 3; ++d) {
      out[d][0 * N + j] = half[0][j][d], out[d][2 * N + j] = half[2][j][d];
      out[d][1 * N + j] = inv(half[0][j][d], half[1][j][d], half[2][j][d]);
    }
  return 1;
}
