#include <gtest/gtest.h>

#include <gp_Ax1.hxx>
#include <gp_Trsf.hxx>

#include <array>
#include <cmath>
#include <vector>

#include "geometry/sweep.h"

namespace {

using Pts = std::vector<std::array<float, 3>>;

struct Pool {
  std::vector<float> buf;
  int used = 0;
  explicit Pool(int cap) : buf(3 * size_t(cap), -99.0f) {}
  float (*data())[3] { return reinterpret_cast<float(*)[3]>(buf.data()); }
  const float* at(int k) const { return &buf[3 * size_t(k)]; }
  int cap() const { return int(buf.size() / 3); }
};

void sweep(const Pts& S, const Pts& T, Pool& pool, int mode, int closed, int is_net, int& err) {
  const int ns = int(S.size()), nt = int(T.size()), cap = pool.cap();
  sweep_section_net(reinterpret_cast<const float(*)[3]>(S.data()), ns,
                    reinterpret_cast<const float(*)[3]>(T.data()), nt, pool.used, pool.data(), 0,
                    closed, mode, err, cap, is_net);
}

const Pts kSection = {{0, -1, 0}, {0, 0, 0.5f}, {0, 1, 0}};

TEST(SectionSweep, RotationAgainstOpenCascade) {
  const float origin[3] = {1, 2, 3}, e1[3] = {0, 0, 1}, e2[3] = {1, 0, 0}, e3[3] = {0, 1, 0};
  Pts p = {{4, 2, 3}, {1, 5, 7}, {-2, 0, 1}};
  for (int axis : {1, 2, 3}) {
    Pts q = p;
    rotate_pts_about_axis(reinterpret_cast<float(*)[3]>(q.data()), 3, 0.6, origin, e1, e2, e3, axis);
    const float* e = axis == 1 ? e1 : axis == 2 ? e2 : e3;
    gp_Trsf t;
    t.SetRotation(gp_Ax1(gp_Pnt(1, 2, 3), gp_Dir(e[0], e[1], e[2])), 0.6);
    for (size_t k = 0; k < p.size(); ++k) {
      gp_Pnt w(p[k][0], p[k][1], p[k][2]);
      w.Transform(t);
      EXPECT_NEAR(q[k][0], w.X(), 1e-5) << axis;
      EXPECT_NEAR(q[k][1], w.Y(), 1e-5) << axis;
      EXPECT_NEAR(q[k][2], w.Z(), 1e-5) << axis;
    }
  }
}

TEST(SectionSweep, StraightPathTranslatesInBothModes) {
  const Pts T = {{0, 0, 0}, {2, 0, 0}, {5, 0, 0}, {9, 0, 0}};
  for (int mode : {1, 2}) {
    Pool pool(40);
    pool.used = 3;  // appended after what the pool holds
    int err = -1;
    sweep(kSection, T, pool, mode, 0, 0, err);
    ASSERT_EQ(err, 0);
    EXPECT_EQ(pool.used, 3 + 12);
    EXPECT_EQ(pool.at(2)[0], -99.0f);
    for (int k = 0; k < 4; ++k)
      for (int i = 0; i < 3; ++i)
        for (int c = 0; c < 3; ++c)
          EXPECT_FLOAT_EQ(pool.at(3 + 3 * k + i)[c], kSection[size_t(i)][c] + T[size_t(k)][c]) << mode;
  }
}

TEST(SectionSweep, CornerTurnsTheSection) {
  // Along x, a 90-degree turn to y at (10, 0, 0).
  const Pts T = {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}, {10, 5, 0}, {10, 10, 0}};
  Pool pool(100);
  int err = -1;
  sweep(kSection, T, pool, 2, 0, 0, err);
  ASSERT_EQ(err, 0);
  ASSERT_EQ(pool.used, 15);
  // The section turned by 90 degrees about z at the corner: (0, -1, 0)
  // relative to the path becomes (1, 0, 0).
  const float* a = pool.at(3 * 2);
  EXPECT_NEAR(a[0], 11, 1e-5);
  EXPECT_NEAR(a[1], 0, 1e-5);
  const float* top = pool.at(3 * 2 + 1);
  EXPECT_NEAR(top[2], 0.5f, 1e-5);
  // Beyond the corner it is only carried along.
  const float* b = pool.at(3 * 3);
  EXPECT_NEAR(b[0], 11, 1e-4);
  EXPECT_NEAR(b[1], 5, 1e-4);
}

