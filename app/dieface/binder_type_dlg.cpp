// DFE > Binder: the binder type dialog. The construction of the six binder
// types, their geometry input and the edit, section, move, rotate and part
// selection buttons are binder tools still to come; Mesh, Delete and Exit
// act on the current binder part.
#include <FL/Fl.H>
#include <FL/Fl_Button.H>

#include <algorithm>
#include <cstring>
#include <vector>

#include "app/command_table.h"
#include "app/dialog_builder.h"
#include "app/dieface/binder_dialog_kit.h"
#include "app/dieface/binder_dialogs.h"
#include "base/busy.h"
#include "dieface/binder_mesh.h"
#include "dieface/binder_state.h"
#include "dieface/binder_tools.h"
#include "graphics/overlays.h"
#include "graphics/scene.h"
#include "model/part_neighbours.h"
#include "model/parts.h"

namespace {

constexpr int MASK_BINDER = 0x40E;
constexpr int HELP_BINDER = 262656;
constexpr int HELP_TYPE_CHANGE = 0x40201;

constexpr const char* TYPE_IDS[7] = {"ID_BUTTON_2LINE",  "ID_BUTTON_FLAT", "ID_BUTTON_CONICAL", "ID_BUTTON_BOUNDARY",
                                     "ID_BUTTON_FLANGE", "ID_BUTTON_FREE", "ID_BUTTON_Extend"};
constexpr const char* GEOMETRY_IDS[] = {
    "ID_BUTTON_REFPOINT", "ID_BUTTON_TRIM",      "ID_BUTTON_SETVIEW", "ID_BUTTON_SELND",    "ID_BUTTON_DEFPOINT",
    "ID_BUTTON_CTRLN",    "ID_BUTTON_EDITCURVE", "ID_BUTTON_DELLINE", "ID_BUTTON_COPYLINE", "ID_BUTTON_SELELE",
    "ID_BUTTON_SELSRF",   "ID_BUTTON_BNDLN",     "ID_BUTTON_SELLN",   "ID_BUTTON_EDITLN",   "ID_INNER_BINDER",
    "ID_OUTER_BINDER",    "ID_SLIDER_RADIUS"};

struct BinderTypeDlg {
  DialogForm* form = nullptr;
  int saved_part_id = 0;  // the part current at opening, by ID
};

bool is_control(BinderTypeDlg& d, Fl_Widget* w, const char* id) { return w && w == binder_control(d.form, id); }

void set_active(BinderTypeDlg& d, const char* id, bool on) { set_binder_control_active(d.form, id, on); }

// 1 when a part of the binder tool role holds a shell element or a surface.
bool binder_role_has_entities() {
  const int n = get_part_count();
  std::vector<char> parts(std::size_t(std::max(n, 0)) + 1, 0);
  for (int a = 1; a <= n; ++a) parts[std::size_t(a)] = get_part_role(a) == 4 || is_dfe_binder_part(a) == 1;
  return parts_have_shells_or_surfs(parts) == 1;
}

// Mesh, modify, move, rotate and delete follow what the binder part holds.
void update_part_buttons(BinderTypeDlg& d, int p) {
  const bool surf = part_has_surf(p) == 1;
  const bool shells = part_has_shells(p) == 1;
  set_active(d, "ID_BUTTON_MESH", surf);
  set_active(d, "ID_BUTTON_MODIFY", surf);
  set_active(d, "ID_BUTTON_EDIT", surf);
  set_active(d, "ID_BUTTON_MOVE", surf || shells);
  set_active(d, "ID_BUTTON_ROTATE", surf || shells);
  set_active(d, "ID_BUTTON_DELETE", binder_role_has_entities());
}

void open_dialog(BinderTypeDlg& d) {
  for (const char* id : TYPE_IDS)
    if (auto* b = dynamic_cast<Fl_Button*>(binder_control(d.form, id))) b->type(FL_RADIO_BUTTON);
  if (auto* b = dynamic_cast<Fl_Button*>(binder_control(d.form, "ID_BUTTON_2LINE"))) b->setonly();
  if (auto* b = dynamic_cast<Fl_Button*>(binder_control(d.form, "ID_OUTER_BINDER"))) b->setonly();
  for (const char* id : {"ID_LABEL_RaBox1", "ID_LABEL_RaBox2"})
    if (auto* b = dynamic_cast<Fl_Button*>(binder_control(d.form, id))) b->value(1);
  d.saved_part_id = get_part_id(get_current_part());
  const int p = take_binder_part_on_opening();
  update_part_buttons(d, p);
}

void deactivate_form(void* data) { static_cast<BinderTypeDlg*>(data)->form->deactivate(); }
void activate_form(void* data) { static_cast<BinderTypeDlg*>(data)->form->activate(); }

void on_mesh_binder(BinderTypeDlg& d) {
  reset_check_marks();
  redraw_graphics();
  const int s = binder_part_last_surf();
  if (s < 1) return;
  float max_size = 0, min_size = 0;
  propose_binder_mesh_sizes(false, max_size, min_size);
  // The surface mesher fills the current part: the binder part, shown.
  const int p = find_binder_part();
  set_current_binder_part(p);
  if (!confirm_binder_mesh(p, max_size, min_size, deactivate_form, activate_form, &d)) return;
  d.form->deactivate();
  set_busy_lamp();
  set_main_cursor(1);
  mesh_binder_surf(binder_part_last_surf(), max_size, min_size);
  set_ready_lamp();
  set_main_cursor(0);
  d.form->activate();
  update_part_buttons(d, p);
}

void on_delete_binder(BinderTypeDlg& d) {
  if (ask_binder_question(104110, binder_part_name) != 1) {
    const int other = find_other_binder_part(find_binder_part());
    if (other < 1) return;
    set_current_binder_part(other);
    update_part_buttons(d, other);
    return;
  }
  reset_check_marks();
  redraw_graphics();
  delete_binder_part(find_binder_part());
  const int n = take_remaining_binder_part();
  clear_marks_highlight_redraw();
  update_part_buttons(d, n);
  if (n < 1) set_active(d, "ID_BUTTON_DELETE", false);
}

// The buttons of the binder tools still to come.
bool run_other_tool(BinderTypeDlg& d, Fl_Widget* w) {
  for (int i = 0; i < 7; ++i)
    if (is_control(d, w, TYPE_IDS[i])) {
      HELPCTX = HELP_TYPE_CHANGE;
      if (i == 6) binder_extend_tool();
      return true;
    }
  for (const char* id : GEOMETRY_IDS)
    if (is_control(d, w, id)) {
      binder_geometry_tool();
      return true;
    }
  if (is_control(d, w, "ID_BUTTON_CREATE"))
    binder_create_tool();
  else if (is_control(d, w, "ID_BUTTON_EDIT"))
    binder_edit_tool();
  else if (is_control(d, w, "ID_BUTTON_MODIFY"))
    binder_section_tool();
  else if (is_control(d, w, "ID_BUTTON_MOVE"))
    binder_move_tool();
  else if (is_control(d, w, "ID_BUTTON_ROTATE"))
    binder_rotate_tool();
  else if (is_control(d, w, "ID_BUTTON_SELPART"))
    binder_part_select_tool();
  else
    return false;
  return true;
}

}  // namespace

void dfe_binder() {
  if (!binder_command_may_start()) return;
  begin_binder_command(MASK_BINDER, HELP_BINDER);
  BinderTypeDlg d;
  d.form = open_binder_form("dfe_bindertype.dlg");
  if (d.form) {
    open_dialog(d);
    d.form->set_modal();
    d.form->show();
    for (bool done = false; !done && d.form->shown();) {
      Fl::wait(0.1);
      while (Fl_Widget* w = Fl::readqueue()) {
        if (done) continue;
        if (is_control(d, w, "ID_BUTTON_EXIT") || w == d.form) {
          clear_marks_highlight_redraw();
          done = true;
        } else if (is_control(d, w, "ID_BUTTON_MESH")) {
          on_mesh_binder(d);
        } else if (is_control(d, w, "ID_BUTTON_DELETE")) {
          on_delete_binder(d);
        } else {
          run_other_tool(d, w);
        }
      }
    }
    close_binder_form(d.form);
    const int saved = d.saved_part_id > 0 ? find_part_by_id(d.saved_part_id) : 0;
    if (saved >= 1) set_current_part(saved);
  }
  end_binder_command();
}
