#include "edit/element_filters.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "edit/active_window.h"
#include "edit/feature_angle.h"
#include "edit/kernel_messages.h"
#include "edit/kernel_neighbours.h"
#include "edit/selection_services.h"
#include "graphics/graphics.h"
#include "model/store.h"

const char ELKINDNAME[33][9] = {
    "        ", "BEAM    ", "R. BODY ", "PLOTEL  ", "PLATE   ", "SOLID   ", "CELAS2  ",
    "SPR/DAMP", "SPOTWELD", "MASS    ", "CORD2R  ", "CBEAM   ", "CROD    ", "CTUBE   ",
    "SURFACE ", "CQUAD8  ", "RBE3    ", "        ", "        ", "        ", "        ",
    "P.RUNNER", "C.RUNNER", "H.RUNNER", "CONNECTR", "CHANNEL ", "        ", "        ",
    "        ", "        ", "        ", "TH.SHELL", "JOINT   "};

const char* elem_kind_name(int code) { return ELKINDNAME[code >= 1 && code <= 32 ? code : 0]; }

namespace {

constexpr int W_ID = 0;
constexpr int W_WORD2 = 1;
constexpr int W_NODE1 = 2;

int elem_type(int e) { return ELTYPE(ELCODE[e]); }
int elem_part(int e) { return ELPART(ELCODE[e]); }
bool is_continuation(int e) { return ELBYTE4(ELCODE[e]) != 0; }
bool has_continuations(int type) {
  return type == ELT_NODALRB || type == ELT_MASS || type == ELT_RBE3;
}
bool part_shown(int p) { return p >= 1 && p <= PART_SLOTS && PARTON[p] > 0; }
bool filtered(int e) { return EDITVIEW.elem_type_filtered(elem_type(e)) == 1; }

int node_count(int e) {
  int n = ELNNODE(ELCODE[e]);
  return n < 0 ? 0 : (n > ELEMREC_WORDS - 2 ? ELEMREC_WORDS - 2 : n);
}

// The active-window test of the filters: all nodes inside while it is on.
bool in_active_window(int e) {
  if (CLIPON != 1) return true;
  int result = -1;
  NODESINCLIP(node_count(e), ELEMREC[e] + W_NODE1, result);
  return result == 1;
}

// A selection pass: the highlight colour for mode 1, batch drawing.
struct Pass {
  int mode;
  int* list;
  int& n;
  Pass(int m, int* l, int& count) : mode(m), list(l), n(count) {
    n = 0;
    IDRAW = 1;
    if (mode == 1) EDITVIEW.set_part_colour(PARTCAP);
  }
  void draw(int e) const {
    if (is_continuation(e)) return;
    if (mode != 1) EDITVIEW.set_part_colour(elem_part(e));
    EDITVIEW.draw_elem_outline(e);
  }
  void add(int e) {
    list[n++] = e;
    draw(e);
  }
  // Appends e and its continuation records; the number of those records.
  int add_with_continuations(int e) {
    add(e);
    if (!has_continuations(elem_type(e))) return 0;
    int k = ELEMREC[e][W_WORD2];
    int added = 0;
    for (int j = 1; j <= k && e + j <= NELEM && is_continuation(e + j); ++j, ++added)
      list[n++] = e + j;
    return added;
  }
  static void finish() {
    IDRAW = -1;
    redraw_graphics();
  }
};

void count_msg(int number, int count) {
  char text[64];
  std::snprintf(text, sizeof text, "%6d", count);
  kernel_msg(number, text);
}

void count_name_msg(int number, int count, const char* name) {
  char text[64];
  std::snprintf(text, sizeof text, "%6d,%-8.8s", count, name);
  kernel_msg(number, text);
}

std::string part_name(int p) {
  std::string s(PARTNAME[p], PARTNAME_LEN);
  for (char& ch : s)
    if (ch == '\0') ch = ' ';
  return s;
}

// Elements of shown parts whose nodes all pass `inside`, with their
// continuation records; continuation records met on their own are skipped.
template <typename Inside>
void select_enclosed(Pass& pass, Inside inside) {
  for (int e = 1; e <= NELEM; ++e) {
    if (is_continuation(e) || !part_shown(elem_part(e)) || !in_active_window(e)) continue;
    if (elem_type(e) > ELT_LASTGEOM) continue;
    int nn = node_count(e);
    if (nn == 0) continue;
    bool all = true;
    for (int i = 0; i < nn && all; ++i) {
      int a = ELEMREC[e][W_NODE1 + i];
      all = a >= 1 && a <= NNODE && inside(a);
    }
    if (all) e += pass.add_with_continuations(e);
  }
}

}  // namespace

