#include "geometry/bspline_curve.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include "dieface/nurbs_records.h"
#include "geometry/vec3d.h"
#include "model/store.h"
#include "model/surfaces.h"

void init_bspl_curve(NurbsCurve* c) {
  if (!c) return;
  c->degree = 0;
  c->n_ctrl = c->n_knots = 0;
  c->knots = c->ctrl = c->weights = nullptr;
  c->aux = nullptr;
  c->n_aux = 0;
  c->reserved_1 = c->reserved_2 = 0;
  c->polynomial = 1;
}

void free_bspl_curve(NurbsCurve* c) {
  if (!c) return;
  std::free(c->knots);
  std::free(c->ctrl);
  std::free(c->weights);
  if (c->aux)
    for (int k = 0; k < c->n_aux; ++k) std::free(c->aux[k]);
  std::free(c->aux);
  init_bspl_curve(c);
}

void release_nurbs_surf_if_any(NurbsSurface* s) {
  if (!s) return;
  free_nurbs_surf(s);
  std::free(s);
}

namespace {

// Distance of two points rounded to single precision (float squares,
// double root).
float float_pt_distance(const double* a, const double* b) {
  const float dx = float(a[0]) - float(b[0]), dy = float(a[1]) - float(b[1]),
              dz = float(a[2]) - float(b[2]);
  return float(std::sqrt(double(dx * dx + dy * dy + dz * dz)));
}

bool alloc_curve(NurbsCurve* c, int degree, int n_ctrl) {
  c->degree = degree;
  c->n_ctrl = n_ctrl;
  c->n_knots = n_ctrl + degree + 1;
  c->knots = static_cast<double*>(std::calloc(std::size_t(c->n_knots), sizeof(double)));
  c->ctrl = static_cast<double*>(std::calloc(3 * std::size_t(n_ctrl), sizeof(double)));
  if (!c->knots || !c->ctrl) {
    free_bspl_curve(c);
    return false;
  }
  return true;
}

}  // namespace

void basis_funs(int s, double t, int p, const double* U, double* N) {
  double left[BASIS_MAX_DEGREE + 1], right[BASIS_MAX_DEGREE + 1];
  if (p > BASIS_MAX_DEGREE) p = BASIS_MAX_DEGREE;
  N[0] = 1;
  for (int j = 1; j <= p; ++j) {
    left[j] = t - U[s + 1 - j];
    right[j] = U[s + j] - t;
    double saved = 0;
    for (int r = 0; r < j; ++r) {
      const double d = right[r + 1] + left[j - r];
      const double temp = d != 0 ? N[r] / d : 0.0;
      N[r] = saved + right[r + 1] * temp;
      saved = left[j - r] * temp;
    }
    N[j] = saved;
  }
}

void normalise_chord_params(double* t, int count) {
  if (!t || count < 1) return;
  t[0] = 0;
  const double total = count > 1 ? t[count - 1] : 0.0;
  for (int l = 1; l < count; ++l) t[l] = total > 0 ? t[l] / total : double(l) / double(count - 1);
  if (count > 1) t[count - 1] = 1.0;
}

void set_clamped_cubic_knots(double* K, const double* t, int count) {
  K[0] = K[1] = K[2] = 0.0;
  for (int l = 0; l < count; ++l) K[3 + l] = t[l];
  K[count + 3] = K[count + 4] = K[count + 5] = 1.0;
}

int bessel_end_slopes(const double* v, const double* t, int last, double* pair) {
  const int l = last;
  const double h0 = t[1] - t[0], h1 = t[2] - t[1], e0 = t[l] - t[l - 1], e1 = t[l - 1] - t[l - 2];
  if (std::fabs(h0) < 1e-6 || std::fabs(h1) < 1e-6 || std::fabs(e0) < 1e-6 || std::fabs(e1) < 1e-6) {
    pair[0] = pair[1] = 0.0;
    return -1;
  }
  const double d01 = (v[1] - v[0]) / h0, d12 = (v[2] - v[1]) / h1;
  const double r = h0 / (t[2] - t[0]);
  pair[0] = 2 * d01 - (r * d12 + (1 - r) * d01);
  const double dl = (v[l] - v[l - 1]) / e0, dm = (v[l - 1] - v[l - 2]) / e1;
  const double re = e0 / (t[l] - t[l - 2]);
  pair[1] = 2 * dl - (re * dm + (1 - re) * dl);
  return 0;
}

