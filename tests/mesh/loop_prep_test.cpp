// The close-point filter of the boundary loops and the surface boxes.
#include <gtest/gtest.h>

#include <vector>

#include "mesh/loop_prep.h"
#include "model/store.h"

TEST(LoopPrep, CloseBoundaryPointsAreDroppedAndTheLoopsClosedUp) {
  static float xyz[10][3] = {{0, 0, 0},     {0, 0, 0},      {1, 0, 0},      {1.001f, 0, 0}, {1, 1, 0},
                             {0, 0, 0},     {5, 5, 0},      {5.003f, 5, 0}, {6, 5, 0},      {5, 5, 0}};
  // Loop 1: nodes 1 2 3 4 1 (node 3 within 0.0025 of node 2); loop 2:
  // nodes 6 7 8 6 with 7 and 8 0.003 apart in space, 0.001 in (u, v).
  int nodes[10] = {0, 1, 2, 3, 4, 1, 6, 7, 8, 6};
  float u[10] = {0, 0, 0.1f, 0.1001f, 0.1f, 0, 0.5f, 0.501f, 0.6f, 0.5f};
  float v[10] = {0, 0, 0, 0, 0.1f, 0, 0.5f, 0.5f, 0.5f, 0.5f};
  int ends[3] = {0, 5, 9};
  float dist[10] = {};
  int counts[3] = {};
  std::vector<int> n0(nodes, nodes + 10);
  FILTERLOOPS(1, nodes, ends, 2, u, v, xyz, dist, counts);
  EXPECT_EQ(ends[1], 4);
  EXPECT_EQ(ends[2], 8);
  EXPECT_EQ((std::vector<int>(nodes + 1, nodes + 9)), (std::vector<int>{1, 2, 4, 1, 6, 7, 8, 6}));
  EXPECT_EQ(counts[1], 3);
  EXPECT_EQ(counts[2], 6);
  EXPECT_FLOAT_EQ(dist[1], 1);
  EXPECT_NEAR(dist[4], 0.003f, 1e-6);
  // Not planar: the (u, v) test drops node 8 too.
  std::copy(n0.begin(), n0.end(), nodes);
  float u2[10] = {0, 0, 0.1f, 0.1001f, 0.1f, 0, 0.5f, 0.501f, 0.6f, 0.5f};
  float v2[10] = {0, 0, 0, 0, 0.1f, 0, 0.5f, 0.5f, 0.5f, 0.5f};
  int ends2[3] = {0, 5, 9};
  u2[8] = 0.5012f, v2[8] = 0.5f;  // node 8 0.0002 from node 7 in (u, v)
  FILTERLOOPS(0, nodes, ends2, 2, u2, v2, xyz, dist, counts);
  EXPECT_EQ(ends2[2], 7);
}

TEST(LoopPrep, BoxesAndTheirOrder) {
  float box[6];
  const float none[1][3] = {};
  PTSBBOX(none, 0, box);
  EXPECT_EQ((std::vector<float>(box, box + 6)), (std::vector<float>{1e6f, -1e6f, 1e6f, -1e6f, 1e6f, -1e6f}));
  const float pts[4][3] = {{}, {1, 5, -2}, {3, -1, 0}, {2, 2, 7}};
  PTSBBOX(pts, 3, box);
  EXPECT_EQ((std::vector<float>(box, box + 6)), (std::vector<float>{1, 3, -1, 5, -2, 7}));
  float boxes[4][6] = {{}, {5, 6, 0, 1, 0, 1}, {-1, 0, 0, 1, 0, 1}, {2, 3, 0, 1, 0, 1}};
  int tags[4] = {0, 11, 12, 13};
  SORTBOXES(boxes, tags, 3, 1);
  EXPECT_EQ((std::vector<int>(tags + 1, tags + 4)), (std::vector<int>{12, 13, 11}));
  EXPECT_EQ(boxes[3][0], 5);
}
