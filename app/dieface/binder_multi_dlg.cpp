// DFE > Multiple Binders...: a binder made of several surfaces. Orienting,
// choosing surfaces, building, mirroring and sewing are binder tools still
// to come; Mesh meshes the binder part's surfaces together and Delete
// deletes the binder part.
#include <FL/Fl.H>
#include <FL/Fl_Input.H>

#include <cstdio>

#include "app/dialog_builder.h"
#include "app/dieface/binder_dialog_kit.h"
#include "app/dieface/binder_dialogs.h"
#include "base/busy.h"
#include "dieface/binder_mesh.h"
#include "dieface/binder_state.h"
#include "dieface/binder_tools.h"
#include "graphics/scene.h"
#include "model/part_neighbours.h"
#include "model/parts.h"

namespace {

constexpr int MASK_BINDER = 0x40E;

bool is_control(DialogForm* form, Fl_Widget* w, const char* id) { return w && w == binder_control(form, id); }

void deactivate_form(void* data) { static_cast<DialogForm*>(data)->deactivate(); }
void activate_form(void* data) { static_cast<DialogForm*>(data)->activate(); }

void mesh_multi_binder(DialogForm* form) {
  const int b = find_binder_part();
  if (b < 1 || part_has_surf(b) != 1) return;
  float max_size = 0, min_size = 0;
  propose_binder_mesh_sizes(false, max_size, min_size);
  if (!confirm_binder_mesh(b, max_size, min_size, deactivate_form, activate_form, form)) return;
  form->deactivate();
  set_busy_lamp();
  set_main_cursor(1);
  mesh_binder_surf_set(b, max_size, min_size);
  set_ready_lamp();
  set_main_cursor(0);
  form->activate();
}

void delete_multi_binder() {
  int a = -1;
  if (ask_binder_question(104110, binder_part_name) != 1) {
    a = find_other_binder_part(find_binder_part());
    if (a < 1) return;
    set_current_binder_part(a);
    return;
  }
  delete_binder_part(find_binder_part());
  take_remaining_binder_part();
  redraw_graphics();
}

}  // namespace

void dfe_multi_binder() {
  if (!binder_command_may_start()) return;
  begin_binder_command(MASK_BINDER, -1);
  DialogForm* form = open_binder_form("dfe_multi_binder.dlg");
  if (form) {
    take_binder_part_on_opening();
    form->set_modal();
    form->show();
    for (bool done = false; !done && form->shown();) {
      Fl::wait(0.1);
      while (Fl_Widget* w = Fl::readqueue()) {
        if (done) continue;
        if (is_control(form, w, "ID_BUTTON_EXIT") || w == form)
          done = true;
        else if (is_control(form, w, "ID_BUTTON_MESH"))
          mesh_multi_binder(form);
        else if (is_control(form, w, "ID_BUTTON_DELETE"))
          delete_multi_binder();
        else if (is_control(form, w, "ID_BUTTON_ORIENT"))
          multi_binder_orient_tool();
        else if (is_control(form, w, "ID_BUTTON_SELSURF"))
          multi_binder_surf_tool();
        else if (is_control(form, w, "ID_BUTTON_CREATE"))
          multi_binder_create_tool();
        else if (is_control(form, w, "ID_BUTTON_MIRROR"))
          multi_binder_mirror_tool();
        else if (is_control(form, w, "ID_BUTTON_SEW"))
          multi_binder_sew_tool();
      }
    }
    close_binder_form(form);
  }
  end_binder_command();
}
