#include "geometry/sweep_surface.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "base/busy.h"
#include "edit/boundary_lines.h"
#include "edit/edit_kernel_hooks.h"
#include "edit/kernel_messages.h"
#include "edit/kernel_neighbours.h"
#include "geometry/boundary_surface.h"
#include "geometry/line_surfaces.h"
#include "geometry/nurbs_eval.h"
#include "geometry/revolve_surface.h"
#include "geometry/spline_interp.h"
#include "geometry/surface_draw.h"
#include "geometry/surface_points.h"
#include "geometry/sweep.h"
#include "geometry/thin_polylines.h"
#include "graphics/overlays.h"
#include "graphics/primitives.h"
#include "graphics/scene.h"
#include "model/part_line_selection.h"
#include "model/part_ops.h"
#include "model/store.h"

namespace {

constexpr int MSG_READY = 100226;
constexpr int MSG_KIND_PROMPT = 102605;
constexpr int MSG_SECTION_PROMPT = 102606;
constexpr int MSG_PATH_PROMPT = 102607;
constexpr int MSG_NOTHING_TO_UNDO = 101847;
constexpr int MSG_NO_LINE = 102091;
constexpr int MSG_CURVE_TOO_LONG = 102311;
constexpr int MSG_SURF_TABLE_FULL = 101013;
constexpr int MSG_POOLS_FULL = 101015;
constexpr int MSG_LOOP_POINTS_FULL = 102316;
constexpr int KIND_MENU = 40011;
constexpr int CURVE_MENU = 40012;
constexpr int CURVE_MAX = 500;
constexpr int FIT_MAX = 198;

using Pts = std::vector<std::array<float, 3>>;

float gap(const float* a, const float* b) {
  return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

struct Undo {
  int nsurf = 0, si = 0, sr = 0, sc = 0, sl = 0, slp = 0;
  int made = 0;
};

// One fitted curve: control points (from 0), knots (from 0), count, degree
// and the parameter range.
struct Fit {
  Pts cp;
  std::vector<float> knots;
  int n = 0, p = 0;
  float t0 = 0, t1 = 1;
  bool fitted = false;
};

// Thins the curve (points from 1, count) and cuts it to 198 points; false
// when one point or none is left.
bool prepare(Pts& pts, int& count) {
  int ends[2] = {0, count};
  float tol = 1e-4f;
  int mode = 2;
  const int one = 1, limit = FIT_MAX;
  THINPOLYLINES(reinterpret_cast<float(*)[3]>(pts.data()), ends, one, tol, mode, limit);
  count = ends[1];
  if (count <= 1) return false;
  if (count > FIT_MAX) {
    Pts out(std::size_t(FIT_MAX) + 1);
    const int from = 1, n = FIT_MAX;
    const float ratio = 1.0f;
    BIASLINEPTS(reinterpret_cast<const float(*)[3]>(pts.data()), ends, one, n, from,
                reinterpret_cast<float(*)[3]>(out.data()), ratio);
    pts = out;
    count = FIT_MAX;
  }
  return true;
}

// The curve points themselves as control points, on clamped uniform knots
// over [0, 1].
Fit points_as_net(const Pts& pts, int count) {
  Fit f;
  f.n = count;
  f.p = std::min(count - 1, 3);
  f.cp.assign(pts.begin() + 1, pts.begin() + 1 + count);
  for (int k = 1; k <= count + f.p + 1; ++k)
    f.knots.push_back(k <= f.p + 1 ? 0.0f : k >= count + 1 ? 1.0f : float(k - f.p - 1) / float(count - f.p));
  return f;
}

Fit fit(const Pts& pts, int count, bool closed) {
  Fit f;
  f.cp.assign(std::size_t(count) + 3, {});
  f.knots.assign(std::size_t(count) + 8, 0.0f);
  int status = 0, n = 0, p = 0;
  const int c = closed ? 1 : 0;
  if (count <= SPLINE_MAX_PTS)
    interpolate_cubic_spline(reinterpret_cast<const float(*)[3]>(pts.data() + 1), count, f.knots.data(),
                             reinterpret_cast<float(*)[3]>(f.cp.data()), status, c, n, p);
  else
    status = 1;
  if (status == 0) {
    f.n = n, f.p = p, f.fitted = true;
    f.t0 = f.knots[std::size_t(p)];
    f.t1 = f.knots[std::size_t(n)];
    f.cp.resize(std::size_t(n));
    f.knots.resize(std::size_t(n + p + 1));
    return f;
  }
  f.fitted = false;
  return f;
}

// Builds and stores the surface; false ends the run.
bool build(Pts section, int ns, Pts path, int np, int kind, Undo& undo) {
  set_busy_lamp();
  if (!prepare(section, ns) || !prepare(path, np)) return false;
  const bool cu = gap(section[1].data(), section[std::size_t(ns)].data()) < 0.01f;
  const bool cv = gap(path[1].data(), path[std::size_t(np)].data()) < 0.01f;
  Fit fu = fit(section, ns, cu);
  Fit fv;
  if (fu.fitted) fv = fit(path, np, cv);
  if (!fu.fitted || !fv.fitted) {
    fu = points_as_net(section, ns);
    fv = points_as_net(path, np);
  }
  const int nu = fu.n, nv = fv.n, pu = fu.p, pv = fv.p;
  undo.nsurf = NSURF, undo.si = SIPOOL.n, undo.sr = SRPOOL.n, undo.sc = SCPXYZ.n, undo.sl = SLOOP.n,
  undo.slp = SLPXYZ.n;
  int ext = 0;
  if (NSURF + 1 > SURFCAP) {
    EXTSURF(1, ext);
    kernel_bell();
    kernel_msg(MSG_SURF_TABLE_FULL);
    return false;
  }
  const int reals = (nu + pu + 1) + (nv + pv + 1) + 4;
  if (SIPOOL.n + 5 > SIPOOL.cap || SRPOOL.n + reals > SRPOOL.cap || SCPXYZ.n + nu * nv > SCPXYZ.cap ||
      SLOOP.n + 1 > SLOOP.cap) {
    EXTSURFINT(5, ext);
    kernel_msg(MSG_POOLS_FULL);
    return false;
  }
  const int s = new_surface_record(std::max(nu - 1, 5) + 1000 * std::max(nv - 1, 5));
  for (int v : {nu - 1, nv - 1, pu, pv, 1}) SIPOOL.v[++SIPOOL.n] = v;
  for (float k : fu.knots) SRPOOL.v[++SRPOOL.n] = k;
  for (float k : fv.knots) SRPOOL.v[++SRPOOL.n] = k;
  for (float v : {fu.t0, fu.t1, fv.t0, fv.t1}) SRPOOL.v[++SRPOOL.n] = v;
  int used = SCPXYZ.n, err = 0;
  const int closed_path = cv ? 1 : 0, net_fitted = fv.fitted ? 1 : 0;
  sweep_section_net(reinterpret_cast<const float(*)[3]>(fu.cp.data()), nu,
                    reinterpret_cast<const float(*)[3]>(fv.cp.data()), nv, used, &SCPXYZ.v[1], cu ? 1 : 0,
                    closed_path, kind, err, SCPXYZ.cap, net_fitted);
  SCPXYZ.n = used;
  // The outline.
  const int a = std::min(3 * std::max(nu - 1, 5), 100), b = std::min(3 * std::max(nv - 1, 5), 100);
  const int nloop = 2 * (a + b) - 3;
  if (err != 0 || SLPXYZ.n + nloop > SLPXYZ.cap) {
    if (err == 0) EXTTRIMPT(nloop, ext);
    NSURF = undo.nsurf, SIPOOL.n = undo.si, SRPOOL.n = undo.sr, SCPXYZ.n = undo.sc;
    kernel_msg(MSG_LOOP_POINTS_FULL);
    return false;
  }
  LOADCURSURF(s);
  std::vector<float> ru(3 * std::size_t(a)), rv(3 * std::size_t(b));
  const int none = -1, ma = a, mb = -b;
  auto push = [](const float* p) {
    ++SLPXYZ.n;
    for (int c = 0; c < 3; ++c) SLPXYZ.v[SLPXYZ.n][c] = p[c];
  };
  SURFPTSUV(s, ma, fu.t0, fv.t0, none, ru.data());
  for (int i = 0; i < a; ++i) push(&ru[3 * std::size_t(i)]);
  SURFPTSUV(s, mb, fu.t1, fv.t0, none, rv.data());
  for (int j = 1; j < b; ++j) push(&rv[3 * std::size_t(j)]);
  SURFPTSUV(s, ma, fu.t0, fv.t1, none, ru.data());
  for (int i = a - 2; i >= 0; --i) push(&ru[3 * std::size_t(i)]);
  SURFPTSUV(s, mb, fu.t0, fv.t0, none, rv.data());
  for (int j = b - 2; j >= 0; --j) push(&rv[3 * std::size_t(j)]);
  SLOOP.v[++SLOOP.n] = SLPXYZ.n;
  ++undo.made;
  end_highlight();
  open_struct(1000 + CURPART);
  int n = s;
  const int gu = std::max(nu - 1, 5), gv = std::max(nv - 1, 5), mode = 2;
  DRAWSURF(n, gu, gv, CURPART, mode);
  close_struct();
  redraw_graphics();
  begin_highlight();
  return true;
}

}  // namespace

void SWEEPSURF(const float (*linexyz)[3], const float (*nodxyz)[3], const int* linepk,
               const int* nodeid, const int (*elemrec)[10]) {
  if (!current_part_for_new_geometry()) return;
  begin_highlight();
  IHILITE = 1;
  auto finish = [] {
    end_highlight();
    redraw_graphics();
    IHILITE = 0;
    set_ready_lamp();
    kernel_msg(MSG_READY);
  };
  kernel_msg(MSG_KIND_PROMPT);
  IPICKST[1] = IPICKST[2] = 0;
  int item = 1;
  draw_menu_f(KIND_MENU, item);
  IPICKST[1] = IPICKST[2] = 1;
  if (item == -1 || item == -3 || item == 0) return finish();
  const int kind = item == 1 ? 2 : 1;
  Undo undo;
  int several = 0;
  std::vector<int> list(std::size_t(std::max(NLINE, 1)) + 1, 0);
  for (;;) {  // a pair
    Pts section;
    int ns = 0;
    bool first = true;
    bool restart = false;
    while (!restart) {
      kernel_msg(first ? MSG_SECTION_PROMPT : MSG_PATH_PROMPT);
      set_ready_lamp();
      IPICKST[1] = IPICKST[2] = 0;
      int answer = 1;
      draw_menu_f(CURVE_MENU, answer);
      IPICKST[1] = IPICKST[2] = 1;
      if (answer == -1 || answer == -3 || answer == 0) return finish();
      if (answer == 1) several = 0;
      if (answer == 2) several = 1;
      if (answer == 3) {
        if (undo.made == 0) {
          kernel_bell();
          kernel_msg(MSG_NOTHING_TO_UNDO);
        } else {
          set_busy_lamp();
          const int gone = NSURF;
          NSURF = undo.nsurf, SIPOOL.n = undo.si, SRPOOL.n = undo.sr, SCPXYZ.n = undo.sc;
          SLOOP.n = undo.sl, SLPXYZ.n = undo.slp;
          SURFREC[gone][0] = SURFREC[gone][1] = 0;
          undo.made = 0;
          reset_highlight();
          const int mode = 2;
          DRAWPART(CURPART, mode);
          open_highlight();
        }
        restart = true;
        break;
      }
      IDRAW = several ? 1 : 2;
      int count = 0;
      SELLINES(linepk, linexyz, nodeid, nodxyz, elemrec, count, list.data());
      IDRAW = -1;
      redraw_graphics();
      if (count <= 0) return finish();
      Pts chain(std::size_t(CURVE_MAX) + 1);
      int nc = 0;
      for (int k = 0; k < (several ? count : 1); ++k) {
        const int l = list[std::size_t(k)];
        if (l < 1 || l > NLINE) {
          kernel_bell();
          kernel_msg(MSG_NO_LINE);
          return finish();
        }
        const int f = l == 1 ? 1 : linepk[l - 1] / 1000 + 1, e = linepk[l] / 1000;
        if (nc + e - f + 1 > CURVE_MAX) {
          kernel_bell();
          kernel_msg(MSG_CURVE_TOO_LONG);
          return finish();
        }
        chain_line_points(reinterpret_cast<float(*)[3]>(chain.data()), nc, linepk, linexyz, l);
      }
      if (first) {
        section = chain;
        ns = nc;
        first = false;
        continue;
      }
      if (nc <= 1) return finish();
      if (!build(section, ns, chain, nc, kind, undo)) return finish();
      break;
    }
  }
}
