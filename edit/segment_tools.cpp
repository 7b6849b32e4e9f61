#include "edit/segment_tools.h"

#include <algorithm>
#include <cmath>

void PROJPTSEG2D(const float& ax, const float& ay, const float& bx, const float& by,
                 const float& px, const float& py, float& distance, float* foot, int& flag) {
  const double dx = double(bx) - ax, dy = double(by) - ay;
  const double len2 = dx * dx + dy * dy;
  double t = 0.0;
  if (len2 > 0.0) t = ((double(px) - ax) * dx + (double(py) - ay) * dy) / len2;
  const double fx = ax + t * dx, fy = ay + t * dy;
  if (foot) {
    foot[0] = float(fx);
    foot[1] = float(fy);
  }
  distance = float(std::hypot(double(px) - fx, double(py) - fy));
  flag = t >= 0.0 && t <= 1.0 ? 1 : -1;
}

void VECANGLE(const float* a, const float* b, float& angle) {
  const double la = std::sqrt(double(a[0]) * a[0] + double(a[1]) * a[1] + double(a[2]) * a[2]);
  const double lb = std::sqrt(double(b[0]) * b[0] + double(b[1]) * b[1] + double(b[2]) * b[2]);
  if (la == 0.0 || lb == 0.0) {
    angle = 0.0f;
    return;
  }
  const double c = (double(a[0]) * b[0] + double(a[1]) * b[1] + double(a[2]) * b[2]) / (la * lb);
  angle = float(std::acos(std::clamp(c, -1.0, 1.0)));
}
