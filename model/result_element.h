// One element of a result frame drawn in its part's colour, at the frame's
// node positions, into the open structure or the current picture.
#pragma once

#include "model/store.h"

// e the element index; work a buffer of 30 floats.
void draw_result_element(const int& e, const int (*elements)[ELEMREC_WORDS],
                         const float (*positions)[3], float* work);
