#include "translate/centroid_list.h"

#include "edit/edit_kernel_hooks.h"
#include "graphics/solid_faces.h"

void SHELLCENTROIDS(const void*, const float (*xyz)[3], const int (*records)[ELEMREC_WORDS],
                    int& count) {
  if (!WORK6MH[0] || !WORK6MH[1]) return;
  float* out = reinterpret_cast<float*>(WORK6MH[0]);
  count = 0;
  const int ne = NELEM < 0 ? 0 : (NELEM > ELEM_SLOTS ? ELEM_SLOTS : NELEM);
  for (int e = 1; e <= ne; ++e) {
    const int n = ELNNODE(ELCODE[e]);
    if (records[e][0] <= 0 || ELPART(ELCODE[e]) <= 0 || ELTYPE(ELCODE[e]) != ELT_SHELL || n <= 0)
      continue;
    if (count >= IWORK_SLOTS || 3 * (count + 1) > WORK6M_WORDS / 2) break;
    NODECENTROID(n > 8 ? 8 : n, &records[e][2], out + 3 * count, xyz);
    ++count;
    IWORK[count] = e;
  }
}
