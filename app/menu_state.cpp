// The lock level of the menus. Greying out the top menus and the icon bars
// joins here with the full menu state; until then the level is counted so
// that callers pair their locks correctly.
#include "app/menu_state.h"

int MODSTATE = 0;
int CMDMODE = 0;

namespace {
int g_level = 0;
int g_dialog_lock = -1;
}  // namespace

void lock_menus(int mode) {
  if (mode == 0 || mode == -1) {
    if (g_level < 5) ++g_level;
  } else if (g_level > 0) {
    --g_level;  // an unmatched unlock never drives the level below 0
  }
}

void lock_menus_f(const int& mode) { lock_menus(mode); }

int lock_menus_for_dialog(int flag) {
  if (flag == 0) {
    if (g_dialog_lock == 0) return -1;
    g_dialog_lock = 0;
    return g_level > 0 ? 1 : 0;
  }
  if (g_dialog_lock != 0) return -1;
  g_dialog_lock = -1;
  return 0;
}

int menu_lock_level() { return g_level; }
