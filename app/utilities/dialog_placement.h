// The dialog placement stack: where the next dialog window opens. Dialogs
// open in one column over the side panel. A dialog opens at the origin of
// the current level and pushes a new level its height + 20 pixels further
// down, so that a dialog opened from it appears below it; it pops the level
// when it closes. The whole column follows the main window (rebase) and the
// side of the side panel (set_panel_side).
#pragma once

class Fl_Window;

constexpr int DLGPLACE_CAP = 99;  // levels 0 to 98; level 0 is the base

struct DialogPlacement {
  int x[DLGPLACE_CAP];
  int y[DLGPLACE_CAP];
  Fl_Window* owner[DLGPLACE_CAP];  // the window standing at level i-1 (level 0: none)
  int depth;                  // open placed dialogs; counts on beyond 98
  int side;                   // 1: the column was last laid out on the right
};

extern DialogPlacement DLGPLACE;
// Side of the side panel: 0 left (the start-up layout), 1 right.
extern int PANELSIDE;

// Load-time state: every level at (0, 108), no owners, depth 0, side 0.
void init_dialog_placement();
// The origin of the current level, or of level 0 at depth 0 or above 98;
// nothing is written when either pointer is null.
void get_dialog_origin(int* x, int* y);
// The owner takes the next level, placed (dx, dy) from the one before;
// beyond level 98 nothing is stored but the push still counts. Returns the
// new depth.
int push_dialog_origin(int dx, int dy, Fl_Window* owner);
void pop_dialog_origin(const void* owner = nullptr);
// Recomputes level 0 from the main window and the graphics view (the main
// window's resize calls it).
void rebase_dialog_origin();
// Moves the side panel and the dialog column, with the open dialogs, to the
// left (0) or the right (1) edge of the main window.
void set_panel_side(int right);
// Option, Left Menu: the left side while the item is checked.
void option_left_menu();
