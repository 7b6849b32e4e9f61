// Stand-in for the model display until that subsystem is built.
#pragma once

// 1 while a caller draws parts in a batch (the repaint is left to it),
// -1 otherwise.
extern int DRAWDEFER;

void init_module_list();
void free_module_list();
void REDRAWMODEL();
void CALLREDRAW();
void REDRAWPART(const int& part, const int& mode);
void SETPARTCOLOR(const int& part);
void RESTORECOLOR();
void DRAWPOLYLINE(const float (*points)[3], const int& first, const int& last);
