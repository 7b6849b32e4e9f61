#include <gtest/gtest.h>

#include <BSplCLib.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <math_Matrix.hxx>

#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "edit/occ_surface_bridge.h"
#include "geometry/nurbs_eval.h"
#include "geometry/surface_points.h"
#include "iges_faces.h"
#include "kvtest.h"
#include "pool_surface.h"

namespace {

// OpenCASCADE's basis at t: the n + 1 values (zero outside its band).
std::vector<double> occ_basis(const std::vector<float>& knots, int n, int p, double t) {
  TColStd_Array1OfReal flat(1, int(knots.size()));
  for (std::size_t i = 0; i < knots.size(); ++i) flat.SetValue(int(i) + 1, knots[i]);
  math_Matrix m(1, 1, 1, p + 1);
  int first = 0;
  BSplCLib::EvalBsplineBasis(0, p + 1, flat, t, first, m);
  std::vector<double> v(std::size_t(n + 1), 0.0);
  for (int k = 1; k <= p + 1; ++k) v[std::size_t(first + k - 2)] = m(1, k);
  return v;
}

TEST(SurfacePoints, BasisAgreesWithOpenCascade) {
  struct Case {
    int p;
    std::vector<float> knots;
  };
  const std::vector<Case> cases = {
      {3, {0, 0, 0, 0, 0.3f, 0.3f, 0.5f, 0.7f, 0.7f, 0.7f, 1, 1, 1, 1}},  // repeated interior knots
      {2, {0, 0, 0, 0.25f, 0.5f, 0.5f, 0.75f, 1, 1, 1}},
      {1, {0, 0, 1, 2, 2, 3, 3}},
      {0, {0, 1, 2, 3}},
      {5, {-2, -2, -2, -2, -2, -2, 4, 4, 4, 4, 4, 4}},  // one Bezier patch
  };
  for (const Case& c : cases) {
    const int n = int(c.knots.size()) - c.p - 2;
    const float last = c.knots.back(), first = c.knots.front();
    std::vector<float> ts;
    for (int k = 0; k <= 40; ++k) ts.push_back(first + (last - first) * float(k) / 40.0f);
    for (float k : c.knots) ts.push_back(k);  // at every knot, the last included
    std::vector<float> values(std::size_t(n + 1));
    for (float t : ts) {
      int span = 0;
      BSPLBASIS(n, c.p, t, c.knots.data(), values.data(), span);
      const std::vector<double> want = occ_basis(c.knots, n, c.p, std::min(double(t), double(last)));
      for (int k = 0; k <= n; ++k) EXPECT_NEAR(values[std::size_t(k)], want[std::size_t(k)], 2e-6) << "p " << c.p << " t " << t << " k " << k;
      EXPECT_GE(span, c.p + 1);
      EXPECT_LE(span, n + 1);
    }
    // Past the last knot: the last function alone, as at the last knot.
    int span = 0;
    BSPLBASIS(n, c.p, last + 0.5f, c.knots.data(), values.data(), span);
    EXPECT_EQ(span, n + 1);
    for (int k = 0; k <= n; ++k) EXPECT_EQ(values[std::size_t(k)], k == n ? 1.0f : 0.0f);
  }
  // Below the first knot: the first span and the fallback level, which
  // extends the first function's polynomial ((1 - 2t)^2 here).
  const std::vector<float> k = {0, 0, 0, 0.5f, 1, 1, 1};
  std::vector<float> values(4);
  int span = 0;
  BSPLBASIS(3, 2, -0.25f, k.data(), values.data(), span);
  EXPECT_EQ(span, 3);
  EXPECT_FLOAT_EQ(values[0], 2.25f);
}

// A fixture surface of a form code: the wavy net wrapped round in each
// closed direction (the last row repeats the first), stored word by word.
struct Fixture {
  surf_fixture::Surf s;
  int surf = 0;
};

Fixture make_fixture(int form) {
  const bool rational = form > 10;
  const int f = form % 10;
  Fixture x;
  x.s = surf_fixture::wavy(7, 6, 3, 2, rational);
  const bool cu = f == 2 || f == 4, cv = f == 3 || f == 4;
  auto at = [&](int i, int j) { return std::size_t(i * x.s.nv + j); };
  for (int i = 0; i < x.s.nu; ++i)
    for (int j = 0; j < x.s.nv; ++j) {
      const int si = cu && i == x.s.nu - 1 ? 0 : i, sj = cv && j == x.s.nv - 1 ? 0 : j;
      for (auto* v : {&x.s.x, &x.s.y, &x.s.z}) (*v)[at(i, j)] = (*v)[at(si, sj)];
      if (rational) x.s.w[at(i, j)] = x.s.w[at(si, sj)];
    }
  pool_surface::Spec p;
  p.nu = x.s.nu - 1, p.nv = x.s.nv - 1, p.pu = x.s.pu, p.pv = x.s.pv, p.form = form;
  for (double k : x.s.ku) p.ku.push_back(float(k));
  for (double k : x.s.kv) p.kv.push_back(float(k));
  for (int j = 0; j < x.s.nv; ++j)
    for (int i = 0; i < x.s.nu; ++i) {
      p.cps.push_back({float(x.s.x[at(i, j)]), float(x.s.y[at(i, j)]), float(x.s.z[at(i, j)])});
      if (rational) p.w.push_back(float(x.s.w[at(i, j)]));
    }
  x.surf = pool_surface::put(p);
  return x;
}

double dist(const float* a, const gp_Pnt& b) {
  return std::sqrt((a[0] - b.X()) * (a[0] - b.X()) + (a[1] - b.Y()) * (a[1] - b.Y()) + (a[2] - b.Z()) * (a[2] - b.Z()));
}

class SurfacePointsModel : public ::testing::Test {
 protected:
  void SetUp() override { surf_fixture::reset_store(); }
};

TEST_F(SurfacePointsModel, FormCodesAgreeWithOpenCascade) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> d(0, 1);
  for (int form : {1, 2, 3, 4, 11, 12, 13, 14}) {
    const Fixture x = make_fixture(form);
    Handle(Geom_BSplineSurface) ref = surf_fixture::occ(x.s);
    LOADCURSURF(x.surf);
    ASSERT_EQ(CURSURF.surf, x.surf);
    double worst = 0;
    float pt[3];
    for (int k = 0; k < 400; ++k) {
      const float u = d(rng), v = d(rng);
      SURFPTSUV(x.surf, 1, u, v, -1, pt);
      worst = std::max(worst, dist(pt, ref->Value(u, v)));
    }
    // The closing ends: within 1e-4 of the end a closed direction is
    // evaluated at its opening end.
    const bool cu = form % 10 == 2 || form % 10 == 4, cv = form % 10 == 3 || form % 10 == 4;
    for (float u : {0.0f, 1.0f, 0.99995f})
      for (float v : {0.0f, 0.5f, 0.99995f}) {
        SURFPTSUV(x.surf, 1, u, v, -1, pt);
        const double ue = cu && u > 0.9999f ? 0.0 : u, ve = cv && v > 0.9999f ? 0.0 : v;
        worst = std::max(worst, dist(pt, ref->Value(ue, ve)));
      }
    EXPECT_LT(worst, 10 * 5e-7) << "form " << form;  // coordinates up to 10

    // Rows: ends of the window, the closed copy, mode -1 at VMAX.
    float row[3 * 9];
    SURFPTSUV(x.surf, 9, 0, 0.3f, -1, row);
    EXPECT_LT(dist(row, ref->Value(0, 0.3)), 5e-6);
    EXPECT_LT(dist(row + 24, ref->Value(1, 0.3)), 5e-6);
    if (form % 10 == 2 || form % 10 == 4) {
      EXPECT_EQ(row[24], row[0]);
      EXPECT_EQ(row[25], row[1]);
      EXPECT_EQ(row[26], row[2]);
    }
    SURFPTSUV(x.surf, -9, 0.4f, 0, -1, row);
    EXPECT_LT(dist(row + 12, ref->Value(0.4, 0.5)), 5e-6);
    SURFPTSUV(x.surf, -1, 0.4f, 0, -1, pt);
    EXPECT_LT(dist(pt, ref->Value(0.4, 1.0)), 5e-6);
    // The alternative evaluator: single points through OpenCASCADE.
    ALTSURFEVAL = 1;
    SURFPTSUV(x.surf, 1, 0.3f, 0.6f, -1, pt);
    ALTSURFEVAL = 0;
    EXPECT_LT(dist(pt, ref->Value(0.3f, 0.6f)), 1e-6);
  }
}

