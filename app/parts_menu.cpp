// The Parts menu commands: the frame around each Parts dialog.
#include "app/parts_menu.h"

#include <new>

#include "app/command_table.h"
#include "app/menu.h"
#include "app/menu_state.h"
#include "app/messages.h"
#include "app/screen_interaction.h"
#include "graphics/model_display.h"
#include "app/part_add.h"
#include "app/part_create.h"
#include "app/part_current.h"
#include "app/part_edit.h"
#include "model/part_line_selection.h"
#include "app/part_list.h"
#include "model/part_neighbours.h"
#include "app/part_onoff.h"
#include "model/part_separator.h"
#include "app/part_summary.h"
#include "model/part_ops.h"
#include "model/parts_messages.h"
#include "model/store.h"
#include "model/undo.h"

namespace {

// Menu locking of the Parts dialogs: the post-processing mode locks only
// what the part dialogs need.
void mode_lock() {
  if (CMDMODE != 0)
    lock_menus_for_parts(0);
  else
    lock_menus(0);
}

void mode_unlock() {
  if (CMDMODE != 0)
    unlock_menus_for_parts();
  else
    lock_menus(1);
}

// Builds the dialog of type D from its description at (0, 115). Null, with
// a message, when it cannot be had; the caller then ends its command
// orderly.
template <class D>
D* make_dialog(const char* description) {
  D* dlg = new (std::nothrow) D(description, 0, 115);
  if (!dlg) {
    print_msg(MSG_PARTS_NO_MEMORY, description);
    return nullptr;
  }
  if (dlg->build_result != 1) {
    print_msg(MSG_PARTS_NO_DIALOG, description);
    delete dlg;
    return nullptr;
  }
  dlg->set_non_modal();
  return dlg;
}

}  // namespace

void parts_create() {
  if (check_idle() != 1) return;
  if (!no_part_list_open()) return;
  HELPCTX = 0x20100;
  push_undo(0x4, "PARTS:CREATE PART");
  mode_lock();
  const char* mode_menu = CMDMODE == 1 ? "Postprocess" : "Preprocess";
  set_menu_item_active(mode_menu, 0);
  set_menu_item_active("Option", 0);
  set_menu_item_active("Utilities", 0);
  MODSTATE = 13;
  update_menus_for_mode(0);
  if (auto* dlg = make_dialog<CreatePartDlg>("parts_createpart.dlg")) {
    dlg->run();
    delete dlg;
  }
  update_menus_for_mode(1);
  MODSTATE = 0;
  set_menu_item_active(mode_menu, 1);
  set_menu_item_active("Option", 1);
  set_menu_item_active("Utilities", 1);
  mode_unlock();
  print_msg(MSG_READY, "");
  HELPCTX = 0;
  end_command();
}

void parts_edit() {
  if (check_idle() != 1) return;
  if (!no_part_list_open()) return;
  HELPCTX = 0x20200;
  push_undo(0xffff, "PARTS:EDIT PART");
  mode_lock();
  if (auto* dlg = make_dialog<EditPartDlg>("part_editpart.dlg")) {
    dlg->run();
    delete dlg;
  }
  mode_unlock();
  HELPCTX = 0;
  end_command();
}

void parts_delete() {
  if (check_idle() != 1) return;
  if (!no_part_list_open()) return;
  HELPCTX = 0x20300;
  push_undo(0xffff, "PARTS:DELETE PART");
  lock_menus(0);
  PARTSELHL = 1;
  SELPARTSDB();
  PARTSELHL = 0;
  if (NPARTSEL > 0) DELSELPARTS();
  lock_menus(1);
  HELPCTX = 0;
  end_command();
}

void parts_turn_on() {
  if (!no_part_list_open()) return;
  const int help = HELPCTX;
  HELPCTX = 0x20500;
  lock_part_icons(0);
  mode_lock();
  if (auto* dlg = make_dialog<PartOnOffDlg>("part_turnon.dlg")) {
    dlg->run();
    delete dlg;
  }
  mode_unlock();
  lock_part_icons(1);
  print_msg(MSG_READY, "");
  HELPCTX = help;
}

