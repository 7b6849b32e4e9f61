// The sweep surface command on scripted choices: a section swept along a
// straight path lies on OpenCASCADE's linear extrusion of the fitted
// section, turning with the path gives the same net there, and the undo
// takes back only the last surface made.
#include <gtest/gtest.h>

#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_SurfaceOfLinearExtrusion.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>

#include <array>
#include <vector>

#include "edit/edit_kernel.h"
#include "edit/kernel_messages.h"
#include "graphics/primitives.h"
#include "kernel_scripts.h"
#include "model/lines.h"
#include "model/store.h"
#include "stored_surface.h"
#include "surf_fixture.h"

namespace {

using P = std::array<float, 3>;

class Sweep : public ::testing::Test {
 protected:
  void SetUp() override {
    surf_fixture::reset_line_store();
    const std::vector<P> s{{0, 0, 0}, {1, 1, 0}, {2, 0.5f, 0}, {3, 1.5f, 0}, {4, 0, 0}};
    const std::vector<P> p{{0, 0, 0}, {0, 0, 10}};
    section_ = add_line(1, int(s.size()), &s[0][0], -1);
    path_ = add_line(1, int(p.size()), &p[0][0], -1);
    clear_kernel_msg_log();
  }
  void TearDown() override { clear_scripts(); }
  // One run making one surface: kind item, one line each.
  void run(int kind_item, std::vector<int> more_menu = {}) {
    std::vector<int> menu{kind_item, 1, 1};
    menu.insert(menu.end(), more_menu.begin(), more_menu.end());
    menu.push_back(-1);
    script_menu_answers(menu);
    script_selections({{section_}, {path_}});
    SFSWEEP();
  }
  int section_ = 0, path_ = 0;
};

TEST_F(Sweep, StraightPathIsALinearExtrusionOfTheFittedSection) {
  run(1);  // turning with the path
  run(2);  // translation
  ASSERT_EQ(NSURF, 2);
  EXPECT_EQ(SURFREC[2][0], SURFREC[1][0] + 1);
  EXPECT_EQ(SURFREC[1][1], CURPART);
  const auto a = stored_surface::read(1), b = stored_surface::read(2);
  EXPECT_EQ(a.x, b.x);
  EXPECT_EQ(a.y, b.y);
  EXPECT_EQ(a.z, b.z);
  EXPECT_EQ(SIPOOL.v[SURFREC[1][3] + 4], 1);
  EXPECT_EQ(a.nv, 2);
  EXPECT_EQ(a.pv, 1);
  // The section curve as OpenCASCADE sees it: the first row of the net on
  // the u knots; extruded along z.
  std::vector<double> val;
  std::vector<int> mult;
  surf_fixture::split_knots(a.ku, val, mult);
  TColgp_Array1OfPnt poles(1, a.nu);
  for (int i = 0; i < a.nu; ++i) {
    const size_t k = size_t(i * a.nv);
    poles.SetValue(i + 1, gp_Pnt(a.x[k], a.y[k], a.z[k]));
  }
  TColStd_Array1OfReal kv(1, int(val.size()));
  TColStd_Array1OfInteger km(1, int(val.size()));
  for (size_t k = 0; k < val.size(); ++k) kv.SetValue(int(k) + 1, val[k]), km.SetValue(int(k) + 1, mult[k]);
  Handle(Geom_BSplineCurve) curve = new Geom_BSplineCurve(poles, kv, km, a.pu);
  Handle(Geom_SurfaceOfLinearExtrusion) ref = new Geom_SurfaceOfLinearExtrusion(curve, gp_Dir(0, 0, 1));
  Handle(Geom_BSplineSurface) ours = surf_fixture::occ(a);
  double u0, u1, v0, v1, worst = 0;
  ours->Bounds(u0, u1, v0, v1);
  for (int i = 0; i <= 10; ++i)
    for (int j = 0; j <= 10; ++j) {
      GeomAPI_ProjectPointOnSurf proj(ours->Value(u0 + (u1 - u0) * i / 10, v0 + (v1 - v0) * j / 10), ref);
      worst = std::max(worst, proj.NbPoints() ? proj.LowerDistance() : 1e9);
    }
  EXPECT_LT(worst, 1e-5);
  // The fitted section passes through the section's points.
  for (const P& p : std::vector<P>{{0, 0, 0}, {2, 0.5f, 0}, {4, 0, 0}}) {
    GeomAPI_ProjectPointOnSurf proj(gp_Pnt(p[0], p[1], p[2]), ours);
    EXPECT_LT(proj.LowerDistance(), 1e-4);
  }
  // The outline: 2 (a + b) - 3 points.
  const int na = std::min(3 * std::max(a.nu - 1, 5), 100), nb = 15;
  EXPECT_EQ(stored_surface::loop_points(1), 2 * (na + nb) - 3);
}

TEST_F(Sweep, UndoTakesBackTheLastSurfaceOnly) {
  // Two pairs in one run, then undo, then undo again.
  script_menu_answers({2, 1, 1, 1, 1, 3, 3, -1});
  script_selections({{section_}, {path_}, {section_}, {path_}});
  SFSWEEP();
  EXPECT_EQ(NSURF, 1);
  EXPECT_EQ(SURFREC[2][1], 0);
  EXPECT_TRUE(kernel_msg_shown(101847));
  EXPECT_EQ(kernel_msg_log().back().number, 100226);
  // Cancelled at the kind menu: nothing.
  script_menu_answers({-1});
  SFSWEEP();
  EXPECT_EQ(NSURF, 1);
  EXPECT_EQ(IHILITE, 0);
}

}  // namespace
