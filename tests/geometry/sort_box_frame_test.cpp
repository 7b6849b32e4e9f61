#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "blank/pair_order.h"
#include "geometry/sort_box_frame.h"

namespace {

TEST(SortBoxFrame, SortsCarryTheirCompanions) {
  // The example of three keys, and n = 0 and 1 leaving arrays alone.
  float k[3] = {3, 1, 2};
  int c[3] = {30, 10, 20};
  HEAPSORTR1(3, k, c);
  EXPECT_EQ(std::vector<float>(k, k + 3), (std::vector<float>{1, 2, 3}));
  EXPECT_EQ(std::vector<int>(c, c + 3), (std::vector<int>{10, 20, 30}));
  float one[1] = {5};
  int oc[1] = {7};
  HEAPSORTR1(0, one, oc);
  HEAPSORTR1(1, one, oc);
  EXPECT_EQ(one[0], 5);
  EXPECT_EQ(oc[0], 7);

  // Random keys: every sort orders them and moves pairs and integers along.
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> d(-100, 100);
  const int n = 257;
  std::vector<float> keys(n), k2, k3;
  std::vector<int> pairs(2 * n), ints(n), ikeys(n);
  for (int i = 0; i < n; ++i) {
    keys[i] = d(rng);
    pairs[2 * i] = i, pairs[2 * i + 1] = -i, ints[i] = 3 * i;
    ikeys[i] = int(d(rng));
  }
  const std::vector<float> orig = keys;
  k2 = keys, k3 = keys;
  std::vector<int> p2 = pairs, p3 = pairs, i3 = ints;
  HEAPSORTR2(n, k2.data(), p2.data());
  HEAPSORTR3(n, k3.data(), p3.data(), i3.data());
  for (int i = 0; i < n; ++i) {
    if (i) {
      EXPECT_LE(k2[i - 1], k2[i]);
    }
    EXPECT_EQ(orig[p2[2 * i]], k2[i]);
    EXPECT_EQ(p2[2 * i + 1], -p2[2 * i]);
    EXPECT_EQ(orig[p3[2 * i]], k3[i]);
    EXPECT_EQ(i3[i], 3 * p3[2 * i]);
  }
  std::vector<int> want = ikeys;
  std::sort(want.begin(), want.end());
  HEAPSORTI(n, ikeys.data());
  EXPECT_EQ(ikeys, want);
}

TEST(SortBoxFrame, PairSortOrdersMajorThenMinor) {
  float major[3] = {1, 1, 0}, minor[3] = {2, 1, 5};
  int c[3] = {1, 2, 3};
  HEAPSORTP(3, major, minor, c);
  EXPECT_EQ(std::vector<float>(major, major + 3), (std::vector<float>{0, 1, 1}));
  EXPECT_EQ(std::vector<float>(minor, minor + 3), (std::vector<float>{5, 1, 2}));
  EXPECT_EQ(std::vector<int>(c, c + 3), (std::vector<int>{3, 2, 1}));
  // The pair comparison: b first, then a; equal pairs leave the result.
  int r = 7;
  PAIRGREATER(0, 2, 9, 1, r);
  EXPECT_EQ(r, 1);
  PAIRGREATER(1, 1, 2, 1, r);
  EXPECT_EQ(r, 0);
  PAIRGREATER(2, 1, 2, 1, r);
  EXPECT_EQ(r, 0);
  r = 1;
  PAIRGREATER(2, 1, 2, 1, r);
  EXPECT_EQ(r, 1);
}

TEST(SortBoxFrame, BoxesFramesAndTolerances) {
  float box[6];
  BOXOFPTS(nullptr, 0, box);
  EXPECT_EQ(std::vector<float>(box, box + 6), (std::vector<float>{1e6f, 1e6f, 1e6f, -1e6f, -1e6f, -1e6f}));
  const float pts[9] = {1, 5, -2, 3, 2e6f, 0, -1, 4, 1};
  BOXOFPTS(pts, 3, box);
  EXPECT_EQ(std::vector<float>(box, box + 6), (std::vector<float>{-1, 4, -2, 3, 2e6f, 1}));
  const float a[6] = {0, 0, 0, 1, 1, 1};
  const float near[6] = {1.005f, 0, 0, 2, 1, 1}, far[6] = {1.02f, 0, 0, 2, 1, 1};
  EXPECT_EQ(BOXOVERLAP(a, near), 1);
  EXPECT_EQ(BOXOVERLAP(a, far), 0);
  EXPECT_EQ(BOXOVERLAP(far, a), 0);

  int flag = 0;
  TOLSIGN(1.0f, 1.05f, 0.1f, flag);
  EXPECT_EQ(flag, 2);
  TOLSIGN(1.0f, 1.2f, 0.1f, flag);
  EXPECT_EQ(flag, 1);
  TOLSIGN(1.0f, 0.8f, 0.1f, flag);
  EXPECT_EQ(flag, 3);

  // A turned frame: to local and back.
  const float e1[3] = {0, 1, 0}, e2[3] = {-1, 0, 0}, e3[3] = {0, 0, 1}, o[3] = {1, 2, 3};
  const float p[3] = {4, 7, -1};
  float l[3], g[3];
  XFORMTOLOC(e1, e2, e3, o, p, l);
  EXPECT_EQ(std::vector<float>(l, l + 3), (std::vector<float>{5, -3, -4}));
  XFORMTOGLOB(e1, e2, e3, o, l, g);
  EXPECT_EQ(std::vector<float>(g, g + 3), (std::vector<float>{4, 7, -1}));
}

}  // namespace
