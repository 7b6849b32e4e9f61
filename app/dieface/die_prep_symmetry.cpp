// The symmetry controls of the die preparation's Symmetry/Double Attach
// page: the symmetry type, the plane (XZ, YZ or through two points), its
// shift and picking, the node alignment, the mirrored copies of picked
// parts and the undo of what the page made.
#include <FL/Fl_Button.H>
#include <FL/Fl_Input.H>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "app/dieface/die_prep_dialog.h"
#include "base/busy.h"
#include "base/menus.h"
#include "base/messages.h"
#include "dieface/dfe_part_sets.h"
#include "dieface/die_prep_services.h"
#include "dieface/section_control.h"
#include "edit/node_compaction.h"
#include "geometry/geometry_base.h"
#include "geometry/line_surface.h"
#include "geometry/sym_copies.h"
#include "geometry/sym_plane.h"
#include "graphics/model_display.h"
#include "graphics/overlays.h"
#include "graphics/scene.h"
#include "graphics/selection_lists.h"
#include "model/compaction.h"
#include "model/store.h"

namespace {

constexpr int MSG_NO_DIE_PART = 102755;
constexpr int MSG_PICK_FIRST = 103782;
constexpr int MSG_PICK_SECOND = 103783;
constexpr int MSG_PICK_MIRROR_PARTS = 103781;
constexpr int MSG_MIRROR_MADE = 103863;

// Flags of set_symmetry_flags.
enum SymFlag { F_LEFT, F_RIGHT, F_XZ, F_YZ, F_XY, F_X1, F_Y1, F_X2, F_Y2, F_GEOMETRY, F_ALIGN, F_ALIGN_INPUT, F_COUNT };

void set_text(Fl_Input* in, const char* format, double v) {
  if (!in) return;
  char text[128];
  std::snprintf(text, sizeof text, format, v);
  in->value(text);
}

double value_of(const Fl_Input* in) { return in ? std::atof(in->value()) : 0.0; }

void press_only(Fl_Button* b) {
  if (b) b->setonly();
}

void set_active(Fl_Widget* w, bool on) { set_widget_active(w, on); }

void set_group(DiePrepDialog* d, const char* id, int active, int shown) {
  Fl_Widget* w = d->ctl(id);
  if (!w) return;
  if (active == 1) w->activate();
  if (active == 0) w->deactivate();
  if (shown == 1) w->show();
  if (shown == 0) w->hide();
}

// The working record drawn into the highlight.
void draw_working_plane(DiePrepDialog* d) {
  if (HLOPEN) end_highlight();
  if (d->sym) {
    SymPlane rec;
    sym_plane_of_def(*d->sym, rec);
    begin_highlight();
    draw_sym_plane(&rec);
    close_highlight();
  }
  redraw_graphics();
}

void set_left(DiePrepDialog* d, bool left) {
  if (d->left_btn) d->left_btn->value(left ? 1 : 0);
  if (d->right_btn) d->right_btn->value(left ? 0 : 1);
}

// The page's double attach layout (modes 5-7): the left/right pair shows
// the selected halves and the attach controls come forward.
void layout_attach(DiePrepDialog* d, int mode) {
  press_only(d->attach_type[mode - 5]);
  const bool mirrored = mode == 5;
  for (const char* id : {"ID_GROUPST", "ID_GROUPSA", "ID_GROUPMIRROR"}) set_group(d, id, mirrored ? 1 : 0, -1);
  for (const char* id : {"ID_GROUPLR", "ID_GROUPCL", "ID_BDY_POINT_EDIT", "ID_APPLY", "ID_REMOVEDOUBLE"})
    set_group(d, id, -1, 1);
  set_group(d, "ID_GROUPLR", 1, -1);
  set_group(d, "ID_GROUPCL", 1, -1);
  d->left_right_enabled = 0;
  if (d->left_btn) d->left_btn->value(0);
  if (d->right_btn) d->right_btn->value(0);
  set_active(d->left_btn, !mirrored);
  set_active(d->right_btn, !mirrored);
  for (const char* id : {"ID_SELECT_LEFT", "ID_SELECT_RIGHT", "ID_AUTOSELECT"}) set_active(d->ctl(id), !mirrored);
  if (mirrored) {
    for (Fl_Widget* w : {d->geometry_btn, d->align_btn, static_cast<Fl_Widget*>(d->align_input), d->select_btn})
      set_active(w, true);
    for (Fl_Button* b : d->plane_btn) set_active(b, true);
    if (d->sym) d->sym->sym_type = 2;
  }
  draw_working_plane(d);
}

bool is_attach_control(DiePrepDialog* d, Fl_Widget* w) {
  for (const char* id : {"ID_SELECT_LEFT", "ID_SELECT_RIGHT", "ID_AUTOSELECT", "ID_BDY_POINT_EDIT", "ID_LIST1",
                         "ID_ADD", "ID_DELETE", "ID_EDIT", "ID_APPLY", "ID_REMOVEDOUBLE"})
    if (w == d->ctl(id)) return true;
  return false;
}

}  // namespace

