#include "geometry/sparse_cg.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "base/progress.h"
#include "geometry/geometry_base.h"

namespace {

// One row of a sparse matrix: its column indices and values.
struct Row {
  const int* col;
  const double* val;
  int count;
};

Row get_row(const DynArray* cols, const DynArray* vals, int i) {
  auto* c = static_cast<const DynArray*>(get_dyn_array_ptr(cols, i));
  auto* v = static_cast<const DynArray*>(get_dyn_array_ptr(vals, i));
  if (!c || !v || c->kind != 1 || v->kind != 2) return {nullptr, nullptr, 0};
  int count = c->count < v->count ? c->count : v->count;
  return {static_cast<const int*>(c->data), static_cast<const double*>(v->data), count};
}

double max_abs(const double* r, int n) {
  double m = 0.0;
  for (int i = 0; i < n; ++i) m = std::fmax(m, std::fabs(r[i]));
  return m;
}

double dot(const double* a, const double* b, int n) {
  double s = 0.0;
  for (int i = 0; i < n; ++i) s += a[i] * b[i];
  return s;
}

// Progress of one iteration out of n: always at the first, then for n
// below 500 whenever the whole percentage changes and from 500 on when it
// grew by more than one percent.
void show_iteration_progress(int n, int i) {
  static int shown = -1;
  if (n <= 0 || i <= 0) return;
  float fraction = i >= n ? 1.0f : float(i) / float(n);
  int percent = int(fraction * 100.0f);
  bool update = i == 1 || (n < 500 ? percent != shown : percent > shown + 1);
  if (!update) return;
  shown = percent;
  set_progress_fraction(fraction);
}

enum class CgKind { Two, One, Sym3 };

// The conjugate-gradient iteration shared by the solvers: K right-hand
// sides on the same matrix, one product call per iteration for all of them.
struct CgRun {
  CgKind kind;
  const DynArray* cols;
  const DynArray* vals;
  int n;
  int K;
  const double* b[3];
  double* x[3];
  double tolerance;
  bool zero_start;
  bool progress;
  const char* name;
};

void product(const CgRun& run, double* const* in, double* const* out) {
  if (run.kind == CgKind::Sym3) {
    sym_sparse_mat_vec3(run.cols, run.vals, in[0], in[1], in[2], run.n, out[0], out[1], out[2]);
  } else if (run.K == 2) {
    sparse_mat_vec2(run.cols, run.vals, in[0], in[1], run.n, out[0], out[1]);
  } else {
    sparse_mat_vec(run.cols, run.vals, in[0], run.n, out[0]);
  }
}

int run_cg(const CgRun& run) {
  const int n = run.n, K = run.K;
  if (n < 1) return -1;
  double* work = static_cast<double*>(std::malloc(sizeof(double) * size_t(n) * 3 * K));
  if (!work) return -1;
  double *r[3], *p[3], *q[3];
  for (int c = 0; c < K; ++c) {
    r[c] = work + size_t(n) * (3 * c);
    p[c] = r[c] + n;
    q[c] = p[c] + n;
  }

  bool show = run.progress && n > 1;
  if (show) {
    IABORT = -1;
    reset_progress();
    set_progress_text("PARAMETERIZING......");
  }
  auto finish = [&](int result) {
    if (show) {
      show_iteration_progress(n, n);
      close_progress();
      IABORT = 0;
    }
    std::free(work);
    return result;
  };

  // Residual and first direction.
  if (run.zero_start) {
    for (int c = 0; c < K; ++c)
      for (int i = 0; i < n; ++i) {
        run.x[c][i] = 0.0;
        r[c][i] = run.b[c][i];
      }
  } else {
    product(run, run.x, q);
    for (int c = 0; c < K; ++c)
      for (int i = 0; i < n; ++i) r[c][i] = run.b[c][i] - q[c][i];
  }
  for (int c = 0; c < K; ++c)
    for (int i = 0; i < n; ++i) p[c][i] = r[c][i];

  int limit = run.kind == CgKind::Two ? n : run.kind == CgKind::One ? 5 * n : 6 * n;
  double tau = run.tolerance;
  double measure[3] = {0.0, 0.0, 0.0};
  double remembered[3] = {0.0, 0.0, 0.0};
  bool resting[3] = {false, false, false};

  for (int t = 0; t <= limit; ++t) {
    if (run.kind == CgKind::Sym3 && t > 3 * n) tau = 1e-5;
    if (show) show_iteration_progress(n, t + 1);
    product(run, p, q);
    double pq[3] = {0.0, 0.0, 0.0};
    for (int c = 0; c < K; ++c) {
      if (resting[c]) continue;
      pq[c] = dot(p[c], q[c], n);
      if (pq[c] == 0.0 || !std::isfinite(pq[c])) {
        if (max_abs(r[c], n) == 0.0) {
          // Solved exactly: nothing left to do for this right-hand side.
          resting[c] = true;
          measure[c] = 0.0;
          continue;
        }
        std::printf("%s: breakdown, the matrix is singular or not positive definite\n",
                    run.name);
        return finish(-1);
      }
      double alpha = dot(p[c], r[c], n) / pq[c];
      for (int i = 0; i < n; ++i) {
        run.x[c][i] += alpha * p[c][i];
        r[c][i] -= alpha * q[c][i];
      }
      measure[c] = max_abs(r[c], n);
    }

    bool done = true;
    for (int c = 0; c < K; ++c)
      if (!resting[c] && !(tau > measure[c])) done = false;
    if (run.kind == CgKind::Sym3) {
      if (t == 6 * n && t != 0)
        for (int c = 0; c < K; ++c) remembered[c] = measure[c];
      for (int c = 0; c < K; ++c)
        if (!(measure[c] <= 9999999999.9)) return finish(-1);
    }
    if (done) return finish(0);

    for (int c = 0; c < K; ++c) {
      if (resting[c]) continue;
      double beta = dot(r[c], q[c], n) / pq[c];
      for (int i = 0; i < n; ++i) p[c][i] = r[c][i] - beta * p[c][i];
    }
  }

  if (run.kind != CgKind::Sym3) return finish(0);
  std::printf("err = %f  %f  %f\n", remembered[0], remembered[1], remembered[2]);
  bool acceptable = remembered[0] < 0.1 && remembered[1] < 0.1 && remembered[2] < 0.1;
  return finish(acceptable ? 0 : -1);
}

}  // namespace

