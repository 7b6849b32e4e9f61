// Selection lists and highlight operations (see the header).
#include "graphics/selection_lists.h"

#include <cstdlib>
#include <cstring>

#include "base/menus.h"
#include "base/picks.h"
#include "base/questions.h"
#include "dieface/nurbs_records.h"
#include "edit/active_window.h"
#include "edit/selection_services.h"
#include "geometry/element_queries.h"
#include "geometry/surface_draw.h"
#include "geometry/surface_selection.h"
#include "graphics/element_draw.h"
#include "graphics/model_display.h"
#include "graphics/node_draw.h"
#include "graphics/overlays.h"
#include "graphics/primitives.h"
#include "graphics/scene.h"
#include "model/model_services.h"
#include "model/part_line_selection.h"
#include "model/selection.h"
#include "model/store.h"

namespace {

constexpr int HIGHLIGHT_SLOT = 1000;  // the part capacity: colour 15
constexpr int COLPICK_SLOT = 1523;

// A new array holding the first n entries of src; count 0 and null when
// n < 1 or memory runs out.
void copy_list(const int* src, int n, int& count, int*& list) {
  count = 0;
  list = nullptr;
  if (n < 1 || !src) return;
  list = static_cast<int*>(std::malloc(sizeof(int) * std::size_t(n)));
  if (!list) return;
  std::memcpy(list, src, sizeof(int) * std::size_t(n));
  count = n;
}

// Runs a selection into the model's work list with the highlight open.
template <class Select>
void highlighted_selection(int& count, int*& list, int* work, Select select) {
  begin_highlight();
  IHILITE = 1;
  int n = 0;
  select(n, work);
  IHILITE = 0;
  end_highlight();
  redraw_graphics();
  copy_list(work, n, count, list);
}

// Opening, drawing and the single repaint of the list highlights.
template <class Draw>
void highlight_list(int openings, int count, const int* items, Draw draw) {
  const int idraw = IDRAW;
  IDRAW = 1;
  for (int k = 0; k < openings; ++k) begin_highlight();
  for (int i = 0; i < count && items; ++i) draw(items[i]);
  close_struct();
  IDRAW = -1;
  redraw_graphics();
  IDRAW = idraw;
}

}  // namespace

void pick_lines_list(int& count, int*& list) {
  count = 0;
  list = nullptr;
  const std::size_t slots = std::size_t(NLINE > 0 ? NLINE : 0) + 1000;
  int* work = static_cast<int*>(std::malloc(sizeof(int) * slots));
  if (!work) return;
  highlighted_selection(count, list, work, [](int& n, int* w) { SELLINESDB(n, w); });
  std::free(work);
}

void pick_surfs_list(int& count, int*& list) {
  highlighted_selection(count, list, IWORK, [](int& n, int* w) {
    SELECTSURFS(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC, n, w, 1);
  });
}

void pick_elems_list(int& count, int*& list) {
  highlighted_selection(count, list, IWORK, [](int& n, int* w) { select_elems_dlg(n, w); });
}

void pick_nodes_list(int& count, int*& list) {
  highlighted_selection(count, list, IWORK, [](int& n, int* w) { SELNODES(n, w); });
}

void pick_parts_list(int& count, int*& list) {
  count = 0;
  list = nullptr;
  lock_menus(0);
  SELPARTSDB();
  lock_menus(1);
  // Sized by the selection flags: the list holds, in part order, every
  // part whose flag is set.
  int n = 0;
  for (int p = 1; p <= NPART && p <= PART_SLOTS; ++p) n += PARTSELFLAG[p] != 0;
  if (n < 1) return;
  list = static_cast<int*>(std::malloc(sizeof(int) * std::size_t(n)));
  if (!list) return;
  for (int p = 1; p <= NPART && p <= PART_SLOTS; ++p)
    if (PARTSELFLAG[p] != 0) list[count++] = p;
}

