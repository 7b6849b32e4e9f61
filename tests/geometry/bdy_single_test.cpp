// The spike filter of region loops: a node where the loop turns back at 5
// degrees goes, at 8 degrees it stays; a loop of two nodes goes and the next
// takes its place; a quad stops the filter.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <cmath>
#include <vector>

#include "bdy_fixture.h"
#include "geometry/bdy_single.h"
#include "mesh/surf_mesh_switches.h"
#include "model/store.h"
#include "pool_surface.h"
#include "surf_fixture.h"

namespace {

struct Loops {
  std::vector<int> ends, nodes;
  std::vector<float> u, v;
  int next_node = 1;
  void add(const std::vector<std::array<float, 2>>& pts) {
    const int first = next_node;
    for (const auto& p : pts) {
      NODXYZ[next_node][0] = p[0], NODXYZ[next_node][1] = p[1], NODXYZ[next_node][2] = 0;
      nodes.push_back(next_node++), u.push_back(p[0]), v.push_back(p[1]);
    }
    nodes.push_back(first), u.push_back(pts[0][0]), v.push_back(pts[0][1]);
    ends.push_back(int(nodes.size()));
  }
};

}  // namespace

TEST(RegionLoopFilter, SpikesGoLoopsOfTwoGoQuadsStop) {
  for (const float degrees : {5.0f, 8.0f}) {
    SCOPED_TRACE(degrees);
    const float x = 5 + 20 * std::tan(degrees * float(M_PI) / 180);
    Loops l;
    l.add({{0, 0}, {10, 0}, {10, 10}, {x, 10}, {5, 30}, {5, 10}, {0, 10}});
    l.add({{50, 0}, {60, 0}});
    l.add({{100, 0}, {110, 0}, {110, 10}, {100, 10}});
    int n = 3, error = -1;
    filter_region_loop_spikes(n, l.ends.data(), l.nodes.data(), l.u.data(), l.v.data(), error);
    EXPECT_EQ(error, 0);
    ASSERT_EQ(n, 2) << "the loop of two nodes is gone";
    const int kept = degrees < 7 ? 6 : 7;
    EXPECT_EQ(l.ends[0], kept + 1);
    EXPECT_EQ(l.nodes[std::size_t(kept)], l.nodes[0]) << "the loop still closes";
    for (int k = 0; k < l.ends[0] && degrees < 7; ++k) {
      EXPECT_NE(NODXYZ[l.nodes[std::size_t(k)]][1], 30) << "the spike tip went";
    }
    EXPECT_EQ(l.ends[1], kept + 1 + 5) << "the quad follows unchanged";
    EXPECT_EQ(NODXYZ[l.nodes[std::size_t(kept + 1)]][0], 100);
  }
  Loops single;
  single.add({{0, 0}, {1, 0}});
  int n = 1, error = 0;
  filter_region_loop_spikes(n, single.ends.data(), single.nodes.data(), single.u.data(), single.v.data(), error);
  EXPECT_EQ(error, 1) << "no loop is left";
}

namespace {

struct Single {
  std::vector<int> ends = std::vector<int>(SINGLE_BDY_LOOPS), nodes = std::vector<int>(SINGLE_BDY_ENTRIES);
  std::vector<float> u = std::vector<float>(SINGLE_BDY_ENTRIES), v = std::vector<float>(SINGLE_BDY_ENTRIES);
  int nloops = -1, error = -1;
  Single(int surf, float size, float chord) {
    const ModelBox box = surf > 0 ? bdy_fixture::surf_box(surf) : ModelBox{};
    mesh_single_surf_boundary(surf, box, ends.data(), u.data(), v.data(), nodes.data(), nloops, size, size / 10,
                              chord, 0.9f, error);
  }
  std::vector<int> loop(int k) const {
    return std::vector<int>(nodes.begin() + (k == 0 ? 0 : ends[std::size_t(k - 1)]), nodes.begin() + ends[std::size_t(k)]);
  }
};

}  // namespace

TEST(SingleSurfBoundary, SquareAndDiscGiveClosedLoopsOfDistinctNodes) {
  surf_fixture::reset_store();
  NODECAP = NODE_SLOTS;
  std::fill(std::begin(SFPLANAR), std::end(SFPLANAR), 1);
  // An untrimmed unit square at size 0.25: four spans a side.
  Single sq(bdy_fixture::patch({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}), 0.25f, 0.005f);
  ASSERT_EQ(sq.error, 0);
  ASSERT_EQ(sq.nloops, 1);
  std::vector<int> l = sq.loop(0);
  ASSERT_EQ(l.size(), 17u);
  EXPECT_EQ(l.front(), l.back());
  EXPECT_EQ(std::set<int>(l.begin(), l.end()).size(), 16u);
  for (int n : l) EXPECT_NEAR(std::min({NODXYZ[n][0], 1 - NODXYZ[n][0], NODXYZ[n][1], 1 - NODXYZ[n][1]}), 0, 1e-5f);
  // A disc whose loop is one circle of circumference 10, size 1: one
  // closed loop, starting and ending at the same node; spans of 1 depart
  // 0.08 from the circle, so a chordal deviation of 0.02 halves them.
  const float R = 10 / (2 * float(M_PI));
  std::vector<pool_surface::Pt> xyz, uv;
  for (int i = 0; i <= 100; ++i) {
    const float a = 2 * float(M_PI) * i / 100, x = R * std::cos(a), y = R * std::sin(a);
    xyz.push_back({x, y, 0}), uv.push_back({(x + 2) / 4, (y + 2) / 4, 0});
  }
  pool_surface::Spec s = pool_surface::bilinear();
  s.cps = {{-2, -2, 0}, {2, -2, 0}, {-2, 2, 0}, {2, 2, 0}};
  s.loops = {xyz, uv};
  s.loop_flag = 1;
  const int disc_surf = pool_surface::put(s);
  for (const float chord : {0.1f, 0.02f}) {
    Single disc(disc_surf, 1, chord);
    ASSERT_EQ(disc.error, 0);
    ASSERT_EQ(disc.nloops, 1);
    l = disc.loop(0);
    EXPECT_EQ(l.front(), l.back());
    EXPECT_EQ(l.size(), chord > 0.05f ? 11u : 21u) << "ten spans of about 1, or twenty";
  }
  EXPECT_EQ(Single(0, 1, 0.1f).error, 1) << "no surface";
}
