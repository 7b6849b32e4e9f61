// Stand-in for the static arrays of the binder and curve editors until
// those editors are built: seven arrays, all of pointers except one of
// int32 items, and two counters; empty at load, their items freed at exit.
#pragma once

#include "geometry/geometry_base.h"

struct CurveEditArrays {
  DynArray arrays[7];  // arrays[6] holds int32 items, the others pointers
  int counters[2];
};
extern CurveEditArrays CURVEDITARRAYS;

void init_curve_edit_arrays();
// Frees what pointer items point to and clears every array.
void free_curve_edit_arrays();