int solve_cubic_interp(const double* values, const double* knots, int n, double d0, double d1, double* result) {
  if (!values || !knots || !result || n < 3) return -1;
  const double first = values[0], last = values[n - 1];
  const double p1 = first + (knots[4] - knots[3]) * d0 / 3;
  // The end tangent sets P[n] over the last span, knots[n + 1] .. knots[n + 2]
  // (knots[n + 3] already belongs to the clamped end).
  const double pn = last - (knots[n + 2] - knots[n + 1]) * d1 / 3;
  // Unknowns P[2] .. P[n - 1]; row k (1 .. n - 2) holds the curve at knot
  // 3 + k: N0 P[k] + N1 P[k + 1] + N2 P[k + 2] = values[k].
  const int m = n - 2;
  const std::size_t sm = std::size_t(m);
  std::vector<double> sub, diag, sup, rhs, x;
  try {
    sub.resize(sm);
    diag.resize(sm);
    sup.resize(sm);
    rhs.resize(sm);
    x.resize(sm);
  } catch (const std::bad_alloc&) {
    return -1;
  }
  for (int k = 1; k <= n - 2; ++k) {
    double N[4];
    basis_funs(3 + k, knots[3 + k], 3, knots, N);
    const std::size_t r = std::size_t(k - 1);
    sub[r] = N[0];
    diag[r] = N[1];
    sup[r] = N[2];
    rhs[r] = values[k];
    if (k == 1) rhs[r] -= N[0] * p1, sub[r] = 0;
    if (k == n - 2) rhs[r] -= N[2] * pn, sup[r] = 0;
  }
  // Forward elimination, back substitution (the rows are diagonally
  // dominant for increasing knots; a vanishing pivot fails).
  for (int r = 1; r < m; ++r) {
    const std::size_t i = std::size_t(r);
    if (std::fabs(diag[i - 1]) < 1e-14) return -1;
    const double f = sub[i] / diag[i - 1];
    diag[i] -= f * sup[i - 1];
    rhs[i] -= f * rhs[i - 1];
  }
  if (std::fabs(diag[std::size_t(m - 1)]) < 1e-14) return -1;
  for (int r = m - 1; r >= 0; --r) {
    const std::size_t i = std::size_t(r);
    x[i] = (rhs[i] - (r + 1 < m ? sup[i] * x[i + 1] : 0.0)) / diag[i];
  }
  result[0] = first;
  result[1] = p1;
  for (int r = 0; r < m; ++r) result[2 + r] = x[std::size_t(r)];
  result[n] = pn;
  result[n + 1] = last;
  return 1;
}

