#include "geometry/surf_param_loops.h"

#include "geometry/trim_iso.h"
#include "mesh/point_helpers.h"
#include "model/store.h"

void loop_entry_span(int s, int e, int& first, int& last) {
  const int L = SURFREC[s][7] + e - 1;
  first = (L > 1 ? SLOOP.v[L - 1] : 0) + 1;
  last = SLOOP.v[L];
}

void load_param_loops(int s, SurfParamLoops& loops) {
  loops.u.clear(), loops.v.clear(), loops.ends.clear();
  loops.outer = 0;
  if (s < 1 || s > NSURF || SURFREC[s][9] < 1) return;
  const int n = SURFREC[s][6];
  loops.outer = n % 2 == 0 ? 1 : 0;
  const int from = n % 2 == 0 ? n / 2 + 1 : (n + 1) / 2 + 1;
  for (int e = from; e <= n; ++e) {
    int a = 0, b = 0;
    loop_entry_span(s, e, a, b);
    for (int k = a; k <= b && k <= SLPXYZ.n; ++k) {
      loops.u.push_back(SLPXYZ.v[k][0]);
      loops.v.push_back(SLPXYZ.v[k][1]);
    }
    loops.ends.push_back(int(loops.u.size()));
  }
}

int param_point_inside(const SurfParamLoops& loops, float lo, float hi, float u, float v) {
  float cross[MAXCROSSINGS + 8];
  int nc = 0, status = 0;
  const int bracket = loops.outer ? 1 : 0, dir = 1, nl = loops.nloop();
  ISOLINETRIMX(loops.u.data(), loops.v.data(), lo, hi, v, bracket, loops.ends.data(), nl, cross, nc, dir, status);
  if (status != 0) return -1;
  int flag = 0;
  INSIDEINTVL(u, cross, nc, flag);
  return flag;
}
