#include "geometry/surf_rebuild.h"

#include "edit/edit_kernel_hooks.h"
#include "geometry/surf_param_loops.h"
#include "geometry/surface_draw.h"
#include "graphics/overlays.h"
#include "graphics/primitives.h"
#include "graphics/scene.h"
#include "model/store.h"

int surf_real_count(int s) {
  const int h = SURFREC[s][3];
  const int n = SIPOOL.v[h], m = SIPOOL.v[h + 1], p = SIPOOL.v[h + 2], q = SIPOOL.v[h + 3], form = SIPOOL.v[h + 4];
  return n + m + p + q + 8 + (form >= 11 ? (n + 1) * (m + 1) : 0);
}

LoopPts surf_loop_entry(int s, int e) {
  LoopPts out;
  int a = 0, b = 0;
  loop_entry_span(s, e, a, b);
  for (int k = a; k <= b; ++k) out.push_back({SLPXYZ.v[k][0], SLPXYZ.v[k][1], SLPXYZ.v[k][2]});
  return out;
}

namespace {

// Room for `need` more entries in a pool of capacity cap holding n; the
// extension hook is asked when there is none (it refuses).
bool room(int n, int cap, int need, void (*hook)(const int&, int&)) {
  if (n + need <= cap) return true;
  int status = 0;
  const int extra = n + need - cap;
  hook(extra, status);
  return status == 0 && n + need <= cap;
}

}  // namespace

int append_surf_copy(int s, const std::vector<LoopPts>& loops, int word9, int word10, int& status) {
  status = 0;
  if (NSURF + 1 > SURFCAP) {
    int st = 0;
    const int one = 1;
    EXTSURF(one, st);
    if (st != 0 || NSURF + 1 > SURFCAP) {
      status = 1;
      return 0;
    }
  }
  const int h = SURFREC[s][3];
  const int nu = SIPOOL.v[h] + 1, nv = SIPOOL.v[h + 1] + 1;
  const int nreal = surf_real_count(s), ncp = nu * nv;
  int npts = 0;
  for (const LoopPts& l : loops) npts += int(l.size());
  if (!room(SIPOOL.n, SIPOOL.cap, 5, EXTSURFINT) || !room(SRPOOL.n, SRPOOL.cap, nreal, EXTSURFREAL) ||
      !room(SCPXYZ.n, SCPXYZ.cap, ncp, EXTSURFCP) || !room(SLOOP.n, SLOOP.cap, int(loops.size()), EXTTRIMLOOP) ||
      !room(SLPXYZ.n, SLPXYZ.cap, npts, EXTTRIMPT)) {
    status = 2;
    return 0;
  }
  const int a = ++NSURF;
  int* rec = SURFREC[a];
  rec[0] = ++MAXSID;
  rec[1] = SURFREC[s][1];
  rec[2] = SURFREC[s][2];
  rec[3] = SIPOOL.n + 1;
  for (int k = 0; k < 5; ++k) SIPOOL.v[++SIPOOL.n] = SIPOOL.v[h + k];
  rec[4] = SRPOOL.n + 1;
  const int r = SURFREC[s][4];
  for (int k = 0; k < nreal; ++k) SRPOOL.v[++SRPOOL.n] = SRPOOL.v[r + k];
  rec[5] = SCPXYZ.n + 1;
  const int c = SURFREC[s][5];
  for (int k = 0; k < ncp; ++k) {
    ++SCPXYZ.n;
    for (int d = 0; d < 3; ++d) SCPXYZ.v[SCPXYZ.n][d] = SCPXYZ.v[c + k][d];
  }
  rec[6] = int(loops.size());
  rec[7] = SLOOP.n + 1;
  for (const LoopPts& l : loops) {
    for (const auto& p : l) {
      ++SLPXYZ.n;
      for (int d = 0; d < 3; ++d) SLPXYZ.v[SLPXYZ.n][d] = p[std::size_t(d)];
    }
    SLOOP.v[++SLOOP.n] = SLPXYZ.n;
  }
  rec[8] = word9;
  rec[9] = word10;
  return a;
}

void swap_surf_drawing(int old_s, int new_s) {
  end_highlight();
  const int part = old_s > 0 && SURFREC[old_s][1] > 0 ? SURFREC[old_s][1] : new_s > 0 ? SURFREC[new_s][1] : 0;
  open_struct(1000 + part);
  const int zero = 0, mode = 2, erase = 0;
  int o = old_s, n = new_s;
  if (old_s > 0) {
    DRAWSURF(o, zero, zero, erase, mode);
    SURFREC[old_s][1] = 0;
  }
  if (new_s > 0) DRAWSURF(n, zero, zero, SURFREC[new_s][1], mode);
  close_struct();
  begin_highlight();
  redraw_graphics();
}
