// The Edit Part dialog of the Parts menu: the part list, and the name, ID
// and colour of the chosen part, which Apply stores back; Delete asks and
// then deletes the part with everything it holds.
//
// EditPartDlg derives from DialogForm, so this header brings in FLTK; only
// dialog code includes it.
#pragma once

#include <string>

#include "app/dialog_builder.h"

class Fl_Input;
class Fl_Widget;

class EditPartDlg : public DialogForm {
 public:
  // The form at (x, y) with the part list laid out below the fields; the
  // current part's row is chosen (loading the fields).
  EditPartDlg(const char* name, int x, int y);
  // Pops the dialog origin and deletes the part list.
  ~EditPartDlg() override;

  // Handles events until Close.
  void run();

  Fl_Input* name_input = nullptr;  // ID_INPUT1
  Fl_Input* id_input = nullptr;    // ID_INPUT2
  Fl_Widget* colour_button = nullptr;  // ID_BUTTON1
  Fl_Widget* apply_button = nullptr;   // ID_BUTTON2
  Fl_Widget* delete_button = nullptr;  // ID_BUTTON3
  Fl_Widget* close_button = nullptr;   // ID_CLOSE
  int pushed = 0;
};

// Stores the fields into the part of PARTROWSEL.
void apply_part_edit(EditPartDlg* dlg);
// Asks, then deletes the part of PARTROWSEL.
void delete_listed_part(EditPartDlg* dlg);

// The question asked before part s is deleted, holding `lines`, `surfaces`
// and `elements`.
std::string delete_part_question(int s, int lines, int surfaces, int elements);
