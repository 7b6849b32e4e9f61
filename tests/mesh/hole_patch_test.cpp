// The steps of the hole repair by a four-sided patch on a plate of two
// parts seen from the top: the hole chosen among the boundary loops (one
// hole without a click, two with message 104242 and a click, none), the
// margin, the four side sections with their corners shared and a short
// side extended, the point thinning that keeps the corner, and the
// refusals that leave the model as it was.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "base/messages.h"
#include "dieface/addendum_base.h"
#include "dieface/dieface_data.h"
#include "dieface/hole_patch.h"
#include "dieface/seg_chain.h"
#include "mesher_fixture.h"
#include "model/nodes_elements.h"
#include "model/store.h"
#include "scripted_picks.h"

namespace {

std::vector<int> messages;
void log_msg(int n, const char*) { messages.push_back(n); }

// A W x H plate of quads of side 10 from the origin: part 1 left of x = 50,
// part 2 right of it, without the cells that `hole` names; z = height(x).
void plate(int w, int h, const std::function<bool(int, int)>& hole,
           const std::function<double(double)>& height = [](double) { return 0.0; }) {
  const int right = NPART = 2;
  PARTON[2] = 1;
  std::memcpy(PARTNAME[2], "RIGHT   ", 8);
  std::vector<std::vector<int>> nodes(size_t(w + 1), std::vector<int>(size_t(h + 1)));
  for (int i = 0; i <= w; ++i)
    for (int j = 0; j <= h; ++j) {
      const double p[3] = {10.0 * i, 10.0 * j, height(10.0 * i)};
      nodes[size_t(i)][size_t(j)] = append_model_node(p);
    }
  for (int i = 0; i < w; ++i)
    for (int j = 0; j < h; ++j)
      if (!hole(i, j))
        append_quad_elem(nodes[size_t(i)][size_t(j)], nodes[size_t(i + 1)][size_t(j)],
                         nodes[size_t(i + 1)][size_t(j + 1)], nodes[size_t(i)][size_t(j + 1)], i < 5 ? 1 : right);
}

std::function<bool(int, int)> cells(std::set<std::pair<int, int>> c) {
  return [c](int i, int j) { return c.count({i, j}) > 0; };
}

const int BOTH[2] = {1, 2};

std::vector<ChainSeg*> edges_of(ChainSeg* c) {
  std::vector<ChainSeg*> out;
  for (ChainSeg* s = c; s; s = s->next) out.push_back(s);
  return out;
}

class HolePatch : public ::testing::Test {
 protected:
  void SetUp() override {
    mesher_fixture::reset_one_part_model("LEFT");
    messages.clear();
    MSGSVC.print_msg = log_msg;
    kvtest::script_view_picks({});  // a top view
  }
  void TearDown() override {
    kvtest::clear_view_picks();
    reset_message_service();
  }
};

TEST_F(HolePatch, TheHoleIsTakenAloneOrByAClick) {
  // One hole across both parts: its chain, closed, without a click.
  plate(10, 10, cells({{4, 4}, {5, 4}, {4, 5}, {5, 5}}));
  ChainSeg* chain = pick_hole_chain(BOTH, 2);
  ASSERT_NE(chain, nullptr);
  const std::vector<ChainSeg*> edges = edges_of(chain);
  ASSERT_EQ(edges.size(), 8u);
  for (size_t i = 0; i < edges.size(); ++i) {
    EXPECT_EQ(edges[i]->node2, edges[(i + 1) % edges.size()]->node1) << "edge " << i;
    for (int k = 0; k < 2; ++k) EXPECT_NEAR(edges[i]->p0[k], 50, 10.01);
  }
  EXPECT_NEAR(calc_hole_margin(chain), 8.0, 1e-6);
  EXPECT_TRUE(messages.empty());
  free_seg_chain(chain);

  // The boundary of one part alone has no hole.
  EXPECT_EQ(pick_hole_chain(BOTH, 1), nullptr);
  EXPECT_EQ(pick_hole_chain(nullptr, 2), nullptr);
}

TEST_F(HolePatch, WithTwoHolesTheClickChooses) {
  plate(10, 10, cells({{2, 2}, {7, 7}}));
  kvtest::script_view_picks({{1, 79, 75}});
  ChainSeg* chain = pick_hole_chain(BOTH, 2);
  ASSERT_NE(chain, nullptr);
  EXPECT_EQ(messages, std::vector<int>{104242});
  ASSERT_EQ(edges_of(chain).size(), 4u);
  for (ChainSeg* s : edges_of(chain))
    for (int k = 0; k < 2; ++k) EXPECT_TRUE(s->p0[k] == 70 || s->p0[k] == 80) << s->p0[k];
  free_seg_chain(chain);

  // The right button cancels.
  kvtest::script_view_picks({{3}});
  EXPECT_EQ(pick_hole_chain(BOTH, 2), nullptr);
}

TEST_F(HolePatch, SidesMeetAtTheCornersAndAShortSideIsExtended) {
  // A tilted plate 100 x 80 with notches from its top edge down to y = 60
  // at x 10..30 and 70..90: the rectangle [20, 80] x [10, 70] has sides 0
  // and 2 end short of side 1, which crosses both notches.
  auto z = [](double x) { return 0.1 * x; };
  plate(10, 8, cells({{4, 2}, {5, 2}, {4, 3}, {5, 3}, {1, 6}, {2, 6}, {1, 7}, {2, 7}, {7, 6}, {8, 6}, {7, 7}, {8, 7}}),
        z);
  const PatchFrame f{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {50, 40, 0}};
  const PatchRect r{30, 30, 30, 30};
  std::vector<float> sides[4];
  ASSERT_EQ(build_patch_side_curves(f, r, BOTH, 2, sides), 4);
  auto first = [&](int k) { return std::array<float, 3>{sides[k][0], sides[k][1], sides[k][2]}; };
  auto last = [&](int k) {
    const size_t n = sides[k].size();
    return std::array<float, 3>{sides[k][n - 3], sides[k][n - 2], sides[k][n - 1]};
  };
  // Corners shared in the order round the patch.
  EXPECT_EQ(last(0), first(1));
  EXPECT_EQ(last(1), last(2));
  EXPECT_EQ(first(2), last(3));
  EXPECT_EQ(first(3), first(0));
  const std::array<float, 3> corners[4] = {{80, 10, 0}, {80, 70, 0}, {20, 70, 0}, {20, 10, 0}};
  const std::array<float, 3> got[4] = {first(0), last(0), last(1), first(2)};
  for (int c = 0; c < 4; ++c) {
    EXPECT_NEAR(got[c][0], corners[c][0], 1e-4) << "corner " << c;
    EXPECT_NEAR(got[c][1], corners[c][1], 1e-4) << "corner " << c;
    EXPECT_NEAR(got[c][2], z(corners[c][0]), 1e-4) << "corner " << c;
  }
  // Sides 0 and 2 run up in y, 1 and 3 towards -x, on the plate.
  for (int k = 0; k < 4; ++k)
    for (size_t i = 3; i < sides[k].size(); i += 3) {
      EXPECT_GT(k % 2 == 0 ? sides[k][i + 1] - sides[k][i - 2] : sides[k][i - 3] - sides[k][i], 0) << k;
      EXPECT_NEAR(sides[k][i + 2], z(sides[k][i]), 1e-3) << k;
    }

  // A side off the plate gives no patch.
  const PatchRect off{60, 30, 30, 30};
  EXPECT_EQ(build_patch_side_curves(f, off, BOTH, 2, sides), -1);
  for (const auto& s : sides) EXPECT_TRUE(s.empty());
}

TEST_F(HolePatch, ThinningKeepsBothEnds) {
  struct Case {
    std::vector<float> xs;
    int spans;
    std::vector<float> kept;
  };
  const std::vector<Case> table = {
      {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 5, {0, 3, 6, 9, 10}},
      // the last point within the tolerance of the one kept before it
      // takes its place; the first stays all the same
      {{0, 1, 2, 3, 3.05f}, 2, {0, 3.05f}},
      {{0, 0.05f}, 1, {0, 0.05f}},
  };
  for (const Case& c : table) {
    std::vector<float> pts;
    for (float x : c.xs) pts.insert(pts.end(), {x, 0, 0});
    ASSERT_EQ(thin_ptlist(&pts, c.spans, 0.1f), 1);
    std::vector<float> xs;
    for (size_t i = 0; i < pts.size(); i += 3) xs.push_back(pts[i]);
    EXPECT_EQ(xs, c.kept);
  }
  std::vector<float> one{1, 2, 3};
  EXPECT_EQ(thin_ptlist(&one, 10, 0.1f), -1);
}

TEST_F(HolePatch, RefusalsLeaveTheModelAsItWas) {
  // Bad arguments; parts without a hole; a hole whose rectangle runs off
  // the plate (no section on one side).
  plate(10, 10, cells({{1, 4}, {1, 5}}));
  // The plate's left edge moved to x = 7: 3 from the hole, less than its
  // margin of 8.
  for (int n = 1; n <= NNODE; ++n)
    if (NODXYZ[n][0] == 0) NODXYZ[n][0] = 7;
  const int nodes = NNODE, elems = NELEM, surfs = NSURF;
  EXPECT_EQ(repair_hole_with_patch(nullptr, 2, 1), -1);
  EXPECT_EQ(repair_hole_with_patch(BOTH, 0, 1), -1);
  EXPECT_EQ(repair_hole_with_patch(BOTH, 2, 0), -1);
  EXPECT_EQ(repair_hole_with_patch(BOTH + 1, 1, 1), -1) << "the right part has no hole";
  EXPECT_EQ(repair_hole_with_patch(BOTH, 2, 1), -1) << "the hole at the edge";
  EXPECT_EQ(NNODE, nodes);
  EXPECT_EQ(NELEM, elems);
  EXPECT_EQ(NSURF, surfs);
}

}  // namespace
