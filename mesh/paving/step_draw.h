// The drawing of one paving step for watching the paver work.
#pragma once

#include "model/store.h"

// Draws the elements of a paving step: first..mid (when first < mid) in
// colour 0, then, with the highlight layer closed and reopened in the
// part's colour, first..last; the view redrawn after each.
void DRAWPAVESTEP(int* linepk, float (*linexyz)[3], int* nodeid, float (*nodxyz)[3],
                  int (*elemrec)[ELEMREC_WORDS], const int& first, const int& mid, const int& last);
