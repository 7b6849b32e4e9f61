#include "app/hole_repair.h"

#include <FL/Fl.H>
#include <FL/Fl_Widget.H>

#include <cstdlib>
#include <new>

#include "app/questions.h"
#include "base/messages.h"
#include "dieface/dieface_data.h"
#include "edit/node_compaction.h"
#include "geometry/geometry_base.h"
#include "geometry/line_surface.h"
#include "geometry/sym_copies.h"
#include "graphics/model_display.h"
#include "graphics/scene.h"
#include "model/compaction.h"
#include "model/parts_messages.h"
#include "model/part_ops.h"
#include "model/store.h"

namespace {

constexpr int MSG_NO_CURRENT_PART = 100413;
constexpr int MSG_ASK_SHOW_PART = 104257;
constexpr int MSG_PART_OFF = 100288;
constexpr int MSG_NO_PARTS = 104246;
constexpr int MSG_FILL_FAILED = 104243;

}  // namespace

void on_select_hole_parts(Fl_Widget* button, void* data) {
  auto* dlg = static_cast<HoleRepairDlg*>(data);
  if (!button || !dlg) return;
  DynArray* picked = create_dyn_array(DYN_INT);
  dlg->deactivate();
  pick_parts_to_list(picked);
  dlg->activate();
  dlg->part_count = 0;
  for (int i = 0; i < get_dyn_array_count(picked) && dlg->part_count < HOLE_PARTS_MAX; ++i) {
    const int p = get_dyn_array_int(picked, i);
    if (p > 0) dlg->parts[dlg->part_count++] = p;
  }
  clear_dyn_array(picked);
  std::free(picked);
}

void on_repair_hole(Fl_Widget* button, void* data) {
  auto* dlg = static_cast<HoleRepairDlg*>(data);
  if (!button || !dlg) return;
  const int part = CURPART;
  if (part <= 0 || part > NPART) {
    print_msg(MSG_NO_CURRENT_PART, "");
    return;
  }
  if (PARTON[part] == 0) {
    if (ask_yes_no_msg(MSG_ASK_SHOW_PART, "") != 1) {
      print_msg(MSG_PART_OFF, "");
      return;
    }
    PARTON[part] = 1;
    int mode = 1;
    SHOWPART(part, mode);
  }
  if (dlg->part_count < 1) {
    print_msg(MSG_NO_PARTS, "");
    return;
  }
  dlg->deactivate();
  const int result = repair_hole_with_patch(dlg->parts, dlg->part_count, part);
  dlg->activate();
  if (result < 0) {
    print_msg(MSG_FILL_FAILED, "");
    return;
  }
  DELUNREFNODE();
  COMPACTEL();
  COMPACTSURFS();
  REDRAWPART(part, 2);
  redraw_graphics();
}

void on_exit_hole_repair(Fl_Widget*, void* data) {
  auto* dlg = static_cast<HoleRepairDlg*>(data);
  if (!dlg || !dlg->exit_button || !dlg->exit_button->active()) return;
  dlg->hide();
}

void run_hole_repair_dlg() {
  const char* const name = "dfe_hole_repair.dlg";
  auto* d = new (std::nothrow) HoleRepairDlg(name, 0, 115);
  if (!d || d->build_result != 1) {
    print_msg(d ? MSG_PARTS_NO_DIALOG : MSG_PARTS_NO_MEMORY, name);
    delete d;
    return;
  }
  d->exit_button = find_form_control(d, "ID_EXITBtn");
  if (Fl_Widget* w = find_form_control(d, "ID_SelElmBtn")) w->callback(on_select_hole_parts, d);
  if (Fl_Widget* w = find_form_control(d, "ID_HoleRepBtn")) w->callback(on_repair_hole, d);
  if (d->exit_button) d->exit_button->callback(on_exit_hole_repair, d);
  d->show();
  while (d->shown()) Fl::wait(0.1);
  delete d;
}
