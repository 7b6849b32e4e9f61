#include "geometry/surf_intersect.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include "base/busy.h"
#include "base/picks.h"
#include "edit/kernel_messages.h"
#include "geometry/iso_grid.h"
#include "geometry/line_combine.h"
#include "geometry/nurbs_eval.h"
#include "geometry/sort_box_frame.h"
#include "geometry/surface_draw.h"
#include "geometry/surface_respace.h"
#include "geometry/trim_crossings.h"
#include "geometry/trim_isec_lines.h"
#include "graphics/model_display.h"
#include "graphics/overlays.h"
#include "graphics/pen.h"
#include "graphics/primitives.h"
#include "graphics/scene.h"
#include "model/store.h"

SsiResult SSIRESULT{};

namespace {

constexpr int MSG_NO_SURFACES = 100161;
constexpr int MSG_NO_CURRENT_PART = 100413;
constexpr int MSG_NO_INTERSECTION = 100529;
constexpr int MSG_NO_SELECTION = 101662;
constexpr int MSG_FIRST_SURFACE = 102470;
constexpr int MSG_SECOND_SURFACE = 102474;
constexpr int MSG_SAME_SURFACE = 102478;
constexpr int MSG_BAD_SURFACE = 102480;
constexpr int MSG_LINE_TABLE_FULL = 102046;
constexpr int MSG_LINE_POINTS_FULL = 101985;
constexpr int LEVELS = 5;
constexpr int GRID = GRIDROWS * GRIDROWS;

// The sampling grids and the result buffer of one call.
float X1[GRID], Y1[GRID], Z1[GRID], X2[GRID], Y2[GRID], Z2[GRID];
float RXYZ[SSI_MAXPTS + 1][3];
int RLE[SSI_MAXLINES + 1];

// One intersection: the grids, the result and the trim windows.
struct Search {
  SsiGrids g;
  SsiLines out;
  int n1, n2, window;
  float w[4], r1[4], r2[4];
  int status = 1;

  void trim() {
    int cut = 1;
    const int room = SSI_MAXPTS;
    TRIMISECLINES(n1, n2, out.nl, out.le, out.np, out.xyz, out.uv1, out.uv2, w, r1, r2, window, cut, room);
    if (cut == 0) status = 0;
  }
  void combine() { SSIJOIN(out); }
};

// The levels of one search; level L + 1 lives in levels[L].
void search_level(const SsiGrids& g, SsiLevel* levels, int L, SsiLines& out, int n1, int n2,
                  const std::function<void()>& reduce) {
  SsiLevel& here = levels[L];
  const bool cells = L == LEVELS || (here.flg[0] && here.flg[1] && here.flg[2] && here.flg[3]);
  if (cells) {
    SSICELLPAIRS(g, here, out, n1, n2);
    if (L > 1 && (out.nl > 600 || out.np > 1500)) {
      SSIJOIN(out);
      if (out.nl > 600 || out.np > 1500) reduce();
    }
    return;
  }
  for (int p = 0; p < here.npair; ++p) {
    SSINEXTLEVEL(here, here.list1[p], here.list2[p], levels[L + 1]);
    SSIQUADPAIRS(g, levels[L + 1]);
    search_level(g, levels, L + 1, out, n1, n2, reduce);
  }
}

// Samples the current surface n on nu x nv cells into x, y, z.
void sample(int n, int nu, int nv, float* x, float* y, float* z) {
  const int saved = ISOLNON;
  ISOLNON = 0;
  int gu = nu, gv = nv;
  const int colour = -1, nodraw = 1, kind = 0;
  DRAWISOLINES(n, gu, gv, colour, x, y, z, nodraw, kind, nullptr, nullptr);
  ISOLNON = saved;
}

void redraw_surface(int n) {
  int s = n;
  const int zero = 0, mode = 2;
  DRAWSURF(s, zero, zero, SURFREC[n][1], mode);
}

}  // namespace

bool SSIPAIROK(const int& n1, const int& n2) {
  if (n1 < 1 || n1 > NSURF || n2 < 1 || n2 > NSURF) {
    kernel_bell();
    kernel_msg(MSG_BAD_SURFACE);
    return false;
  }
  if (n1 == n2) {
    kernel_bell();
    kernel_msg(MSG_SAME_SURFACE);
    redraw_surface(n1);
    return false;
  }
  return true;
}

void SSIJOIN(SsiLines& out) {
  int last = out.nl, st = 0;
  const int one = 1;
  COMBINELINE(out.xyz, out.le, one, last, one, out.uv1, out.uv2, st);
  if (st != 0) return;
  out.nl = last;
  out.np = out.nl > 0 ? out.le[out.nl] : 0;
}

