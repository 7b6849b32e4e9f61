// The interactive surface selection that other areas call.
#pragma once

#include "model/store.h"

// Interactive surface selection with the surface selection dialog: count
// and list[0..count-1] of the chosen surfaces in the order chosen, count 0
// when cancelled; multiple 1 keeps the dialog until OK or Cancel, any other
// value returns after the first surface a single pick adds. The leading
// model arrays are not read.
void SELECTSURFS(int* linepk, float (*linexyz)[3], int* nodeid, float (*nodxyz)[3],
                 int (*elemrec)[ELEMREC_WORDS], int& count, int* list, const int& mode);
// SELECTSURFS restricted by a part filter (mode 1: only surfaces of the
// parts in parts[0..nparts-1]; any other mode: only surfaces of other
// parts) for the window, polygon, all and number-range actions; a part
// chosen by name and single picks ignore it. No circle action. repeat 1
// keeps the dialog after a single pick.
void SELECTSURFSPART(int* linepk, float (*linexyz)[3], int* nodeid, float (*nodxyz)[3],
                     int (*elemrec)[ELEMREC_WORDS], int& count, int* list, const int& repeat, const int& mode,
                     const int* parts, const int& nparts);
