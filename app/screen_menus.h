// Numbered screen menus of the kernel routines, the busy flag raised by
// kernel-side modal dialogs, and the small by-reference services of the
// kernel's window layer (cursors, colour conversions, the old entry points
// that remain as call targets).
//
// The menus are read at start-up from "kestrova_menu.50" of the language
// folder, a text file of lines
//   menu start N     begins menu N          menu end      ends it
//   title TEXT       the menu's title       line K TEXT   item K
//   file PATTERN     an item 0 carrying a file-name pattern
// '#' in the first column starts a comment. An item whose text begins with
// "Lower Menus", or that has no text, ends the visible items of its menu.
// Any fault in the file ends the program with status 4.
#pragma once

#include "base/busy.h"
#include "base/menus.h"
#include "base/view.h"

int read_screen_menus();
void free_screen_menus();

// The menu list, in file order; after reading, a last menu -999999 with 34
// empty items closes it.
struct ScreenMenuItem {
  int number;
  char* text;  // null for an item that ends the visible items
  ScreenMenuItem* next;
};
struct ScreenMenuTitle {
  int value;   // 1 (-999999 in the closing menu)
  char* text;  // null when the title line had no text
  ScreenMenuItem* first;
};
struct ScreenMenu {
  int number;
  ScreenMenuTitle* title;  // null until a title line
  ScreenMenu* next;
};
extern ScreenMenu* SCRMENUS;

constexpr int SCRMENU_LINE_MAX = 255;  // characters of a line of the file
constexpr int SCRMENU_CLOSING = -999999;

// Parses a screen-menu file into a fresh list (closing menu included).
// Returns 0 and the list, or the number of the faulty line (the message in
// `error`, up to error_size bytes) and no list; -1 when the file cannot be
// opened.
int parse_screen_menu_file(const char* path, ScreenMenu** list, char* error, int error_size);
void free_screen_menu_list(ScreenMenu* list);

// Answer codes: the 1-based position of the chosen entry, or -1, -2, -3
// for the three buttons under the list.
void draw_menu(int number, int& answer);
void draw_menu_ex(int number, int& answer, int enable1, int enable2, int enable3);

extern int SCRMENULAST;  // position of the entry last chosen in a shown menu
extern int SCRMENUKEEP;  // 1 while the shown menu is kept (IDRAW -8)

class DialogWindow;
class ButtonList;
class Fl_Button;
class Fl_Widget;
struct ButtonListItem;
extern DialogWindow* SCRMENUWIN;  // the menu window kept while IDRAW is -8

// The screen menu on the screen, for tests and the state dump; null while
// none is shown.
struct ScreenMenuView {
  DialogWindow* window;
  ButtonList* list;
  Fl_Button* buttons[3];
  int number;
  int shown_items;  // entries with text shown above the empty entry
};
const ScreenMenuView* current_screen_menu();

// A test or batch driver can answer the menus itself through SCRMENUHOOK
// (base/menus.h): when set and it returns 1, draw_menu takes `answer` from
// it and shows nothing.

// Item callback of every screen-menu entry: stores the entry's position in
// the int the item's data points to and in SCRMENULAST.
void screen_menu_item_chosen(Fl_Widget* button, ButtonListItem* item);
// Deletes the kept menu window, if any.
void close_screen_menu();

// The last pick of the text-menu layer: code 0, an empty text and length 0
// (interactive text picks no longer exist). Code 150 is the active-window
// pick "AW-ACTIVE WINDOW".
void get_menu_pick(int& code, char* text, int& length);  // text: 60 characters
void get_menu_pick_xy(int& code, char* text, int& length, float& x, float& y);
extern char MENUPICKTEXT[61];  // blank-padded

// Cursors (set_cross_cursor and set_default_cursor: base/busy.h; the flush
// hold set_flush_hold: base/view.h).
void show_wait_cursor();
void restore_cursor();

// Colour conversions, all components 0..1. h in [0, 1); the sector is
// floor(6 h), 6 reading as 0; outside 0..6 nothing is written.
void hsv_to_rgb(const float& h, const float& s, const float& v, float& r, float& g, float& b);
void rgb_to_hsv(const float& r, const float& g, const float& b, float& h, float& s, float& v);

// Entry points of the earlier window system: each prints its name on the
// standard output and does nothing else.
int select_variables();
int select_window_mot();
int eventLoop();
void KVTimeHistoryPlot();
void select_items_to_array();
void kv_get_graph_file();
void int_array_2_string_array();
void xbworkplane();
void tripointvector1();
void set_title_display_prop();
void post_set_trim_line_flag();
void specialmenu();
void specialmenuoff();
void print_new_line_stub();
void xbrmatlist();
void xbmatlist();
void xbprolist();
void choicespecialmenu();
