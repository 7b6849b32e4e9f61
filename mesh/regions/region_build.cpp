#include "mesh/regions/region_build.h"

#include <cmath>

#include "mesh/node_resample.h"
#include "mesh/paving/element_repair.h"
#include "mesh/paving/node_services.h"
#include "mesh/regions/region_steps.h"
#include "model/kernel_utils.h"
#include "model/store.h"

bool region_element(std::initializer_list<int> nodes, int part, int& status) {
  if (pave_write_element(nodes, part) != 0) return true;
  status = 1;
  return false;
}

bool region_new_node(int ns, float u, float v, int& node, int& status) {
  float p[3];
  int st = 0;
  pave_surface_point(ns, u, v, p, st);
  if (st != 0) {
    status = 1;
    return false;
  }
  ADDPAVENODE(ns, p, node, u, v, 0, st);
  if (st != 0) {
    status = st;
    return false;
  }
  return true;
}

float region_corner_measure(int a, int b, int c, float fallback) {
  float e1[3], e2[3], l1 = 0, l2 = 0;
  int s1 = 0, s2 = 0;
  for (int k = 0; k < 3; ++k) e1[k] = NODXYZ[a][k] - NODXYZ[b][k], e2[k] = NODXYZ[c][k] - NODXYZ[b][k];
  UNITVEC(e1, s1, l1);
  UNITVEC(e2, s2, l2);
  if ((s1 != 1 || s2 != 1) && std::isfinite(fallback)) return fallback;
  return DOTPROD(e1, e2);
}

void region_mesh_polygon(int ns, const int* node, const float* u, const float* v, int n, float size, int part,
                         int& status) {
  status = 0;
  static RegionChain w;
  w.resize(n);
  w.nbn = n;
  for (int i = 1; i <= n; ++i) w.node[i] = node[i], w.u[i] = u[i], w.v[i] = v[i], w.type[i] = 5;
  w.node[n + 1] = node[1], w.u[n + 1] = u[1], w.v[n + 1] = v[1];
  for (int i = 1; i <= 4; ++i) w.ncnpt[i] = i, w.type[i] = 1;
  w.ncorner = 4;
  int nqflg = 1, meshflg = 0, stop = 0;
  ONEONEONEMESH(ns, w, size, part, nqflg, meshflg, stop);
  if (meshflg > 0) status = meshflg;
  else if (stop != 0) status = 1;
}
