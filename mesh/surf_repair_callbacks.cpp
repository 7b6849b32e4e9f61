#include "mesh/surf_repair_callbacks.h"

#include <algorithm>

#include "geometry/iso_grid.h"
#include "geometry/nurbs_eval.h"
#include "geometry/surf_grid.h"
#include "geometry/trim_iso.h"
#include "model/store.h"

namespace {

// Grid cells of one direction: control index c, degree d, closed flag.
int grid_cells(int c, int d, int closed, float scale) {
  int n = c > 5 ? c : c * d;
  n = std::min(n, 20);
  if (closed == 1 && n < 10) n = 20;
  n = int(float(n) * scale);
  if (n >= 200) n /= n / 200 + 1;
  return std::max(n, 5);
}

// g + 1 equal steps over lo..hi, the last exactly hi.
void even_values(float* list, int g, float lo, float hi) {
  for (int i = 0; i <= g; ++i) list[i] = i == g ? hi : lo + float(i) * (hi - lo) / float(g);
}

}  // namespace

void TRIMISOLINES(const int& n, const int& part, const int& alt, int& mode, float (*uv)[2], const float& scale,
                  int& status) {
  status = 0;
  if (n < 1 || n > NSURF || SURFREC[n][1] < 1) return;
  if (CURSURF.surf != n) LOADCURSURF(n);
  const float kept_scale = TRIMISOSCALE;
  const int kept_alt = TRIMISOALT, nodraw = 1;
  TRIMISOSCALE = scale;
  TRIMISOALT = alt;
  // A part below 0 (the clean-up's temporary lines) is packed as 0: packed
  // as it stands it would take one off the last point index of the line.
  const int packed = std::max(part, 0);
  trim_iso_twin(TRIMISO_REPAIR, n, packed, nodraw, mode, LINEXYZ, LINEPK, NLINE, NLPT, std::min(LINECAP, LINE_SLOTS),
                std::min(LPTCAP, LPT_SLOTS), uv, status);
  TRIMISOSCALE = kept_scale;
  TRIMISOALT = kept_alt;
}

void SURFGRIDTRIM(const int& n, float* x, float* y, float* z, int& nu, int& nv, float* ulist, float* vlist,
                  const float& scale, int& result) {
  result = 0;
  if (n < 1 || n > NSURF || SURFREC[n][1] < 1) return;
  LOADCURSURF(n);
  const CurSurf& c = CURSURF;
  if (c.surf != n || SURFREC[n][2] != 1) return;
  nu = grid_cells(c.n, c.p, c.closed_u, scale);
  nv = grid_cells(c.m, c.q, c.closed_v, scale);
  even_values(ulist, nu, c.umin, c.umax);
  even_values(vlist, nv, c.vmin, c.vmax);
  const int none = -1, nodraw = 1, both = 3;
  DRAWISOLINES(n, nu, nv, none, x, y, z, nodraw, both, ulist, vlist);
  if (SURFREC[n][9] < 1) {
    result = 1;
    return;
  }
  int mode = 1, status = 0;
  const int part = -1, alt = 0;
  TRIMISOLINES(n, part, alt, mode, nullptr, scale, status);
  result = status == 0 ? 1 : 0;
}

void SURFPTSEARCH(const int& n, int& nu, int& nv, const float* point, float* x, float* y, float* z, float* ulist,
                  float* vlist, const float& tol, int& status) {
  CurSurf& c = CURSURF;
  if (n < 1 || c.surf != n || c.n < 1 || c.m < 1) {
    status = 1;
    return;
  }
  const float kept[4] = {c.umin, c.umax, c.vmin, c.vmax};
  const int kept_nu = nu, kept_nv = nv;
  const float du0 = kept[1] - kept[0], dv0 = kept[3] - kept[2];
  status = 0;
  // The finer grids go to work arrays of their own: the caller's grid
  // stays as it was made, matching the counts it gets back.
  static float fx[GRIDROWS * GRIDROWS], fy[GRIDROWS * GRIDROWS], fz[GRIDROWS * GRIDROWS];
  static float fu[GRIDROWS], fv[GRIDROWS];
  float *gx = x, *gy = y, *gz = z, *gu = ulist, *gv = vlist;
  for (int i = 0;; ++i) {
    if (i > 0) {
      gx = fx, gy = fy, gz = fz, gu = fu, gv = fv;
      even_values(gu, nu, c.umin, c.umax);
      even_values(gv, nv, c.vmin, c.vmax);
      const int none = -1, nodraw = 1, both = 3;
      DRAWISOLINES(n, nu, nv, none, gx, gy, gz, nodraw, both, gu, gv);
    }
    int col = 0, row = 0, notfound = 0;
    float best = 0, dref = 100000.0f;
    const float sx = 0, sy = 0;
    const int measure = 1;
    NEARGRIDPT(sx, sy, n, gx, gy, gz, nu, nv, col, row, best, gu, gv, notfound, point, measure, dref);
    if (notfound != 0 || col < 1 || row < 1) {
      status = notfound != 0 ? notfound : 2;
      break;
    }
    if (dref <= tol) break;
    const float u0 = gu[std::max(col - 2, 0)], u1 = gu[std::min(col, nu)];
    const float v0 = gv[std::max(row - 2, 0)], v1 = gv[std::min(row, nv)];
    if (u1 - u0 < du0 / 10000 || v1 - v0 < dv0 / 10000) {
      status = 2;
      break;
    }
    c.umin = u0, c.umax = u1, c.vmin = v0, c.vmax = v1;
    nu = nv = i + 1 < 8 ? 20 : 10;
  }
  c.umin = kept[0], c.umax = kept[1], c.vmin = kept[2], c.vmax = kept[3];
  nu = kept_nu, nv = kept_nv;
}
