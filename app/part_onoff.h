// The Turn On/Off dialog of the Parts menu: rows of the part list toggle
// their part, a click in the view hides the part under the cursor, All On
// and All Off act on every part, Undo toggles the last clicked row again,
// and the show-only mode shows nothing but the chosen part.
//
// PartOnOffDlg derives from DialogForm, so this header brings in FLTK; only
// dialog code includes it.
#pragma once

#include "app/dialog_builder.h"
#include "app/icon_bar.h"

class Fl_Widget;
class Fl_Check_Button;

// 1 while the turn on/off dialog takes picks in the view.
extern int ONOFFPICK;

class PartOnOffDlg : public DialogForm {
 public:
  PartOnOffDlg(const char* name, int x, int y);
  ~PartOnOffDlg() override;

  // Handles events until OK, the close box or a middle click in the view;
  // then redraws the model.
  void run();

  int list_height = 0;  // L
  IconBar bar;
  IconBarItem bar_rows[4] = {};
  Fl_Check_Button* sole_check = nullptr;  // ID_CHECK
  Fl_Widget* on_button = nullptr;         // ID_BUTTON4
  Fl_Widget* off_button = nullptr;        // ID_BUTTON5
  Fl_Widget* undo_button = nullptr;       // ID_UNDO
  Fl_Widget* ok_button = nullptr;         // ID_OK
  Fl_Widget* group = nullptr;             // ID_GROUP
  Fl_Widget* input = nullptr;             // ID_INPUT
  int pushed = 0;

  // The handlers the buttons are bound to.
  void all_on();
  void all_off();
  void undo_last_toggle();
  void toggle_show_only();
};

// Every part on ("On") or off (any other text).
void set_all_parts_from_list(const char* text);
// Toggles the part of row ONOFFLAST again (message 100284 when there is none
// or in show-only mode).
void undo_part_toggle();
// A left press in the view at pixel (px, py): the part under it is hidden
// (or, in show-only mode, shown alone). The event code is returned.
int onoff_view_pick(int event, int px, int py);
