#include "geometry/surf_holes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "base/menus.h"
#include "base/questions.h"
#include "edit/kernel_messages.h"
#include "edit/kernel_neighbours.h"
#include "geometry/bdy_cut.h"
#include "geometry/line_surface.h"
#include "geometry/nurbs_eval.h"
#include "geometry/surf_cmd_common.h"
#include "geometry/surf_curves.h"
#include "geometry/surf_curves_isec.h"
#include "geometry/surf_param_loops.h"
#include "geometry/surf_project.h"
#include "geometry/surf_rebuild.h"
#include "geometry/surf_small_services.h"
#include "geometry/surface_draw.h"
#include "geometry/surface_pick.h"
#include "geometry/surface_points.h"
#include "graphics/model_display.h"
#include "graphics/overlays.h"
#include "graphics/pen.h"
#include "graphics/primitives.h"
#include "graphics/scene.h"
#include "graphics/view_state.h"
#include "model/kernel_utils.h"
#include "model/store.h"

namespace {

enum : int {
  MSG_NO_SURFACE = 100161,
  MSG_READY = 100226,
  MSG_TABLE_FULL = 101013,
  MSG_POOL_FULL = 102316,
  MSG_NOTHING_TO_UNDO = 102586,
  MSG_STORE_CURVES = 102884,
  MSG_STORE_POINTS = 102864,
  MSG_NO_CURVE_NEAR = 102910,
  MSG_PICK_SURFACE = 102911,
  MSG_NOT_TRIMMED = 102912,
  MSG_SURFACE_MENU = 102913,
  MSG_NO_HOLES = 102914,
  MSG_SIZE = 102922,
  MSG_ALL_REMOVED_COUNT = 102925,
  MSG_ADDED_BY_SIZE = 102929,
  MSG_TOO_MANY_HOLES = 102940,
  MSG_TOO_MANY_HOLE_PTS = 102941,
  MSG_NO_HOLE = 102942,
  MSG_PICK_HOLES = 102943,
  MSG_NONE_SELECTED = 102945,
  MSG_ALREADY_SELECTED = 102946,
  MSG_ALL_HOLES_GONE = 102947,
};

struct UndoRecord {
  int old_s, part, new_s;
};

// The state of one run of the command.
struct Run {
  std::vector<UndoRecord> undo;
  int made = 0;  // surfaces created in the run, undone ones included
  std::vector<int> parts;
  int saved9 = 0;
};
Run RUN;

enum class Next { Main, End };

void bell_msg(int number, const char* arg = "") {
  kernel_bell();
  kernel_msg(number, arg);
}

int menu(int number, int second = 0) { return surf_cmd_menu(number, second); }
bool pick_position() { return surf_cmd_pick_position(); }

void add_part(int part) {
  if (std::find(RUN.parts.begin(), RUN.parts.end(), part) == RUN.parts.end()) RUN.parts.push_back(part);
}

void redraw_parts(const std::vector<int>& parts) {
  IHILPRT = 1;
  for (int p : parts) {
    const int rebuild = 2;
    if (p > 0) DRAWPART(p, rebuild);
  }
  IHILPRT = -1;
}

void common_end() {
  end_highlight();
  redraw_graphics();
  IHILITE = 0;
  lock_menus_f(1);
  kernel_msg(MSG_READY);
}

void finish() {
  close_highlight();
  // Undone copies are compacted away too.
  if (RUN.made > 0) {
    COMPACTSRFEL();
    redraw_parts(RUN.parts);
  }
  open_highlight();
  common_end();
}

void cancel() {
  for (const UndoRecord& r : RUN.undo) SURFREC[r.new_s][1] = 0;
  for (std::size_t k = 0; k < RUN.undo.size(); ++k) {
    bool made_here = false;
    for (std::size_t j = 0; j < k; ++j) made_here = made_here || RUN.undo[j].new_s == RUN.undo[k].old_s;
    if (!made_here) SURFREC[RUN.undo[k].old_s][1] = RUN.undo[k].part;
  }
  COMPACTSRFEL();
  redraw_parts(RUN.parts);
  common_end();
}

// The undo records after a compaction of the surface tables: renumbered,
// and dropped when their old surface is gone (its new surface then stays).
void remap_undo_records() {
  std::vector<UndoRecord> kept;
  for (UndoRecord r : RUN.undo) {
    const int o = r.old_s >= 1 && r.old_s <= SURF_SLOTS ? SURFMAP[r.old_s] : 0;
    const int n = r.new_s >= 1 && r.new_s <= SURF_SLOTS ? SURFMAP[r.new_s] : 0;
    if (o < 1 || n < 1) continue;
    kept.push_back({o, r.part, n});
  }
  RUN.undo = kept;
}

void undo_last() {
  if (RUN.undo.empty()) {
    bell_msg(MSG_NOTHING_TO_UNDO);
    return;
  }
  const UndoRecord r = RUN.undo.back();
  RUN.undo.pop_back();
  SURFREC[r.old_s][1] = r.part;
  swap_surf_drawing(r.new_s, r.old_s);
}

void draw_curve(int k, int colour_part) {
  int a = 0, b = 0;
  scrv_span(k, a, b);
  if (b < a) return;
  SETPARTCOLOR(colour_part);
  DRAWPOLYLINE(SCRVXYZ + 1, a, b);
  redraw_graphics();
}

// Appends the parameter loops of entries from..to of s as store curves.
// false (nothing copied) when the store would overflow.
bool loops_to_store(int s, int from, int to, int curves_msg, int points_msg) {
  int npts = 0;
  for (int e = from; e <= to; ++e) {
    int a = 0, b = 0;
    loop_entry_span(s, e, a, b);
    npts += std::max(0, b - a + 1);
  }
  if (NSCRV + (to - from + 1) > MAXSCRV) {
    bell_msg(curves_msg);
    return false;
  }
  if (NSCRVPT + npts > MAXSCRVPT) {
    bell_msg(points_msg);
    return false;
  }
  for (int e = from; e <= to; ++e) {
    int a = 0, b = 0;
    loop_entry_span(s, e, a, b);
    for (int k = a; k <= b; ++k) {
      ++NSCRVPT;
      SCRVUV[NSCRVPT][0] = SLPXYZ.v[k][0];
      SCRVUV[NSCRVPT][1] = SLPXYZ.v[k][1];
      const int one = 1, none = -1;
      SURFPTSUV(s, one, SLPXYZ.v[k][0], SLPXYZ.v[k][1], none, SCRVXYZ[NSCRVPT]);
    }
    ++NSCRV;
    SCRVREC[NSCRV][0] = s;
    SCRVREC[NSCRV][1] = NSCRVPT;
  }
  return true;
}

// Loop entries of s: the first parameter entry and the first parameter
// entry of a hole (hole h is parameter entry hole0 + h).
void entry_layout(int s, int& k, bool& odd) {
  const int n = SURFREC[s][6];
  odd = n % 2 == 1;
  k = odd ? (n - 1) / 2 : n / 2;
}

}  // namespace

