#include <gtest/gtest.h>

#include <CSLib_Class2d.hxx>
#include <GeomConvert.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <TColgp_Array1OfPnt2d.hxx>
#include <gp_Ax3.hxx>

#include <cmath>
#include <random>
#include <vector>

#include "base/messages.h"
#include "base/questions.h"
#include "edit/active_window.h"
#include "geometry/surf_project.h"
#include "geometry/surface_pick.h"
#include "graphics/view_state.h"
#include "iges_faces.h"
#include "kvtest.h"
#include "pool_surface.h"

namespace {

using pool_surface::Pt;
using pool_surface::Spec;

std::vector<int> g_msgs;
void record_msg(int number, const char*) { g_msgs.push_back(number); }

int status_of(const std::vector<float>& X, const std::vector<float>& Y, float c, float q, int* nout = nullptr) {
  std::vector<float> out(X.size() + 1);
  int n = 0, st = -1;
  POLYXCROSS(X.data(), Y.data(), int(X.size()), c, q, out.data(), n, st);
  if (nout) *nout = n;
  return st;
}

TEST(PolyCross, SquareVertexAndEdgeCases) {
  const std::vector<float> X = {0, 1, 1, 0, 0}, Y = {0, 0, 1, 1, 0};
  struct Case {
    float c, q;
    int status;
  } cases[] = {{0.5f, 0.5f, 1}, {1.5f, 0.5f, 0}, {0.5f, 1, 2}, {1, 0.5f, 2}, {0, 0.3f, 2},
               {0.5f, -0.5f, 0}, {0.5f, 1.00005f, 2}, {0.99995f, 0.5f, 2}};
  for (const Case& c : cases) EXPECT_EQ(status_of(X, Y, c.c, c.q), c.status) << c.c << ", " << c.q;
  // The line through a vertex: the diamond's top and bottom vertices lie on
  // x = 0.5; it is crossed once at each, not twice.
  const std::vector<float> DX = {0.5f, 1, 0.5f, 0, 0.5f}, DY = {0, 0.5f, 1, 0.5f, 0};
  int nout = 0;
  EXPECT_EQ(status_of(DX, DY, 0.5f, 0.5f, &nout), 1);
  EXPECT_EQ(nout, 2);
  EXPECT_EQ(status_of(DX, DY, 0.5f, 1.5f, &nout), 0);
}

// Twice the distance check: the points compared keep off every edge.
float edge_distance(const std::vector<float>& X, const std::vector<float>& Y, float c, float q) {
  float best = 1e30f;
  for (std::size_t i = 1; i < X.size(); ++i) {
    const float ex = X[i] - X[i - 1], ey = Y[i] - Y[i - 1], l2 = ex * ex + ey * ey;
    float t = l2 > 0 ? ((c - X[i - 1]) * ex + (q - Y[i - 1]) * ey) / l2 : 0;
    t = std::clamp(t, 0.0f, 1.0f);
    best = std::min(best, std::hypot(c - X[i - 1] - t * ex, q - Y[i - 1] - t * ey));
  }
  return best;
}

TEST(PolyCross, AgreesWithOpenCascadeOnTheIgesLoops) {
  const std::string data = kvtest::shared_data_dir();
  if (data.empty()) GTEST_SKIP() << "the shared data folder is not beside the source tree";
  surf_fixture::reset_store();
  const iges_faces::Set set = iges_faces::load(data);
  ASSERT_EQ(set.faces.size(), 90u);
  std::mt19937 rng(17);
  int compared = 0, differ = 0, inside = 0;
  for (const iges_faces::Face& f : set.faces)
    for (const auto& loop : f.loops) {
      std::vector<float> X, Y;
      for (const gp_Pnt2d& p : loop) X.push_back(float(p.X())), Y.push_back(float(p.Y()));
      const float x0 = *std::min_element(X.begin(), X.end()), x1 = *std::max_element(X.begin(), X.end());
      const float y0 = *std::min_element(Y.begin(), Y.end()), y1 = *std::max_element(Y.begin(), Y.end());
      TColgp_Array1OfPnt2d pts(1, int(X.size()) - 1);
      for (int i = 1; i < int(X.size()); ++i) pts(i) = gp_Pnt2d(X[i - 1], Y[i - 1]);
      const double tol = 1e-9 * std::max(x1 - x0, y1 - y0);
      CSLib_Class2d occ(pts, tol, tol, x0, y0, x1, y1);
      const float mx = 0.1f * (x1 - x0), my = 0.1f * (y1 - y0), off = 1e-3f * std::max(x1 - x0, y1 - y0);
      std::uniform_real_distribution<float> ux(x0 - mx, x1 + mx), uy(y0 - my, y1 + my);
      for (int k = 0; k < 400; ++k) {
        const float c = ux(rng), q = uy(rng);
        if (edge_distance(X, Y, c, q) < std::max(off, 1e-3f)) continue;
        const int ours = status_of(X, Y, c, q);
        const int theirs = occ.SiDans(gp_Pnt2d(c, q));
        ++compared;
        inside += ours == 1;
        differ += (ours == 1) != (theirs == 1);
      }
    }
  std::printf("%d points compared, %d inside, %d differ\n", compared, inside, differ);
  EXPECT_GT(inside, compared / 5);
  EXPECT_EQ(differ, 0);
}

// Flat surfaces in the plane z = 0 seen from above: screen x, y = model x,
// y; the view window 10 wide (pick tolerance 0.02).
class SurfPick : public ::testing::Test {
 protected:
  void SetUp() override {
    surf_fixture::reset_store();
    const float axes[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    std::copy(&axes[0][0], &axes[0][0] + 9, &VIEWAXES[0][0]);
    VIEWWIN[0] = -1, VIEWWIN[1] = 9, VIEWWIN[2] = -1, VIEWWIN[3] = 9;
    SHOWSF = 1;
    CLIPON = 0;
    g_msgs.clear();
    MSGSVC.print_msg = record_msg;
  }
  void TearDown() override {
    reset_message_service();
    reset_question_service();
  }
  // A bilinear patch over [x0, x1] x [y0, y1]; holes as model rectangles.
  static int patch(float x0, float x1, float y0, float y1, const std::vector<std::vector<float>>& holes = {}) {
    Spec s = pool_surface::bilinear();
    for (Pt& p : s.cps) p[0] = x0 + p[0] * (x1 - x0), p[1] = y0 + p[1] * (y1 - y0);
    auto to_uv = [&](std::vector<Pt> l) {
      for (Pt& p : l) p[0] = (p[0] - x0) / (x1 - x0), p[1] = (p[1] - y0) / (y1 - y0);
      return l;
    };
    std::vector<std::vector<Pt>> model = {pool_surface::square(x0, x1, y0, y1)};
    for (const auto& h : holes) {
      std::vector<Pt> sq = pool_surface::square(h[0], h[1], h[2], h[3]);
      model.push_back({sq.rbegin(), sq.rend()});
    }
    s.loops = model;
    if (!holes.empty()) {
      s.loop_flag = 1;
      for (const auto& l : model) s.loops.push_back(to_uv(l));
    }
    return pool_surface::put(s);
  }
  int pick(float x, float y) {
    int s = -1;
    const int flag = 1;
    PICKSURF(s, x, y, flag);
    return s;
  }
};

TEST_F(SurfPick, SharedEdgeHoleAndMisses) {
  const int a = patch(0, 1, 0, 1), b = patch(1, 2, 0, 1);
  const int c = patch(3, 7, 0, 4, {{4, 6, 1, 3}});
  EXPECT_EQ(pick(1, 0.5f), a) << "on the shared edge the first in table order wins";
  EXPECT_EQ(pick(1.3f, 0.5f), b);
  EXPECT_EQ(pick(0.9f, 0.2f), a);
  EXPECT_EQ(pick(3.5f, 2), c);
  EXPECT_EQ(pick(4.1f, 2), 0) << "a click in the hole";
  EXPECT_EQ(g_msgs, std::vector<int>{102551});
  g_msgs.clear();
  EXPECT_EQ(pick(7.3f, 2), 0) << "a click outside near the boundary";
  EXPECT_EQ(g_msgs, std::vector<int>{102551});
  // The surfaces under a point: the hole drops the holed surface.
  int list[SURFATSCRPT_MAX], n = -1;
  SURFATSCRPT(1, 0.5f, list, n);
  EXPECT_EQ(std::vector<int>(list, list + n), (std::vector<int>{a, b}));
  SURFATSCRPT(5, 2, list, n);
  EXPECT_EQ(std::vector<int>(list, list + n), (std::vector<int>{c})) << "the box holds it: the last such alone";
  SURFATSCRPT(4.5f, 3.5f, list, n);
  EXPECT_EQ(std::vector<int>(list, list + n), (std::vector<int>{c}));
  g_msgs.clear();
  SURFATSCRPT(8, 8, list, n);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(g_msgs, std::vector<int>{102557});
  g_msgs.clear();
  SHOWSF = 0;
  EXPECT_EQ(pick(0.5f, 0.5f), 0);
  NSURF = 0;
  EXPECT_EQ(pick(0.5f, 0.5f), 0);
  EXPECT_EQ(g_msgs, (std::vector<int>{100160, 100161}));
}

TEST_F(SurfPick, ManySurfacesUnderThePoint) {
  for (int k = 0; k < 150; ++k) patch(0, 1 + 0.01f * k, 0, 1);
  int list[SURFATSCRPT_MAX], n = 0;
  SURFATSCRPT(0.5f, 0.5f, list, n);
  ASSERT_EQ(n, 100);
  EXPECT_EQ(list[0], 1);
  EXPECT_EQ(list[99], 100);
}

// A closed cylinder of radius 1 about the z axis seen from the side: its
// boundary, split at the seam, encloses nothing on the screen, and the
// cursor is taken because it projects onto the surface.
TEST_F(SurfPick, ClosedCylinderIsPickedThroughItsProjection) {
  Handle(Geom_CylindricalSurface) cyl = new Geom_CylindricalSurface(gp_Ax3(gp::XOY()), 1.0);
  Handle(Geom_RectangularTrimmedSurface) trimmed = new Geom_RectangularTrimmedSurface(cyl, 0.0, 2 * M_PI, 0.0, 2.0);
  Handle(Geom_BSplineSurface) s = GeomConvert::SurfaceToBSplineSurface(trimmed);
  if (s->IsUPeriodic()) s->SetUNotPeriodic();
  double u0, u1, v0, v1;
  s->Bounds(u0, u1, v0, v1);
  std::vector<gp_Pnt2d> loop;
  const int k = 40;
  for (int i = 0; i < k; ++i) loop.emplace_back(u0 + (u1 - u0) * i / k, v0);
  for (int i = 0; i < k; ++i) loop.emplace_back(u1, v0 + (v1 - v0) * i / k);
  for (int i = 0; i < k; ++i) loop.emplace_back(u1 - (u1 - u0) * i / k, v1);
  for (int i = 0; i <= k; ++i) loop.emplace_back(u0, v1 - (v1 - v0) * i / k);
  const int c = iges_faces::store_face(s, {loop}, 1);
  ASSERT_GT(c, 0);
  const float axes[3][3] = {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}};
  std::copy(&axes[0][0], &axes[0][0] + 9, &VIEWAXES[0][0]);
  EXPECT_EQ(pick(0.3f, 1), c);
  EXPECT_EQ(pick(1.5f, 1), 0) << "beside the cylinder";
  // The projection of the cursor lands on the cursor.
  float point[3], uv[2];
  const float none[3] = {0, 0, 0};
  int st = -1;
  PROJPTONSURF(0.3f, 1, c, point, uv, st, none, 2);
  EXPECT_EQ(st, 0);
  // The search stops at the first grid point within 0.01 of the cursor.
  EXPECT_NEAR(point[0], 0.3f, 0.011);
  EXPECT_NEAR(point[2], 1, 0.011);
  EXPECT_NEAR(std::hypot(point[0], point[1]), 1, 1e-3);
  // And a point in space projects to its foot on the cylinder.
  const float p[3] = {2, 0, 0.5f};
  PROJPTONSURF(0, 0, c, point, uv, st, p, 1);
  EXPECT_EQ(st, 0);
  EXPECT_NEAR(point[0], 1, 1e-3);
  EXPECT_NEAR(point[1], 0, 1e-3);
  EXPECT_NEAR(point[2], 0.5f, 1e-3);
}

std::vector<int> g_answers;
std::size_t g_asked = 0;
void scripted_accept(int& answer) { answer = g_asked < g_answers.size() ? g_answers[g_asked++] : 1; }

TEST_F(SurfPick, StepsThroughSeveralSurfacesUnderThePoint) {
  const int a = patch(0, 2, 0, 2);
  patch(0.5f, 2, 0, 2);
  const int c = patch(1, 2, 0, 2);
  QUESTIONSVC.ask_accept_surface = scripted_accept;
  struct Case {
    std::vector<int> answers;
    int picked;
    std::size_t asked;
  } cases[] = {{{2, 2, 1}, c, 3}, {{2, 3}, 0, 2}, {{2, 2, 2, 1}, a, 4}};
  for (const Case& k : cases) {
    g_answers = k.answers, g_asked = 0, g_msgs.clear();
    int s = -1;
    float x = 1.5f, y = 1;
    PICKSURFPT(s, x, y, 1);
    EXPECT_EQ(s, k.picked);
    EXPECT_EQ(g_asked, k.asked);
    ASSERT_GE(g_msgs.size(), 2u);
    EXPECT_EQ(std::vector<int>(g_msgs.begin(), g_msgs.begin() + 2), (std::vector<int>{102611, 102612}));
    EXPECT_NEAR(x, 1.5f, 1e-5);
    EXPECT_NEAR(y, 1, 1e-5);
  }
  // One surface under the point: no question.
  g_asked = 0;
  int s = -1;
  float x = 0.2f, y = 1;
  PICKSURFPT(s, x, y, 1);
  EXPECT_EQ(s, a);
  EXPECT_EQ(g_asked, 0u);
}

// The part-filtered pick: three patches under the point, the middle one
// in part 2. The filter leaves one candidate (no question), two (the
// user steps through them) or none.
TEST_F(SurfPick, PartFilteredCandidates) {
  const int a = patch(0, 2, 0, 2);
  const int b = patch(0.5f, 2, 0, 2);
  const int c = patch(1, 2, 0, 2);
  NPART = std::max(NPART, 2);
  PARTON[2] = 1;
  SURFREC[b][1] = 2;
  QUESTIONSVC.ask_accept_surface = scripted_accept;
  const int two[1] = {2};
  struct Case {
    int mode;
    std::vector<int> answers;
    int picked;
    std::size_t asked;
  } cases[] = {{1, {}, b, 0}, {0, {2, 1}, c, 2}, {0, {3}, 0, 1}, {0, {1}, a, 1}};
  for (const Case& k : cases) {
    g_answers = k.answers, g_asked = 0;
    int s = -1;
    PICKSURFCAND(s, 1.5f, 1, 1, k.mode, two, 1);
    EXPECT_EQ(s, k.picked) << k.mode;
    EXPECT_EQ(g_asked, k.asked) << k.mode;
  }
  int s = -1;
  const int one[1] = {1};
  PICKSURFCAND(s, 0.2f, 1, 1, 1, two, 1);
  EXPECT_EQ(s, 0) << "the only surface there is filtered out";
  PICKSURFCAND(s, 0.2f, 1, 1, 1, one, 1);
  EXPECT_EQ(s, a);
}

}  // namespace
