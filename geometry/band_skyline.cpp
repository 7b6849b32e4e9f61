#include "geometry/band_skyline.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "geometry/geometry_base.h"

namespace {

bool is_tiny(double x) { return x + 1.0 == 1.0; }

// Lower band element (i, j), i >= j.
inline double& at(double* band, int n, int i, int j) { return band[size_t(i - j) * n + j]; }
inline double at(const double* band, int n, int i, int j) { return band[size_t(i - j) * n + j]; }

}  // namespace

int band_ldlt_factor(double* a, int w, int n) {
  if (n < 1 || w < 1) return -1;
  if (is_tiny(at(a, n, 0, 0))) return -1;
  for (int i = 1; i < n; ++i) {
    int k0 = std::max(0, i - w + 1);
    for (int l = k0; l < i; ++l) {
      double t = at(a, n, i, l);
      for (int m = k0; m < l; ++m) t -= at(a, n, i, m) * at(a, n, l, m) * at(a, n, m, m);
      at(a, n, i, l) = t / at(a, n, l, l);
    }
    double d = at(a, n, i, i);
    for (int m = k0; m < i; ++m) {
      double l = at(a, n, i, m);
      d -= l * l * at(a, n, m, m);
    }
    at(a, n, i, i) = d;
    if (is_tiny(d)) return -1;
  }
  return 0;
}

int band_ldlt_solve(const double* a, int w, int n, double* B, int r) {
  for (int c = 0; c < r; ++c) {
    for (int i = 1; i < n; ++i) {
      double t = B[size_t(i) * r + c];
      for (int m = std::max(0, i - w + 1); m < i; ++m) t -= at(a, n, i, m) * B[size_t(m) * r + c];
      B[size_t(i) * r + c] = t;
    }
    for (int i = 0; i < n; ++i) B[size_t(i) * r + c] /= at(a, n, i, i);
    for (int i = n - 2; i >= 0; --i) {
      double t = B[size_t(i) * r + c];
      int top = std::min(n - 1, i + w - 1);
      for (int m = i + 1; m <= top; ++m) t -= at(a, n, m, i) * B[size_t(m) * r + c];
      B[size_t(i) * r + c] = t;
    }
  }
  return 0;
}

int band_cholesky_factor(double* a, int w, int n) {
  if (n < 1 || w < 1) return -1;
  for (int i = 0; i < n; ++i) {
    int k0 = std::max(0, i - w + 1);
    for (int l = k0; l < i; ++l) {
      double t = at(a, n, i, l);
      for (int m = k0; m < l; ++m) t -= at(a, n, i, m) * at(a, n, l, m);
      at(a, n, i, l) = t / at(a, n, l, l);
    }
    double d = at(a, n, i, i);
    for (int m = k0; m < i; ++m) d -= at(a, n, i, m) * at(a, n, i, m);
    if (is_tiny(d) || d < 0.0) return -1;
    at(a, n, i, i) = std::sqrt(d);
  }
  return 0;
}

int band_cholesky_solve(const double* a, int w, int n, double* B, int r) {
  for (int c = 0; c < r; ++c) {
    for (int i = 0; i < n; ++i) {
      double t = B[size_t(i) * r + c];
      for (int m = std::max(0, i - w + 1); m < i; ++m) t -= at(a, n, i, m) * B[size_t(m) * r + c];
      B[size_t(i) * r + c] = t / at(a, n, i, i);
    }
    for (int i = n - 1; i >= 0; --i) {
      double t = B[size_t(i) * r + c];
      int top = std::min(n - 1, i + w - 1);
      for (int m = i + 1; m <= top; ++m) t -= at(a, n, m, i) * B[size_t(m) * r + c];
      B[size_t(i) * r + c] = t / at(a, n, i, i);
    }
  }
  return 0;
}

void band_fix_point_values(double* a, int w, int n, double* rhs, const int* points, int count,
                           const double* x, const double* y, const double* z) {
  auto valid = [&](int k) { return points[k] >= 0 && 3 * points[k] + 2 < n; };
  auto value = [&](int k, int t) { return t == 0 ? x[k] : t == 1 ? y[k] : z[k]; };
  // Every coupling goes to the right-hand side before any entry is cleared.
  for (int k = count - 1; k >= 0; --k) {
    if (!valid(k)) continue;
    for (int t = 0; t < 3; ++t) {
      int v = 3 * points[k] + t;
      double g = value(k, t);
      int lo = std::max(0, v - w + 1), hi = std::min(n - 1, v + w - 1);
      for (int r = lo; r <= hi; ++r) {
        if (r == v) continue;
        rhs[r] -= g * (r > v ? at(a, n, r, v) : at(a, n, v, r));
      }
    }
  }
  for (int k = count - 1; k >= 0; --k) {
    if (!valid(k)) continue;
    for (int t = 0; t < 3; ++t) {
      int v = 3 * points[k] + t;
      for (int r = std::max(0, v - w + 1); r < v; ++r) at(a, n, v, r) = 0.0;
      for (int r = v + 1; r <= std::min(n - 1, v + w - 1); ++r) at(a, n, r, v) = 0.0;
      at(a, n, v, v) = 1.0;
      rhs[v] = value(k, t);
    }
  }
}