TEST_F(SurfacePointsModel, ZeroWeightSumStaysUndivided) {
  pool_surface::Spec s = pool_surface::bilinear();
  s.form = 11;
  s.cps = {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 4, 4}};
  s.w = {0, 0, 0, 0};
  const int a = pool_surface::put(s);
  LOADCURSURF(a);
  float pt[3] = {9, 9, 9};
  SURFPTSUV(a, 1, 0.5f, 0.5f, -1, pt);
  EXPECT_EQ(pt[0], 0.0f);  // the sums of zero-weighted points
  // Another surface than the current one writes nothing.
  const int b = pool_surface::put(pool_surface::bilinear());
  float q[3] = {9, 9, 9};
  SURFPTSUV(b, 1, 0.5f, 0.5f, -1, q);
  EXPECT_EQ(q[0], 9.0f);
}

// Every face of the IGES files evaluated at random points, against
// Geom_BSplineSurface::D0 on the surface that was stored.
TEST_F(SurfacePointsModel, IgesFacesAgreeWithOpenCascade) {
  const std::string data = kvtest::shared_data_dir();
  if (data.empty()) GTEST_SKIP() << "the shared data folder is not beside the source tree";
  const iges_faces::Set set = iges_faces::load(data);
  ASSERT_EQ(set.faces.size(), 90u);
  std::mt19937 rng(3);
  std::vector<double> worst(iges_faces::files().size(), 0.0);
  for (const iges_faces::Face& f : set.faces) {
    ASSERT_GT(f.surf, 0);
    LOADCURSURF(f.surf);
    ASSERT_EQ(CURSURF.surf, f.surf);
    double u0, u1, v0, v1;
    f.occ->Bounds(u0, u1, v0, v1);
    std::uniform_real_distribution<double> du(u0, u1), dv(v0, v1);
    for (int k = 0; k < 200; ++k) {
      const float u = float(du(rng)), v = float(dv(rng));
      float pt[3];
      SURFPTSUV(f.surf, 1, u, v, -1, pt);
      const double e = dist(pt, f.occ->Value(u, v)) / set.largest[std::size_t(f.file)];
      worst[std::size_t(f.file)] = std::max(worst[std::size_t(f.file)], e);
    }
  }
  for (std::size_t i = 0; i < worst.size(); ++i) {
    std::printf("%-36s largest %10.4g  worst relative deviation %.3g\n", iges_faces::files()[i].c_str(),
                set.largest[i], worst[i]);
    EXPECT_LT(worst[i], 2e-6) << iges_faces::files()[i];
  }
}

}  // namespace
