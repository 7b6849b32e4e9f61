// Plane frames laid on boundary loops and the projection into them.
#include "mesh/afront_frame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "model/kernel_utils.h"
#include "model/store.h"

namespace {

void put(int n, float x, float y, float z) { NODXYZ[n][0] = x, NODXYZ[n][1] = y, NODXYZ[n][2] = z; }

}  // namespace

TEST(AfrontFrame, FramesOnCornersAndOnNearlyStraightLoops) {
  // A tilted square: the frame lies at its first corner.
  put(1, 0, 0, 0), put(2, 2, 0, 2), put(3, 2, 3, 2), put(4, 0, 3, 0);
  const int sq[5] = {1, 2, 3, 4, 1};
  float e1[3], e2[3], o[3];
  int flag = 0;
  get_coordinate_system_vectors(sq, 5, e1, e2, o, flag);
  ASSERT_EQ(flag, 1);
  EXPECT_NEAR(e1[0], std::sqrt(0.5f), 1e-6);
  EXPECT_NEAR(e1[2], std::sqrt(0.5f), 1e-6);
  EXPECT_NEAR(e2[1], 1, 1e-6);  // toward the previous node, 4
  EXPECT_EQ(o[0], 0);
  EXPECT_NEAR(DOTPROD(e1, e2), 0, 1e-6);
  float a, b;
  const float p[3] = {1.5f, 0, 1.5f};
  project_pt_to_plane_frame(p, e1, e2, o, a, b);
  EXPECT_NEAR(a, 1.5f * std::sqrt(2.f), 1e-5);
  EXPECT_NEAR(b, 0, 1e-6);

  // A circle of 200 nodes: every corner is within 0.98 of straight, the
  // frame still comes from the sharpest one.
  std::vector<int> circle;
  for (int i = 0; i < 200; ++i) {
    const double t = 2 * M_PI * i / 200;
    put(10 + i, float(5 * std::cos(t)), float(5 * std::sin(t)), 1);
    circle.push_back(10 + i);
  }
  circle.push_back(10);
  get_coordinate_system_vectors(circle.data(), int(circle.size()), e1, e2, o, flag);
  ASSERT_EQ(flag, 1);
  float nrm[3];
  CROSSPROD(e1, e2, nrm);
  EXPECT_NEAR(std::fabs(nrm[2]), 1, 1e-4);

  // Two distinct nodes and the repeat: no frame, one line.
  const int two[3] = {1, 2, 1};
  testing::internal::CaptureStdout();
  get_coordinate_system_vectors(two, 2, e1, e2, o, flag);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "get_coordinate_system_vectors: num of bdy nodes <= 1\n");
  EXPECT_EQ(flag, -1);
  // Collinear nodes only: no frame, no message.
  put(5, 1, 0, 0), put(6, 2, 0, 0);
  const int line[4] = {1, 5, 6, 1};
  testing::internal::CaptureStdout();
  get_coordinate_system_vectors(line, 4, e1, e2, o, flag);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(flag, -1);
}

TEST(AfrontFrame, LoopsProjectUntilTheBufferIsTooSmall) {
  put(1, 0, 0, 0), put(2, 1, 0, 0), put(3, 1, 1, 0), put(4, 3, 4, 0);
  const int nodes[7] = {1, 2, 3, 1, 4, 2, 4};
  const int ends[2] = {4, 7};
  const float e1[3] = {1, 0, 0}, e2[3] = {0, 1, 0}, o[3] = {1, 0, 0};
  float xy[14] = {};
  int err = -1;
  project_loops_to_plane_frame(nodes, 2, ends, e1, e2, o, xy, 7, err);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(xy[8], 2);  // node 4 at entry 4
  EXPECT_EQ(xy[9], 4);
  float small[14] = {};
  project_loops_to_plane_frame(nodes, 2, ends, e1, e2, o, small, 6, err);
  EXPECT_EQ(err, 1);
  EXPECT_EQ(small[4], 0);  // first loop projected: node 3 at (0, 1)
  EXPECT_EQ(small[5], 1);
  EXPECT_EQ(small[8], 0);  // the second loop is not
}
