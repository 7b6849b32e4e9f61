// The show-surface command of the Surface page: surfaces picked in the view
// or typed by number are labelled and their part and NURBS data reported.
#pragma once

#include "model/store.h"

// 1 while the check-mark structure is open for drawing.
extern int ICHKOPEN;

// The show-surface loop on the show-surface dialog; the model arrays are
// not read. A typed number is drawn in the highlight colour and labelled,
// and the field steps down to the surface before it (wrapping to NSURF);
// closing the window (or the second button) labels every surface of the
// shown parts, OK ends without.
void SHOWSURFS(int* linepk, float (*linexyz)[3], int* nodeid, float (*nodxyz)[3]);
// The command: menus locked around SHOWSURFS, then message 100226.
void SHOWSURFCMD();