int build_skyline(const DynArray* cols, const DynArray* vals, double** values, int& length,
                  int** diag, int** firstcol, DynArray* collists) {
  *values = nullptr;
  *diag = nullptr;
  *firstcol = nullptr;
  length = 0;
  int n = get_dyn_array_count(cols);
  if (n < 1 || get_dyn_array_count(vals) != n || !collists) return -1;

  // Check every row before anything is allocated.
  for (int i = 0; i < n; ++i) {
    auto* ci = static_cast<const DynArray*>(get_dyn_array_ptr(cols, i));
    auto* vi = static_cast<const DynArray*>(get_dyn_array_ptr(vals, i));
    int count = ci ? ci->count : 0;
    if ((vi ? vi->count : 0) != count) return -1;
    for (int k = 0; k < count; ++k) {
      int j = get_dyn_array_int(ci, k);
      if (j < 0 || j > i) return -1;
    }
  }

  int* d = static_cast<int*>(std::malloc(sizeof(int) * size_t(n)));
  int* fc = static_cast<int*>(std::malloc(sizeof(int) * size_t(n)));
  if (!d || !fc) {
    std::free(d);
    std::free(fc);
    return -1;
  }
  d[0] = 0;
  fc[0] = 0;
  long long total = 1;
  for (int i = 1; i < n; ++i) {
    auto* ci = static_cast<const DynArray*>(get_dyn_array_ptr(cols, i));
    int first = i;
    int count = ci ? ci->count : 0;
    for (int k = 0; k < count; ++k) first = std::min(first, get_dyn_array_int(ci, k));
    fc[i] = count > 0 ? first : 0;
    total += i - fc[i] + 1;
    if (total > 0x7fffffffLL) {
      std::free(d);
      std::free(fc);
      return -1;
    }
    d[i] = d[i - 1] + i - fc[i] + 1;
  }
  int len = d[n - 1] + 1;
  auto* v = static_cast<double*>(std::calloc(size_t(len), sizeof(double)));
  if (!v) {
    std::free(d);
    std::free(fc);
    return -1;
  }
  for (int i = 0; i < n; ++i) {
    auto* ci = static_cast<const DynArray*>(get_dyn_array_ptr(cols, i));
    auto* vi = static_cast<const DynArray*>(get_dyn_array_ptr(vals, i));
    int count = ci ? ci->count : 0;
    for (int k = 0; k < count; ++k) {
      int j = get_dyn_array_int(ci, k);
      v[d[i] - i + j] = get_dyn_array_double(vi, k);
    }
  }

  int before = collists->count;
  bool ok = true;
  for (int k = 0; k < n && ok; ++k) {
    DynArray* list = create_dyn_array(1);
    if (!list || append_dyn_array_ptr(collists, list) < 0) {
      std::free(list);
      ok = false;
    }
  }
  for (int i = 0; i < n && ok; ++i)
    for (int k = fc[i]; k < i && ok; ++k) {
      auto* list = static_cast<DynArray*>(get_dyn_array_ptr(collists, before + k));
      if (append_dyn_array_int(list, i) < 0) ok = false;
    }
  if (!ok) {
    while (collists->count > before) {
      auto* list = static_cast<DynArray*>(get_dyn_array_ptr(collists, collists->count - 1));
      clear_dyn_array(list);
      std::free(list);
      remove_dyn_array_item(collists, collists->count - 1);
    }
    std::free(v);
    std::free(d);
    std::free(fc);
    return -1;
  }
  *values = v;
  *diag = d;
  *firstcol = fc;
  length = len;
  return 0;
}

int skyline_ldlt_factor(double* a, const int* diag, const int* firstcol, int n) {
  if (n < 1) return -1;
  auto el = [&](int i, int j) -> double& { return a[diag[i] - i + j]; };
  double d0 = el(0, 0);
  if (is_tiny(d0) || d0 < 0.0) {
    std::fputs("ill matrix. failed\n", stdout);
    return -1;
  }
  for (int i = 1; i < n; ++i) {
    int j0 = firstcol[i];
    for (int k = j0; k < i; ++k) {
      double t = el(i, k);
      for (int l = std::max(j0, firstcol[k]); l < k; ++l) t -= el(k, l) * el(i, l) * el(l, l);
      el(i, k) = t / el(k, k);
    }
    double d = el(i, i);
    for (int k = j0; k < i; ++k) d -= el(i, k) * el(i, k) * el(k, k);
    el(i, i) = d;
    if (is_tiny(d) || d < 0.0) {
      std::fputs(" ill matrix. failed \n", stdout);
      return -1;
    }
  }
  return 0;
}

int skyline_ldlt_solve3(const double* a, const int* diag, const int* firstcol, int n, double* bx,
                        double* by, double* bz, const DynArray* collists) {
  auto el = [&](int i, int j) { return a[diag[i] - i + j]; };
  for (double* b : {bx, by, bz}) {
    for (int i = 1; i < n; ++i) {
      double t = b[i];
      for (int k = firstcol[i]; k < i; ++k) t -= el(i, k) * b[k];
      b[i] = t;
    }
    for (int i = 0; i < n; ++i) b[i] /= el(i, i);
    for (int k = n - 2; k >= 0; --k) {
      auto* list = static_cast<const DynArray*>(get_dyn_array_ptr(collists, k));
      int count = get_dyn_array_count(list);
      for (int q = 0; q < count; ++q) {
        int i = get_dyn_array_int(list, q);
        b[k] -= el(i, k) * b[i];
      }
    }
  }
  return 0;
}