void SELLINESM(int& n, int* list) { n = EDITVIEW.select_lines(list); }

void SELSURFSM(int& n, int* list) { n = EDITVIEW.select_surfs(list, 1); }

void PICKELEMM(const float& x, const float& y, int& elem) { elem = EDITVIEW.pick_elem(x, y, 1); }

void SELELEMSHL() {
  std::vector<int> list(std::size_t(ELEM_SLOTS) + 1);
  int count = 0;
  begin_highlight();
  SELELEMS(count, list.data());
  end_highlight();
}

void PICKELEMHL(const int& mode, int& found, int& elem, const float& x, const float& y,
                int& eid) {
  found = 0;
  int e = EDITVIEW.pick_elem(x, y, 0);
  if (e <= 0 || e > NELEM) {
    eid = 0;
    return;
  }
  if (elem_type(e) > ELT_LASTGEOM) return;
  found = 1;
  elem = e;
  EDITVIEW.set_part_colour(mode == 1 ? PARTCAP : elem_part(e));
  EDITVIEW.draw_elem_outline(e);
  redraw_graphics();
  eid = ELEMREC[e][W_ID];
}

void SELBYANGLE(const int& mode, int& n, int* list, const float& x, const float& y,
                const float& angle) {
  n = 0;
  int seed = EDITVIEW.pick_elem(x, y, 0);
  if (seed <= 0 || seed > NELEM || elem_type(seed) != ELT_SHELL) return;
  select_elems_by_angle(seed, angle, list, n);
  if (n <= 0) return;
  int count = n;
  Pass pass(mode, list, n);
  for (int i = 0; i < count; ++i) pass.draw(list[i]);
  n = count;
  Pass::finish();
}

void SELELBYSURF(const int& mode, int& n, int* list, const float& x, const float& y) {
  n = 0;
  if (NSURF <= 0) {
    kernel_msg(100161);
    return;
  }
  Pass pass(1, list, n);
  pass.mode = mode;
  int s = EDITVIEW.pick_surf(x, y);
  if (s <= 0 || s > NSURF) {
    IDRAW = -1;
    return;
  }
  for (int e = 1; e <= NELEM; ++e) {
    // Word 2 holds a surface only for elements that have no continuation
    // records.
    int t = elem_type(e);
    if (has_continuations(t) || is_continuation(e) || !part_shown(elem_part(e))) continue;
    int w = ELEMREC[e][W_WORD2];
    if (w < 1 || w > NSURF || filtered(e) || w != s) continue;
    pass.add(e);
  }
  Pass::finish();
  count_msg(101996, n);
}

void SELELBYBOX(const int& mode, int& n, int* list) {
  n = 0;
  float xa = 100000.0f, xb = -100000.0f, ya = 100000.0f, yb = -100000.0f;
  if (mode == 1) EDITVIEW.set_part_colour(PARTCAP);
  if (EDITVIEW.ask_screen_box(xa, xb, ya, yb) == -1) {
    kernel_msg(101989);
    return;
  }
  const float* X = VIEWAXES[0];
  const float* Y = VIEWAXES[1];
  Pass pass(mode, list, n);
  select_enclosed(pass, [&](int a) {
    const float* p = NODXYZ[a];
    float x = X[0] * p[0] + X[1] * p[1] + X[2] * p[2];
    float y = Y[0] * p[0] + Y[1] * p[1] + Y[2] * p[2];
    return xa <= x && x <= xb && ya <= y && y <= yb;
  });
  Pass::finish();
  count_msg(101998, n);
}

void SELELBYPOLY(const int& mode, int& n, int* list, int& status) {
  n = 0;
  status = EDITVIEW.pick_polygon();
  if (status == -1) return;
  Pass pass(mode, list, n);
  select_enclosed(pass, [](int a) { return EDITVIEW.in_polygon(a) != -1; });
  Pass::finish();
  count_msg(101999, n);
}

void SELELBYPART(const int& mode, const int& part, int& n, int* list) {
  n = 0;
  if (part <= 0 || part > PART_SLOTS) return;
  std::string name = part_name(part);
  kernel_msg(101939, name.c_str());
  Pass pass(mode, list, n);
  if (mode != 1) EDITVIEW.set_part_colour(part);
  for (int e = 1; e <= NELEM; ++e) {
    if (elem_part(e) != part || elem_type(e) > ELT_LASTGEOM || !in_active_window(e)) continue;
    list[n++] = e;
    if (!is_continuation(e)) EDITVIEW.draw_elem_outline(e);
  }
  Pass::finish();
  count_name_msg(102003, n, name.c_str());
}

