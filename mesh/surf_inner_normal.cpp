#include "mesh/surf_inner_normal.h"

#include <algorithm>
#include <cmath>

#include "edit/axis_frames.h"
#include "edit/surf_centre_frame.h"
#include "geometry/nurbs_eval.h"
#include "geometry/surf_grid.h"
#include "geometry/surf_param_loops.h"
#include "geometry/surface_points.h"
#include "graphics/model_display.h"
#include "graphics/pen.h"
#include "graphics/primitives.h"
#include "graphics/scene.h"
#include "graphics/view_state.h"
#include "model/store.h"

namespace {

bool inner_uv(int n, float& u, float& v) {
  SurfParamLoops loops;
  load_param_loops(n, loops);
  return surf_inner_uv(n, loops, u, v);
}

// S(u, v) - p0 made a unit vector; false when it is shorter than 0.01.
bool tangent(int n, float u, float v, const float* p0, float* t) {
  const int one = 1, none = -1;
  float q[3];
  SURFPTSUV(n, one, u, v, none, q);
  for (int k = 0; k < 3; ++k) t[k] = q[k] - p0[k];
  int flag = 0;
  float length = 0, tol = 0.01f;
  UNITVECTOL(t, flag, length, tol);
  return flag == 1;
}

}  // namespace

void SURFNORMARROW(const int& n, const float& u, const float& v, const float*, float* normal, int& status,
                   const int& draw, const int& reverse) {
  if (n >= 1 && CURSURF.surf != n) LOADCURSURF(n);
  const CurSurf& c = CURSURF;
  status = 1;
  if (n < 1 || c.surf != n) return;
  const float du = c.u1 - c.u0, dv = c.v1 - c.v0;
  if (du < 1e-6f || dv < 1e-6f) return;
  const int one = 1, none = -1;
  float p0[3];
  SURFPTSUV(n, one, u, v, none, p0);
  const float hu = std::min(du / 100, du / float(2 * c.n * c.p + 1));
  const float hv = std::min(dv / 100, dv / float(2 * c.m * c.q + 1));
  const bool uhigh = u >= (c.u0 + c.u1) / 2, vhigh = v >= (c.v0 + c.v1) / 2;
  const int quadrant = !uhigh ? (!vhigh ? 1 : 2) : (!vhigh ? 3 : 4);
  // The direction each tangent point steps in: axis 0 u, 1 v; sign.
  struct Step {
    int axis;
    float sign;
  };
  static const Step first[5] = {{}, {0, 1}, {1, -1}, {1, 1}, {0, -1}};
  static const Step second[5] = {{}, {1, 1}, {0, 1}, {0, -1}, {1, -1}};
  const Step sa = first[quadrant], sb = second[quadrant];
  auto point_at = [&](const Step& s, float h, bool on_limit, float& pu, float& pv) {
    pu = u, pv = v;
    float& x = s.axis == 0 ? pu : pv;
    const float lo = s.axis == 0 ? c.u0 : c.v0, hi = s.axis == 0 ? c.u1 : c.v1;
    x = on_limit ? (s.sign > 0 ? hi : lo) : std::clamp(x + s.sign * h, lo, hi);
  };
  float t1[3], t2[3], au, av, bu, bv;
  float ha = sa.axis == 0 ? hu : hv, hb = sb.axis == 0 ? hu : hv;
  point_at(sa, ha, false, au, av);
  point_at(sb, hb, false, bu, bv);
  bool ok1 = tangent(n, au, av, p0, t1), ok2 = ok1 && tangent(n, bu, bv, p0, t2);
  int tries = 1;
  while (!(ok1 && ok2) && tries < 6) {
    ++tries;
    if (!ok1) {
      ha *= 3;
      point_at(sa, ha, tries >= 6, au, av);
      ok1 = tangent(n, au, av, p0, t1);
      if (ok1) ok2 = tangent(n, bu, bv, p0, t2);
    } else {
      hb *= 3;
      point_at(sb, hb, tries >= 6, bu, bv);
      ok2 = tangent(n, bu, bv, p0, t2);
    }
  }
  if (!(ok1 && ok2)) {
    // Two points on a line one step inside an edge of the range.
    const bool first_failed = !ok1;
    const int q = quadrant;
    int kind = 4;
    if ((first_failed && q == 1) || (!first_failed && q == 3))
      kind = 1;
    else if ((first_failed && q == 2) || (!first_failed && q == 1))
      kind = 2;
    else if ((first_failed && q == 4) || (!first_failed && q == 2))
      kind = 3;
    const bool grow_v = (first_failed && (q == 1 || q == 4)) || (!first_failed && (q == 2 || q == 3));
    float fu = hu, fv = hv;
    bool found = false;
    for (int attempt = 1; attempt <= 7 && !found; ++attempt) {
      float a[2], b[2];
      switch (kind) {
        case 1: a[0] = c.u1, a[1] = c.v0 + fv, b[0] = c.u0, b[1] = c.v0 + fv; break;
        case 2: a[0] = c.u0 + fu, a[1] = c.v0, b[0] = c.u0 + fu, b[1] = c.v1; break;
        case 3: a[0] = c.u0, a[1] = c.v1 - fv, b[0] = c.u1, b[1] = c.v1 - fv; break;
        default: a[0] = c.u1 - fu, a[1] = c.v1, b[0] = c.u1 - fu, b[1] = c.v0; break;
      }
      found = tangent(n, a[0], a[1], p0, t1) && tangent(n, b[0], b[1], p0, t2);
      if (grow_v)
        fv *= 3;
      else
        fu *= 3;
    }
    if (!found) {
      status = 2;
      return;
    }
  }
  float nv[3] = {t1[1] * t2[2] - t1[2] * t2[1], t1[2] * t2[0] - t1[0] * t2[2], t1[0] * t2[1] - t1[1] * t2[0]};
  const float len = std::sqrt(nv[0] * nv[0] + nv[1] * nv[1] + nv[2] * nv[2]);
  if (!(len > 0)) {
    status = 3;
    return;
  }
  for (int k = 0; k < 3; ++k) normal[k] = nv[k] / len;
  status = 0;
  if (draw != 1) return;
  if (reverse == 1)
    for (int k = 0; k < 3; ++k) normal[k] = -normal[k];
  float length = std::fabs(VIEWWIN[1] - VIEWWIN[0]) * 56.0f / float(std::max(VIEWPIX[0], 1));
  const int head = 1;
  DRAWARROW(p0, normal, length, head);
}

