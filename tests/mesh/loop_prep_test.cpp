// The close-point filter of the boundary loops and the surface boxes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "mesh/loop_prep.h"
#include "model/store.h"
#include "edit/edit_kernel_hooks.h"
#include "geometry/bdy_fixture.h"
#include "mesh/element_appenders.h"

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

namespace {

// One PREPLOOP run over points of the plane z = 0 on the 10 x 10 patch
// (u = x / 10, v = y / 10); the nodes left, by their place in pts.
struct PrepRun {
  std::vector<int> left;
  int corner = -1;
  float longest = 0, perimeter = 5;
  PrepRun(const std::vector<std::array<float, 2>>& pts, const std::vector<int>& order, float minsize = 1) {
    set_model_workspace_values();
    surf_fixture::reset_store();
    NODECAP = NODE_SLOTS;
    const int s = bdy_fixture::patch({0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {10, 10, 0});
    std::vector<int> node(pts.size());
    for (size_t i = 0; i < pts.size(); ++i) {
      int st = 0;
      ADDNODE(pts[i][0], pts[i][1], 0, node[i], st);
    }
    const int n = int(order.size());
    std::vector<int> nodes(size_t(n) + 3);
    std::vector<float> u(size_t(n) + 3), v(size_t(n) + 3);
    for (int k = 0; k < n; ++k) {
      const auto& p = pts[size_t(order[size_t(k)])];
      nodes[size_t(k) + 1] = node[size_t(order[size_t(k)])], u[size_t(k) + 1] = p[0] / 10, v[size_t(k) + 1] = p[1] / 10;
    }
    int last = n;
    const int first = 1, flag = 0, spikes = 1;
    PREPLOOP(nodes.data(), first, last, u.data(), v.data(), corner, NODXYZ, 100.0f, minsize, flag, s, spikes, longest,
             perimeter);
    for (int k = 1; k <= last; ++k) left.push_back(int(std::find(node.begin(), node.end(), nodes[size_t(k)]) - node.begin()));
  }
};

}  // namespace

TEST(LoopPrep, LoopPreparationDropsReturnsRepeatsAndThinSpikes) {
  const std::vector<std::array<float, 2>> square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  PrepRun plain(square, {0, 1, 2, 3});
  EXPECT_EQ(plain.left, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(plain.corner, 0) << "right angles only";
  EXPECT_FLOAT_EQ(plain.longest, 10);
  EXPECT_FLOAT_EQ(plain.perimeter, 45) << "added to the value passed in";
  // Out to point 4 and back along node 1.
  auto out_back = square;
  out_back.push_back({15, 0});
  EXPECT_EQ(PrepRun(out_back, {0, 1, 4, 1, 2, 3}).left, (std::vector<int>{0, 1, 2, 3}));
  // Down to two points: a closed two-point segment.
  EXPECT_EQ(PrepRun(square, {0, 1, 0}).left, (std::vector<int>{1, 0, 0}));
  // A 2-degree spike on the top side: height 0.005 takes the spike point
  // and the point after it, 0.05 the spike point only.
  struct Case {
    float height;
    std::vector<int> left;
  } cases[] = {{0.005f, {0, 1, 2, 4, 3}}, {0.05f, {0, 1, 2, 4, 6, 3}}};
  for (const Case& c : cases) {
    const float tall = c.height / std::tan(2.0f * 3.1415927f / 180);
    auto pts = square;
    pts.push_back({5 + c.height, 10});  // 4
    pts.push_back({5, 10 + tall});       // 5: the spike
    pts.push_back({5, 10});              // 6
    pts[3] = {0, 10};
    EXPECT_EQ(PrepRun(pts, {0, 1, 2, 4, 5, 6, 3}).left, c.left) << c.height;
  }
}
