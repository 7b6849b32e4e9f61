#include "dieface/nurbs/surf_knots.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "dieface/nurbs/nurbs_helpers.h"
#include "dieface/nurbs_records.h"
#include "geometry/geometry_base.h"

namespace {

constexpr double KNOT_TOL = 1e-6;

bool has_net(const NurbsSurface* s) {
  return s && s->num_u > 0 && s->num_v > 0 && s->knots_u && s->knots_v && s->ctrl_x && s->ctrl_y && s->ctrl_z &&
         (s->polynomial != 0 || s->weights);
}

// One direction of a surface: its control count, degree and knots, and the
// index of control point m of line l (the lines run across the direction).
struct Direction {
  bool along_v;
  int n, p, lines;
  double* knots;
  int old_index(const NurbsSurface* s, int l, int m) const { return along_v ? l * s->num_v + m : m * s->num_v + l; }
};

Direction direction(NurbsSurface* s, bool along_v) {
  if (along_v) return {true, s->num_v, s->degree_v, s->num_u, s->knots_v};
  return {false, s->num_u, s->degree_u, s->num_v, s->knots_u};
}

int insert_knot(NurbsSurface* s, double t, int refuse, bool along_v) {
  if (!has_net(s)) return -1;
  const Direction d = direction(s, along_v);
  const int n = d.n, p = d.p;
  const double* U = d.knots;
  int mult = 0;
  for (int k = 0; k < n + p + 1; ++k)
    if (std::fabs(U[k] - t) < KNOT_TOL) {
      if (refuse) return -1;
      ++mult;
    }
  if (mult > p) return -1;
  const int k = find_span(U, n, p, t);
  if (k < p) return -1;
  const bool rational = s->polynomial == 0;
  const std::size_t cells = std::size_t(n + 1) * std::size_t(d.lines);
  double* nx = alloc_doubles(cells);
  double* ny = alloc_doubles(cells);
  double* nz = alloc_doubles(cells);
  double* nw = rational ? alloc_doubles(cells) : nullptr;
  double* nk = alloc_doubles(std::size_t(n + p + 2));
  if (!nx || !ny || !nz || !nk || (rational && !nw)) {
    std::free(nx);
    std::free(ny);
    std::free(nz);
    std::free(nw);
    std::free(nk);
    return -1;
  }
  const int new_nv = along_v ? s->num_v + 1 : s->num_v;
  auto new_index = [&](int l, int m) { return along_v ? l * new_nv + m : m * new_nv + l; };
  const double* src[3] = {s->ctrl_x, s->ctrl_y, s->ctrl_z};
  double* dst[3] = {nx, ny, nz};
  for (int l = 0; l < d.lines; ++l) {
    // Along v a line is a run of a row; along u a column, strided by the row length.
    const std::ptrdiff_t from = d.old_index(s, l, 0), to = new_index(l, 0);
    const std::ptrdiff_t ss = along_v ? 1 : s->num_v, ds = along_v ? 1 : new_nv;
    const double* line_src[3] = {src[0] + from, src[1] + from, src[2] + from};
    double* line_dst[3] = {dst[0] + to, dst[1] + to, dst[2] + to};
    insert_knot_line(U, n, p, k, t, line_src, ss, rational ? s->weights + from : nullptr, ss, line_dst, ds,
                     rational ? nw + to : nullptr, ds);
  }
  for (int j = 0; j <= k; ++j) nk[j] = U[j];
  nk[k + 1] = t;
  for (int j = k + 2; j < n + p + 2; ++j) nk[j] = U[j - 1];
  std::free(s->ctrl_x);
  std::free(s->ctrl_y);
  std::free(s->ctrl_z);
  s->ctrl_x = nx;
  s->ctrl_y = ny;
  s->ctrl_z = nz;
  if (rational) {
    std::free(s->weights);
    s->weights = nw;
  }
  if (along_v) {
    std::free(s->knots_v);
    s->knots_v = nk;
    s->num_v = n + 1;
  } else {
    std::free(s->knots_u);
    s->knots_u = nk;
    s->num_u = n + 1;
  }
  return 0;
}

void refine(NurbsSurface* s, const double* values, int count, bool along_v) {
  if (!s || !values) return;
  for (int i = 0; i < count; ++i) {
    const int n = along_v ? s->num_v : s->num_u, p = along_v ? s->degree_v : s->degree_u;
    const double* U = along_v ? s->knots_v : s->knots_u;
    if (!U) return;
    bool present = false;
    if (n >= p)
      for (int k = p; k <= n && !present; ++k) present = std::fabs(U[k] - values[i]) < KNOT_TOL;
    if (!present) insert_knot(s, values[i], 0, along_v);
  }
}

}  // namespace

