// The benchmark model: a flat side x side grid of nodes (slightly wavy in z)
// with its (side - 1)^2 shells in part 1, the view window around it.
#pragma once

#include "graphics/graphics.h"
#include "model/store.h"

namespace bench {

inline void build_grid_mesh(int side) {
  set_model_workspace_values();
  NPART = 1;
  PARTON[1] = 1;
  SHOWNOD = SHOWEL = 1;
  IDRAW = 1;
  NNODE = 0;
  for (int j = 0; j < side; ++j)
    for (int i = 0; i < side; ++i) {
      int n = ++NNODE;
      NODXYZ[n][0] = float(i);
      NODXYZ[n][1] = float(j);
      NODXYZ[n][2] = 0.01f * float((i * 7 + j * 3) % 11);
      NODEID[n] = n * 100 + 1;
    }
  NELEM = 0;
  for (int j = 0; j + 1 < side; ++j)
    for (int i = 0; i + 1 < side; ++i) {
      int e = ++NELEM;
      int a = j * side + i + 1;
      ELEMREC[e][0] = e;
      ELEMREC[e][2] = a;
      ELEMREC[e][3] = a + 1;
      ELEMREC[e][4] = a + 1 + side;
      ELEMREC[e][5] = a + side;
      SETELCODE(ELCODE[e], ELT_SHELL, 1, 4, 0, 0, 0);
    }
  VIEWWIN[0] = -10;
  VIEWWIN[1] = float(side) + 10;
  VIEWWIN[2] = -10;
  VIEWWIN[3] = float(side) + 10;
}

// Cursor positions spread over a grid mesh of side 1000.
inline void cursor(int k, float& x, float& y) {
  x = float((k * 389) % 997) + 0.3f;
  y = float((k * 613) % 991) + 0.6f;
}

}  // namespace bench
