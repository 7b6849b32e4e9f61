#include "geometry/surf_trim_cmd.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/menus.h"
#include "base/questions.h"
#include "edit/kernel_messages.h"
#include "edit/kernel_neighbours.h"
#include "geometry/bdy_cut.h"
#include "geometry/line_surface.h"
#include "geometry/nurbs_eval.h"
#include "geometry/surf_cmd_common.h"
#include "geometry/surf_curve_map.h"
#include "geometry/surf_curves.h"
#include "geometry/surf_curves_isec.h"
#include "geometry/surf_holes.h"
#include "geometry/surf_project.h"
#include "geometry/surf_rebuild.h"
#include "geometry/surf_small_services.h"
#include "geometry/surface_draw.h"
#include "geometry/surface_pick.h"
#include "graphics/model_display.h"
#include "graphics/overlays.h"
#include "graphics/pen.h"
#include "graphics/primitives.h"
#include "graphics/scene.h"
#include "model/lines.h"
#include "model/picking.h"
#include "model/store.h"

namespace {

enum : int {
  MSG_NO_SURFACE = 100161,
  MSG_READY = 100226,
  MSG_NO_LINES = 100412,
  MSG_TABLE_FULL = 101013,
  MSG_LINE_TWICE = 101240,
  MSG_NOT_NURBS = 101579,
  MSG_NO_LINE_UNDO = 101678,
  MSG_POOL_FULL = 102316,
  MSG_PICK_SURFACE = 102581,
  MSG_NOT_NURBS2 = 102834,
  MSG_NO_TRIM_UNDO = 102835,
  MSG_LOOP_OK = 102841,
  MSG_OUTSIDE = 102842,
  MSG_NO_LOOP_UNDO = 102845,
  MSG_NO_LOOPS = 102862,
  MSG_PARTLY_OUTSIDE = 102956,
  MSG_PICK_LINES = 102962,
  MSG_TOO_SHORT = 102964,
  MSG_NOT_CLOSED = 102965,
  MSG_NO_CLOSED_LOOP = 102968,
  MSG_LOOP_PROMPT = 102969,
  MSG_LOOP_COUNT = 102970,
  MSG_CURVE_NOT_CLOSED = 102971,
  MSG_NESTING = 102972,
  MSG_CROSSING = 102973,
  MSG_STORE_POINTS = 102864,
  MSG_NESTED = 102977,
  MSG_KEEP_OUTER = 104147,
};

using P3 = std::array<float, 3>;
using P2 = std::array<float, 2>;

using History = TrimHistory;

// The state of a run.
struct Run {
  std::vector<History> hist;
  int made = 0;  // surfaces created in the run, undone ones included
  int multi = 0, nh0 = 0;
  std::vector<int> parts;
  std::vector<int> picked;  // lines of the current surface
  std::vector<int> trim_lines;  // lines of the last trim
  // Loops of the current surface: chained points and ends.
  std::vector<P3> xyz;
  std::vector<P2> uv;
  std::vector<int> ends;
  std::vector<int> nc;                // per loop: loops recorded inside, -1 inside another
  std::vector<std::vector<int>> ch;   // per loop: the loops recorded inside it
  char keep_answer = ' ';
  int surf = 0;
  float tol = 0;
};
Run RUN;

enum class Next { Stay, Surface, End };

void bell_msg(int number, const char* arg = "") {
  kernel_bell();
  kernel_msg(number, arg);
}

int menu(int number, int second) { return surf_cmd_menu(number, second); }
bool pick_position() { return surf_cmd_pick_position(); }

void draw_line_in_part_colour(int l) {
  GATTR[PARTCAP] = 0;
  SETPARTCOLOR(PARTCAP);
  int first = 0, last = 0;
  get_line_pt_range(l, first, last);
  if (last < first) return;
  DRAWPOLYLINE(LINEXYZ + 1, first, last);
  SETPARTCOLOR(LINEPK[l] % 1000);
  DRAWPOLYLINE(LINEXYZ + 1, first, last);
  GATTR[PARTCAP] = 15;
}

void draw_surface(int s, int colour) {
  int n = s;
  const int zero = 0, mode = 2;
  DRAWSURF(n, zero, zero, colour, mode);
}

int nloops() { return int(RUN.ends.size()); }
int loop_start(int k) { return k > 1 ? RUN.ends[std::size_t(k - 2)] : 0; }

void draw_loop(int k, int colour) {
  SETPARTCOLOR(colour);
  const int a = loop_start(k) + 1, b = RUN.ends[std::size_t(k - 1)];
  DRAWPOLYLINE(reinterpret_cast<const float(*)[3]>(RUN.xyz.data()), a, b);
}

void drop_last_loop() {
  const int n = nloops();
  if (n < 1) return;
  for (int k : RUN.ch[std::size_t(n - 1)]) RUN.nc[std::size_t(k - 1)] = 0;
  // A loop recorded inside another leaves that record too.
  for (int k = 1; k < n; ++k) {
    auto& list = RUN.ch[std::size_t(k - 1)];
    const auto it = std::find(list.begin(), list.end(), n);
    if (it != list.end()) {
      list.erase(it);
      --RUN.nc[std::size_t(k - 1)];
    }
  }
  RUN.xyz.resize(std::size_t(loop_start(n)));
  RUN.uv.resize(std::size_t(loop_start(n)));
  RUN.ends.pop_back();
  RUN.nc.pop_back();
  RUN.ch.pop_back();
}

// Chains store curve k into the loops; true when it closed a loop.
bool chain_curve(int k) {
  std::vector<P3> xyz = RUN.xyz;
  std::vector<P2> uv = RUN.uv;
  std::vector<int> ends = RUN.ends;
  if (chain_store_curve(k, 1, xyz, uv, ends) != 2) return false;
  RUN.xyz = std::move(xyz), RUN.uv = std::move(uv), RUN.ends = std::move(ends);
  RUN.nc.push_back(0);
  RUN.ch.emplace_back();
  return true;
}

// The nesting step for the new loop n against loops 1..upto: false with
// the message given on a conflict or a crossing.
bool nest(int n, int upto, int& error) {
  error = 0;
  for (int k = 1; k <= upto; ++k) {
    if (k == n) continue;
    int rel = 0;
    LOOPNEST(n, k, RUN.uv, RUN.ends, rel);
    int& ncn = RUN.nc[std::size_t(n - 1)];
    int& nck = RUN.nc[std::size_t(k - 1)];
    if (rel == 0) {
      if (ncn < 0) return error = MSG_NESTING, false;
      ++ncn;
      RUN.ch[std::size_t(n - 1)].push_back(k);
      nck = -1;
    } else if (rel == 1) {
      return error = MSG_CROSSING, false;
    } else if (rel == 2) {
      if (nck < 0) return error = MSG_NESTING, false;
      ++nck;
      RUN.ch[std::size_t(k - 1)].push_back(n);
      ncn = -1;
    }
  }
  return true;
}

void reset_loops() {
  RUN.xyz.clear(), RUN.uv.clear(), RUN.ends.clear(), RUN.nc.clear(), RUN.ch.clear();
}

void common_end() { trim_common_end(RUN.parts); }

void early_exit() {
  end_highlight();
  redraw_graphics();
  IHILITE = 0;
}

void abandon_surface() {
  for (int k = 1; k <= nloops(); ++k) draw_loop(k, 0);
  for (int l : RUN.picked) draw_line_in_part_colour(l);
  draw_surface(RUN.surf, SURFREC[RUN.surf][1]);
  reset_loops();
}

LoopPts loop_xyz(int k) {
  LoopPts out;
  for (int i = loop_start(k); i < RUN.ends[std::size_t(k - 1)]; ++i) out.push_back(RUN.xyz[std::size_t(i)]);
  return out;
}
LoopPts loop_uv(int k) {
  LoopPts out;
  for (int i = loop_start(k); i < RUN.ends[std::size_t(k - 1)]; ++i)
    out.push_back({RUN.uv[std::size_t(i)][0], RUN.uv[std::size_t(i)][1], 0});
  return out;
}

// A new surface from the picked surface o: keep 1 with the loops as holes,
// keep 0 bounded by loop `outer` with its recorded inner loops. false when
// the command ended.
bool create_surface(int o, bool keep, const std::vector<int>& use, int outer) {
  const int n = SURFREC[o][6];
  const bool openout = SURFREC[o][9] < 1 || n % 2 == 1;
  std::vector<LoopPts> loops;
  if (keep) {
    loops.push_back(surf_loop_entry(o, 1));
    for (int k : use) loops.push_back(loop_xyz(k));
    if (!openout) loops.push_back(surf_loop_entry(o, n / 2 + 1));
    for (int k : use) loops.push_back(loop_uv(k));
  } else {
    loops.push_back(loop_xyz(outer));
    for (int k : RUN.ch[std::size_t(outer - 1)]) loops.push_back(loop_xyz(k));
    loops.push_back(loop_uv(outer));
    for (int k : RUN.ch[std::size_t(outer - 1)]) loops.push_back(loop_uv(k));
  }
  int status = 0;
  const int made = append_surf_copy(o, loops, SURFREC[o][8], 1, status);
  if (status != 0) {
    bell_msg(status == 1 ? MSG_TABLE_FULL : MSG_POOL_FULL);
    early_exit();
    return false;
  }
  RUN.hist.push_back({o, SURFREC[o][1], made});
  ++RUN.made;
  swap_surf_drawing(o, made);
  return true;
}

// Adds the surface's own holes and makes the new surfaces. false when the
// command ended.
bool build() {
  const int o = RUN.surf;
  if (nloops() < 1) {
    kernel_msg(MSG_NO_LOOPS);
    early_exit();
    return false;
  }
  const int nu = nloops();
  NSCRV = NSCRVPT = 0;
  int first = 0, last = 0;
  HOLESTOSCRV(o, first, last);
  for (int c = first; c <= last; ++c) {
    if (!chain_curve(c)) continue;
    int error = 0;
    if (!nest(nloops(), nu, error)) {
      if (error == MSG_NESTING) kernel_bell();
      kernel_msg(error);
      early_exit();
      return false;
    }
  }
  const int nl = nloops();
  int free_count = 0, holed = 0;
  for (int k = 1; k <= nl; ++k) {
    const int c = RUN.nc[std::size_t(k - 1)];
    free_count += c == 0 ? 1 : 0;
    holed += c > 0 ? 1 : 0;
  }
  RUN.nh0 = int(RUN.hist.size());
  RUN.multi = 0;
  if (nl > 1 && holed == 0) {
    std::vector<int> all;
    for (int k = 1; k <= nl; ++k) all.push_back(k);
    if (!create_surface(o, true, all, 0)) return false;
  } else {
    kernel_msg(MSG_NESTED);
    const int answer = kernel_ask_yes_no(MSG_KEEP_OUTER, "");
    if (answer == 1) RUN.keep_answer = 'Y';
    if (answer == 2) RUN.keep_answer = 'N';
    if (RUN.keep_answer == 'Y') {
      std::vector<int> top;
      for (int k = 1; k <= nl; ++k)
        if (RUN.nc[std::size_t(k - 1)] >= 0) top.push_back(k);
      if (!create_surface(o, true, top, 0)) return false;
    } else {
      RUN.multi = 1;
      if (nl == 1) {
        if (!create_surface(o, false, {}, 1)) return false;
      } else {
        // Each surface is a copy of o in o's part; o is marked deleted by
        // the first and only the first history entry restores it.
        const int part = SURFREC[o][1];
        for (int k = 1; k <= nl; ++k) {
          if (RUN.nc[std::size_t(k - 1)] < 1) continue;
          SURFREC[o][1] = part;
          if (!create_surface(o, false, {}, k)) return false;
        }
      }
    }
  }
  RUN.trim_lines = RUN.picked;
  redraw_graphics();
  return true;
}

void undo_trim() {
  if (RUN.hist.empty()) {
    bell_msg(MSG_NO_TRIM_UNDO);
    return;
  }
  const int nh = int(RUN.hist.size());
  if (RUN.multi == 1) {
    if (nh <= RUN.nh0) {
      bell_msg(MSG_NO_TRIM_UNDO);
      return;
    }
    const History first = RUN.hist[std::size_t(RUN.nh0)];
    for (int k = nh; k > RUN.nh0; --k) {
      const History& h = RUN.hist[std::size_t(k - 1)];
      SURFREC[h.made][1] = h.part;
      swap_surf_drawing(h.made, 0);
    }
    SURFREC[first.src][1] = first.part;
    swap_surf_drawing(0, first.src);
    RUN.hist.resize(std::size_t(RUN.nh0));
    RUN.multi = 0;
  } else {
    const History h = RUN.hist.back();
    RUN.hist.pop_back();
    SURFREC[h.src][1] = h.part;
    swap_surf_drawing(h.made, h.src);
  }
  for (int l : RUN.trim_lines) draw_line_in_part_colour(l);
  redraw_graphics();
}

void cancel_run() { trim_cancel_run(RUN.hist, RUN.parts); }

// The loop from a picked closed line; false when the line is refused.
void add_line_loop(int l) {
  int first = 0, last = 0;
  get_line_pt_range(l, first, last);
  std::vector<P3> pts;
  for (int i = first; i <= last; ++i) pts.push_back({LINEXYZ[i][0], LINEXYZ[i][1], LINEXYZ[i][2]});
  float length = 0;
  for (std::size_t i = 1; i < pts.size(); ++i)
    length += std::hypot(pts[i][0] - pts[i - 1][0], pts[i][1] - pts[i - 1][1], pts[i][2] - pts[i - 1][2]);
  if (pts.size() < 2 || length < 0.001f) {
    bell_msg(MSG_TOO_SHORT);
    draw_line_in_part_colour(l);
    return;
  }
  const float chord = std::hypot(pts.front()[0] - pts.back()[0], pts.front()[1] - pts.back()[1],
                                 pts.front()[2] - pts.back()[2]);
  if (chord > 0.1f && chord / length > 0.1f) {
    bell_msg(MSG_NOT_CLOSED);
    draw_line_in_part_colour(l);
    return;
  }
  pts.back() = pts.front();
  CurveMap map;
  std::vector<P2> uv;
  int status = 0;
  const int closed_mode = 1;
  CURVETOUV(RUN.surf, map, RUN.tol, pts, uv, closed_mode, status);
  if (status == 0 || status == 1) {
    bell_msg(status == 0 ? MSG_PARTLY_OUTSIDE : MSG_OUTSIDE);
    draw_line_in_part_colour(l);
    return;
  }
  if (int(map.outp.size()) > MAXSCRVPT) {
    bell_msg(MSG_STORE_POINTS);
    draw_line_in_part_colour(l);
    return;
  }
  NSCRV = 1;
  NSCRVPT = int(map.outp.size());
  for (int i = 1; i <= NSCRVPT; ++i) {
    std::copy(map.outp[std::size_t(i - 1)].begin(), map.outp[std::size_t(i - 1)].end(), SCRVXYZ[i]);
    SCRVUV[i][0] = map.outuv[std::size_t(i - 1)][0], SCRVUV[i][1] = map.outuv[std::size_t(i - 1)][1];
  }
  SCRVREC[0][1] = 0;
  SCRVREC[1][0] = RUN.surf, SCRVREC[1][1] = NSCRVPT;
  if (!chain_curve(1)) {
    bell_msg(MSG_NO_CLOSED_LOOP);
    draw_line_in_part_colour(l);
    return;
  }
  kernel_msg(MSG_LOOP_OK);
  draw_loop(nloops(), GATTR[1545]);
  int error = 0;
  if (nloops() >= 2 && !nest(nloops(), nloops() - 1, error)) {
    if (error == MSG_NESTING) kernel_bell();
    kernel_msg(error);
    drop_last_loop();
    RUN.picked.pop_back();
    draw_line_in_part_colour(l);
  }
}

Next line_stage() {
  RUN.picked.clear();
  for (;;) {
    kernel_msg(MSG_PICK_LINES);
    const int answer = menu(40006, nloops() > 0 ? 1 : 0);
    IPICKST[1] = 1;
    if (answer == -3) {
      abandon_surface();
      return Next::Surface;
    }
    if (answer == -1 || answer == -2) return Next::Stay;
    if (answer == 2) {
      if (nloops() >= 1 && !RUN.picked.empty()) {
        draw_line_in_part_colour(RUN.picked.back());
        drop_last_loop();
        RUN.picked.pop_back();
      } else {
        bell_msg(MSG_NO_LINE_UNDO);
      }
      continue;
    }
    if (!pick_position()) continue;
    int l = 0;
    PICKLINE(l, LINEPK, LINEXYZ, PICKXY[0], PICKXY[1]);
    if (l < 1) continue;
    if (std::find(RUN.picked.begin(), RUN.picked.end(), l) != RUN.picked.end()) {
      bell_msg(MSG_LINE_TWICE);
      continue;
    }
    RUN.picked.push_back(l);
    add_line_loop(l);
  }
}

Next loop_stage() {
  for (;;) {
    kernel_msg(MSG_LOOP_PROMPT);
    const int answer = menu(1100991, nloops() > 0 ? 1 : 0);
    IPICKST[1] = 1;
    if (answer == -3) {
      abandon_surface();
      return Next::Surface;
    }
    if (answer == -1 || answer == -2) return build() ? Next::Surface : Next::End;
    if (answer == 2) {
      if (nloops() < 1) {
        bell_msg(MSG_NO_LOOP_UNDO);
      } else {
        draw_loop(nloops(), 0);
        drop_last_loop();
      }
      continue;
    }
    NSCRV = NSCRVPT = 0;
    int ierr = 0;
    int second = 0;
    SCRVTOOL(RUN.surf, ierr, second);
    if (ierr == 1 || NSCRV < 1) continue;
    for (int k = 1; k <= NSCRV; ++k) {
      int a = 0, b = 0;
      scrv_span(k, a, b);
      const float* s = SCRVXYZ[a];
      float* e = SCRVXYZ[b];
      if (std::hypot(s[0] - e[0], s[1] - e[1], s[2] - e[2]) > 0.001f) {
        bell_msg(MSG_CURVE_NOT_CLOSED);
        break;
      }
      std::copy(s, s + 3, e);
      SCRVUV[b][0] = SCRVUV[a][0], SCRVUV[b][1] = SCRVUV[a][1];
      if (!chain_curve(k)) break;
      kernel_msg(MSG_LOOP_OK);
      int error = 0;
      if (nloops() >= 2 && !nest(nloops(), nloops() - 1, error)) {
        if (error == MSG_NESTING) kernel_bell();
        kernel_msg(error);
        drop_last_loop();
        break;
      }
    }
    kernel_msg(MSG_LOOP_COUNT, std::to_string(nloops()).c_str());
  }
}

}  // namespace

