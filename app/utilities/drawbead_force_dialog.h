// The draw-bead force prediction dialog as a window (for its own code and
// the tests that drive it); callers use app/utilities/drawbead_force.h.
#pragma once

#include "app/dialog_builder.h"
#include "app/utilities/drawbead_force.h"

class Fl_Input;
class Fl_RGB_Image;

class DrawBeadForceDialog : public DialogForm {
 public:
  DrawBeadForceDialog(int& ok, int& type, float* parameters);
  // Releases the pictures and the placement level.
  ~DrawBeadForceDialog() override;

  // Shows the window and handles its controls until OK or Cancel.
  void run();
  // The inputs again from the caller's array.
  void fill_inputs();
  // The type buttons: 0, 1, 2.
  void choose_type(int type);

  int* ok;
  int* type_code;
  float* parameters;
  int selected = 0;  // 0 to 2
  int result = 0;    // 0 running, 1 OK, 3 cancelled
  int pushed = 0;
  Fl_RGB_Image* pictures[6] = {};
  Fl_Input* inputs[DRAWBEAD_PARAMS] = {};  // by parameter index
  Fl_Widget* type_buttons[3] = {};
  Fl_Widget* sketches[6] = {};             // ID_LABEL15 to ID_LABEL20
  Fl_Widget* ok_button = nullptr;
  Fl_Widget* reset_button = nullptr;
  Fl_Widget* cancel_button = nullptr;
};

// The dialog while ask_drawbead_parameters runs it, else null.
DrawBeadForceDialog* drawbead_force_dialog();
// The control of a parameter index ("ID_INPUT3" for index 0) and the
// format its value is shown with.
const char* drawbead_param_control(int index);
const char* drawbead_param_format(int index);
