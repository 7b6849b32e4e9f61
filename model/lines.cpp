#include "model/lines.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "edit/edit_kernel_hooks.h"
#include "geometry/geometry_base.h"
#include "geometry/line_surface.h"
#include "model/lines_display.h"
#include "model/store.h"

namespace {

bool line_ok(int a) { return a >= 1 && a <= NLINE && a <= LINE_SLOTS; }
int last_pt(int a) { return IDIV1000(LINEPK[a]); }
int first_pt(int a) { return a == 1 ? 1 : IDIV1000(LINEPK[a - 1]) + 1; }

bool near(const float* p, const float* q) {
  double dx = double(p[0]) - q[0], dy = double(p[1]) - q[1], dz = double(p[2]) - q[2];
  return std::sqrt(dx * dx + dy * dy + dz * dz) < 1e-4;
}

}  // namespace

int get_line_part(int a) { return IMOD1000(LINEPK[a]); }
int get_line_part2(int a) { return IMOD1000(LINEPK[a]); }
void set_line_part(int a, int part) {
  if (part < 0 || part > LINE_PART_LIMIT) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", part);
    store_msg(109007, text);
    return;
  }
  int v = last_pt(a);
  LINEPK[a] = IPACK1000(v, part);
}
int get_line_id(int a) { return LINEID[a]; }

int find_line_by_id(int id) {
  for (int i = 1; i <= NLINE && i <= LINE_SLOTS; ++i)
    if (LINEID[i] == id) return i;
  return -1;
}

int set_line_count(int n) {
  if (n < 0) return -1;
  NLINE = n;
  return 1;
}
int get_line_pt_total() { return NLPT; }
int set_line_pt_total(int n) {
  if (n < 0) return -1;
  NLPT = n;
  return 1;
}
int get_line_pt_count(int a) { return last_pt(a) - first_pt(a) + 1; }

int get_line_pt_range(int a, int& first, int& last) {
  first = last = 0;
  if (a <= 0 || a > LINE_SLOTS) return -1;
  first = first_pt(a);
  last = last_pt(a);
  return 0;
}
int get_line_pt_range2(int a, int& first, int& last) { return get_line_pt_range(a, first, last); }

int get_line_pt_xyz(int i, float* out) {
  out[0] = out[1] = out[2] = 0.0f;
  if (i <= 0 || i > LPT_SLOTS) return -1;
  std::memcpy(out, LINEXYZ[i], sizeof LINEXYZ[i]);
  return 0;
}

void get_line_end_pts(int a, float* first, float* last) {
  std::memcpy(first, LINEXYZ[first_pt(a)], sizeof LINEXYZ[0]);
  std::memcpy(last, LINEXYZ[last_pt(a)], sizeof LINEXYZ[0]);
}

int copy_line_pts(int a, float* out) {
  if (!line_ok(a)) return 0;
  int f = first_pt(a), l = last_pt(a);
  if (l < f) return 0;
  std::memcpy(out, LINEXYZ[f], sizeof LINEXYZ[0] * std::size_t(l - f + 1));
  return l - f + 1;
}

int set_line_pts(int a, const float* points) {
  if (!line_ok(a)) return -1;
  int f = first_pt(a), l = last_pt(a);
  if (l >= f) std::memcpy(LINEXYZ[f], points, sizeof LINEXYZ[0] * std::size_t(l - f + 1));
  return 1;
}

int get_line_length(int a, float& length) {
  float sum = 0.0f;
  for (int i = first_pt(a); i < last_pt(a); ++i) {
    float dx = LINEXYZ[i + 1][0] - LINEXYZ[i][0], dy = LINEXYZ[i + 1][1] - LINEXYZ[i][1],
          dz = LINEXYZ[i + 1][2] - LINEXYZ[i][2];
    sum += std::sqrt(dx * dx + dy * dy + dz * dz);
  }
  length = sum;
  return 0;
}

void reverse_line(int a) {
  if (!line_ok(a)) return;
  int f = first_pt(a), l = last_pt(a);
  for (int k = 0; k <= (l - f) / 2; ++k) {
    float t[3];
    std::memcpy(t, LINEXYZ[f + k], sizeof t);
    std::memcpy(LINEXYZ[f + k], LINEXYZ[l - k], sizeof t);
    std::memcpy(LINEXYZ[l - k], t, sizeof t);
  }
}

int count_part_lines(int p) {
  if (p <= 0) return NLINE;
  int n = 0;
  for (int i = 1; i <= NLINE; ++i)
    if (IMOD1000(LINEPK[i]) == p) ++n;
  return n;
}

int list_part_lines(DynArray* list, int p) {
  if (!list || p <= 0) return -1;
  int n = 0;
  for (int i = 1; i <= NLINE; ++i)
    if (IMOD1000(LINEPK[i]) == p) {
      append_dyn_array_int(list, i);
      ++n;
    }
  return n;
}

