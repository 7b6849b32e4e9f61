#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "model/lines.h"
#include "model/store.h"

namespace {

class Lines : public ::testing::Test {
 protected:
  void SetUp() override {
    set_model_workspace_values();
    NLINE = NLPT = MAXLID = 0;
    NPART = 2;
    STOREMSG = 0;
  }
  int line(int part, std::vector<std::vector<float>> pts) {
    std::vector<float> flat;
    for (auto& p : pts) flat.insert(flat.end(), p.begin(), p.end());
    return add_line(part, int(pts.size()), flat.data(), 0);
  }
};

TEST_F(Lines, AppendPacksLastPointAndPart) {
  EXPECT_EQ(line(2, {{0, 0, 0}}), 1);  // a one-point line is accepted
  EXPECT_EQ(line(1, {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}}), 2);
  EXPECT_EQ(LINEPK[2], 4001);
  EXPECT_EQ(LINEID[2], 2);
  int f = 0, l = 0;
  EXPECT_EQ(get_line_pt_range(2, f, l), 0);
  EXPECT_EQ(f, 2);
  EXPECT_EQ(l, 4);
  EXPECT_EQ(get_line_pt_count(2), 3);
  EXPECT_EQ(count_part_lines(0), 2);
  EXPECT_EQ(count_part_lines(1), 1);
  // Refused without a message: no points, no such part.
  EXPECT_EQ(line(3, {{0, 0, 0}}), -1);
  EXPECT_EQ(add_line(1, 0, nullptr, 0), -1);
  EXPECT_EQ(STOREMSG, 0);
}

TEST_F(Lines, FullTablesRefuseWithMessageAndChangeNothing) {
  NLPT = 899990;
  std::vector<std::vector<float>> ten(10, {1, 1, 1});
  EXPECT_EQ(line(1, ten), -1);
  EXPECT_EQ(STOREMSG, 101985);
  EXPECT_EQ(NLPT, 899990);
  EXPECT_EQ(NLINE, 0);
  EXPECT_EQ(MAXLID, 0);
  std::vector<std::vector<float>> nine(9, {1, 1, 1});
  EXPECT_EQ(line(1, nine), 1);
  EXPECT_EQ(NLPT, 899999);

  NLINE = LINECAP;
  NLPT = 0;
  STOREMSG = 0;
  EXPECT_EQ(line(1, {{0, 0, 0}}), -1);
  EXPECT_EQ(STOREMSG, 102046);
  EXPECT_EQ(NLINE, LINECAP);
  EXPECT_EQ(NLPT, 0);
}

TEST_F(Lines, ReverseSwapsAroundTheMiddle) {
  line(1, {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}});
  line(1, {{5, 0, 0}, {6, 0, 0}, {7, 0, 0}});
  reverse_line(1);
  reverse_line(2);
  const float want[] = {4, 3, 2, 1, 7, 6, 5};
  for (int i = 1; i <= 7; ++i) EXPECT_EQ(LINEXYZ[i][0], want[i - 1]) << i;
}

TEST_F(Lines, ChainFollowsBothEnds) {
  int l1 = line(1, {{0, 0, 0}, {1, 0, 0}});
  line(2, {{1, 0, 0}, {5, 5, 5}});               // other part: never chained
  int l2 = line(1, {{2, 0, 0}, {1, 0, 0.00005f}}); // continues the end of L1, reversed
  int l3 = line(1, {{-1, 0, 0}, {0, 0, 0}});       // ends at the start of L1
  int out[8], n = 0;
  chain_part_lines(l1, out, n);
  ASSERT_EQ(n, 3);
  EXPECT_EQ(out[0], l1);
  EXPECT_EQ(out[1], l2);
  EXPECT_EQ(out[2], l3);

  int closed = line(1, {{9, 9, 9}, {10, 9, 9}, {9, 9, 9}});
  line(1, {{9, 9, 9}, {8, 8, 8}});
  chain_part_lines(closed, out, n);
  EXPECT_EQ(n, 1);
  chain_part_lines(99, out, n);
  EXPECT_EQ(n, 0);
}

}  // namespace
