// Creating parts from the Parts menu: the Create Part dialog (name, ID and
// colour of a new part, repeated with Apply), the field check that the
// create and edit dialogs share, and the small name dialog of the kernel's
// interactive part creation.
//
// The dialogs derive from DialogForm, so this header brings in FLTK; only
// dialog code includes it.
#pragma once

#include "app/dialog_builder.h"

class Fl_Input;
class Fl_Widget;

// kind "NAME": 1 to 8 characters (else message 100266), changed to upper
// case in place; kind "ID": only digits and a value 1..1000 (else message
// 100275); any other kind: 1. Returns 1 when the text will do, else 0.
int check_part_field(char* text, const char* kind);

// The leading decimal digits of an ID text ("12a" reads as 12); 0 when
// there are none, values beyond 1000 are held at 1001.
int read_part_id_text(const char* text);

class CreatePartDlg : public DialogForm {
 public:
  // The form at (x, y), 196 x 128, the next ID and colour preset, placed at
  // the dialog origin.
  CreatePartDlg(const char* name, int x, int y);
  ~CreatePartDlg() override;

  // Handles events until OK, Cancel or the close box.
  void run();
  // Creates the part from the three fields.
  void apply();

  Fl_Input* name_input = nullptr;      // ID_INPUT_NAME
  Fl_Input* id_input = nullptr;        // ID_INPUT_ID
  Fl_Widget* colour_button = nullptr;  // ID_BUTTON_CHOOSE COLOR
  Fl_Widget* apply_button = nullptr;
  Fl_Widget* ok_button = nullptr;
  Fl_Widget* cancel_button = nullptr;
  char id_text[16] = {};
  int pushed = 0;
};

// Shows the palette colour of the colour index a new part would get.
void preset_new_part_colour(Fl_Widget* button);

class NewPartNameDlg : public DialogForm {
 public:
  NewPartNameDlg(const char* name, int x, int y);
  ~NewPartNameDlg() override;
  // Result: 1 OK with a name, 2 Back, 3 Cancel, 6 material, 9 property.
  int run();

  Fl_Widget* ok_button = nullptr;
  Fl_Widget* cancel_button = nullptr;
  Fl_Widget* back_button = nullptr;
  Fl_Input* name_input = nullptr;
  Fl_Widget* button1 = nullptr;
  Fl_Widget* button2 = nullptr;
  int result = 0;
  char name[9] = {};  // the accepted name, without trailing blanks
  int pushed = 0;
};

const char* new_part_name_text(const NewPartNameDlg* dlg);