int find_span(const double* U, int n, int p, double t) {
  if (n <= 0 || !U) return -1;
  if (std::fabs(t - U[p]) < KNOT_TOL) return p;
  if (t < U[p]) return -1;
  if (std::fabs(t - U[n]) < KNOT_TOL) return n - 1;
  if (t > U[n]) return -1;
  for (int k = n - 1; k >= p; --k)
    if ((U[k] < t && t < U[k + 1]) || std::fabs(t - U[k]) < KNOT_TOL) return k;
  return -1;
}

void insert_knot_line(const double* U, int n, int p, int k, double t, const double* const src[3], std::ptrdiff_t ss,
                      const double* w, std::ptrdiff_t ws, double* const dst[3], std::ptrdiff_t ds, double* nw,
                      std::ptrdiff_t nws) {
  for (int i = 0; i <= n; ++i) {
    const std::ptrdiff_t o = i * ds;
    if (i <= k - p || i > k) {
      const int from = i <= k - p ? i : i - 1;
      for (int c = 0; c < 3; ++c) dst[c][o] = src[c][from * ss];
      if (w) nw[i * nws] = w[from * ws];
      continue;
    }
    const double den = U[i + p] - U[i];
    const double a = std::fabs(den) < KNOT_TOL ? 0.0 : (t - U[i]) / den;
    const std::ptrdiff_t i0 = (i - 1) * ss, i1 = i * ss;
    if (w) {
      // A rational line is cut in homogeneous form; the points stay
      // Cartesian.
      const double w0 = w[(i - 1) * ws], w1 = w[i * ws];
      const double wn = (1 - a) * w0 + a * w1;
      for (int c = 0; c < 3; ++c) dst[c][o] = ((1 - a) * w0 * src[c][i0] + a * w1 * src[c][i1]) / wn;
      nw[i * nws] = wn;
    } else {
      for (int c = 0; c < 3; ++c) dst[c][o] = (1 - a) * src[c][i0] + a * src[c][i1];
    }
  }
}

int compare_double_tol(const double* a, const double* b) {
  if (std::fabs(*a - *b) < KNOT_TOL) return 0;
  return *a < *b ? -1 : 1;
}

int snap_knots_to(double* target, int m, const double* source, int k) {
  if (!target || !source) return m;
  for (int i = 0; i < m; ++i)
    for (int j = 0; j < k; ++j)
      if (std::fabs(target[i] - source[j]) < KNOT_TOL && (i == 0 || std::fabs(source[j] - target[i - 1]) >= 1e-4))
        target[i] = source[j];
  return m;
}

void merge_knot_values(const double* a, int na, const double* b, int nb, double** merged, int* count) {
  if (!merged || !count) return;
  *merged = nullptr;
  *count = 0;
  na = a ? std::max(na, 0) : 0;
  nb = b ? std::max(nb, 0) : 0;
  if (na + nb == 0) return;
  // Sorted exactly (the tolerant comparison is not transitive, so it does
  // not order a sort safely); values within the tolerance are then merged.
  std::vector<double> all(a, a + na);
  all.insert(all.end(), b, b + nb);
  std::sort(all.begin(), all.end());
  double* out = alloc_doubles(std::size_t(na + nb));
  if (!out) return;
  int c = 0;
  for (double v : all)
    if (c == 0 || v - out[c - 1] >= KNOT_TOL) out[c++] = v;
  *merged = out;
  *count = c;
}