void SSICELLCOUNTS(const int& n, int* counts, int& nu, int& nv) {
  const int* h = &SIPOOL.v[SURFREC[n][3]];
  counts[0] = h[0], counts[1] = h[1];
  const int L = 6;
  nu = 4 * h[0], nv = 4 * h[1];
  POW2CAP(nu, L);
  POW2CAP(nv, L);
}

void SSIGRIDBOX(const float* x, const float* y, const float* z, const int& nu, const int& nv, float* box) {
  for (int k = 0; k < 3; ++k) box[k] = 1e6f, box[k + 3] = -1e6f;
  for (int j = 0; j <= nv; ++j)
    for (int i = 0; i <= nu; ++i) {
      const int at = j * GRIDROWS + i;
      const float p[3] = {x[at], y[at], z[at]};
      for (int k = 0; k < 3; ++k) box[k] = std::min(box[k], p[k]), box[k + 3] = std::max(box[k + 3], p[k]);
    }
}

void SSISUBDIVIDE(const SsiGrids& g, SsiLines& out, const int& n1, const int& n2,
                  const std::function<void()>& reduce) {
  static SsiLevel levels[LEVELS + 1];
  float b1[6], b2[6];
  SSIGRIDBOX(g.x1, g.y1, g.z1, g.nu1, g.nv1, b1);
  SSIGRIDBOX(g.x2, g.y2, g.z2, g.nu2, g.nv2, b2);
  if (BOXOVERLAP(b1, b2) != 1) return;
  SsiLevel& first = levels[1];
  first = SsiLevel{};
  for (int k = 0; k < 4; ++k) first.lev[k] = first.blk[k] = 1;
  SSIQUADPAIRS(g, first);
  if (first.npair > 0) search_level(g, levels, 1, out, n1, n2, reduce);
}

void POW2CAP(int& n, const int& L) {
  if (n <= 0 || L <= 0) {
    n = 0;
    return;
  }
  if (n == 1) return;
  const int cap = 1 << std::min(L - 1, 30);
  int p = 1;
  while (p < n && p < cap) p *= 2;
  n = std::min(p, cap);
}

void SSIQUADPAIRS(const SsiGrids& g, SsiLevel& level) {
  level.npair = 0;
  for (int k = 0; k < 4; ++k) level.flg[k] = 0;
  for (int k = 0; k < 4; ++k)
    if (level.lev[k] < 1) return;
  int s[4], o[4], h[4];
  SSIBLOCKSIZE(g.nu1, g.nv1, g.nu2, g.nv2, level.lev, s);
  for (int k = 0; k < 4; ++k) {
    o[k] = (level.blk[k] - 1) * s[k] + 1;
    h[k] = s[k] == 1 ? 1 : s[k] / 2;
  }
  // Box of quadrant a of the grid along components (cu, cv); false when it does not exist.
  auto quad_box = [&](const float* x, const float* y, const float* z, int a, int cu, int cv, float* box) {
    const bool up_u = a == 3 || a == 4, up_v = a == 2 || a == 4;
    if ((up_u && s[cu] == 1) || (up_v && s[cv] == 1)) return false;
    const int i0 = up_u ? o[cu] + h[cu] : o[cu], i1 = up_u ? o[cu] + s[cu] : o[cu] + h[cu];
    const int j0 = up_v ? o[cv] + h[cv] : o[cv], j1 = up_v ? o[cv] + s[cv] : o[cv] + h[cv];
    for (int k = 0; k < 3; ++k) box[k] = 1e6f, box[k + 3] = -1e6f;
    for (int j = j0; j <= j1; ++j)
      for (int i = i0; i <= i1; ++i) {
        const int at = (j - 1) * GRIDROWS + i - 1;
        const float p[3] = {x[at], y[at], z[at]};
        for (int k = 0; k < 3; ++k) box[k] = std::min(box[k], p[k]), box[k + 3] = std::max(box[k + 3], p[k]);
      }
    return true;
  };
  for (int a = 1; a <= 4; ++a) {
    float ba[6];
    if (!quad_box(g.x1, g.y1, g.z1, a, 0, 1, ba)) continue;
    for (int b = 1; b <= 4; ++b) {
      float bb[6];
      if (!quad_box(g.x2, g.y2, g.z2, b, 2, 3, bb)) continue;
      if (BOXOVERLAP(ba, bb) != 1) continue;
      level.list1[level.npair] = a;
      level.list2[level.npair] = b;
      ++level.npair;
    }
  }
  for (int k = 0; k < 4; ++k) level.flg[k] = s[k] == 1 ? -1 : s[k] == 2 ? 1 : 0;
}

