// The clean-up of degenerate blank elements.
#include "blank/blank_trim.h"

#include <algorithm>

#include "model/store.h"

void drop_degenerate_blank_elems() {
  for (int e = 1; e <= NELEM; ++e) {
    const int nn = ELNNODE(ELCODE[e]);
    if (ELEMREC[e][0] < 1 || (nn != 3 && nn != 4)) continue;
    const int part = ELPART(ELCODE[e]);
    if (part < 1 || part > NPART || PARTROLE[part] != 1) continue;
    const int* n = ELEMREC[e] + 2;
    bool repeats = false;
    for (int i = 0; i < nn; ++i)
      for (int j = i + 1; j < nn; ++j) repeats = repeats || n[i] == n[j];
    if (!repeats) continue;
    ELEMREC[e][0] = 0, ELEMREC[e][1] = 0;
    SETELCODE(ELCODE[e], 0, 0, 0, 0, 0, 0);
  }
}
