// The chain intersection of two surfaces against OpenCASCADE's
// GeomAPI_IntSS (the same B-spline surfaces), with the (u, v) of every
// point evaluated back onto both surfaces; the sampling grid's end
// intervals and closed seam, and the location of points on a surface.
#include <gtest/gtest.h>

#include <Geom_CylindricalSurface.hxx>
#include <gp_Ax3.hxx>

#include <cstdio>

#include "edit/kernel_messages.h"
#include "geometry/iso_grid.h"
#include "geometry/nurbs_eval.h"
#include "geometry/surf_grid.h"
#include "geometry/surf_surf_isec.h"
#include "geometry/surface_points.h"
#include "geometry/circle_trim.h"
#include "surf_fixture.h"
#include "surf_intersect_fixture.h"

using namespace ssi_fixture;

namespace {

class SurfSurfIsec : public ::testing::Test {
 protected:
  void SetUp() override {
    surf_fixture::reset_line_store();
    clear_kernel_msg_log();
  }
  // SSINTERSECT of a and b as polylines, each (u, v) checked against its point.
  std::vector<Polyline> chains_of(int a, int b, double uv_tol, int window = 0, float u0 = 0, float u1 = 0,
                                  float v0 = 0, float v1 = 0) {
    static float xyz[SSI_MAXPTS + 1][3], uv1[SSI_MAXPTS + 1][2], uv2[SSI_MAXPTS + 1][2];
    int chains = -1, count = -1;
    SSINTERSECT(a, b, uv1, uv2, chains, u0, u1, v0, v1, window, xyz, count);
    std::vector<Polyline> out;
    for (int c = 1; c <= chains; ++c) {
      Polyline l;
      for (int k = SSICHAINEND[c - 1] + 1; k <= SSICHAINEND[c]; ++k) {
        l.push_back({xyz[k][0], xyz[k][1], xyz[k][2]});
        for (int s = 0; s < 2; ++s) {
          float q[3];
          const float(*uv)[2] = s == 0 ? uv1 : uv2;
          SURFPTSUV(s == 0 ? a : b, 1, uv[k][0], uv[k][1], -1, q);
          const double d = dist({q[0], q[1], q[2]}, l.back());
          EXPECT_LT(d, uv_tol) << "chain " << c << " point " << k << " surface " << s + 1;
        }
      }
      out.push_back(l);
    }
    EXPECT_EQ(chains >= 1 ? SSICHAINEND[chains] : 0, count);
    return out;
  }
};

// A cylinder about z of radius r from z = -h to h.
int cylinder_z(float r, float h) {
  float ax[6] = {0, 0, 0, 0, 0, 1};
  float prof[3][3] = {{0, 0, 0}, {r, 0, -h}, {r, 0, h}};
  int s = 0;
  const int i1 = 1, i2 = 2, draw = 0;
  FULLREVSURF(ax, prof, i1, i2, s, draw);
  return s;
}

}  // namespace

TEST_F(SurfSurfIsec, PlaneByPlaneAgreesWithIntSS) {
  const auto p1 = plane_patch(gp_Pnt(0, 0, 0), gp_Vec(10, 0, 0), gp_Vec(0, 10, 0));
  const auto p2 = plane_patch(gp_Pnt(6.5, -1, -5), gp_Vec(0, 12, 0), gp_Vec(-5, 0, 10));  // x + z/2 = 4
  const int a = store(p1), b = store(p2);
  const auto lines = chains_of(a, b, 1e-5);
  ASSERT_EQ(lines.size(), 1u);
  const double h = hausdorff(lines, intss(p1, p2), [](const P3& q) { return q[1] >= 0 && q[1] <= 10; });
  std::printf("plane x plane: %.3g\n", h);
  EXPECT_LT(h, 1e-5);
  // Both ends on the boundary y = 0 and y = 10 of the first plane.
  EXPECT_NEAR(std::min(lines[0].front()[1], lines[0].back()[1]), 0.0, 1e-5);
  EXPECT_NEAR(std::max(lines[0].front()[1], lines[0].back()[1]), 10.0, 1e-5);
  EXPECT_EQ(CURSURF.surf, a);
}

