// The dialogs of the XY plots (control panel, option dialogs, curve
// picking and operations, the point dialogs): each is a described layout
// placed with the placement stack; the open ones are listed, newest last,
// so that a control can be found by id in the newest dialog holding it.
#pragma once

#include "app/utilities/layout_dialog.h"

class Fl_Choice;

struct XyDialog : LayoutDialog {
  explicit XyDialog(const char* name);
  ~XyDialog();
  XyDialog(const XyDialog&) = delete;
  XyDialog& operator=(const XyDialog&) = delete;
  const char* name;
};

// The control of that id in the newest open dialog of the XY plots that has
// one (named: only in that description); null when none.
Fl_Widget* xy_dialog_control(const char* id, const char* dialog = nullptr);
// The window of the open dialog of that description; null when not open.
Fl_Window* xy_dialog_window(const char* dialog);

// The 15 items of a colour choice ("-------" in palette entries 0..14)
// and the colour index 1..15 of the chosen item.
void fill_colour_choice(Fl_Choice* choice);
int chosen_colour_index(const Fl_Choice* choice);
// Items of a choice from a list of texts.
void fill_choice(Fl_Choice* choice, const char* const* items, int n);
