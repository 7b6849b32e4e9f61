// The axes of an OK in the coordinate-system definition, without a
// display: which axis is turned away when two are (nearly) parallel, and
// that the result is always a right-handed orthonormal frame.
#include <gtest/gtest.h>

#include <cmath>

#include "app/utilities/coordinate_systems.h"

namespace {

struct Case {
  const char* what;
  int picks;
  float x[3], y[3], z[3];
  int entered[3];
  float want[9];
};

TEST(LcsAxes, ParallelAxesAreTurnedByTheirOrderOfPrecedence) {
  const float t = std::tan(0.05f * 3.1415926f / 180.0f);  // 0.05 degree
  const float s = std::sqrt(1.0f + t * t);
  const Case cases[] = {
      {"nothing entered", 1, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}, {1, 0, 0, 0, 1, 0, 0, 0, 1}},
      // Only Y entered, along X: X is turned to (0, 1, 0), Z = X x Y, X = Y x Z.
      {"Y along X, X not entered", 1, {1, 0, 0}, {1, t, 0}, {0, 0, 1}, {0, 1, 0},
       {-t / s, 1 / s, 0, 1 / s, t / s, 0, 0, 0, -1}},
      // Y 0.2 degree off X is not parallel: kept.
      {"Y 0.2 degree off X", 1, {1, 0, 0}, {1, std::tan(0.2f * 3.1415926f / 180.0f), 0}, {0, 0, 1},
       {1, 1, 0}, {1, 0, 0, 0, 1, 0, 0, 0, 1}},
      // Z entered along global Y: Y is turned to (0, 0, 1), then Y = Z x X.
      {"Z along Y", 1, {1, 0, 0}, {0, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 0, 0, 0, -1, 0, 1, 0}},
      // Two picks: the second point's direction (in X) becomes Z.
      {"two picks", 2, {0, 0, -1}, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}, {1, 0, 0, 0, -1, 0, 0, 0, -1}},
  };
  for (const Case& c : cases) {
    float x[3], y[3], z[3];
    int e[3];
    for (int k = 0; k < 3; ++k) x[k] = c.x[k], y[k] = c.y[k], z[k] = c.z[k], e[k] = c.entered[k];
    finish_lcs_axes(c.picks, x, y, z, e);
    const float got[9] = {x[0], x[1], x[2], y[0], y[1], y[2], z[0], z[1], z[2]};
    for (int k = 0; k < 9; ++k) EXPECT_NEAR(got[k], c.want[k], 2e-6) << c.what << " " << k;
    // Right-handed: (X x Y) . Z = 1.
    const float cx = x[1] * y[2] - x[2] * y[1], cy = x[2] * y[0] - x[0] * y[2], cz = x[0] * y[1] - x[1] * y[0];
    EXPECT_NEAR(cx * z[0] + cy * z[1] + cz * z[2], 1.0f, 1e-5) << c.what;
  }
}

}  // namespace