namespace {

// Solves the dense system A x = b (n x n, row-major, destroyed) by Gaussian
// elimination with complete pivoting. False when a pivot is negligible
// (adding it to 1 leaves 1).
bool solve_complete_pivot(std::vector<double>& A, int n, std::vector<double>& b, std::vector<double>& x) {
  std::vector<int> col(static_cast<std::size_t>(n));
  for (int k = 0; k < n; ++k) col[std::size_t(k)] = k;
  auto a = [&](int r, int c) -> double& { return A[std::size_t(r) * std::size_t(n) + std::size_t(c)]; };
  for (int k = 0; k < n; ++k) {
    int pr = k, pc = k;
    double big = 0;
    for (int r = k; r < n; ++r)
      for (int c = k; c < n; ++c)
        if (std::fabs(a(r, c)) > big) big = std::fabs(a(r, c)), pr = r, pc = c;
    if (1.0 + big == 1.0) return false;
    if (pr != k) {
      for (int c = 0; c < n; ++c) std::swap(a(k, c), a(pr, c));
      std::swap(b[std::size_t(k)], b[std::size_t(pr)]);
    }
    if (pc != k) {
      for (int r = 0; r < n; ++r) std::swap(a(r, k), a(r, pc));
      std::swap(col[std::size_t(k)], col[std::size_t(pc)]);
    }
    for (int r = k + 1; r < n; ++r) {
      const double f = a(r, k) / a(k, k);
      if (f == 0) continue;
      for (int c = k; c < n; ++c) a(r, c) -= f * a(k, c);
      b[std::size_t(r)] -= f * b[std::size_t(k)];
    }
  }
  if (1.0 + std::fabs(a(n - 1, n - 1)) == 1.0) return false;
  std::vector<double> y(static_cast<std::size_t>(n));
  for (int k = n - 1; k >= 0; --k) {
    double s = b[std::size_t(k)];
    for (int c = k + 1; c < n; ++c) s -= a(k, c) * y[std::size_t(c)];
    y[std::size_t(k)] = s / a(k, k);
  }
  for (int k = 0; k < n; ++k) x[std::size_t(col[std::size_t(k)])] = y[std::size_t(k)];
  return true;
}

int interpolate_impl(const NurbsCurve* ref, NurbsCurve* c, double* x, double* y, double* z, int n) {
  init_bspl_curve(c);
  if (n <= 0 || !x || !y || !z) return -1;
  // Near-duplicates.
  int m = 1;
  for (int k = 1; k < n; ++k) {
    const double a[3] = {x[m - 1], y[m - 1], z[m - 1]}, b[3] = {x[k], y[k], z[k]};
    if (dpt_distance(a, b) < 1e-4) continue;
    x[m] = x[k];
    y[m] = y[k];
    z[m] = z[k];
    ++m;
  }
  double* co[3] = {x, y, z};
  if (m <= 2) {
    if (!alloc_curve(c, 3, 4)) return -1;
    for (int k = 0; k < 8; ++k) c->knots[k] = k < 4 ? 0.0 : 1.0;
    const int last = m - 1;
    for (int i = 0; i < 4; ++i)
      for (int d = 0; d < 3; ++d) c->ctrl[3 * i + d] = co[d][0] + (co[d][last] - co[d][0]) * i / 3.0;
    return 1;
  }
  const double q0[3] = {x[0], y[0], z[0]}, ql[3] = {x[m - 1], y[m - 1], z[m - 1]};
  const bool closed = float_pt_distance(q0, ql) < 1e-6f;
  if (!alloc_curve(c, 3, m + 2)) return -1;
  double* K = c->knots;
  // Chord-length parameters, normalised.
  std::vector<double> t;
  try {
    t.resize(std::size_t(m));
  } catch (const std::bad_alloc&) {
    free_bspl_curve(c);
    return -1;
  }
  t[0] = 0;
  for (int k = 1; k < m; ++k) {
    const double a[3] = {x[k - 1], y[k - 1], z[k - 1]}, b[3] = {x[k], y[k], z[k]};
    t[std::size_t(k)] = t[std::size_t(k - 1)] + dpt_distance(a, b);
  }
  normalise_chord_params(t.data(), m);
  set_clamped_cubic_knots(K, t.data(), m);

  if (closed) {
    K[2] = K[m + 1] + K[3] - K[m + 2];
    K[1] = K[2] + K[m] - K[m + 1];
    K[0] = K[m - 1] + K[1] - K[m];
    K[m + 3] = K[m + 2] + K[4] - K[3];
    K[m + 4] = K[m + 3] + K[5] - K[4];
    K[m + 5] = K[m + 4] + K[6] - K[5];
    const int ns = m - 1;  // unknowns P1 .. P(m-1)
    std::vector<double> rows, A, b, sol;
    try {
      rows.assign(std::size_t(ns) * std::size_t(ns), 0.0);
      sol.resize(std::size_t(ns));
    } catch (const std::bad_alloc&) {
      free_bspl_curve(c);
      return -1;
    }
    for (int r = 0; r < ns; ++r) {
      const double tr = t[std::size_t(r)];
      // Span of tr: knots[s] <= tr < knots[s + 1], s in 3 .. m + 1.
      int s = 3;
      while (s < m + 1 && K[s + 1] <= tr) ++s;
      double N[4];
      basis_funs(s, tr, 3, K, N);
      for (int j = 0; j <= 3; ++j) {
        int f = s - 3 + j;  // basis function index 0 .. m + 1
        if (N[j] == 0) continue;
        if (f == 0) f = m - 1;  // P0 is P(m-1)
        if (f == m) f = 1;      // Pm is P1
        if (f == m + 1) f = 2;  // P(m+1) is P2
        rows[std::size_t(r) * std::size_t(ns) + std::size_t(f - 1)] += N[j];
      }
    }
    std::vector<double> S[3];
    for (int d = 0; d < 3; ++d) {
      A = rows;
      b.assign(co[d], co[d] + ns);
      if (!solve_complete_pivot(A, ns, b, sol)) {
        std::printf("fail\n");
        free_bspl_curve(c);
        return -1;
      }
      S[d] = sol;
    }
    for (int d = 0; d < 3; ++d) {
      c->ctrl[d] = S[d][std::size_t(ns - 1)];
      for (int i = 1; i <= m - 1; ++i) c->ctrl[3 * i + d] = S[d][std::size_t(i - 1)];
      c->ctrl[3 * m + d] = S[d][0];
      c->ctrl[3 * (m + 1) + d] = S[d][ns > 1 ? 1 : 0];
    }
    return 0;
  }

  if (ref && ref->knots) {
    const int lo = ref->degree + 1, hi = ref->n_ctrl - 1;
    for (int i = 4; i <= c->n_ctrl - 1; ++i) {
      int best = -1;
      double bd = 1e-4;
      for (int k = lo; k <= hi && k < ref->n_knots; ++k) {
        const double d = std::fabs(ref->knots[k] - K[i]);
        if (d < bd && ref->knots[k] > K[i - 1] && ref->knots[k] < K[i + 1]) bd = d, best = k;
      }
      if (best >= 0) K[i] = ref->knots[best];
    }
    for (int k = 0; k < m; ++k) t[std::size_t(k)] = K[k + 3];
  }
  // Bessel end tangents, then the tridiagonal system, one coordinate at a
  // time.
  std::vector<double> out;
  try {
    out.resize(std::size_t(m + 2));
  } catch (const std::bad_alloc&) {
    free_bspl_curve(c);
    return -1;
  }
  for (int d = 0; d < 3; ++d) {
    double ends[2];
    if (bessel_end_slopes(co[d], t.data(), m - 1, ends) < 0 ||
        solve_cubic_interp(co[d], K, m, ends[0], ends[1], out.data()) < 0) {
      free_bspl_curve(c);
      return -1;
    }
    for (int i = 0; i < m + 2; ++i) c->ctrl[3 * i + d] = out[std::size_t(i)];
  }
  return 1;
}

}  // namespace

