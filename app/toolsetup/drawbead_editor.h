// The draw-bead editor ("drawbead_new.dlg"): the beads of the draw-bead
// list, the draw-bead properties (type 33) with their pages, the bead
// attributes and the display switches of the bead drawing.
#pragma once

#include "app/dialog_builder.h"

class ButtonList;
struct ButtonListItem;
class Fl_Browser;
class Fl_Box;
class Fl_Button;
class Fl_Check_Button;
class Fl_Input;

class DrawBeadDlg : public DialogForm {
 public:
  DrawBeadDlg(const char* name, int x, int y);
  ~DrawBeadDlg() override;

  // The modal loop; returns when OK is pressed (the closing steps done).
  void run_draw_bead_dlg();
  // Rebuilds the bead list.
  void refresh_bead_list();

  // The operations of the buttons (the loop calls them).
  void new_property();
  void modify_property();
  void delete_property_item();
  void assign_property();
  void delete_beads();
  void lock_beads();
  void close_editor();
  // Item i of the property list chosen as a click chooses it.
  void make_current_for_test(int i) { make_current(i); }

  ButtonList* props = nullptr;
  Fl_Box* swatch = nullptr;
  Fl_Browser* beads = nullptr;
  Fl_Input *force = nullptr, *box_size = nullptr;
  Fl_Check_Button *show_beads = nullptr, *show_nodes = nullptr, *colour_by_prop = nullptr, *select_all = nullptr,
                  *list_by_prop = nullptr, *box_on = nullptr, *show_box = nullptr;
  Fl_Widget *bead_new = nullptr, *bead_modify = nullptr, *bead_delete = nullptr, *assign = nullptr,
            *lock = nullptr, *dbp_new = nullptr, *dbp_modify = nullptr, *dbp_delete = nullptr, *ok = nullptr;
  char next_name[9] = {};
  int prop_type = 33;
  int last_colour = 0;
  int pushed = 0;

 private:
  void add_property_item(int k, int colour);
  void make_current(int item);
  void follow_force_switch();
  void set_next_name(int n);
  void show_part(int part_id);
  void check_name_against_others(int k, const char* fallback);
  void bead_lines_chosen();
};

// The editor while it runs, else null (for tests).
DrawBeadDlg* draw_bead_dlg();

// Bead part checks of the quick setup and the auto-setup module: beads whose
// part is gone get part 0. check_bead_parts: -1 when any changed, else 0;
// confirm_bead_parts: the same, and when any changed question 104378 and
// -1 unless the answer is yes.
int check_bead_parts();
int confirm_bead_parts();

namespace frame {
// Tools > Draw Bead...
void tools_draw_bead();
}
