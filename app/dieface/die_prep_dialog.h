// The die preparation dialog: which parts form the die, the binder and the
// flanges (Define page), the die's symmetry and double attach
// (Symmetry/Double Attach page) and its tipping (Tipping page), with the
// die-face tool buttons above the pages. Non-modal, with an event loop of
// its own inside the command that opens it. Dialog code only: this header
// brings in FLTK.
#pragma once

#include "app/dialog_builder.h"
#include "app/dieface/die_prep_commands.h"
#include "dieface/sym_def.h"

class Fl_Button;
class Fl_Choice;
class Fl_Input;
class Fl_Tabs;
class ButtonList;

enum DiePrepPage { PAGE_NONE = -1, PAGE_DEFINE = 0, PAGE_SYMMETRY = 1, PAGE_TIPPING = 2 };

class DiePrepDialog : public DialogForm {
 public:
  DiePrepDialog(const char* name, int x, int y);
  ~DiePrepDialog() override;

  Fl_Widget* ctl(const char* id) const { return find_form_control(this, id); }

  // Pages and the controls below them.
  Fl_Tabs* tab = nullptr;
  Fl_Group* page[3] = {};
  Fl_Widget* exit_btn = nullptr;
  Fl_Widget* undo_btn = nullptr;
  Fl_Widget* reset_btn = nullptr;

  // Define page.
  Fl_Choice* name_choice = nullptr;
  ButtonList* part_list = nullptr;
  ButtonList* flange_list = nullptr;
  ButtonList* tip_list = nullptr;
  Fl_Widget* part_list_place = nullptr;  // the placeholder the list covers
  Fl_Widget* add_btn = nullptr;
  Fl_Widget* remove_btn = nullptr;
  Fl_Widget* rename_btn = nullptr;
  Fl_Widget* flange_add = nullptr;
  Fl_Widget* flange_remove = nullptr;
  Fl_Widget* flange_rename = nullptr;
  // The row whose name is being changed.
  char rename_name[9] = {};
  char rename_id[7] = {};
  int rename_from_flange = 0;

  // Symmetry page.
  Fl_Button* sym_type[4] = {};
  Fl_Button* attach_type[3] = {};
  Fl_Button* plane_btn[3] = {};  // XZ, YZ, XY
  Fl_Input* pos_input[4] = {};   // x1, y1, x2, y2
  Fl_Input* shift_input = nullptr;
  Fl_Input* align_input = nullptr;
  Fl_Button* left_btn = nullptr;
  Fl_Button* right_btn = nullptr;
  Fl_Widget* shift_add = nullptr;
  Fl_Widget* shift_sub = nullptr;
  Fl_Widget* select_btn = nullptr;
  Fl_Widget* geometry_btn = nullptr;
  Fl_Widget* align_btn = nullptr;
  Fl_Widget* cancel_btn = nullptr;
  SymmetryDef* sym = nullptr;  // the working record
  int plane_choice = 2;        // 0 XZ, 1 YZ, 2 XY
  float rect[8] = {};          // the default plane rectangle
  float default_line[4] = {};  // x1, y1, x2, y2 of the default line
  int base_elems = 0;          // counts when the page was entered
  int base_surfs = 0;
  int page_mode = 1;           // 1-4 symmetry types, 5-7 double attach types
  int mode_from_model = 0;     // 1: page_mode follows the plane read with the model
  int left_right_enabled = 1;

};

// The dialog while it runs (null otherwise); the rename dialog calls back
// through it.
extern DiePrepDialog* die_prep_dialog;
// The page mode from one opening to the next (first opening: 1).
extern int die_prep_last_mode;


// The preparation command pauses while a tool of the dialog runs a command
// of its own (and the other modules' menus are free for it meanwhile).
void suspend_prep_command();
void resume_prep_command();

int current_page(const DiePrepDialog* d);
void fill_part_list(DiePrepDialog* d);
void refresh_part_lists(DiePrepDialog* d);
int count_selected_items(DiePrepDialog* d, int flange);
void ensure_list_selection(DiePrepDialog* d, int flange);
void update_define_title(DiePrepDialog* d);
// The user ID in a list row (from its eleventh character on), 0 when none.
int row_part_id(const char* label);

// Define page.
void add_parts_to_list(DiePrepDialog* d);
void remove_listed_parts(DiePrepDialog* d);
void rename_listed_part(DiePrepDialog* d);
void rename_flange_part(DiePrepDialog* d);
int apply_part_rename(DiePrepDialog* d, const char* name);
void add_flange_parts(DiePrepDialog* d);
void remove_flange_parts(DiePrepDialog* d);
void import_die_parts(DiePrepDialog* d);
// The control is one of the Define page's: acted on, true.
bool define_page_event(DiePrepDialog* d, Fl_Widget* w);

// Symmetry page.
void init_symmetry_page(DiePrepDialog* d);
void compute_default_line(DiePrepDialog* d);
void layout_symmetry_page(DiePrepDialog* d, int mode);
void select_symmetry_type(DiePrepDialog* d, int type);
void set_symmetry_flags(DiePrepDialog* d, bool* on);
void update_symmetry_controls(DiePrepDialog* d);
void read_symmetry_controls(DiePrepDialog* d);
void show_symmetry_points(DiePrepDialog* d);
void redraw_symmetry_plane(DiePrepDialog* d);
void shift_symmetry_line(DiePrepDialog* d, int sign);
void choose_plane(DiePrepDialog* d, int choice);
void pick_symmetry_points(DiePrepDialog* d);
void align_symmetry_nodes(DiePrepDialog* d);
void mirror_symmetry_parts(DiePrepDialog* d);
void undo_page_geometry(DiePrepDialog* d);
void leave_symmetry_page(DiePrepDialog* d);
// The control is one of the symmetry controls: acted on, true.
bool symmetry_page_event(DiePrepDialog* d, Fl_Widget* w);
// Clears the highlight and redraws the view.
void clear_highlight_view();
