#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "curve_oracle.h"
#include "dieface/nurbs_records.h"
#include "geometry/bspline_curve.h"
#include "surf_fixture.h"

namespace {

using curve_oracle::P3;

struct Xyz {
  std::vector<double> x, y, z;
  explicit Xyz(const std::vector<P3>& q) {
    for (const P3& p : q) x.push_back(p.x), y.push_back(p.y), z.push_back(p.z);
  }
  int n() const { return int(x.size()); }
};

struct Curve : NurbsCurve {
  Curve() { init_bspl_curve(this); }
  ~Curve() { free_bspl_curve(this); }
};

P3 eval(const NurbsCurve& c, double t) {
  double p[3] = {0, 0, 0};
  EXPECT_EQ(eval_bspl_curve_pt(&c, t, p), 0) << t;
  return {p[0], p[1], p[2]};
}

std::vector<double> chord_params(const std::vector<P3>& q) {
  std::vector<double> t(1, 0.0);
  for (size_t k = 1; k < q.size(); ++k)
    t.push_back(t.back() + std::sqrt((q[k].x - q[k - 1].x) * (q[k].x - q[k - 1].x) +
                                     (q[k].y - q[k - 1].y) * (q[k].y - q[k - 1].y) +
                                     (q[k].z - q[k - 1].z) * (q[k].z - q[k - 1].z)));
  for (double& v : t) v /= t.back();
  return t;
}

TEST(BsplCurve, PointsOnALine) {
  Xyz d({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
  Curve c;
  ASSERT_EQ(interpolate_cubic_bspl_curve(&c, d.x.data(), d.y.data(), d.z.data(), 4), 1);
  EXPECT_EQ(c.degree, 3);
  ASSERT_EQ(c.n_ctrl, 6);
  ASSERT_EQ(c.n_knots, 10);
  const double want[10] = {0, 0, 0, 0, 1.0 / 3, 2.0 / 3, 1, 1, 1, 1};
  for (int k = 0; k < 10; ++k) EXPECT_NEAR(c.knots[k], want[k], 1e-15);
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(eval(c, k / 3.0).x, double(k), 1e-12);
  EXPECT_EQ(c.polynomial, 1);
  EXPECT_EQ(c.weights, nullptr);
}

TEST(BsplCurve, OpenInterpolationMatchesOpenCascade) {
  std::vector<P3> q;
  for (int k = 0; k < 11; ++k) q.push_back({1.3 * k + std::sin(k), std::cos(0.8 * k) * 4, 0.1 * k * k});
  const std::vector<double> t = chord_params(q);
  Handle(Geom_BSplineCurve) ref = curve_oracle::bessel(q, t);
  Xyz d(q);
  Curve c;
  ASSERT_EQ(interpolate_cubic_bspl_curve(&c, d.x.data(), d.y.data(), d.z.data(), d.n()), 1);
  ASSERT_EQ(c.n_ctrl, 13);
  ASSERT_EQ(ref->NbPoles(), 13);
  for (int i = 0; i < 13; ++i) {
    const gp_Pnt p = ref->Pole(i + 1);
    EXPECT_NEAR(c.ctrl[3 * i], p.X(), 1e-9 * 20) << i;
    EXPECT_NEAR(c.ctrl[3 * i + 1], p.Y(), 1e-9 * 20) << i;
    EXPECT_NEAR(c.ctrl[3 * i + 2], p.Z(), 1e-9 * 20) << i;
  }
  for (int s = 0; s <= 50; ++s) {
    const P3 a = eval(c, s / 50.0);
    const gp_Pnt b = ref->Value(s / 50.0);
    EXPECT_NEAR(a.x, b.X(), 1e-9 * 20);
    EXPECT_NEAR(a.z, b.Z(), 1e-9 * 20);
  }
}

TEST(BsplCurve, ClosedSquareAndLoopMatchPeriodic) {
  const std::vector<P3> square = {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}, {0, 0, 0}};
  std::vector<P3> loop;
  for (int k = 0; k < 9; ++k) {
    const double a = 2 * M_PI * k / 9;
    loop.push_back({6 * std::cos(a), 2.5 * std::sin(a) + 0.3 * std::cos(2 * a), std::sin(a)});
  }
  loop.push_back(loop[0]);
  for (const auto& q : {square, loop}) {
    const int m = int(q.size());
    Xyz d(q);
    Curve c;
    ASSERT_EQ(interpolate_cubic_bspl_curve(&c, d.x.data(), d.y.data(), d.z.data(), m), 0);
    ASSERT_EQ(c.n_ctrl, m + 2);
    for (int k = 0; k < 3; ++k) {  // P0 = P(m-1), Pm = P1, P(m+1) = P2
      EXPECT_DOUBLE_EQ(c.ctrl[k], c.ctrl[3 * (m - 1) + k]);
      EXPECT_DOUBLE_EQ(c.ctrl[3 * m + k], c.ctrl[3 + k]);
      EXPECT_DOUBLE_EQ(c.ctrl[3 * (m + 1) + k], c.ctrl[6 + k]);
    }
    const std::vector<double> t = chord_params(q);
    Handle(Geom_BSplineCurve) ref = curve_oracle::periodic(std::vector<P3>(q.begin(), q.end() - 1), t);
    for (int s = 0; s <= 40; ++s) {
      const P3 a = eval(c, s / 40.0);
      const gp_Pnt b = ref->Value(s / 40.0);
      EXPECT_NEAR(a.x, b.X(), 1e-8) << s;
      EXPECT_NEAR(a.y, b.Y(), 1e-8) << s;
      EXPECT_NEAR(a.z, b.Z(), 1e-8) << s;
    }
    const P3 s0 = eval(c, 0), s1 = eval(c, 1);
    EXPECT_NEAR(s0.x, q[0].x, 1e-9);
    EXPECT_NEAR(s1.y, q[0].y, 1e-9);
  }
}

TEST(BsplCurve, DuplicatesShortInputsAndFailures) {
  Xyz d({{0, 0, 0}, {1, 1, 0}, {1, 1, 0.00005}, {2, 0, 0}, {3, 1, 0}});
  Curve c;
  ASSERT_EQ(interpolate_cubic_bspl_curve(&c, d.x.data(), d.y.data(), d.z.data(), 5), 1);
  EXPECT_EQ(c.n_ctrl, 6);  // interpolated as 4 points
  EXPECT_DOUBLE_EQ(d.x[2], 2.0);  // the caller's arrays are compacted
  EXPECT_DOUBLE_EQ(d.x[3], 3.0);

  // The curve is reset, not freed, by the interpolation: free it first.
  free_bspl_curve(&c);
  Xyz two({{0, 0, 0}, {3, 6, 9}});
  ASSERT_EQ(interpolate_cubic_bspl_curve(&c, two.x.data(), two.y.data(), two.z.data(), 2), 1);
  ASSERT_EQ(c.n_ctrl, 4);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(c.ctrl[3 * i + 1], 2.0 * i, 1e-15);
  EXPECT_EQ(c.knots[3], 0);
  EXPECT_EQ(c.knots[4], 1);
  Xyz one({{5, 5, 5}});
  free_bspl_curve(&c);
  ASSERT_EQ(interpolate_cubic_bspl_curve(&c, one.x.data(), one.y.data(), one.z.data(), 1), 1);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(c.ctrl[i], 5.0);
  free_bspl_curve(&c);
  EXPECT_EQ(interpolate_cubic_bspl_curve(&c, one.x.data(), one.y.data(), one.z.data(), 0), -1);
  EXPECT_EQ(c.n_ctrl, 0);

  // Auxiliary blocks are freed with the curve.
  c.aux = static_cast<void**>(std::malloc(2 * sizeof(void*)));
  c.aux[0] = std::malloc(16);
  c.aux[1] = std::malloc(8);
  c.n_aux = 2;
  free_bspl_curve(&c);
  EXPECT_EQ(c.aux, nullptr);
  free_bspl_curve(nullptr);
  release_nurbs_surf_if_any(nullptr);
}

TEST(BsplCurve, EvaluationRangeEnds) {
  Xyz d({{0, 0, 0}, {1, 2, 0}, {3, 2, 1}, {4, 0, 0}});
  Curve c;
  ASSERT_EQ(interpolate_cubic_bspl_curve(&c, d.x.data(), d.y.data(), d.z.data(), 4), 1);
  double p[3];
  const struct {
    double t;
    int result;
  } cases[] = {{1.0, 0}, {1.0 + 5e-7, 0}, {1.0 + 2e-6, -1}, {-5e-7, 0}, {-2e-6, -1}, {0.5, 0}};
  for (const auto& cs : cases) EXPECT_EQ(eval_bspl_curve_pt(&c, cs.t, p), cs.result) << cs.t;
  ASSERT_EQ(eval_bspl_curve_pt(&c, 1.0, p), 0);
  EXPECT_NEAR(p[0], 4, 1e-12);
  EXPECT_NEAR(p[1], 0, 1e-12);
  Curve empty;
  EXPECT_EQ(eval_bspl_curve_pt(&empty, 0.5, p), -1);
}

TEST(BsplCurve, KnotSnappingToAReference) {
  Xyz r({{0, 0, 0}, {0.5, 0.1, 0}, {1, 0, 0}});
  Curve ref;
  ASSERT_EQ(interpolate_cubic_bspl_curve(&ref, r.x.data(), r.y.data(), r.z.data(), 3), 1);
  // Chord lengths along x only would put the interior knot at 0.50005 or
  // 0.502; the reference knot is 0.5 (y keeps it from being exact).
  ref.knots[4] = 0.5;
  for (const auto& [x1, snapped] : {std::pair{0.50005, true}, std::pair{0.502, false}}) {
    Xyz d({{0, 0, 0}, {x1, 0, 0}, {1, 0, 0}});
    Curve c;
    ASSERT_EQ(interpolate_cubic_bspl_curve_snapped(&ref, &c, d.x.data(), d.y.data(), d.z.data(), 3), 1);
    if (snapped)
      EXPECT_EQ(c.knots[4], 0.5);
    else
      EXPECT_NEAR(c.knots[4], 0.502, 1e-12);
    // The data point sits at the (snapped) knot.
    EXPECT_NEAR(eval(c, c.knots[4]).x, x1, 1e-12);
  }
}

TEST(BsplCurve, QuadSurfaceStoredInTheModel) {
  surf_fixture::reset_store();
  const float corners[12] = {0, 0, 0, 10, 0, 1, 10, 8, 2, 0, 8, 3};
  const int a = span_quad_surface(corners, 2);
  ASSERT_EQ(a, 1);
  EXPECT_EQ(SURFREC[a][1], 2);
  EXPECT_EQ(span_quad_surface(corners, 99), 2);  // no such part: the current one
  EXPECT_EQ(SURFREC[2][1], CURPART);
  NurbsSurface* s = get_db_surf_nurbs(a, 0);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->degree_u, 3);
  double p[3];
  // Grid c0 c1 / c3 c2, the row being u.
  const double want[4][5] = {{0, 0, 0, 0, 0}, {0, 1, 10, 0, 1}, {1, 1, 10, 8, 2}, {1, 0, 0, 8, 3}};
  for (const auto& w : want) {
    ASSERT_EQ(eval_nurbs_surf_xyz(s, w[0], w[1], p), 0);
    EXPECT_NEAR(p[0], w[2], 1e-5);
    EXPECT_NEAR(p[1], w[3], 1e-5);
    EXPECT_NEAR(p[2], w[4], 1e-5);
  }
  ASSERT_EQ(eval_nurbs_surf_xyz(s, 0.5, 0.5, p), 0);
  EXPECT_NEAR(p[2], 1.5, 1e-5);  // bilinear: the average of the corners
  release_nurbs_surf_if_any(s);
}

}  // namespace
