// Menus as the kernel sees them: locking the top menus while a command
// runs, greying a menu item, and the numbered screen menus that kernel
// prompt loops show (answer: the 1-based position of the chosen entry, or
// -1, -2, -3 for the three buttons under the list). The frame installs
// them at start-up; without it nothing is locked and every screen menu is
// answered as its first button (-1).
#pragma once

struct ScreenMenu;

extern int MENUREDRAW;  // 1: the next kernel prompt loop shows its menu again
extern int MENUSTATE;   // menu page code of the running kernel loop

// A test or batch driver can answer the menus itself: when set and it
// returns 1, draw_menu takes `answer` from it and shows nothing.
using ScreenMenuHook = int (*)(int number, int& answer);
extern ScreenMenuHook SCRMENUHOOK;

// Command lock: mode 0 or -1 locks one level (-1 also greys the parts
// on/off button), any other value unlocks one level. The level never goes
// below 0: an unlock without a lock does nothing.
void lock_menus(int mode);
void lock_menus_f(const int& mode);
void set_menu_item_active(const char* path, int flag);
void draw_menu_f(const int& number, int& answer);
// The screen menu of that number, null when there is none.
const ScreenMenu* find_screen_menu(int number);

// The routines above go through this table; each slot starts at a default
// that is safe without a frame, and reset_menu_service() puts them all back.
struct MenuService {
  void (*lock_menus)(int);
  void (*lock_menus_f)(const int&);
  void (*set_menu_item_active)(const char*, int);
  void (*draw_menu_f)(const int&, int&);
  const ScreenMenu* (*find_screen_menu)(int);
};
extern MenuService MENUSVC;
void reset_menu_service();
