// Surfaces of revolution as stored in the surface pools, judged against
// OpenCASCADE's surface of revolution of the same profile; the arc counts
// by angle, the closure codes, profile points on the axis, the chaining of
// profile lines, and the command on scripted choices (a full turn gives
// two surfaces; cancels change nothing).
#include <gtest/gtest.h>

#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_SurfaceOfRevolution.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <gp_Ax1.hxx>

#include <array>
#include <cmath>
#include <vector>

#include "edit/edit_kernel.h"
#include "edit/kernel_messages.h"
#include "geometry/revolve_surface.h"
#include "graphics/primitives.h"
#include "kernel_scripts.h"
#include "model/lines.h"
#include "model/store.h"
#include "stored_surface.h"
#include "surf_fixture.h"
#include "value_answers.h"

namespace {

using P = std::array<float, 3>;

surf_fixture::Surf stored(int s) { return stored_surface::read(s); }

Handle(Geom_BSplineCurve) polyline(const std::vector<P>& pts) {
  const int n = int(pts.size());
  TColgp_Array1OfPnt poles(1, n);
  TColStd_Array1OfReal knots(1, n);
  TColStd_Array1OfInteger mult(1, n);
  for (int i = 0; i < n; ++i) {
    poles.SetValue(i + 1, gp_Pnt(pts[size_t(i)][0], pts[size_t(i)][1], pts[size_t(i)][2]));
    knots.SetValue(i + 1, i);
    mult.SetValue(i + 1, i == 0 || i == n - 1 ? 2 : 1);
  }
  return new Geom_BSplineCurve(poles, knots, mult, 1);
}

class Revolve : public ::testing::Test {
 protected:
  void SetUp() override {
    surf_fixture::reset_line_store();
    clear_kernel_msg_log();
  }
  void TearDown() override {
    clear_scripts();
    kvtest::clear_value_answers();
  }
  // Worst distance of the stored surface s from the OCC revolution of the
  // profile about the axis through o along d.
  double worst(int s, const std::vector<P>& profile, gp_Pnt o, gp_Dir d) {
    Handle(Geom_SurfaceOfRevolution) ref = new Geom_SurfaceOfRevolution(polyline(profile), gp_Ax1(o, d));
    Handle(Geom_BSplineSurface) ours = surf_fixture::occ(stored(s));
    double u0, u1, v0, v1, dev = 0;
    ours->Bounds(u0, u1, v0, v1);
    for (int i = 0; i <= 12; ++i)
      for (int j = 0; j <= 12; ++j) {
        GeomAPI_ProjectPointOnSurf proj(ours->Value(u0 + (u1 - u0) * i / 12, v0 + (v1 - v0) * j / 12), ref);
        dev = std::max(dev, proj.NbPoints() ? proj.LowerDistance() : 1e9);
      }
    return dev;
  }
};

TEST_F(Revolve, LiesOnTheSurfaceOfRevolutionWithOneTwoOrThreeArcs) {
  const std::vector<P> profile{{5, 0, 0}, {7, 1, 3}, {6, -1, 8}};
  std::vector<P> buf{P{}};
  buf.insert(buf.end(), profile.begin(), profile.end());
  const float axis[6] = {1, 1, -2, 1, 1, 10};  // along z through (1, 1)
  struct Case {
    float degrees;
    int arcs;
  };
  for (const Case c : {Case{134, 1}, Case{135, 2}, Case{270, 3}, Case{360, 3}}) {
    SCOPED_TRACE(c.degrees);
    int s = 0;
    MAKEREVSURF(axis, reinterpret_cast<float(*)[3]>(buf.data()), 1, 3, s, 0.0f,
                c.degrees * 3.1415927f / 180.0f, 0);
    ASSERT_EQ(s, NSURF);
    const int* h = &SIPOOL.v[SURFREC[s][3]];
    EXPECT_EQ(h[0], 2 * c.arcs);
    EXPECT_EQ(h[1], 2);
    EXPECT_EQ(h[4], c.degrees == 360 ? 12 : 11);
    EXPECT_EQ(SURFREC[s][8], 8 * c.arcs + 1000 * 6);
    EXPECT_EQ(stored_surface::loop_points(s), 2 * (16 * c.arcs + 6) + 1);
    EXPECT_LT(worst(s, profile, gp_Pnt(1, 1, 0), gp_Dir(0, 0, 1)), 1e-5 * 10);
    // Angle 0 lies on the profile.
    EXPECT_EQ(SCPXYZ.v[SURFCPIDX(s, 1, 2)][0], 7.0f);
  }
  const auto s1 = stored(1);
  EXPECT_EQ(s1.ku, (std::vector<double>{0, 0, 0, 1, 1, 1}));
}

TEST_F(Revolve, ClosedProfilesPointsOnTheAxisAndAZeroAxis) {
  // Closed profile: form 13; a point on the axis gives a row of copies.
  std::vector<P> buf{P{}, {0, 0, 0}, {3, 0, 1}, {0, 0, 2}, {0, 0, 0}};
  const float axis[6] = {0, 0, 0, 0, 0, 5};
  int s = 0;
  MAKEREVSURF(axis, reinterpret_cast<float(*)[3]>(buf.data()), 1, 4, s, 0.0f, 1.0f, 0);
  ASSERT_EQ(s, 1);
  EXPECT_EQ(SIPOOL.v[SURFREC[1][3] + 4], 13);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(SCPXYZ.v[SURFCPIDX(1, i, 3)][2], 2.0f);
  // A profile 5 from the axis is a cylinder of radius 5.
  std::vector<P> cyl{P{}, {5, 0, 0}, {5, 0, 4}};
  MAKEREVSURF(axis, reinterpret_cast<float(*)[3]>(cyl.data()), 1, 2, s, 0.0f, 3.1415927f, 0);
  ASSERT_EQ(s, 2);
  const auto c = surf_fixture::occ(stored(2));
  for (int i = 0; i <= 8; ++i) {
    const gp_Pnt q = c->Value(i / 4.0, 2.0);
    EXPECT_NEAR(std::hypot(q.X(), q.Y()), 5.0, 1e-5);
  }
  // A zero axis: message 102461, nothing stored.
  const float zero[6] = {1, 1, 1, 1, 1, 1};
  MAKEREVSURF(zero, reinterpret_cast<float(*)[3]>(cyl.data()), 1, 2, s, 0.0f, 1.0f, 0);
  EXPECT_EQ(s, 0);
  EXPECT_EQ(NSURF, 2);
  EXPECT_TRUE(kernel_msg_shown(102461));
  // A full surface table: message 101013.
  NSURF = SURFCAP;
  MAKEREVSURF(axis, reinterpret_cast<float(*)[3]>(cyl.data()), 1, 2, s, 0.0f, 1.0f, 0);
  EXPECT_EQ(s, 0);
  EXPECT_EQ(NSURF, SURFCAP);
  EXPECT_TRUE(kernel_msg_shown(101013));
}

TEST_F(Revolve, ProfileLinesChainEndToEnd) {
  const std::vector<P> a{{1, 0, 0}, {2, 0, 0}}, b{{3, 0, 1}, {2, 0, 0}}, c{{1, 0, 0}, {0.5f, 0, -1}};
  const int la = add_line(1, 2, &a[0][0], -1), lb = add_line(1, 2, &b[0][0], -1),
            lc = add_line(1, 2, &c[0][0], -1);
  std::vector<P> buf(10);
  auto* p = reinterpret_cast<float(*)[3]>(buf.data());
  int count = 0;
  chain_line_points(p, count, LINEPK, LINEXYZ, la);
  chain_line_points(p, count, LINEPK, LINEXYZ, lb);  // its last point touches: backwards
  chain_line_points(p, count, LINEPK, LINEXYZ, lc);  // at the profile's start: turned round
  ASSERT_EQ(count, 6);
  const std::vector<P> want{{3, 0, 1}, {2, 0, 0}, {2, 0, 0}, {1, 0, 0}, {1, 0, 0}, {0.5f, 0, -1}};
  EXPECT_EQ(std::vector<P>(buf.begin() + 1, buf.begin() + 7), want);
}

TEST_F(Revolve, TheCommandOnScriptedChoices) {
  const std::vector<P> ax{{0, 0, 0}, {0, 0, 10}}, pr{{5, 0, 0}, {5, 0, 10}};
  const int la = add_line(1, 2, &ax[0][0], -1), lp = add_line(1, 2, &pr[0][0], -1);
  // The defaults 0 and 360: two surfaces meeting at 180 degrees.
  script_selections({{la}, {lp}});
  script_menu_answers({1});
  script_value_answers({{1, {0, 0}, {0, 360}}});
  const int maxsid = MAXSID;
  SFREVOLVE();
  ASSERT_EQ(NSURF, 2);
  EXPECT_EQ(SURFREC[1][0], maxsid + 1);
  EXPECT_EQ(SURFREC[2][0], maxsid + 2);
  EXPECT_EQ(SURFREC[2][1], CURPART);
  EXPECT_EQ(SIPOOL.v[SURFREC[1][3]], 4);
  const float* end1 = SCPXYZ.v[SURFCPIDX(1, 5, 1)];
  const float* start2 = SCPXYZ.v[SURFCPIDX(2, 1, 1)];
  EXPECT_NEAR(end1[0], -5.0f, 1e-5);
  EXPECT_NEAR(start2[0], -5.0f, 1e-5);
  EXPECT_EQ(kernel_msg_log().back().number, 100226);
  // Bad angles (start not below end): message 102460, nothing made.
  script_selections({{la}, {lp}});
  script_menu_answers({1});
  script_value_answers({{1, {0, 0}, {90, 45}}});
  SFREVOLVE();
  EXPECT_TRUE(kernel_msg_shown(102460));
  EXPECT_EQ(NSURF, 2);
  // Cancels at the axis, at the profile kind and at the angles.
  script_selections({});
  SFREVOLVE();
  script_selections({{la}});
  script_menu_answers({-1});
  SFREVOLVE();
  script_selections({{la}, {lp}});
  script_menu_answers({1});
  script_value_answers({{3, {0, 0}, {0, 90}}});
  SFREVOLVE();
  EXPECT_EQ(NSURF, 2);
  EXPECT_EQ(IHILITE, 0);
}

}  // namespace
