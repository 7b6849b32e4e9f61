// The menu bar described by the menu file "kestrova.mnu": one flat array of
// toolkit menu items bound to commands by keyword, the extra accelerators,
// and the access to entries by path (menu name, "#", item name, lower-cased
// without blanks).
#pragma once

#include "app/command_table.h"
#include "base/menus.h"

struct Fl_Menu_Item;

constexpr int MENU_CAPACITY = 512;   // entries of MENUITEMS, terminators included
constexpr int MENU_LINE_MAX = 255;   // characters of one line of the menu file

// Toolkit menu flags used in the file.
constexpr int MENU_FLAG_INACTIVE = 0x01;
constexpr int MENU_FLAG_TOGGLE = 0x02;
constexpr int MENU_FLAG_VALUE = 0x04;
constexpr int MENU_FLAG_RADIO = 0x08;
constexpr int MENU_FLAG_INVISIBLE = 0x10;
constexpr int MENU_FLAG_SUBMENU_POINTER = 0x20;
constexpr int MENU_FLAG_SUBMENU = 0x40;
constexpr int MENU_FLAG_DIVIDER = 0x80;
constexpr int MENU_FLAG_HORIZONTAL = 0x100;

// Kinds of a menu line (parse_menu_label).
enum MenuLineKind {
  MENU_LINE_UNUSABLE = -1,
  MENU_LINE_TOP = 0,
  MENU_LINE_SUBMENU = 1,
  MENU_LINE_END = 2,
  MENU_LINE_END_SUBMENU = 3,
  MENU_LINE_DIVIDER = 4,
  MENU_LINE_ITEM = 5,
  MENU_LINE_BAR_COMMAND = 6,
};

// Node of the list of extra accelerators (the second to fourth of a line).
struct ExtraShortcut {
  int shortcut;
  CommandHandler handler;
  ExtraShortcut* next;
};

extern Fl_Menu_Item* MENUITEMS;  // MENU_CAPACITY entries, null before reading
extern int NMENUITEMS;           // entries in use, terminators included
extern ExtraShortcut* EXTRAKEYS;

// Reads the menu file; 1 when read, -1 when it cannot be opened (nothing
// is allocated then). A menu read before is freed first.
int read_menu_file(const char* path);

// Fills entry index: label, path (lower-cased, blanks removed), flags,
// label size 14, the first accelerator as shortcut, the handler of the
// keyword (cut at its first blank); the further accelerators go to
// EXTRAKEYS when the keyword is known. accelerators and keyword may be
// null. Returns index, or -1 when index is outside the array.
int menu_add_item(int index, const char* label, const char* accelerators,
                  const char* keyword, const char* path, int flags);

// Kind of a line by its first field; name receives the label (at most
// size - 1 characters).
int parse_menu_label(const char* field, char* name, int size);
int parse_menu_flags(const char* text);
int parse_accelerator(const char* text);

// Runs the handler of the first extra accelerator that matches the current
// event; 1 when one ran, 0 when none matches (or a modal window or a grab
// is active).
int run_menu_shortcut();

void free_menu();
void free_extra_shortcuts();

// Access by path; a path that names no entry is ignored by the setters and
// gives -1 from the getters.
int find_menu_item(const char* path);  // index in MENUITEMS, or -1
int set_menu_item_value(const char* path, int flag);
int get_menu_item_value(const char* path);
int is_menu_item_inactive(const char* path);

// The path form of a text: ASCII letters lower-cased, blanks removed.
void normalise_menu_path(const char* text, char* out, int size);

// The handler of a picked entry, found through the entry's path (the
// callback data); used by the toolkit for every bound entry.
CommandHandler menu_item_handler(int index);

// Keyword lookup used when entries are made; find_command unless another
// is set (null restores find_command).
using CommandLookup = CommandHandler (*)(const char* keyword);
void set_menu_command_lookup(CommandLookup lookup);
