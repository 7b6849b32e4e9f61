#include "mesh/regions/region_kit.h"

#include <algorithm>
#include <cmath>

#include "edit/newel.h"
#include "mesh/node_resample.h"
#include "mesh/paving/node_services.h"
#include "mesh/paving/paving_data.h"
#include "mesh/paving/smoothing.h"
#include "mesh/paver_work.h"
#include "mesh/surf_mesh_switches.h"
#include "model/store.h"

bool add_region_element(const int* el, int count, int part) {
  IELWK[0] = 4;
  const int before = NELEM;
  newel(&NODXYZ[0][0], el, &ELEMREC[0][0], IELWK, part, count, ELEMTYPE2D);
  if (NELEM == before) return false;
  const int iel = NELEM;
  UPDNODEELEMS(el, count, iel, 0);
  return true;
}

bool add_region_quad(int a, int b, int c, int d, int part) {
  const int el[4] = {a, b, c, d};
  return add_region_element(el, 4, part);
}

bool add_region_tri(int a, int b, int c, int part) {
  const int el[4] = {a, b, c, 0};
  return add_region_element(el, 3, part);
}

int new_region_node(int ns, float u, float v, int& status) {
  float p[3];
  status = 0;
  pave_surface_point(ns, u, v, p, status);
  if (status) return 0;
  int node = 0;
  ADDPAVENODE(ns, p, node, u, v, 0, status);
  return status > 0 ? 0 : NNODE;
}

bool move_region_node(int ns, int node, float u, float v) {
  if (node <= NUMN0 || node > NNODE) return false;
  float p[3];
  int st = 0;
  pave_surface_point(ns, u, v, p, st);
  if (st) return false;
  SETNODEUV(node, u, v, st);
  if (st) return false;
  for (int k = 0; k < 3; ++k) NODXYZ[node][k] = p[k];
  return true;
}

void RowGuide::at(float x, float& pu, float& pv) const {
  const int k = int(x);
  const float f = x - k;
  if (k + 1 < npts) {
    pu = u[k + 1] + f * (u[k + 2] - u[k + 1]);
    pv = v[k + 1] + f * (v[k + 2] - v[k + 1]);
  } else {
    pu = u[npts], pv = v[npts];
  }
}

bool straight_guide(int ns, int a, float ua, float va, int b, float ub, float vb, int segments, RowGuide& g) {
  const int P = std::clamp(segments, 1, GUIDE_CAP - 1);
  g.npts = P + 1;
  for (int k = 1; k <= P + 1; ++k) {
    const float t = float(k - 1) / P;
    g.u[k] = ua + t * (ub - ua), g.v[k] = va + t * (vb - va);
    if (k == 1 || k == P + 1) {
      const int n = k == 1 ? a : b;
      for (int c = 0; c < 3; ++c) g.xyz[k][c] = NODXYZ[n][c];
      continue;
    }
    int st = 0;
    pave_surface_point(ns, g.u[k], g.v[k], g.xyz[k], st);
    if (st) return false;
  }
  return true;
}

bool resample_guide(RowGuide& g, int m) {
  if (m < 1 || m + 1 > GUIDE_CAP || g.npts < 2) return false;
  static float param[GUIDE_CAP + 1];
  for (int k = 1; k <= g.npts; ++k) param[k] = float(k - 1);
  int st = 0;
  RESAMPLEPARM(g.xyz + 1, param + 1, g.npts, m, g.pos + 1, st);
  return st == 0;
}

float uv_area2(const float* pu, const float* pv, int count) {
  float a = 0;
  for (int i = 0; i < count; ++i) {
    const int j = (i + 1) % count;
    a += pu[i] * pv[j] - pu[j] * pv[i];
  }
  return a;
}

void PlannedElements::add(std::initializer_list<std::pair<float, float>> pts) {
  std::array<float, 8> e{};
  int k = 0;
  for (auto [u, v] : pts) e[size_t(k)] = u, e[size_t(k + 4)] = v, ++k;
  uv.push_back(e), count.push_back(k);
}

bool PlannedElements::unfolded(float sign) const {
  for (size_t i = 0; i < uv.size(); ++i) {
    const int n = count[i];
    const float* pu = uv[i].data();
    const float* pv = uv[i].data() + 4;
    // The element must enclose area the region's way, and a quad may have
    // one reflex corner at most (two make it crossed).
    float scale = 0;
    for (int k = 0; k < n; ++k) {
      const int j = (k + 1) % n;
      scale = std::max(scale, std::abs(pu[j] - pu[k]) + std::abs(pv[j] - pv[k]));
    }
    if (!(sign * uv_area2(pu, pv, n) > 1e-6f * scale * scale)) return false;
    int reflex = 0;
    for (int k = 0; k < n; ++k) {
      const int a = (k + n - 1) % n, c = (k + 1) % n;
      const float cr = (pu[k] - pu[a]) * (pv[c] - pv[k]) - (pv[k] - pv[a]) * (pu[c] - pu[k]);
      reflex += sign * cr <= 0;
    }
    if (reflex > 1) return false;
  }
  return true;
}

void smooth_region_node(int ns, int n, float sign) {
  float old_u = 0, old_v = 0;
  int st = 0;
  GETNODEUV(n, old_u, old_v, st);
  if (st) return;
  const float old[3] = {NODXYZ[n][0], NODXYZ[n][1], NODXYZ[n][2]};
  SMOOTHNODE(ns, n, 0);
  int count = 0, list[PAVE_ELS];
  NODEELEMS(n, count, list);
  PlannedElements ring;
  for (int i = 0; i < count; ++i) {
    const int e = list[i], nn = ELNNODE(ELCODE[e]);
    if (ELEMREC[e][0] <= 0 || nn < 3 || nn > 4) continue;
    float pu[4], pv[4];
    bool known = true;
    for (int k = 0; k < nn && known; ++k) {
      int s = 0;
      GETNODEUV(ELEMREC[e][2 + k], pu[k], pv[k], s);
      known = s == 0;
    }
    if (!known) continue;
    if (nn == 3) ring.add({{pu[0], pv[0]}, {pu[1], pv[1]}, {pu[2], pv[2]}});
    else ring.add({{pu[0], pv[0]}, {pu[1], pv[1]}, {pu[2], pv[2]}, {pu[3], pv[3]}});
  }
  if (ring.unfolded(sign)) return;
  for (int k = 0; k < 3; ++k) NODXYZ[n][k] = old[k];
  SETNODEUV(n, old_u, old_v, st);
}
