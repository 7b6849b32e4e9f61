// ButtonList: a scrollable column of coloured push buttons, one per item,
// selected one at a time (single selection) or each on and off (toggle
// selection). The screen menus, the part lists and the material and curve
// lists show their rows in it; the row colours carry meaning there.
//
// The list is a group holding a scroll area of its own size, which holds a
// vertical pack of the same size; each item's button is a row of the pack.
// The list derives from the toolkit's group, so this header brings in FLTK;
// only dialog code includes it.
#pragma once

#include <FL/Fl_Group.H>

class Fl_Button;
class Fl_Pack;
class Fl_Scroll;
class Fl_Widget;
class ButtonList;
struct ButtonListItem;

constexpr int BUTTON_LABEL_MAX = 31;  // characters of an item's label

// Called after an item's selection changed through a click.
using ButtonItemCallback = void (*)(Fl_Widget* button, ButtonListItem* item);

struct ButtonListItem {
  ButtonListItem* prev;
  ButtonListItem* next;
  Fl_Button* button;
  int label_color;  // toolkit colours as given when the item was added
  int bg_color;
  int selected;     // 1 selected; -1 (or 0) not selected
  int mode;         // above 0 single selection, else toggle
  char label[BUTTON_LABEL_MAX + 1];
  ButtonItemCallback callback;  // may be null
  void* data;                   // for the callback's owner
  int clicked_index;            // 0-based position, stored at each click
  ButtonList* list;             // the list the item belongs to
};

class ButtonList : public Fl_Group {
 public:
  // init_button_list: the group, its scroll area and pack; no items, rows
  // of 25 pixels, single selection, one visible row. The list stays the
  // current group; the caller ends it.
  ButtonList(int x, int y, int w, int h);
  // delete_button_list: frees every item, then the group.
  ~ButtonList() override;
  // resize_button_list: the group as the toolkit resizes it, and the pack
  // by the same width and height change.
  void resize(int x, int y, int w, int h) override;

  int count = 0;
  int visible_rows = 1;
  int row_height = 25;
  int x0 = 0, y0 = 0;   // position given at construction
  int width = 0;        // the pack's width at construction
  int height = 0;       // the list height last set
  int mode = 1;         // selection mode for items added from now on
  ButtonListItem* first = nullptr;
  ButtonListItem* last = nullptr;
  Fl_Scroll* scroll = nullptr;
  Fl_Pack* pack = nullptr;
};

ButtonList* init_button_list(int x, int y, int w, int h);
void delete_button_list(ButtonList* list);

void set_button_list_row_height(ButtonList* list, int h);
void set_button_list_mode(ButtonList* list, int mode);
// Visible rows; the list grows to rows x row height but never shrinks here.
void set_button_list_rows(ButtonList* list, int rows);

// Appends an item (not selected) and its button. Returns the item, or null
// when it could not be allocated ("Memory malloc failed" on the console).
// Labels are cut to 31 characters.
ButtonListItem* add_button_list_item(ButtonList* list, const char* label, int label_color,
                                     int bg_color);
ButtonListItem* add_button_list_item_cb(ButtonList* list, const char* label, int label_color,
                                        int bg_color, ButtonItemCallback callback, void* data);
void remove_selected_button_items(ButtonList* list);
void remove_button_list_item(ButtonList* list, int i);  // 0-based
void clear_button_list(ButtonList* list);

ButtonListItem* button_list_item_at(const ButtonList* list, int i);
int button_list_count(const ButtonList* list);
ButtonListItem* first_button_list_item(const ButtonList* list);
ButtonListItem* last_button_list_item(const ButtonList* list);
void* button_item_data(const ButtonList* list, int i);
// 0-based position of the item in its list, -1 when it is not in it.
int button_list_index_of(const ButtonList* list, const ButtonListItem* item);

// Button appearance; the colours stored in the items stay. An index out of
// range does nothing.
void set_button_item_label_color(ButtonList* list, int i, int color);
void set_button_items_label_color(ButtonList* list, int color);
void set_button_item_color(ButtonList* list, int i, int color);
void set_button_items_color(ButtonList* list, int color);
void set_button_item_align(ButtonList* list, int i, int align);
void set_button_item_label(ButtonList* list, int i, const char* text);  // null: no change
int button_item_label_color(const ButtonList* list, int i);  // -1 out of range

void set_button_item_selected(ButtonList* list, int i, int a);  // 1 when a > 0, else 0
// Marks an unselected item selected with its colours swapped; no callback.
void select_button_item(ButtonList* list, int i);
// Marks item i selected, then handles it as a click on its button.
void click_button_list_item(ButtonList* list, int i);

// Callback of every item button (user data: the item).
void button_list_item_clicked(Fl_Widget* button, void* item);
