// Knot insertion by the discrete B-splines of the geometry base.
#include "readers/iges/iges_knots.h"

#include <cstdio>
#include <vector>

#include "geometry/knots.h"

void insert_knot_update_bspline_curve(float u, int r, const float* t, int n, int p, float* tnew, int& nnew,
                                      float tol, int& status, const float (*cp)[4], float (*cpnew)[4]) {
  int err = 0;
  insert_this_knot(u, r, t, n, p, tnew, nnew, tol, err);
  if (err != 0) {
    std::printf("insert_knot_update_bspline_curve...insert error\n");
    status = 1;
    return;
  }
  // The refinement combines three components at a time: the first three,
  // then the fourth.
  std::vector<float> a(std::size_t(n + 1) * 6, 0.0f), b(std::size_t(nnew + 1) * 6, 0.0f);
  std::vector<float*> pa(std::size_t(n + 1) * 2), pb(std::size_t(nnew + 1) * 2);
  for (int i = 0; i <= n; ++i) {
    for (int c = 0; c < 3; ++c) a[std::size_t(6 * i + c)] = cp[i][c];
    a[std::size_t(6 * i + 3)] = cp[i][3];
    pa[std::size_t(i)] = &a[std::size_t(6 * i)];
    pa[std::size_t(n + 1 + i)] = &a[std::size_t(6 * i + 3)];
  }
  for (int i = 0; i <= nnew; ++i) {
    pb[std::size_t(i)] = &b[std::size_t(6 * i)];
    pb[std::size_t(nnew + 1 + i)] = &b[std::size_t(6 * i + 3)];
  }
  refine_bspl_curve_control_points(pa.data(), n, t, pb.data(), nnew, tnew, p, err);
  if (err == 0) refine_bspl_curve_control_points(pa.data() + n + 1, n, t, pb.data() + nnew + 1, nnew, tnew, p, err);
  if (err != 0) {
    std::printf("insert_knot_update_bspline_curve...refine error\n");
    status = 1;
    return;
  }
  for (int i = 0; i <= nnew; ++i) {
    for (int c = 0; c < 3; ++c) cpnew[i][c] = b[std::size_t(6 * i + c)];
    cpnew[i][3] = b[std::size_t(6 * i + 3)];
  }
}
