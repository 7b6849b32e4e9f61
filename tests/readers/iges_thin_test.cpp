// The boundary loop thinning on loops laid out by hand: runs of 2000
// points, the point kept before a run's end, the pass and loop limits, the
// turning-angle fallback and the region meshers' form of the run filter.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <vector>

#include "base/messages.h"
#include "mesh/standins_surface_mesh.h"
#include "readers/igesconv/iges_thin.h"

namespace {

// Loops in the parallel arrays the thinning works on (the third
// parameter 0); the kept points are named by their original index.
struct Loops {
  std::vector<float> u, v, w;
  std::vector<std::array<float, 3>> p;
  std::vector<int> ends;
  std::map<std::array<float, 5>, int> index;

  void add(int n, auto&& at) {
    for (int i = 0; i < n; ++i) {
      const auto [x, y, z, pu, pv] = at(i);
      p.push_back({float(x), float(y), float(z)});
      u.push_back(float(pu)), v.push_back(float(pv)), w.push_back(0);
      index.emplace(key(p.size() - 1), int(p.size() - 1));
    }
    ends.push_back(int(p.size()));
  }
  void add_line(int n) {
    add(n, [](int i) { return std::array<double, 5>{i * 0.5, 0.25 * i, 0, i * 0.01, 0}; });
  }
  std::array<float, 5> key(std::size_t i) const { return {p[i][0], p[i][1], p[i][2], u[i], v[i]}; }
  float (*pts())[3] { return reinterpret_cast<float(*)[3]>(p.data()); }
  int loops() const { return int(ends.size()); }
  // Original indices of the kept points of loop e.
  std::vector<int> kept(int e) const {
    std::vector<int> r;
    for (int i = e == 0 ? 0 : ends[std::size_t(e - 1)]; i < ends[std::size_t(e)]; ++i) {
      const auto f = index.find(key(std::size_t(i)));
      r.push_back(f == index.end() ? -1 : f->second);
    }
    return r;
  }
  void thin(float tol, int mode) {
    int n = loops();
    THINBDYPTS(u.data(), v.data(), w.data(), pts(), ends.data(), n, tol, mode);
  }
};

int printed_number = 0;
void note_msg(int number, const char*) { printed_number = number; }

}  // namespace

// Straight loops keep their first point, the last and the one before it;
// a loop is cut into runs of 2000 and a run of one point gives it once.
TEST(IgesThin, RunsOfStraightLoops) {
  const struct {
    int n;
    std::vector<int> kept;
  } cases[] = {
      {600, {0, 598, 599}},
      {499, {0, 497, 498}},  // thinned in the first pass although below 500
      {2000, {0, 1998, 1999}},
      {2001, {0, 1998, 1999, 2000}},
      {4000, {0, 1998, 1999, 2000, 3998, 3999}},
      {2, {0, 1}},
  };
  for (const auto& c : cases) {
    Loops l;
    l.add_line(c.n);
    l.thin(0.0001f, 1);
    EXPECT_EQ(l.kept(0), c.kept) << c.n << " points";
  }
}

// Two loops thinned together keep their own ends; a parameter bend alone
// keeps the point where the parameter line bends.
TEST(IgesThin, LoopsKeepTheirEndsAndParameterBends) {
  Loops l;
  l.add_line(700);
  // Straight in space, bent at 300 in parameters.
  l.add(700, [](int i) {
    return std::array<double, 5>{i * 1.0, 5, 0, i < 300 ? i * 0.01 : 3.0, i < 300 ? 0 : (i - 300) * 0.01};
  });
  l.thin(0.0001f, 1);
  EXPECT_EQ(l.kept(0), (std::vector<int>{0, 698, 699}));
  const auto k = l.kept(1);
  ASSERT_GE(k.size(), 4u);
  EXPECT_EQ(k.front(), 700);
  EXPECT_EQ(k.back(), 1399);
  EXPECT_NE(std::find(k.begin(), k.end(), 1000), k.end());
}

// No loop, or more than 500 loops: nothing changes.
TEST(IgesThin, LoopCountLimits) {
  Loops l;
  for (int e = 0; e < 501; ++e) l.add_line(3);
  const auto before = l.ends;
  l.thin(0.0001f, 1);
  EXPECT_EQ(l.ends, before);
  int none = 0;
  Loops e;
  THINBDYPTS(e.u.data(), e.v.data(), e.w.data(), e.pts(), e.ends.data(), none, 0.0001f, 1);
  EXPECT_TRUE(e.ends.empty());
}

