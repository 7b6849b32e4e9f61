#include "mesh/crossing_intervals.h"

#include <cmath>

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