int select_lines(int* list, int& count) {
  count = EDITVIEW.select_lines(list);
  return count > 0 ? 1 : 2;
}

int pick_point(const float* reference, float* point) {
  // The point input in mode 5, starting from the reference point when one
  // is given.
  int node = 0, code = 0, how = 0, mode = 5;
  float p[3] = {0, 0, 0};
  if (reference) std::memcpy(p, reference, sizeof p);
  ask_grid_point_f(node, p, code, how, mode);
  if (code < 0) return -1;
  std::memcpy(point, p, sizeof p);
  return 1;
}

int input_value(const char* title, const char* label, int* integer, float* real, char* text,
                int type) {
  if ((type == 0 && !integer) || (type == 1 && !real) || (type == 2 && !text)) return -1;
  char title24[25] = {}, label24[25];
  std::strncpy(title24, title ? title : "", 24);
  std::memset(label24, ' ', 24);
  const std::size_t n = label ? strnlen(label, 24) : 0;
  std::memcpy(label24, label, n);
  label24[24] = 0;
  int ints[1] = {integer ? *integer : 0};
  float floats[1] = {real ? *real : 0.0f};
  char texts[24] = {};
  if (type == 2) std::strncpy(texts, text, 23);
  const int types[1] = {type};
  int result = 0;
  ask_values_f(title24, 24, label24, 24, 1, ints, floats, texts, 24, types, result);
  if (type == 0 && integer) *integer = ints[0];
  if (type == 1 && real) *real = floats[0];
  if (type == 2 && result == 1) std::memcpy(text, texts, std::strlen(texts) + 1);
  return result;
}

void highlight_parts(int count, const int* parts) {
  highlight_list(1, count, parts, [](int p) { REDRAWPART(p, 3); });
}

void highlight_lines(int count, const int* lines) {
  highlight_list(2, count, lines, [](int l) { draw_line_polyline(l); });
}

void highlight_surfs(int count, const int* surfs) {
  highlight_list(2, count, surfs, [](int s) {
    if (s <= 0) return;
    // The surface in the highlight colour slot.
    DRAWSURF(s, 0, 0, HIGHLIGHT_SLOT, 2);
  });
}

void highlight_elems(int count, const int* elems) {
  SETPARTCOLOR(HIGHLIGHT_SLOT);
  highlight_list(1, count, elems, [](int e) { DRAWELEMDB(e); });
}

void highlight_node_marks(int count, const int* nodes) {
  highlight_list(1, count, nodes, [](int a) {
    if (a < 1 || a > NNODE) return;
    float work[12];
    MARKNODE(a, work);
  });
}

void draw_elems_highlighted(const int* elems, int count) {
  SETPARTCOLOR(HIGHLIGHT_SLOT);
  for (int i = 0; i < count && elems; ++i) DRAWELEMDB(elems[i]);
}

void clear_marks_and_highlight() {
  begin_check_marks();
  reset_check_marks();
  close_struct();
  end_highlight();
  redraw_graphics();
}

void mark_check_point(const float* p) {
  begin_check_marks();
  draw_marker(p);
  close_struct();
  redraw_graphics();
}

void rebuild_parts_list(int n, const int* parts) {
  if (n > 0) {
    for (int i = n - 1; i >= 0; --i) REDRAWPART(parts[i], 2);
    return;
  }
  const int current = CURPART;
  for (int p = 1; p <= NPART; ++p)
    if (p != current) REDRAWPART(p, 2);
  if (current >= 1 && current <= NPART) REDRAWPART(current, 2);
}

int draw_nodes_c() {
  DRAWNODES();
  return 1;
}

NurbsSurface* load_surf_nurbs_new(int n) {
  auto* s = static_cast<NurbsSurface*>(std::malloc(sizeof(NurbsSurface)));
  if (!s) return nullptr;
  init_nurbs_surf(s);
  if (load_db_surf_nurbs(s, n) < 0) {
    free_nurbs_surf(s);
    std::free(s);
    return nullptr;
  }
  return s;
}
