// Icon bars: a group of toggle buttons bound to a static row table, shown
// with pictures and a pressed state. The main window's eight bars and the
// icon pages of the Preprocess commands are built with it.
//
// A bar is a record over widgets that someone else owns (usually a built
// dialog description): the bar gives the buttons their pictures and their
// callback and frees the pictures again; it never deletes a widget.
#pragma once

class Fl_Widget;
class Fl_Group;
class Fl_Button;
class Fl_Image;

// The command handler of a row: called with the row's button and user data.
using IconCallback = void (*)(Fl_Widget* button, void* data);

enum IconKind {
  ICON_END = 0,      // ends the row table
  ICON_PICTURE = 1,  // one 32 x 32 picture
  ICON_XPM = 2,      // a normal and an optional inactive picture
  ICON_GAP = 3,      // no button
};

// One static row per button, in button order, ended by a row of kind 0.
// Pictures are XPM data; the main bars use 28 x 28 pictures of kind 2.
struct IconBarItem {
  int kind;
  const char* const* picture;   // kind 1
  const char* const* normal;    // kind 2, may be null
  const char* const* inactive;  // kind 2, may be null
  const char* text;             // what the command does (not shown by the bar)
  IconCallback callback;
  void* user_data;
  Fl_Button* button;  // bound by init_icon_bar
  int pressed;
};

struct IconBar {
  Fl_Group* group = nullptr;   // the bar
  Fl_Widget* frame = nullptr;  // its label box
  int rows = 0;
  int sticky = 1;
  IconBarItem* items = nullptr;
  // One entry per row, owned by the bar.
  Fl_Image** normal_images = nullptr;
  Fl_Image** inactive_images = nullptr;
  Fl_Image** pictures = nullptr;
};

// Binds buttons[i] to row i (gap rows are skipped; a null or non-button
// entry leaves its row unbound), gives the buttons their pictures and the
// bar's callback, and makes the bar sticky. Returns bar.
IconBar* init_icon_bar(IconBar* bar, Fl_Widget* const* buttons, IconBarItem* rows, Fl_Group* group,
                       Fl_Widget* frame);

// The toolkit callback of every button of a bar (data: the bar).
void icon_bar_callback(Fl_Widget* button, void* bar);
// Releases the pressed rows, presses the row whose button went down (or the
// one released just now when the click took the down button up again) and
// runs its command; a bar that is not sticky lets the button up afterwards.
void icon_bar_clicked(Fl_Widget* button, IconBar* bar);

// flag 0 deactivates the bar and its frame, 1 activates both; other values
// do nothing.
void set_icon_bar_active(IconBar* bar, int flag);
void set_icon_bar_sticky(IconBar* bar, int flag);
// Show button i down or up (rows of kind 1 or 2, i in 0 .. rows - 1).
void press_icon(IconBar* bar, int i);
void release_icon(IconBar* bar, int i);
// The first row whose button is down, -1 when none.
int pressed_icon(const IconBar* bar);
void resize_icon_bar(IconBar* bar, int w, int h);
// Activates button i when b > 0, else deactivates it.
void set_icon_active(IconBar* bar, int i, int b);
// 1 when button i is active; 0 when inactive, unbound or out of range.
int is_icon_active(const IconBar* bar, int i);

// Takes the pictures off the buttons and deletes them.
void free_icon_bar_images(IconBar* bar);
// The same, then forgets the widgets and the rows.
void free_icon_bar(IconBar* bar);
