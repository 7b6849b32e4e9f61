#include "geometry/surf_curve_store.h"

#include <algorithm>
#include <cmath>

#include "graphics/model_display.h"
#include "graphics/pen.h"
#include "graphics/primitives.h"
#include "graphics/scene.h"

int NSCRV = 0, NSCRVPT = 0, MAXSCRV = SCRV_CURVES, MAXSCRVPT = SCRV_POINTS;
float SCRVUV[SCRV_POINTS][2];
float SCRVXYZ[SCRV_POINTS][3];
int SCRVREC[SCRV_CURVES][2];

void reset_surf_curve_store() {
  NSCRV = NSCRVPT = 0;
  MAXSCRV = SCRV_CURVES, MAXSCRVPT = SCRV_POINTS;
}

void scrv_span(int k, int& first, int& last) {
  first = (k > 1 ? SCRVREC[k - 2][1] : 0) + 1;
  last = SCRVREC[k - 1][1];
}

namespace {

float dist(const float* a, const float* b) {
  return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

void append(int k, bool reversed, int& npt, float (*xyz)[3], float (*uv)[2]) {
  int a = 0, b = 0;
  scrv_span(k, a, b);
  for (int i = 0; i <= b - a; ++i) {
    const int s = reversed ? b - i : a + i;
    ++npt;
    std::copy(SCRVXYZ[s - 1], SCRVXYZ[s - 1] + 3, xyz[npt - 1]);
    std::copy(SCRVUV[s - 1], SCRVUV[s - 1] + 2, uv[npt - 1]);
  }
}

}  // namespace

void CHAINSCRV(const int& k, int& nloop, int& npt, float (*xyz)[3], float (*uv)[2], int* loopend, int& flag) {
  const int given = flag;
  flag = 0;
  if (k < 1 || k > NSCRV) return;
  int a = 0, b = 0;
  scrv_span(k, a, b);
  if (b < a) return;
  const int n0 = npt, L = nloop > 0 ? loopend[nloop - 1] + 1 : 1;
  if (given == 1 || npt == 0) {
    append(k, false, npt, xyz, uv);
  } else {
    const float* P = xyz[npt - 1];
    const float* S = SCRVXYZ[a - 1];
    const float* E = SCRVXYZ[b - 1];
    float ds = dist(P, S);
    if (ds * ds <= 1e-4f) ds = ds * ds;
    const float de = dist(P, E);
    float cs = 100000.0f, ce = 100000.0f;
    if (L < npt) cs = dist(xyz[L - 1], S), ce = dist(xyz[L - 1], E);
    if (ds <= de && ds <= cs && ds <= ce) {
      append(k, false, npt, xyz, uv);
    } else if (de < ds && de <= cs && de <= ce) {
      append(k, true, npt, xyz, uv);
    } else {
      std::reverse(xyz + (L - 1), xyz + npt);
      std::reverse(uv + (L - 1), uv + npt);
      append(k, cs > ce, npt, xyz, uv);
    }
    SETPARTCOLOR(GATTR[1545]);
    DRAWPOLYLINE(xyz, n0, n0 + 1);
  }
  redraw_graphics();
  if (b > a && npt >= L && dist(xyz[npt - 1], xyz[L - 1]) < 0.5f) {
    ++nloop;
    loopend[nloop - 1] = npt;
    flag = 2;
  }
}
