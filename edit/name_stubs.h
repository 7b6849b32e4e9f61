// Routines that exist only as stubs: each writes its own name after
// " @@@@ " as one line on the standard output and returns. Their callers
// call them at fixed points of menus, file reading and redraw; they take
// whatever arguments those callers pass and read none of them.
#pragma once

void ZONE(...);
void DRAWMENU1(...);
void LNIOWIN(...);
void READBF25(...);
void READPAM(...);
void READRAD(...);
void READFCR(...);
void READNIKIN(...);
void DRAWIFA(...);

// Screen-area records of the text-menu layer.
struct ScreenArea {
  int id;
  int width;
  int height;
};
extern ScreenArea SCREENAREA[2];
// Fills the records of areas 201 and 202 from the window size and hands
// them to the area hooks (which do nothing).
void INITAREA201();
