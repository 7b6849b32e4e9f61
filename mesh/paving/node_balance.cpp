#include "mesh/paving/node_balance.h"

#include <cmath>

#include "geometry/nurbs_eval.h"
#include "mesh/paving/node_services.h"
#include "mesh/paving/paving_data.h"
#include "model/kernel_utils.h"

namespace {

// Deviation of the farther distance from the mean, the mean, and which
// side is farther (+1 a, -1 c).
void spread(const float* pa, const float* pb, const float* pc, float& dev, float& mean, int& far) {
  float d1 = 0.0f, d2 = 0.0f;
  DIST3D(pa, pb, d1);
  DIST3D(pb, pc, d2);
  mean = 0.5f * (d1 + d2);
  dev = 0.5f * std::fabs(d1 - d2);
  far = d1 >= d2 ? 1 : -1;
}

}  // namespace

void BALANCENODE(const int& a, const int& b, const int& c) {
  if (b <= NUMN0 || b > NNODE || a < 1 || c < 1 || a > NNODE || c > NNODE) return;
  const int ns = CURSURF.surf;
  if (ns < 1) return;
  float dev = 0.0f, mean = 0.0f;
  int far = 0;
  spread(NODXYZ[a], NODXYZ[b], NODXYZ[c], dev, mean, far);
  if (dev <= mean / 10.0f) return;
  const int target = far > 0 ? a : c;
  float ub = 0.0f, vb = 0.0f, ut = 0.0f, vt = 0.0f;
  int st = 0, st2 = 0;
  GETNODEUV(b, ub, vb, st);
  GETNODEUV(target, ut, vt, st2);
  if (st != 0 || st2 != 0) return;

  float best_dev = dev, best_u = ub, best_v = vb, best_xyz[3];
  for (int i = 0; i < 3; ++i) best_xyz[i] = NODXYZ[b][i];
  float t = 0.2f, lo = 0.0f, hi = -1.0f;
  for (int trial = 0; trial < 6; ++trial) {
    const float tu = ub + t * (ut - ub), tv = vb + t * (vt - vb);
    float p[3];
    int ps = 0;
    pave_surface_point(ns, tu, tv, p, ps);
    if (ps != 0) return;
    float d = 0.0f, m = 0.0f;
    int f = 0;
    spread(NODXYZ[a], p, NODXYZ[c], d, m, f);
    if (d < best_dev) {
      best_dev = d, best_u = tu, best_v = tv;
      for (int i = 0; i < 3; ++i) best_xyz[i] = p[i];
    }
    if (d <= m / 10.0f) break;
    if (f != far) {
      hi = t;  // overshot: the farther side is now the nearer one
    } else {
      lo = t;
      if (hi < 0.0f && t >= 1.0f) break;
    }
    t = hi < 0.0f ? std::fmin(2.0f * t, 1.0f) : 0.5f * (lo + hi);
  }
  if (best_u == ub && best_v == vb) return;
  // Evening out the spacing never turns an element of b over.
  if (!pave_move_keeps_elements(b, best_u, best_v)) return;
  for (int i = 0; i < 3; ++i) NODXYZ[b][i] = best_xyz[i];
  int ss = 0;
  SETNODEUV(b, best_u, best_v, ss);
}
