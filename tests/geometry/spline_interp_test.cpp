#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "curve_oracle.h"
#include "geometry/spline_interp.h"

namespace {

using curve_oracle::P3;

// Point of the float cubic (control points P, knots K, degree 3) at u by
// de Boor in double: a plain evaluator of the test's own.
P3 eval_cubic(const float (*P)[3], const float* K, int count, double u) {
  int s = 3;
  while (s < count - 1 && u >= K[s + 1]) ++s;
  double d[4][3];
  for (int j = 0; j < 4; ++j)
    for (int c = 0; c < 3; ++c) d[j][c] = P[s - 3 + j][c];
  for (int r = 1; r <= 3; ++r)
    for (int j = 3; j >= r; --j) {
      const int i = s - 3 + j;
      const double a = (u - K[i]) / (K[i + 4 - r] - K[i]);
      for (int c = 0; c < 3; ++c) d[j][c] = (1 - a) * d[j - 1][c] + a * d[j][c];
    }
  return {d[3][0], d[3][1], d[3][2]};
}

// n points of three floats.
struct Pts {
  std::vector<float> buf;
  explicit Pts(int n) : buf(3 * size_t(n), 0.0f) {}
  float (*data())[3] { return reinterpret_cast<float(*)[3]>(buf.data()); }
  float* operator[](size_t k) { return &buf[3 * k]; }
};

Pts to_float(const std::vector<P3>& q) {
  Pts f(int(q.size()));
  for (size_t k = 0; k < q.size(); ++k) f[k][0] = float(q[k].x), f[k][1] = float(q[k].y), f[k][2] = float(q[k].z);
  return f;
}

std::vector<P3> wiggle(int n) {
  std::vector<P3> q;
  for (int k = 0; k < n; ++k)
    q.push_back({3.0 * k + 0.4 * std::sin(1.7 * k), 2 * std::cos(0.9 * k), 0.5 * k * k / n});
  return q;
}

TEST(SplineInterp, OpenCurveMatchesBesselInterpolation) {
  for (int N : {3, 4, 9, 30}) {
    const std::vector<P3> q = wiggle(N);
    Pts Q = to_float(q);
    std::vector<float> knots(static_cast<size_t>(N + 6));
    Pts P(N + 2);
    int status = -1, count = 0, degree = 0;
    const int closed = 0;
    interpolate_cubic_spline(Q.data(), N, knots.data(), P.data(), status, closed, count, degree);
    ASSERT_EQ(status, 0) << N;
    EXPECT_EQ(count, N + 2);
    EXPECT_EQ(degree, 3);
    // Knots: chord-length parameters with fourfold ends.
    std::vector<double> t(static_cast<size_t>(N));
    t[0] = 0;
    for (int k = 1; k < N; ++k) {
      const P3 &a = q[size_t(k - 1)], &b = q[size_t(k)];
      t[size_t(k)] = t[size_t(k - 1)] + std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
    }
    for (int k = 0; k < N; ++k) EXPECT_NEAR(knots[size_t(k + 3)], t[size_t(k)], 1e-5 * t.back());
    EXPECT_EQ(knots[0], knots[3]);
    EXPECT_EQ(knots[size_t(N + 5)], knots[size_t(N + 2)]);
    Handle(Geom_BSplineCurve) ref = curve_oracle::bessel(q, t);
    const double scale = 3.0 * N;
    for (int s = 0; s <= 100; ++s) {
      const double u = t.back() * s / 100.0;
      const P3 a = eval_cubic(P.data(), knots.data(), count, u);
      const gp_Pnt b = ref->Value(u);
      EXPECT_NEAR(a.x, b.X(), 2e-5 * scale) << N << " " << u;
      EXPECT_NEAR(a.y, b.Y(), 2e-5 * scale);
      EXPECT_NEAR(a.z, b.Z(), 2e-5 * scale);
    }
    // The same system with the caller's parameters.
    std::vector<float> tf(static_cast<size_t>(N));
    for (int k = 0; k < N; ++k) tf[size_t(k)] = knots[size_t(k + 3)];
    Pts P2(N + 2);
    int c2 = 0, d2 = 0, st2 = -1;
    interp_cubic_bspl_curve(Q.data(), N, tf.data(), P2.data(), c2, d2, st2);
    ASSERT_EQ(st2, 0);
    for (int k = 0; k < N + 2; ++k)
      for (int c = 0; c < 3; ++c) EXPECT_FLOAT_EQ(P2[size_t(k)][c], P[size_t(k)][c]);
  }
}

TEST(SplineInterp, ClosedCurveMatchesPeriodicInterpolation) {
  // A closed square of 5 points and a wavy closed loop.
  std::vector<std::vector<P3>> cases = {{{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}, {0, 0, 0}}};
  std::vector<P3> loop;
  for (int k = 0; k < 12; ++k) {
    const double a = 2 * M_PI * k / 12;
    loop.push_back({5 * std::cos(a), 3 * std::sin(a), 0.3 * std::sin(3 * a)});
  }
  loop.push_back(loop[0]);
  cases.push_back(loop);
  for (const auto& q : cases) {
    const int N = int(q.size()), n = N - 1;
    Pts Q = to_float(q);
    std::vector<float> knots(static_cast<size_t>(N + 6));
    Pts P(N + 2);
    int status = -1, count = 0, degree = 0;
    const int closed = 1;
    interpolate_cubic_spline(Q.data(), N, knots.data(), P.data(), status, closed, count, degree);
    ASSERT_EQ(status, 0);
    ASSERT_EQ(count, N + 2);
    // The last three control points repeat the first three.
    for (int k = 0; k < 3; ++k)
      for (int c = 0; c < 3; ++c) EXPECT_EQ(P[size_t(n + k)][c], P[size_t(k)][c]);
    std::vector<double> t(static_cast<size_t>(N));
    for (int k = 0; k < N; ++k) t[size_t(k)] = knots[size_t(k + 3)];
    std::vector<P3> distinct(q.begin(), q.end() - 1);
    Handle(Geom_BSplineCurve) ref = curve_oracle::periodic(distinct, t);
    for (int s = 0; s <= 60; ++s) {
      const double u = t.back() * s / 60.0;
      const P3 a = eval_cubic(P.data(), knots.data(), count, u);
      const gp_Pnt b = ref->Value(u);
      EXPECT_NEAR(a.x, b.X(), 1e-4 * 5) << u;
      EXPECT_NEAR(a.y, b.Y(), 1e-4 * 5);
      EXPECT_NEAR(a.z, b.Z(), 1e-4 * 5);
    }
    for (int k = 0; k < n; ++k) {  // through every corner
      const P3 a = eval_cubic(P.data(), knots.data(), count, t[size_t(k)]);
      EXPECT_NEAR(a.x, q[size_t(k)].x, 1e-4);
      EXPECT_NEAR(a.y, q[size_t(k)].y, 1e-4);
    }
  }
}

TEST(SplineInterp, SpecialCountsAndFailures) {
  float knots[2000];
  static float P[1600][3];
  int status = -1, count = 0, degree = 0, closed = 1;
  // Two points: a degree-1 segment with knots 0 0 1 1.
  const float two[2][3] = {{0, 0, 0}, {10, 0, 0}};
  interpolate_cubic_spline(two, 2, knots, P, status, closed, count, degree);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(degree, 1);
  EXPECT_EQ(knots[2], 1.0f);
  EXPECT_EQ(P[1][0], 10.0f);
  interpolate_cubic_spline(two, 1, knots, P, status, closed, count, degree);
  EXPECT_EQ(status, 1);
  // Three points asked closed are interpolated open.
  const float three[3][3] = {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}};
  interpolate_cubic_spline(three, 3, knots, P, status, closed, count, degree);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(P[0][0], 0.0f);
  EXPECT_EQ(P[4][0], 2.0f);
  // Duplicate consecutive points.
  const float dup[4][3] = {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {2, 1, 0}};
  closed = 0;
  interpolate_cubic_spline(dup, 4, knots, P, status, closed, count, degree);
  EXPECT_EQ(status, 1);
  // Collinear points give collinear control points.
  const float line[5][3] = {{0, 0, 0}, {1, 1, 1}, {3, 3, 3}, {3.5f, 3.5f, 3.5f}, {7, 7, 7}};
  interpolate_cubic_spline(line, 5, knots, P, status, closed, count, degree);
  ASSERT_EQ(status, 0);
  for (int k = 0; k < 7; ++k) {
    EXPECT_NEAR(P[k][1], P[k][0], 1e-5);
    EXPECT_NEAR(P[k][2], P[k][0], 1e-5);
  }
  // At most 1498 points fit the work arrays; more are refused.
  static float many[1500][3];
  for (int k = 0; k < 1500; ++k) many[k][0] = float(k), many[k][1] = float(k % 7), many[k][2] = 0;
  interpolate_cubic_spline(many, 1498, knots, P, status, closed, count, degree);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(count, 1500);
  interpolate_cubic_spline(many, 1499, knots, P, status, closed, count, degree);
  EXPECT_EQ(status, 1);
  float u[1500];
  for (int k = 0; k < 1500; ++k) u[k] = float(k);
  interp_cubic_bspl_curve(many, 1499, u, P, count, degree, status);
  EXPECT_EQ(status, 1);
  interp_cubic_bspl_curve(many, 1, u, P, count, degree, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(P[1][0], 0.0f);
}

}  // namespace