void compute_default_line(DiePrepDialog* d) {
  float outline[8], z = 0.0f, p1[2] = {0, 0}, p2[2] = {0, 0};
  if (fit_sym_line_to_die(outline, z, p1, p2) != 1) return;
  for (int k = 0; k < 8; ++k) d->rect[k] = outline[k];
  d->default_line[0] = p1[0], d->default_line[1] = p1[1];
  d->default_line[2] = p2[0], d->default_line[3] = p2[1];
  if (d->sym) d->sym->z = z;
}

void show_symmetry_points(DiePrepDialog* d) {
  for (int k = 0; k < 4; ++k) set_text(d->pos_input[k], "%.2f", d->default_line[k]);
}

void init_symmetry_page(DiePrepDialog* d) {
  show_symmetry_points(d);
  set_text(d->align_input, "%f", 0.01);
  if (d->left_btn) d->left_btn->type(FL_TOGGLE_BUTTON);
  if (d->right_btn) d->right_btn->type(FL_TOGGLE_BUTTON);
  // Without a definition of this run, the plane read with the model.
  SymmetryDef from_model;
  const SymmetryDef* saved = dfe_symmetry;
  if ((!saved || saved->sym_type == 0) && SYMPLANE && SYMPLANE->defined && def_of_sym_plane(*SYMPLANE, from_model) == 1) {
    saved = &from_model;
    d->page_mode = from_model.sym_type + 1;
    d->mode_from_model = 1;
  }
  if (saved && saved->sym_type != 0 && d->sym) {
    *d->sym = *saved;
    // Without die nodes to size it, the plane keeps its own rectangle.
    bool sized = false;
    for (float v : d->rect) sized = sized || v != 0.0f;
    if (!sized)
      for (int k = 0; k < 8; ++k) d->rect[k] = saved->rect[k];
    const float v[4] = {d->sym->x1, d->sym->y1, d->sym->x2, d->sym->y2};
    for (int k = 0; k < 4; ++k) set_text(d->pos_input[k], "%.2f", v[k]);
    const int kind = d->sym->plane_kind;
    d->plane_choice = kind == 1 ? 0 : kind == 2 ? 1 : 2;
    press_only(d->plane_btn[d->plane_choice]);
    set_left(d, d->sym->side == 1);
    const int type = d->sym->sym_type >= 0 && d->sym->sym_type <= 3 ? d->sym->sym_type : 0;
    press_only(d->sym_type[type]);
    set_active(d->align_btn, type >= 2);
    set_active(d->align_input, type >= 2);
  } else {
    set_left(d, true);
    press_only(d->plane_btn[2]);
    press_only(d->sym_type[0]);
    d->plane_choice = 2;
    if (d->sym) d->sym->plane_kind = 0, d->sym->sym_type = 0;
  }
  read_symmetry_controls(d);
  draw_working_plane(d);
}

void set_symmetry_flags(DiePrepDialog* d, bool* on) {
  for (int k = 0; k < F_COUNT; ++k) on[k] = false;
  const int type = d->sym ? d->sym->sym_type : 0;
  if (type == 1) {
    on[F_LEFT] = on[F_RIGHT] = true;
  } else if (type == 2 || type == 3) {
    on[F_GEOMETRY] = on[F_ALIGN] = on[F_ALIGN_INPUT] = true;
  }
  if (type >= 1 && type <= 3) {
    on[F_XZ] = on[F_YZ] = on[F_XY] = true;
    on[F_X1] = d->plane_choice != 0;
    on[F_Y1] = d->plane_choice != 1;
    on[F_X2] = on[F_Y2] = d->plane_choice == 2;
  }
}

void update_symmetry_controls(DiePrepDialog* d) {
  bool on[F_COUNT];
  set_symmetry_flags(d, on);
  Fl_Widget* const controls[F_COUNT] = {d->left_btn,     d->right_btn,    d->plane_btn[0], d->plane_btn[1],
                                        d->plane_btn[2], d->pos_input[0], d->pos_input[1], d->pos_input[2],
                                        d->pos_input[3], d->geometry_btn, d->align_btn,    d->align_input};
  for (int k = 0; k < F_COUNT; ++k) set_active(controls[k], on[k]);
}

void select_symmetry_type(DiePrepDialog* d, int type) {
  if (!d->sym) return;
  d->sym->sym_type = type;
  update_symmetry_controls(d);
  draw_working_plane(d);
}

