// The property dialog ("tools_property.dlg"): the element property records
// with their name, shell element formulation and colour; new, modify and
// delete; the chosen record handed back to the opener.
#pragma once

#include "app/dialog_builder.h"

class ButtonList;
class Fl_Choice;
class Fl_Input;

// Modes: 1 ordinary property (Tools menu), 2 draw-bead property, 3
// draw-bead property read-only, 4 thick shell, 5 solid.
class PropertyDlg : public DialogForm {
 public:
  // result: in the record to preselect, out the chosen record.
  PropertyDlg(const char* name, int x, int y, int* result, int* mode);
  ~PropertyDlg() override;

  void run_property_dlg();
  void show_property();
  void new_property();
  void modify_property();
  void delete_current_property();
  // A list line pressed: its record becomes current.
  void property_line(const char* label);

  int* result = nullptr;
  int* mode = nullptr;
  char name_text[9] = {};
  int kind = 2;
  unsigned colour = 0;
  ButtonList* list = nullptr;
  Fl_Input* input = nullptr;
  Fl_Choice* choice = nullptr;
  Fl_Widget *colour_button = nullptr, *new_button = nullptr, *modify_button = nullptr, *delete_button = nullptr,
            *ok = nullptr;
  int pushed = 0;

 private:
  void init_property_kind();
  void build_property_dlg();
  void add_line(int k);
};

// The dialog while it runs, else null (for tests).
PropertyDlg* property_dlg();
// The formulation code of choice item i (0..19), 0 outside.
int formulation_code(int item);

namespace frame {
// Tools > Property...
void tools_property();
}
