// The material chooser ("bse_null_material.dlg"): lists the model's
// materials (optionally those of one type), shows the selected one's name,
// type and colour, creates, modifies and deletes materials through their
// card pages and hands the chosen material back to its opener. Tools,
// Material opens it; so do the blank material choices of other commands
// (select_blank_material).
#pragma once

#include "app/dialog_builder.h"

class Fl_Browser;
class Fl_Button;
class Fl_Choice;
class Fl_Input;

// The chooser's type filter: -1 none, else an index into
// MATCHOOSERTYPES (openers set it before the chooser and reset it to -1).
extern int MATCHOOSERMODE;
constexpr int MATCHOOSER_FILTERS = 7;
extern const int MATCHOOSERTYPES[MATCHOOSER_FILTERS];

class MaterialChooserDlg : public DialogForm {
 public:
  // Builds the chooser at (x, y) (the placement stack moves on by its
  // height + 20); the type item follows the filter when one is set.
  MaterialChooserDlg(const char* name, int x, int y);
  // Clears the result pointer and pops the placement stack.
  ~MaterialChooserDlg() override;

  unsigned colour = 255;  // the chosen colour (a toolkit colour)
  int type_item = 4;      // the chosen item of the type choice
  char name_text[9] = {};
  int* result = nullptr;  // in: the record to preselect; out: the chosen one
  bool pushed = false;

  Fl_Choice* library = nullptr;
  Fl_Input* name_input = nullptr;
  Fl_Choice* type_choice = nullptr;
  Fl_Button* colour_button = nullptr;
  Fl_Browser* list = nullptr;
  Fl_Button* buttons[8] = {};  // ID_BUTTON1 .. ID_BUTTON7 at 1 .. 7
  Fl_Widget* ok = nullptr;
};

// The chooser that is open (null when none): the material actions work on it.
MaterialChooserDlg* material_chooser();
// The caller's material number that receives CURMAT when the chooser closes.
void set_chooser_result(int* material);
void fill_material_chooser(MaterialChooserDlg* dlg);
void run_material_chooser(MaterialChooserDlg* dlg);

// The actions behind the chooser's controls.
void show_current_material();
void new_material();
void modify_material();
void delete_material();
// Not built yet (stand-ins): import, export and the material library.
void import_material_action();
void export_material();
void pick_library_material();
void reload_material_library();

// Tools, Material.
void tools_material();

namespace frame {
// The chooser "bse_null_material.dlg" at (10, 25) on the material number.
void choose_material(int& material);
}  // namespace frame
