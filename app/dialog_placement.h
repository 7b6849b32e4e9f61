// The dialog placement stack: where the next dialog window opens. A dialog
// opens at the origin of the current entry and pushes a new entry its height
// + 20 pixels further down, so that a dialog opened from it appears below
// it; it pops the entry when it closes.
#pragma once

constexpr int DLGPLACE_CAP = 99;  // entries 0 to 98; entry 0 is the base

struct DialogPlacement {
  int x[DLGPLACE_CAP];
  int y[DLGPLACE_CAP];
  void* owner[DLGPLACE_CAP];
  int depth;     // 0: only the base entry 0
  int side;      // 1: dialogs are placed at the right of the main window
  int overflow;  // pushes beyond entry 98 not yet popped (no entry of their own)
};

extern DialogPlacement DLGPLACE;

// Load-time state: every entry at (0, 108), no owners, depth 0, side 0.
void init_dialog_placement();
void get_dialog_origin(int* x, int* y);
int push_dialog_origin(int dx, int dy, void* owner);
void pop_dialog_origin(void* owner);
// Recomputes the base entry from the main window and the graphics view
// (the main window's resize calls it); both arguments are ignored.
void reset_dialog_origin(int = 0, int = 0);