int insert_surf_knot_u(NurbsSurface* s, double u, int refuse) {
  return insert_knot(s, u, refuse, false);
}

int insert_surf_knot_v(NurbsSurface* s, double v, int refuse) {
  return insert_knot(s, v, refuse, true);
}

int insert_surf_knot_u_rational(NurbsSurface* s, double u, int refuse) {
  if (!s || s->polynomial != 0) return -1;
  return insert_knot(s, u, refuse, false);
}

int insert_surf_knot_v_rational(NurbsSurface* s, double v, int refuse) {
  if (!s || s->polynomial != 0) return -1;
  return insert_knot(s, v, refuse, true);
}

void refine_surf_knots_u(NurbsSurface* s, const double* values, int count) { refine(s, values, count, false); }
void refine_surf_knots_v(NurbsSurface* s, const double* values, int count) { refine(s, values, count, true); }

double oslo_alpha(const double* t, int nt, int i, const double* tau, int ntau, int j, int k) {
  if (k == 0) return (std::fabs(tau[j] - t[i]) <= KNOT_TOL || (t[i] < tau[j] && tau[j] < t[i + 1])) ? 1.0 : 0.0;
  const double d0 = t[i + k] - t[i], d1 = t[i + k + 1] - t[i + 1];
  const double A = std::fabs(d0) < KNOT_TOL ? 0.0 : (tau[j + k] - t[i]) / d0;
  const double B = std::fabs(d1) < KNOT_TOL ? 0.0 : (t[i + k + 1] - tau[j + k]) / d1;
  return A * oslo_alpha(t, nt, i, tau, ntau, j, k - 1) + B * oslo_alpha(t, nt, i + 1, tau, ntau, j, k - 1);
}

double elev_beta(const double* t, int nt, int i, const double* tau, int ntau, int j, int k) {
  if (k == 0) return oslo_alpha(t, nt, i, tau, ntau, j, 0);
  const double d0 = t[i + k] - t[i], d1 = t[i + k + 1] - t[i + 1];
  const double A = std::fabs(d0) < KNOT_TOL ? 0.0 : (tau[j + k + 1] - t[i]) / d0;
  const double B = std::fabs(d1) < KNOT_TOL ? 0.0 : (t[i + k + 1] - tau[j + k + 1]) / d1;
  return A * elev_beta(t, nt, i, tau, ntau, j, k - 1) + B * elev_beta(t, nt, i + 1, tau, ntau, j, k - 1) +
         oslo_alpha(t, nt, i, tau, ntau, j, k);
}

void build_elev_matrix(const double* t, int a, int p, const double* tau, int c, double* matrix) {
  if (!t || !tau || !matrix) return;
  const int rows = c - p - 2, cols = a - p - 1;
  for (int r = 0; r < rows; ++r)
    for (int q = 0; q < cols; ++q) matrix[r * cols + q] = elev_beta(t, a, q, tau, c, r, p);
}

void elevate_knot_vector(const double* t, int n, int p, double** knots, int* count) {
  if (!knots || !count) return;
  *knots = nullptr;
  *count = 0;
  if (!t || n <= 0 || p < 0) return;
  std::vector<double> rev;
  for (int k = n + p; k >= n; --k) rev.push_back(t[k]);
  rev.push_back(t[n]);
  for (int k = n - 1; k >= p + 1; --k) {
    if (std::fabs(t[k] - rev.back()) > KNOT_TOL) rev.push_back(t[k]);
    rev.push_back(t[k]);
  }
  rev.push_back(t[p]);
  for (int k = p; k >= 0; --k) rev.push_back(t[k]);
  double* out = alloc_doubles(rev.size());
  if (!out) return;
  std::reverse_copy(rev.begin(), rev.end(), out);
  *knots = out;
  *count = int(rev.size());
}

