#include <gtest/gtest.h>

#include <GeomAPI_ProjectPointOnSurf.hxx>

#include <cmath>
#include <vector>

#include "geometry/projection.h"
#include "surf_fixture.h"

namespace {

class SurfProjection : public ::testing::Test {
 protected:
  void SetUp() override {
    surf_fixture::reset_store();
    f = surf_fixture::wavy(6, 5, 3, 3, true);
    s = surf_fixture::store(f);
    ASSERT_GE(s, 1);
    LOADCURSURF(s);
    ref = surf_fixture::occ(f);
  }
  surf_fixture::Surf f;
  int s = 0;
  Handle(Geom_BSplineSurface) ref;
};

float dist(const float* a, const float* b) {
  return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

TEST_F(SurfProjection, NearestPointsMatchOpenCascade) {
  std::vector<float> pts;
  for (int k = 0; k < 25; ++k) {
    const double u = 0.03 + 0.94 * ((k * 7) % 25) / 24.0, v = 0.05 + 0.9 * (k % 5) / 4.0;
    gp_Pnt p;
    gp_Vec du, dv;
    ref->D1(u, v, p, du, dv);
    const gp_Vec nrm = (du ^ dv).Normalized();
    const double h = 0.4 * std::sin(k * 1.7);  // above and below the surface
    pts.insert(pts.end(), {float(p.X() + h * nrm.X()), float(p.Y() + h * nrm.Y()), float(p.Z() + h * nrm.Z())});
  }
  const int n = int(pts.size() / 3);
  std::vector<float> u(size_t(n), -1.0f), v(size_t(n), -1.0f), uv(2 * size_t(n)), out(3 * size_t(n));
  int flag = -1;
  sample_surf_start_params(s, 0, 1, 0, 1, pts.data(), u.data(), v.data(), n, flag);
  ASSERT_EQ(flag, 0);
  for (int k = 0; k < n; ++k) uv[2 * size_t(k)] = u[size_t(k)], uv[2 * size_t(k) + 1] = v[size_t(k)];
  project_pts_on_surf(s, pts.data(), uv.data(), u.data(), v.data(), out.data(), n, flag);
  ASSERT_EQ(flag, 0);
  for (int k = 0; k < n; ++k) {
    const float* p = &pts[3 * size_t(k)];
    GeomAPI_ProjectPointOnSurf proj(gp_Pnt(p[0], p[1], p[2]), ref);
    ASSERT_GT(proj.NbPoints(), 0);
    const double best = proj.LowerDistance();
    EXPECT_LE(dist(p, &out[3 * size_t(k)]), best + 0.004) << k;
    // The point returned lies on the surface at the parameters returned.
    const gp_Pnt at = ref->Value(u[size_t(k)], v[size_t(k)]);
    EXPECT_NEAR(at.X(), out[3 * size_t(k)], 1e-3) << k;
    EXPECT_NEAR(at.Z(), out[3 * size_t(k) + 2], 1e-3) << k;
  }
}

TEST_F(SurfProjection, OnSurfaceClampedAndRefused) {
  // A point on the surface keeps its own parameters.
  const gp_Pnt on = ref->Value(0.3, 0.6);
  const float p[3] = {float(on.X()), float(on.Y()), float(on.Z())};
  const float start[2] = {0.3f, 0.6f};
  float u = 0, v = 0, out[3] = {0, 0, 0};
  int flag = -1;
  project_pts_on_surf(s, p, start, &u, &v, out, 1, flag);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(u, 0.3f);
  EXPECT_EQ(v, 0.6f);
  // Far beyond the u end of the range: clamped to it.
  const float far[3] = {40, 4, 0};
  const float start2[2] = {0.9f, 0.5f};
  project_pts_on_surf(s, far, start2, &u, &v, out, 1, flag);
  EXPECT_EQ(u, CURSURF.umax);
  // Surface number 0: flag 1, the outputs are the start parameters.
  project_pts_on_surf(0, far, start, &u, &v, out, 1, flag);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(u, 0.3f);
  sample_surf_start_params(0, 0, 1, 0, 1, far, &u, &v, 1, flag);
  EXPECT_EQ(flag, 1);
  // Not the current surface: no evaluation record.
  EXPECT_EQ(create_surf_eval(s + 1), nullptr);
}

TEST_F(SurfProjection, SamplesAtCellCentres) {
  const gp_Pnt q = ref->Value(0.075, 0.475);
  const float p[3] = {float(q.X()), float(q.Y()), float(q.Z())};
  float u = -1, v = -1;
  int flag = -1;
  sample_surf_start_params(s, 0, 1, 0, 1, p, &u, &v, 1, flag);
  ASSERT_EQ(flag, 0);
  EXPECT_FLOAT_EQ(u, 0.075f);
  EXPECT_FLOAT_EQ(v, 0.475f);
}

}  // namespace
