#include "mesh/section_grid.h"

#include <cstdio>
#include <vector>

#include "geometry/nurbs_eval.h"
#include "geometry/surface_points.h"
#include "geometry/trim_crossings.h"
#include "geometry/trim_iso.h"
#include "model/store.h"

namespace {

bool gridded_kind(int s) { return s >= 1 && s <= NSURF && SURFREC[s][1] > 0 && SURFREC[s][2] == 1; }

void load(int s) {
  if (CURSURF.surf != s) LOADCURSURF(s);
}

// Keeps (pu, pv) unless it lies within 1e-5 of the window's edges.
bool keep(float pu, float pv, const float* w) {
  return pu - w[0] > 1e-5f && w[1] - pu > 1e-5f && pv - w[2] > 1e-5f && w[3] - pv > 1e-5f;
}

void store_point(int s, float pu, float pv, float* points, float* u, float* v, int& count) {
  SURFPTSUV(s, 1, pu, pv, -1, points + 3 * count);
  u[count] = pu;
  v[count] = pv;
  ++count;
}

}  // namespace

void GRIDFRACTIONS(const int&, const float*, const int& nu, const int& nv, const float&, const float&, float* ufrac,
                   float* vfrac) {
  for (int i = 0; i <= nu; ++i) ufrac[i] = i == nu ? 1.0f : float(i) / float(nu);
  for (int j = 0; j <= nv; ++j) vfrac[j] = j == nv ? 1.0f : float(j) / float(nv);
}

void make_section_grid_pts(const int& s, const int& nu, const int& nv, const float& size1, const float& size2,
                           float* points, float* u, float* v, int& count, int& status) {
  count = 0;
  status = 1;
  if (!gridded_kind(s) || SURFREC[s][6] >= 2 || nu < 1 || nv < 1) return;
  load(s);
  if (CURSURF.surf != s) return;
  const float w[4] = {CURSURF.umin, CURSURF.umax, CURSURF.vmin, CURSURF.vmax};
  std::vector<float> fu(std::size_t(nu) + 1), fv(std::size_t(nv) + 1);
  GRIDFRACTIONS(s, w, nu, nv, size1, size2, fu.data(), fv.data());
  const long cap = long(nu + 1) * long(nv + 1);
  status = 0;
  for (int j = 1; j < nv; ++j)
    for (int i = 1; i < nu; ++i) {
      float pu = w[0] + fu[i] * (w[1] - w[0]), pv = w[2] + fv[j] * (w[3] - w[2]);
      if (!keep(pu, pv, w)) continue;
      if (count >= cap) return;
      store_point(s, pu, pv, points, u, v, count);
    }
}

void make_trimmed_section_grid_pts(const int& s, const int& nu, const int& nv, const float& size1,
                                   const float& size2, float* points, float* u, float* v, int& count, int& status) {
  count = 0;
  status = 1;
  if (!gridded_kind(s) || SURFREC[s][6] < 2 || nu < 1 || nv < 1) return;
  load(s);
  if (CURSURF.surf != s) return;
  const int n = SURFREC[s][6];
  ParamLoops loops;
  if (!copy_param_loops(s, (n + 1) / 2 + 1, n, loops)) return;
  if (loops.ends.size() > 300) {
    std::printf("ARRAY ICUR EXCEEDS LIMIT 300\n");
    return;
  }
  const float w[4] = {CURSURF.umin, CURSURF.umax, CURSURF.vmin, CURSURF.vmax};
  std::vector<float> fu(std::size_t(nu) + 1), fv(std::size_t(nv) + 1);
  GRIDFRACTIONS(s, w, nu, nv, size1, size2, fu.data(), fv.data());
  // An odd entry count has the range rectangle as its outer boundary.
  const int ends_flag = n % 2 == 1 ? 0 : 1;
  const int nloop = int(loops.ends.size());
  const long cap = long(nu + 1) * long(nv + 1);
  float xs[MAXCROSSINGS + 1];
  status = 0;
  for (int j = 1; j < nv; ++j) {
    float pv = w[2] + fv[j] * (w[3] - w[2]);
    int m = 0, st = 0;
    ISOLINETRIMX(loops.u.data(), loops.v.data(), w[0], w[1], pv, ends_flag, loops.ends.data(), nloop, xs, m, 1, st);
    if (st != 0) {
      status = 1;
      return;
    }
    SORTRASC(xs, m);
    for (int i = 1; i < nu; ++i) {
      float pu = w[0] + fu[i] * (w[1] - w[0]);
      int below = 0;
      for (int k = 0; k < m; ++k)
        if (xs[k] <= pu) ++below;
      if (below % 2 == 0 || !keep(pu, pv, w)) continue;
      if (count >= cap) return;
      store_point(s, pu, pv, points, u, v, count);
    }
  }
}