void SURFINNERPTNORM(const int& n, float* point, float* normal) {
  float u = 0, v = 0;
  if (!inner_uv(n, u, v)) return;
  const int one = 1, none = -1;
  SURFPTSUV(n, one, u, v, none, point);
  int status = 0;
  const int option = 0;
  SURFNORMUV(n, u, v, point, normal, status, option);
}

void SURFINNERNORMAL(const int& n, const int& reverse) {
  float u = 0, v = 0;
  if (!inner_uv(n, u, v)) return;
  float point[3], normal[3];
  const int one = 1, none = -1, draw = 1;
  SURFPTSUV(n, one, u, v, none, point);
  int status = 0;
  SURFNORMARROW(n, u, v, point, normal, status, draw, reverse);
}

void PROJPTSURFGRID(const float& sx, const float& sy, const int& n, float* point, float* uv, int& status,
                    const float* ref, const int& nomark, const float& uminw, const float& umaxw,
                    const float& vminw, const float& vmaxw) {
  CurSurf& c = CURSURF;
  if (n < 1 || c.surf != n || c.n <= 0 || c.m <= 0) {
    status = 1;
    return;
  }
  const float kept[4] = {c.umin, c.umax, c.vmin, c.vmax};
  // A window that misses the trimmed range altogether is ignored too.
  const float u0 = std::max(c.umin, uminw), u1 = std::min(c.umax, umaxw);
  const float v0 = std::max(c.vmin, vminw), v1 = std::min(c.vmax, vmaxw);
  if (uminw > -1e-8f && uminw < umaxw && vminw > -1e-8f && vminw < vmaxw && u0 < u1 && v0 < v1)
    c.umin = u0, c.umax = u1, c.vmin = v0, c.vmax = v1;
  // The 3-D measure of the grid search; the marker is drawn here.
  const int measure = 1;
  int notfound = 0;
  LOCATEONSURF(sx, sy, n, point, uv, notfound, ref, measure);
  c.umin = kept[0], c.umax = kept[1], c.vmin = kept[2], c.vmax = kept[3];
  status = notfound;
  if (status != 0 || nomark == 1) return;
  set_marker_colour(15);
  draw_marker(point);
  SETPARTCOLOR(SURFREC[n][1]);
  redraw_graphics();
}