bool create_sparse_rows(SparseRows& rows, int n) {
  rows.cols = create_dyn_array(0);
  rows.vals = create_dyn_array(0);
  bool ok = rows.cols && rows.vals && n >= 0;
  for (int i = 0; i < n && ok; ++i) {
    DynArray* c = create_dyn_array(1);
    DynArray* v = create_dyn_array(2);
    if (c && v && append_dyn_array_ptr(rows.cols, c) >= 0) {
      if (append_dyn_array_ptr(rows.vals, v) >= 0) continue;
      remove_dyn_array_item(rows.cols, rows.cols->count - 1);
    }
    std::free(c);
    std::free(v);
    ok = false;
  }
  if (!ok) free_sparse_rows(rows);
  return ok;
}

bool add_sparse_entry(SparseRows& rows, int i, int j, double a) {
  auto* c = static_cast<DynArray*>(get_dyn_array_ptr(rows.cols, i));
  auto* v = static_cast<DynArray*>(get_dyn_array_ptr(rows.vals, i));
  if (!c || !v) return false;
  if (append_dyn_array_int(c, j) < 0) return false;
  if (append_dyn_array_double(v, a) < 0) {
    remove_dyn_array_item(c, c->count - 1);
    return false;
  }
  return true;
}

void free_sparse_rows(SparseRows& rows) {
  for (DynArray* outer : {rows.cols, rows.vals}) {
    int count = get_dyn_array_count(outer);
    for (int i = 0; i < count; ++i) {
      auto* row = static_cast<DynArray*>(get_dyn_array_ptr(outer, i));
      clear_dyn_array(row);
      std::free(row);
    }
    clear_dyn_array(outer);
    std::free(outer);
  }
  rows.cols = nullptr;
  rows.vals = nullptr;
}

// Entries whose column lies outside 0..n-1 are left out of the products.

void sparse_mat_vec(const DynArray* cols, const DynArray* vals, const double* x, int n,
                    double* y) {
  for (int i = 0; i < n; ++i) {
    Row row = get_row(cols, vals, i);
    double s = 0.0;
    for (int k = 0; k < row.count; ++k) {
      int j = row.col[k];
      if (j >= 0 && j < n) s += row.val[k] * x[j];
    }
    y[i] = s;
  }
}