void SELELBYID(const int& mode, const int& first, const int& last, int& n, int* list) {
  n = 0;
  if (first <= 0 || last <= 0) {
    kernel_msg(102004);
    return;
  }
  if (last < first) {
    kernel_msg(102007);
    return;
  }
  // The first element of a shown part holding each ID of the range, found
  // in one pass over the elements and taken in ID order.
  std::vector<std::pair<int, int>> hits;
  for (int e = 1; e <= NELEM; ++e) {
    int id = ELEMREC[e][W_ID];
    if (id < first || id > last || is_continuation(e)) continue;
    if (!part_shown(elem_part(e)) || elem_type(e) > ELT_LASTGEOM) continue;
    hits.emplace_back(id, e);
  }
  std::stable_sort(hits.begin(), hits.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  Pass pass(mode, list, n);
  for (std::size_t k = 0; k < hits.size(); ++k) {
    if (k > 0 && hits[k].first == hits[k - 1].first) continue;
    int e = hits[k].second;
    if (in_active_window(e)) pass.add_with_continuations(e);
  }
  Pass::finish();
  count_msg(102010, n);
}

void SELELBYKIND(const int& mode, const int& kind, int& n, int* list) {
  n = 0;
  if (kind < 1 || kind > 40) kernel_msg(102012);
  Pass pass(mode, list, n);
  for (int e = 1; e <= NELEM; ++e) {
    int p = elem_part(e);
    if (p < 1 || p > PART_SLOTS || PARTON[p] != 1) continue;
    if (elem_type(e) != kind || !in_active_window(e)) continue;
    pass.add(e);
  }
  Pass::finish();
  count_name_msg(102014, n, elem_kind_name(kind));
}

void SELELSHOWN(const int& mode, int& n, int* list) {
  Pass pass(mode, list, n);
  for (int e = 1; e <= NELEM; ++e) {
    if (elem_type(e) == 0 || !part_shown(elem_part(e)) || filtered(e)) continue;
    pass.add(e);
  }
  Pass::finish();
}

void SELELALL(const int& mode, int& n, int* list) {
  Pass pass(mode, list, n);
  for (int e = 1; e <= NELEM; ++e) {
    if (elem_type(e) == 0 || filtered(e)) continue;
    list[n++] = e;
    if (part_shown(elem_part(e))) pass.draw(e);
  }
  Pass::finish();
  if (n > 0 && mode == 1) count_msg(102015, n);
}

void DRAWELLIST(const int& mode, const int& n, const int* list) {
  IDRAW = 1;
  if (mode == 1) EDITVIEW.set_part_colour(PARTCAP);
  for (int i = 0; i < n && list; ++i) {
    int e = list[i];
    if (e < 1 || e > NELEM) continue;
    int p = elem_part(e);
    if (p < 1 || p > PART_SLOTS || PARTON[p] != 1) continue;
    if (mode != 1) EDITVIEW.set_part_colour(p);
    EDITVIEW.draw_elem(e);
  }
  redraw_graphics();
  IDRAW = -1;
}

void CLRELFLAGS() {
  int n = NELEM < 0 ? 0 : (NELEM > ELEM_SLOTS ? ELEM_SLOTS : NELEM);
  std::memset(ELEMMARK + 1, 0, sizeof(int) * std::size_t(n));
}

void elems_all(const int& reject, int& n, int* list) { SELELALL(reject ? 0 : 1, n, list); }

void elems_displayed(const int& reject, int& n, int* list) {
  SELELSHOWN(reject ? 0 : 1, n, list);
}

void elems_of_part(const int& reject, const int& part, int& n, int* list) {
  SELELBYPART(reject ? 0 : 1, part, n, list);
}

void elems_in_id_range(const int& reject, const int& first, const int& last, int& n,
                       int* list) {
  SELELBYID(reject ? 0 : 1, std::min(first, last), std::max(first, last), n, list);
}

void elems_of_picked_surf(const int& reject, const float& x, const float& y, int& n,
                          int* list) {
  SELELBYSURF(reject ? 0 : 1, n, list, x, y);
}

void elems_by_spread(const int& reject, const float& x, const float& y, const float& angle,
                     int& n, int* list) {
  SELBYANGLE(reject ? 0 : 1, n, list, x, y, angle);
}

void pick_elem_at(const int& reject, const float& x, const float& y, int& n, int* list,
                  int& eid) {
  int found = 0, elem = 0;
  PICKELEMHL(reject ? 0 : 1, found, elem, x, y, eid);
  n = 0;
  if (found == 1) list[n++] = elem;
}

void redraw_elem_list(const int& reject, const int& n, const int* list) {
  DRAWELLIST(reject ? 0 : 1, n, list);
}
