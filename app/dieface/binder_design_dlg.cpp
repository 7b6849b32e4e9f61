// DFE > Binder Design...: the binder design dialog. Its five pages (create,
// modify, flange on binder, butterfly, advanced) and the move and rotate
// buttons are binder tools still to come; Mesh, Delete and Exit act on the
// current binder part.
#include <FL/Fl.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Tabs.H>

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

constexpr int MASK_BINDER_DESIGN = 0x440F;
constexpr int HELP_BINDER_DESIGN = 0x40200;
constexpr const char* PAGE_IDS[5] = {"ID_PAGE_CREATE", "ID_PAGE_MODIFY", "ID_PAGE_FLANGE", "ID_PAGE_BUTTERFLY",
                                     "ID_PAGE_ADVANCED"};
constexpr int PAGE_HELP[5] = {0x40201, 0x40202, 0x40203, 0x40204, 0x40205};

struct BinderPageDialog {
  DialogForm* form = nullptr;
  Fl_Tabs* tab = nullptr;
  Fl_Group* page[5] = {};
};

// The binder part named by binder_part_name; 0 when no name is set or the
// part is not made yet.
int binder_part_index() { return binder_part_name[0] ? find_binder_part() : 0; }

void update_controls(BinderPageDialog& d) {
  for (const char* id : {"ID_BTN_DELETE", "ID_BTN_MOVE", "ID_BTN_ROTATE", "ID_BTN_MESH"})
    set_binder_control_active(d.form, id, false);
  // Only looked up: a name proposed after the last binder part was deleted
  // gets its part when a binder is made.
  const int p = binder_part_name[0] ? find_part_index_by_name(binder_part_name) : 0;
  const bool surf = part_has_surf(p) == 1;
  if (surf || part_has_shells(p) == 1)
    for (const char* id : {"ID_BTN_DELETE", "ID_BTN_MOVE", "ID_BTN_ROTATE"})
      set_binder_control_active(d.form, id, true);
  if (surf) set_binder_control_active(d.form, "ID_BTN_MESH", true);
}

bool build_pages(BinderPageDialog& d) {
  d.tab = dynamic_cast<Fl_Tabs*>(binder_control(d.form, "ID_TAB"));
  if (!d.tab) return false;
  for (int i = 0; i < 5; ++i) {
    d.page[i] = dynamic_cast<Fl_Group*>(binder_control(d.form, PAGE_IDS[i]));
    if (!d.page[i]) return false;
  }
  for (Fl_Group* g : d.page) {
    g->resize(d.tab->x(), d.tab->y() + 20, d.tab->w(), d.tab->h() - 20);
    d.tab->add(g);
  }
  d.tab->value(d.page[0]);
  return true;
}

void tab_changed(BinderPageDialog& d) {
  Fl_Widget* selected = d.tab->value();
  for (int i = 0; i < 5; ++i)
    if (selected == d.page[i]) {
      HELPCTX = PAGE_HELP[i];
      binder_page_tool();
    }
}

void hide_form(void* data) { static_cast<BinderPageDialog*>(data)->form->hide(); }
void show_form(void* data) { static_cast<BinderPageDialog*>(data)->form->show(); }

void on_mesh(BinderPageDialog& d) {
  reset_check_marks();
  redraw_graphics();
  if (binder_part_last_surf() < 1) return;
  float max_size = 0, min_size = 0;
  propose_binder_mesh_sizes(true, max_size, min_size);
  const int p = binder_part_index();
  const int previous = get_current_part();
  set_current_binder_part(p);
  clear_marks_highlight_redraw();
  if (!confirm_binder_mesh(p, max_size, min_size, hide_form, show_form, &d)) {
    set_current_part(previous);
    d.form->show();
    return;
  }
  set_busy_lamp();
  set_main_cursor(1);
  std::vector<int> list;
  list_part_surf_indices(p, list);
  MeshSettings saved;
  save_mesh_settings(saved);
  set_binder_mesh_settings();
  mesh_binder_plain(list, max_size, min_size, 0);
  set_ready_lamp();
  set_main_cursor(0);
  restore_mesh_settings(saved);
  set_current_part(previous);
  d.form->show();
  update_controls(d);
}

void on_delete(BinderPageDialog& d) {
  clear_marks_highlight_redraw();
  if (ask_binder_question(104110, binder_part_name) != 1) return;
  const int p = binder_part_index();
  if (p < 1) return;
  d.form->deactivate();
  reset_check_marks();
  delete_binder_part(p);
  take_remaining_binder_part();
  d.form->activate();
  update_controls(d);
}

}  // namespace

void dfe_binder_new() {
  if (!binder_command_may_start()) return;
  begin_binder_command(MASK_BINDER_DESIGN, HELP_BINDER_DESIGN);
  BinderPageDialog d;
  d.form = open_binder_form("dfe_binder_page_dialog.dlg");
  if (d.form && build_pages(d)) {
    take_binder_part_on_opening();
    update_controls(d);
    Fl_Widget* exit = binder_control(d.form, "ID_BTN_EXIT");
    d.form->set_non_modal();
    d.form->show();
    for (bool done = false; !done && d.form->shown();) {
      Fl::wait(0.1);
      while (Fl_Widget* w = Fl::readqueue()) {
        if (done) continue;
        if (w == exit || w == d.form) {
          clear_marks_highlight_redraw();
          done = true;
        } else if (w == d.tab) {
          tab_changed(d);
        } else if (w == binder_control(d.form, "ID_BTN_MESH")) {
          on_mesh(d);
        } else if (w == binder_control(d.form, "ID_BTN_DELETE")) {
          on_delete(d);
        } else if (w == binder_control(d.form, "ID_BTN_MOVE")) {
          binder_move_tool();
        } else if (w == binder_control(d.form, "ID_BTN_ROTATE")) {
          binder_rotate_tool();
        }
      }
    }
  }
  close_binder_form(d.form);
  end_binder_command();
}
