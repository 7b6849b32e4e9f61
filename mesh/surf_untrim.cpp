#include "mesh/surf_untrim.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "base/menus.h"
#include "base/questions.h"
#include "edit/kernel_messages.h"
#include "edit/kernel_neighbours.h"
#include "geometry/line_surface.h"
#include "geometry/nurbs_eval.h"
#include "geometry/surf_cmd_common.h"
#include "geometry/surf_rebuild.h"
#include "geometry/surface_draw.h"
#include "geometry/surface_points.h"
#include "geometry/surface_selection.h"
#include "graphics/model_display.h"
#include "graphics/primitives.h"
#include "graphics/scene.h"
#include "model/lines.h"
#include "model/store.h"

namespace {

constexpr int MSG_NO_SURFACE = 100161;
constexpr int MSG_READY = 100226;
constexpr int MSG_HIDDEN_PART = 101849;
constexpr int MSG_NOT_TRIMMED = 103190;
constexpr int MSG_TABLE_FULL = 101013;
constexpr int MSG_LINES_FULL = 102046;
constexpr int MSG_POINTS_FULL = 101985;
constexpr int Q_KEEP_LOOPS = 104137;

void bell_msg(int number, int surface) {
  char text[16];
  std::snprintf(text, sizeof text, "%6d", surface);
  kernel_bell();
  kernel_msg(number, text);
}

// Points per side of the whole range: 4 per control interval, 15..199.
int side_points(int c) { return std::clamp(4 * c, 15, 199); }

// The outer loop of the untrimmed copy of s: the four sides of its whole
// parameter range evaluated on the surface (u at vmin, v at umax, u at
// vmax reversed, v at umin reversed), or with an odd number of loop
// entries the points of its first entry.
LoopPts outer_loop(int s) {
  if (SURFREC[s][6] % 2 == 1) return surf_loop_entry(s, 1);
  const int flag = SURFREC[s][9];
  SURFREC[s][9] = 0;
  LOADCURSURF(s);
  SURFREC[s][9] = flag;
  const CurSurf& c = CURSURF;
  LoopPts loop;
  if (c.surf != s) return loop;
  const int pu = side_points(c.n), pv = side_points(c.m), none = -1;
  auto row = [&](int mode, float u, float v, int count, bool reverse) {
    LoopPts pts(static_cast<std::size_t>(count));
    SURFPTSUV(s, mode, u, v, none, pts[0].data());
    if (reverse) std::reverse(pts.begin(), pts.end());
    loop.insert(loop.end(), pts.begin(), pts.end());
  };
  row(pu, c.umin, c.vmin, pu, false);
  row(-pv, c.umax, c.vmin, pv, false);
  row(pu, c.umin, c.vmax, pu, true);
  row(-pv, c.umin, c.vmin, pv, true);
  return loop;
}

// The model-space trim loops of s as lines of its part; false after the
// point table's message (the caller goes back to picking).
bool keep_loops_as_lines(int s, int part) {
  const int entries = SURFREC[s][6];
  const int model_loops = entries % 2 == 0 ? entries / 2 : (entries + 1) / 2;
  if (NLINE + model_loops > LINECAP || NLINE + model_loops > LINE_SLOTS) {
    kernel_bell();
    kernel_msg(MSG_LINES_FULL);
    return true;
  }
  for (int e = 1; e <= model_loops; ++e) {
    const LoopPts pts = surf_loop_entry(s, e);
    if (pts.empty()) continue;
    if (NLPT + int(pts.size()) > LPTCAP || NLPT + int(pts.size()) > LPT_SLOTS) {
      kernel_bell();
      kernel_msg(MSG_POINTS_FULL);
      return false;
    }
    const int draw = 1;
    add_line(part, int(pts.size()), pts[0].data(), draw);
  }
  return true;
}

}  // namespace

void UNTRIMSURF() {
  begin_highlight();
  IHILITE = 1;
  std::vector<int> parts;
  int replaced = 0;
  auto stop = [] {
    IDRAW = -1;
    end_highlight();
    redraw_graphics();
    IHILITE = 0;
  };
  for (;;) {
    IDRAW = 2;
    int count = 0;
    std::vector<int> list(std::size_t(NSURF) + 2, 0);
    const int single = 0;
    SELECTSURFS(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC, count, list.data(), single);
    if (count < 1) break;
    const int s = list[0];
    if (s < 1 || s > NSURF || SURFREC[s][1] < 1) continue;
    IDRAW = -1;
    const int part = SURFREC[s][1];
    if (part > PART_SLOTS || PARTON[part] <= 0) {
      bell_msg(MSG_HIDDEN_PART, s);
      continue;
    }
    if (SURFREC[s][9] <= 0) {
      bell_msg(MSG_NOT_TRIMMED, s);
      continue;
    }
    if (std::find(parts.begin(), parts.end(), part) == parts.end()) parts.push_back(part);
    int h = -s;
    const int zero = 0, normal = 1;
    DRAWSURF(h, zero, zero, part, normal);
    redraw_graphics();
    if (SURFREC[s][2] != 1) return stop();
    // The pools as they are, for a cancel at the question.
    const int counts[7] = {NSURF, MAXSID, SIPOOL.n, SRPOOL.n, SCPXYZ.n, SLOOP.n, SLPXYZ.n};
    int status = 0;
    const int t = append_surf_copy(s, {outer_loop(s)}, SURFREC[s][8], 0, status);
    if (t == 0) {
      if (status == 1) {
        kernel_bell();
        kernel_msg(MSG_TABLE_FULL);
      }
      return stop();
    }
    const int answer = ask_yes_no_abort_msg(Q_KEEP_LOOPS, "");
    if (answer != 1 && answer != 2) {
      NSURF = counts[0], MAXSID = counts[1], SIPOOL.n = counts[2], SRPOOL.n = counts[3];
      SCPXYZ.n = counts[4], SLOOP.n = counts[5], SLPXYZ.n = counts[6];
      end_highlight();
      int n = s;
      DRAWSURF(n, zero, zero, part, normal);
      begin_highlight();
      redraw_graphics();
      continue;
    }
    ++replaced;
    swap_surf_drawing(s, t);
    if (answer == 1 && !keep_loops_as_lines(s, part)) continue;
    redraw_graphics();
  }
  IDRAW = -1;
  IHILITE = 0;
  end_highlight();
  if (replaced > 0) {
    COMPACTSURFS();
    redraw_changed_parts(parts);
    redraw_graphics();
  }
}

void UNTRIMCMD() {
  if (NSURF <= 0) {
    kernel_bell();
    kernel_msg(MSG_NO_SURFACE);
    return;
  }
  lock_menus_f(0);
  UNTRIMSURF();
  lock_menus_f(1);
  kernel_msg(MSG_READY);
}

void SFUNTRIM() { UNTRIMCMD(); }
