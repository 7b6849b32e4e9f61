#include "app/preprocess/transform_page.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Tabs.H>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "app/dialog_builder.h"
#include "app/utilities/dialog_placement.h"
#include "base/messages.h"
#include "base/questions.h"
#include "edit/preprocess/transform_kernels.h"
#include "geometry/point_utils.h"
#include "graphics/overlays.h"
#include "graphics/scene.h"
#include "graphics/selection_lists.h"
#include "model/lines.h"
#include "model/model_services.h"
#include "model/nodes_elements.h"
#include "model/parts.h"
#include "model/parts_messages.h"
#include "model/surfaces.h"

namespace {

constexpr int MSG_FIRST_POINT = 103782;
constexpr int MSG_SECOND_POINT = 103783;
constexpr int MSG_NOT_A_NUMBER = 103784;

enum Tab { TAB_TRANSLATE, TAB_ROTATE, TAB_MIRROR, TAB_SCALE, TAB_LCS, TAB_COUNT };

// Settings kept for the whole run: bit 0 copies into the original part,
// bit 1 move, bit 2 translate by input values.
int TRANSFORMFLAGS = 0x3;
double TRANSFORMDIST = 1.0;
double TRANSFORMANGLE = 15.0;

// One Apply, for the page's Undo.
struct TransformUndoRec {
  int lcs2lcs;  // 1 for an LCS2LCS apply
  int move;
  int kind;
  int count;
  int* selection;  // owned
  int* copies;     // owned; null for a move
  int system;      // system choice (LCS2LCS: the source)
  int target;
  TransformMatrix matrix;
  TransformUndoRec* next;
};

class TransformPage : public DialogForm {
 public:
  TransformPage(const char* name, int x, int y) : DialogForm(name, x, y) {}
  ~TransformPage() override = default;

  int kind = KIND_LINES;
  int count = 0;
  int* selection = nullptr;
  int* copies = nullptr;
  int last_system = 0, last_target = 0;
  TransformMatrix matrix{};
  TransformUndoRec* undo = nullptr;
  bool done = false;