void LOOPNEST(const int& i, const int& j, const std::vector<std::array<float, 2>>& puv, const std::vector<int>& lend,
              int& rel) {
  auto span = [&](int k, int& a, int& b) {
    a = k > 1 ? lend[std::size_t(k - 2)] : 0;
    b = lend[std::size_t(k - 1)];
  };
  auto outside_count = [&](int of, int against) {
    int a = 0, b = 0, c = 0, d = 0;
    span(against, a, b);
    span(of, c, d);
    std::vector<float> x, y, work(std::size_t(b - a + 2));
    for (int k = a; k < b; ++k) x.push_back(puv[std::size_t(k)][0]), y.push_back(puv[std::size_t(k)][1]);
    int outside = 0;
    const int n = int(x.size());
    for (int k = c; k < d; ++k) {
      int count = 0, pos = 0;
      POLYXCROSS(x.data(), y.data(), n, puv[std::size_t(k)][0], puv[std::size_t(k)][1], work.data(), count, pos);
      outside += pos == 0 ? 1 : 0;
    }
    return std::pair<int, int>(outside, d - c);
  };
  const auto [c1, nj] = outside_count(j, i);
  if (c1 == 0) {
    rel = 0;
    return;
  }
  if (c1 < nj) {
    rel = 1;
    return;
  }
  rel = -1;
  const auto [c2, ni] = outside_count(i, j);
  if (c2 == ni) rel = 3;
  if (c2 == 0) rel = 2;
}

