// Curves on surfaces: the sampled natural spline through picked points
// (sample counts, interpolation, straight and circular data), the spline
// builder's finishing steps on a flat patch, its refusals and the store's
// invariant after a refused curve.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <deque>

#include "base/picks.h"
#include "edit/kernel_messages.h"
#include "kernel_scripts.h"
#include "value_answers.h"
#include "geometry/nurbs_eval.h"
#include "geometry/surf_curves.h"
#include "surf_fixture.h"
#include "surf_intersect_fixture.h"

using namespace ssi_fixture;

namespace {

class SurfCurves : public ::testing::Test {
 protected:
  void SetUp() override {
    surf_fixture::reset_line_store();
    reset_surf_curves();
    clear_kernel_msg_log();
    // A 10 x 10 patch in z = 0 with (u, v) in 0..1.
    surf = store(plane_patch(gp_Pnt(0, 0, 0), gp_Vec(10, 0, 0), gp_Vec(0, 10, 0)));
    LOADCURSURF(surf);
  }
  int surf = 0;
};

std::vector<float> spline(const std::vector<float>& pts, int m) {
  const int n = int(pts.size() / 3);
  std::vector<float> out(3 * std::size_t(1 + (n - 1) * m) + 3, -99.0f);
  int nout = 0;
  const int dim = 3;
  CUBSPLPTS(n, pts.data(), dim, m, nout, out.data());
  EXPECT_EQ(nout, 1 + (n - 1) * m);
  out.resize(3 * std::size_t(nout));
  return out;
}

}  // namespace

TEST(SplinePoints, PassesThroughItsPointsAndKeepsLinesAndCircles) {
  // Points on a line at uneven spacing stay on the line.
  const std::vector<float> line = {0, 0, 0, 1, 2, 0, 4, 8, 0, 4.5f, 9, 0};
  const auto l = spline(line, 10);
  for (std::size_t k = 0; k < l.size() / 3; ++k) EXPECT_NEAR(l[3 * k + 1], 2 * l[3 * k], 1e-4);
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(l[3 * std::size_t(10 * i)], line[3 * std::size_t(i)]);
  // Points on a circle: the interior of the spline keeps close to it.
  std::vector<float> circle;
  for (int i = 0; i <= 12; ++i) {
    const double a = i * M_PI / 12;
    circle.insert(circle.end(), {float(10 * std::cos(a)), float(10 * std::sin(a)), 0});
  }
  const auto c = spline(circle, 8);
  for (std::size_t k = 24; k + 24 < c.size() / 3; ++k)
    EXPECT_NEAR(std::hypot(c[3 * k], c[3 * k + 1]), 10.0, 2e-3) << k;
  // Appending after earlier output: nout advances from its start.
  std::vector<float> out(3 * 40, 0.0f);
  int nout = 5;
  const int n = 3, dim = 3, m = 4;
  CUBSPLPTS(n, line.data(), dim, m, nout, out.data());
  EXPECT_EQ(nout, 5 + 1 + 2 * 4);
  EXPECT_FLOAT_EQ(out[3 * 5 + 1], 0.0f);
  EXPECT_FLOAT_EQ(out[3 * 13 + 1], 8.0f);
}

TEST_F(SurfCurves, FinishedSplinesEnterTheStore) {
  struct Case {
    int picks, cmd, points;
  };
  // Samples per span: 10 while 10 x picks <= 100, else 100 / picks.
  const Case cases[] = {{3, 4, 21}, {20, 4, 96}, {50, 4, 99}, {3, 3, 31}};
  int total = 0;
  for (const Case& c : cases) {
    std::vector<float> pk(3 * std::size_t(c.picks + 1), 0.0f);
    for (int k = 0; k < c.picks; ++k) {
      const double a = 2 * M_PI * k / c.picks;
      pk[3 * std::size_t(k)] = float(0.5 + 0.3 * std::cos(a));
      pk[3 * std::size_t(k) + 1] = float(0.5 + 0.3 * std::sin(a));
    }
    int npk = c.picks, ierr = -1;
    SPLCRVSTEP(surf, ierr, c.cmd, npk, pk.data());
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(npk, 0);
    total += c.points;
    ASSERT_EQ(NSCRVPT, total) << c.picks;
    EXPECT_EQ(SCRVREC[NSCRV][0], surf);
    EXPECT_EQ(SCRVREC[NSCRV][1], NSCRVPT);
    // Each point: its model point is the surface's at its (u, v).
    EXPECT_NEAR(SCRVXYZ[NSCRVPT][0], 10 * SCRVUV[NSCRVPT][0], 1e-4);
    EXPECT_NEAR(SCRVXYZ[NSCRVPT][1], 10 * SCRVUV[NSCRVPT][1], 1e-4);
  }
  EXPECT_EQ(NSCRV, 4);
  // The closed curve ends on its first point.
  const int first = SCRVREC[3][1] + 1;
  EXPECT_FLOAT_EQ(SCRVUV[first][0], SCRVUV[NSCRVPT][0]);
  EXPECT_FLOAT_EQ(SCRVUV[first][1], SCRVUV[NSCRVPT][1]);
}