  Fl_Tabs* tabs = nullptr;
  Fl_Group* groups[TAB_COUNT] = {};
  Fl_Widget* select_button = nullptr;
  Fl_Widget* apply = nullptr;
  Fl_Widget* undo_button = nullptr;
  Fl_Button* move_radio[TAB_COUNT] = {};
  Fl_Button* copy_radio[TAB_COUNT] = {};
  Fl_Button* in_original[TAB_COUNT] = {};
  Fl_Button* point_to_point = nullptr;
  Fl_Button* input_value = nullptr;
  Fl_Button* direction[4] = {};  // X, Y, Z, XYZ
  Fl_Input* components[3] = {};
  Fl_Input* distance = nullptr;
  Fl_Input* angle = nullptr;
  Fl_Input* origin[3] = {};
  Fl_Input* factor[3] = {};
  Fl_Button* uniform = nullptr;
  Fl_Choice* axis = nullptr;
  Fl_Choice* plane = nullptr;
  Fl_Choice* systems[TAB_COUNT] = {};  // Translate, Rotate, Mirror; [TAB_LCS] the source
  Fl_Choice* target = nullptr;
  Fl_Widget* target_lcs_button = nullptr;  // ID_TAGLCSBTN
};

template <class T>
T* control(TransformPage* p, const char* id) {
  return dynamic_cast<T*>(find_form_control(p, id));
}

void set_value(Fl_Button* b, int v) {
  if (b) b->value(v);
}
void set_text(Fl_Input* in, const char* format, double v) {
  if (!in) return;
  char text[64];
  std::snprintf(text, sizeof text, format, v);
  in->value(text);
}

// The number in a field; false (after message 103784) for text that is not
// one.
bool read_number(Fl_Input* in, double& out) {
  const char* text = in ? in->value() : "";
  char extra = 0;
  if (std::sscanf(text, "%lf %c", &out, &extra) == 1 && std::isfinite(out)) return true;
  ring_bell();
  char label[160];
  std::snprintf(label, sizeof label, "%s", in && in->tooltip() ? in->tooltip() : "");
  for (char* c = label; *c; ++c) *c = char(std::toupper(static_cast<unsigned char>(*c)));
  print_msg(MSG_NOT_A_NUMBER, label);
  return false;
}

int current_tab(const TransformPage* p) {
  if (!p->tabs) return TAB_TRANSLATE;
  for (int t = 0; t < TAB_COUNT; ++t)
    if (p->groups[t] && p->tabs->value() == p->groups[t]) return t;
  return TAB_TRANSLATE;
}

// "GLOBAL" then "C-<ID>" per system; the item chosen before stays when it
// still exists.
void fill_system_choice(Fl_Choice* c) {
  if (!c) return;
  const int before = c->value();
  c->clear();
  c->add("GLOBAL");
  const int n = get_lcs_count();
  for (int i = 0; i < n; ++i) {
    int id = 0;
    float o[3], a[3], b[3];
    get_lcs(i, id, o, a, b);
    char item[32];
    std::snprintf(item, sizeof item, "C-%d", id);
    c->add(item);
  }
  c->value(before >= 0 && before <= n ? before : 0);
}

// Move and copy follow flags bit 1; a node page only moves.
void refresh_move_copy(TransformPage* p, int t) {
  if (p->kind == KIND_NODES) {
    set_value(p->move_radio[t], 1);
    set_value(p->copy_radio[t], 0);
    set_widget_active(p->copy_radio[t], false);
    set_widget_active(p->in_original[t], false);
    return;
  }
  const int move = (TRANSFORMFLAGS >> 1) & 1;
  set_widget_active(p->copy_radio[t], true);
  set_value(p->move_radio[t], move);
  set_value(p->copy_radio[t], !move);
  set_widget_active(p->in_original[t], !move);
}

void refresh_tab(TransformPage* p, int t) {
  if (t == TAB_LCS) {
    fill_system_choice(p->systems[TAB_LCS]);
    fill_system_choice(p->target);
  } else if (t != TAB_SCALE) {
    fill_system_choice(p->systems[t]);
  }
  refresh_move_copy(p, t);
}

void set_translate_mode(TransformPage* p, int by_values) {
  set_value(p->point_to_point, !by_values);
  set_value(p->input_value, by_values);
  set_widget_active(p->distance, by_values);
  for (Fl_Button* b : p->direction) set_widget_active(b, by_values);
  const bool free_dir = p->direction[3] && p->direction[3]->value();
  for (Fl_Input* c : p->components) set_widget_active(c, by_values && free_dir);
  if (by_values)
    TRANSFORMFLAGS |= 0x4;
  else
    TRANSFORMFLAGS &= ~0x4;
}

void show_selection(TransformPage* p) {
  draw_nodes_c();
  if (p->count > 0) {
    begin_highlight();
    switch (p->kind) {
      case KIND_LINES: highlight_lines(p->count, p->selection); break;
      case KIND_ELEMS: highlight_elems(p->count, p->selection); break;
      case KIND_SURFS: highlight_surfs(p->count, p->selection); break;
      default: highlight_node_marks(p->count, p->selection); break;
    }
    redraw_graphics();
  }
  set_widget_active(p->apply, p->count > 0);
}

void hide_page(TransformPage* p) {
  p->hide();
  pop_dialog_origin(p);
}
void show_page(TransformPage* p) {
  int x = 0, y = 0;
  get_dialog_origin(&x, &y);
  p->position(x, y);
  p->show();
  push_dialog_origin(0, p->h() + 20, p);
}

void free_undo(TransformPage* p) {
  while (TransformUndoRec* r = p->undo) {
    p->undo = r->next;
    std::free(r->selection);
    std::free(r->copies);
    delete r;
  }
  set_widget_active(p->undo_button, false);
}

int* copy_list(int n, const int* list) {
  if (!list) return nullptr;
  auto* out = static_cast<int*>(std::malloc(sizeof(int) * std::size_t(n > 0 ? n : 1)));
  if (out && n > 0) std::memcpy(out, list, sizeof(int) * std::size_t(n));
  return out;
}

// The parts to rebuild: the current part first, then for lines and
// surfaces the parts of the listed entities (n 0: every part, for elements
// and nodes).
std::vector<int> collect_redraw_parts(int kind, int n, const int* list) {
  std::vector<int> parts;
  const int current = get_current_part();
  if (current > 0) parts.push_back(current);
  if (kind != KIND_LINES && kind != KIND_SURFS) return {};
  for (int i = 0; i < n; ++i) {
    const int part = kind == KIND_LINES ? get_line_part(list[i]) : get_surf_part(list[i]);
    bool known = part <= 0;
    for (int q : parts) known = known || q == part;
    if (!known) parts.push_back(part);
  }
  return parts;
}

void rebuild_touched_parts(int kind, int n, const int* list) {
  const std::vector<int> parts = collect_redraw_parts(kind, n, list);
  rebuild_parts_list(int(parts.size()), parts.data());
}

void push_transform_undo(TransformPage* p, int lcs2lcs) {
  auto* r = new (std::nothrow) TransformUndoRec{};
  if (r) {
    r->lcs2lcs = lcs2lcs;
    r->move = (TRANSFORMFLAGS >> 1) & 1;
    r->kind = p->kind;
    r->count = p->count;
    r->selection = copy_list(p->count, p->selection);
    r->copies = copy_list(p->count, p->copies);
    r->system = p->last_system;
    r->target = p->last_target;
    r->matrix = p->matrix;
    r->next = p->undo;
    p->undo = r;
  }
  // The copies become the selection (an element without nodes has none).
  if (p->copies) {
    int kept = 0;
    for (int i = 0; i < p->count; ++i)
      if (p->copies[i] > 0) p->selection[kept++] = p->copies[i];
    p->count = kept;
  }
  std::free(p->copies);
  p->copies = nullptr;
  set_widget_active(p->undo_button, p->undo != nullptr);
}

// Two picked points give the translation; false when either pick is
// aborted or they are closer than 1e-4.
bool pick_translate_points(TransformPage* p) {
  float a[3] = {0, 0, 0}, b[3] = {0, 0, 0};
  print_msg(MSG_FIRST_POINT, "");
  if (pick_point(nullptr, a) != 1) return false;
  mark_check_point(a);
  print_msg(MSG_SECOND_POINT, "");
  if (pick_point(a, b) != 1) return false;
  mark_check_point(b);
  const double d = calc_pt_distance(a, b);
  if (!(d >= 1e-4)) return false;
  TRANSFORMDIST = d;
  set_text(p->distance, "%.6f", d);
  for (int k = 0; k < 3; ++k) set_text(p->components[k], "%.6f", (double(b[k]) - a[k]) / d);
  for (int k = 0; k < 4; ++k) set_value(p->direction[k], k == 3);
  if (p->systems[TAB_TRANSLATE]) p->systems[TAB_TRANSLATE]->value(0);
  return true;
}

// The matrix of the tab from its fields; false for a field that is not a
// number.
bool read_matrix(TransformPage* p, int t) {
  double v[3] = {0, 0, 0};
  switch (t) {
    case TAB_TRANSLATE: {
      double d = 0;
      for (int k = 0; k < 3; ++k)
        if (!read_number(p->components[k], v[k])) return false;
      if (!read_number(p->distance, d)) return false;
      build_translate_matrix(d, v[0], v[1], v[2], p->matrix);
      return true;
    }
    case TAB_ROTATE: {
      double a = 0;
      if (!read_number(p->angle, a)) return false;
      build_rotate_matrix(a, p->axis ? p->axis->value() : 0, p->matrix);
      return true;
    }
    case TAB_MIRROR:
      build_mirror_matrix(p->plane ? p->plane->value() : 0, p->matrix);
      return true;
    case TAB_SCALE: {
      double o[3], f[3];
      for (int k = 0; k < 3; ++k)
        if (!read_number(p->origin[k], o[k]) || !read_number(p->factor[k], f[k])) return false;
      build_scale_matrix(o, f, p->matrix);
      return true;
    }
    default:
      return true;
  }
}

int choice_index(const Fl_Choice* c) { return c && c->value() > 0 ? c->value() : 0; }

// Runs the kernel of the page's kind; -1 when the copy was refused.
int run_kernel(TransformPage* p, int part, int move, bool lcs2lcs) {
  const int n = p->count, *list = p->selection, s = p->last_system, g = p->last_target;
  const TransformMatrix& m = p->matrix;
  int*& c = p->copies;
  switch (p->kind) {
    case KIND_LINES:
      return lcs2lcs ? lcs2lcs_lines(part, s, g, n, list, c, move) : transform_lines(part, s, m, n, list, c, move);
    case KIND_ELEMS:
      return lcs2lcs ? lcs2lcs_elems(part, s, g, n, list, c, move) : transform_elems(part, s, m, n, list, c, move);
    case KIND_SURFS:
      return lcs2lcs ? lcs2lcs_surfs(part, s, g, n, list, c, move) : transform_surfs(part, s, m, n, list, c, move);
    default:
      if (lcs2lcs)
        lcs2lcs_nodes(s, g, n, list);
      else
        transform_nodes(s, m, n, list);
      return n;
  }
}

void apply_transform(TransformPage* p) {
  if (p->count < 1) return;
  const int t = current_tab(p);
  if (t == TAB_TRANSLATE && !(p->input_value && p->input_value->value())) {
    hide_page(p);
    const bool picked = pick_translate_points(p);
    show_page(p);
    if (!picked) {
      show_selection(p);
      return;
    }
  }
  if (!read_matrix(p, t)) return;
  const int in_original = p->in_original[t] && p->in_original[t]->value() ? 1 : 0;
  const int move = p->kind == KIND_NODES || (p->move_radio[t] && p->move_radio[t]->value()) ? 1 : 0;
  TRANSFORMFLAGS = (TRANSFORMFLAGS & ~0x3) | in_original | (move << 1);
  const int part = in_original ? -1 : get_current_part();
  const bool lcs2lcs = t == TAB_LCS;
  if (t == TAB_SCALE) {
    p->last_system = -1;
  } else {
    p->last_system = choice_index(p->systems[t]);
    p->last_target = lcs2lcs ? choice_index(p->target) : 0;
  }
  if (run_kernel(p, part, move, lcs2lcs) >= 0) {
    rebuild_touched_parts(p->kind, p->count, p->selection);
    push_transform_undo(p, lcs2lcs ? 1 : 0);
    refresh_tab(p, t);
  }
  clear_marks_and_highlight();
  show_selection(p);
}

void delete_copies(const TransformUndoRec& r) {
  switch (r.kind) {
    case KIND_LINES:
      for (int i = 0; i < r.count; ++i)
        if (r.copies[i] > 0) delete_line(r.copies[i], 0);
      compact_lines();
      break;
    case KIND_SURFS:
      for (int i = 0; i < r.count; ++i)
        if (r.copies[i] > 0) delete_db_surf(r.copies[i], 0);
      compact_surfs();
      break;
    case KIND_ELEMS: {
      std::vector<int> made;
      for (int i = 0; i < r.count; ++i)
        if (r.copies[i] > 0) made.push_back(r.copies[i]);
      // The copies' nodes are the newest ones of the node store.
      const int g = count_distinct_nodes(int(made.size()), made.data());
      for (int e : made) mark_elem_deleted(e);
      drop_last_nodes(g);
      compact_elems();
      break;
    }
    default:
      break;
  }
}

void undo_transform(TransformPage* p) {
  TransformUndoRec* r = p->undo;
  if (!r) return;
  p->undo = r->next;
  if (r->move) {
    const int n = r->count, *l = r->selection, s = r->system, g = r->target;
    const TransformMatrix& m = r->matrix;
    switch (r->kind) {
      case KIND_LINES: r->lcs2lcs ? lcs2lcs_back_lines(s, g, n, l) : untransform_lines(s, m, n, l); break;
      case KIND_ELEMS: r->lcs2lcs ? lcs2lcs_back_elems(s, g, n, l) : untransform_elems(s, m, n, l); break;
      case KIND_SURFS: r->lcs2lcs ? lcs2lcs_back_surfs(s, g, n, l) : untransform_surfs(s, m, n, l); break;
      default: r->lcs2lcs ? lcs2lcs_back_nodes(s, g, n, l) : untransform_nodes(s, m, n, l); break;
    }
  } else if (r->copies) {
    delete_copies(*r);
  }
  rebuild_touched_parts(r->kind, r->count, r->selection);
  std::free(p->selection);
  std::free(p->copies);
  p->selection = r->selection;
  p->count = r->count;
  p->copies = r->copies;
  delete r;
  clear_marks_and_highlight();
  show_selection(p);
  set_widget_active(p->undo_button, p->undo != nullptr);
}

// ---------------------------------------------------------------------------
// Callbacks.

TransformPage* page_of(void* data) { return static_cast<TransformPage*>(data); }

void on_select(Fl_Widget*, void* data) {
  TransformPage* p = page_of(data);
  clear_marks_and_highlight();
  hide_page(p);
  int n = 0;
  int* list = nullptr;
  switch (p->kind) {
    case KIND_LINES: pick_lines_list(n, list); break;
    case KIND_ELEMS: pick_elems_list(n, list); break;
    case KIND_SURFS: pick_surfs_list(n, list); break;
    default: pick_nodes_list(n, list); break;
  }
  if (n > 0 && list) {
    std::free(p->selection);
    std::free(p->copies);
    p->copies = nullptr;
    p->selection = list;
    p->count = n;
    free_undo(p);
  } else {
    std::free(list);
  }
  show_page(p);
  show_selection(p);
}

void on_apply(Fl_Widget*, void* data) { apply_transform(page_of(data)); }
void on_undo(Fl_Widget*, void* data) { undo_transform(page_of(data)); }
void on_exit(Fl_Widget*, void* data) { page_of(data)->done = true; }

void on_tab(Fl_Widget*, void* data) {
  TransformPage* p = page_of(data);
  refresh_tab(p, current_tab(p));
}

void on_move_copy(Fl_Widget* w, void* data) {
  TransformPage* p = page_of(data);
  int t = 0;
  bool move = false;
  for (int k = 0; k < TAB_COUNT; ++k) {
    if (w == p->move_radio[k]) t = k, move = true;
    if (w == p->copy_radio[k]) t = k, move = false;
  }
  if (p->kind == KIND_NODES) move = true;
  if (move)
    TRANSFORMFLAGS |= 0x2;
  else
    TRANSFORMFLAGS &= ~0x2;
  refresh_move_copy(p, t);
}

void on_point_to_point(Fl_Widget*, void* data) { set_translate_mode(page_of(data), 0); }
void on_input_value(Fl_Widget*, void* data) { set_translate_mode(page_of(data), 1); }

void on_direction(Fl_Widget* w, void* data) {
  TransformPage* p = page_of(data);
  for (int k = 0; k < 4; ++k) set_value(p->direction[k], w == p->direction[k]);
  const bool free_dir = w == p->direction[3];
  for (int k = 0; k < 3; ++k) {
    if (!free_dir) {
      const bool along = w == p->direction[k];
      for (int c = 0; c < 3; ++c)
        if (along) set_text(p->components[c], "%.6f", c == k ? 1.0 : 0.0);
    }
    set_widget_active(p->components[k], free_dir);
  }
}

void copy_uniform_factor(TransformPage* p) {
  if (!p->uniform || !p->uniform->value() || !p->factor[0]) return;
  for (int k = 1; k < 3; ++k)
    if (p->factor[k]) p->factor[k]->value(p->factor[0]->value());
}

void on_uniform(Fl_Widget*, void* data) {
  TransformPage* p = page_of(data);
  const bool on = p->uniform && p->uniform->value();
  copy_uniform_factor(p);
  set_widget_active(p->factor[1], !on);
  set_widget_active(p->factor[2], !on);
}
void on_factor_x(Fl_Widget*, void* data) { copy_uniform_factor(page_of(data)); }

void on_pick_origin(Fl_Widget*, void* data) {
  TransformPage* p = page_of(data);
  hide_page(p);
  print_msg(MSG_FIRST_POINT, "");
  float o[3] = {0, 0, 0};
  if (pick_point(nullptr, o) == 1) {
    mark_check_point(o);
    for (int k = 0; k < 3; ++k) set_text(p->origin[k], "%.6f", o[k]);
  }
  show_page(p);
  show_selection(p);
}

// A new coordinate system, appended to the lists and chosen in the
// button's own choice.
void on_define_lcs(Fl_Widget* w, void* data) {
  TransformPage* p = page_of(data);
  hide_page(p);
  float origin[3] = {0, 0, 0}, axes[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  int state = 0;
  define_lcs(origin, axes, state);
  if (state == 1) {
    float zp[3], xp[3];
    for (int k = 0; k < 3; ++k) {
      xp[k] = origin[k] + axes[k];
      zp[k] = origin[k] + axes[6 + k];
    }
    const int row = add_lcs(-1, origin, zp, xp);
    draw_nodes_c();
    if (row >= 0) {
      const int t = current_tab(p);
      std::vector<Fl_Choice*> lists;
      if (t == TAB_LCS)
        lists = {p->systems[TAB_LCS], p->target};
      else
        lists = {p->systems[t]};
      for (Fl_Choice* c : lists) fill_system_choice(c);
      Fl_Choice* own = t == TAB_LCS ? (w == p->target_lcs_button ? p->target : p->systems[TAB_LCS]) : p->systems[t];
      if (own) own->value(row + 1);
    }
    redraw_graphics();
  }
  show_page(p);
  show_selection(p);
}

void bind(TransformPage* p, const char* id, Fl_Callback* cb) {
  if (Fl_Widget* w = find_form_control(p, id)) w->callback(cb, p);
}

// Looks the controls up, binds them and gives them their first values.
void init_transform_page(TransformPage* p) {
  static const char* const TAB_LABELS[TAB_COUNT] = {"Translate", "Rotate", "Mirror", "Scale", "LCS2LCS"};
  static const char* const PREFIX[TAB_COUNT] = {"TRL", "ROT", "MIR", "SCA", "LCS"};
  p->apply = find_form_control(p, "ID_ApplyBtn");
  p->undo_button = find_form_control(p, "ID_UndoBtn");
  set_widget_active(p->apply, false);
  set_widget_active(p->undo_button, false);
  p->tabs = control<Fl_Tabs>(p, "ID_TAB2");
  char id[40];
  for (int t = 0; t < TAB_COUNT; ++t) {
    std::snprintf(id, sizeof id, "ID_GROUP%d", t + 3);
    p->groups[t] = control<Fl_Group>(p, id);
    std::snprintf(id, sizeof id, "ID_%sMOVERADIO", PREFIX[t]);
    p->move_radio[t] = control<Fl_Button>(p, id);
    std::snprintf(id, sizeof id, "ID_%sCOPYRADIO", PREFIX[t]);
    p->copy_radio[t] = control<Fl_Button>(p, id);
    std::snprintf(id, sizeof id, "ID_%sINORIPART", PREFIX[t]);
    p->in_original[t] = control<Fl_Button>(p, id);
    for (Fl_Button* b : {p->move_radio[t], p->copy_radio[t]})
      if (b) b->callback(on_move_copy, p);
    set_value(p->in_original[t], TRANSFORMFLAGS & 1);
  }
  p->point_to_point = control<Fl_Button>(p, "ID_PINTTOPINTCHECK");
  p->input_value = control<Fl_Button>(p, "ID_INPUTVALUECHECK");
  const char* const DIRS[4] = {"ID_XAXISRADIO", "ID_YAXISRADIO", "ID_ZAXISRADIO", "ID_XYZRADIO"};
  for (int k = 0; k < 4; ++k) {
    p->direction[k] = control<Fl_Button>(p, DIRS[k]);
    if (p->direction[k]) {
      p->direction[k]->down_box(FL_ROUND_DOWN_BOX);
      p->direction[k]->callback(on_direction, p);
    }
    set_value(p->direction[k], k == 0);
  }
  const char* const COMP[3] = {"ID_DXINPUT", "ID_DYINPUT", "ID_DZINPUT"};
  const char* const ORIG[3] = {"ID_OXINPUT", "ID_OYINPUT", "ID_OZINPUT"};
  const char* const FACT[3] = {"ID_XINPUT", "ID_YINPUT", "ID_ZINPUT"};
  for (int k = 0; k < 3; ++k) {
    p->components[k] = control<Fl_Input>(p, COMP[k]);
    if (p->components[k]) p->components[k]->value(k == 0 ? "1.0" : "0.0");
    p->origin[k] = control<Fl_Input>(p, ORIG[k]);
    if (p->origin[k]) p->origin[k]->value("0.0");
    p->factor[k] = control<Fl_Input>(p, FACT[k]);
    if (p->factor[k]) p->factor[k]->value("1.0");
  }
  if (p->factor[0]) {
    p->factor[0]->when(FL_WHEN_CHANGED);
    p->factor[0]->callback(on_factor_x, p);
  }
  p->distance = control<Fl_Input>(p, "ID_DISTANCEINPUT");
  set_text(p->distance, "%.4f", TRANSFORMDIST);
  p->angle = control<Fl_Input>(p, "ID_ANGLEINPUT");
  set_text(p->angle, "%.4f", TRANSFORMANGLE);
  p->axis = control<Fl_Choice>(p, "ID_AXISCHOICE");
  if (p->axis) {
    p->axis->add("Z Axis|Y Axis|X Axis");
    p->axis->value(0);
  }
  p->plane = control<Fl_Choice>(p, "ID_PLANECHOICE");
  if (p->plane) {
    p->plane->add("X-Y Plane|Y-Z Plane|Z-X Plane");
    p->plane->value(0);
  }
  p->uniform = control<Fl_Button>(p, "ID_SCALCHECK");
  set_value(p->uniform, 1);
  set_widget_active(p->factor[1], false);
  set_widget_active(p->factor[2], false);
  p->systems[TAB_TRANSLATE] = control<Fl_Choice>(p, "ID_TRLCSCHOICE");
  p->systems[TAB_ROTATE] = control<Fl_Choice>(p, "ID_ROTCSCHOICE");
  p->systems[TAB_MIRROR] = control<Fl_Choice>(p, "ID_MIRCSCHOICE");
  p->systems[TAB_LCS] = control<Fl_Choice>(p, "ID_SOURLCSCHOICE");
  p->target = control<Fl_Choice>(p, "ID_TAGLCSCHOICE");
  for (Fl_Choice* c : {p->systems[0], p->systems[1], p->systems[2], p->systems[4], p->target})
    if (c) {
      c->add("GLOBAL");
      c->value(0);
    }
  p->target_lcs_button = find_form_control(p, "ID_TAGLCSBTN");
  for (const char* b : {"ID_TRLSETLCSBTN", "ID_ROTSETLCSBTN", "ID_MIRSETLCSBTN", "ID_LCSSETLCSBTN", "ID_TAGLCSBTN"})
    bind(p, b, on_define_lcs);
  bind(p, "ID_PINTTOPINTCHECK", on_point_to_point);
  bind(p, "ID_INPUTVALUECHECK", on_input_value);
  bind(p, "ID_SCALCHECK", on_uniform);
  bind(p, "ID_SELPINTBTN", on_pick_origin);
  bind(p, "ID_ApplyBtn", on_apply);
  bind(p, "ID_UndoBtn", on_undo);
  bind(p, "ID_ExitBtn", on_exit);
  const char* const SELECT[4] = {"ID_SLCLINE", "ID_SLCELMENT", "ID_SLCSURFACE", "ID_SLCNODE"};
  for (int k = 0; k < 4; ++k)
    if (Fl_Widget* w = find_form_control(p, SELECT[k])) {
      if (k + 1 == p->kind) {
        p->select_button = w;
        w->callback(on_select, p);
      } else {
        w->hide();
      }
    }
  set_translate_mode(p, (TRANSFORMFLAGS >> 2) & 1);
  if (p->tabs) {
    for (int t = 0; t < TAB_COUNT; ++t)
      if (p->groups[t]) {
        p->tabs->add(p->groups[t]);
        p->groups[t]->label(TAB_LABELS[t]);
        resize_below_header(p->tabs, p->groups[t]);
        if (t > 0) p->groups[t]->hide();
      }
    if (p->groups[TAB_TRANSLATE]) p->tabs->value(p->groups[TAB_TRANSLATE]);
    p->tabs->callback(on_tab, p);
    p->tabs->when(FL_WHEN_CHANGED);
  }
  for (int t = 0; t < TAB_COUNT; ++t) refresh_move_copy(p, t);
  p->callback(on_exit, p);
}

// The event loop: every control acts through its callback; the loop ends
// with Exit or the close box.
void run_transform_page(TransformPage* p) {
  while (!p->done) Fl::wait(0.1);
}

}  // namespace

void open_transform_page(int kind) {
  const char* const name = "tranform_page_dialog.dlg";
  auto* p = new (std::nothrow) TransformPage(name, 0, 105);
  if (!p || p->build_result != 1) {
    print_msg(p ? MSG_PARTS_NO_DIALOG : MSG_PARTS_NO_MEMORY, name);
    delete p;
    return;
  }
  p->kind = kind >= KIND_LINES && kind <= KIND_NODES ? kind : KIND_LINES;
  int x = 0, y = 0;
  get_dialog_origin(&x, &y);
  p->position(x, y);
  push_dialog_origin(0, p->h() + 20, p);
  // No deleted entries are left when selection starts.
  compact_model();
  init_transform_page(p);
  p->set_non_modal();
  p->show();
  refresh_tab(p, TAB_TRANSLATE);
  run_transform_page(p);

  double v = 0;
  if (p->distance && std::sscanf(p->distance->value(), "%lf", &v) == 1 && std::isfinite(v)) TRANSFORMDIST = v;
  if (p->angle && std::sscanf(p->angle->value(), "%lf", &v) == 1 && std::isfinite(v)) TRANSFORMANGLE = v;
  std::free(p->selection);
  std::free(p->copies);
  free_undo(p);
  p->hide();
  pop_dialog_origin(p);
  clear_marks_and_highlight();
  delete p;
}
