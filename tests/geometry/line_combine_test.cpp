// Line sets with two parameter pairs per point: repeats removed, segments
// joined into chains (A-B, C-B, C-D into one), a segment put in front, a
// single line untouched, the limits refused with the ends put back, and
// the thinning of a straight line.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "geometry/line_combine.h"

namespace {

struct Set {
  std::vector<std::array<float, 3>> xyz{{}};
  std::vector<std::array<float, 2>> uv1{{}}, uv2{{}};
  std::vector<int> le{0};
  void add(std::vector<std::array<float, 3>> pts) {
    for (auto& p : pts) {
      xyz.push_back(p);
      uv1.push_back({p[0], 0});
      uv2.push_back({0, p[1]});
    }
    le.push_back(int(xyz.size()) - 1);
  }
  float (*x())[3] { return reinterpret_cast<float(*)[3]>(xyz.data()); }
  float (*a())[2] { return reinterpret_cast<float(*)[2]>(uv1.data()); }
  float (*b())[2] { return reinterpret_cast<float(*)[2]>(uv2.data()); }
  std::vector<float> xs(int line) {
    std::vector<float> out;
    for (int i = line == 1 ? 1 : le[size_t(line - 1)] + 1; i <= le[size_t(line)]; ++i) out.push_back(xyz[size_t(i)][0]);
    return out;
  }
};

TEST(CombineLine, RepeatsAndChains) {
  Set s;
  s.add({{0, 0, 0}, {1, 0, 0}});   // A-B
  s.add({{2, 0, 0}, {1, 0, 0}});   // C-B
  s.add({{2, 0, 0}, {3, 0, 0}});   // C-D
  s.add({{3, 0, 0}, {2, 0, 0}});   // a repeat of C-D, reversed
  s.add({{-1, 0, 0}, {0, 0, 0}});  // touches the start: in front
  s.add({{9, 9, 0}, {9, 8, 0}});   // alone
  int last = 6, status = 1;
  COMBINELINE(s.x(), s.le.data(), 1, last, 1, s.a(), s.b(), status);
  EXPECT_EQ(status, 0);
  ASSERT_EQ(last, 2);
  EXPECT_EQ(s.xs(1), (std::vector<float>{-1, 0, 1, 2, 3}));
  EXPECT_EQ(s.uv1[5][0], 3.0f);  // the pairs move with their points
  EXPECT_EQ(s.xs(2), (std::vector<float>{9, 9}));
  // A single line: unchanged.
  Set one;
  one.add({{0, 0, 0}, {1, 0, 0}});
  last = 1;
  COMBINELINE(one.x(), one.le.data(), 1, last, 1, one.a(), one.b(), status);
  EXPECT_EQ(last, 1);
  EXPECT_EQ(one.le[1], 2);
}

TEST(CombineLine, TheChainCountLimitPutsTheEndsBack) {
  Set s;
  for (int k = 0; k < 10001; ++k) s.add({{float(3 * k), 0, 0}, {float(3 * k + 1), 0, 0}});
  s.add({{0, 0, 0}, {1, 0, 0}});  // a repeat, negated on the way
  const std::vector<int> before = s.le;
  int last = 10002, status = 0;
  COMBINELINE(s.x(), s.le.data(), 1, last, 1, s.a(), s.b(), status);
  EXPECT_EQ(status, -1);
  EXPECT_EQ(last, 10002);
  EXPECT_EQ(s.le, before);
}

TEST(ThinLines, StraightLineKeepsAPointAboutEveryFifteenth) {
  Set s;
  std::vector<std::array<float, 3>> line;
  for (int i = 0; i <= 100; ++i) line.push_back({float(i), 0, 0});  // spacing L/100
  s.add({{5, 5, 5}, {6, 5, 5}});
  s.add(line);
  THINLINES(s.x(), s.le.data(), 2, 1, s.a(), s.b());
  const auto xs = s.xs(2);
  EXPECT_EQ(xs.front(), 0.0f);
  EXPECT_EQ(xs.back(), 100.0f);
  EXPECT_GE(xs.size(), 14u);
  EXPECT_LE(xs.size(), 18u);
  for (size_t k = 1; k < xs.size(); ++k) EXPECT_LE(xs[k] - xs[k - 1], 100.0f / 15 + 1.01f);
  EXPECT_EQ(s.le[1], 2);  // a two-point line is never thinned
  // A coordinate jump above 200,000: nothing changes.
  Set j;
  j.add(line);
  j.add({{0, 0, 0}, {300000, 0, 0}, {300001, 0, 0}});
  THINLINES(j.x(), j.le.data(), 2, 1, j.a(), j.b());
  EXPECT_EQ(j.le[1], 101);
}

}  // namespace
