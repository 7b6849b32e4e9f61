// The loop filter ahead of the triangle meshers: close points dropped (in
// space always, in (u, v) only off a plane), the loops packed and the kept
// segments' lengths counted per loop.
#include <gtest/gtest.h>

#include <vector>

#include "mesh/loop_filter.h"
#include "model/store.h"

TEST(LoopFilter, ClosePointsGoAndLoopsArePacked) {
  // Nodes 1-4: a unit square; 5: 0.001 from node 2; 6: 0.01 from node 2.
  const float xyz[7][3] = {{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {1.001f, 0, 0}, {1.01f, 0, 0}};
  for (int n = 1; n <= 6; ++n)
    for (int c = 0; c < 3; ++c) NODXYZ[n][c] = xyz[n][c];
  struct Case {
    int planar;
    float du;  // the (u, v) step from node 2 to node 6
    std::vector<int> nodes, ends, lends;
  };
  const Case cases[] = {
      {1, 0.0001f, {1, 2, 6, 3, 4, 1, 1, 2, 3, 1}, {6, 10}, {5, 8}},  // node 5 is too close in space
      {0, 0.0001f, {1, 2, 3, 4, 1, 1, 2, 3, 1}, {5, 9}, {4, 7}},      // node 6 too close in (u, v)
      {0, 0.01f, {1, 2, 6, 3, 4, 1, 1, 2, 3, 1}, {6, 10}, {5, 8}},
  };
  for (const Case& c : cases) {
    // Loop 1: 1 2 5 6 3 4 1; loop 2: 1 2 3 1.
    std::vector<int> nodes = {1, 2, 5, 6, 3, 4, 1, 1, 2, 3, 1}, ends = {7, 11};
    std::vector<float> u = {0, 1, 1, 1 + c.du, 1, 0, 0, 0, 1, 1, 0}, v = {0, 0, 0, 0, 1, 1, 0, 0, 0, 1, 0};
    std::vector<float> seglen;
    std::vector<int> lends;
    FILTERLOOPS(c.planar, nodes.data(), ends.data(), 2, u.data(), v.data(), seglen, lends);
    ends.resize(2);
    nodes.resize(std::size_t(ends[1]));
    EXPECT_EQ(nodes, c.nodes) << c.planar << " " << c.du;
    EXPECT_EQ(ends, c.ends);
    EXPECT_EQ(lends, c.lends) << "one length per segment of each loop";
    ASSERT_EQ(seglen.size(), std::size_t(c.lends[1]));
    EXPECT_FLOAT_EQ(seglen[0], 1);
    EXPECT_FLOAT_EQ(seglen.back(), 1.4142135f) << "the closing diagonal of the triangle";
    EXPECT_EQ(u[std::size_t(ends[0])], 0) << "the second loop's (u, v) moved with its nodes";
  }
}
