#include "geometry/work_arrays.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

TEST(WorkArrays, GrowthGrantsTheMinimumExtra) {
  struct Case {
    int count, extra, granted;
  };
  for (Case c : {Case{10, 1, 5}, Case{2, 1, 4}, Case{1000000, 1, 102400}, Case{10, 0, 0},
                 Case{10, 50, 50}}) {
    SCOPED_TRACE(c.count);
    std::int64_t array = 0;
    int extra = c.extra, status = 0;
    grow_int_array(c.count, extra, array, status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(extra, c.granted);
    EXPECT_NE(array, 0);
    free_int_array(array);
    EXPECT_EQ(array, 0);
  }
}

TEST(WorkArrays, RegrowKeepsItemsAndClearsTheRest) {
  std::int64_t array = 0;
  int count = 3, extra = 0, status = 0;
  grow_pt_array(count, extra, array, status);
  ASSERT_EQ(status, 1);
  float* p = reinterpret_cast<float*>(array);
  for (int i = 0; i < 9; ++i) p[i] = float(i + 1);

  extra = 1;
  grow_pt_array(count, extra, array, status);  // 3 + 4 points
  ASSERT_EQ(status, 1);
  ASSERT_EQ(extra, 4);
  p = reinterpret_cast<float*>(array);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(p[i], float(i + 1));
  for (int i = 9; i < 21; ++i) EXPECT_EQ(p[i], 0.0f);

  std::int64_t address = 0;
  int item = 5;
  get_word_array_addr(array, item, address);
  EXPECT_EQ(address, array + 20);
  free_c_array(array);
  EXPECT_EQ(array, 0);
  get_word_array_addr(array, item, address);
  EXPECT_EQ(address, 0);
  free_c_array(array);  // a second free is harmless
}

TEST(WorkArrays, BadRequestsChangeNothing) {
  std::int64_t array = 0;
  int count = 4, extra = 0, status = 0;
  grow_word_array(count, extra, array, status);
  ASSERT_EQ(status, 1);
  const std::int64_t before = array;
  struct Case {
    int count, extra;
  };
  // A count of 0, a negative extra and sizes that do not fit an int count.
  for (Case c : {Case{0, 1}, Case{4, -1}, Case{INT_MAX, 1}, Case{INT_MAX - 10, 100}}) {
    int e = c.extra, s = 0;
    grow_word_array(c.count, e, array, s);
    EXPECT_EQ(s, -2);
    EXPECT_EQ(e, c.extra);
    EXPECT_EQ(array, before);
  }
  free_c_array(array);
}

namespace {

struct Filtered {
  std::vector<int> kept;
  std::vector<float> sa, sb;
  int error;
  std::string out;
};

Filtered filter(const std::vector<float>& a, const std::vector<float>& b, float tol) {
  int n = int(a.size() / 3);
  Filtered f{std::vector<int>(std::max(n, 2), -7), std::vector<float>(n), std::vector<float>(n), -1,
             ""};
  int count = -7;
  testing::internal::CaptureStdout();
  filter_matched_points(a.data(), b.data(), n, f.kept.data(), count, f.sa.data(), f.sb.data(), tol,
                        tol, f.error);
  f.out = testing::internal::GetCapturedStdout();
  if (f.error == 0) f.kept.resize(count);
  return f;
}

std::vector<float> polyline(const std::vector<std::pair<float, float>>& xy) {
  std::vector<float> p;
  for (auto [x, y] : xy) p.insert(p.end(), {x, y, 0.0f});
  return p;
}

}  // namespace

TEST(MatchedPointFilter, KeepsEndsOfStraightLinesAndCorners) {
  auto straight = polyline({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}});
  auto f = filter(straight, straight, 0.01f);
  EXPECT_EQ(f.error, 0);
  EXPECT_EQ(f.kept, (std::vector<int>{0, 4}));
  EXPECT_EQ(f.sa, (std::vector<float>{0, 1, 2, 3, 4}));

  // a bends at index 2; b is straight: the split still follows a.
  auto bent = polyline({{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}});
  f = filter(bent, straight, 0.01f);
  EXPECT_EQ(f.kept, (std::vector<int>{0, 2, 4}));
  // b bends and a is straight: split by a's arc length all the same.
  f = filter(straight, bent, 0.01f);
  EXPECT_EQ(f.kept, (std::vector<int>{0, 2, 4}));

  // Out and back: chord 0, arc 2, deviation 10000 (split to neighbours).
  auto back = polyline({{0, 0}, {1, 0}, {0, 0}});
  f = filter(back, back, 100.0f);
  EXPECT_EQ(f.kept, (std::vector<int>{0, 1, 2}));
}

TEST(MatchedPointFilter, SinglePointAndOverflow) {
  auto one = polyline({{1, 1}});
  auto f = filter(one, one, 0.01f);
  EXPECT_EQ(f.error, 0);
  EXPECT_EQ(f.kept, (std::vector<int>{0, 0}));

  // A negative tolerance can never be met: the list would grow past n.
  f = filter(one, one, -1.0f);
  EXPECT_EQ(f.error, 1);
  EXPECT_EQ(f.out, "****error in filtering points\n");
  EXPECT_EQ(f.kept, (std::vector<int>{0, 0}));  // nothing written past the list
}
