// The 2-D boundary segment tree against a scan of every segment.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "mesh/bdy2d_tree.h"

namespace {

TEST(Bdy2dTree, DistanceNearThePointMatchesAScanOfAllSegments) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> u(0, 100);
  // Three loops of random points, closed by repeating their first point,
  // and a loop of one segment repeated (identical keys).
  std::vector<float> xy;
  std::vector<int> ends;
  for (int loop = 0; loop < 3; ++loop) {
    int first = int(xy.size());
    for (int i = 0; i < 40; ++i) xy.push_back(u(rng)), xy.push_back(u(rng));
    xy.push_back(xy[first]), xy.push_back(xy[first + 1]);
    ends.push_back(int(xy.size() / 2));
  }
  for (int i = 0; i < 3; ++i) xy.insert(xy.end(), {20.f, 20.f, 30.f, 25.f});
  ends.push_back(int(xy.size() / 2));
  Bdy2dTreeNode* root = nullptr;
  creat_bdy2d_tree_root(root, 0, 0, 100, 100);
  ASSERT_EQ(insert_loops_into_bdy2d_tree(root, int(ends.size()), ends.data(), xy.data()), 0);
  for (int q = 0; q < 2000; ++q) {
    float p[2] = {u(rng), u(rng)};
    double d = q % 2 ? 3.0 : 12.0;
    float scan = 1e9f;
    for (std::size_t k = 0; k < ends.size(); ++k)
      for (int j = (k ? ends[k - 1] : 0) + 1; j < ends[k]; ++j)
        scan = std::min(scan, pt_seg_distance_2d(p, &xy[2 * (j - 1)], &xy[2 * j]));
    float tree = get_the_distance_to_2d_boundary(root, p, d, 0, 0, 100, 100);
    if (scan < d)
      EXPECT_EQ(tree, scan);
    else
      EXPECT_TRUE(tree == 1e9f || tree >= scan);
    // The caller's test (farther than d) agrees with the scan either way.
    EXPECT_EQ(tree > d, scan > d);
  }
  free_bdy2d_tree(root);
  EXPECT_EQ(root, nullptr);
}

TEST(Bdy2dTree, EmptyTreeDegenerateSegmentAndSplitCoordinate) {
  Bdy2dTreeNode* root = nullptr;
  creat_bdy2d_tree_root(root, 0, 0, 10, 10);
  const float p[2] = {1, 1};
  EXPECT_EQ(get_the_distance_to_2d_boundary(root, p, 5, 0, 0, 10, 10), 1e9f);
  const float a[2] = {4, 5}, b[2] = {4, 5.000001f};
  EXPECT_FLOAT_EQ(pt_seg_distance_2d(p, a, b), 5.0f);
  const float c[2] = {0, 0}, e[2] = {10, 0};
  EXPECT_FLOAT_EQ(pt_seg_distance_2d(p, c, e), 1.0f);
  EXPECT_FLOAT_EQ(pt_seg_distance_2d(p, e, c), 1.0f);
  const float lo[4] = {0, 0, 0, 0}, hi[4] = {8, 8, 8, 8};
  for (int depth = 0; depth < 8; ++depth) {
    float ll[4], lu[4], rl[4], ru[4];
    split_bdy2d_tree_box(depth, lo, hi, ll, lu, rl, ru);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(lu[i], i == depth % 4 ? 4.f : 8.f);
      EXPECT_EQ(rl[i], i == depth % 4 ? 4.f : 0.f);
    }
  }
  const float on_mid[4] = {4, 1, 1, 1};
  float ll[4], lu[4], rl[4], ru[4];
  split_bdy2d_tree_box(0, lo, hi, ll, lu, rl, ru);
  EXPECT_EQ(key_in_bdy2d_box(on_mid, ll, lu), -1);
  EXPECT_EQ(key_in_bdy2d_box(on_mid, rl, ru), 1);
  free_bdy2d_tree(root);
}

}  // namespace
