// Section and boundary lines of picked surfaces on scripted dialogs: the
// iso lines of a trimmed surface clipped by its hole, the model-space loops
// as lines, the refusals and the room check.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "edit/kernel_messages.h"
#include "geometry/surf_project.h"
#include "geometry/surf_sect_lines.h"
#include "graphics/primitives.h"
#include "kernel_scripts.h"
#include "model/store.h"
#include "pool_surface.h"
#include "surf_fixture.h"
#include "value_answers.h"

namespace {

class SectLines : public ::testing::Test {
 protected:
  void SetUp() override {
    surf_fixture::reset_line_store();
    clear_kernel_msg_log();
    SHOWSF = 1;
    IDRAW = -1;
    NPART = 1;
    CURPART = 1;
    PARTON[1] = 1;
    std::memcpy(PARTNAME[1], "DIE     ", PARTNAME_LEN);
    // A 10 x 10 patch with a hole over (0.4 .. 0.6)^2 in both spaces.
    pool_surface::Spec s = pool_surface::bilinear();
    for (auto& c : s.cps) c[0] *= 10, c[1] *= 10;
    auto scaled = [](std::vector<pool_surface::Pt> l) {
      for (auto& p : l) p[0] *= 10, p[1] *= 10;
      return l;
    };
    s.loops = {scaled(pool_surface::square(0, 1, 0, 1)), scaled(pool_surface::square(0.4f, 0.6f, 0.4f, 0.6f)),
               pool_surface::square(0, 1, 0, 1), pool_surface::square(0.4f, 0.6f, 0.4f, 0.6f)};
    s.loop_flag = 1;
    s.grid = 3003;
    trimmed = pool_surface::put(s);
  }
  void TearDown() override {
    ::clear_scripts();
    kvtest::clear_value_answers();
  }
  int trimmed = 0;
};

}  // namespace

TEST_F(SectLines, TrimmedIsoLinesStayOutsideTheHole) {
  ::script_surface_dialog({{10, trimmed}});
  script_value_answers({{1, {0, 4}, {}}, {1, {4, 4}, {}}});
  SURFSECTLINES();
  EXPECT_TRUE(kernel_msg_shown(102823));  // 0 refused, the dialog again
  ASSERT_GT(NLINE, 0);
  bool cut = false;  // the line v = 0.5 ends on the hole's side x = 4
  for (int k = 1; k <= NLPT; ++k) {
    cut = cut || (std::fabs(LINEXYZ[k][0] - 4.0f) < 1e-3f && std::fabs(LINEXYZ[k][1] - 5.0f) < 1e-3f);
    const bool in_hole = LINEXYZ[k][0] > 4.01f && LINEXYZ[k][0] < 5.99f && LINEXYZ[k][1] > 4.01f &&
                         LINEXYZ[k][1] < 5.99f;
    EXPECT_FALSE(in_hole) << LINEXYZ[k][0] << " " << LINEXYZ[k][1];
  }
  EXPECT_TRUE(cut);
  for (int l = 1; l <= NLINE; ++l) EXPECT_EQ(IMOD1000(LINEPK[l]), 1);
  EXPECT_EQ(SURFREC[trimmed][8], 3003);  // the iso counts put back
  EXPECT_EQ(IHILITE, 0);
}

TEST_F(SectLines, BoundaryLinesAndRefusals) {
  ::script_surface_dialog({{10, trimmed}, {1, 0}});
  SURFBDYLINES();
  ASSERT_EQ(NLINE, 2);  // the outer loop and the hole, in model space
  EXPECT_EQ(IDIV1000(LINEPK[1]), 5);
  EXPECT_EQ(IDIV1000(LINEPK[2]), 10);
  EXPECT_FLOAT_EQ(LINEXYZ[6][0], 4.0f);
  // Too little room for the section lines: refused, then another surface.
  clear_kernel_msg_log();
  LPTCAP = NLPT + 7;
  ::script_surface_dialog({{10, trimmed}});
  SURFREC[trimmed][9] = 0;  // taken as untrimmed: (2 x 1 + 2) x 2 = 8 points wanted
  script_value_answers({{1, {1, 1}, {}}, {2, {1, 1}, {}}});
  SURFSECTLINES();
  EXPECT_TRUE(kernel_msg_shown(101985));
  EXPECT_EQ(NLINE, 2);
  // No current part.
  clear_kernel_msg_log();
  CURPART = 0;
  SURFSECTLINES();
  EXPECT_TRUE(kernel_msg_shown(100413));
  NSURF = 0;
  SURFBDYLINES();
  EXPECT_TRUE(kernel_msg_shown(100161));
}

TEST(LineLabel, CentredAtTheArcLengthMiddle) {
  const int pk[4] = {0, 2000, 5000, 7000};
  const float xyz[8][3] = {{0, 0, 0}, {0, 0, 0}, {10, 0, 0}, {0, 0, 0}, {5, 0, 0}, {10, 0, 0}, {0, 0, 0}, {3, 4, 0}};
  struct Case {
    int line, value;
    float x, y;
  };
  // Line 1: one segment; line 2: the middle on its second point (x offset
  // by the digits: +1 for one, -14 for five, -22 for seven); line 3 from
  // (0, 0) to (3, 4).
  const Case cases[] = {{1, 12345, 5 - 14, -8}, {2, 7, 5 + 1, -8}, {3, 1234567, 1.5f - 22, 2 - 8},
                        {1, 42, 5 - 3, -8}};
  for (const Case& c : cases) {
    LABELLINE(pk, xyz, c.line, c.value);
    EXPECT_NEAR(PENXYZ[0], c.x, 1e-5) << c.value;
    EXPECT_NEAR(PENXYZ[1], c.y, 1e-5) << c.value;
  }
}
