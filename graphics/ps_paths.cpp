#include "graphics/ps_paths.h"

#include "graphics/primitives.h"
#include "graphics/view_state.h"
#include "model/store.h"

std::FILE* PSOUT = nullptr;
void (*PSPROJECT)(const float*, float&, float&) = project_to_view;
void (*PSCOLOUR)(int) = nullptr;

namespace {

void colour_of(int c) {
  if (PSCOLOUR) {
    PSCOLOUR(c);
    return;
  }
  if (c < 0 || c >= 260) c = 0;
  std::fprintf(PSOUT, "gs %.3f %.3f %.3f c\n", COLRGB[0][c], COLRGB[1][c], COLRGB[2][c]);
}

void path(const float* pts, int first, int last) {
  for (int k = first; k <= last; ++k) {
    float x = 0, y = 0;
    PSPROJECT(pts + 3 * (k - 1), x, y);
    if (k == first)
      std::fprintf(PSOUT, "np %.3f %.3f m\n", x, y);
    else
      std::fprintf(PSOUT, "%.3f %.3f l\n", x, y);
  }
  std::fprintf(PSOUT, "s\ngr\n");
}

}  // namespace

void ps_line_path(const int& first, const int& last, const int& colour, const int& kind) {
  if (PSOUT == nullptr || first < 1 || last < first) return;
  const float* pts = nullptr;
  if (kind == 1) {
    if (last > LPT_SLOTS) return;
    pts = &LINEXYZ[1][0];
  } else {
    if (last > SLPXYZ_SLOTS) return;
    pts = &SLPXYZ.v[1][0];
  }
  colour_of(colour);
  std::fprintf(PSOUT, "ssolid\n");
  path(pts, first, last);
}

void ps_point_path(const float* points, const int& first, const int& last, const int& entry,
                   const int& dashed) {
  if (PSOUT == nullptr || points == nullptr || first < 1 || last < first) return;
  int c = entry >= 0 && entry <= GATTR_SLOTS ? GATTR[entry] : 0;
  if (c < 0 || c >= 260) c = 0;
  std::fprintf(PSOUT, "gs\n%s\n", dashed != 0 ? "sdash" : "ssolid");
  std::fprintf(PSOUT, "%.3f %.3f %.3f c\n", COLRGB[0][c], COLRGB[1][c], COLRGB[2][c]);
  path(points, first, last);
}
