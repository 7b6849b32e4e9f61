#include "dieface/nurbs/surf_interp.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "dieface/nurbs/curve_knots.h"
#include "dieface/nurbs/nurbs_helpers.h"
#include "dieface/nurbs_records.h"
#include "geometry/bspline_curve.h"
#include "geometry/geometry_base.h"
#include "geometry/vec3d.h"

namespace {

// Cumulative chord parameters 0 .. 1 of `count` lines of a grid: dist(l)
// is the summed distance between line l and line l - 1. Uniform when the
// total vanishes.
template <typename Dist>
void chord_params(int count, Dist dist, double* t) {
  t[0] = 0;
  for (int l = 1; l < count; ++l) t[l] = t[l - 1] + dist(l);
  normalise_chord_params(t, count);
}

const NurbsCurve* curve_at(const DynArray* list, int i) {
  return static_cast<const NurbsCurve*>(get_dyn_array_ptr(list, i));
}

}  // namespace

int estimate_end_derivs(const double* v, const double* t, double* pair, int last) {
  if (!v || !t || !pair || last < 1) return -1;
  if (last == 1) {
    pair[0] = (2 * v[0] + v[1]) / 3;
    pair[1] = (2 * v[1] + v[0]) / 3;
    return 0;
  }
  return bessel_end_slopes(v, t, last, pair);
}

int interp_cubic_values(double* result, const double* knots, int n, const double* values, const double* pair) {
  if (!result || !knots || !values || n < 2) return -1;
  const double first = values[0], last = values[n - 1];
  if (n == 2) {
    result[0] = first;
    result[1] = first + (last - first) / 3;
    result[2] = first + 2 * (last - first) / 3;
    result[3] = last;
    return 1;
  }
  const double d0 = pair ? pair[0] : 0.0, d1 = pair ? pair[1] : 0.0;
  std::vector<double> out;
  try {
    out.resize(std::size_t(n + 2));
  } catch (const std::bad_alloc&) {
    return -1;
  }
  if (solve_cubic_interp(values, knots, n, d0, d1, out.data()) < 0) return -1;
  std::copy(out.begin(), out.end(), result);
  return 1;
}

int interp_rows_cubic(const double* rows, double* out, const double* knots, int count, int n) {
  if (!rows || !out || !knots || count < 0 || n < 2) return -1;
  const double* t = knots + 3;
  for (int r = 0; r < count; ++r) {
    const double* v = rows + std::size_t(r) * std::size_t(n);
    double pair[2] = {0, 0};
    estimate_end_derivs(v, t, pair, n - 1);
    if (interp_cubic_values(out + std::size_t(r) * std::size_t(n + 2), knots, n, v, pair) < 0) return -1;
  }
  return 0;
}

void interp_bicubic_coord_grid(const double* grid, const double* up, const double* vp, double* result, const double* ku,
                               const double* kv, int n, int m) {
  if (!grid || !up || !vp || !result || !ku || !kv || n < 2 || m < 2) return;
  const std::size_t n2 = std::size_t(n + 2);
  std::vector<double> W, col, E0, E1, M0, M1, line, out;
  try {
    W.resize(std::size_t(m) * n2);
    col.resize(std::size_t(n));
    E0.resize(std::size_t(n));
    E1.resize(std::size_t(n));
    M0.resize(n2);
    M1.resize(n2);
    line.resize(std::size_t(m));
    out.resize(std::size_t(m + 2));
  } catch (const std::bad_alloc&) {
    return;
  }
  // Columns in u.
  for (int c = 0; c < m; ++c) {
    for (int r = 0; r < n; ++r) col[std::size_t(r)] = grid[r * m + c];
    double d[2] = {0, 0};
    estimate_end_derivs(col.data(), up, d, n - 1);
    interp_cubic_values(&W[std::size_t(c) * n2], ku, n, col.data(), d);
  }
  // v tangents at both v edges of every grid row.
  for (int r = 0; r < n; ++r) {
    double d[2] = {0, 0};
    estimate_end_derivs(grid + r * m, vp, d, m - 1);
    E0[std::size_t(r)] = d[0];
    E1[std::size_t(r)] = d[1];
  }
  // Twists, and the tangents interpolated in u into two control lines.
  double t0[2] = {0, 0}, t1[2] = {0, 0};
  estimate_end_derivs(E0.data(), up, t0, n - 1);
  estimate_end_derivs(E1.data(), up, t1, n - 1);
  interp_cubic_values(M0.data(), ku, n, E0.data(), t0);
  interp_cubic_values(M1.data(), ku, n, E1.data(), t1);
  // Rows in v.
  for (std::size_t k = 0; k < n2; ++k) {
    for (int c = 0; c < m; ++c) line[std::size_t(c)] = W[std::size_t(c) * n2 + k];
    const double d[2] = {M0[k], M1[k]};
    interp_cubic_values(&result[k * std::size_t(m + 2)], kv, m, line.data(), d);
  }
}

