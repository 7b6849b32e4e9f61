#include "mesh/point_range_2d.h"

#include <algorithm>

void get_points_2d_range(const int& nloops, const int* ends, const float* points, float& xmin, float& xmax,
                         float& ymin, float& ymax) {
  xmin = xmax = points[0];
  ymin = ymax = points[1];
  const int n = nloops > 0 ? ends[nloops - 1] : 0;
  for (int i = 0; i < n; ++i) {
    xmin = std::min(xmin, points[2 * i]), xmax = std::max(xmax, points[2 * i]);
    ymin = std::min(ymin, points[2 * i + 1]), ymax = std::max(ymax, points[2 * i + 1]);
  }
}

void normalize_points_2d(const int& nloops, const int* ends, float* points, const float& xmin, const float& xmax,
                         const float& ymin, const float& ymax) {
  const float l = std::max(xmax - xmin, ymax - ymin);
  if (!(l > 0)) return;
  const int n = nloops > 0 ? ends[nloops - 1] : 0;
  for (int i = 0; i < n; ++i) {
    points[2 * i] = (points[2 * i] - xmin) / l;
    points[2 * i + 1] = (points[2 * i + 1] - ymin) / l;
  }
}
