#include "base/menus.h"

int MENUREDRAW = -1;
int MENUSTATE = 0;
ScreenMenuHook SCRMENUHOOK = nullptr;

namespace {

void default_lock_menus(int) {}
void default_lock_menus_f(const int&) {}
void default_set_menu_item_active(const char*, int) {}
void default_draw_menu_f(const int& number, int& answer) { answer = -1; }
const ScreenMenu* default_find_screen_menu(int number) { return nullptr; }

constexpr MenuService DEFAULTS = {
    default_lock_menus,  default_lock_menus_f,     default_set_menu_item_active,
    default_draw_menu_f, default_find_screen_menu,
};

}  // namespace

MenuService MENUSVC = DEFAULTS;

void reset_menu_service() { MENUSVC = DEFAULTS; }

void lock_menus(int mode) { MENUSVC.lock_menus(mode); }
void lock_menus_f(const int& mode) { MENUSVC.lock_menus_f(mode); }
void set_menu_item_active(const char* path, int flag) { MENUSVC.set_menu_item_active(path, flag); }
void draw_menu_f(const int& number, int& answer) { MENUSVC.draw_menu_f(number, answer); }
const ScreenMenu* find_screen_menu(int number) { return MENUSVC.find_screen_menu(number); }
