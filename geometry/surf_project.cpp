#include "geometry/surf_project.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/nurbs_eval.h"
#include "geometry/projection.h"
#include "geometry/surface_points.h"
#include "graphics/view_state.h"

namespace {

float screen(const float* p, int axis) { return view_plane(p, axis); }

// Gauss-Newton on the view-plane offset of the surface point from (x, y),
// kept inside the window.
void refine_on_screen(int n, float x, float y, float& u, float& v) {
  const CurSurf& c = CURSURF;
  const float hu = 1e-3f * std::max(c.umax - c.umin, 1e-6f), hv = 1e-3f * std::max(c.vmax - c.vmin, 1e-6f);
  auto at = [&](float a, float b, float* s) {
    float q[3];
    SURFPTSUV(n, 1, a, b, -1, q);
    s[0] = screen(q, 0), s[1] = screen(q, 1);
  };
  for (int it = 0; it < 30; ++it) {
    float s[2], su[2], sv[2];
    at(u, v, s);
    const float ua = u + hu <= c.umax ? u + hu : u - hu, va = v + hv <= c.vmax ? v + hv : v - hv;
    at(ua, v, su);
    at(u, va, sv);
    const double ju0 = (su[0] - s[0]) / (ua - u), ju1 = (su[1] - s[1]) / (ua - u);
    const double jv0 = (sv[0] - s[0]) / (va - v), jv1 = (sv[1] - s[1]) / (va - v);
    const double r0 = x - s[0], r1 = y - s[1];
    const double det = ju0 * jv1 - jv0 * ju1;
    if (std::fabs(det) < 1e-20) return;
    const double du = (r0 * jv1 - jv0 * r1) / det, dv = (ju0 * r1 - r0 * ju1) / det;
    const float nu = std::clamp(float(u + du), c.umin, c.umax), nv = std::clamp(float(v + dv), c.vmin, c.vmax);
    const bool done = std::fabs(nu - u) < 1e-7f * (c.umax - c.umin) && std::fabs(nv - v) < 1e-7f * (c.vmax - c.vmin);
    u = nu, v = nv;
    if (done) return;
  }
}

}  // namespace

void PROJPTONSURF(const float& x, const float& y, const int& n, float* point, float* params, int& status,
                  const float* p, const int& mode) {
  status = 1;
  LOADCURSURF(n);
  const CurSurf& c = CURSURF;
  if (n < 1 || c.surf != n) return;
  const int gu = std::clamp(3 * (c.n + 1), 10, 50), gv = std::clamp(3 * (c.m + 1), 10, 50);
  std::vector<float> row(3 * gu);
  double best = -1;
  float bu = c.umin, bv = c.vmin;
  for (int j = 0; j < gv; ++j) {
    const float v = j == gv - 1 ? c.vmax : c.vmin + float(j) * (c.vmax - c.vmin) / float(gv - 1);
    SURFPTSUV(n, gu, c.umin, v, -1, row.data());
    for (int i = 0; i < gu; ++i) {
      const float* q = &row[3 * i];
      double d = 0;
      if (mode == 2) {
        const double dx = screen(q, 0) - x, dy = screen(q, 1) - y;
        d = dx * dx + dy * dy;
      } else {
        const double dx = q[0] - p[0], dy = q[1] - p[1], dz = q[2] - p[2];
        d = dx * dx + dy * dy + dz * dz;
      }
      if (best < 0 || d < best) {
        best = d;
        bu = i == gu - 1 ? c.umax : c.umin + float(i) * (c.umax - c.umin) / float(gu - 1);
        bv = v;
      }
    }
  }
  if (mode == 2) {
    refine_on_screen(n, x, y, bu, bv);
    SURFPTSUV(n, 1, bu, bv, -1, point);
  } else {
    SurfEval* e = create_surf_eval(n);
    if (!e) return;
    int flag = 0;
    project_pt_on_surf(e, p, bu, bv, point, bu, bv, flag);
    free_surf_eval(e);
  }
  params[0] = bu, params[1] = bv;
  status = 0;
}
