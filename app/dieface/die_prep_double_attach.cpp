// The double attach controls of the die preparation dialog's
// Symmetry/Double Attach page: the type buttons, the left and right part
// selection, the key curve list, generation, removal and undo. The engine
// (dieface/double_attach.h) lives with the dialog.
#include <FL/Fl_Browser.H>
#include <FL/Fl_Button.H>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/dieface/die_prep_dialog.h"
#include "app/frame_services.h"
#include "app/menu_state.h"
#include "base/busy.h"
#include "base/messages.h"
#include "dieface/dfe_part_sets.h"
#include "dieface/die_prep_services.h"
#include "dieface/double_attach.h"
#include "geometry/geometry_base.h"
#include "geometry/sym_copies.h"
#include "geometry/sym_plane.h"
#include "graphics/overlays.h"
#include "graphics/scene.h"
#include "model/nodes_elements.h"
#include "model/parts.h"
#include "model/store.h"
#include "model/undo.h"

// The widget the dialog's event loop is acting on (set by the loop).
extern Fl_Widget* die_prep_event_widget;

namespace {

constexpr int MSG_PICK_MIRROR_PARTS = 103781;
constexpr int MSG_MIRROR_MADE = 103863;

// The page's double attach state, kept with the dialog that owns it.
struct AttachPage {
  DiePrepDialog* owner = nullptr;
  DoubleAttachEngine engine;
  std::vector<int> left, right;
  int key_counter = 2;
  int generated_here = 0;
  int entered = 0;
};
AttachPage page;

DoubleAttachEngine& engine_of(DiePrepDialog* d) {
  if (page.owner != d) {
    if (page.owner) free_double_attach(page.engine);
    page = AttachPage{};
    page.owner = d;
    init_double_attach(page.engine);
  }
  return page.engine;
}

void active(DiePrepDialog* d, const char* id, bool on) { set_widget_active(d->ctl(id), on); }

Fl_Browser* key_list(DiePrepDialog* d) { return dynamic_cast<Fl_Browser*>(d->ctl("ID_LIST1")); }

void list_bridge_ends(DiePrepDialog* d) {
  if (Fl_Browser* b = key_list(d)) {
    b->clear();
    b->add("Key Curve 1");
    b->add("Key Curve 2");
  }
  build_bdy_key_curves(page.engine);
  page.key_counter = 2;
  active(d, "ID_BDY_POINT_EDIT", true);
}

void reset_double_attach_controls(DiePrepDialog* d) {
  for (const char* id : {"ID_ADD", "ID_DELETE", "ID_LEFT", "ID_RIGHT", "ID_BDY_POINT_EDIT", "ID_EDIT", "ID_APPLY",
                         "ID_REMOVEDOUBLE"})
    active(d, id, false);
  page.left.clear();
  page.right.clear();
  page.key_counter = 2;
  active(d, "ID_LEFT", true);
  active(d, "ID_RIGHT", true);
  if (d->left_btn) d->left_btn->value(0);
  if (d->right_btn) d->right_btn->value(0);
  for (const char* id : {"ID_SELECT_RIGHT", "ID_SELECT_LEFT", "ID_AUTOSELECT"}) active(d, id, true);
}

void auto_select(DiePrepDialog* d) {
  d->deactivate();
  if (analyse_double_attach(page.engine, 1) == 1) {
    list_bridge_ends(d);
    if (d->left_btn) d->left_btn->value(1);
    if (d->right_btn) d->right_btn->value(1);
    active(d, "ID_APPLY", true);
  }
  d->activate();
}

void select_side(DiePrepDialog* d, bool left) {
  DoubleAttachEngine& e = page.engine;
  d->hide();
  std::vector<int>& mine = left ? page.left : page.right;
  const std::vector<int>& other = left ? page.right : page.left;
  std::vector<int> parts;
  mine.clear();
  select_attach_parts(e, mine, parts);
  if (!mine.empty() && !other.empty())
    mine.erase(std::remove_if(mine.begin(), mine.end(),
                              [&](int el) { return std::find(other.begin(), other.end(), el) != other.end(); }),
               mine.end());
  if (!mine.empty()) {
    add_attach_parts(e, parts);
    Fl_Button* b = left ? d->left_btn : d->right_btn;
    if (b) b->value(1);
  }
  if (!page.left.empty() && !page.right.empty()) {
    set_attach_elems(e, page.left.data(), int(page.left.size()), page.right.data(), int(page.right.size()));
    if (analyse_double_attach(e, 1) == 1) {
      list_bridge_ends(d);
      active(d, "ID_APPLY", true);
    }
  }
  d->show();
}

int selected_line(DiePrepDialog* d) {
  Fl_Browser* b = key_list(d);
  return b ? b->value() : 0;
}

int line_number(DiePrepDialog* d, int line) {
  Fl_Browser* b = key_list(d);
  int k = 0;
  if (b && line >= 1 && line <= b->size() && b->text(line)) std::sscanf(b->text(line), "Key Curve %d", &k);
  return k;
}

void add_key(DiePrepDialog* d) {
  const int c = page.key_counter++;
  if (add_key_curve(page.engine, c) == 1) {
    char text[32];
    std::snprintf(text, sizeof text, "Key Curve %d", c + 1);
    if (Fl_Browser* b = key_list(d)) b->add(text);
    active(d, "ID_DELETE", true);
  }
}

void delete_key(DiePrepDialog* d) {
  const int n = selected_line(d);
  Fl_Browser* b = key_list(d);
  if (n < 1 || !b) return;
  if (n > 2) {
    remove_key_curve(page.engine, line_number(d, n) - 1);
    b->remove(n);
    clear_highlight_view();
  }
  if (b->size() <= 2) active(d, "ID_DELETE", false);
}

void edit_key(DiePrepDialog* d) {
  const int n = selected_line(d);
  if (n < 1) return;
  DoubleAttachEngine& e = page.engine;
  d->hide();
  const int k = line_number(d, n);
  clear_highlight_view();
  const bool mirrored = e.type == 1 || e.type == 2;
  const int id = n <= 2 ? n - 1 : k - 1;
  mirrored ? edit_key_curve_mirrored(e, id) : edit_key_curve(e, id);
  resample_key_curves(e);
  save_double_attach(e);
  d->show();
}

void apply(DiePrepDialog* d) {
  DoubleAttachEngine& e = page.engine;
  for (const char* id : {"ID_BDY_POINT_EDIT", "ID_SELECT_LEFT", "ID_SELECT_RIGHT", "ID_AUTOSELECT"})
    active(d, id, false);
  d->deactivate();
  int noted = page.generated_here;
  if (page.generated_here == 1) {
    remove_double_attach(e);
    analyse_double_attach(e, 0);
    generate_double_attach(e);
  } else {
    generate_double_attach(e);
    noted = 1;
  }
  if (e.double_part >= 1) set_dfe_die_part(e.double_part);
  std::vector<int> added;
  for (int a : e.parts)
    if (a >= 1 && a <= NPART && is_dfe_die_part(a) != 1) {
      set_dfe_die_part(a);
      added.push_back(a);
    }
  e.parts = added;
  save_double_attach(e);
  update_define_title(d);
  d->activate();
  active(d, "ID_ADD", true);
  active(d, "ID_APPLY", false);
  set_widget_active(d->undo_btn, true);
  active(d, "ID_REMOVEDOUBLE", true);
  page.generated_here = noted;
}

void remove_attach(DiePrepDialog* d) {
  DoubleAttachEngine& e = page.engine;
  const int part = find_part_index_by_name("DOUBLE");
  if (part >= 1) unset_dfe_die_part(part);
  page.generated_here = 0;
  remove_double_attach(e);
  discard_double_attach_part(e);
  if (Fl_Browser* b = key_list(d)) b->clear();
  clear_dfe_double_attach();
  reset_double_attach_controls(d);
  clear_highlight_view();
}

void undo_attach(DiePrepDialog* d) {
  DoubleAttachEngine& e = page.engine;
  if (page.generated_here == 1) {
    const int part = find_part_index_by_name("DOUBLE");
    if (part >= 1) unset_dfe_die_part(part);
    for (int a : e.parts) unset_dfe_die_part(a);
  }
  page.generated_here = 0;
  remove_double_attach(e);
  discard_double_attach_part(e);
  if (Fl_Browser* b = key_list(d)) b->clear();
  page.key_counter = 2;
  undo_last();
  reset_double_attach_controls(d);
}

// Type 1: the picked parts are mirrored about the working plane and the
// engine is set up from the two halves.
void mirror_halves(DiePrepDialog* d) {
  DoubleAttachEngine& e = page.engine;
  lock_menus(0);
  set_busy_lamp();
  d->hide();
  print_msg(MSG_PICK_MIRROR_PARTS, "");
  read_symmetry_controls(d);
  if (d->sym) {
    if (!dfe_symmetry) dfe_symmetry = static_cast<SymmetryDef*>(std::calloc(1, sizeof(SymmetryDef)));
    if (dfe_symmetry && dfe_symmetry != d->sym) std::memcpy(dfe_symmetry, d->sym, sizeof(SymmetryDef));
  }
  if (dfe_symmetry && e.sym_backup) {
    std::memcpy(e.sym_backup, dfe_symmetry, sizeof(SymmetryDef));
    e.sym_backup_state = 1;
  }
  DynArray left, right;
  init_dyn_array(&left, 1);
  init_dyn_array(&right, 1);
  int made = 0;
  if (dfe_symmetry && (dfe_symmetry->sym_type == 2 || dfe_symmetry->sym_type == 3)) {
    SymPlaneHold hold;
    hold_sym_plane(hold);
    SymPlane rec;
    sym_plane_of_def(*dfe_symmetry, rec);
    set_sym_plane(rec);
    made = mirror_selected_parts_lists(&left, &right, nullptr);
    release_sym_plane(hold);
  }
  redraw_symmetry_plane(d);
  lock_menus(1);
  set_ready_lamp();
  d->activate();
  d->show();
  if (made == 1) {
    print_msg(MSG_MIRROR_MADE, "");
    set_widget_active(d->undo_btn, true);
    if (set_attach_elem_lists(e, &left, &right) == 1) {
      auto_select(d);
    } else {
      if (e.sym_backup_state == 1 && dfe_symmetry) {
        std::memcpy(dfe_symmetry, e.sym_backup, sizeof(SymmetryDef));
      } else if (dfe_symmetry != d->sym) {
        std::free(dfe_symmetry);
        dfe_symmetry = nullptr;
      }
      e.sym_backup_state = 0;
    }
  }
  clear_dyn_array(&left);
  clear_dyn_array(&right);
}

}  // namespace

