// The show-surface and iso-line respacing loops on scripted dialogs: typed
// numbers step down and wrap, refused numbers and counts are reported, a
// pick reports the part and the NURBS data; the edge sampling the
// respacing labels the sides with, and the NURBS report of one surface.
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "base/messages.h"
#include "base/picks.h"
#include "dieface/surface_info.h"
#include "edit/edit_kernel.h"
#include "geometry/nurbs_eval.h"
#include "geometry/surface_respace.h"
#include "geometry/surface_show.h"
#include "graphics/primitives.h"
#include "kernel_scripts.h"
#include "mesh/surface_edge_points.h"
#include "pool_surface.h"
#include "value_answers.h"

namespace {

std::vector<std::pair<int, std::string>> g_msgs;
void record_msg(int number, const char* text) { g_msgs.emplace_back(number, text ? text : ""); }

void record_msg_f(const int& number, char* text, const int& length) {
  g_msgs.emplace_back(number, std::string(text, std::size_t(length > 0 ? length : 0)));
}

// The message numbers, without the notice of the surface boundary drawing
// (not built yet) that redrawing a part reaches.
std::vector<int> numbers() {
  std::vector<int> out;
  for (const auto& m : g_msgs)
    if (m.first != 119001) out.push_back(m.first);
  return out;
}

// Three bilinear surfaces of part 1 ("DIE"), messages recorded.
class SurfaceCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    surf_fixture::reset_store();
    SHOWSF = 1;
    IDRAW = -1;
    std::memcpy(PARTNAME[1], "DIE     ", PARTNAME_LEN);
    PARTON[1] = 1;
    PARTON[2] = 0;
    for (int k = 0; k < 3; ++k) {
      pool_surface::Spec s = pool_surface::bilinear();
      s.loops = {pool_surface::square(0, 1, 0, 1)};
      pool_surface::put(s);
    }
    MSGSVC.print_msg = record_msg;
    MSGSVC.print_msg_f = record_msg_f;
    g_msgs.clear();
  }
  void TearDown() override {
    reset_message_service();
    reset_pick_service();
    ::clear_scripts();
    kvtest::clear_value_answers();
  }
};

class Respace : public SurfaceCommand {
 protected:
  int run() {
    int surface = -1;
    const int mode = 0;
    ISOU = ISOV = 9;
    RESPACESURFUV(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC, surface, mode);
    EXPECT_EQ(ISOU, 5);
    EXPECT_EQ(ISOV, 5);
    EXPECT_EQ(IHILITE, 0);
    EXPECT_EQ(IDRAW, -1);
    return surface;
  }
};

TEST_F(Respace, InvalidCountsAreRefusedUntilValidOnesAreStored) {
  ::script_surface_dialog({{10, 2}});
  script_value_answers({{1, {200, 1}, {}}, {1, {0, 5}, {}}, {1, {199, 1}, {}}});
  EXPECT_EQ(run(), 2);
  EXPECT_EQ(SURFISO[2], 1199);
  EXPECT_EQ(SURFISO[1], 0);
  EXPECT_EQ(SURFISO[3], 0);
  const std::vector<int> want = {102581, 102473, 102583, 102585, 100328, 102581};
  EXPECT_EQ(numbers(), want);
  ASSERT_GE(g_msgs.size(), 2u);
  EXPECT_EQ(g_msgs[1].second, "     2,DIE     ");
  ASSERT_FALSE(kvtest::value_dialog_titles().empty());
  EXPECT_EQ(kvtest::value_dialog_titles()[0], "NUMBER OF U-V LINES");
}

TEST_F(Respace, BackPicksAgainCancelEndsAndOtherKindsAreLeftAlone) {
  SURFREC[2][2] = 2;
  ::script_surface_dialog({{10, 1}, {10, 3}, {10, 2}, {10, 1}});
  script_value_answers({{2, {7, 8}, {}}, {1, {7, 8}, {}}, {1, {4, 4}, {}}, {3, {9, 9}, {}}});
  EXPECT_EQ(run(), 1);
  EXPECT_EQ(SURFISO[1], 0) << "back and cancel store nothing";
  EXPECT_EQ(SURFISO[3], 8007);
  EXPECT_EQ(SURFISO[2], 0) << "a surface of another kind keeps its setting";
}

TEST_F(Respace, NothingChosenOrNoSurfacesEndsWithTheCountsReset) {
  ::script_surface_dialog({});
  EXPECT_EQ(run(), 0);
  NSURF = 0;
  g_msgs.clear();
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(numbers(), std::vector<int>{100161});
  g_msgs.clear();
  SFRESPACEUV();
  ASSERT_FALSE(g_msgs.empty());
  EXPECT_EQ(g_msgs[0].first, 100161);
}

TEST(RespaceEdgeSamples, CountsFollowTheControlIndex) {
  const std::pair<int, int> cases[] = {{1, 4},   {10, 40}, {11, 40}, {12, 40}, {13, 40},  {14, 42},
                                       {19, 57}, {20, 60}, {25, 60}, {29, 60}, {30, 60},  {50, 100},
                                       {51, 100}, {200, 100}};
  for (const auto& [c, n] : cases) EXPECT_EQ(respace_edge_samples(c), n) << c;
}

