// Menu state and locking around commands, questions and module pages.
#pragma once

extern int MODSTATE;  // module state number of the page or command in progress
extern int CMDMODE;   // mode of the model workspace, 0 normal

void lock_menus(int mode);
void lock_menus_f(const int& mode);
int lock_menus_for_dialog(int flag);
int menu_lock_level();
