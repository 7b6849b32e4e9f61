#include <gtest/gtest.h>

#include <gp_Pnt.hxx>
#include <gp_Vec.hxx>

#include <cmath>
#include <vector>

#include "edit/occ_surface_bridge.h"
#include "geometry/nurbs_eval.h"
#include "geometry/surf_shape.h"
#include "surf_fixture.h"

namespace {

using surf_fixture::Surf;

// The tables a mesher keeps for the current surface.
struct Tables {
  SurfNet net = nullptr;
  SurfWeights w = nullptr;
  BinTable bin = nullptr;
  int err = 0, n = 0, m = 0;
  explicit Tables(int s) {
    LOADCURSURF(s);
    const CurSurf& c = CURSURF;
    n = c.n;
    m = c.m;
    if (c.rational) {
      EXPECT_EQ(allocate_memory_for_bin(2, &bin), 0);
      compute_binomial_coefs(2, bin);
      input_nurbs_surface_weights(s, c.n, c.p, c.m, c.q, &w, err);
    }
    if (!err) input_nurbs_surface_control(s, c.n, c.m, &net, err);
  }
  ~Tables() {
    free_memory_for_bin(2, &bin);
    free_nurbs_surface_weights(n, m, &w);
    free_nurbs_surface_control(n, m, &net);
  }
};

class NurbsEval : public ::testing::Test {
 protected:
  void SetUp() override { surf_fixture::reset_store(); }
};

TEST_F(NurbsEval, DerivativesMatchOpenCascade) {
  for (bool rational : {false, true}) {
    Surf f = surf_fixture::wavy(7, 6, 3, 2, rational);
    f.ku = {0, 0, 0, 0, 0.25, 0.5, 0.5, 1, 1, 1, 1};  // a double interior knot
    const int s = surf_fixture::store(f);
    ASSERT_GE(s, 1);
    Tables t(s);
    ASSERT_EQ(t.err, 0);
    EXPECT_EQ(CURSURF.rational, rational ? 1 : 0);
    Handle(Geom_BSplineSurface) ref = surf_fixture::occ(f);
    for (double u : {0.0, 0.1, 0.25, 0.5, 0.7, 1.0 - 5e-7, 1.0})
      for (double v : {0.0, 0.3, 0.75, 1.0}) {
        SurfDerivs D;
        int err = 0;
        const CurSurf& c = CURSURF;
        if (rational)
          calculate_derivatives_of_nurbs(c.n, c.p, c.U, c.m, c.q, c.V, t.net, t.w, t.bin, u, v, 2, D, err);
        else
          calculate_derivatives(c.n, c.p, c.U, c.m, c.q, c.V, t.net, u, v, 2, D, err);
        ASSERT_EQ(err, 0) << u << " " << v;
        gp_Pnt P;
        gp_Vec Du, Dv, Duu, Dvv, Duv;
        ref->D2(u, v, P, Du, Dv, Duu, Dvv, Duv);
        const double pt[3] = {P.X(), P.Y(), P.Z()};
        const gp_Vec* want[5] = {&Du, &Dv, &Duu, &Duv, &Dvv};
        const int kl[5][2] = {{1, 0}, {0, 1}, {2, 0}, {1, 1}, {0, 2}};
        for (int d = 0; d < 3; ++d) EXPECT_NEAR(D[0][0][d], pt[d], 1e-5 * 10) << u << " " << v;
        for (int e = 0; e < 5; ++e) {
          const double mag = want[e]->Magnitude() + 1;
          const double w3[3] = {want[e]->X(), want[e]->Y(), want[e]->Z()};
          for (int d = 0; d < 3; ++d)
            EXPECT_NEAR(D[kl[e][0]][kl[e][1]][d], w3[d], 1e-4 * mag)
                << rational << " order " << kl[e][0] << kl[e][1] << " at " << u << " " << v;
        }
      }
  }
}

TEST_F(NurbsEval, SpanBasisAndOrderLimits) {
  const float U[11] = {0, 0, 0, 0, 0.25f, 0.5f, 0.5f, 1, 1, 1, 1};
  const int n = 6, p = 3;
  EXPECT_EQ(find_knot_span(n, p, 1.0, U), n);
  EXPECT_EQ(find_knot_span(n, p, 1.0 + 5e-7, U), n);  // within 1e-6 of the end
  EXPECT_EQ(find_knot_span(n, p, 1.5, U), n);         // beyond: the last span
  EXPECT_EQ(find_knot_span(n, p, -0.5, U), p);
  EXPECT_EQ(find_knot_span(n, p, 0.5, U), 6);         // the last of equal knots
  EXPECT_EQ(find_knot_span(n, p, 0.3, U), 4);
  // A rational surface with all weights 1 takes the polynomial's values.
  Surf f = surf_fixture::wavy(4, 4, 2, 2, false);
  Surf g = f;
  g.w.assign(16, 1.0);
  const int a = surf_fixture::store(f), b = surf_fixture::store(g);
  SurfDerivs Da, Db;
  int err = 0;
  {
    Tables t(a);
    const CurSurf& c = CURSURF;
    calculate_derivatives(c.n, c.p, c.U, c.m, c.q, c.V, t.net, 0.3, 0.6, 1, Da, err);
    ASSERT_EQ(err, 0);
    // Order 10 would address row 10 of the tables: refused.
    calculate_derivatives(c.n, c.p, c.U, c.m, c.q, c.V, t.net, 0.3, 0.6, 10, Da, err);
    EXPECT_EQ(err, 1);
    calculate_derivatives(c.n, c.p, c.U, c.m, c.q, c.V, t.net, 0.3, 0.6, 1, Da, err);
  }
  {
    Tables t(b);
    const CurSurf& c = CURSURF;
    calculate_derivatives_of_nurbs(c.n, c.p, c.U, c.m, c.q, c.V, t.net, t.w, t.bin, 0.3, 0.6, 1, Db, err);
    ASSERT_EQ(err, 0);
  }
  for (int k = 0; k < 2; ++k)
    for (int d = 0; d < 3; ++d) {
      EXPECT_NEAR(Da[k][0][d], Db[k][0][d], 1e-5);
      EXPECT_NEAR(Da[0][k][d], Db[0][k][d], 1e-5);
    }
  // The binomial table: N = 0 leaves it untouched.
  BinTable bin = nullptr;
  ASSERT_EQ(allocate_memory_for_bin(4, &bin), 0);
  compute_binomial_coefs(4, bin);
  EXPECT_EQ(bin[4][2], 6);
  bin[0][0] = 77;
  compute_binomial_coefs(0, bin);
  EXPECT_EQ(bin[0][0], 77);
  free_memory_for_bin(4, &bin);
  EXPECT_EQ(bin, nullptr);
}

TEST_F(NurbsEval, NormalsAndTheirFailures) {
  Surf f = surf_fixture::wavy(5, 5, 3, 3, true);
  const int s = surf_fixture::store(f);
  Tables t(s);
  Handle(Geom_BSplineSurface) ref = surf_fixture::occ(f);
  float nrm[3];
  int err = 0;
  calc_nurbs_surface_normal(s, t.net, t.w, t.bin, 0.4, 0.6, nrm, err, 0.002);
  ASSERT_EQ(err, 0);
  gp_Pnt P;
  gp_Vec Du, Dv;
  ref->D1(0.4, 0.6, P, Du, Dv);
  const gp_Vec want = (Du ^ Dv).Normalized();
  EXPECT_NEAR(nrm[0], want.X(), 1e-4);
  EXPECT_NEAR(nrm[1], want.Y(), 1e-4);
  EXPECT_NEAR(nrm[2], want.Z(), 1e-4);
  calc_nurbs_surface_normal(s, t.net, nullptr, t.bin, 0.4, 0.6, nrm, err, 0.002);
  EXPECT_EQ(err, 1);  // rational without weights
  calc_nurbs_surface_normal(0, t.net, t.w, t.bin, 0.4, 0.6, nrm, err, 0.002);
  EXPECT_EQ(err, 1);

  // A collapsed edge: every control point of row u = 0 is one point.
  Surf c = surf_fixture::wavy(4, 4, 3, 3, false);
  for (int j = 0; j < 4; ++j) c.x[size_t(j)] = 0, c.y[size_t(j)] = 4, c.z[size_t(j)] = 0;
  const int cs = surf_fixture::store(c);
  Tables tc(cs);
  calc_nurbs_surface_normal(cs, tc.net, nullptr, nullptr, 0.0, 0.5, nrm, err, 0.002);
  EXPECT_EQ(err, 1);
  calc_nurbs_surface_normal(cs, tc.net, nullptr, nullptr, 0.0, 0.5, nrm, err, 0.0);  // 0.01 applies
  EXPECT_EQ(err, 1);
  calc_nurbs_surface_normal(cs, tc.net, nullptr, nullptr, 0.5, 0.5, nrm, err, 0.002);
  EXPECT_EQ(err, 0);
}

TEST_F(NurbsEval, AlternativeEvaluationNeedsNoTables) {
  // With ALTSURFEVAL on the normal comes from the OpenCASCADE bridge: no
  // net, weights or binomial table, the same direction as our evaluator.
  Surf f = surf_fixture::wavy(6, 5, 3, 2, true);
  const int s = surf_fixture::store(f);
  float mine[3], alt[3] = {0, 0, 0};
  int err = 1;
  {
    Tables t(s);
    calc_nurbs_surface_normal(s, t.net, t.w, t.bin, 0.3, 0.7, mine, err, 0.002);
    ASSERT_EQ(err, 0);
  }
  ALTSURFEVAL = 1;
  calc_nurbs_surface_normal(s, nullptr, nullptr, nullptr, 0.3, 0.7, alt, err, 0.002);
  EXPECT_EQ(err, 0);
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(alt[k], mine[k], 1e-4) << k;
  EXPECT_EQ(CURSURF.surf, s) << "the current surface stays";
  // A surface that does not exist fails.
  calc_nurbs_surface_normal(s + 5, nullptr, nullptr, nullptr, 0.3, 0.7, alt, err, 0.002);
  EXPECT_EQ(err, 1);
  ALTSURFEVAL = 0;
}

TEST_F(NurbsEval, LoadRefusesWhatDoesNotFit) {
  LOADCURSURF(0);  // does nothing
  Surf f = surf_fixture::wavy(4, 4, 2, 2, false);
  const int s = surf_fixture::store(f);
  LOADCURSURF(s);
  EXPECT_EQ(CURSURF.surf, s);
  EXPECT_EQ(CURSURF.n, 3);
  EXPECT_FLOAT_EQ(CURSURF.umax, 1.0f);
  // A header that claims more knots than the 2000 entries: nothing current.
  SIPOOL.v[SURFREC[s][3]] = 2500;
  LOADCURSURF(s);
  EXPECT_EQ(CURSURF.surf, 0);
  SurfNet net = nullptr;
  int err = 0;
  input_nurbs_surface_control(s, CURSURF.n, CURSURF.m, &net, err);
  EXPECT_EQ(err, 1);
  EXPECT_EQ(net, nullptr);
  // A net that would read past the used control points is refused.
  input_nurbs_surface_control(s, 50, 50, &net, err);
  EXPECT_EQ(err, 1);
}

// ---------------------------------------------------------------------------
// Shape tests.

// A net of (n + 1) x (m + 1) points made by fn(i, j).
struct Net {
  std::vector<float> pts;
  std::vector<float*> cells;
  std::vector<float**> rows;
  Net(int n, int m, const std::function<void(int, int, float*)>& fn)
      : pts(size_t((n + 1) * (m + 1)) * 3), cells(size_t((n + 1) * (m + 1))) {
    for (int i = 0; i <= n; ++i)
      for (int j = 0; j <= m; ++j) {
        float* p = &pts[size_t(i * (m + 1) + j) * 3];
        fn(i, j, p);
        cells[size_t(i * (m + 1) + j)] = p;
      }
    for (int i = 0; i <= n; ++i) rows.push_back(&cells[size_t(i * (m + 1))]);
    CURSURF.n = n;
    CURSURF.m = m;
  }
  SurfNet get() { return rows.data(); }
};

TEST(SurfShape, CollapsedSides) {
  // Side 1 (v = start) within 0.001, side 3 collapsed too: side 1 wins.
  Net a(4, 3, [](int i, int j, float* p) {
    p[0] = (j == 0 || j == 3) ? 0.0002f * i : float(i);
    p[1] = float(j);
    p[2] = 0;
  });
  int found = -1, side = -1;
  check_degenerate_surf_edge(a.get(), found, side);
  EXPECT_EQ(found, 1);
  EXPECT_EQ(side, 1);
  // A side that wanders 0.02 and returns within 0.001 (chord rule);
  // 0.05 with the same chord is not collapsed.
  for (float wander : {0.02f, 0.05f}) {
    Net b(4, 4, [&](int i, int j, float* p) {
      p[0] = float(i) + 1;
      p[1] = float(j);
      p[2] = 0;
      if (i == 0) p[0] = 0, p[1] = 0, p[2] = (j == 1 || j == 3) ? wander / 4 : 0.0f;
      if (i == 0 && j == 4) p[2] = 0.0005f;
    });
    check_degenerate_surf_edge(b.get(), found, side);
    if (wander < 0.03f) {
      EXPECT_EQ(side, 2) << wander;
    } else {
      EXPECT_EQ(found, 0) << wander;
    }
  }
  check_degenerate_surf_edge(nullptr, found, side);
  EXPECT_EQ(found, 0);
}

class SurfShapeModel : public ::testing::Test {
 protected:
  void SetUp() override { surf_fixture::reset_store(); }
  int planar_of(const Surf& f) {
    const int s = surf_fixture::store(f);
    LOADCURSURF(s);
    int result = -1;
    check_surf_planar(s, result);
    return result;
  }
};

TEST_F(SurfShapeModel, PlanarityTable) {
  Surf flat = surf_fixture::wavy(4, 3, 3, 2, false);
  // A tilted plane z = 0.3 x - 0.2 y.
  for (size_t k = 0; k < flat.x.size(); ++k) flat.z[k] = 0.3 * flat.x[k] - 0.2 * flat.y[k];
  EXPECT_EQ(planar_of(flat), 1);
  Surf rflat = flat;
  rflat.w.assign(rflat.x.size(), 1.0);
  rflat.w[5] = 2.0;
  EXPECT_EQ(planar_of(rflat), 1);  // rational and flat
  EXPECT_EQ(planar_of(surf_fixture::wavy(4, 3, 3, 2, false)), 0);
  // One point off the plane by more than the sine 0.01 of its direction.
  Surf off = flat;
  off.z[7] += 0.02 * std::hypot(off.x[7], off.y[7]) + 0.05;
  EXPECT_EQ(planar_of(off), 0);
  // A bilinear 2 x 2 patch counts as planar even when twisted.
  Surf twist = surf_fixture::wavy(2, 2, 1, 1, false);
  twist.z = {0, 1, 1, 0};
  EXPECT_EQ(planar_of(twist), 1);
  // A fan of control points on Net[0][0] (skipped), the rest flat.
  Surf fan = surf_fixture::wavy(3, 3, 2, 2, false);
  for (size_t k = 0; k < fan.x.size(); ++k) fan.z[k] = 0;
  for (size_t k : {1u, 2u}) fan.x[k] = fan.x[0], fan.y[k] = fan.y[0];
  EXPECT_EQ(planar_of(fan), 1);
  int result = -1;
  check_surf_planar(0, result);
  EXPECT_EQ(result, 0);
}

TEST_F(SurfShapeModel, CornerNormals) {
  // A plate and a sharply folded sheet.
  Surf plate = surf_fixture::wavy(4, 4, 3, 3, false);
  for (double& z : plate.z) z = 0;
  Surf fold = plate;
  for (size_t k = 0; k < fold.x.size(); ++k) fold.z[k] = 2 * std::fabs(fold.x[k] - 5);
  for (const auto& [surf, want] : {std::pair{plate, 1}, std::pair{fold, 0}}) {
    const int s = surf_fixture::store(surf);
    Tables t(s);
    int result = -1;
    check_surf_corner_normals(s, t.net, t.w, t.bin, result);
    EXPECT_EQ(result, want);
  }
  // With no usable net every normal fails: the result stays 1.
  int result = -1;
  check_surf_corner_normals(1, nullptr, nullptr, nullptr, result);
  EXPECT_EQ(result, 1);
}

}  // namespace