TEST_F(SurfSurfIsec, PlaneByCylinderWithinTheFacetError) {
  const int cyl = cylinder_z(5, 8);
  const auto plane = axis_plane(gp_Pnt(0, 0, 1.3), 2, 10);
  const int pl = store(plane);
  // The (u, v) of each point lies on the cylinder within the sag of its cell.
  const auto lines = chains_of(pl, cyl, 0.06);
  ASSERT_FALSE(lines.empty());
  Handle(Geom_Surface) ref = new Geom_CylindricalSurface(gp_Ax3(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1)), 5);
  const double h = hausdorff(lines, intss(plane, ref));
  std::printf("plane x cylinder: %.4g in %zu chains\n", h, lines.size());
  EXPECT_LT(h, 0.06);
  for (const Polyline& l : lines)
    for (const P3& q : l) EXPECT_NEAR(q[2], 1.3, 1e-4);
}

TEST_F(SurfSurfIsec, ApartWindowAndRefusals) {
  const auto p1 = plane_patch(gp_Pnt(0, 0, 0), gp_Vec(10, 0, 0), gp_Vec(0, 10, 0));
  const auto p2 = plane_patch(gp_Pnt(4, -1, -5), gp_Vec(0, 12, 0), gp_Vec(0, 0, 10));
  const int a = store(p1), b = store(p2);
  const int c = store(plane_patch(gp_Pnt(0, 0, 0.02f), gp_Vec(10, 0, 0), gp_Vec(0, 10, 0)));
  EXPECT_TRUE(chains_of(a, c, 0).empty());  // boxes 0.02 apart
  EXPECT_TRUE(chains_of(a, b, 1e-5, 1, 0.6f, 1, 0, 1).empty());
  const auto w = chains_of(a, b, 1e-5, 1, 0.2f, 0.6f, 0.25f, 0.75f);
  ASSERT_EQ(w.size(), 1u);
  EXPECT_NEAR(std::min(w[0].front()[1], w[0].back()[1]), 2.5, 1e-4);
  EXPECT_FLOAT_EQ(CURSURF.u1, 1.0f);  // the full range again
  // Refusals write nothing.
  static float xyz[SSI_MAXPTS + 1][3], uv[SSI_MAXPTS + 1][2];
  int chains = 77, count = 77;
  const float z = 0;
  const int none = 0, bad = NSURF + 1;
  SSINTERSECT(a, bad, uv, uv, chains, z, z, z, z, none, xyz, count);
  EXPECT_TRUE(kernel_msg_shown(102480));
  SSINTERSECT(a, a, uv, uv, chains, z, z, z, z, none, xyz, count);
  EXPECT_TRUE(kernel_msg_shown(102478));
  EXPECT_EQ(chains, 77);
  EXPECT_EQ(count, 77);
  // The flange unfolding entry hands back the points alone.
  SURFSURFINT(a, b, xyz, count);
  EXPECT_GE(count, 2);
  EXPECT_NEAR(xyz[1][0], 4.0, 1e-5);
}