void elevate_surf_degree_v(NurbsSurface* s) {
  if (!has_net(s)) return;
  const int nu = s->num_u, nv = s->num_v, q = s->degree_v;
  double* V2 = nullptr;
  int len = 0;
  elevate_knot_vector(s->knots_v, nv, q, &V2, &len);
  if (!V2 || len == 0) {
    std::free(V2);
    return;
  }
  const int nv2 = len - q - 2;
  const bool rational = s->polynomial == 0;
  std::vector<double> E(std::size_t(nv2) * std::size_t(nv));
  build_elev_matrix(s->knots_v, nv + q + 1, q, V2, len, E.data());
  const std::size_t cells = std::size_t(nu) * std::size_t(nv2);
  double* out[4] = {alloc_doubles(cells), alloc_doubles(cells), alloc_doubles(cells),
                    rational ? alloc_doubles(cells) : nullptr};
  if (!out[0] || !out[1] || !out[2] || (rational && !out[3])) {
    for (double* o : out) std::free(o);
    std::free(V2);
    return;
  }
  const double* in[3] = {s->ctrl_x, s->ctrl_y, s->ctrl_z};
  for (int i = 0; i < nu; ++i)
    for (int k = 0; k < nv2; ++k) {
      double acc[4] = {0, 0, 0, 0};
      for (int j = 0; j < nv; ++j) {
        const double e = E[std::size_t(k) * std::size_t(nv) + std::size_t(j)];
        const double w = rational ? s->weights[i * nv + j] : 1.0;
        for (int c = 0; c < 3; ++c) acc[c] += e * w * in[c][i * nv + j];
        acc[3] += e * w;
      }
      const int o = i * nv2 + k;
      if (rational) {
        // Homogeneous coordinates raised together, then made Cartesian.
        for (int c = 0; c < 3; ++c) out[c][o] = acc[c] / acc[3];
        out[3][o] = acc[3] / (q + 1);
      } else {
        for (int c = 0; c < 3; ++c) out[c][o] = acc[c] / (q + 1);
      }
    }
  std::free(s->ctrl_x);
  std::free(s->ctrl_y);
  std::free(s->ctrl_z);
  std::free(s->knots_v);
  s->ctrl_x = out[0];
  s->ctrl_y = out[1];
  s->ctrl_z = out[2];
  if (rational) {
    std::free(s->weights);
    s->weights = out[3];
  }
  s->knots_v = V2;
  s->num_v = nv2;
  s->degree_v = q + 1;
}

void elevate_surf_degree_u(NurbsSurface* s) {
  if (!has_net(s)) return;
  NurbsSurface t;
  init_nurbs_surf(&t);
  if (copy_nurbs_surf_swap_uv(s, &t) != 0) return;
  const int before = t.degree_v;
  elevate_surf_degree_v(&t);
  if (t.degree_v == before) {
    free_nurbs_surf(&t);
    return;
  }
  NurbsSurface back;
  init_nurbs_surf(&back);
  if (copy_nurbs_surf_swap_uv(&t, &back) != 0) {
    free_nurbs_surf(&t);
    return;
  }
  // The loops of a trimmed surface went through both copies unchanged:
  // release the originals with the rest of the old record.
  free_nurbs_surf(s);
  *s = back;
  free_nurbs_surf(&t);
}

namespace {

DynArray* copy_loop_list(const DynArray* from, bool& ok) {
  if (!from) return nullptr;
  DynArray* list = create_dyn_array(DYN_PTR);
  if (!list) {
    ok = false;
    return nullptr;
  }
  for (int i = 0; i < from->count; ++i) {
    const auto* loop = static_cast<const DynArray*>(get_dyn_array_ptr(from, i));
    DynArray* copy = create_dyn_array(DYN_DOUBLE);
    if (!copy) {
      ok = false;
      break;
    }
    for (int k = 0; loop && k < loop->count; ++k) append_dyn_array_double(copy, get_dyn_array_double(loop, k));
    if (append_dyn_array_ptr(list, copy) < 0) {
      clear_dyn_array(copy);
      std::free(copy);
      ok = false;
      break;
    }
  }
  return list;
}

}  // namespace