TEST(SectionSweep, SBendKeepsOrientationAndShortSegmentsTranslate) {
  const Pts T = {{0, 0, 0}, {5, 0, 0}, {5.0002f, 0, 0}, {10, 3, 0}, {15, 3, 0}, {20, 0, 0}};
  Pool pool(100);
  int err = -1;
  sweep(kSection, T, pool, 2, 0, 0, err);
  ASSERT_EQ(err, 0);
  // Every section stays a rigid copy (its width 2) in the plane of the
  // path's normal, with its apex up.
  for (int k = 0; k < int(T.size()); ++k) {
    const float* l = pool.at(3 * k);
    const float* r = pool.at(3 * k + 2);
    EXPECT_NEAR(std::hypot(l[0] - r[0], l[1] - r[1]), 2.0, 1e-4) << k;
    EXPECT_NEAR(pool.at(3 * k + 1)[2], 0.5f, 1e-4) << k;
  }
  // The short segment only moved the section.
  EXPECT_NEAR(pool.at(3 * 2)[0] - pool.at(3 * 1)[0], 0.0002f, 1e-5);
}

TEST(SectionSweep, ClosedPaths) {
  // Raw closed path: the last section is the section itself.
  const Pts ring = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 0}};
  Pool pool(100);
  int err = -1;
  sweep(kSection, ring, pool, 2, 1, 0, err);
  ASSERT_EQ(err, 0);
  for (int i = 0; i < 3; ++i)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(pool.at(12 + i)[c], kSection[size_t(i)][c]);
  // A periodic control polygon (last three repeat the first three): the
  // net's last three sections repeat its first three.
  Pts net = {{0, 0, 0}, {10, 0, 0}, {12, 8, 0}, {4, 12, 0}, {-3, 6, 0}, {0, 0, 0}, {10, 0, 0}, {12, 8, 0}};
  Pool p2(100);
  sweep(kSection, net, p2, 2, 1, 1, err);
  ASSERT_EQ(err, 0);
  const int nt = int(net.size());
  for (int k = 0; k < 3; ++k)
    for (int i = 0; i < 3; ++i)
      for (int c = 0; c < 3; ++c)
        EXPECT_EQ(p2.at(3 * (nt - 3 + k) + i)[c], p2.at(3 * k + i)[c]) << k << " " << i;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(p2.at(3 + i)[1], kSection[size_t(i)][1]);  // slot 1 holds S
}

TEST(SectionSweep, Refusals) {
  const Pts T = {{0, 0, 0}, {1, 0, 0}};
  Pool pool(5);
  int err = 0;
  sweep(kSection, T, pool, 1, 0, 0, err);  // 6 points do not fit in 5
  EXPECT_EQ(err, 1);
  EXPECT_EQ(pool.used, 0);
  EXPECT_EQ(pool.at(0)[0], -99.0f);
  Pool big(5000);
  sweep(Pts(1, {0, 0, 0}), T, big, 1, 0, 0, err);
  EXPECT_EQ(err, 1);
  sweep(kSection, Pts(1, {0, 0, 0}), big, 1, 0, 0, err);
  EXPECT_EQ(err, 1);
  // More than 1000 section points exceed the working copy.
  Pts wide(1001, {0, 0, 0});
  for (size_t k = 0; k < wide.size(); ++k) wide[k][1] = float(k);
  sweep(wide, T, big, 2, 0, 0, err);
  EXPECT_EQ(err, 1);
  Pts ok(1000, {0, 0, 0});
  for (size_t k = 0; k < ok.size(); ++k) ok[k][1] = float(k);
  sweep(ok, T, big, 2, 0, 0, err);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(big.used, 2000);
}

}  // namespace