void trim_common_end(const std::vector<int>& parts) {
  end_highlight();
  IDRAW = -1;
  redraw_changed_parts(parts);
  redraw_graphics();
  IHILITE = 0;
}

void trim_cancel_run(const std::vector<TrimHistory>& hist, const std::vector<int>& parts) {
  for (const TrimHistory& h : hist) SURFREC[h.made][1] = 0;
  for (std::size_t k = 0; k < hist.size(); ++k) {
    bool made_here = false;
    for (std::size_t j = 0; j < hist.size(); ++j) made_here = made_here || hist[j].made == hist[k].src;
    if (!made_here) SURFREC[hist[k].src][1] = hist[k].part;
  }
  COMPACTSRFEL();
  trim_common_end(parts);
}

void TRIMSURF() {
  begin_highlight();
  IHILITE = 1;
  reset_surf_curves();
  RUN = Run{};
  for (;;) {
    kernel_msg(MSG_PICK_SURFACE);
    const int answer = menu(40019, 0);
    if (answer == -3) return cancel_run();
    if (answer == -1 || answer == -2) {
      // Undone copies are compacted away too.
      if (RUN.made > 0) COMPACTSRFEL();
      return common_end();
    }
    if (answer == 2) {
      end_highlight();
      undo_trim();
      begin_highlight();
      redraw_graphics();
      continue;
    }
    const int s = surf_cmd_pick_surface();
    if (s < 1) continue;
    if (SURFREC[s][2] != 1) {
      bell_msg(MSG_NOT_NURBS);
      kernel_msg(MSG_NOT_NURBS2);
      return early_exit();
    }
    if (!surf_cmd_part_usable(s)) continue;
    const int part = SURFREC[s][1];
    if (std::find(RUN.parts.begin(), RUN.parts.end(), part) == RUN.parts.end()) RUN.parts.push_back(part);
    LOADCURSURF(s);
    RUN.surf = s;
    const CurSurf& c = CURSURF;
    RUN.tol = std::hypot((c.umax - c.umin) / float(trim_grid_count(c.n)), (c.vmax - c.vmin) / float(trim_grid_count(c.m)));
    reset_loops();
    Next next = Next::Stay;
    if (NLINE < 1) {
      kernel_msg(MSG_NO_LINES);
    } else {
      next = line_stage();
    }
    if (next == Next::Stay) next = loop_stage();
    if (next == Next::End) return;
  }
}

void TRIMSURFCMD() {
  if (NSURF < 1) {
    bell_msg(MSG_NO_SURFACE);
    return;
  }
  lock_menus_f(0);
  TRIMSURF();
  lock_menus_f(1);
  kernel_msg(MSG_READY);
}

void SFTRIM() { TRIMSURFCMD(); }
