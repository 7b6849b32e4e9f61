#include "geometry/line_chains.h"

#include <cstdlib>
#include <vector>

#include "geometry/geometry_base.h"
#include "geometry/line_respace.h"
#include "geometry/point_utils.h"
#include "graphics/model_display.h"
#include "graphics/node_draw.h"
#include "graphics/overlays.h"
#include "graphics/primitives.h"
#include "graphics/scene.h"
#include "model/lines.h"
#include "model/store.h"

namespace {

// The colour entry of the last part slot, used to draw in the background.
void scratch_colour(int value) { GATTR[PARTCAP] = value; }

void draw_line_in_part(int line, bool own_colour) {
  const int part = get_line_part(line);
  int first = 0, last = 0;
  if (get_line_pt_range(line, first, last) != 0 || last < first) return;
  open_struct(1000 + part);
  if (own_colour) SETPARTCOLOR(part);
  DRAWPOLYLINE(LINEXYZ, first, last);
  close_struct();
}

}  // namespace

int chain_lines(DynArray* lines, float* out) {
  const int n = get_dyn_array_count(lines);
  if (n < 1) return 0;
  std::vector<int> work;
  for (int i = 1; i < n; ++i) work.push_back(get_dyn_array_int(lines, i));
  std::vector<int> order{get_dyn_array_int(lines, 0)};
  float H[3], T[3];
  get_line_end_pts(order[0], H, T);
  while (!work.empty()) {
    double best = 1e10;
    int pick = -1, how = 0;
    for (std::size_t k = 0; k < work.size(); ++k) {
      float S[3], E[3];
      get_line_end_pts(work[k], S, E);
      const float d[4] = {calc_pt_distance(T, S), calc_pt_distance(T, E), calc_pt_distance(H, S),
                          calc_pt_distance(H, E)};
      for (int t = 0; t < 4; ++t)
        if (d[t] < best) best = d[t], pick = int(k), how = t;
    }
    // The rest have no end nearer than 1e10 (or none at all): left out.
    if (pick < 0) break;
    const int c = work[std::size_t(pick)];
    float S[3], E[3];
    get_line_end_pts(c, S, E);
    const bool reversed = how == 1 || how == 2;
    if (reversed) reverse_line(c);
    if (how <= 1) {
      order.push_back(c);
      for (int a = 0; a < 3; ++a) T[a] = reversed ? S[a] : E[a];
    } else {
      order.insert(order.begin(), c);
      for (int a = 0; a < 3; ++a) H[a] = reversed ? E[a] : S[a];
    }
    work.erase(work.begin() + pick);
  }
  int count = 0;
  for (int l : order) count += copy_line_pts(l, out + 3 * count);
  return count;
}

int redistribute_line_chain(DynArray* lines, int mode, double value, int del) {
  const int n = get_dyn_array_count(lines);
  if (n < 1) return 0;
  int total = 0;
  for (int i = 0; i < n; ++i) {
    const int l = get_dyn_array_int(lines, i);
    if (l < 1 || l > NLINE) return n;  // not a line of the store
    total += get_line_pt_count(l);
  }
  if (total <= 2) return n;
  std::vector<float> pts(std::size_t(total) * 3);
  const int m = chain_lines(lines, pts.data());
  const int ref = get_dyn_array_int(lines, n - 1);
  float* out = nullptr;
  const int k = redistribute_polyline(m, pts.data(), &out, ref, mode, value);
  if (k <= 0) return n;
  const int added = add_line(get_line_part(ref), k, out, 0);
  std::free(out);
  if (added > 0) {
    if (del)
      for (int i = 0; i < n; ++i) delete_line(get_dyn_array_int(lines, i), 0);
    clear_dyn_array(lines);
    append_dyn_array_int(lines, added);
  }
  return 1;
}

int snapshot_line_store(DynArray* pk, DynArray** xyz) {
  clear_dyn_array(pk);
  for (int c = 0; c < 3; ++c) clear_dyn_array(xyz[c]);
  for (int i = 1; i <= NLINE; ++i) append_dyn_array_int(pk, LINEPK[i]);
  for (int i = 1; i <= NLPT; ++i)
    for (int c = 0; c < 3; ++c) append_dyn_array_float(xyz[c], LINEXYZ[i][c]);
  return 0;
}

int restore_line_store(DynArray* pk, DynArray** xyz) {
  const int np = get_dyn_array_count(xyz[0]), nl = get_dyn_array_count(pk);
  if (np < 0 || np > LPT_SLOTS || nl < 0 || nl > LINE_SLOTS) return 0;
  NLPT = np;
  for (int i = 1; i <= np; ++i)
    for (int c = 0; c < 3; ++c) LINEXYZ[i][c] = get_dyn_array_float(xyz[c], i - 1);
  NLINE = nl;
  for (int i = 1; i <= nl; ++i) LINEPK[i] = get_dyn_array_int(pk, i - 1);
  return 0;
}

void erase_lines(const DynArray* lines) {
  const int n = get_dyn_array_count(lines);
  if (n < 1) return;
  end_highlight();
  scratch_colour(0);
  SETPARTCOLOR(PARTCAP);
  for (int i = 0; i < n; ++i) draw_line_in_part(get_dyn_array_int(lines, i), false);
  scratch_colour(15);
}

void show_lines(const DynArray* lines) {
  const int n = get_dyn_array_count(lines);
  if (n < 1) return;
  end_highlight();
  scratch_colour(15);
  for (int i = 0; i < n; ++i) draw_line_in_part(get_dyn_array_int(lines, i), true);
  RESETGATTR();
  begin_highlight();
  for (int i = 0; i < n; ++i) {
    const int l = get_dyn_array_int(lines, i);
    int first = 0, last = 0;
    if (get_line_pt_range(l, first, last) != 0 || last < first) continue;
    SETPARTCOLOR(get_line_part(l));
    DRAWLNDIR(LINEXYZ, first, last);
  }
  close_highlight();
  redraw_graphics();
  RESETGATTR();
  open_highlight();
  scratch_colour(15);
}