void layout_symmetry_page(DiePrepDialog* d, int mode) {
  d->page_mode = mode;
  if (mode >= 5 && mode <= 7) {
    layout_attach(d, mode);
    return;
  }
  const int type = mode >= 1 && mode <= 4 ? mode - 1 : 0;
  press_only(d->sym_type[type]);
  set_group(d, "ID_GROUPST", type >= 1 ? 1 : 0, -1);
  set_group(d, "ID_GROUPSA", type >= 1 ? 1 : 0, -1);
  set_group(d, "ID_GROUPMIRROR", type >= 2 ? 1 : 0, -1);
  for (const char* id : {"ID_GROUPLR", "ID_GROUPCL", "ID_BDY_POINT_EDIT", "ID_APPLY", "ID_REMOVEDOUBLE"})
    set_group(d, id, -1, 0);
  set_group(d, "ID_GROUPLR", 1, -1);
  d->left_right_enabled = 1;
  for (const char* id : {"ID_GROUPCL", "ID_BDY_POINT_EDIT", "ID_SELECT_LEFT", "ID_SELECT_RIGHT", "ID_AUTOSELECT"})
    set_active(d->ctl(id), false);
  select_symmetry_type(d, type);
}

void read_symmetry_controls(DiePrepDialog* d) {
  SymmetryDef* s = d->sym;
  if (!s) return;
  for (int k = 0; k < 8; ++k) s->rect[k] = d->rect[k];
  s->x1 = float(value_of(d->pos_input[0]));
  s->y1 = float(value_of(d->pos_input[1]));
  s->x2 = float(value_of(d->pos_input[2]));
  s->y2 = float(value_of(d->pos_input[3]));
  if (d->plane_choice == 0) {
    s->plane_kind = 1;
    s->x2 = s->x1 <= s->x2 ? s->x1 + 200 : s->x1 - 200;
    s->y2 = s->y1;
  } else if (d->plane_choice == 1) {
    s->plane_kind = 2;
    s->x2 = s->x1;
    s->y2 = s->y1 <= s->y2 ? s->y1 + 200 : s->y1 - 200;
  } else {
    s->plane_kind = 3;
  }
  s->side = d->left_btn && d->left_btn->value() ? 1 : 0;
}

void redraw_symmetry_plane(DiePrepDialog* d) {
  read_symmetry_controls(d);
  draw_working_plane(d);
}

void choose_plane(DiePrepDialog* d, int choice) {
  clear_highlight_view();
  for (Fl_Input* in : d->pos_input) set_active(in, false);
  set_active(d->shift_input, true);
  d->plane_choice = choice;
  if (choice == 0) set_active(d->pos_input[1], true);
  if (choice == 1) set_active(d->pos_input[0], true);
  if (choice == 2)
    for (Fl_Input* in : d->pos_input) set_active(in, true);
  show_symmetry_points(d);
  update_symmetry_controls(d);
  redraw_symmetry_plane(d);
}

void shift_symmetry_line(DiePrepDialog* d, int sign) {
  const double dist = sign * value_of(d->shift_input);
  double x1 = value_of(d->pos_input[0]), y1 = value_of(d->pos_input[1]);
  double x2 = value_of(d->pos_input[2]), y2 = value_of(d->pos_input[3]);
  if (d->plane_choice == 0) {
    set_text(d->pos_input[1], "%.3f", y1 + dist);
  } else if (d->plane_choice == 1) {
    set_text(d->pos_input[0], "%.3f", x1 + dist);
  } else {
    const double dx = x2 - x1, dy = y2 - y1, len = std::hypot(dx, dy);
    if (len >= 1e-5) {
      const double nx = -dy / len * dist, ny = dx / len * dist;
      x1 += nx, y1 += ny, x2 += nx, y2 += ny;
    }
    const double v[4] = {x1, y1, x2, y2};
    for (int k = 0; k < 4; ++k) set_text(d->pos_input[k], "%.3f", v[k]);
  }
  redraw_symmetry_plane(d);
}

void pick_symmetry_points(DiePrepDialog* d) {
  lock_menus(0);
  set_busy_lamp();
  print_msg(MSG_PICK_FIRST, "");
  float p[3] = {0, 0, 0};
  if (pick_point(nullptr, p) == 1) {
    set_text(d->pos_input[0], "%.3f", p[0]);
    set_text(d->pos_input[1], "%.3f", p[1]);
    if (d->plane_choice == 2) {
      print_msg(MSG_PICK_SECOND, "");
      float q[3] = {0, 0, 0};
      if (pick_point(nullptr, q) == 1) {
        set_text(d->pos_input[2], "%.3f", q[0]);
        set_text(d->pos_input[3], "%.3f", q[1]);
      }
    }
  }
  lock_menus(1);
  set_ready_lamp();
}

