// The toolkit side of the auto-setup module's windows, for the kernel: the
// frame installs its widgets at start-up. Widgets are opaque handles here.
// Without a frame no window is made, so a dialog run ends at once with 0.
#pragma once

using SetupWidgetCallback = void (*)(void* widget, void* data);
using SetupControlSink = void (*)(void* context, const char* id, void* widget);

struct SetupWindowService {
  // A plain group at (x, y, w, h), ended; null without a frame.
  void* (*create_group)(int, int, int, int);
  // A top-level dialog window of w x h at (x, y), ended.
  void* (*create_dialog_window)(int, int, int, int);
  // Builds the dialog description "<name>.dlg" as a window at (x, y):
  // each control goes to the sink with its id, the title into caption
  // (max characters). Null when the description is missing.
  void* (*build_template_window)(const char*, int, int, SetupControlSink, void*, char*, int);
  void (*delete_widget)(void*);
  // The widget's callback; a null function removes it.
  void (*set_widget_callback)(void*, SetupWidgetCallback, void*);
  // Gives the keyboard focus to a widget that takes it.
  void (*focus_widget)(void*);
  void (*show_widget)(void*, int);
  int (*widget_visible)(void*);
  // Shows a window above its owner; modal 1: it takes all input until it
  // is hidden, 0: the other windows keep theirs.
  void (*show_dialog)(void*, int);
  // Waits for the next events and handles them.
  void (*wait_events)();
  void (*set_widget_label)(void*, const char*);
  // A window's title; widgets that are no window get a copied label.
  int (*widget_value)(void*);
  void (*set_widget_value)(void*, int);
  // The text of an input field ("" for other widgets).
  const char* (*widget_text)(void*);
  void (*set_widget_text)(void*, const char*);
  // Choices: add an item carrying a code, the number of items, the code of
  // the chosen item (found 0 when none is chosen) and choosing by index.
  void (*choice_add)(void*, const char*, long);
  int (*choice_size)(void*);
  long (*choice_code)(void*, int*);
  // x, y, w, h of a widget (relative to its window).
  void (*widget_geometry)(void*, int*);
  void (*resize_widget)(void*, int, int, int, int);
  void (*redraw_widget)(void*);
  // Lists: the list's scroll (vertical bar only; its callback runs at a
  // mouse push before the scroll handles it) in a group, one cell of a
  // kind (0 input, 1 output, 2 box, 3 button, 4 check button; text and
  // label size 12), children added to and removed from a group, the
  // scroll's vertical position and the pointer's position in its window.
  void* (*create_list_scroll)(void*, int, int, int, int);
  void* (*create_list_cell)(int, int, int, int, int);
  void (*add_child_widget)(void*, void*);
  void (*remove_child_widget)(void*, void*);
  int (*scroll_position)(void*);
  void (*event_position)(int*, int*);
  // The drawing widget of a curve canvas (the CgCrvDrw passed as owner)
  // at (x, y, w, h); null without a frame.
  void* (*create_curve_view)(int, int, int, int, void*);
  // A message in a box with an OK button.
  void (*message_box)(const char*);
  // A question box: text, title (null or empty: "Confirmation" for the OK
  // set, else "Question"), button set of 1 OK, 2 Cancel, 4 Yes, 8 No and
  // the default button; the code of the pressed button. Without a frame
  // the safe refusal: OK for the OK set, else Cancel (2) or No (8).
  int (*question_box)(const char*, const char*, int, int);
  void (*activate_widget)(void*, int);
  int (*widget_active)(void*);
  // Box look: 0 raised, 1 sunken, 2 flat, 3 thin sunken.
  void (*set_widget_box)(void*, int);
  // Colour and label colour as toolkit colours; -1 keeps one.
  void (*set_widget_colors)(void*, long, long);
  void (*set_widget_tooltip)(void*, const char*);
  // Tabs at (x, y, w, h) in the parent group; pages are added to them at a
  // position (-1 or past the end appends), laid out below the headers,
  // with the label size of the headers; the position, or -1.
  void* (*create_tabs)(void*, int, int, int, int);
  int (*add_tab_page)(void*, void*, int, int);
  // As build_template_window, but the description becomes a plain group
  // at (x, y) that is no window of its own.
  void* (*build_template_group)(const char*, int, int, SetupControlSink, void*, char*, int);
  // A window's smallest size and the child that takes its growth.
  void (*set_size_range)(void*, int, int, void*);
  // One of the curve editor's tool pictures (0 ... 10) on a button; the
  // image handle, freed with delete_image.
  void* (*set_tool_image)(void*, int);
  void (*delete_image)(void*);
  // A value cell of a point table: real input, thin sunken box, callback
  // on every change.
  void (*style_value_cell)(void*);
  // Removes the choice item with that text.
  void (*choice_remove)(void*, const char*);
  // Where the host's dialog placement opens the next dialog.
  void (*dialog_origin)(int*, int*);
  // 1 when the widget under the pointer lies inside the widget.
  int (*pointer_inside)(void*);
};
extern SetupWindowService SETUPWNDSVC;
void reset_setup_window_service();
