#include "geometry/surf_grid.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/iso_grid.h"
#include "geometry/nurbs_eval.h"
#include "graphics/model_display.h"
#include "graphics/pen.h"
#include "graphics/primitives.h"
#include "model/store.h"

namespace {

// Value k of a direction's grid of g cells, a closed direction's range end
// taken as its start.
float list_value(int k, int g, int c, int p, float lo, float hi, int closed, float r0, float r1) {
  const float v = grid_value(k, g, c, p, lo, hi);
  return closed == 1 && std::fabs(v - r1) < 1e-4f ? r0 : v;
}

}  // namespace

void SURFGRIDPTS(const int& n, int& m, int& nn, const int& colour, float* x, float* y, float* z,
                 const int& listmode, float* ulist, float* vlist) {
  const CurSurf& c = CURSURF;
  if (colour == 0) {
    GATTR[PARTCAP] = 0;
    SETPARTCOLOR(PARTCAP);
  } else if (colour > 0) {
    SETPARTCOLOR(colour);
  }
  const bool u_given = listmode == 1 || listmode == 3, v_given = listmode == 2 || listmode == 3;
  const int saved = ISOLNON;
  ISOLNON = 0;
  const int nodraw = 1, none = -1;
  // Counts first (a list fixes its direction), then the lists, then the grid.
  int cu = m, cv = nn;
  if (cu <= 0 && !u_given) cu = std::clamp(iso_auto_count(c.n, c.p, c.closed_u), 1, GRIDMAXINTERVALS);
  if (cv <= 0 && !v_given) cv = std::clamp(iso_auto_count(c.m, c.q, c.closed_v), 1, GRIDMAXINTERVALS);
  if (n >= 1 && c.surf == n && cu >= 1 && cv >= 1) {
    if (!u_given)
      for (int i = 1; i <= cu + 1; ++i)
        ulist[i - 1] = list_value(i, cu, c.n, c.p, c.umin, c.umax, c.closed_u, c.u0, c.u1);
    if (!v_given)
      for (int j = 1; j <= cv + 1; ++j)
        vlist[j - 1] = list_value(j, cv, c.m, c.q, c.vmin, c.vmax, c.closed_v, c.v0, c.v1);
    const int both = 3;
    DRAWISOLINES(n, cu, cv, none, x, y, z, nodraw, both, ulist, vlist);
    if (colour >= 0) {
      std::vector<float> line(3 * std::size_t(std::max(cu, cv) + 2));
      auto pts = reinterpret_cast<float(*)[3]>(line.data());
      for (int i = 0; i <= cu; ++i) {
        for (int j = 0; j <= cv; ++j) {
          const int at = j * GRIDROWS + i;
          pts[j + 1][0] = x[at], pts[j + 1][1] = y[at], pts[j + 1][2] = z[at];
        }
        DRAWPOLYLINE(pts, 1, cv + 1);
      }
      for (int j = 0; j <= cv; ++j) {
        for (int i = 0; i <= cu; ++i) {
          const int at = j * GRIDROWS + i;
          pts[i + 1][0] = x[at], pts[i + 1][1] = y[at], pts[i + 1][2] = z[at];
        }
        DRAWPOLYLINE(pts, 1, cu + 1);
      }
    }
  }
  ISOLNON = saved;
  if (m <= 0) m = cu;
  if (nn <= 0) nn = cv;
  GATTR[PARTCAP] = 15;
}