float loop_span_size(int s, int e) {
  int a = 0, b = 0;
  loop_entry_span(s, e, a, b);
  float best = 0;
  for (int i = a; i <= b; ++i)
    for (int j = i + 1; j <= b; ++j) {
      float d = 0;
      DIST3D(SLPXYZ.v[i], SLPXYZ.v[j], d);
      best = std::max(best, d);
    }
  return best;
}

void HOLESTOSCRV(const int& s, int& first, int& last) {
  const int n0 = NSCRV;
  if (s < 1) {
    last = n0, first = n0 + 1;
    return;
  }
  const int n = SURFREC[s][6];
  first = n0 + 1, last = n0;
  if (SURFREC[s][9] < 1 || n <= 2) return;
  LOADCURSURF(s);
  bool ok = false;
  if (n % 2 == 0) {
    ok = loops_to_store(s, n / 2 + 1, n, MSG_STORE_CURVES, MSG_STORE_POINTS);
    first = n0 + 2;
  } else {
    ok = loops_to_store(s, (n + 1) / 2 + 1, n, MSG_STORE_CURVES, MSG_STORE_POINTS);
    first = n0 + 1;
  }
  if (!ok) {
    kernel_msg(MSG_NO_HOLE);
    redraw_graphics();
    last = n0;
    return;
  }
  last = NSCRV;
}

