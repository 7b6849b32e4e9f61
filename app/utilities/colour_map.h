// The colour map dialog ("view_colormap.dlg") of View, Color Map. It
// derives from DialogForm, so this header brings in FLTK; only dialog code
// and its tests include it.
#pragma once

#include "app/dialog_builder.h"
#include "app/utilities/palette.h"

class Fl_Box;
class Fl_Choice;
class Fl_Slider;
class Fl_Widget;

class ColorMapDialog : public DialogForm {
 public:
  ColorMapDialog(const char* name, int x, int y);
  ~ColorMapDialog() override;

  Fl_Widget* buttons[PALETTE_COLORS] = {};  // ID_BUTTON0 .. ID_BUTTON14
  Fl_Widget* preview = nullptr;             // ID_LABEL_BOX
  Fl_Choice* model_choice = nullptr;        // ID_CHOICE: RGB, HSV
  Fl_Slider* sliders[3] = {};               // ID_SLIDER1 .. 3
  Fl_Widget* names[3] = {};                 // ID_LABEL_RED, _GREEN, _BLUE
  Fl_Widget* values[3] = {};                // ID_LABEL_RED255, _GREEN0, _BLUE0
  Fl_Widget* set_button = nullptr;
  Fl_Widget* default_button = nullptr;
  Fl_Widget* ok_button = nullptr;
  int rgb[PALETTE_COLORS][3] = {};  // working copy of palette entries 1..15
  int selected = 0;                 // index 0..14
  int model = 0;                    // 0 RGB, 1 HSV
  char value_text[3][8] = {};
};

// The dialog while colour_map_command runs it; null otherwise.
extern ColorMapDialog* COLORMAPDLG;

// What the dialog does on its controls, as the event loop calls them.
void colour_map_select(ColorMapDialog* d, int index);
void colour_map_set_model(ColorMapDialog* d, int model);
void colour_map_slider_moved(ColorMapDialog* d);
void colour_map_set(ColorMapDialog* d);
void colour_map_default(ColorMapDialog* d);
// The colour the three sliders give, as bytes.
void colour_map_slider_rgb(const ColorMapDialog* d, int* rgb);
