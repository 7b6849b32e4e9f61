// The coincident node table: the 1e-4 search radius, the bucket axis, points
// outside the bounds, and the mends for a full table and degenerate bounds.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "graphics/node_hash.h"
#include "model/db_format_fixture.h"

namespace {

class NodeHash : public ::testing::Test {
 protected:
  void SetUp() override { dbtest::fresh_model(); }
  void TearDown() override { clear_node_hash(); }
  int node(float x, float y, float z) {
    const float p[3] = {x, y, z};
    return add_node(p);
  }
};

}  // namespace

TEST_F(NodeHash, FindsANodeWithinTheRadiusOnly) {
  ASSERT_EQ(init_node_hash(0, 100, 0, 10, 0, 5, 0, 1), 1);
  EXPECT_EQ(node_hash_axis(), 0);
  EXPECT_EQ(node_hash_size(), 300);
  for (int i = 0; i < 100; ++i) {
    const int n = node(0.1f * i, 0.05f * i, 0.5f);
    ASSERT_GE(add_node_hash(n, 0.1 * i, 0.05 * i, 0.5), 0);
  }
  const int n37 = 38;
  const double x = NODXYZ[n37][0], y = NODXYZ[n37][1];
  EXPECT_EQ(find_node_hash(x + 0.5e-4, y, 0.5), n37);
  EXPECT_EQ(find_node_hash(x + 2e-4, y, 0.5), -1);
  EXPECT_EQ(find_node_hash(x, y + 0.3e-4, 0.5 + 0.3e-4), n37);
}

TEST_F(NodeHash, AxisChoiceAndPointsOutsideTheBounds) {
  struct Case {
    double dx, dy, dz;
    int axis;
  };
  const Case cases[] = {{3, 2, 1, 0}, {1, 3, 2, 1}, {2, 2, 1, 2}, {0, 2, 2, 2}, {1, 1, 1, 2}};
  for (const Case& c : cases) {
    init_node_hash(0, 10, 0, c.dx, 0, c.dy, 0, c.dz);
    EXPECT_EQ(node_hash_axis(), c.axis) << c.dx << " " << c.dy << " " << c.dz;
  }
  // All nodes in one plane of constant x; one node far outside the bounds.
  init_node_hash(0, 50, 1, 1, 0, 10, 0, 10);
  for (int i = 0; i < 49; ++i) add_node_hash(node(1, 0.2f * i, 10 - 0.2f * i), 1, 0.2f * i, 10 - 0.2f * i);
  const int far = node(1, 500, -500);
  add_node_hash(far, 1, 500, -500);
  for (int n = 1; n <= 49; ++n) EXPECT_EQ(find_node_hash(NODXYZ[n][0], NODXYZ[n][1], NODXYZ[n][2]), n);
  EXPECT_EQ(find_node_hash(1, 500, -500), far);
}

TEST_F(NodeHash, FullTableAndDegenerateBoundsStayFinite) {
  // Two nodes give six slots; the seventh node is refused and a search for
  // a missing point ends.
  init_node_hash(0, 2, 0, 1, 0, 1, 0, 1);
  for (int i = 0; i < 6; ++i) ASSERT_GE(add_node_hash(node(0.1f * i, 0, 0), 0.1 * i, 0, 0), 0);
  EXPECT_EQ(add_node_hash(node(0.9f, 0, 0), 0.9, 0, 0), -1);
  EXPECT_EQ(find_node_hash(0.95, 0.5, 0.5), -1);
  EXPECT_EQ(find_node_hash(0.3, 0, 0), 4);

  // Zero extent and bounds that are not numbers: every node starts at
  // slot 0 and is still found.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (double hi : {0.0, nan}) {
    init_node_hash(0, 10, 0, hi, 0, hi, 0, hi);
    dbtest::fresh_model();
    for (int i = 0; i < 5; ++i) add_node_hash(node(0, 0, float(i)), 0, 0, i);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(find_node_hash(0, 0, i), i + 1);
    EXPECT_EQ(find_node_hash(nan, 0, 0), -1);
  }
  clear_node_hash();
  EXPECT_EQ(add_node_hash(1, 0, 0, 0), -1);
  EXPECT_EQ(find_node_hash(0, 0, 0), -1);
}

TEST_F(NodeHash, ACappedTableSpreadsItsBucketsOverItsSlots) {
  // Two million nodes ask for more than the 3,000,000 slots there are: the
  // buckets still cover the table, so a node halfway along the axis starts
  // halfway into it (not at slot 0, where a search would walk every node).
  init_node_hash(0, 2000000, 0, 1, 0, 0.5, 0, 0.5);
  ASSERT_EQ(node_hash_size(), 3000000);
  const int slot = add_node_hash(1, 0.5, 0, 0);
  EXPECT_GT(slot, 1400000);
  EXPECT_LT(slot, 1600000);
  EXPECT_GT(add_node_hash(2, 0.999, 0, 0), 2900000);
}
