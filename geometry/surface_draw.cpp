#include "geometry/surface_draw.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "edit/standins_model_edit.h"
#include "edit/surf_shade.h"
#include "geometry/iso_grid.h"
#include "geometry/nurbs_eval.h"
#include "geometry/surface_points.h"
#include "geometry/surface_polylines.h"
#include "geometry/trim_iso.h"
#include "graphics/model_display.h"
#include "graphics/primitives.h"
#include "graphics/ps_paths.h"
#include "mesh/surf_bdy_lines.h"
#include "model/store.h"

int SHOWSNORM = 0;

namespace {

// The grids handed to the iso-line drawer (GRIDROWS x GRIDROWS each).
struct Grids {
  std::vector<float> x, y, z;
  Grids() : x(GRIDROWS * GRIDROWS), y(GRIDROWS * GRIDROWS), z(GRIDROWS * GRIDROWS) {}
};

Grids& grids() {
  static Grids g;
  return g;
}

constexpr int kPieceLines = 0;

// Resolution read from word 9 (above 0), each direction capped at 180.
void word9_resolution(int w, int& gu, int& gv) {
  gu = std::min(w % 1000, 180);
  gv = std::min(w / 1000, 180);
}

// The iso lines of the current surface n drawn with the grid resolution
// from word 9 (automatic when 0 or below). round_to_counts aligns the
// resolution to the iso-line counts ISOU, ISOV.
void draw_iso(int n, int colour, int w, bool round_to_counts) {
  int gu = 0, gv = 0;
  if (round_to_counts) {
    surface_iso_resolution(n, w, gu, gv);
  } else if (w <= 0) {
    AUTOISOCNT(n, gu, gv);
  } else {
    word9_resolution(w, gu, gv);
  }
  const int* rec = SURFREC[n];
  if (rec[9] > 0) {
    int store = 0, nl = 0, np = 0, st = 0;
    const int nodraw = 0, none = 0;
    DRAWTRIMISO(n, colour, nodraw, store, nullptr, nullptr, nl, np, none, none, nullptr, st);
  } else if (rec[2] == 1) {
    Grids& g = grids();
    const int nodraw = 0, kind = kPieceLines;
    DRAWISOLINES(n, gu, gv, colour, g.x.data(), g.y.data(), g.z.data(), nodraw, kind, nullptr,
                 nullptr);
  }
}

}  // namespace

void surface_iso_resolution(int n, int w, int& gu, int& gv) {
  if (w <= 0) {
    AUTOISOCNT(n, gu, gv);
  } else {
    word9_resolution(w, gu, gv);
  }
  if (ISOU > 0 && gu > ISOU) gu = ISOU * (gu / ISOU);
  if (ISOV > 0 && gv > ISOV) gv = ISOV * (gv / ISOV);
}

void for_each_boundary_loop(int n, int am, const std::function<void(int first, int last)>& loop_fn) {
  if (am == 3) return;
  const int loops = surface_model_loops(n);
  for (int j = 1; j <= loops; ++j) {
    if (am >= 4 && j != am - 3) continue;
    const int loop = SURFREC[n][7] + j - 1;
    if (loop < 1 || loop > SLOOP_SLOTS) break;
    const int first = loop == 1 ? 1 : SLOOP.v[loop - 1] + 1, last = SLOOP.v[loop];
    if (first >= 1 && first <= last && last <= SLPXYZ_SLOTS) loop_fn(first, last);
  }
}

int surface_model_loops(int n) {
  const int* rec = SURFREC[n];
  const int entries = rec[6];
  if (entries <= 0) return 0;
  if (rec[9] < 1 || entries == 1) return 1;
  return (entries + 1) / 2;
}

void DRAWSURF(int& n, const int&, const int&, const int& colour, const int& mode) {
  const int am = mode < 0 ? -mode : mode;
  if (ISHADE[0] == 1 && am <= 2) {
    DRAWSURFSHADE(n, colour);
    return;
  }
  bool highlight = false;
  if (n < 0) {
    n = -n;
    highlight = true;
  }
  if (n < 1 || n > SURF_SLOTS) return;
  const int saved_u = ISOU, saved_v = ISOV;
  ISOLNON = 1;
  const int s = SURFISO[n];
  if (s <= 0) {
    ISOU = ISOV = 5;
  } else {
    ISOU = s % 1000;
    ISOV = s / 1000;
  }
  // The highlight sets the line colour alone; the iso lines draw through
  // the scratch entry, which holds colour index 14 meanwhile.
  int iso_colour = colour;
  if (highlight) {
    GATTR[1522] = 14;
    GATTR[PARTCAP] = 14;
    iso_colour = PARTCAP;
  } else {
    begin_draw_colour(colour);
  }
  if (SURFREC[n][1] > 0) {
    LOADCURSURF(n);
    bool iso = am == 3 || am == 2;
    if (am != 3) {
      const int keep = 0, draw = 1;
      DRAWSURFBDY(n, keep, draw);
      if (am == 2 && SURFREC[n][8] < 0) iso = false;
    }
    // The normal comes with the iso lines only.
    if (iso && CURSURF.surf == n) {
      if (mode > 0) set_line_type(3);
      draw_iso(n, iso_colour, SURFREC[n][8], true);
      if (mode > 0) set_line_type(1);
      if (SHOWSNORM == 1) DRAWSURFNORMAL(n);
    }
  }
  if (highlight)
    GATTR[PARTCAP] = 15;
  else
    end_draw_colour(colour);
  ISOLNON = 0;
  ISOU = saved_u;
  ISOV = saved_v;
}

void SURFTOPS(int& n, const int&, const int&, const int& colour, const int& mode) {
  if (n < 0) n = -n;
  if (n < 1 || n > SURF_SLOTS) return;
  const int am = mode < 0 ? -mode : mode;
  begin_draw_colour(colour);
  if (SURFREC[n][1] > 0) {
    LOADCURSURF(n);
    const int* rec = SURFREC[n];
    const int entry = colour > 0 ? colour : PARTCAP;
    const int index = entry >= 0 && entry <= GATTR_SLOTS ? GATTR[entry] : 0;
    for_each_boundary_loop(n, am, [index](int first, int last) {
      const int kind = 0;
      ps_line_path(first, last, index, kind);
    });
    bool iso = am == 2 || am == 3;
    if (am == 2 && rec[8] < 0) iso = false;
    if (iso && CURSURF.surf == n) {
      if (mode > 0) set_line_type(3);
      if (rec[9] > 0) {
        std::printf(" NLNS %d\n NPTS %d\n", NLINE, NLPT);
        const int part = rec[1];
        int status = 0;
        trim_iso_pieces(n, TRIMISO_PS, [part](const float* points, int count) {
          const int first = 1, dashed = 1;
          ps_point_path(points, first, count, part, dashed);
        }, status);
        std::printf(" AFTER NLNS %d\n AFTER NPTS %d\n", NLINE, NLPT);
        const int nl = std::clamp(NLINE, 0, LINE_SLOTS);
        const int end = nl > 0 ? LINEPK[nl] / 1000 : 0;
        std::printf(" The end point ID is %d\n", end);
        if (end >= 1 && end <= LPT_SLOTS)
          std::printf(" The coordinate is %g %g %g\n", LINEXYZ[end][0], LINEXYZ[end][1],
                      LINEXYZ[end][2]);
      } else {
        draw_iso(n, colour, rec[8], false);
      }
      if (mode > 0) set_line_type(1);
      if (SHOWSNORM == 1) DRAWSURFNORMAL(n);
    }
  }
  end_draw_colour(colour);
}
