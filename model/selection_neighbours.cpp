// Weak stand-ins of the services in model/selection_neighbours.h.
#include "model/selection_neighbours.h"

#include <cmath>

#include "edit/local_frames.h"
#include "graphics/graphics.h"
#include "model/part_ops.h"
#include "model/picking.h"
#include "model/store.h"

float point_segment_distance(const float* p, const float* a, const float* b) {
  double ab[3], ap[3], len2 = 0.0, t = 0.0;
  for (int k = 0; k < 3; ++k) {
    ab[k] = double(b[k]) - a[k];
    ap[k] = double(p[k]) - a[k];
    len2 += ab[k] * ab[k];
    t += ab[k] * ap[k];
  }
  auto dist = [](const double* v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); };
  if (std::sqrt(len2) < 1e-4) return float(dist(ap));
  t /= len2;
  if (t <= 0.0) return float(dist(ap));
  if (t >= 1.0) {
    double bp[3] = {double(p[0]) - b[0], double(p[1]) - b[1], double(p[2]) - b[2]};
    return float(dist(bp));
  }
  double d[3];
  for (int k = 0; k < 3; ++k) d[k] = ap[k] - t * ab[k];
  return float(dist(d));
}

void pick_listed_surf(int& surface, const float& x, const float& y, int& status,
                              const int&, const int* list, const int& n) {
  int s = 0;
  const int flag = 0;
  PICKSURF(s, x, y, flag);
  surface = 0;
  status = 0;
  for (int i = 0; i < n && s > 0; ++i)
    if (list[i] == s) {
      surface = s;
      status = 1;
      return;
    }
}

void PICKLNPT(int& line, int& point, const float& x, const float& y) {
  point = 0;
  PICKLINE(line, LINEPK, LINEXYZ, x, y);
  if (line < 1 || line > NLINE) {
    line = 0;
    return;
  }
  const int first = line == 1 ? 1 : IDIV1000(LINEPK[line - 1]) + 1;
  const int last = IDIV1000(LINEPK[line]);
  float best = 0.0f;
  for (int i = first; i <= last; ++i) {
    float px = 0.0f, py = 0.0f;
    project_to_view(LINEXYZ[i], px, py);
    const float d = (px - x) * (px - x) + (py - y) * (py - y);
    if (point == 0 || d <= best) {
      best = d;
      point = i;
    }
  }
}

