#include "geometry/surf_transform.h"

#include <cstdlib>
#include <vector>

#include "geometry/bspline_curve.h"
#include "geometry/geometry_base.h"
#include "model/store.h"
#include "model/surfaces.h"

int transform_surf_pts(int n, void (*map)(const float* src, float* dst)) {
  if (!map || n < 1 || n > NSURF) return -1;
  SurfSnapshot* snap = snapshot_db_surf(n);
  if (!snap) return -1;
  auto pass = [map](float* p) {
    const float src[3] = {p[0], p[1], p[2]};
    map(src, p);
  };
  for (int k = 0; k < snap->ncp; ++k) pass(snap->cp[k]);
  const int model = get_surf_3d_loop_count(n);
  int pts = 0;
  for (int k = 0; k < model && k < snap->nloop; ++k) pts += snap->loop_pts[k];
  for (int k = 0; k < pts && k < snap->npts; ++k) pass(snap->pts[k]);
  const int result = restore_db_surf_pts(n, snap);
  free_surf_snapshot(snap);
  return result;
}

int fit_curve_to_ptlist(const DynArray* pts, NurbsCurve** curve) {
  if (!curve) return -1;
  *curve = nullptr;
  const int n = get_dyn_array_count(pts) / 3;
  if (n < 2) return -1;
  const auto size = static_cast<std::size_t>(n);
  std::vector<double> x(size), y(size), z(size);
  for (int i = 0; i < n; ++i) {
    x[std::size_t(i)] = get_dyn_array_float(pts, 3 * i);
    y[std::size_t(i)] = get_dyn_array_float(pts, 3 * i + 1);
    z[std::size_t(i)] = get_dyn_array_float(pts, 3 * i + 2);
  }
  auto* c = static_cast<NurbsCurve*>(std::malloc(sizeof(NurbsCurve)));
  if (!c) return -1;
  init_bspl_curve(c);
  if (interpolate_cubic_bspl_curve(c, x.data(), y.data(), z.data(), n) < 0) {
    free_bspl_curve(c);
    std::free(c);
    return -1;
  }
  *curve = c;
  return 0;
}
