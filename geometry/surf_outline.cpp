#include "geometry/surf_outline.h"

#include <algorithm>
#include <cmath>

#include "edit/kernel_messages.h"
#include "geometry/bdy_cut.h"
#include "geometry/iso_grid.h"
#include "geometry/nurbs_eval.h"
#include "geometry/surf_curve_map.h"
#include "geometry/surf_curves.h"
#include "geometry/surf_curves_isec.h"
#include "geometry/surf_param_loops.h"
#include "geometry/trim_iso.h"
#include "graphics/primitives.h"
#include "graphics/view_state.h"
#include "mesh/surf_range_bdy.h"
#include "model/store.h"

namespace {

constexpr int MSG_NO_SURFACE = 100161;

bool near_line(const std::array<float, 3>& q, const Pts3& pl, float tol) {
  float near[3], dmin = 0;
  int far = 1;
  NEARPOLYLN(q.data(), reinterpret_cast<const float(*)[3]>(pl.data()), int(pl.size()), near, dmin, tol, far);
  return far == 0;
}

}  // namespace

void GETSURFBDY(const int& s, Pts3& pts, const int& flag) {
  pts.clear();
  if (s < 1 || s > NSURF) return;
  const int n = SURFREC[s][6];
  int a = 0, b = 0;
  if (flag != 0) {
    if (n < 1) return;
    loop_entry_span(s, 1, a, b);
  } else if (SURFREC[s][9] >= 1 && n % 2 == 0 && n >= 2) {
    loop_entry_span(s, n / 2 + 1, a, b);
  } else {
    Pts3 model;
    std::vector<float> u, v;
    SURFRANGEBDY(s, model, u, v);
    for (std::size_t i = 0; i < u.size(); ++i) pts.push_back({u[i], v[i], 0});
    return;
  }
  for (int k = a; k <= b; ++k) pts.push_back({SLPXYZ.v[k][0], SLPXYZ.v[k][1], SLPXYZ.v[k][2]});
}

void DROPNEARPTS(Pts3& outp, Pts2& outuv, std::vector<int>& pieceend, const Pts3& pl, const float& tol, int& kept,
                 int& ierr) {
  const float t = tol > 0 ? tol : (VIEWWIN[1] - VIEWWIN[0]) / 500;
  const int n = int(outp.size());
  std::vector<char> keep(std::size_t(n), 0);
  for (int k = 0; k < n; ++k) keep[std::size_t(k)] = near_line(outp[std::size_t(k)], pl, t) ? 0 : 1;
  int start = 0;
  for (int e : pieceend) {
    for (int k = start; k + 1 < e; ++k) {
      if (keep[std::size_t(k)] || keep[std::size_t(k + 1)]) continue;
      const auto& a = outp[std::size_t(k)];
      const auto& b = outp[std::size_t(k + 1)];
      const std::array<float, 3> m = {(a[0] + b[0]) / 2, (a[1] + b[1]) / 2, (a[2] + b[2]) / 2};
      if (!near_line(m, pl, t)) keep[std::size_t(k)] = keep[std::size_t(k + 1)] = 2;
    }
    start = e;
  }
  Pts3 np;
  Pts2 nuv;
  std::vector<int> ends;
  start = 0;
  for (int e : pieceend) {
    int k = start;
    while (k < e) {
      if (!keep[std::size_t(k)]) {
        ++k;
        continue;
      }
      int r = k;
      while (r < e && keep[std::size_t(r)]) ++r;
      int a = k, b = r - 1;
      if (a > start && !near_line(outp[std::size_t(a)], pl, t)) --a;
      if (b + 1 < e && !near_line(outp[std::size_t(b)], pl, t)) ++b;
      for (int i = a; i <= b; ++i) np.push_back(outp[std::size_t(i)]), nuv.push_back(outuv[std::size_t(i)]);
      ends.push_back(int(np.size()));
      k = r;
    }
    start = e;
  }
  outp = np, outuv = nuv, pieceend = ends;
  kept = int(np.size());
  ierr = ends.empty() ? 1 : 0;
}

void CUTCRVUV(const int& s, const Pts3& pts, Pts2& uvout, std::vector<int>& pend, const float* a1, const float* a2,
              const float* a3, const int& frsw, int& status) {
  status = -1;
  reset_surf_curves();
  LOADCURSURF(s);
  const CurSurf& c = CURSURF;
  if (c.surf != s) return;
  const int gu = trim_grid_count(c.n), gv = trim_grid_count(c.m);
  SURFREC[s][8] = gu + 1000 * gv;
  const float du = c.umax - c.umin, dv = c.vmax - c.vmin;
  const float tolw = std::min(du, dv) / 500;
  const float tol = std::max(std::hypot(du / float(gu), dv / float(gv)), 0.001f);
  const int colour = GATTR[1546];
  if (SURFREC[s][9] >= 1) {
    float none[1][3];
    int ends[1], nl = 0, np = 0, store = 0, st = 0;
    const int nodraw = 0, maxl = 1000, maxp = 80000;
    DRAWTRIMISO(s, colour, nodraw, store, none, ends, nl, np, maxl, maxp, nullptr, st);
  } else {
    std::vector<float> X(std::size_t(GRIDROWS * (gv + 1))), Y = X, Z = X;
    int a = gu, b = gv;
    const int nodraw = 0, kind = 0;
    DRAWISOLINES(s, a, b, colour, X.data(), Y.data(), Z.data(), nodraw, kind, nullptr, nullptr);
  }
  Pts3 work = pts;
  Pts2 uv;
  CurveMap map;
  int st = 0;
  const int open_mode = 0;
  CURVETOUVFR(s, map, tol, work, uv, open_mode, a1, a2, a3, frsw, st);
  if (st == 1 || map.pieceend.empty()) return;
  Pts3 outline;
  GETSURFBDY(s, outline, 1);
  // The filter compares model points: the parameter tolerance taken over
  // to model lengths by the ratio of the surface's model and parameter
  // extents.
  float lo[3] = {1e30f, 1e30f, 1e30f}, hi[3] = {-1e30f, -1e30f, -1e30f};
  for (const auto& q : outline)
    for (int d = 0; d < 3; ++d) lo[d] = std::min(lo[d], q[d]), hi[d] = std::max(hi[d], q[d]);
  const float model = outline.empty() ? 0 : std::hypot(hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2]);
  const float param = std::hypot(du, dv);
  const float tolm = param > 0 && model > 0 ? tolw * model / param : tolw;
  int kept = 0, ierr = 0;
  DROPNEARPTS(map.outp, map.outuv, map.pieceend, outline, tolm, kept, ierr);
  if (ierr != 0) return;
  status = 1;
  uvout = map.outuv;
  pend = map.pieceend;
}

void CUTCRVSURF(const int& s, const Pts3& pts, Pts2& uvout, std::vector<int>& pend, const float* a1,
                const float* a2, const float* a3, const int& frsw, int& status) {
  status = -1;
  if (NSURF < 1) {
    kernel_bell();
    kernel_msg(MSG_NO_SURFACE);
    return;
  }
  CUTCRVUV(s, pts, uvout, pend, a1, a2, a3, frsw, status);
}

void MEANPTDIST(const int& i1, const int& i2, const float (*a)[3], const float (*b)[3], float& mean) {
  mean = 0;
  if (i2 < i1) return;
  double sum = 0;
  for (int i = i1; i <= i2; ++i)
    sum += std::hypot(a[i - 1][0] - b[i - 1][0], a[i - 1][1] - b[i - 1][1], a[i - 1][2] - b[i - 1][2]);
  mean = float(sum / (i2 - i1 + 1));
}
