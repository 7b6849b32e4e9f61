#include "edit/proj_node_surf.h"

#include <cmath>

#include "geometry/projection.h"
#include "model/store.h"

void PROJNODESURF(const int& ns, const int& n, const float* /*t1*/, const float* /*t2*/, const float* /*normal*/,
                  const float* box, float& u, float& v, int& ok, const float& ring) {
  ok = 0;
  if (ns < 1 || n < 1 || n > NNODE) return;
  if (CURSURF.surf != ns) LOADCURSURF(ns);
  if (CURSURF.surf != ns) return;
  SurfEval* e = create_surf_eval(ns);
  if (e == nullptr) return;
  const float u0 = 0.5f * (box[0] + box[1]), v0 = 0.5f * (box[2] + box[3]);
  float p[3], pu = u0, pv = v0;
  int flag = 0;
  project_pt_on_surf(e, NODXYZ[n], u0, v0, p, pu, pv, flag);
  free_surf_eval(e);
  const float wu = 0.5f * (box[1] - box[0]), wv = 0.5f * (box[3] - box[2]);
  if (pu < box[0] - wu || pu > box[1] + wu || pv < box[2] - wv || pv > box[3] + wv) return;
  float d2 = 0;
  for (int i = 0; i < 3; ++i) d2 += (p[i] - NODXYZ[n][i]) * (p[i] - NODXYZ[n][i]);
  if (std::sqrt(d2) > ring) return;
  for (int i = 0; i < 3; ++i) NODXYZ[n][i] = p[i];
  u = pu, v = pv;
  ok = 1;
}
