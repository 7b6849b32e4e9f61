#include "geometry/surf_project.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "base/menus.h"
#include "base/messages.h"
#include "edit/kernel_neighbours.h"
#include "geometry/iso_grid.h"
#include "geometry/nurbs_eval.h"
#include "geometry/surf_cmd_common.h"
#include "geometry/surf_param_loops.h"
#include "geometry/surface_pick.h"
#include "geometry/trim_iso.h"
#include "graphics/model_display.h"
#include "graphics/pen.h"
#include "graphics/primitives.h"
#include "graphics/scene.h"
#include "graphics/view_state.h"
#include "mesh/point_helpers.h"
#include "model/kernel_utils.h"
#include "model/picking.h"
#include "model/store.h"

namespace {

constexpr int MSG_NO_POINT = 102507;
constexpr int MSG_NO_LINE = 102091;
constexpr float FAR_AWAY = 100000.0f;

// The work grid of the searches: parameter rows and the surface points.
struct Grid {
  float u[GRIDROWS], v[GRIDROWS];
  float X[GRIDROWS * GRIDROWS], Y[GRIDROWS * GRIDROWS], Z[GRIDROWS * GRIDROWS];
};
Grid GRID;
SurfParamLoops LOOPS;

// The distance of grid point q from the target, or a value above best when
// a view-plane coordinate alone already exceeds it. In double precision,
// so that grid points a small step apart still differ at a large distance.
double target_distance(const float* q, float x, float y, const float* p, int mode, double best) {
  if (mode == 0 || mode == 2) {
    const double dx = std::fabs(double(view_plane(q, 0)) - x);
    if (dx > best) return dx;
    const double dy = std::fabs(double(view_plane(q, 1)) - y);
    if (dy > best) return dy;
    return std::sqrt(dx * dx + dy * dy);
  }
  const double dx = double(q[0]) - p[0], dy = double(q[1]) - p[1], dz = double(q[2]) - p[2];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

void grid_near(float x, float y, int n, const float* X, const float* Y, const float* Z, int nu, int nv, int& iu,
               int& iv, float& dist, const float* u, const float* v, int& status, const float* p, int mode,
               bool speak) {
  iu = iv = 0;
  if (n < 1 || n > NSURF) {
    status = 1;
    return;
  }
  status = 0;
  const bool trimmed = SURFREC[n][9] >= 1;
  if (trimmed) load_param_loops(n, LOOPS);
  double best = FAR_AWAY;
  float cross[MAXCROSSINGS + 8];
  for (int j = 1; j <= nv + 1; ++j) {
    int nc = 0;
    if (trimmed) {
      // The crossings of the row's iso-line; too many leave the row out.
      int st = 0;
      const int bracket = LOOPS.outer ? 1 : 0, dir = 1, nl = LOOPS.nloop();
      ISOLINETRIMX(LOOPS.u.data(), LOOPS.v.data(), CURSURF.u0, CURSURF.u1, v[j - 1], bracket, LOOPS.ends.data(), nl,
                   cross, nc, dir, st);
      if (st != 0) continue;
    }
    for (int i = 1; i <= nu + 1; ++i) {
      if (trimmed) {
        int in = 0;
        INSIDEINTVL(u[i - 1], cross, nc, in);
        if (in == 0) continue;
      }
      const int at = (j - 1) * GRIDROWS + (i - 1);
      const float q[3] = {X[at], Y[at], Z[at]};
      const double d = target_distance(q, x, y, p, mode, best);
      if (d <= best) best = d, iu = i, iv = j;
    }
  }
  dist = float(best);
  if (iu == 0 || iv == 0) {
    iu = iv = 0;
    status = 1;
    if (speak) {
      ring_bell();
      print_msg(MSG_NO_POINT, "");
    }
  }
}

void fill_rows(float* rows, int count, float lo, float hi) {
  for (int i = 1; i <= count + 1; ++i) rows[i - 1] = i == count + 1 ? hi : lo + float(i - 1) * (hi - lo) / float(count);
}

void mark_point(int n, const float* point) {
  set_colour(15);
  draw_marker(point);
  SETPARTCOLOR(SURFREC[n][1]);
  redraw_graphics();
}

// The pass loop shared by the fine and the coarse search. coarse: stop at
// 0.2, report status 2 after four passes, write the result per pass, and
// keep silent when no grid point qualifies.
void project(float x, float y, int n, float* point, float* params, int& status, const float* p, int mode,
             bool coarse) {
  status = 0;
  if (n < 1 || n > NSURF) {
    status = 1;
    return;
  }
  if (CURSURF.surf != n) LOADCURSURF(n);
  CurSurf& c = CURSURF;
  if (c.surf != n || c.n < 1 || c.m < 1) {
    status = 1;
    return;
  }
  const float saved[4] = {c.umin, c.umax, c.vmin, c.vmax};
  int nu = std::clamp(3 * c.n, 10, 50), nv = std::clamp(3 * c.m, 10, 50);
  const float stop = coarse ? 0.2f : 0.01f;
  int iu = 0, iv = 0, passes = 0;
  float dist = FAR_AWAY;
  bool found = false;
  Grid& g = GRID;
  for (;;) {
    fill_rows(g.u, nu, c.umin, c.umax);
    fill_rows(g.v, nv, c.vmin, c.vmax);
    const int colour = -1, nodraw = 1, kind = 3;
    DRAWISOLINES(n, nu, nv, colour, g.X, g.Y, g.Z, nodraw, kind, g.u, g.v);
    int st = 0;
    grid_near(x, y, n, g.X, g.Y, g.Z, nu, nv, iu, iv, dist, g.u, g.v, st, p, mode, !coarse);
    if (st != 0) {
      status = 1;
      break;
    }
    found = true;
    const int at = (iv - 1) * GRIDROWS + (iu - 1);
    if (coarse) {
      params[0] = g.u[iu - 1], params[1] = g.v[iv - 1];
      point[0] = g.X[at], point[1] = g.Y[at], point[2] = g.Z[at];
    }
    ++passes;
    if (dist <= stop) break;
    if (passes >= 4) {
      if (coarse) status = 2;
      break;
    }
    c.umin = iu > 1 ? g.u[iu - 2] : g.u[0];
    c.umax = iu <= nu ? g.u[iu] : g.u[nu];
    c.vmin = iv > 1 ? g.v[iv - 2] : g.v[0];
    c.vmax = iv <= nv ? g.v[iv] : g.v[nv];
    nu = nv = 20;
  }
  c.umin = saved[0], c.umax = saved[1], c.vmin = saved[2], c.vmax = saved[3];
  if (status == 1 || !found) return;
  if (!coarse) {
    const int at = (iv - 1) * GRIDROWS + (iu - 1);
    params[0] = g.u[iu - 1], params[1] = g.v[iv - 1];
    point[0] = g.X[at], point[1] = g.Y[at], point[2] = g.Z[at];
  }
  if (mode == 0 && status == 0) mark_point(n, point);
}

}  // namespace

void GRIDNEARPT(const float& x, const float& y, const int& n, const float* X, const float* Y, const float* Z,
                const int& nu, const int& nv, int& iu, int& iv, float& dist, const float* u, const float* v,
                int& status, const float* p, const int& mode) {
  grid_near(x, y, n, X, Y, Z, nu, nv, iu, iv, dist, u, v, status, p, mode, true);
}

void GRIDNEARPT2(const float& x, const float& y, const int& n, const float* X, const float* Y, const float* Z,
                 const int& nu, const int& nv, int& iu, int& iv, float& dist, const float* u, const float* v,
                 int& status, const float* p, const int& mode) {
  grid_near(x, y, n, X, Y, Z, nu, nv, iu, iv, dist, u, v, status, p, mode, false);
}

void PROJPTONSURF(const float& x, const float& y, const int& n, float* point, float* params, int& status,
                  const float* p, const int& mode) {
  project(x, y, n, point, params, status, p, mode, false);
}

void PROJPTSURF2(const float& x, const float& y, const int& n, float* point, float* params, int& status,
                 const float* p, const int& mode) {
  project(x, y, n, point, params, status, p, mode, true);
}

void PROJPTSINPOLY(const int& n, const float* pts, const int& np, const float* pu, const float* pv,
                   const int& npoly, float* outxyz, float* outuv, int& status) {
  status = 0;
  std::vector<float> work(std::size_t(std::max(npoly, 1)) + 1);
  for (int i = 0; i < np; ++i) {
    int st = 0;
    const float none = 0;
    const int mode = 1;
    PROJPTONSURF(none, none, n, &outxyz[3 * i], &outuv[2 * i], st, &pts[3 * i], mode);
    if (st != 0) {
      status = 1;
      return;
    }
    int count = 0, pos = 0;
    POLYXCROSS(pu, pv, npoly, outuv[2 * i], outuv[2 * i + 1], work.data(), count, pos);
    if (pos == 0) {
      status = 1;
      return;
    }
  }
}

int PICKPOLYPT(const float* pts, const int* lend, const int& npoly, const float& x, const float& y) {
  set_colour(GATTR[1521]);
  if (npoly < 1) return 0;
  double best = FAR_AWAY;
  int found = 0;
  for (int k = 1; k <= npoly; ++k) {
    const int a = k == 1 ? 1 : lend[k - 2] + 1;
    for (int i = a; i <= lend[k - 1]; ++i) {
      const double d = target_distance(&pts[3 * (i - 1)], x, y, nullptr, 2, best);
      if (d <= best) best = d, found = i;
    }
  }
  if (found == 0) {
    ring_bell();
    print_msg(MSG_NO_POINT, "");
    return 0;
  }
  SETPARTCOLOR(GATTR[1545]);
  set_colour(15);
  draw_marker(&pts[3 * (found - 1)]);
  redraw_graphics();
  return found;
}

void PICKSECTLINE(int& sel, const int* lend, const float* pts, const float& x, const float& y, const int& npoly,
                  int& status) {
  sel = 0, status = 0;
  float best = FAR_AWAY;
  const float stop = (VIEWWIN[1] - VIEWWIN[0]) / 500.0f;
  if (npoly < 1) {
    ring_bell();
    std::printf("NO SECTION LINES DEFINED\n");
    std::fflush(stdout);
    return;
  }
  for (int i = 1; i <= npoly; ++i) {
    const int a = i == 1 ? 1 : lend[i - 2] + 1;
    for (int k = a; k < lend[i - 1]; ++k) {
      const float* A = &pts[3 * (k - 1)];
      const float* B = &pts[3 * k];
      const float d = pick_segment_distance(x, y, view_plane(A, 0), view_plane(A, 1), view_plane(B, 0), view_plane(B, 1));
      if (d < 0) continue;
      if (d <= best) {
        best = d, sel = i;
        if (d < stop) goto done;
      }
    }
  }
done:
  if (sel > 0 && best < FAR_AWAY) {
    SETPARTCOLOR(GATTR[1545]);
    const int a = sel == 1 ? 1 : lend[sel - 2] + 1, b = lend[sel - 1];
    DRAWPOLYLINE(reinterpret_cast<const float(*)[3]>(pts), a, b);
    redraw_graphics();
    return;
  }
  sel = 0;
  ring_bell();
  print_msg(MSG_NO_LINE, "");
  status = 1;
}

void TESTPROJPICK() {
  for (;;) {
    IPICKST[1] = 0, IPICKST[2] = 0;
    int answer = 1;
    const int menu = 39;
    draw_menu_f(menu, answer);
    IPICKST[1] = 1, IPICKST[2] = 1;
    if (answer <= 0) return;
    float point[3], params[2];
    const float none[3] = {0, 0, 0};
    int status = 0;
    const int surface = 1, mode = 0;
    if (NSURF >= 1) PROJPTONSURF(PICKXY[0], PICKXY[1], surface, point, params, status, none, mode);
  }
}