// First showing of the page: a stored double attach is listed.
void enter_double_attach_page(DiePrepDialog* d) {
  DoubleAttachEngine& e = engine_of(d);
  if (page.entered) return;
  page.entered = 1;
  if (read_double_attach(e) != 1) return;
  layout_symmetry_page(d, e.type + 4);
  active(d, "ID_BDY_POINT_EDIT", false);
  for (const char* id : {"ID_ADD", "ID_REMOVEDOUBLE", "ID_EDIT"}) active(d, id, true);
  active(d, "ID_DELETE", e.key_curves.size() > 2);
  if (Fl_Browser* b = key_list(d)) {
    b->clear();
    for (std::size_t i = 0; i < e.key_curves.size(); ++i) {
      char text[32];
      std::snprintf(text, sizeof text, "Key Curve %d", int(i) + 1);
      b->add(text);
    }
  }
  page.key_counter = int(e.key_curves.size());
  e.double_part = get_or_add_part("DOUBLE");
}

// The dialog goes: the engine with it.
void close_double_attach(DiePrepDialog* d) {
  if (page.owner != d) return;
  free_double_attach(page.engine);
  page = AttachPage{};
}

void run_double_attach_control() {
  DiePrepDialog* d = die_prep_dialog;
  Fl_Widget* w = die_prep_event_widget;
  if (!d || !w) return;
  DoubleAttachEngine& e = engine_of(d);
  for (int k = 0; k < 3; ++k)
    if (w == d->attach_type[k]) {
      e.type = k + 1;
      if (k > 0) reset_double_attach_controls(d);
      clear_highlight_view();
      return;
    }
  if (w == d->undo_btn) {
    undo_attach(d);
  } else if (w == d->geometry_btn) {
    mirror_halves(d);
  } else if (w == d->ctl("ID_SELECT_LEFT") || w == d->ctl("ID_SELECT_RIGHT")) {
    select_side(d, w == d->ctl("ID_SELECT_LEFT"));
  } else if (w == d->ctl("ID_AUTOSELECT")) {
    page.engine.attach_elems.clear();  // every shown shell, whatever was picked before
    auto_select(d);
  } else if (w == d->ctl("ID_BDY_POINT_EDIT")) {
    d->deactivate();
    if (edit_bdy_key_points(e) == 1) {
      refresh_attach_bdy(e, 0);
      list_bridge_ends(d);
    }
    d->activate();
  } else if (w == d->ctl("ID_LIST1")) {
    const int n = selected_line(d);
    if (n >= 1) {
      if (HLOPEN) end_highlight();
      reset_highlight();
      highlight_key_curve(e, n - 1);
      redraw_graphics();
      active(d, "ID_EDIT", true);
    }
  } else if (w == d->ctl("ID_ADD")) {
    add_key(d);
  } else if (w == d->ctl("ID_DELETE")) {
    delete_key(d);
  } else if (w == d->ctl("ID_EDIT")) {
    edit_key(d);
  } else if (w == d->ctl("ID_APPLY")) {
    apply(d);
  } else if (w == d->ctl("ID_REMOVEDOUBLE")) {
    remove_attach(d);
  }
}