void calc_grid_knot_vectors(NurbsSurface* s, const double* x, const double* y, const double* z, int count, int n) {
  if (!s || !s->knots_u || !s->knots_v || !x || !y || !z || count < 2 || n < 2) return;
  std::vector<double> tu(static_cast<std::size_t>(count)), tv(static_cast<std::size_t>(n));
  chord_params(
      count,
      [&](int r) {
        double d = 0;
        for (int c = 0; c < n; ++c) {
          const int a = r * n + c, b = (r - 1) * n + c;
          d += calc_xyz_distance(x[a], y[a], z[a], x[b], y[b], z[b]);
        }
        return d;
      },
      tu.data());
  chord_params(
      n,
      [&](int c) {
        double d = 0;
        for (int r = 0; r < count; ++r) {
          const int a = r * n + c, b = r * n + c - 1;
          d += calc_xyz_distance(x[a], y[a], z[a], x[b], y[b], z[b]);
        }
        return d;
      },
      tv.data());
  set_clamped_cubic_knots(s->knots_u, tu.data(), count);
  set_clamped_cubic_knots(s->knots_v, tv.data(), n);
}

void interp_surf_grid(NurbsSurface* s, const double* x, const double* y, const double* z, int count, int n) {
  if (!s || !s->knots_u || !s->knots_v || !s->ctrl_x || !s->ctrl_y || !s->ctrl_z || !x || !y || !z || count < 2 ||
      n < 2)
    return;
  const double* up = s->knots_u + 3;
  const double* vp = s->knots_v + 3;
  interp_bicubic_coord_grid(x, up, vp, s->ctrl_x, s->knots_u, s->knots_v, count, n);
  interp_bicubic_coord_grid(y, up, vp, s->ctrl_y, s->knots_u, s->knots_v, count, n);
  interp_bicubic_coord_grid(z, up, vp, s->ctrl_z, s->knots_u, s->knots_v, count, n);
}

int interp_bicubic_surf(NurbsSurface* s, const double* x, const double* y, const double* z, int count, int n) {
  if (!s || !x || !y || !z || count < 2 || n < 2) return -1;
  s->polynomial = 1;
  s->degree_u = s->degree_v = 3;
  s->num_u = count + 2;
  s->num_v = n + 2;
  const std::size_t cells = std::size_t(count + 2) * std::size_t(n + 2);
  s->knots_u = alloc_doubles(std::size_t(count + 6));
  s->knots_v = alloc_doubles(std::size_t(n + 6));
  s->ctrl_x = alloc_doubles(cells);
  s->ctrl_y = alloc_doubles(cells);
  s->ctrl_z = alloc_doubles(cells);
  if (!s->knots_u || !s->knots_v || !s->ctrl_x || !s->ctrl_y || !s->ctrl_z) return -1;
  calc_grid_knot_vectors(s, x, y, z, count, n);
  interp_surf_grid(s, x, y, z, count, n);
  s->u_start = s->knots_u[3];
  s->u_end = s->knots_u[s->num_u];
  s->v_start = s->knots_v[3];
  s->v_end = s->knots_v[s->num_v];
  return 0;
}

