// Moving lines, elements and surfaces into another part: the Add to Part
// dialog of the Parts menu, its twin of die-face preparation (Define Flange
// Part), and the kernel routines that do the moving.
//
// The dialog classes derive from DialogForm, so this header brings in FLTK;
// only dialog code includes it. The kernel routines alone are in
// model/part_move.h, which brings in nothing.
#pragma once

#include "app/dialog_builder.h"
#include "model/part_move.h"

class Fl_Box;
class Fl_Button;
class Fl_Input;
struct DynArray;

// What the dialog has chosen, one list per kind (1-based store indices).
struct MoveSelection {
  int nelem = 0;
  int* elems = nullptr;  // NELEM entries when NELEM > 0
  int nline = 0;
  int* lines = nullptr;  // NLINE entries
  int nsurf = 0;
  int* surfs = nullptr;  // NSURF entries
};

// Target row of the dialog (-1 none) and the chosen counts (total, lines,
// elements, surfaces).
extern int ADDTARGET;
extern int ADDCOUNTS[4];

class AddToPartDlg : public DialogForm {
 public:
  AddToPartDlg(const char* name, int x, int y, int flange = 0);
  ~AddToPartDlg() override;

  int flange = 0;                  // 1 for the flange twin
  Fl_Widget* group1 = nullptr;     // ID_GROUP1
  Fl_Widget* label1 = nullptr;     // ID_LABEL1
  Fl_Widget* nlines_label = nullptr;  // ID_LABEL2
  Fl_Widget* nelems_label = nullptr;  // ID_LABEL3
  Fl_Widget* nsurfs_label = nullptr;  // ID_LABEL4
  Fl_Widget* label5 = nullptr;     // ID_LABEL5
  Fl_Widget* lines_button = nullptr;  // ID_BUTTON1
  Fl_Widget* elems_button = nullptr;  // ID_BUTTON2
  Fl_Widget* surfs_button = nullptr;  // ID_BUTTON3
  Fl_Widget* part_button = nullptr;   // ID_BUTTON4 "..."
  Fl_Input* name_input = nullptr;     // ID_INPUT1
  Fl_Widget* close_button = nullptr;  // ID_CLOSE
  Fl_Widget* apply_button = nullptr;  // ID_APPLY
  char nlines_text[32] = "0";
  char nelems_text[32] = "0";
  char nsurfs_text[32] = "0";
  char part_text[32] = "...";
  MoveSelection* sel = nullptr;
  int target_row = -1;
  DynArray* targets = nullptr;  // target part indices of all Applies
  int pushed = 0;
};

class FlangePartDlg : public AddToPartDlg {
 public:
  FlangePartDlg(const char* name, int x, int y);
};

// Shows the dialog and handles it until Close or its close box.
void run_add_to_part_dlg(AddToPartDlg* dlg);
void delete_add_to_part_dlg(AddToPartDlg* dlg);
// The whole command body: builds "part_add_to_part.dlg" (flange 0) or
// "add_to_flang.dlg" (flange 1) at (0, 115), runs and deletes it; when
// targets is given, every part index collected by the dialog is appended.
void add_to_part_dialog(int flange, DynArray* targets);

// Dialog actions (also the button callbacks).
void add_part_choose(AddToPartDlg* dlg, int kind);  // 1 lines, 2 elements, 3 surfaces
void add_part_choose_target(AddToPartDlg* dlg);
void add_part_name_changed(AddToPartDlg* dlg);
void add_part_apply(AddToPartDlg* dlg);
