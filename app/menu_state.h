// Menu state and locking. While a command, a question or a module page is in
// progress the top menus, icon buttons and other windows are greyed out, and
// afterwards exactly the previous state comes back:
//  - lock_menus: the stacked command lock (five saving levels);
//  - lock_menus_for_dialog: the single-level lock of the question boxes;
//  - update_menus_for_mode: the page-mode switch driven by MODSTATE;
//  - lock_menus_for_parts / unlock_menus_for_parts: the Parts menu dialogs.
// Menu entries are reached by path through app/menu.h.
#pragma once

#include "base/menus.h"

class Fl_Widget;

extern int MODSTATE;  // module state number of the page or command in progress
extern int CMDMODE;   // mode of the model workspace: 0 normal, 4 drag mesh; 1 switches
                      // the mode-dependent menu handling off

constexpr int LOCK_LEVELS = 5;       // saving levels of the command lock
constexpr int LOCK_TOP_MENUS = 14;   // top menus saved per level
constexpr int LOCK_WINDOWS = 10;     // other windows remembered per level

// The path of the Parts menu's separator entry as the menu file spells it.
// (A lock that names "Parts#Separatr" misses the entry.)
constexpr const char* PARTS_SEPARATOR_PATH = "Parts#Separtator";

// The main window's furniture that the locks switch. The side panel fills
// it in when it builds the bars and clears it when it frees them; null
// entries are skipped, so the locks work on whatever exists.
constexpr int LOCK_BARS = 8;         // main icon bars 0 to 7
constexpr int LOCK_BAR_BUTTONS = 8;  // buttons per bar
enum PanelWidget {
  PANEL_PART_BUTTON,  // the current-part button
  PANEL_SHADE,
  PANEL_FILL,
  PANEL_HIDDEN,
  PANEL_RESET,
  PANEL_NORMAL,
  PANEL_SHRINK,
  PANEL_SURFACE,
  PANEL_LINE,
  PANEL_ELEMENT,
  PANEL_NODE,
  PANEL_WIDGETS
};
struct LockFurniture {
  Fl_Widget* bar_group[LOCK_BARS];
  Fl_Widget* bar_frame[LOCK_BARS];
  Fl_Widget* bar_button[LOCK_BARS][LOCK_BAR_BUTTONS];
  Fl_Widget* panel[PANEL_WIDGETS];
};
extern LockFurniture LOCKFURNITURE;

// The command lock (lock_menus, lock_menus_f) is in base/menus.h.
int menu_lock_level();

// Dialog lock: flag 0 locks, 1 unlocks; 0 on success, -1 when refused (a
// lock while a modal window is open, an unlock without a held lock).
int lock_menus_for_dialog(int flag);
int dialog_lock_state();  // -1 free, 0 held

// Greys out (flag 0) or restores (flag 1) what the current MODSTATE excludes.
void update_menus_for_mode(int flag);
// Sets the twelve top menus active or inactive; returns 1.
int set_top_menus_active(int flag);

void lock_menus_for_parts(int flag);
void unlock_menus_for_parts();

// The side-panel part of the command lock, a stack of five levels.
void lock_side_panel(int flag);

// Question boxes of the kit (the surface question is base's
// ask_accept_surface, frame::ask_accept_surface in app/frame_services.h):
// answer 1 OK, 2 Cancel (or the close box), 3 Abort for the surface; 1 OK,
// 2 Delete, 3 Cancel for the check. When the
// description cannot be built the answer is 3 (Abort, Cancel), with a
// message. While the box is open a second call does nothing.
void ask_accept_check(int& answer);

// Text lookups of the older screen menus: none.
const char* lookupMenuString(int number);
const char* lookupMenuStringSpecialMenu(int number);

// Redraws the main window and flushes the display unless flushing is held.
void redraw_main_and_flush();
