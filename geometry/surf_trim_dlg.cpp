#include "geometry/surf_trim_dlg.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "base/messages.h"
#include "edit/kernel_messages.h"
#include "geometry/nurbs_eval.h"
#include "geometry/surf_cmd_common.h"
#include "geometry/surf_curves.h"
#include "geometry/surf_curves_isec.h"
#include "geometry/surf_holes.h"
#include "geometry/surf_project.h"
#include "geometry/surf_rebuild.h"
#include "geometry/surf_trim_cmd.h"
#include "geometry/surface_draw.h"
#include "geometry/surface_pick.h"
#include "edit/kernel_neighbours.h"
#include "geometry/surf_small_services.h"
#include "graphics/model_display.h"
#include "graphics/overlays.h"
#include "graphics/pen.h"
#include "graphics/primitives.h"
#include "graphics/scene.h"
#include "model/lines.h"
#include "model/picking.h"
#include "model/store.h"

void (*TRIMSURFDLGHOOK)(int&, int&, int&) = nullptr;

void xbtrimsurface(int& state, int& mode, int& answer) {
  if (TRIMSURFDLGHOOK) return TRIMSURFDLGHOOK(state, mode, answer);
  const char text[] = "Function xbtrimsurface is null";
  print_text_f(text, int(std::strlen(text)));
  kernel_bell();
  kernel_msg(100426);
}

