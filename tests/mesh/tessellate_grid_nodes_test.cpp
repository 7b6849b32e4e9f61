// Model nodes of the tessellation grid: crossing nodes of the trim-loop
// march, the recount of a line's crossings and the interior scan line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mesh/element_appenders.h"
#include "mesh/tessellate/grid_nodes.h"
#include "model/store.h"
#include "tessellate_fixture.h"

namespace {

struct TessellateGridNodes : ::testing::Test {
  tess_fixture::Plane plane;
  int rows[3][3] = {{-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}};
  int* node[3] = {rows[0], rows[1], rows[2]};
  int add(float x, float y) {
    int n = 0, st = 0;
    ADDNODE(x, y, 0, n, st);
    return n;
  }
  int crossing(int mode, int code, int np, int nq, const float* P, const float* Q, const float* E) {
    int result = 0;
    create_crossing_node(plane.s, plane.net, nullptr, nullptr, node, mode, code, 0, 0, np, nq, P, Q, E, result);
    return result;
  }
};

TEST_F(TessellateGridNodes, CrossingNodes) {
  const float P[2] = {0.2f, 0.2f}, Q[2] = {0.8f, 0.6f};
  int a = add(2, 2), b = add(8, 6);
  // The target point itself: its node, given to an empty corner.
  EXPECT_EQ(crossing(0, 0, a, b, P, Q, Q), b);
  EXPECT_EQ(crossing(0, 6, a, b, P, Q, Q), b);
  EXPECT_EQ(rows[1][1], b);
  // A crossing inside the segment: a new node on the chord, on the surface.
  const float E[2] = {0.5f, 0.4f};
  int before = NNODE;
  int n = crossing(1, 2, a, b, P, Q, E);
  EXPECT_EQ(n, before + 1);
  EXPECT_NEAR(NODXYZ[n][0], 5, 1e-4);
  EXPECT_NEAR(NODXYZ[n][1], 4, 1e-4);
  // A crossing at the chord's start: P's node, nothing made.
  EXPECT_EQ(crossing(1, 2, a, b, P, Q, P), a);
  EXPECT_EQ(NNODE, before + 1);
  // Through a grid corner without a node: the new node goes to the grid.
  const float C[2] = {0, 0};
  n = crossing(1, 8, a, b, P, Q, C);
  EXPECT_EQ(n, before + 2);
  EXPECT_EQ(rows[0][0], n);
  // Through a corner that has its node: that node, no second one.
  EXPECT_EQ(crossing(1, 8, a, b, P, Q, C), n);
  EXPECT_EQ(NNODE, before + 2);
  // Node store full: -1.
  NODECAP = NNODE;
  testing::internal::CaptureStdout();
  EXPECT_EQ(crossing(1, 7, a, b, P, Q, E), -1);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(rows[0][1], -1);
}

TEST_F(TessellateGridNodes, InteriorScanLine) {
  const float U[5] = {0, 0.25f, 0.5f, 0.75f, 1}, V[1] = {0};
  struct Case {
    const char* what;
    std::vector<float> x;
    std::vector<int> got;  // grid points l with a node (2 had one before)
  };
  const Case cases[] = {
      {"crossings 0.2 and 0.6", {0.2f, 0.6f}, {1, 2}},
      {"a grid value within 1e-5 below a crossing lies beyond it", {0.249995f, 0.6f}, {1, 2}},
      {"two pairs", {-0.1f, 0.1f, 0.7f, 1.1f}, {0, 2, 3, 4}},
      {"no crossing", {}, {2}},
  };
  for (const Case& c : cases) {
    int line[5] = {-1, -1, 7, -1, -1};  // point 2 already has node 7
    int* tab[5] = {&line[0], &line[1], &line[2], &line[3], &line[4]};
    int err = -1, before = NNODE;
    fill_line_interior_nodes(plane.s, plane.net, nullptr, U, V, 5, 0, c.x.data(), int(c.x.size()), tab, err);
    EXPECT_EQ(err, 0) << c.what;
    std::vector<int> got;
    for (int l = 0; l < 5; ++l)
      if (line[l] > 0) got.push_back(l);
    EXPECT_EQ(got, c.got) << c.what;
    EXPECT_EQ(line[2], 7) << c.what;
    int made = 0;
    for (int l = 0; l < 5; ++l) made += l != 2 && line[l] > 0;
    EXPECT_EQ(NNODE - before, made) << c.what;
    for (int l = 0; l < 5; ++l) {
      if (l == 2 || line[l] <= 0) continue;
      EXPECT_FLOAT_EQ(NODXYZ[line[l]][0], 10 * U[l]) << c.what;
    }
  }
}

TEST_F(TessellateGridNodes, RecountOfAnOddLine) {
  // Two loops: a square 0.1..0.9 and a hole 0.4..0.6, crossed by v = 0.5,
  // and a loop touching the line at one vertex (its pair cancels).
  const std::vector<float> bu = {0.1f, 0.9f, 0.9f, 0.1f, 0.1f, 0.4f, 0.4f, 0.6f, 0.6f, 0.4f},
                           bv = {0.1f, 0.1f, 0.9f, 0.9f, 0.1f, 0.4f, 0.6f, 0.6f, 0.4f, 0.4f};
  const int ends[2] = {5, 10};
  float x[3000];
  int n = -1, err = -1;
  recount_line_crossings(bu.data(), bv.data(), 0, 1, 0.5f, ends, 2, x, n, 3000, err);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(std::vector<float>(x, x + n), (std::vector<float>{0.1f, 0.4f, 0.6f, 0.9f}));
  // More crossings than the cap: the message and err 1.
  testing::internal::CaptureStdout();
  recount_line_crossings(bu.data(), bv.data(), 0, 1, 0.5f, ends, 2, x, n, 3, err);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "generate_interior ...: itsects exceed lim 2.\n");
  EXPECT_EQ(err, 1);
}

}  // namespace
