// The four-line surface operation: with the one-step solver's record empty
// (as nothing fills it) it refuses with a message and makes nothing; with
// four lines around a square it makes the Coons surface between them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "blank/one_step_lines.h"
#include "edit/kernel_messages.h"
#include "mesh/four_line_surf.h"
#include "model/compaction.h"
#include "model/lines.h"
#include "model/parts.h"
#include "model/store.h"

namespace {

class FourLineSurf : public ::testing::Test {
 protected:
  void SetUp() override {
    set_model_workspace_values();
    INITSURFCAPS();
    NSURF = MAXSID = NLINE = NLPT = 0;
    SIPOOL.n = SRPOOL.n = SCPXYZ.n = SLOOP.n = SLPXYZ.n = 0;
    LINECAP = 150000;
    LPTCAP = 900000;
    NPART = 0;
    CURPART = add_part("DIE");
    const float sides[4][6] = {{0, 0, 0, 10, 0, 0}, {10, 0, 0, 10, 10, 0}, {10, 10, 0, 0, 10, 0}, {0, 10, 0, 0, 0, 0}};
    for (const auto& s : sides) add_line(CURPART, 2, s, 0);
    clear_kernel_msg_log();
  }
  void TearDown() override { std::fill(ONESTEPLINES, ONESTEPLINES + 4, 0); }
  static std::vector<int> msgs() {
    std::vector<int> n;
    for (const auto& m : kernel_msg_log()) n.push_back(m.number);
    return n;
  }
};

}  // namespace

TEST_F(FourLineSurf, AnEmptyRecordIsRefusedAndFourLinesMakeASurface) {
  struct Case {
    std::array<int, 4> record;
    int surfaces;
    std::vector<int> msgs;
  };
  const std::vector<Case> cases = {
      {{0, 0, 0, 0}, 0, {102595, 109810, 100226}},
      {{1, 2, 2, 4}, 0, {102595, 109810, 100226}},
      {{1, 2, 3, 9}, 0, {102595, 109810, 100226}},
      {{1, 2, 3, 4}, 1, {102595, 100226}},
  };
  for (const Case& c : cases) {
    std::copy(c.record.begin(), c.record.end(), ONESTEPLINES);
    clear_kernel_msg_log();
    const int before = NSURF;
    SURF4LINESCMD();
    EXPECT_EQ(NSURF - before, c.surfaces) << c.record[3];
    EXPECT_EQ(msgs(), c.msgs) << c.record[3];
  }
  ASSERT_EQ(NSURF, 1);
  EXPECT_EQ(SURFREC[1][1], CURPART);
  EXPECT_EQ(NLINE, 4) << "the lines stay";
}