void PICKSCRV(const int& s, const float (*xyz)[3], const int (*rec)[2], const int& n, const float& x,
              const float& y, int& sel) {
  sel = 0;
  float best = 100000.0f;
  const float stop = (VIEWWIN[1] - VIEWWIN[0]) / 500.0f;
  if (n < 1) {
    kernel_bell();
    std::printf("NO CURVE ON THE SURFACES DEFINED\n");
    std::fflush(stdout);
    return;
  }
  for (int i = 1; i <= n; ++i) {
    if (rec[i][0] != s) continue;
    for (int k = rec[i - 1][1] + 1; k < rec[i][1]; ++k) {
      const float d = pick_segment_distance(x, y, view_plane(xyz[k], 0), view_plane(xyz[k], 1),
                                            view_plane(xyz[k + 1], 0), view_plane(xyz[k + 1], 1));
      if (d < 0) continue;
      if (d <= best) {
        best = d, sel = i;
        if (d < stop) goto found;
      }
    }
  }
  if (sel == 0) {
    bell_msg(MSG_NO_CURVE_NEAR);
    return;
  }
found:
  draw_curve(sel, GATTR[1545]);
}

namespace {

// The new surface of a hole-mode step or a boundary cut: outer loops as
// given (no parameter outer loop when uv_outer is empty), the kept loops of
// the chain as holes. Returns End when the command ended.
Next make_new_surface(int s, const LoopPts& outer, const LoopPts& uv_outer, const std::vector<LoopPts>& kept_xyz,
                      const std::vector<LoopPts>& kept_uv) {
  const int K = int(kept_xyz.size());
  if (K == 0) kernel_msg(MSG_ALL_HOLES_GONE);
  if (SURFREC[s][2] != 1) return Next::Main;
  std::vector<LoopPts> loops;
  loops.push_back(outer);
  for (const LoopPts& l : kept_xyz) loops.push_back(l);
  if (!uv_outer.empty()) loops.push_back(uv_outer);
  for (const LoopPts& l : kept_uv) loops.push_back(l);
  const int word7 = int(loops.size());
  int status = 0;
  const int n = append_surf_copy(s, loops, RUN.saved9, word7 != 1 ? 1 : 0, status);
  if (status == 1) {
    bell_msg(MSG_TABLE_FULL);
    COMPACTSRFEL();
    remap_undo_records();
    finish();
    return Next::End;
  }
  if (status == 2) {
    bell_msg(MSG_POOL_FULL);
    finish();
    return Next::End;
  }
  SURFREC[s][8] = RUN.saved9;
  RUN.undo.push_back({s, SURFREC[s][1], n});
  ++RUN.made;
  swap_surf_drawing(s, n);
  return Next::Main;
}

// The kept-loop chain of the store curves not listed in `removed`.
void kept_chain(const std::vector<int>& removed, std::vector<LoopPts>& xyz, std::vector<LoopPts>& uv) {
  xyz.clear(), uv.clear();
  for (int k = 1; k <= NSCRV; ++k) {
    if (std::find(removed.begin(), removed.end(), k) != removed.end()) continue;
    LoopPts lx, lu;
    store_curve_loop(k, lx, lu);
    xyz.push_back(lx), uv.push_back(lu);
  }
}

// The size dialog: 1 applied (size set), 2 back, 3 cancel.
int ask_size(float& size) {
  kernel_msg(MSG_SIZE);
  static const char title[] = "SIZE CRITERION OF HOLE";
  static const char labels[] = "SIZE:";
  const int types[1] = {1};
  int ints[1] = {0};
  float values[1] = {1.0f};
  char texts[32] = {};
  int result = 3;
  ask_values_f(title, int(sizeof title - 1), labels, 5, 1, ints, values, texts, 24, types, result);
  size = values[0];
  return result;
}

Next hole_mode(int s) {
  const int part = SURFREC[s][1];
  if (SURFREC[s][9] < 1 || SURFREC[s][6] < 3) {
    bell_msg(MSG_NO_HOLES);
    reset_highlight();
    int n = s;
    const int zero = 0, mode = 2;
    DRAWSURF(n, zero, zero, part, mode);
    redraw_graphics();
    return Next::Main;
  }
  LOADCURSURF(s);
  int k = 0;
  bool odd = false;
  entry_layout(s, k, odd);
  const int n = SURFREC[s][6];
  // Hole h is model entry h + 1 and parameter entry n - holes + h.
  const int holes = odd ? k : k - 1;
  if (holes > 0) loops_to_store(s, n - holes + 1, n, MSG_TOO_MANY_HOLES, MSG_TOO_MANY_HOLE_PTS);
  if (NSCRV == 0) {
    kernel_msg(MSG_NO_HOLE);
    reset_highlight();
    return Next::Main;
  }
  kernel_msg(MSG_PICK_HOLES);
  std::vector<int> selected;
  auto select = [&](int h) {
    draw_curve(h, part);
    selected.push_back(h);
  };
  for (;;) {
    const int answer = menu(1100990, selected.empty() ? 0 : 1);
    if (answer == 2) {
      if (selected.empty()) {
        bell_msg(MSG_NONE_SELECTED);
        continue;
      }
      draw_curve(selected.back(), GATTR[1545]);
      selected.pop_back();
      continue;
    }
    if (answer == -3) {
      COMPACTSRFEL();
      remap_undo_records();
      finish();
      return Next::End;
    }
    if (answer == -2 || answer == -1 || answer == 4) {
      if (answer != 4 && selected.empty()) {
        reset_highlight();
        return Next::Main;
      }
      std::vector<int> removed = selected;
      if (answer == 4)
        for (int h = 1; h <= NSCRV; ++h) removed.push_back(h);
      std::vector<LoopPts> kx, ku;
      kept_chain(removed, kx, ku);
      const LoopPts outer = surf_loop_entry(s, 1);
      const LoopPts uv_outer = odd ? LoopPts{} : surf_loop_entry(s, k + 1);
      return make_new_surface(s, outer, uv_outer, kx, ku);
    }
    if (answer == 3) {
      float size = 0;
      const int r = ask_size(size);
      if (r == 3) {
        cancel();
        return Next::End;
      }
      if (r != 1) continue;
      int added = 0;
      for (int h = 1; h <= holes; ++h) {
        if (loop_span_size(s, h + 1) > size) continue;
        if (std::find(selected.begin(), selected.end(), h) != selected.end()) continue;
        select(h);
        ++added;
      }
      kernel_msg(MSG_ADDED_BY_SIZE, std::to_string(added).c_str());
      continue;
    }
    if (!pick_position()) continue;
    int sel = 0;
    PICKSCRV(s, SCRVXYZ, SCRVREC, NSCRV, PICKXY[0], PICKXY[1], sel);
    if (sel < 1) continue;
    if (std::find(selected.begin(), selected.end(), sel) != selected.end()) {
      bell_msg(MSG_ALREADY_SELECTED);
      continue;
    }
    select(sel);
  }
}

// Rewrites the loop tables surface by surface, each keeping the entries
// keep() marks.
template <typename Keep>
void rewrite_loops(Keep keep) {
  std::vector<LoopPts> all;
  std::vector<std::pair<int, int>> counts;  // per surface: first loop index, count
  for (int s = 1; s <= NSURF; ++s) {
    const int n = SURFREC[s][6];
    std::vector<char> marks(std::size_t(n) + 1, 1);
    keep(s, marks);
    const int first = int(all.size());
    for (int e = 1; e <= n; ++e)
      if (marks[std::size_t(e)]) all.push_back(surf_loop_entry(s, e));
    counts.push_back({first, int(all.size()) - first});
  }
  SLOOP.n = 0, SLPXYZ.n = 0;
  for (int s = 1; s <= NSURF; ++s) {
    const auto [first, count] = counts[std::size_t(s - 1)];
    SURFREC[s][7] = SLOOP.n + 1;
    SURFREC[s][6] = count;
    for (int i = first; i < first + count; ++i) {
      for (const auto& p : all[std::size_t(i)]) {
        ++SLPXYZ.n;
        for (int d = 0; d < 3; ++d) SLPXYZ.v[SLPXYZ.n][d] = p[std::size_t(d)];
      }
      SLOOP.v[++SLOOP.n] = SLPXYZ.n;
    }
  }
}

void untrim_word(int s) {
  if (SURFREC[s][9] == 1)
    SURFREC[s][9] = 0;
  else if (SURFREC[s][9] == 10)
    SURFREC[s][9] = -10;
}

bool shown_surface(int s) {
  const int p = SURFREC[s][1];
  return p > 0 && p <= PART_SLOTS && PARTON[p] >= 1;
}

}  // namespace

