#include "geometry/polyline_filter.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

double dist3(const float* a, const float* b) {
  const double dx = double(a[0]) - b[0], dy = double(a[1]) - b[1], dz = double(a[2]) - b[2];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace

void filter_polyline_points(const float* model, const float* param, const int& n, int* kept,
                            int& nkept, float* work1, float* work2, const float& model_tol,
                            const float& param_tol, int& status) {
  status = 0;
  nkept = 0;
  if (n < 1) return;
  work1[0] = work2[0] = 0.0f;
  for (int i = 1; i < n; ++i) {
    work1[i] = work1[i - 1] + float(dist3(model + 3 * (i - 1), model + 3 * i));
    work2[i] = work2[i - 1] + float(dist3(param + 3 * (i - 1), param + 3 * i));
  }
  if (n == 1) {
    kept[nkept++] = 0;
    return;
  }
  // Spans to look at, the later one first on the stack so that the kept
  // indices come out in order.
  std::vector<std::pair<int, int>> stack{{0, n - 1}};
  kept[nkept++] = 0;
  while (!stack.empty()) {
    const auto [i, j] = stack.back();
    stack.pop_back();
    bool split = false;
    if (j > i + 1) {
      const double em = double(work1[j]) - work1[i] - dist3(model + 3 * i, model + 3 * j);
      const double ep = double(work2[j]) - work2[i] - dist3(param + 3 * i, param + 3 * j);
      split = em > model_tol || ep > param_tol;
    }
    if (!split) {
      if (nkept >= n) {
        std::puts("****error in filtering points");
        status = 1;
        return;
      }
      kept[nkept++] = j;
      continue;
    }
    const bool by_model = work1[j] > work1[i];
    const float* cum = by_model ? work1 : work2;
    const double mid = 0.5 * (double(cum[i]) + cum[j]);
    int k = i + 1;
    double best = std::fabs(cum[k] - mid);
    for (int m = i + 2; m < j; ++m) {
      const double d = std::fabs(cum[m] - mid);
      if (d < best) best = d, k = m;
    }
    stack.push_back({k, j});
    stack.push_back({i, k});
  }
}
