// The spike filter of region loops: a node where the loop turns back at 5
// degrees goes, at 8 degrees it stays; a loop of two nodes goes and the next
// takes its place; a quad stops the filter.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "geometry/bdy_single.h"
#include "model/store.h"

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
