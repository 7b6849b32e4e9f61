// The hole repair dialog of die-face surface editing ("dfe_hole_repair.dlg"):
// Select Elements picks the parts whose shells surround a hole, Hole Repair
// fills the hole with a new surface and mesh in the current part, Exit
// closes the dialog. The command that builds and runs the dialog binds the
// three actions to its buttons.
//
// HoleRepairDlg derives from DialogForm, so this header brings in FLTK;
// only dialog code includes it.
#pragma once

#include "app/dialog_builder.h"

constexpr int HOLE_PARTS_MAX = 2000;

class HoleRepairDlg : public DialogForm {
 public:
  HoleRepairDlg(const char* name, int x, int y) : DialogForm(name, x, y) {}
  ~HoleRepairDlg() override = default;  // free_dlg_form

  int parts[HOLE_PARTS_MAX] = {};  // picked part indices (1-based), in part order
  int part_count = 0;
  Fl_Widget* exit_button = nullptr;  // ID_EXITBtn
};

// Button callbacks (the widget, the dialog). Select and repair do nothing
// when either is null, exit when the dialog is.
// ID_SelElmBtn: the part list becomes the parts the user picks.
void on_select_hole_parts(Fl_Widget* button, void* dlg);
// ID_HoleRepBtn: fills the hole bounded by the listed parts' shells in the
// current part (the list stays for another attempt when that fails).
void on_repair_hole(Fl_Widget* button, void* dlg);
// ID_EXITBtn: hides the dialog while its Exit button is active.
void on_exit_hole_repair(Fl_Widget* button, void* dlg);

// The HOLE REPAIR command: builds the dialog, binds the three actions to its
// buttons and runs it until Exit or the close box.
void run_hole_repair_dlg();