void sparse_mat_vec2(const DynArray* cols, const DynArray* vals, const double* x1,
                     const double* x2, int n, double* y1, double* y2) {
  for (int i = 0; i < n; ++i) {
    Row row = get_row(cols, vals, i);
    double s1 = 0.0, s2 = 0.0;
    for (int k = 0; k < row.count; ++k) {
      int j = row.col[k];
      if (j < 0 || j >= n) continue;
      s1 += row.val[k] * x1[j];
      s2 += row.val[k] * x2[j];
    }
    y1[i] = s1;
    y2[i] = s2;
  }
}

void sym_sparse_mat_vec3(const DynArray* cols, const DynArray* vals, const double* x,
                         const double* y, const double* z, int n, double* ox, double* oy,
                         double* oz) {
  for (int i = 0; i < n; ++i) ox[i] = oy[i] = oz[i] = 0.0;
  for (int i = 0; i < n; ++i) {
    Row row = get_row(cols, vals, i);
    for (int k = 0; k < row.count; ++k) {
      int j = row.col[k];
      if (j < 0 || j >= n) continue;
      double a = row.val[k];
      ox[i] += a * x[j];
      oy[i] += a * y[j];
      oz[i] += a * z[j];
      if (j != i) {
        ox[j] += a * x[i];
        oy[j] += a * y[i];
        oz[j] += a * z[i];
      }
    }
  }
}

void normal_matrix_aat(const double* A, int m, int k, double* N) {
  // Every row lists all k columns, so every pair of rows overlaps and the
  // matching entries pair up column by column.
  for (int i = 0; i < m; ++i)
    for (int j = 0; j < m; ++j) {
      double s = 0.0;
      for (int c = 0; c < k; ++c) s += A[size_t(i) * k + c] * A[size_t(j) * k + c];
      N[size_t(i) * m + j] = s;
    }
}

int cg_solve2(const DynArray* cols, const DynArray* vals, int n, const double* b1,
              const double* b2, double tolerance, double* x1, double* x2) {
  CgRun run{CgKind::Two, cols, vals, n, 2, {b1, b2, nullptr}, {x1, x2, nullptr},
            tolerance, true, false, "cg_solve2"};
  return run_cg(run);
}

int cg_solve2_progress(const DynArray* cols, const DynArray* vals, int n, const double* b1,
                       const double* b2, double tolerance, double* x1, double* x2) {
  CgRun run{CgKind::Two, cols, vals, n, 2, {b1, b2, nullptr}, {x1, x2, nullptr},
            tolerance, true, true, "cg_solve2_progress"};
  return run_cg(run);
}

int cg_solve(const DynArray* cols, const DynArray* vals, int n, const double* b,
             double tolerance, double* x) {
  CgRun run{CgKind::One, cols, vals, n, 1, {b, nullptr, nullptr}, {x, nullptr, nullptr},
            tolerance, false, false, "cg_solve"};
  return run_cg(run);
}

int cg_solve3_sym(const DynArray* cols, const DynArray* vals, int n, const double* bx,
                  const double* by, const double* bz, double tolerance, double* x, double* y,
                  double* z) {
  CgRun run{CgKind::Sym3, cols, vals, n, 3, {bx, by, bz}, {x, y, z},
            tolerance, false, false, "cg_solve3_sym"};
  return run_cg(run);
}

int dense_cg_solve3(const double* A, int n, const double* bx, const double* by,
                    const double* bz, double tolerance, double* x, double* y, double* z) {
  if (n <= 0) return -1;
  SparseRows rows{};
  if (!create_sparse_rows(rows, n)) return -1;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j)
      if (!add_sparse_entry(rows, i, j, A[size_t(i) * n + j])) {
        free_sparse_rows(rows);
        return -1;
      }
  for (int i = 0; i < n; ++i) x[i] = y[i] = z[i] = 1.0;
  int result = cg_solve(rows.cols, rows.vals, n, bx, tolerance, x);
  if (result == 0) result = cg_solve(rows.cols, rows.vals, n, by, tolerance, y);
  if (result == 0) result = cg_solve(rows.cols, rows.vals, n, bz, tolerance, z);
  free_sparse_rows(rows);
  return result;
}