TEST_F(SurfSurfIsec, GridEndIntervalsAndClosedSeam) {
  const int cyl = cylinder_z(5, 8);
  LOADCURSURF(cyl);
  static float x[GRIDROWS * GRIDROWS], y[GRIDROWS * GRIDROWS], z[GRIDROWS * GRIDROWS];
  float us[GRIDROWS], vs[GRIDROWS];
  int m = 0, n = 0;
  const int colour = -1, lists = 0;
  SURFGRIDPTS(cyl, m, n, colour, x, y, z, lists, us, vs);
  ASSERT_GE(m, 20);  // closed in u: twice the count, at least 20
  ASSERT_GE(n, 1);
  const bool closed_u = CURSURF.closed_u == 1;
  ASSERT_TRUE(closed_u);
  EXPECT_EQ(us[m], us[0]);  // the seam value is the range start
  for (int j = 0; j <= n; ++j) {
    EXPECT_EQ(x[j * GRIDROWS + m], x[j * GRIDROWS]);
    EXPECT_EQ(y[j * GRIDROWS + m], y[j * GRIDROWS]);
  }
  // The first and last intervals of a cubic direction are 0.7 of the others.
  const float h = us[2] - us[1];
  EXPECT_NEAR(us[1] - us[0], 0.7f * h, 1e-5);
  EXPECT_NEAR(us[m - 1] + 0.7f * h, CURSURF.u1, 1e-5);
  // The points are those of the surface at the listed parameters.
  for (int i : {0, 3, m - 1})
    for (int j : {0, n}) {
      float q[3];
      SURFPTSUV(cyl, 1, us[i], vs[j], -1, q);
      EXPECT_NEAR(q[0], x[j * GRIDROWS + i], 1e-4);
      EXPECT_NEAR(q[2], z[j * GRIDROWS + i], 1e-4);
    }
}

TEST_F(SurfSurfIsec, LocateOnSurfaceNearsThePointOutsideHoles) {
  const int cyl = cylinder_z(5, 8);
  LOADCURSURF(cyl);
  float uv[2], pt[3], on[3];
  int notfound = -1;
  // A point of the surface is found within 0.005 on a grid line of the last pass.
  SURFPTSUV(cyl, 1, 1.3f, 0.37f, -1, on);
  LOCATEONSURF(0, 0, cyl, pt, uv, notfound, on, 1);
  ASSERT_EQ(notfound, 0);
  EXPECT_LT(dist({pt[0], pt[1], pt[2]}, {on[0], on[1], on[2]}), 0.005);
  EXPECT_FLOAT_EQ(CURSURF.umin, 0.0f);  // the window is put back
  // A point off the surface: as near as the surface allows.
  const float off[3] = {8, 1, 2};
  LOCATEONSURF(0, 0, cyl, pt, uv, notfound, off, 1);
  ASSERT_EQ(notfound, 0);
  EXPECT_NEAR(std::hypot(pt[0], pt[1]), 5.0, 0.05);
  EXPECT_NEAR(dist({pt[0], pt[1], pt[2]}, {off[0], off[1], off[2]}), std::hypot(8.0, 1.0) - 5.0, 0.02);
  // Over a hole of a trimmed patch the point lands beside the hole.
  const auto patch = plane_patch(gp_Pnt(0, 0, 0), gp_Vec(10, 0, 0), gp_Vec(0, 10, 0));
  const int holed = store(patch, {{gp_Pnt2d(0, 0), gp_Pnt2d(1, 0), gp_Pnt2d(1, 1), gp_Pnt2d(0, 1), gp_Pnt2d(0, 0)},
                                  {gp_Pnt2d(0.3, 0.3), gp_Pnt2d(0.3, 0.7), gp_Pnt2d(0.7, 0.7), gp_Pnt2d(0.7, 0.3),
                                   gp_Pnt2d(0.3, 0.3)}});
  LOADCURSURF(holed);
  const float above[3] = {4.5f, 5.2f, 1};
  LOCATEONSURF(0, 0, holed, pt, uv, notfound, above, 1);
  ASSERT_EQ(notfound, 0);
  EXPECT_TRUE(uv[0] <= 0.3f + 1e-4f || uv[0] >= 0.7f - 1e-4f || uv[1] <= 0.3f + 1e-4f || uv[1] >= 0.7f - 1e-4f)
      << uv[0] << " " << uv[1];
  EXPECT_NEAR(pt[0], 3.0, 0.2);  // the nearest edge of the hole
  // An empty surface number finds nothing.
  LOCATEONSURF(0, 0, 0, pt, uv, notfound, above, 1);
  EXPECT_EQ(notfound, 1);
}
