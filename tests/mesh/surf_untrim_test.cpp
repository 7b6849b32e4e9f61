// UNTRIM SURFACE on scripted picks and answers: the copy's outer loop over
// the whole range (15..199 points a side), the trim loops kept as lines or
// dropped, a cancel that leaves the store exactly as it was, an untrimmed
// pick refused, and a full surface table.
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "base/picks.h"
#include "base/questions.h"
#include "edit/kernel_messages.h"
#include "geometry/pool_surface.h"
#include "mesh/surf_untrim.h"
#include "model/parts.h"
#include "surf_cmd_scripts.h"
#include "model/store.h"

namespace {

using pool_surface::Pt;

namespace scripts = surf_cmd_scripts;
int g_answer = 2;
int g_asked = 0;

int scripted_answer(int, const char*) {
  ++g_asked;
  return g_answer;
}

// A flat 10 x 10 patch of c + 1 control points in u (degree 1) and 4 in v
// (degree 3), trimmed to the square 0.2..0.8 with a hole, or untrimmed.
int patch(int c, bool trimmed) {
  pool_surface::Spec s;
  s.nu = c, s.pu = 1, s.nv = 3, s.pv = 3;
  s.ku.push_back(0);
  for (int i = 0; i <= c; ++i) s.ku.push_back(float(i) / float(c));
  s.ku.push_back(1);
  s.kv = {0, 0, 0, 0, 1, 1, 1, 1};
  for (int j = 0; j <= 3; ++j)
    for (int i = 0; i <= c; ++i) s.cps.push_back({10.0f * float(i) / float(c), 10.0f * float(j) / 3, 0});
  if (trimmed) {
    s.loops = {pool_surface::square(2, 8, 2, 8), pool_surface::square(4, 6, 4, 6),
               pool_surface::square(0.2f, 0.8f, 0.2f, 0.8f), pool_surface::square(0.4f, 0.6f, 0.4f, 0.6f)};
    s.loop_flag = 1;
  } else {
    s.loops = {pool_surface::square(0, 10, 0, 10)};
  }
  s.grid = 7007;
  s.part = 1;
  return pool_surface::put(s);
}

class SurfUntrim : public ::testing::Test {
 protected:
  void SetUp() override {
    scripts::install();
    scripts::picks_end_state = -1;
    QUESTIONSVC.ask_yes_no_abort_msg = scripted_answer;
    g_asked = 0;
  }
  void TearDown() override { scripts::uninstall(); }
  static std::vector<int> msgs() {
    std::vector<int> n;
    for (const auto& m : kernel_msg_log()) n.push_back(m.number);
    return n;
  }
};

}  // namespace

// The copy replaces the surface: whole range, one outer loop of 15..199
// points a side, the grid setting kept; Yes keeps the two model-space trim
// loops as lines of the part, No drops them.
TEST_F(SurfUntrim, CopyOverTheWholeRangeAndTheLoopsKeptOrDropped) {
  struct Case {
    int c, answer, points, lines;
  };
  // c = 3: 12 raised to 15 in u, and 15 in v: 60. c = 59: 236 cut to 199.
  const std::vector<Case> cases = {{3, 2, 60, 0}, {3, 1, 60, 2}, {59, 2, 2 * (199 + 15), 0}};
  for (const Case& k : cases) {
    SetUp();
    const int other = patch(1, false);
    const int s = patch(k.c, true);
    scripts::picks = {s};
    g_answer = k.answer;
    UNTRIMCMD();
    EXPECT_EQ(g_asked, 1);
    ASSERT_EQ(NSURF, 2) << "the trimmed surface compacted away";
    const int t = 2;
    EXPECT_EQ(SURFREC[other][0], 1);
    EXPECT_EQ(SURFREC[t][0], 3) << "a new surface ID";
    EXPECT_EQ(SURFREC[t][1], 1);
    EXPECT_EQ(SURFREC[t][6], 1);
    EXPECT_EQ(SURFREC[t][8], 7007);
    EXPECT_EQ(SURFREC[t][9], 0);
    const int loop = SURFREC[t][7];
    const int first = SLOOP.v[loop - 1] + 1, last = SLOOP.v[loop];
    EXPECT_EQ(last - first + 1, k.points) << k.c;
    EXPECT_FLOAT_EQ(SLPXYZ.v[first][0], 0);
    EXPECT_FLOAT_EQ(SLPXYZ.v[first][1], 0);
    EXPECT_FLOAT_EQ(SLPXYZ.v[last][0], 0);
    EXPECT_NEAR(SLPXYZ.v[last][1], 0, 1e-5);
    EXPECT_EQ(NLINE, k.lines);
    if (k.lines > 0) {
      EXPECT_EQ(LINEPK[1] % 1000, 1);
      EXPECT_EQ(NLPT, 10);
    }
    EXPECT_EQ(msgs().back(), 100226);
  }
}

// Cancel at the question: the store is exactly as before; an untrimmed
// pick is refused with 103190 and asks nothing.
TEST_F(SurfUntrim, CancelRestoresTheStoreAndUntrimmedPicksAreRefused) {
  const int plain = patch(1, false);
  const int s = patch(3, true);
  const int counts[7] = {NSURF, MAXSID, SIPOOL.n, SRPOOL.n, SCPXYZ.n, SLOOP.n, SLPXYZ.n};
  scripts::picks = {plain, s};
  g_answer = 3;
  UNTRIMCMD();
  const int after[7] = {NSURF, MAXSID, SIPOOL.n, SRPOOL.n, SCPXYZ.n, SLOOP.n, SLPXYZ.n};
  EXPECT_EQ(std::vector<int>(after, after + 7), std::vector<int>(counts, counts + 7));
  EXPECT_EQ(SURFREC[s][1], 1);
  EXPECT_EQ(SURFREC[s][9], 1);
  EXPECT_EQ(g_asked, 1);
  ASSERT_GE(kernel_msg_log().size(), 1u);
  EXPECT_EQ(kernel_msg_log()[0].number, 103190);
  EXPECT_EQ(kernel_msg_log()[0].argument, "     1");
}

// A full surface table ends the command with 101013; no surfaces at all:
// 100161.
TEST_F(SurfUntrim, FullTableAndEmptyModel) {
  const int s = patch(3, true);
  SURFCAP = NSURF;
  scripts::picks = {s};
  UNTRIMCMD();
  EXPECT_EQ(NSURF, 1);
  EXPECT_EQ(SURFREC[s][1], 1);
  EXPECT_EQ(msgs(), (std::vector<int>{101013, 100226}));
  INITSURFCAPS();
  NSURF = 0;
  clear_kernel_msg_log();
  UNTRIMCMD();
  EXPECT_EQ(msgs(), std::vector<int>{100161});
}
