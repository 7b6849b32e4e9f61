#include "edit/surf_centre_frame.h"

#include <algorithm>
#include <cmath>

#include "edit/axis_frames.h"
#include "geometry/nurbs_eval.h"
#include "geometry/surf_param_loops.h"
#include "geometry/surface_points.h"
#include "geometry/trim_iso.h"
#include "mesh/point_helpers.h"
#include "model/store.h"

bool surf_inner_uv(int n, const SurfParamLoops& loops, float& u, float& v) {
  const CurSurf& c = CURSURF;
  if (n < 1 || c.surf != n) return false;
  const float uc = (c.umin + c.umax) / 2, vc = (c.vmin + c.vmax) / 2, dv = (c.vmax - c.vmin) / 20;
  u = uc, v = vc;
  if (SURFREC[n][9] < 1) return true;
  for (int k = 0;; ++k) {
    v = vc - float(k) * dv;
    if (k > 0 && v <= c.vmin) {
      v = vc + dv;
      u = uc;
      return v <= c.vmax;
    }
    float cross[MAXCROSSINGS + 8];
    int nc = 0, status = 0;
    const int bracket = loops.outer ? 1 : 0, dir = 1, nl = loops.nloop();
    ISOLINETRIMX(loops.u.data(), loops.v.data(), c.u0, c.u1, v, bracket, loops.ends.data(), nl, cross, nc, dir,
                 status);
    if (status != 0) continue;
    SORTRASC(cross, nc);
    int flag = 0;
    INSIDEINTVL(uc, cross, nc, flag);
    if (flag == 1) {
      u = uc;
      return true;
    }
    if (nc >= 2) {
      u = (cross[0] + cross[1]) / 2;
      return true;
    }
  }
}

void SURFCTRFRAME(const int& n, const SurfParamLoops& loops, const int& side, float* point, float* a1, float* a2,
                  float* a3) {
  const CurSurf& c = CURSURF;
  float u = 0, v = 0;
  if (!surf_inner_uv(n, loops, u, v)) return;
  const int one = 1, none = -1;
  SURFPTSUV(n, one, u, v, none, point);
  int status = 0;
  const int option = 0;
  SURFNORMUV(n, u, v, point, a3, status, option);
  if (status != 0) a3[0] = 0, a3[1] = 0, a3[2] = 1;
  // The u direction at the point, taken square to the normal.
  const float h = std::max((c.umax - c.umin) / 100, 1e-6f);
  const float ua = u + h <= c.umax ? u + h : u - h;
  float q[3];
  SURFPTSUV(n, one, ua, v, none, q);
  float t[3] = {(q[0] - point[0]) * (ua > u ? 1 : -1), (q[1] - point[1]) * (ua > u ? 1 : -1),
                (q[2] - point[2]) * (ua > u ? 1 : -1)};
  const float d = t[0] * a3[0] + t[1] * a3[1] + t[2] * a3[2];
  for (int k = 0; k < 3; ++k) t[k] -= d * a3[k];
  float len = std::sqrt(t[0] * t[0] + t[1] * t[1] + t[2] * t[2]);
  if (len < 1e-12f) {
    const float any[3] = {std::fabs(a3[0]) < 0.9f ? 1.0f : 0.0f, std::fabs(a3[0]) < 0.9f ? 0.0f : 1.0f, 0};
    t[0] = a3[1] * any[2] - a3[2] * any[1], t[1] = a3[2] * any[0] - a3[0] * any[2], t[2] = a3[0] * any[1] - a3[1] * any[0];
    len = std::sqrt(t[0] * t[0] + t[1] * t[1] + t[2] * t[2]);
  }
  for (int k = 0; k < 3; ++k) a1[k] = t[k] / len;
  a2[0] = a3[1] * a1[2] - a3[2] * a1[1], a2[1] = a3[2] * a1[0] - a3[0] * a1[2], a2[2] = a3[0] * a1[1] - a3[1] * a1[0];
}
