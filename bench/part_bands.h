// The grid mesh of grid_mesh.h with its rows in bands, one part each,
// shown from the isometric view fitted to it in a w x h pixel window (the
// GL context current).
#pragma once

#include <GL/gl.h>

#include "graphics/model_display.h"
#include "graphics/primitives.h"
#include "graphics/standard_views.h"
#include "graphics/view_state.h"
#include "grid_mesh.h"

namespace bench {

inline void build_part_bands(int side, int parts, int w, int h) {
  build_grid_mesh(side);
  NPART = parts;
  for (int p = 1; p <= parts; ++p) {
    PARTON[p] = 1;
    GATTR[p] = p;
  }
  for (int e = 1; e <= NELEM; ++e) {
    const int row = (e - 1) / (side - 1);
    SETELCODE(ELCODE[e], ELT_SHELL, 1 + row * parts / (side - 1), 4, 0, 0, 0);
  }
  IDRAW = -1;
  SHOWNOD = 0;
  DISPOPT[3] = 1;
  VIEWPIX[0] = WINPIXW[0] = w;
  VIEWPIX[1] = WINPIXW[1] = h;
  const int zup = 3, iso = 1;
  SETSTDVIEWS(zup, iso);
  FITMODEL();
  glViewport(0, 0, w, h);
}

}  // namespace bench