void SSINEXTLEVEL(const SsiLevel& level, const int& a, const int& b, SsiLevel& next) {
  for (int k = 0; k < 4; ++k) {
    const bool fixed = level.flg[k] == -1;
    next.lev[k] = level.lev[k] + (fixed ? 0 : 1);
    if (fixed) {
      next.blk[k] = level.blk[k];
      continue;
    }
    const int q = k < 2 ? a : b;
    const bool upper = (k % 2 == 0) ? (q == 3 || q == 4) : (q == 2 || q == 4);
    next.blk[k] = upper ? 2 * level.blk[k] : 2 * level.blk[k] - 1;
  }
}

void SURFINTERSECT(const int& n1, const int& n2, float (*xyz)[3], int* le, float (*uv1)[2], float (*uv2)[2],
                   int& nl, int& np, const int& mode, const int& draw, const float& u0, const float& u1,
                   const float& v0, const float& v1, const int& window, const int& highlight, int& status) {
  status = 1;
  if (!SSIPAIROK(n1, n2)) return;
  static Search s;
  s = Search{};
  s.n1 = n1, s.n2 = n2, s.window = window;
  s.out = SsiLines{RXYZ, uv1, uv2, RLE, 0, 0};
  RLE[0] = 0;

  // Sampling of both surfaces.
  SSICELLCOUNTS(n1, SSIGRID.counts1, s.g.nu1, s.g.nv1);
  SSICELLCOUNTS(n2, SSIGRID.counts2, s.g.nu2, s.g.nv2);
  LOADCURSURF(n1);
  if (CURSURF.surf != n1) return;
  SSIGRID.deg1[0] = CURSURF.p, SSIGRID.deg1[1] = CURSURF.q;
  s.w[0] = CURSURF.u0, s.w[1] = CURSURF.u1, s.w[2] = CURSURF.v0, s.w[3] = CURSURF.v1;
  if (window == 1) {
    CURSURF.u0 = CURSURF.umin = u0, CURSURF.u1 = CURSURF.umax = u1;
    CURSURF.v0 = CURSURF.vmin = v0, CURSURF.v1 = CURSURF.vmax = v1;
  }
  sample(n1, s.g.nu1, s.g.nv1, X1, Y1, Z1);
  SSIGRID.box1[0] = CURSURF.umin, SSIGRID.box1[1] = CURSURF.umax;
  SSIGRID.box1[2] = CURSURF.vmin, SSIGRID.box1[3] = CURSURF.vmax;
  s.r1[0] = CURSURF.u0, s.r1[1] = CURSURF.u1, s.r1[2] = CURSURF.v0, s.r1[3] = CURSURF.v1;
  LOADCURSURF(n2);
  if (CURSURF.surf != n2) {
    LOADCURSURF(n1);
    return;
  }
  SSIGRID.deg2[0] = CURSURF.p, SSIGRID.deg2[1] = CURSURF.q;
  sample(n2, s.g.nu2, s.g.nv2, X2, Y2, Z2);
  SSIGRID.box2[0] = CURSURF.umin, SSIGRID.box2[1] = CURSURF.umax;
  SSIGRID.box2[2] = CURSURF.vmin, SSIGRID.box2[3] = CURSURF.vmax;
  s.r2[0] = CURSURF.u0, s.r2[1] = CURSURF.u1, s.r2[2] = CURSURF.v0, s.r2[3] = CURSURF.v1;
  s.g.x1 = X1, s.g.y1 = Y1, s.g.z1 = Z1, s.g.x2 = X2, s.g.y2 = Y2, s.g.z2 = Z2;

  // The search, the joins and the trims.
  SSISUBDIVIDE(s.g, s.out, n1, n2, [] { s.trim(); });
  SsiLines& r = s.out;
  if (r.nl >= 1) s.combine();
  if (r.nl >= 1 && (surface_is_trimmed(n1) || surface_is_trimmed(n2))) {
    s.trim();
    const int room = SSI_MAXPTS;
    SPLITATHOLES(n1, r.nl, r.le, r.np, r.xyz, r.uv1, r.uv2, room);
    SPLITATHOLES(n2, r.nl, r.le, r.np, r.xyz, r.uv2, r.uv1, room);
  }
  if (r.nl >= 1) {
    const int one = 1;
    THINLINES(r.xyz, r.le, r.nl, one, r.uv1, r.uv2);
    r.np = r.le[r.nl];
    SSIRESULT.nl = r.nl;
    std::memcpy(SSIRESULT.le, r.le, sizeof(int) * std::size_t(r.nl + 1));
    std::memcpy(SSIRESULT.xyz, r.xyz, sizeof(float) * 3 * std::size_t(r.np + 1));
    std::memcpy(SSIRESULT.uv1, r.uv1, sizeof(float) * 2 * std::size_t(r.np + 1));
    std::memcpy(SSIRESULT.uv2, r.uv2, sizeof(float) * 2 * std::size_t(r.np + 1));
  }
  status = s.status;

  // Output.
  if (highlight == 1) {
    end_highlight();
  } else if (draw == 1) {
    redraw_surface(n1);
    redraw_surface(n2);
  }
  if (r.nl == 0) {
    kernel_msg(MSG_NO_INTERSECTION);
    redraw_graphics();
    LOADCURSURF(n1);
    return;
  }
  if (mode == 0 && (nl + r.nl > LINECAP || np + r.np > LPTCAP)) {
    kernel_bell();
    kernel_msg(nl + r.nl > LINECAP ? MSG_LINE_TABLE_FULL : MSG_LINE_POINTS_FULL);
    redraw_graphics();
    LOADCURSURF(n1);
    return;
  }
  if (highlight == 1) open_struct(1000 + CURPART);
  SETPARTCOLOR(CURPART);
  for (int l = 1; l <= r.nl; ++l) {
    const int first = nl == 0 ? 1 : (mode == 0 ? IDIV1000(le[nl]) : le[nl]) + 1;
    for (int k = l == 1 ? 1 : r.le[l - 1] + 1; k <= r.le[l]; ++k) {
      ++np;
      for (int c = 0; c < 3; ++c) xyz[np][c] = r.xyz[k][c];
    }
    ++nl;
    le[nl] = np;
    if (mode == 0) {
      IPACK1000(le[nl], CURPART);
      LINEID[nl] = ++MAXLID;
    }
    if (draw > 0) DRAWPOLYLINE(xyz + 1, first, np);
  }
  if (highlight == 1) close_struct();
  if (draw != 0 || highlight != 0) redraw_graphics();
  if (mode == 0) NLINE = nl, NLPT = np;
  LOADCURSURF(n1);
}

