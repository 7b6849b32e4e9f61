#include "mesh/crossing_intervals.h"

#include <algorithm>
#include <cmath>

#include "graphics/view_state.h"

void INSIDEINTVL(const float& x, const float* cross, const int& n, int& flag) {
  flag = 0;
  if (n < 1) return;
  int below = 0;
  for (int k = 0; k < n; ++k) {
    if (std::fabs(x - cross[k]) <= 5e-4f) {
      flag = 1;
      return;
    }
    if (cross[k] < x) ++below;
  }
  flag = below % 2;
}

namespace {

// Nearest segment over points given by a coordinate accessor.
template <typename At>
void nearest_segment(int first, int last, float px, float py, At at, int& j, float& t) {
  float best = 100000.0f;
  for (int i = first; i < last; ++i) {
    float ax = 0, ay = 0, bx = 0, by = 0;
    at(i, ax, ay);
    at(i + 1, bx, by);
    const float dx = bx - ax, dy = by - ay, l2 = dx * dx + dy * dy;
    float s = 0;
    if (std::sqrt(l2) >= 1e-4f) s = ((px - ax) * dx + (py - ay) * dy) / l2;
    s = std::clamp(s, 0.0f, 1.0f);
    if (s < 1e-4f) s = 0;
    if (s > 0.9999f) s = 1;
    const float qx = ax + s * dx - px, qy = ay + s * dy - py, d = std::sqrt(qx * qx + qy * qy);
    if (d < best) best = d, j = i, t = s;
  }
}

}  // namespace

void NEARSEG2D(const float (*uv)[2], const int& first, const int& last, const float* p, int& j, float& t) {
  j = 1, t = 0;
  if (last - first < 1) return;
  nearest_segment(first, last, p[0], p[1], [uv](int i, float& x, float& y) { x = uv[i - 1][0], y = uv[i - 1][1]; }, j,
                  t);
}

void NEARSEGVIEW(const float (*xyz)[3], const int& first, const int& last, const float& x, const float& y, int& j,
                 float& t) {
  j = first, t = 0;
  if (first < 1 || first >= last) return;
  nearest_segment(first, last, x, y,
                  [xyz](int i, float& a, float& b) { a = view_plane(xyz[i - 1], 0), b = view_plane(xyz[i - 1], 1); },
                  j, t);
}
