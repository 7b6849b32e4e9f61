// Numbered screen menus of the kernel routines, and the busy flag raised by
// kernel-side modal dialogs.
#pragma once

extern int BUSYFLAG;

int read_screen_menus();
void free_screen_menus();
void set_busy_flag(int flag);
int get_busy_flag();