int interpolate_cubic_bspl_curve(NurbsCurve* c, double* x, double* y, double* z, int n) {
  if (!c) return -1;
  return interpolate_impl(nullptr, c, x, y, z, n);
}

int interpolate_cubic_bspl_curve_snapped(const NurbsCurve* ref, NurbsCurve* c, double* x,
                                         double* y, double* z, int n) {
  if (!c) return -1;
  return interpolate_impl(ref, c, x, y, z, n);
}

int eval_bspl_curve_pt(const NurbsCurve* c, double t, double* out) {
  if (!c || !c->knots || !c->ctrl || c->n_ctrl < 1 || c->degree < 0 ||
      c->n_knots < c->n_ctrl + c->degree + 1)
    return -1;
  const int p = c->degree, nc = c->n_ctrl;
  const double* K = c->knots;
  int span = -1;
  if (std::fabs(t - K[nc]) < 1e-6) {
    span = nc - 1;
  } else {
    for (int j = nc; j > p; --j) {
      if ((K[j - 1] < t && t < K[j]) || std::fabs(t - K[j - 1]) < 1e-6) {
        span = j - 1;
        break;
      }
    }
  }
  if (span < p) return -1;
  std::vector<double> d;
  try {
    d.resize(3 * std::size_t(p + 1));
  } catch (const std::bad_alloc&) {
    return -1;
  }
  for (int j = 0; j <= p; ++j)
    for (int k = 0; k < 3; ++k) d[3 * std::size_t(j) + std::size_t(k)] = c->ctrl[3 * (span - p + j) + k];
  for (int r = 1; r <= p; ++r)
    for (int j = p; j >= r; --j) {
      const int i = span - p + j;
      const double den = K[i + p + 1 - r] - K[i];
      const double a = den != 0 ? (t - K[i]) / den : 0.0;
      for (int k = 0; k < 3; ++k) {
        double& v = d[3 * std::size_t(j) + std::size_t(k)];
        v = (1 - a) * d[3 * std::size_t(j - 1) + std::size_t(k)] + a * v;
      }
    }
  for (int k = 0; k < 3; ++k) out[k] = d[3 * std::size_t(p) + std::size_t(k)];
  return 0;
}

