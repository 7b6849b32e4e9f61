#include "geometry/surf_surf_isec.h"

#include <cstring>

#include "geometry/iso_grid.h"
#include "geometry/line_combine.h"
#include "geometry/nurbs_eval.h"
#include "geometry/surf_grid.h"
#include "geometry/surf_intersect.h"
#include "graphics/scene.h"
#include "model/store.h"

int SSICHAINEND[SSI_MAXLINES + 1];

namespace {

constexpr int GRID = GRIDROWS * GRIDROWS;

float GX1[GRID], GY1[GRID], GZ1[GRID], GX2[GRID], GY2[GRID], GZ2[GRID];
float GU[GRIDROWS], GV[GRIDROWS];
float PTS[SSI_MAXPTS + 1][3], UV1[SSI_MAXPTS + 1][2], UV2[SSI_MAXPTS + 1][2];

// Samples the current surface n on nu x nv cells without drawing and
// records its sampled window.
void sample(int n, int nu, int nv, float* x, float* y, float* z, float* box) {
  int m = nu, k = nv;
  const int colour = -1, lists = 0;
  SURFGRIDPTS(n, m, k, colour, x, y, z, lists, GU, GV);
  box[0] = CURSURF.umin, box[1] = CURSURF.umax, box[2] = CURSURF.vmin, box[3] = CURSURF.vmax;
}

}  // namespace

void SSIREDUCE(SsiLines& out) {
  if (out.nl < 1) return;
  const int one = 1;
  THINLINES(out.xyz, out.le, out.nl, one, out.uv1, out.uv2);
  out.np = out.le[out.nl];
}

void SSINTERSECT(const int& n1, const int& n2, float (*uv1)[2], float (*uv2)[2], int& chains, const float& umin,
                 const float& umax, const float& vmin, const float& vmax, const int& window, float (*xyz)[3],
                 int& count) {
  if (!SSIPAIROK(n1, n2)) return;
  chains = 0, count = 0;
  SSICHAINEND[0] = 0;
  SsiGrids g{};
  SSICELLCOUNTS(n1, SSIGRID.counts1, g.nu1, g.nv1);
  SSICELLCOUNTS(n2, SSIGRID.counts2, g.nu2, g.nv2);
  LOADCURSURF(n1);
  if (CURSURF.surf != n1) return;
  SSIGRID.deg1[0] = CURSURF.p, SSIGRID.deg1[1] = CURSURF.q;
  if (window == 1) {
    CURSURF.u0 = CURSURF.umin = umin, CURSURF.u1 = CURSURF.umax = umax;
    CURSURF.v0 = CURSURF.vmin = vmin, CURSURF.v1 = CURSURF.vmax = vmax;
  }
  sample(n1, g.nu1, g.nv1, GX1, GY1, GZ1, SSIGRID.box1);
  LOADCURSURF(n2);
  if (CURSURF.surf == n2) {
    SSIGRID.deg2[0] = CURSURF.p, SSIGRID.deg2[1] = CURSURF.q;
    sample(n2, g.nu2, g.nv2, GX2, GY2, GZ2, SSIGRID.box2);
    g.x1 = GX1, g.y1 = GY1, g.z1 = GZ1, g.x2 = GX2, g.y2 = GY2, g.z2 = GZ2;
    SsiLines out{PTS, UV1, UV2, SSICHAINEND, 0, 0};
    SSISUBDIVIDE(g, out, n1, n2, [&out] { SSIREDUCE(out); });
    if (out.nl >= 1) {
      SSIJOIN(out);
      const int one = 1;
      THINLINES(out.xyz, out.le, out.nl, one, out.uv1, out.uv2);
      out.np = out.le[out.nl];
      chains = out.nl, count = out.np;
      std::memcpy(xyz[1], PTS[1], sizeof(float) * 3 * std::size_t(count));
      std::memcpy(uv1[1], UV1[1], sizeof(float) * 2 * std::size_t(count));
      std::memcpy(uv2[1], UV2[1], sizeof(float) * 2 * std::size_t(count));
    }
  }
  if (chains == 0) redraw_graphics();
  LOADCURSURF(n1);
}

void SURFSURFINT(const int& n1, const int& n2, float (*xyz)[3], int& count) {
  static float uv1[SSI_MAXPTS + 1][2], uv2[SSI_MAXPTS + 1][2];
  int chains = 0;
  const float none = 0.0f;
  const int whole = 0;
  count = 0;
  SSINTERSECT(n1, n2, uv1, uv2, chains, none, none, none, none, whole, xyz, count);
}
