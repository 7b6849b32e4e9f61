// The two-, three- and four-line surface commands on scripted choices: the
// boundary lines are chosen through the join option of the line-choice
// menu (one line joined is a copy of it), so the loops, the thinning of the
// boundaries, the part and ID of the new surfaces, the put-back line counts
// and the cancel paths run without a view.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "edit/edit_kernel.h"
#include "edit/kernel_messages.h"
#include "geometry/line_surfaces.h"
#include "graphics/primitives.h"
#include "kernel_scripts.h"
#include "model/lines.h"
#include "model/store.h"
#include "surf_fixture.h"

namespace {

using P = std::array<float, 3>;

constexpr int JOIN = 3, BACK = 2, CANCEL = -1;

std::vector<P> segment(P a, P b, int n) {
  std::vector<P> out;
  for (int i = 0; i < n; ++i) {
    const float t = float(i) / float(n - 1);
    out.push_back({a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1]), a[2] + t * (b[2] - a[2])});
  }
  return out;
}

class LineSurfaces : public ::testing::Test {
 protected:
  void SetUp() override {
    surf_fixture::reset_line_store();
    clear_kernel_msg_log();
    // A square 10 x 10 whose first side has 50 points; lines in part 2.
    l_[1] = line(segment({0, 0, 0}, {10, 0, 0}, 50));
    l_[2] = line(segment({10, 0, 0}, {10, 10, 0}, 2));
    l_[3] = line(segment({10, 10, 0}, {0, 10, 0}, 3));
    l_[4] = line(segment({0, 10, 0}, {0, 0, 0}, 2));
    nline_ = NLINE;
    nlpt_ = NLPT;
  }
  void TearDown() override { clear_scripts(); }
  int line(const std::vector<P>& pts) { return add_line(2, int(pts.size()), &pts[0][0], -1); }
  // Menu answers and selections choosing the lines by joining each alone.
  void choose(std::vector<int> lines, std::vector<int>& menu, std::vector<std::vector<int>>& sel) {
    for (int l : lines) {
      menu.push_back(JOIN);
      sel.push_back({l});
    }
  }
  int l_[5] = {};
  int nline_ = 0, nlpt_ = 0;
};

TEST_F(LineSurfaces, FourLinesMakeACoonsSurfacePerRun) {
  std::vector<int> menu;
  std::vector<std::vector<int>> sel;
  choose({l_[1], l_[2], l_[3], l_[4]}, menu, sel);
  choose({l_[2], l_[3], l_[4], l_[1]}, menu, sel);
  menu.push_back(CANCEL);
  script_menu_answers(menu);
  script_selections(sel);
  const int maxsid = MAXSID;
  SF4LINE();
  ASSERT_EQ(NSURF, 2);
  EXPECT_EQ(SURFREC[1][0], maxsid + 1);
  EXPECT_EQ(SURFREC[2][0], maxsid + 2);
  EXPECT_EQ(SURFREC[1][1], CURPART);
  // The 50-point side is thinned to its ends before the surface is built:
  // the loop holds 1 + 1 + 2 + 2 points.
  const int e = SURFREC[1][7];
  EXPECT_EQ(SLOOP.v[e] - (e > 1 ? SLOOP.v[e - 1] : 0), 6);
  EXPECT_EQ(SIPOOL.v[SURFREC[1][3]], 2);  // three control points along u
  EXPECT_EQ(NLINE, nline_);
  EXPECT_EQ(NLPT, nlpt_);
  EXPECT_TRUE(kernel_msg_shown(102597));
  EXPECT_EQ(kernel_msg_log().back().number, 100226);
  EXPECT_EQ(IHILITE, 0);
}

TEST_F(LineSurfaces, CancelAndNoCurrentPartMakeNothing) {
  script_menu_answers({JOIN, CANCEL});
  script_selections({{l_[1]}});
  SF4LINE();
  EXPECT_EQ(NSURF, 0);
  EXPECT_EQ(NLINE, nline_);
  EXPECT_EQ(kernel_msg_log().back().number, 100226);
  // Cancelled after two of three lines.
  clear_kernel_msg_log();
  script_menu_answers({JOIN, JOIN, CANCEL});
  script_selections({{l_[1]}, {l_[2]}});
  SF3LINE();
  EXPECT_EQ(NSURF, 0);
  clear_kernel_msg_log();
  CURPART = 0;
  SF2LINE();
  EXPECT_TRUE(kernel_msg_shown(100413));
  EXPECT_EQ(NSURF, 0);
}

TEST_F(LineSurfaces, ThreeLinesMakeACollapsedSurface) {
  std::vector<int> menu;
  std::vector<std::vector<int>> sel;
  const int d = line(segment({10, 0, 0}, {0, 10, 0}, 4));
  nline_ = NLINE;
  nlpt_ = NLPT;
  choose({l_[1], d, l_[4]}, menu, sel);
  menu.push_back(CANCEL);
  script_menu_answers(menu);
  script_selections(sel);
  SF3LINE();
  ASSERT_EQ(NSURF, 1);
  const int* h = &SIPOOL.v[SURFREC[1][3]];
  EXPECT_EQ(h[0], 20);  // min(50 - 1, 20) intervals
  const int nu = h[0] + 1, nv = h[1] + 1;
  for (int j = 0; j < nv; ++j) EXPECT_EQ(SCPXYZ.v[SURFREC[1][5] + j * nu + nu - 1][0], 10.0f);
  EXPECT_EQ(NLINE, nline_);
}

TEST_F(LineSurfaces, TwoLinesRuledWithBackAndRepeat) {
  // First line, back at the second choice (the first is taken back), the
  // pair again, then a second surface.
  script_menu_answers({JOIN, BACK, JOIN, JOIN, JOIN, JOIN, CANCEL});
  script_selections({{l_[1]}, {l_[1]}, {l_[3]}, {l_[2]}, {l_[4]}});
  SF2LINE();
  ASSERT_EQ(NSURF, 2);
  EXPECT_EQ(SURFREC[2][0], SURFREC[1][0] + 1);
  const int* h = &SIPOOL.v[SURFREC[1][3]];
  EXPECT_EQ(h[0] + 1, 50);
  EXPECT_EQ(h[1] + 1, 2);
  // Line 3 runs against line 1: turned round, so the ruled surface's far
  // row starts at (0, 10).
  const int nu = h[0] + 1;
  EXPECT_EQ(SCPXYZ.v[SURFREC[1][5] + nu][0], 0.0f);
  EXPECT_EQ(SCPXYZ.v[SURFREC[1][5] + nu][1], 10.0f);
  EXPECT_EQ(NLINE, nline_);
  EXPECT_EQ(NLPT, nlpt_);
  EXPECT_EQ(kernel_msg_log().back().number, 100226);
}

}  // namespace