int add_line(int p, int n, const float* points, int draw_mode) {
  if (n <= 0 || p <= 0 || p > NPART) return -1;
  // LINEPK holds last point x 1000 + part: part indices stop at 999.
  if (p > LINE_PART_LIMIT) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", p);
    store_msg(109007, text);
    return -1;
  }
  if (NLINE >= LINECAP || NLINE >= LINE_SLOTS) {
    int cap = LINECAP;
    const int one = 1;
    EXTLINE(one, cap);
    store_msg(102046, "");
    return -1;
  }
  if (NLPT + n >= LPTCAP || NLPT + n > LPT_SLOTS) {
    int cap = LPTCAP;
    EXTLINEPT(n, cap);
    store_msg(101985, "");
    return -1;
  }
  std::memcpy(LINEXYZ[NLPT + 1], points, sizeof LINEXYZ[0] * std::size_t(n));
  NLPT += n;
  ++NLINE;
  LINEID[NLINE] = ++MAXLID;
  int v = NLPT;
  LINEPK[NLINE] = IPACK1000(v, p);
  if (draw_mode > 0) draw_added_line(p, NLPT - n + 1, NLPT, draw_mode);
  return NLINE;
}

void delete_line(int a, int compact) {
  if (!line_ok(a)) return;
  set_line_part(a, 0);
  if (compact != 0) compact_lines();
}

void chain_part_lines(const int& a, int* out, int& count) {
  count = 0;
  if (!line_ok(a)) return;
  out[count++] = a;
  int part = IMOD1000(LINEPK[a]);
  std::vector<int> cand;
  for (int i = 1; i <= NLINE; ++i)
    if (i != a && IMOD1000(LINEPK[i]) == part) cand.push_back(i);
  float p[3], e[3];
  get_line_end_pts(a, p, e);
  // Forward from the end, then backward from the start.
  for (int dir = 0; dir < 2; ++dir) {
    float* tip = dir == 0 ? e : p;
    while (!near(p, e) && !cand.empty()) {
      bool attached = false;
      for (std::size_t c = 0; c < cand.size(); ++c) {
        float f[3], l[3];
        get_line_end_pts(cand[c], f, l);
        const float* next = nullptr;
        if (near(f, tip))
          next = l;
        else if (near(l, tip))
          next = f;
        if (!next) continue;
        out[count++] = cand[c];
        cand.erase(cand.begin() + std::ptrdiff_t(c));
        std::memcpy(tip, next, sizeof p);
        attached = true;
        break;
      }
      if (!attached) break;
    }
    if (near(p, e) || cand.empty()) break;
  }
}

void compact_lines() { COMPACTLINES(LINEPK, LINEXYZ, LINEID); }

// ---------------------------------------------------------------------------
// Interactive choices of one line.

#include "base/menus.h"
#include "base/messages.h"
#include "edit/kernel_neighbours.h"
#include "graphics/graphics.h"
#include "model/part_line_selection.h"
#include "model/picking.h"
#include "model/selection.h"
#include "model/selection_neighbours.h"

void select_one_line(int& line, int& status) {
  const int lock = 0, unlock = 1;
  lock_menus_f(lock);
  const int saved = IDRAW;
  IDRAW = 2;
  std::vector<int> list(std::size_t(NLINE > 0 ? NLINE : 0) + 1, 0);
  int count = 0;
  SELLINESDB(count, list.data());
  IDRAW = saved;
  redraw_graphics();
  lock_menus_f(unlock);
  line = -1;
  status = 0;
  if (count == 1 && list[0] > 0) {
    line = list[0];
    status = 1;
  } else if (count > 1) {
    sel_msg(101097, "");
    status = 2;
  } else {
    sel_msg(100929, "");
  }
}

namespace {

// The menu of pick_line_point_menu and what its answer leads to; returns
// the status.
int pick_line_point_answer(int& line, int& value) {
  const int menu = 40036;
  int answer = 1;
  draw_menu_f(menu, answer);
  switch (answer) {
    case 1: {
      if (std::fabs(PICKXY[0]) < 1e-6f && std::fabs(PICKXY[1]) < 1e-6f) {
        // No position picked yet: let the user pick one.
        const int select = 39;
        int pick = 1;
        draw_menu_f(select, pick);
        if (pick == -1) return 0;
      }
      int point = 0;
      PICKLNPT(line, point, PICKXY[0], PICKXY[1]);
      value = point;
      return line > 0 ? 1 : -2;
    }
    case 2: {
      int added = 0;
      MAKELINE(added);
      if (!added) return -2;
      line = NLINE;
      value = NLPT;
      return 2;
    }
    case 3:
      return -1;
    default:
      return 0;
  }
}

}  // namespace

void pick_line_point_menu(int& line, int& value, int& status) {
  // While the menu waits for a pick in the view, words 2 and 3 of the pick
  // state are 0 (the menu's second and third buttons are off); every way
  // out sets them back.
  IPICKST[1] = IPICKST[2] = 0;
  status = pick_line_point_answer(line, value);
  IPICKST[1] = IPICKST[2] = 1;
}