namespace {

enum : int {
  MSG_NO_LINE = 100929,
  MSG_TABLE_FULL = 101013,
  MSG_LINE_TWICE = 101240,
  MSG_NOT_NURBS = 101579,
  MSG_POOL_FULL = 102316,
  MSG_NOT_NURBS2 = 102834,
  MSG_NO_TRIM_UNDO = 102835,
  MSG_INNER_DROPPED = 102838,
  MSG_OUTER_PROMPT = 102840,
  MSG_LOOP_OK = 102841,
  MSG_OUTSIDE = 102842,
  MSG_OUTER_OPEN = 102844,
  MSG_NO_UNDO = 102845,
  MSG_OWN_BOUNDARY = 102847,
  MSG_NO_CHAIN = 102849,
  MSG_NO_OUTER_POINT = 102854,
  MSG_INNER_PROMPT = 102855,
  MSG_CURVE_CLOSED = 102858,
  MSG_LINE_CLOSED = 102860,
  MSG_NO_INNER_UNDO = 102861,
  MSG_NO_LOOPS = 102862,
  MSG_STORE_POINTS = 102864,
  MSG_LEAVES = 102865,
  MSG_OVERLAPS = 102866,
  MSG_LOOP_COUNT = 102970,
  MSG_STORE_CURVES = 102884,
};

using P3 = std::array<float, 3>;
using P2 = std::array<float, 2>;

// One piece of the chain as it was added: where the chain stood before it
// and the line it came from (0: the curve tool).
struct Piece {
  int npt, nloop, line;
};

struct State {
  int surf = 0, state = 0, mode = 1;
  bool kept = false;
  std::vector<P3> xyz;  // chain points; the open chain follows the last loop end
  std::vector<P2> uv;
  std::vector<int> ends;
  std::vector<Piece> pieces;
  std::vector<float> pu, pv;  // the stage polygon
  std::vector<int> picked;
  std::vector<int> loop_line;  // per loop: its line (0 from the tool)
  std::vector<TrimHistory> hist;
  std::vector<int> parts;
  int made = 0;
  bool inner_added = false;  // the last inner-loop action added a loop
};
State S;

void bell_msg(int n, const char* arg = "") {
  kernel_bell();
  kernel_msg(n, arg);
}
int nloops() { return int(S.ends.size()); }
int loop_start(int k) { return k > 1 ? S.ends[std::size_t(k - 2)] : 0; }
int closed_points() { return S.ends.empty() ? 0 : S.ends.back(); }

void redraw_line(int l) {
  int first = 0, last = 0;
  get_line_pt_range(l, first, last);
  if (last < first) return;
  SETPARTCOLOR(LINEPK[l] % 1000);
  DRAWPOLYLINE(LINEXYZ, first, last);
}
void draw_loop(int k, int colour) {
  SETPARTCOLOR(colour);
  DRAWPOLYLINE(reinterpret_cast<const float(*)[3]>(S.xyz.data()), loop_start(k) + 1, S.ends[std::size_t(k - 1)]);
}
void draw_surface(int s, int colour) {
  int n = s;
  const int zero = 0, mode = 2;
  DRAWSURF(n, zero, zero, colour, mode);
}

void window_polygon() {
  const CurSurf& c = CURSURF;
  S.pu = {c.umin, c.umax, c.umax, c.umin, c.umin};
  S.pv = {c.vmin, c.vmin, c.vmax, c.vmax, c.vmin};
}
// The stage polygon through the chain's parameter points 1..n.
void chain_polygon(int n) {
  S.pu.clear(), S.pv.clear();
  for (int i = 0; i < n; ++i) S.pu.push_back(S.uv[std::size_t(i)][0]), S.pv.push_back(S.uv[std::size_t(i)][1]);
}

// Store curve k onto the chain (flag 1: a new chain); true when it closed
// a loop.
bool chain(int k, int first) { return chain_store_curve(k, first, S.xyz, S.uv, S.ends) == 2; }

// Closes the open chain by its first point and counts it as a loop.
void close_open_chain() {
  const int a = closed_points();
  if (int(S.xyz.size()) <= a) return;
  const P3 f = S.xyz[std::size_t(a)];
  const P2 fu = S.uv[std::size_t(a)];
  const P3& e = S.xyz.back();
  if (std::hypot(e[0] - f[0], e[1] - f[1], e[2] - f[2]) > 0.01f) S.xyz.push_back(f), S.uv.push_back(fu);
  S.ends.push_back(int(S.xyz.size()));
}

void cut_chain(const Piece& p) {
  S.xyz.resize(std::size_t(p.npt));
  S.uv.resize(std::size_t(p.npt));
  S.ends.resize(std::size_t(p.nloop));
}

// The picked line projected onto the surface inside the stage polygon, as
// the store's only curve; false (bell, 102842) when a point fails.
bool line_to_store(int l) {
  int first = 0, last = 0;
  get_line_pt_range(l, first, last);
  const int n = last - first + 1;
  if (n < 1) return false;
  if (n > MAXSCRVPT) {
    bell_msg(MSG_STORE_POINTS);
    return false;
  }
  std::vector<float> pts(3 * std::size_t(n)), out(3 * std::size_t(n)), ouv(2 * std::size_t(n));
  std::memcpy(pts.data(), LINEXYZ[first], pts.size() * sizeof(float));
  int status = 0;
  const int np = int(S.pu.size());
  PROJPTSINPOLY(S.surf, pts.data(), n, S.pu.data(), S.pv.data(), np, out.data(), ouv.data(), status);
  if (status == 1) {
    bell_msg(MSG_OUTSIDE);
    redraw_line(l);
    return false;
  }
  reset_surf_curves();
  NSCRV = 1, NSCRVPT = n;
  SCRVREC[0][1] = 0;
  SCRVREC[1][0] = S.surf, SCRVREC[1][1] = n;
  for (int i = 1; i <= n; ++i) {
    std::copy(&out[3 * std::size_t(i - 1)], &out[3 * std::size_t(i - 1)] + 3, SCRVXYZ[i]);
    SCRVUV[i][0] = ouv[2 * std::size_t(i - 1)], SCRVUV[i][1] = ouv[2 * std::size_t(i - 1) + 1];
  }
  return true;
}

// A line picked in the view; 0 after its message.
int pick_line() {
  if (!surf_cmd_pick_position()) return 0;
  int l = 0;
  PICKLINE(l, LINEPK, LINEXYZ, PICKXY[0], PICKXY[1]);
  if (l < 1) {
    bell_msg(MSG_NO_LINE);
    return 0;
  }
  if (!S.picked.empty() && S.picked.back() == l) {
    bell_msg(MSG_LINE_TWICE);
    return 0;
  }
  return l;
}

int inside(const std::vector<float>& x, const std::vector<float>& y, float u, float v) {
  std::vector<float> work(x.size() + 2);
  int count = 0, pos = 0;
  POLYXCROSS(x.data(), y.data(), int(x.size()), u, v, work.data(), count, pos);
  return pos;  // 1 inside, 0 outside, 2 on the boundary
}
void loop_polygon(int k, std::vector<float>& x, std::vector<float>& y) {
  x.clear(), y.clear();
  for (int i = loop_start(k); i < S.ends[std::size_t(k - 1)]; ++i)
    x.push_back(S.uv[std::size_t(i)][0]), y.push_back(S.uv[std::size_t(i)][1]);
}

// The test of the new loop NL against the stage polygon and the earlier
// inner loops; a rejected loop is erased and dropped.
bool test_inner_loop() {
  const int n = nloops();
  std::vector<float> nx, ny, kx, ky;
  loop_polygon(n, nx, ny);
  int error = 0;
  if (!S.kept)
    for (std::size_t i = 0; i < nx.size() && !error; ++i)
      if (inside(S.pu, S.pv, nx[i], ny[i]) == 0) error = MSG_LEAVES;
  for (int k = S.kept ? 1 : 2; k < n && !error; ++k) {
    loop_polygon(k, kx, ky);
    for (std::size_t i = 0; i < nx.size() && !error; ++i)
      if (inside(kx, ky, nx[i], ny[i]) == 1) error = MSG_OVERLAPS;
    for (std::size_t i = 0; i < kx.size() && !error; ++i)
      if (inside(nx, ny, kx[i], ky[i]) == 1) error = MSG_OVERLAPS;
  }
  if (!error) return true;
  bell_msg(error);
  draw_loop(n, 0);
  const int line = S.loop_line.back();
  if (line > 0) {
    redraw_line(line);
    S.picked.erase(std::find(S.picked.begin(), S.picked.end(), line));
  }
  S.loop_line.pop_back();
  S.xyz.resize(std::size_t(loop_start(n)));
  S.uv.resize(std::size_t(loop_start(n)));
  S.ends.pop_back();
  return false;
}

// An inner loop from store curve k: a new chain, closed by its first point
// when it does not close itself (message `closed_msg`), then tested.
void inner_loop_from_curve(int k, int line, int closed_msg) {
  if (!chain(k, 1)) {
    close_open_chain();
    kernel_msg(closed_msg);
  }
  S.loop_line.push_back(line);
  if (line > 0) S.picked.push_back(line);
  if (test_inner_loop()) {
    kernel_msg(MSG_LOOP_OK);
    draw_loop(nloops(), GATTR[1545]);
    S.inner_added = true;
  }
}

void outer_stage() {
  if (S.inner_added) {
    bell_msg(MSG_INNER_DROPPED);
    for (int k = 2; k <= nloops(); ++k) draw_loop(k, SURFREC[S.surf][1]);
  }
  S.inner_added = false;
  S.xyz.clear(), S.uv.clear(), S.ends.clear(), S.pieces.clear(), S.loop_line.clear();
  S.kept = false;
  window_polygon();
  int before = 0;
  for (;;) {
    kernel_msg(MSG_OUTER_PROMPT);
    const int answer = surf_cmd_menu(40020, 1);
    const int previous = before;
    before = answer;
    IPICKST[1] = 1;
    auto closed_loop = [&] {
      S.loop_line.push_back(S.pieces.empty() ? 0 : S.pieces.back().line);
      kernel_msg(MSG_LOOP_OK);
      chain_polygon(closed_points());
      S.state = 4;
    };
    if (answer == 1 || answer == -1) {
      draw_surface(S.surf, SURFREC[S.surf][1]);
      kernel_msg(MSG_OWN_BOUNDARY);
      S.kept = true;
      S.state = 4;
      return;
    }
    if (answer == 2) {
      const int l = pick_line();
      if (l < 1) continue;
      S.picked.push_back(l);
      if (!line_to_store(l)) continue;
      const Piece p{int(S.xyz.size()), nloops(), l};
      const bool first = int(S.xyz.size()) == closed_points();
      if (chain(1, first ? 1 : 0)) {
        S.pieces.push_back(p);
        closed_loop();
        return;
      }
      bell_msg(MSG_OUTER_OPEN);
      cut_chain(p);
      S.picked.pop_back();
      redraw_line(l);
      continue;
    }
    if (answer == 4) {
      if (S.xyz.empty() || S.pieces.empty()) {
        bell_msg(MSG_NO_UNDO);
        continue;
      }
      const Piece p = S.pieces.back();
      S.pieces.pop_back();
      cut_chain(p);
      if (previous == 2 && p.line > 0) {
        redraw_line(p.line);
        S.picked.erase(std::remove(S.picked.begin(), S.picked.end(), p.line), S.picked.end());
        NSCRV = NSCRVPT = 0;
      }
      continue;
    }
    if (answer == -2) {
      if (int(S.xyz.size()) <= closed_points()) {
        kernel_msg(MSG_NO_CHAIN);
        return;
      }
      close_open_chain();
      closed_loop();
      return;
    }
    if (answer == -3) {
      S.xyz.clear(), S.uv.clear(), S.ends.clear(), S.pieces.clear();
      if (SURFREC[S.surf][9] >= 1 && SURFREC[S.surf][6] > 2) reset_surf_curves();
      return;
    }
    // The curve tool (3), or a curve the store already holds.
    if (answer == 3) {
      reset_surf_curves();
      int ierr = 0, second = 0;
      SCRVTOOL(S.surf, ierr, second);
      if (ierr == 1 || NSCRV < 1) continue;
    } else if (NSCRV < 1) {
      continue;
    }
    const Piece p{int(S.xyz.size()), nloops(), 0};
    S.pieces.push_back(p);
    if (chain(NSCRV, int(S.xyz.size()) == closed_points() ? 1 : 0)) {
      closed_loop();
      return;
    }
  }
}

void inner_stage() {
  if (S.kept) {
    window_polygon();
  } else if (nloops() < 1) {
    bell_msg(MSG_NO_CHAIN);
    return;
  } else if (S.xyz.empty()) {
    bell_msg(MSG_NO_OUTER_POINT);
    return;
  } else {
    chain_polygon(int(S.xyz.size()));
  }
  const int nl0 = nloops(), np0 = int(S.xyz.size());
  const std::size_t picked0 = S.picked.size();
  bool undone = false;
  for (;;) {
    kernel_msg(MSG_INNER_PROMPT);
    const int answer = surf_cmd_menu(40021, 1);
    IPICKST[1] = 1;
    if (answer == 1) {
      const int l = pick_line();
      if (l < 1 || !line_to_store(l)) continue;
      inner_loop_from_curve(1, l, MSG_LINE_CLOSED);
      undone = false;
    } else if (answer == 2) {
      reset_surf_curves();
      int ierr = 0, second = 0;
      SCRVTOOL(S.surf, ierr, second);
      if (ierr == 1 || NSCRV < 1) continue;
      const int curves = NSCRV;
      for (int k = 1; k <= curves; ++k) inner_loop_from_curve(k, 0, MSG_CURVE_CLOSED);
      kernel_msg(MSG_LOOP_COUNT, std::to_string(nloops()).c_str());
      undone = false;
    } else if (answer == 3) {
      if (nloops() <= nl0 || undone) {
        kernel_bell();
        if (nloops() <= nl0) kernel_msg(MSG_NO_INNER_UNDO);
        continue;
      }
      const int n = nloops();
      draw_loop(n, 0);
      const int line = S.loop_line.back();
      if (line > 0) {
        redraw_line(line);
        S.picked.erase(std::remove(S.picked.begin(), S.picked.end(), line), S.picked.end());
      }
      S.loop_line.pop_back();
      S.xyz.resize(std::size_t(loop_start(n)));
      S.uv.resize(std::size_t(loop_start(n)));
      S.ends.pop_back();
      undone = true;
    } else if (answer == -1 || answer == -2) {
      for (std::size_t i = picked0; i < S.picked.size(); ++i) redraw_line(S.picked[i]);
      return;
    } else if (answer == -3) {
      for (int k = std::max(nl0, 1); k <= nloops(); ++k) draw_loop(k, 0);
      S.ends.resize(std::size_t(nl0));
      S.loop_line.resize(std::size_t(nl0));
      S.xyz.resize(std::size_t(np0));
      S.uv.resize(std::size_t(np0));
      S.picked.resize(picked0);
      S.inner_added = false;
      return;
    }
  }
}

LoopPts loop_xyz(int k) {
  LoopPts out;
  for (int i = loop_start(k); i < S.ends[std::size_t(k - 1)]; ++i) out.push_back(S.xyz[std::size_t(i)]);
  return out;
}
LoopPts loop_uv(int k) {
  LoopPts out;
  for (int i = loop_start(k); i < S.ends[std::size_t(k - 1)]; ++i)
    out.push_back({S.uv[std::size_t(i)][0], S.uv[std::size_t(i)][1], 0});
  return out;
}

// false when the routine ended.
bool build() {
  const int o = S.surf;
  if (nloops() < 1) {
    bell_msg(MSG_NO_LOOPS);
    return true;
  }
  const int entries = SURFREC[o][6];
  reset_surf_curves();
  if (SURFREC[o][9] >= 1 && entries >= 3) {
    int first = 0, last = 0;
    HOLESTOSCRV(o, first, last);
    const int holes = entries / 2 - (entries % 2 == 0 ? 1 : 0);
    if (holes > MAXSCRV) {
      bell_msg(MSG_STORE_CURVES);
      first = last + 1;
    } else if (first > last && holes > 0) {
      bell_msg(MSG_STORE_POINTS);
    }
    const int nl = nloops();
    std::vector<float> kx, ky;
    for (int c = first; c <= last; ++c) {
      int a = 0, b = 0;
      scrv_span(c, a, b);
      bool carry = true;
      for (int i = a; i <= b && carry; ++i) {
        const float u = SCRVUV[i][0], v = SCRVUV[i][1];
        if (!S.kept && inside(S.pu, S.pv, u, v) == 0) carry = false;
        for (int k = S.kept ? 1 : 2; k <= nl && carry; ++k) {
          loop_polygon(k, kx, ky);
          if (inside(kx, ky, u, v) == 1) carry = false;
        }
      }
      if (carry) {
        chain(c, 1);
        S.loop_line.push_back(0);
      }
    }
  }
  const int nl = nloops();
  std::vector<LoopPts> loops;
  const bool outer_uv = SURFREC[o][9] >= 1 && entries % 2 == 0;
  if (S.kept) loops.push_back(surf_loop_entry(o, 1));
  for (int k = 1; k <= nl; ++k) loops.push_back(loop_xyz(k));
  if (S.kept && outer_uv) loops.push_back(surf_loop_entry(o, entries / 2 + 1));
  for (int k = 1; k <= nl; ++k) loops.push_back(loop_uv(k));
  int status = 0;
  const int made = append_surf_copy(o, loops, SURFREC[o][8], 1, status);
  if (status != 0) {
    bell_msg(status == 1 ? MSG_TABLE_FULL : MSG_POOL_FULL);
    return false;
  }
  S.hist.push_back({o, SURFREC[o][1], made});
  ++S.made;
  if (S.mode == 1) {
    swap_surf_drawing(o, made);
  } else {
    swap_surf_drawing(0, made);
    draw_surface(o, SURFREC[o][1]);
  }
  redraw_graphics();
  S.state = 3;
  return true;
}

void undo_trim() {
  if (S.hist.empty()) {
    bell_msg(MSG_NO_TRIM_UNDO);
    return;
  }
  const TrimHistory h = S.hist.back();
  S.hist.pop_back();
  SURFREC[h.src][1] = h.part;
  swap_surf_drawing(h.made, h.src);
  S.state = 5;
}

// Steps 1-3 of a run: false when the routine ended.
bool choose_surface() {
  reset_surf_curves();
  IDRAW = 2;
  PICKXY[0] = PICKXY[1] = 0;
  const int s = surf_cmd_pick_surface();
  IDRAW = -1;
  if (s < 1) {
    end_highlight();
    redraw_graphics();
    return false;
  }
  if (SURFREC[s][2] != 1) {
    bell_msg(MSG_NOT_NURBS);
    kernel_msg(MSG_NOT_NURBS2);
    end_highlight();
    redraw_graphics();
    IHILITE = 0;
    return false;
  }
  if (!surf_cmd_part_usable(s)) return true;
  const int part = SURFREC[s][1];
  if (std::find(S.parts.begin(), S.parts.end(), part) == S.parts.end()) S.parts.push_back(part);
  draw_surface(s, 15);
  LOADCURSURF(s);
  S.surf = s;
  S.xyz.clear(), S.uv.clear(), S.ends.clear(), S.pieces.clear(), S.loop_line.clear(), S.picked.clear();
  S.kept = false, S.inner_added = false;
  S.state = 1;
  return true;
}

}  // namespace

void TRIMSURFDLG() {
  begin_highlight();
  IHILITE = 1;
  S = State{};
  if (!choose_surface()) return;
  for (;;) {
    int answer = -2;  // a dialog that gives no answer cancels
    xbtrimsurface(S.state, S.mode, answer);
    if (answer == 1) {
      if (!choose_surface()) return;
    } else if (answer == 3) {
      if (S.surf > 0) outer_stage();
    } else if (answer == 4) {
      if (S.surf > 0) inner_stage();
    } else if (answer == 5) {
      undo_trim();
    } else if (answer == 6) {
      if (S.surf > 0 && !build()) {
        end_highlight();
        redraw_graphics();
        IHILITE = 0;
        return;
      }
    } else if (answer == -1) {
      if (S.made > 0) COMPACTSRFEL();
      return trim_common_end(S.parts);
    } else {
      return trim_cancel_run(S.hist, S.parts);
    }
  }
}