namespace {

void print_surface(const NurbsSurface* s) {
  std::printf("surface: %d x %d control points, degrees %d %d, %s\n", s->num_u, s->num_v,
              s->degree_u, s->degree_v, s->polynomial ? "polynomial" : "rational");
  std::printf("knots u:");
  for (int k = 0; k < s->num_u + s->degree_u + 1; ++k) std::printf(" %g", s->knots_u[k]);
  std::printf("\nknots v:");
  for (int k = 0; k < s->num_v + s->degree_v + 1; ++k) std::printf(" %g", s->knots_v[k]);
  std::printf("\n");
  for (int k = 0; k < s->num_u * s->num_v; ++k)
    std::printf("  %g %g %g\n", s->ctrl_x[k], s->ctrl_y[k], s->ctrl_z[k]);
  std::printf("range u %g %g v %g %g\n", s->u_start, s->u_end, s->v_start, s->v_end);
}

// A polynomial surface of one patch of the degree in both directions over
// [0, 1] x [0, 1]: clamped knots, zeroed control points. false (nothing
// held) when memory runs out.
bool single_patch_surf(NurbsSurface& s, int degree) {
  init_nurbs_surf(&s);
  const int n = degree + 1, knots = 2 * n;
  s.num_u = s.num_v = n;
  s.degree_u = s.degree_v = degree;
  s.knots_u = static_cast<double*>(std::calloc(size_t(knots), sizeof(double)));
  s.knots_v = static_cast<double*>(std::calloc(size_t(knots), sizeof(double)));
  s.ctrl_x = static_cast<double*>(std::calloc(size_t(n * n), sizeof(double)));
  s.ctrl_y = static_cast<double*>(std::calloc(size_t(n * n), sizeof(double)));
  s.ctrl_z = static_cast<double*>(std::calloc(size_t(n * n), sizeof(double)));
  if (!s.knots_u || !s.knots_v || !s.ctrl_x || !s.ctrl_y || !s.ctrl_z) {
    free_nurbs_surf(&s);
    return false;
  }
  for (int k = 0; k < knots; ++k) s.knots_u[k] = s.knots_v[k] = k < n ? 0.0 : 1.0;
  s.u_start = s.v_start = 0;
  s.u_end = s.v_end = 1;
  return true;
}

}  // namespace

int span_quad_surface(const float* corners, int part) {
  if (!corners) return -1;
  NurbsSurface s;
  if (!single_patch_surf(s, 3)) return -1;
  // The 2 x 2 grid c0 c1 / c3 c2 (row = u index): its bicubic interpolant
  // is the bilinear patch with control points at the thirds.
  const float* c0 = corners;
  const float* c1 = corners + 3;
  const float* c2 = corners + 6;
  const float* c3 = corners + 9;
  double* out[3] = {s.ctrl_x, s.ctrl_y, s.ctrl_z};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      const double a = i / 3.0, b = j / 3.0;
      for (int d = 0; d < 3; ++d)
        out[d][i * 4 + j] = (1 - a) * (1 - b) * c0[d] + (1 - a) * b * c1[d] + a * (1 - b) * c3[d] +
                            a * b * c2[d];
    }
  print_surface(&s);
  const int target = (part >= 1 && part <= NPART) ? part : CURPART;
  const int a = add_db_surf(target, &s);
  free_nurbs_surf(&s);
  return a;
}

int make_bilinear_surf(const float* p0, const float* p1, const float* p2, const float* p3, int part) {
  if (!p0 || !p1 || !p2 || !p3) return -1;
  NurbsSurface s;
  if (!single_patch_surf(s, 1)) return -1;
  const float* net[4] = {p0, p1, p2, p3};  // row = u index
  for (int k = 0; k < 4; ++k) s.ctrl_x[k] = net[k][0], s.ctrl_y[k] = net[k][1], s.ctrl_z[k] = net[k][2];
  const int target = (part >= 1 && part <= NPART) ? part : CURPART;
  const int a = add_db_surf(target, &s);
  free_nurbs_surf(&s);
  return a;
}
