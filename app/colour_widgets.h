// Small dialog pieces that several commands share:
//  - ColorButtonDlg: fifteen buttons in the drawing colours ("setcolor.dlg");
//    the user picks one, e.g. the colour of a part;
//  - IntSpinner: an integer in a text widget with an up and a down button,
//    kept within a range;
//  - ValuePopup: a small window ("cursor_pos_dlg.dlg") showing one to three
//    labelled numbers next to a point over the graphics view.
// The dialogs derive from DialogForm, so this header brings in FLTK; only
// dialog code includes it.
#pragma once

#include "app/dialog_builder.h"

class Fl_Button;
class Fl_Input_;
class Fl_Widget;

constexpr int COLOR_BUTTONS = 15;

class ColorButtonDlg : public DialogForm {
 public:
  // init_color_dlg: builds the form and finds the buttons; buttons 1 to 15
  // take the colours of palette entries 0 to 14.
  ColorButtonDlg(const char* name, int x, int y);
  // delete_color_dlg: gives the keyboard focus back to the view.
  ~ColorButtonDlg() override;

  Fl_Widget* buttons[COLOR_BUTTONS + 1] = {};  // ID_BUTTON1..15, then ID_BUTTON16 (cancel)
};

ColorButtonDlg* init_color_dlg(const char* name, int x, int y);
void set_color_dlg_modal(ColorButtonDlg* dlg, int flag);
// Shows the window and waits: a colour button returns its palette colour,
// ID_BUTTON16 returns 0; the window is hidden either way.
unsigned run_color_dlg(ColorButtonDlg* dlg);
void delete_color_dlg(ColorButtonDlg* dlg);
// The whole chooser: "setcolor.dlg" at (x, y), modal; 0 when cancelled or
// when the dialog cannot be built (then with a message).
unsigned choose_palette_color(int x, int y);

// ---------------------------------------------------------------------------

struct IntSpinner {
  Fl_Button* up = nullptr;
  Fl_Button* down = nullptr;
  Fl_Input_* text = nullptr;
  int value = 0;
  int minimum = 0;
  int maximum = 100;
  int step = 1;
  char buffer[16] = "0";
};

// A spinner over the three widgets (it owns them from now on).
IntSpinner* init_int_spinner(Fl_Button* up, Fl_Button* down, Fl_Input_* text);
void int_spinner_up(Fl_Widget* widget, void* spinner);
void int_spinner_down(Fl_Widget* widget, void* spinner);
int int_spinner_value(const IntSpinner* spinner);
void set_int_spinner_range(IntSpinner* spinner, int minimum, int maximum);
// Out of range: the minimum, with a note on the console.
void set_int_spinner_value(IntSpinner* spinner, int v);
void activate_int_spinner(IntSpinner* spinner);
void deactivate_int_spinner(IntSpinner* spinner);
// Deletes the three widgets and the spinner.
void delete_int_spinner(IntSpinner* spinner);

// ---------------------------------------------------------------------------

constexpr int VALUE_LABEL_MAX = 132;

class ValuePopup : public DialogForm {
 public:
  ValuePopup(const char* name, int x, int y);
  ~ValuePopup() override;  // delete_value_popup

  int n = 1;         // values shown, 1 to 3
  int longest = 0;   // characters of the longest label
  Fl_Widget* labels[3] = {};
  Fl_Input_* inputs[3] = {};
  double values[3] = {};
  char texts[3][VALUE_LABEL_MAX + 1] = {};
  int label_x = 3, label_y = 3, label_w = 40, label_h = 20;
};

// n is 1, 2, or anything else for 3; labels holds n texts.
ValuePopup* init_value_popup(int n, const char* const* labels, const char* name, int x, int y);
// Moves the popup to point (x, y), kept over the graphics view, and shows
// the values with three decimals.
void show_value_popup(ValuePopup* popup, const int* point, const double* values);
void delete_value_popup(ValuePopup* popup);
