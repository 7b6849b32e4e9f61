// Stand-in for the static arrays of the binder and curve editors.
#include "dieface/curve_edit_arrays.h"

#include <cstdlib>

CurveEditArrays CURVEDITARRAYS;

void init_curve_edit_arrays() {
  for (int i = 0; i < 7; ++i) init_dyn_array(&CURVEDITARRAYS.arrays[i], i == 6 ? 1 : 0);
  CURVEDITARRAYS.counters[0] = CURVEDITARRAYS.counters[1] = 0;
}

void free_curve_edit_arrays() {
  for (int i = 0; i < 7; ++i) {
    DynArray* a = &CURVEDITARRAYS.arrays[i];
    if (a->kind == 0)
      for (int k = 0; k < a->count; ++k) std::free(get_dyn_array_ptr(a, k));
    clear_dyn_array(a);
  }
  CURVEDITARRAYS.counters[0] = CURVEDITARRAYS.counters[1] = 0;
}
