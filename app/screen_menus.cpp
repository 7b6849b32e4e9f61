// The screen-menu file is read here once the screen-menu system exists;
// until then start-up finds no menus to read.
#include "app/screen_menus.h"

int BUSYFLAG = 0;

int read_screen_menus() { return 1; }
void free_screen_menus() {}
void set_busy_flag(int flag) { BUSYFLAG = flag; }
int get_busy_flag() { return BUSYFLAG; }