int loft_surf_by_sampling(const DynArray* curves, NurbsSurface* s) {
  const int a = get_dyn_array_count(curves);
  if (!s || a < 1) return -1;
  const NurbsCurve* c0 = curve_at(curves, 0);
  if (!curve_is_usable(c0, 1)) return -1;
  bool same = true;
  for (int c = 1; c < a; ++c) {
    const NurbsCurve* cv = curve_at(curves, c);
    if (!curve_is_usable(cv, 1)) return -1;
    if (cv->n_ctrl != c0->n_ctrl) same = false;
  }
  if (same) return -2;
  const int m = std::max(4, c0->n_ctrl);
  const double b0 = c0->knots[c0->degree], b1 = c0->knots[c0->n_ctrl];
  std::vector<double> x, y, z;
  try {
    x.resize(std::size_t(m) * std::size_t(a));
    y.resize(x.size());
    z.resize(x.size());
  } catch (const std::bad_alloc&) {
    return -1;
  }
  for (int k = 0; k < m; ++k) {
    const double t = k == 0 ? b0 : k == m - 1 ? b1 : b0 + k * (b1 - b0) / (m - 1);
    for (int c = 0; c < a; ++c) {
      double p[3] = {0, 0, 0};
      eval_bspl_curve_pt(curve_at(curves, c), t, p);
      const std::size_t o = std::size_t(k) * std::size_t(a) + std::size_t(c);
      x[o] = p[0];
      y[o] = p[1];
      z[o] = p[2];
    }
  }
  free_nurbs_surf(s);
  init_nurbs_surf(s);
  return interp_bicubic_surf(s, x.data(), y.data(), z.data(), m, a);
}

int loft_surf_through_curves(const DynArray* curves, NurbsSurface* s) {
  const int a = get_dyn_array_count(curves);
  if (!s || a < 1) return -1;
  for (int c = 0; c < a; ++c)
    if (!curve_is_usable(curve_at(curves, c), 1)) return -1;
  if (a == 1) return -2;  // a single curve gives no cubic across
  unify_curve_knots(curves);
  const int sampled = loft_surf_by_sampling(curves, s);
  if (sampled != -2) return sampled;
  const NurbsCurve* c0 = curve_at(curves, 0);
  const int m = c0->n_ctrl, p = c0->degree;
  s->polynomial = 1;
  s->num_u = m;
  s->degree_u = p;
  s->num_v = a + 2;
  s->degree_v = 3;
  const std::size_t cells = std::size_t(m) * std::size_t(a + 2);
  s->knots_u = alloc_doubles(std::size_t(m + p + 1));
  s->knots_v = alloc_doubles(std::size_t(a + 6));
  s->ctrl_x = alloc_doubles(cells);
  s->ctrl_y = alloc_doubles(cells);
  s->ctrl_z = alloc_doubles(cells);
  if (!s->knots_u || !s->knots_v || !s->ctrl_x || !s->ctrl_y || !s->ctrl_z) return -1;
  std::memcpy(s->knots_u, c0->knots, std::size_t(m + p + 1) * sizeof(double));
  std::vector<double> sp(static_cast<std::size_t>(a));
  sp[0] = 0;
  for (int c = 1; c < a; ++c) {
    const NurbsCurve *A = curve_at(curves, c), *B = curve_at(curves, c - 1);
    double d = 0;
    for (int k = 0; k < m; ++k)
      d += dpt_distance(A->ctrl + 3 * k, B->ctrl + 3 * k);
    sp[std::size_t(c)] = sp[std::size_t(c - 1)] + d;
  }
  const double total = sp[std::size_t(a - 1)];
  for (int c = 1; c < a; ++c) sp[std::size_t(c)] = total < 1e-10 ? 1.0 : sp[std::size_t(c)] / total;
  set_clamped_cubic_knots(s->knots_v, sp.data(), a);
  int status = 0;
  double* out[3] = {s->ctrl_x, s->ctrl_y, s->ctrl_z};
  std::vector<double> rows(static_cast<std::size_t>(m * a));
  for (int d = 0; d < 3 && status == 0; ++d) {
    for (int k = 0; k < m; ++k)
      for (int c = 0; c < a; ++c)
        rows[std::size_t(k) * std::size_t(a) + std::size_t(c)] = curve_at(curves, c)->ctrl[3 * k + d];
    status = interp_rows_cubic(rows.data(), out[d], s->knots_v, m, a);
  }
  s->u_start = s->knots_u[p];
  s->u_end = s->knots_u[m];
  s->v_start = s->knots_v[3];
  s->v_end = s->knots_v[s->num_v];
  return status;
}