void align_symmetry_nodes(DiePrepDialog* d) {
  if (count_dfe_die_parts() < 1) print_msg(MSG_NO_DIE_PART, "");
  d->deactivate();
  DynArray* elems = create_dyn_array(DYN_INT);
  read_symmetry_controls(d);
  if (elems && d->sym && (d->sym->sym_type == 2 || d->sym->sym_type == 3)) {
    collect_die_part_elems(elems);
    SymPlaneHold hold;
    hold_sym_plane(hold);
    SymPlane rec;
    sym_plane_of_def(*d->sym, rec);
    set_sym_plane(rec);
    snap_bdy_nodes_to_sym_plane(std::fabs(value_of(d->align_input)), elems, SYMPLANE, 1);
    release_sym_plane(hold);
  }
  clear_dyn_array(elems);
  std::free(elems);
  d->activate();
}

void mirror_symmetry_parts(DiePrepDialog* d) {
  lock_menus(0);
  set_busy_lamp();
  d->hide();
  print_msg(MSG_PICK_MIRROR_PARTS, "");
  read_symmetry_controls(d);
  int made = 0;
  if (d->sym && (d->sym->sym_type == 2 || d->sym->sym_type == 3)) {
    SymmetryDef* saved = dfe_symmetry;
    dfe_symmetry = d->sym;
    SymPlaneHold hold;
    hold_sym_plane(hold);
    SymPlane rec;
    sym_plane_of_def(*d->sym, rec);
    set_sym_plane(rec);
    made = mirror_selected_parts();
    release_sym_plane(hold);
    dfe_symmetry = saved;
  }
  if (made == 1) {
    print_msg(MSG_MIRROR_MADE, "");
    set_active(d->undo_btn, true);
  }
  draw_working_plane(d);
  lock_menus(1);
  set_ready_lamp();
  d->activate();
  d->show();
}

void undo_page_geometry(DiePrepDialog* d) {
  std::set<int> parts;
  for (int e = d->base_elems + 1; e <= NELEM && e <= ELEM_SLOTS; ++e) {
    if (ELEMREC[e][0] == 0) continue;
    parts.insert(ELPART(ELCODE[e]));
    ELEMREC[e][0] = 0;
    SETELCODE(ELCODE[e], 0, 0, 0, 0, 0, 0);
  }
  for (int s = d->base_surfs + 1; s <= NSURF && s <= SURF_SLOTS; ++s) SURFREC[s][1] = 0;
  COMPACTSURFS();
  COMPACTEL();
  for (int p : parts)
    if (p >= 1 && p <= NPART) REDRAWPART(p, 2);
  redraw_graphics();
  DELUNREFNODE();
  update_define_title(d);
  set_active(d->undo_btn, false);
}

void leave_symmetry_page(DiePrepDialog* d) {
  DELUNREFNODE();
  read_symmetry_controls(d);
  if (d->sym && d->sym->plane_kind != 0) save_symmetry_def(d->sym);
}

bool symmetry_page_event(DiePrepDialog* d, Fl_Widget* w) {
  if (!w) return false;
  if ((w == d->left_btn || w == d->right_btn) && d->left_right_enabled) {
    set_left(d, w == d->left_btn);
    return true;
  }
  for (int k = 0; k < 4; ++k)
    if (w == d->sym_type[k]) {
      compute_default_line(d);
      layout_symmetry_page(d, k + 1);
      return true;
    }
  if (w == d->undo_btn && current_page(d) == PAGE_SYMMETRY) {
    if (d->page_mode >= 5) run_double_attach_control();
    undo_page_geometry(d);
    return true;
  }
  for (int k = 0; k < 3; ++k) {
    if (w == d->plane_btn[k]) {
      choose_plane(d, k);
      return true;
    }
    if (w == d->attach_type[k]) {
      layout_symmetry_page(d, k + 5);
      run_double_attach_control();
      return true;
    }
  }
  for (Fl_Input* in : d->pos_input)
    if (w == in) {
      redraw_symmetry_plane(d);
      return true;
    }
  if (w == d->shift_add || w == d->shift_sub) {
    shift_symmetry_line(d, w == d->shift_add ? 1 : -1);
  } else if (w == d->select_btn) {
    d->hide();
    pick_symmetry_points(d);
    d->show();
    redraw_symmetry_plane(d);
  } else if (w == d->align_btn) {
    align_symmetry_nodes(d);
  } else if (w == d->geometry_btn) {
    if (d->attach_type[0] && d->attach_type[0]->value())
      run_double_attach_control();
    else
      mirror_symmetry_parts(d);
  } else if (is_attach_control(d, w)) {
    run_double_attach_control();
  } else {
    return false;
  }
  return true;
}