namespace {

// Add to Part and Define Flange Part share their frame.
void add_like_command(int flange, DynArray* targets, int help, const char* caption) {
  if (check_idle() != 1) return;
  if (!no_part_list_open()) return;
  HELPCTX = help;
  push_undo(0xffff, caption);
  int option_off = 0, utilities_off = 0;
  if (CMDMODE != 0) {
    option_off = is_menu_item_inactive("Option");
    utilities_off = is_menu_item_inactive("Utilities");
    set_menu_item_active("Utilities", 0);
    set_menu_item_active("Option", 0);
    set_menu_item_active("View#View Ports", 0);
    lock_menus_for_parts(0);
  } else {
    lock_menus(0);
  }
  add_to_part_dialog(flange, targets);
  if (CMDMODE != 0) {
    unlock_menus_for_parts();
    set_menu_item_active("Utilities", utilities_off == 1 ? 0 : 1);
    set_menu_item_active("Option", option_off == 1 ? 0 : 1);
    set_menu_item_active("View#View Ports", 1);
  } else {
    lock_menus(1);
  }
  print_msg(MSG_READY, "");
  HELPCTX = 0;
  end_command();
}

// The Parts menu items that the separator keeps from being started while
// it runs in the post-processing mode.
const char* const SEPARATOR_LOCKED[7] = {"Parts#Edit",    "Parts#Add...to part", "Parts#Turn On",
                                         "Parts#Current", PARTS_SEPARATOR_PATH,  "Parts#Transparent",
                                         "Parts#Summary"};

}  // namespace

void add_to_part(DynArray* targets) {
  add_like_command(0, targets, 0x20400, "PARTS:ADD ... TO PART");
}

void define_flange_part(DynArray* targets) {
  add_like_command(1, targets, 0x20400, "PARTS:DEFINE FLANGE PART");
}

void parts_add_to_part() { add_to_part(nullptr); }

void parts_current() {
  if (!no_part_list_open()) return;
  const int help = HELPCTX;
  HELPCTX = 0x20600;
  const int noted = CURPART;
  mode_lock();
  part_list_dialog("part_currentpart.dlg", "Current Part");
  if (CURPART != noted && CURPART >= 1 && CURPART <= NPART && PARTON[CURPART] != 1) {
    PARTON[CURPART] = 1;
    CALLREDRAW();
  }
  mode_unlock();
  HELPCTX = help;
}

void parts_transparent() {
  if (check_idle() != 1) return;
  if (!no_part_list_open()) return;
  HELPCTX = 0x20800;
  push_undo(0xffff, "PARTS:TRANSPARENT");
  mode_lock();
  part_list_dialog("part_transparent.dlg", "Transparent");
  mode_unlock();
  HELPCTX = 0;
  end_command();
}

void parts_summary() {
  if (check_idle() != 1) return;
  HELPCTX = 0x20900;
  // At most one summary window: one left from an earlier list goes first.
  if (SUMMARYWIN) close_part_summary();
  mode_lock();
  part_list_dialog("part_partlist.dlg", "Part List");
  mode_unlock();
  HELPCTX = 0;
}

void parts_separator() {
  if (check_idle() != 1) return;
  HELPCTX = 0x20700;
  push_undo(0xffff, "PARTS:SEPARATOR");
  int kept[7] = {};
  if (CMDMODE != 0) {
    for (int i = 0; i < 7; ++i) {
      kept[i] = is_menu_item_inactive(SEPARATOR_LOCKED[i]);
      set_menu_item_active(SEPARATOR_LOCKED[i], 0);
    }
    set_menu_item_active("Utilities", 0);
    set_menu_item_active("Option", 0);
  }
  if (CMDMODE == 1) {
    set_menu_item_active("Postprocess", 0);
    redraw_frame();
  } else {
    lock_menus(0);
  }
  SEPARATEPARTS();
  if (CMDMODE == 1)
    set_menu_item_active("Postprocess", 1);
  else
    lock_menus(1);
  if (CMDMODE != 0) {
    for (int i = 0; i < 7; ++i) set_menu_item_active(SEPARATOR_LOCKED[i], kept[i] == 1 ? 0 : 1);
    set_menu_item_active("Utilities", 1);
    set_menu_item_active("Option", 1);
  }
  redraw_frame();
  end_command();
  print_msg(MSG_READY, "");
  HELPCTX = 0;
}
