#include "mesh/regions/region_kit.h"

#include <algorithm>

#include "edit/newel.h"
#include "mesh/node_resample.h"
#include "mesh/paving/node_services.h"
#include "mesh/paving/paving_data.h"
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
