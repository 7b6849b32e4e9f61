// The trimming of one surface driven by a trim-surface dialog instead of
// screen menus: an outer loop (or the surface's own boundary) and any
// number of inner loops from picked lines or curves drawn on the surface,
// each inner loop tested at once; build, undo of the last trim, finish and
// cancel as in SURFACE:TRIM SURFACE. No command offers it.
#pragma once

// The trim-surface dialog: shows the state word (0 no surface yet, 1 a
// surface chosen, 4 an outer loop set, 3 a surface built, 5 a trim undone)
// and the mode word (1: the source surface is deleted when its copy is
// built), and gives the button in answer (1 another surface, 3 outer loop,
// 4 inner loops, 5 undo, 6 build, -1 finish, -2 cancel). The system has no
// such dialog: without a hook it says "Function xbtrimsurface is null",
// rings the bell, prints message 100426 and leaves the answer alone.
void xbtrimsurface(int& state, int& mode, int& answer);
// A dialog put in place of the missing one (null: none).
extern void (*TRIMSURFDLGHOOK)(int& state, int& mode, int& answer);

// The kernel (screen menus 40020 and 40021).
void TRIMSURFDLG();
