#include "mesh/afront_grid.h"

#include <cmath>
#include <utility>

void sort_float_values(float* values, int lo, int hi) {
  while (hi > lo) {
    // The middle of three goes to hi as the pivot, so that sorted input
    // does not make the partition lopsided.
    const int mid = lo + (hi - lo) / 2;
    if (values[mid] < values[lo]) std::swap(values[mid], values[lo]);
    if (values[hi] < values[lo]) std::swap(values[hi], values[lo]);
    if (values[mid] < values[hi]) std::swap(values[mid], values[hi]);
    const float pivot = values[hi];
    int i = lo - 1, j = hi;
    for (;;) {
      do ++i;
      while (i < hi && values[i] < pivot);
      while (j > lo && values[j - 1] > pivot) --j;
      if (j > lo) --j;
      if (i < j) {
        std::swap(values[i], values[j]);
        continue;
      }
      std::swap(values[i], values[hi]);
      break;
    }
    // Recurse into the smaller part; the loop goes on with the larger.
    if (i - lo < hi - i) {
      sort_float_values(values, lo, i - 1);
      lo = i + 1;
    } else {
      sort_float_values(values, i + 1, hi);
      hi = i - 1;
    }
  }
}

namespace {

void bracket(const float* x, int n, double lo, double hi, float& out_lo, float& out_hi) {
  if (n == 2) {
    out_lo = x[0];
    out_hi = x[1];
    return;
  }
  const bool single = std::fabs(hi - lo) < 1e-4;
  const double start = single ? lo - 1e-4 : lo + 1e-4;
  const double end = single ? hi + 1e-4 : hi - 1e-4;
  int k = 0;
  while (k < n && !(x[k] > start)) ++k;
  out_lo = k == 0 ? x[0] : x[k - 1];
  int m = k > 1 ? k : 1;
  while (m < n && !(x[m] > end)) ++m;
  out_hi = x[m < n - 1 ? m : n - 1];
}

}  // namespace

void find_grid_box(const float* ulines, const float* vlines, int nu, int nv, double umin,
                   double umax, double vmin, double vmax, float* box, int& flag) {
  if (nu < 2 || nv < 2) {
    flag = 1;
    return;
  }
  flag = 0;
  bracket(ulines, nu, umin, umax, box[0], box[1]);
  bracket(vlines, nv, vmin, vmax, box[2], box[3]);
}

int is_repeated_triangle(const int* triple, int a, int b, int c) {
  auto in = [triple](int x) { return (x == triple[0] || x == triple[1] || x == triple[2]) ? 1 : 0; };
  return in(a) + in(b) + in(c) == 3 ? 1 : 0;
}