int remove_small_holes(const int* flags, float size) {
  int removed = 0;
  rewrite_loops([&](int s, std::vector<char>& marks) {
    if (flags ? flags[s] != 1 : !shown_surface(s)) return;
    const int n = SURFREC[s][6];
    const bool odd = n % 2 == 1;
    const int k = odd ? (n - 1) / 2 : n / 2, holes = odd ? k : k - 1;
    int gone = 0;
    for (int h = 1; h <= holes; ++h) {
      if (loop_span_size(s, h + 1) > size) continue;
      marks[std::size_t(h + 1)] = 0;
      marks[std::size_t(n - holes + h)] = 0;
      gone += 2;
    }
    removed += gone / 2;
    if (odd && n > 2 && gone == n - 1) untrim_word(s);
  });
  return removed;
}

namespace {

Next all_surfaces() {
  for (;;) {
    for (int s = 1; s <= NSURF; ++s) {
      int n = -s;
      const int zero = 0, mode = 1;
      if (SURFREC[s][1] > 0) DRAWSURF(n, zero, zero, SURFREC[s][1], mode);
    }
    if (IDRAW == -1) redraw_graphics();
    kernel_msg(MSG_PICK_SURFACE);
    const int answer = menu(1000980);
    if (answer == -3) {
      cancel();
      return Next::End;
    }
    if (answer == -1) return Next::Main;
    // The size is asked before the tables are compacted, so that a cancel
    // there still finds every surface the run replaced.
    float size = 0;
    if (answer == 2) {
      const int r = ask_size(size);
      if (r == 3) {
        cancel();
        return Next::End;
      }
      if (r == 2) continue;
    }
    COMPACTSRFEL();
    remap_undo_records();
    if (answer == 2) {
      const int removed = remove_small_holes(nullptr, size);
      kernel_msg(MSG_ALL_REMOVED_COUNT, std::to_string(removed).c_str());
    } else {
      rewrite_loops([&](int s, std::vector<char>& marks) {
        if (!shown_surface(s)) return;
        const int n = SURFREC[s][6];
        for (int e = 2; e <= n; ++e) marks[std::size_t(e)] = 0;
        if (n % 2 == 0 && n >= 2)
          marks[std::size_t(n / 2 + 1)] = 1;
        else if (n % 2 == 1)
          untrim_word(s);
      });
    }
    for (int p = 1; p <= NPART; ++p) {
      const int rebuild = 2;
      DRAWPART(p, rebuild);
    }
    redraw_graphics();
    finish();
    return Next::End;
  }
}

}  // namespace