// A circle of radius 1000 whose points step in and out by 0.05: every
// stretch bends too much for the run filter, so more than 500 points stay
// through its nine passes; the angle fallback brings the loop below 500,
// keeping its ends and points in order.
TEST(IgesThin, AngleFallbackOnWavyCircle) {
  const int n = 3000;
  Loops l;
  l.add(n, [&](int i) {
    const double a = 2 * std::numbers::pi * i / (n - 1), r = 1000 + (i % 2 ? 0.05 : -0.05);
    return std::array<double, 5>{r * std::cos(a), r * std::sin(a), 0, a, 0};
  });
  Loops f = l;
  EXPECT_EQ(thin_loop_runs(f.u.data(), f.v.data(), f.w.data(), f.pts(), f.ends.data(), 1, 0.0001f, 0.0001f,
                           0.00002f, true),
            1);
  EXPECT_GT(f.ends[0], 500);
  for (int mode : {1, 2, 3, 7}) {
    Loops t = l;
    t.thin(0.0001f, mode);
    const auto k = t.kept(0);
    EXPECT_LE(k.size(), 500u) << "mode " << mode;
    EXPECT_GT(k.size(), 20u) << "mode " << mode;
    EXPECT_EQ(k.front(), 0);
    EXPECT_EQ(k.back(), n - 1);
    for (std::size_t i = 1; i < k.size(); ++i) EXPECT_LT(k[i - 1], k[i]);
  }
}

// The piece form over model points: the tolerance and the level are put
// right and stored back; a level other than 2 or 3 works as level 1.
TEST(IgesThin, ByAngleLevelsAndTolerance) {
  std::vector<std::array<double, 3>> circle;
  const int n = 3000;
  for (int i = 0; i < n; ++i) {
    const double a = 2 * std::numbers::pi * i / (n - 1);
    circle.push_back({100 * std::cos(a), 100 * std::sin(a), 0});
  }
  std::vector<std::size_t> counts;
  for (int level : {1, 5, 2, 3}) {
    auto p = circle;
    std::vector<int> ends{n};
    float tol = 0;
    int lv = level;
    THINBYANGLE(p, ends, tol, lv);
    EXPECT_FLOAT_EQ(tol, 0.00001f);
    EXPECT_EQ(lv, level == 5 ? 1 : level);
    EXPECT_EQ(p.size(), std::size_t(ends[0]));
    EXPECT_LE(ends[0], 500);
    EXPECT_EQ(p.front(), circle.front());
    EXPECT_EQ(p.back(), circle.back());
    counts.push_back(p.size());
  }
  EXPECT_EQ(counts[0], counts[1]);       // level 5 is level 1
  EXPECT_LT(counts[0], counts[2]);       // stricter levels keep more
  EXPECT_LT(counts[2], counts[3]);
  // Neighbours 100,000 apart stop the call with the points as they were.
  std::vector<std::array<double, 3>> far(600, {0, 0, 0});
  for (int i = 0; i < 600; ++i) far[std::size_t(i)] = {i * 1.0, i == 300 ? 2e5 : 0.0, 0};
  std::vector<int> ends{600};
  float tol = 0;
  int lv = 1;
  THINBYANGLE(far, ends, tol, lv);
  EXPECT_EQ(ends[0], 600);
}

// The region meshers' thinning: the same run filter; more than 500 loops
// give message 103188 and no change, the tolerance is written back.
TEST(IgesThin, RegionLoopThinning) {
  Loops l;
  l.add_line(600);
  int n = 1;
  float tol = 0;
  EXPECT_EQ(THINLOOPS(l.u.data(), l.v.data(), l.w.data(), l.pts(), l.ends.data(), n, tol), 0);
  EXPECT_FLOAT_EQ(tol, 0.0001f);
  EXPECT_EQ(l.ends[0], 2);  // no point kept before the end here
  Loops m;
  for (int e = 0; e < 501; ++e) m.add_line(3);
  MSGSVC.print_msg = note_msg;
  n = 501;
  const auto before = m.ends;
  EXPECT_EQ(THINLOOPS(m.u.data(), m.v.data(), m.w.data(), m.pts(), m.ends.data(), n, tol), 1);
  reset_message_service();
  EXPECT_EQ(printed_number, 103188);
  EXPECT_EQ(m.ends, before);
}
