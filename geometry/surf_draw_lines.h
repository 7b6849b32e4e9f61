// The display polylines of a surface computed without drawing (mode 3: the
// iso-parameter lines by the surface's display setting) into the shared
// polyline buffer: the number of polylines, their cumulative end indices
// (points counted from 0, each end one past the polyline's last point) and
// the points (3 floats each).
#pragma once

#include <vector>

struct SurfDrawLines {
  int count = 0;
  std::vector<int> ends;
  std::vector<float> points;
};
extern SurfDrawLines SURFDRAWBUF;

// The number of polylines put into SURFDRAWBUF.
int get_surf_draw_lines(const int& surface, const int& mode);
