// Stand-in of the surface display polylines until the line and surface
// kernel gives them: no polyline.
#include "base/command_standins.h"
#include "geometry/surf_draw_lines.h"

SurfDrawLines SURFDRAWBUF;

int get_surf_draw_lines(const int&, const int&) {
  standin_notice("get_surf_draw_lines");
  SURFDRAWBUF = {};
  return 0;
}