TEST(SurfaceEdgePoints, FourSidesRunAlongTheParameterEdges) {
  surf_fixture::reset_store();
  pool_surface::Spec s = pool_surface::bilinear();
  for (auto& p : s.cps) p[2] = p[0] + 2 * p[1];
  const int n = pool_surface::put(s);
  LOADCURSURF(n);
  float pts[16][3] = {};
  int ends[4] = {}, sides = 0, flag = -1;
  SURFEDGEPTS(n, 4, 3, pts, ends, sides, flag);
  ASSERT_EQ(flag, 0);
  ASSERT_EQ(sides, 4);
  EXPECT_EQ(ends[0], 4);
  EXPECT_EQ(ends[1], 8);
  EXPECT_EQ(ends[2], 11);
  EXPECT_EQ(ends[3], 14);
  struct {
    int i;
    float x, y;
  } at[] = {{0, 0, 0}, {3, 1, 0}, {4, 0, 1}, {7, 1, 1}, {8, 1, 0}, {10, 1, 1}, {11, 0, 0}, {13, 0, 1}};
  for (const auto& a : at) {
    EXPECT_NEAR(pts[a.i][0], a.x, 1e-6) << a.i;
    EXPECT_NEAR(pts[a.i][1], a.y, 1e-6) << a.i;
    EXPECT_NEAR(pts[a.i][2], a.x + 2 * a.y, 1e-6) << a.i;
  }
  SURFEDGEPTS(n + 1, 4, 3, pts, ends, sides, flag);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(sides, 0);
}

TEST(SurfaceInfo, ReportsCountsOrdersAndLoopPoints) {
  surf_fixture::reset_store();
  pool_surface::Spec s = pool_surface::bilinear({0, 0, 0.5f, 1, 1});
  s.loops = {pool_surface::square(0, 1, 0, 1), pool_surface::square(0.2f, 0.4f, 0.2f, 0.4f)};
  const int n = pool_surface::put(s);
  MSGSVC.print_msg = record_msg;
  g_msgs.clear();
  show_surf_info_f(n);
  const std::vector<std::pair<int, std::string>> want = {{104252, "3,2"}, {104253, "2,2"}, {104254, "2,10"}};
  EXPECT_EQ(g_msgs, want);
  g_msgs.clear();
  show_surf_info_f(n + 1);
  SURFREC[n][3] = SIPOOL.n + 5;  // header outside the pool
  show_surf_info_f(n);
  EXPECT_TRUE(g_msgs.empty());
  reset_message_service();
}


std::deque<std::pair<int, int>> g_runs;  // (code, number) of each dialog run
std::vector<int> g_shown;                // the number in the field at each run

void scripted_dialog(int& code, int& number) {
  g_shown.push_back(number);
  if (g_runs.empty()) {
    code = -1;
    return;
  }
  code = g_runs.front().first;
  if (code == 1 || code == 2) number = g_runs.front().second;
  g_runs.pop_front();
}

class ShowSurface : public SurfaceCommand {
 protected:
  void SetUp() override {
    SurfaceCommand::SetUp();
    PICKSVC.run_show_surface_dialog = scripted_dialog;
    g_shown.clear();
  }
  void TearDown() override {
    SurfaceCommand::TearDown();
    g_runs.clear();
  }
  void run() {
    SHOWSURFS(LINEPK, LINEXYZ, NODEID, NODXYZ);
    EXPECT_EQ(ICHKOPEN, 0);
  }
};

TEST_F(ShowSurface, TypedNumbersStepDownAndWrapAround) {
  g_runs = {{2, 1}, {2, 0}, {2, 3}, {5, 0}};
  run();
  // Start at NSURF; 1 proposes NSURF next; 3 proposes 2.
  EXPECT_EQ(g_shown, (std::vector<int>{3, 3, 0, 2}));
  EXPECT_EQ(numbers(), std::vector<int>{102553});
  for (const auto& m : g_msgs) {
    if (m.first == 102553) {
      EXPECT_EQ(m.second, "     3");
    }
  }
}

TEST_F(ShowSurface, HiddenAndDeletedSurfacesAreRefused) {
  SURFREC[2][1] = 2;  // a hidden part
  SURFREC[3][1] = 0;  // deleted
  g_runs = {{2, 2}, {2, 3}, {5, 0}};
  run();
  const std::vector<std::pair<int, std::string>> want = {{101849, "     2"}, {102554, "     3"}};
  EXPECT_EQ(g_msgs, want);
  EXPECT_EQ(g_shown.back(), 3) << "a refused number leaves the field as typed";
}

TEST_F(ShowSurface, APickReportsThePartAndTheNurbsData) {
  g_runs = {{1, 0}, {1, 2}};
  run();  // the last run closes the window
  const std::vector<int> want = {102551, 102473, 104252, 104253, 104254};
  EXPECT_EQ(numbers(), want);
  EXPECT_EQ(g_msgs[1].second, "     2,DIE     ");
  EXPECT_EQ(g_msgs[2].second, "2,2");
}

TEST_F(ShowSurface, NoSurfacesRingsAndReports) {
  NSURF = 0;
  run();
  EXPECT_EQ(numbers(), std::vector<int>{100161});
  EXPECT_TRUE(g_shown.empty());
}

}  // namespace
