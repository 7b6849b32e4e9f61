// Local frames against OpenCASCADE: TRANSLCS mode 1 must give the
// coordinates that gp_Trsf::SetTransformation(gp_Ax3(o, z, x)) gives.
#include <gtest/gtest.h>

#include <gp_Ax3.hxx>
#include <gp_Pnt.hxx>
#include <gp_Trsf.hxx>

#include <cmath>
#include <random>

#include "edit/local_frames.h"

namespace {

struct Frame {
  float x[3], y[3], z[3], o[3];
};

void normalise(float* v) {
  float n = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  for (int k = 0; k < 3; ++k) v[k] /= n;
}

gp_Pnt occt_local(const Frame& f, const float* p) {
  gp_Ax3 ax(gp_Pnt(f.o[0], f.o[1], f.o[2]), gp_Dir(f.z[0], f.z[1], f.z[2]),
            gp_Dir(f.x[0], f.x[1], f.x[2]));
  gp_Trsf t;
  t.SetTransformation(ax);
  return gp_Pnt(p[0], p[1], p[2]).Transformed(t);
}

void expect_near3(const float* a, double x, double y, double z, double tol) {
  EXPECT_NEAR(a[0], x, tol);
  EXPECT_NEAR(a[1], y, tol);
  EXPECT_NEAR(a[2], z, tol);
}

TEST(LocalFrames, AgreesWithOpenCascadeOnRandomFrames) {
  std::mt19937 rng(20240611);
  std::uniform_real_distribution<float> u(-1.0f, 1.0f), c(-500.0f, 500.0f);
  int checked = 0;
  for (int trial = 0; trial < 2000; ++trial) {
    Frame f{};
    for (int k = 0; k < 3; ++k) {
      f.z[k] = u(rng);
      f.x[k] = u(rng);  // generally not perpendicular to z
      f.o[k] = c(rng);
    }
    if (trial % 10 == 0) f.z[0] = 1, f.z[1] = f.z[2] = 0;  // z along global x
    if (trial % 10 == 1) f.z[0] = -1, f.z[1] = f.z[2] = 0;
    normalise(f.z);
    float dot = f.x[0] * f.z[0] + f.x[1] * f.z[1] + f.x[2] * f.z[2];
    float xn = std::sqrt(f.x[0] * f.x[0] + f.x[1] * f.x[1] + f.x[2] * f.x[2]);
    if (xn < 0.05f || std::fabs(dot) > 0.98f * xn) continue;  // OCCT needs x off z
    float p[3] = {c(rng), c(rng), c(rng)}, q[3] = {p[0], p[1], p[2]};
    gp_Pnt expect = occt_local(f, p);
    TRANSLCS(1, q, f.x, f.y, f.z, f.o);
    expect_near3(q, expect.X(), expect.Y(), expect.Z(), 2e-3);
    // Back again.
    TRANSLCS(2, q, f.x, f.y, f.z, f.o);
    expect_near3(q, p[0], p[1], p[2], 2e-3);
    ++checked;
  }
  EXPECT_GT(checked, 1500);
}

TEST(LocalFrames, SpecialFrames) {
  const float o0[3] = {0, 0, 0}, ex[3] = {1, 0, 0}, ey[3] = {0, 1, 0}, ez[3] = {0, 0, 1};
  // The global frame leaves points unchanged in both modes.
  float p[3] = {3.5f, -2.0f, 7.25f};
  for (int mode : {1, 2, 0, 3}) {
    float q[3] = {p[0], p[1], p[2]};
    TRANSLCS(mode, q, ex, ey, ez, o0);
    expect_near3(q, p[0], p[1], p[2], 1e-6);
  }
  // x parallel to z: local x is the first column of the base rotation,
  // which for z = global z is global x.
  float q[3] = {1, 2, 3};
  TRANSLCS(1, q, ez, ey, ez, o0);
  expect_near3(q, 1, 2, 3, 1e-6);
  // z along global x with x = global y: local x = y, local y = z x local x
  // = x cross y... = global z.
  float r[3] = {1, 2, 3};
  TRANSLCS(1, r, ey, ey, ex, o0);
  expect_near3(r, 2, 3, 1, 1e-6);
}

TEST(LocalFrames, MatrixLayoutAndActiveSystem) {
  const float o[3] = {1, 2, 3}, ex[3] = {0, 1, 0}, ez[3] = {0, 0, 1}, unused[3] = {};
  float m[16];
  LCSMATRIX(m, ex, unused, ez, o);
  // Column 4 is (0, 0, 0, 1); row 4 holds -o . axis j.
  EXPECT_FLOAT_EQ(m[12], 0);
  EXPECT_FLOAT_EQ(m[15], 1);
  EXPECT_FLOAT_EQ(m[3], -2);  // M(4,1) = -o . (0,1,0)
  EXPECT_FLOAT_EQ(m[7], 1);   // M(4,2) = -o . (-1,0,0)

  ACTLCS = 0;
  float p[3] = {5, 6, 7};
  TRANSCURLCS(1, p);
  expect_near3(p, 5, 6, 7, 0);
  ACTLCS = 1;
  for (int k = 0; k < 16; ++k) LCSTOLOC[k] = m[k];
  ASSERT_TRUE(invert_matrix4(m, LCSTOGLB));
  TRANSCURLCS(1, p);
  expect_near3(p, 4, -4, 4, 1e-5);
  TRANSCURLCS(2, p);
  expect_near3(p, 5, 6, 7, 1e-5);
  ACTLCS = 0;
  EXPECT_FLOAT_EQ(P2PDIST(o, p), std::sqrt(16.0f * 3));
}

}  // namespace