int copy_nurbs_surf_swap_uv(const NurbsSurface* src, NurbsSurface* dst) {
  if (!src || !dst || src == dst) return -1;
  dst->closed_u = src->closed_u;
  dst->closed_v = src->closed_v;
  dst->polynomial = src->polynomial;
  dst->reserved_1 = src->reserved_1;
  dst->reserved_2 = src->reserved_2;
  dst->reserved_3 = src->reserved_3;
  dst->trim_state = src->trim_state;
  dst->num_loops = src->num_loops;
  dst->even_loop_lines = src->even_loop_lines;
  const int nu = src->num_v, nv = src->num_u;
  dst->num_u = nu;
  dst->num_v = nv;
  dst->degree_u = src->degree_v;
  dst->degree_v = src->degree_u;
  const bool rational = src->polynomial == 0;
  const std::size_t cells = std::size_t(std::max(nu, 0)) * std::size_t(std::max(nv, 0));
  const int ku = nu + dst->degree_u + 1, kv = nv + dst->degree_v + 1;
  dst->knots_u = alloc_doubles(std::size_t(std::max(ku, 0)));
  dst->knots_v = alloc_doubles(std::size_t(std::max(kv, 0)));
  dst->ctrl_x = alloc_doubles(cells);
  dst->ctrl_y = alloc_doubles(cells);
  dst->ctrl_z = alloc_doubles(cells);
  dst->weights = rational ? alloc_doubles(cells) : nullptr;
  if (!dst->knots_u || !dst->knots_v || !dst->ctrl_x || !dst->ctrl_y || !dst->ctrl_z || (rational && !dst->weights)) {
    std::free(dst->knots_u);
    std::free(dst->knots_v);
    std::free(dst->ctrl_x);
    std::free(dst->ctrl_y);
    std::free(dst->ctrl_z);
    std::free(dst->weights);
    dst->knots_u = dst->knots_v = dst->ctrl_x = dst->ctrl_y = dst->ctrl_z = dst->weights = nullptr;
    return -1;
  }
  if (src->knots_v && ku > 0) std::memcpy(dst->knots_u, src->knots_v, std::size_t(ku) * sizeof(double));
  if (src->knots_u && kv > 0) std::memcpy(dst->knots_v, src->knots_u, std::size_t(kv) * sizeof(double));
  for (int i = 0; i < nu; ++i)
    for (int j = 0; j < nv; ++j) {
      const int o = i * nv + j, from = j * nu + i;
      if (src->ctrl_x) dst->ctrl_x[o] = src->ctrl_x[from];
      if (src->ctrl_y) dst->ctrl_y[o] = src->ctrl_y[from];
      if (src->ctrl_z) dst->ctrl_z[o] = src->ctrl_z[from];
      if (rational && src->weights) dst->weights[o] = src->weights[from];
    }
  dst->u_start = src->v_start;
  dst->u_end = src->v_end;
  dst->v_start = src->u_start;
  dst->v_end = src->u_end;
  if (src->trim_state <= 0) return 0;
  bool ok = true;
  dst->loops_x = dst->loops_y = dst->loops_z = dst->loops_u = dst->loops_v = nullptr;
  if (src->loops_u && src->loops_v && src->loops_u->count > 0) {
    dst->loops_u = copy_loop_list(src->loops_v, ok);
    dst->loops_v = copy_loop_list(src->loops_u, ok);
  }
  if (src->loops_x && src->loops_y && src->loops_z && src->loops_x->count > 0) {
    dst->loops_x = copy_loop_list(src->loops_x, ok);
    dst->loops_y = copy_loop_list(src->loops_y, ok);
    dst->loops_z = copy_loop_list(src->loops_z, ok);
  }
  if (!ok) {
    free_nurbs_surf(dst);
    return -1;
  }
  return 0;
}
