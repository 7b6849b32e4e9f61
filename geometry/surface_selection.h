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