void SURFINTCMD(int* linepk, float (*linexyz)[3]) {
  if (NSURF == 0) {
    kernel_bell();
    kernel_msg(MSG_NO_SURFACES);
    return;
  }
  if (CURPART < 1 || CURPART > NPART) {
    kernel_bell();
    kernel_msg(MSG_NO_CURRENT_PART);
    return;
  }
  begin_highlight();
  IHILITE = 1;
  auto finish = [] {
    end_highlight();
    IHILITE = 0;
  };
  // One surface from the dialog: the index, or the dialog's state (-1, -2).
  auto choose = [](int prompt, int open_mode, int& surface) {
    kernel_msg(prompt);
    for (;;) {
      int picked = 0, state = open_mode;
      select_surfs_dlg(picked, state);
      if (state == -1 || state == -2) return state;
      if (picked >= 1 && picked <= SURFCAP) {
        surface = picked;
        return 1;
      }
      kernel_bell();
      kernel_msg(MSG_NO_SELECTION);
    }
  };
  int n1 = 0, n2 = 0;
  for (;;) {
    if (choose(MSG_FIRST_SURFACE, 2, n1) == -1) {
      finish();
      return;
    }
    print_surface_part_msg(n1);
    int answer = 0;
    for (;;) {
      answer = choose(MSG_SECOND_SURFACE, 3, n2);
      if (answer != 1) break;
      print_surface_part_msg(n2);
      if (n2 != n1) break;
      kernel_bell();
      kernel_msg(MSG_SAME_SURFACE);
    }
    if (answer == -1) {
      finish();
      redraw_graphics();
      return;
    }
    if (answer == -2) {
      reset_highlight();
      redraw_graphics();
      continue;
    }
    break;
  }
  reset_highlight();
  redraw_graphics();
  set_busy_lamp();
  static float uv1[SSI_MAXPTS + 1][2], uv2[SSI_MAXPTS + 1][2];
  int nl = NLINE, np = NLPT, status = 1;
  const int mode = 0, draw = 1, window = 0, highlight = 1;
  const float zero = 0;
  SURFINTERSECT(n1, n2, linexyz, linepk, uv1, uv2, nl, np, mode, draw, zero, zero, zero, zero, window, highlight,
                status);
  if (HLOPEN) end_highlight();  // a surface refused before the output ends nothing
  IHILITE = 0;
  set_ready_lamp();
}