void REMOVEHOLE() {
  if (NSURF < 1) {
    bell_msg(MSG_NO_SURFACE);
    return;
  }
  lock_menus_f(0);
  begin_highlight();
  IHILITE = 1;
  RUN = Run{};
  IPICKST[0] = 1;
  reset_surf_curves();
  for (;;) {
    NSCRV = NSCRVPT = 0;
    kernel_msg(MSG_PICK_SURFACE);
    const int answer = menu(1000960);
    if (answer == -3) return cancel();
    if (answer == -2 || answer == -1) return finish();
    if (answer == 2) {
      if (all_surfaces() == Next::End) return;
      continue;
    }
    if (answer == 3) {
      undo_last();
      continue;
    }
    const int s = surf_cmd_pick_surface();
    if (s < 1) continue;
    if (SURFREC[s][9] < 1) {
      bell_msg(MSG_NOT_TRIMMED);
      reset_highlight();
      continue;
    }
    const int part = SURFREC[s][1];
    if (!surf_cmd_part_usable(s)) {
      int n = s;
      const int zero = 0, mode = 2;
      DRAWSURF(n, zero, zero, part, mode);
      redraw_graphics();
      continue;
    }
    add_part(part);
    RUN.saved9 = SURFREC[s][8];
    Next next = Next::Main;
    int status = 3;
    while (status == 3) {  // a cut left with fewer than two points asks again
      status = 0;
      kernel_msg(MSG_SURFACE_MENU);
      const int choice = menu(1100005);
      if (choice == -3) return cancel();
      if (choice == -1) return finish();
      if (choice == 1) {
        next = hole_mode(s);
        break;
      }
      BDYCUT(s, RUN.saved9, status);
      if (status == 2) {
        SURFREC[s][8] = RUN.saved9;
        redraw_graphics();
        COMPACTSRFEL();
        remap_undo_records();
        finish();
        return;
      }
      if (status == 1) {
        std::vector<LoopPts> kx, ku;
        LoopPts outer_xyz, outer_uv;
        bdy_cut_result(outer_xyz, outer_uv, kx, ku);
        next = make_new_surface(s, outer_xyz, outer_uv, kx, ku);
      }
    }
    if (next == Next::End) return;
  }
}

void SFREMHOLE() {
  REMOVEHOLE();
}
