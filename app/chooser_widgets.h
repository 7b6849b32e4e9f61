// Widgets of the file choosers: the drop-down list (a sunken white field
// showing its current item with a small arrow, opening its item list on
// any mouse button) and the flat tool button (no frame until the pointer
// is over it).
#pragma once

#include <FL/Fl_Button.H>
#include <FL/Fl_Menu_Button.H>
#include <FL/Fl_Menu_Item.H>
#include <FL/Fl_Window.H>

#include <string>
#include <vector>

#include "model/file_chooser_rules.h"

class DropDownButton : public Fl_Menu_Button {
 public:
  DropDownButton(int x, int y, int w, int h);
  // The items, each in a 14-point font in black; a divider under the items
  // that ask for one. The texts are copied (no menu path parsing).
  void set_items(const std::vector<FilterItem>& items);
  int item_count() const { return static_cast<int>(texts_.size()); }
  const char* item_text(int i) const;
  int current() const { return value(); }

 protected:
  void draw() override;
  int handle(int event) override;

 private:
  std::vector<std::string> texts_;
  std::vector<Fl_Menu_Item> items_;
};

// Makes item i current when it exists, and redraws.
void select_drop_down_item(DropDownButton* button, int i);
// The type list of a chooser from its filter items.
void build_filter_menu(DropDownButton* button, const std::vector<FilterItem>& items);

class FlatToolButton : public Fl_Button {
 public:
  FlatToolButton(int x, int y, int w, int h);

 protected:
  int handle(int event) override;
};

// Waits for the shown chooser `window` until its run has a result (a
// window hidden from outside cancels), then copies the file name and the
// current folder into the caller's 1024-byte buffers; the result.
int run_chooser_window(Fl_Window* window, ChooserState& state, char* name, char* folder);

// Width of a name in the 14-point standard font (the listing's measure).
int chooser_name_width(const char* name);