TEST_F(SurfCurves, RefusalsLeaveTheStoreWhole) {
  float pk[3 * 8] = {0.2f, 0.2f, 0, 0.5f, 0.5f, 0, 1.005f, 0.5f, 0};
  int npk = 3, ierr = 0;
  const int open = 4, closed = 3, undo = 2;
  // 0.005 beyond the range is clamped and kept.
  SPLCRVSTEP(surf, ierr, open, npk, pk);
  ASSERT_EQ(NSCRV, 1);
  EXPECT_FLOAT_EQ(SCRVUV[NSCRVPT][0], 1.0f);
  // 0.02 beyond drops the whole curve.
  const int before = NSCRVPT;
  pk[6] = 1.02f;
  npk = 3;
  SPLCRVSTEP(surf, ierr, open, npk, pk);
  EXPECT_TRUE(kernel_msg_shown(102897));
  EXPECT_EQ(NSCRV, 1);
  EXPECT_EQ(NSCRVPT, before);
  EXPECT_EQ(npk, 0);
  // Too few points, nothing to undo, and coincident picks kept once.
  npk = 2;
  SPLCRVSTEP(surf, ierr, open, npk, pk);
  EXPECT_TRUE(kernel_msg_shown(102896));
  EXPECT_EQ(npk, 2);
  npk = 0;
  SPLCRVSTEP(surf, ierr, undo, npk, pk);
  EXPECT_TRUE(kernel_msg_shown(100154));
  float twice[3 * 8] = {0.2f, 0.2f, 0, 0.2f, 0.2f, 0, 0.5f, 0.6f, 0, 0.7f, 0.3f, 0};
  npk = 4;
  SPLCRVSTEP(surf, ierr, closed, npk, twice);
  ASSERT_EQ(NSCRV, 2);
  EXPECT_EQ(NSCRVPT - before, 1 + 3 * 10);
  for (int k = before + 1; k <= NSCRVPT; ++k) EXPECT_TRUE(std::isfinite(SCRVUV[k][0]));
  // A full curve table refuses the curve and gives its points back.
  MAXSCRV = 2;
  const int kept = NSCRVPT;
  float more[3 * 8] = {0.2f, 0.2f, 0, 0.5f, 0.5f, 0, 0.6f, 0.5f, 0};
  npk = 3;
  SPLCRVSTEP(surf, ierr, open, npk, more);
  EXPECT_EQ(ierr, 1);
  EXPECT_TRUE(kernel_msg_shown(102884));
  EXPECT_EQ(NSCRV, 2);
  EXPECT_EQ(NSCRVPT, kept);
  EXPECT_EQ(SCRVREC[NSCRV][1], NSCRVPT);
}

namespace {

// Scripted actions of the define-trim-lines window: (action, kind); the
// calls that only grey or hide it take none.
std::deque<std::pair<int, int>> g_tool_actions;
int scripted_tool(int& action, int& kind, int& flag) {
  if (action == -10 || action == 10) return action;
  flag = 1;
  if (g_tool_actions.empty()) {
    action = -2;
    return action;
  }
  action = g_tool_actions.front().first, kind = g_tool_actions.front().second;
  g_tool_actions.pop_front();
  return action;
}

class CurveTool : public SurfCurves {
 protected:
  void SetUp() override {
    SurfCurves::SetUp();
    PICKSVC.define_trim_lines_dlg = scripted_tool;
  }
  void TearDown() override {
    ::clear_scripts();
    kvtest::clear_value_answers();
    reset_pick_service();
    g_tool_actions.clear();
  }
  int run(int& isurf2) {
    int ierr = -1;
    SCRVTOOL(surf, ierr, isurf2);
    return ierr;
  }
};

}  // namespace

TEST_F(CurveTool, TypedCircleBecomesOneClosedCurve) {
  // Centre (5, 5), a point 2 away, the radius kept, then done.
  g_tool_actions = {{7, 3}, {7, 3}, {-1, 3}};
  ::script_point_answers({{1, 5, 5, 0}, {1, 7, 5, 0}});
  script_value_answers({{1, {}, {2.0f}}});
  int second = -1;
  EXPECT_EQ(run(second), 0);
  EXPECT_EQ(second, 0);
  ASSERT_EQ(NSCRV, 1);
  EXPECT_EQ(SCRVREC[1][0], surf);
  const int n = SCRVREC[1][1];
  ASSERT_GT(n, 8);
  for (int k = 1; k <= n; ++k) EXPECT_NEAR(std::hypot(SCRVXYZ[k][0] - 5, SCRVXYZ[k][1] - 5), 2.0, 0.03) << k;
  EXPECT_EQ(SCRVXYZ[1][0], SCRVXYZ[n][0]);  // closed exactly
  EXPECT_EQ(SCRVUV[1][1], SCRVUV[n][1]);
  EXPECT_EQ(SURFREC[NSURF][1], 0) << "the temporary cylinder is deleted";
}

TEST_F(CurveTool, EditedRadiusCancelAndLeaving) {
  // A radius typed as 3 moves the circle point; cancel then drops it.
  g_tool_actions = {{7, 3}, {7, 3}, {-2, 3}};
  ::script_point_answers({{1, 5, 5, 0}, {1, 7, 5, 0}});
  script_value_answers({{1, {}, {0.0f}}, {1, {}, {3.0f}}});
  reset_surf_curves();
  int second = 0;
  EXPECT_EQ(run(second), 1);
  EXPECT_TRUE(kernel_msg_shown(102881));
  EXPECT_EQ(NSCRV, 0);
  EXPECT_EQ(NSCRVPT, 0);
  // The same with done keeps a circle of radius 3.
  g_tool_actions = {{7, 3}, {7, 3}, {-1, 3}};
  ::script_point_answers({{1, 5, 5, 0}, {1, 7, 5, 0}});
  script_value_answers({{1, {}, {3.0f}}});
  EXPECT_EQ(run(second), 0);
  ASSERT_EQ(NSCRV, 1);
  EXPECT_NEAR(std::hypot(SCRVXYZ[1][0] - 5, SCRVXYZ[1][1] - 5), 3.0, 0.03);
  // Take back in circle mode leaves the tool at once; the store keeps its curve.
  g_tool_actions = {{2, 3}};
  EXPECT_EQ(run(second), 0);
  EXPECT_EQ(NSCRV, 1);
}
