// The NURBS kernels of the VDA-FS writer and the surface conversion,
// judged by OpenCASCADE (evaluation, basis, projection) and LAPACK (band
// Cholesky); the bitmap locator and the B-rep line layout by hand.
#include <gtest/gtest.h>

#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColStd_Array2OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TColgp_Array2OfPnt.hxx>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "geometry/exchange_stream.h"
#include "translate/brep_writers.h"
#include "translate/bspl_power.h"
#include "translate/dib_bits.h"
#include "translate/nurbs_grids.h"
#include "translate/nurbs_lsq.h"
#include "translate_fixture.h"

extern "C" {
void dpbtrf_(char* uplo, int* n, int* kd, double* ab, int* ldab, int* info);
void dpbtrs_(char* uplo, int* n, int* kd, int* nrhs, double* ab, int* ldab, double* b, int* ldb, int* info);
}

using namespace trtest;

namespace {

// A test surface as plain arrays and as OpenCASCADE's.
struct Surf {
  int n, m, p, q;
  std::vector<double> U, V, X, Y, Z, W;
  bool rational;
  Handle(Geom_BSplineSurface) occ;
};

void flat_to_occ(const std::vector<double>& flat, TColStd_Array1OfReal*& k, TColStd_Array1OfInteger*& mu) {
  std::vector<double> u;
  std::vector<int> mult;
  for (double v : flat)
    if (!u.empty() && v == u.back()) ++mult.back();
    else u.push_back(v), mult.push_back(1);
  k = new TColStd_Array1OfReal(1, int(u.size()));
  mu = new TColStd_Array1OfInteger(1, int(u.size()));
  for (std::size_t i = 0; i < u.size(); ++i) k->SetValue(int(i) + 1, u[i]), mu->SetValue(int(i) + 1, mult[i]);
}

Surf make_surface(bool rational, unsigned seed = 7) {
  Surf s;
  s.n = 5, s.m = 4, s.p = 3, s.q = 2;
  s.U = {0, 0, 0, 0, 0.3, 0.6, 1, 1, 1, 1};
  s.V = {-1, -1, -1, 0, 0.5, 2, 2, 2};
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> d(-1, 1);
  const int np = (s.n + 1) * (s.m + 1);
  for (int j = 0; j <= s.m; ++j)
    for (int i = 0; i <= s.n; ++i) {
      s.X.push_back(10 * i + d(rng));
      s.Y.push_back(7 * j + d(rng));
      s.Z.push_back(3 * d(rng));
      s.W.push_back(rational ? 1 + 0.4 * (d(rng) + 1) : 1.0);
    }
  s.rational = rational;
  TColgp_Array2OfPnt poles(1, s.n + 1, 1, s.m + 1);
  TColStd_Array2OfReal w(1, s.n + 1, 1, s.m + 1);
  for (int k = 0; k < np; ++k) {
    const int i = k % (s.n + 1), j = k / (s.n + 1);
    poles.SetValue(i + 1, j + 1, gp_Pnt(s.X[std::size_t(k)], s.Y[std::size_t(k)], s.Z[std::size_t(k)]));
    w.SetValue(i + 1, j + 1, s.W[std::size_t(k)]);
  }
  TColStd_Array1OfReal *uk, *vk;
  TColStd_Array1OfInteger *um, *vm;
  flat_to_occ(s.U, uk, um);
  flat_to_occ(s.V, vk, vm);
  s.occ = rational ? new Geom_BSplineSurface(poles, w, *uk, *vk, *um, *vm, s.p, s.q)
                   : new Geom_BSplineSurface(poles, *uk, *vk, *um, *vm, s.p, s.q);
  delete uk, delete vk, delete um, delete vm;
  return s;
}

TEST(NurbsGrids, KnotAndUniformGridsAgreeWithOpenCascade) {
  reset_model();
  for (bool rational : {false, true}) {
    Surf s = make_surface(rational);
    const int flag = rational ? 0 : 1;
    int fu = 1, fv = 2, nu = 0, nv = 0, err = 0;
    std::vector<float> grid(3 * 499 * 499);
    NURBSKNOTGRID(s.n, s.m, s.p, s.q, s.U.data(), s.V.data(), 0.0, 1.0, -1.0, 2.0, flag, s.X.data(), s.Y.data(),
                  s.Z.data(), s.W.data(), fu, fv, nu, nv, grid.data(), err);
    ASSERT_EQ(err, 0);
    EXPECT_EQ(nu, 3 * 4 + 1) << "three distinct intervals, p * 1 + 1 lines each";
    EXPECT_EQ(nv, 3 * 5 + 1) << "factor 2 in v: 2q + 1 lines per interval";
    // Rows: the intervals 0-0.3-0.6-1 in four steps each.
    const double d[] = {0, 0.3, 0.6, 1};
    for (int r = 0; r < nu; ++r) {
      const double u = r == nu - 1 ? 1.0 : d[r / 4] + (r % 4) * (d[r / 4 + 1] - d[r / 4]) / 4;
      const double dv[] = {-1, 0, 0.5, 2};
      for (int c = 0; c < nv; ++c) {
        const double v = c == nv - 1 ? 2.0 : dv[c / 5] + (c % 5) * (dv[c / 5 + 1] - dv[c / 5]) / 5;
        gp_Pnt q;
        s.occ->D0(u, v, q);
        const float* g = &grid[3 * std::size_t(r * nv + c)];
        EXPECT_NEAR(g[0], q.X(), 2e-5 * (1 + std::fabs(q.X())));
        EXPECT_NEAR(g[1], q.Y(), 2e-5 * (1 + std::fabs(q.Y())));
        EXPECT_NEAR(g[2], q.Z(), 2e-5 * (1 + std::fabs(q.Z())));
      }
    }
    std::vector<double> dg(3 * 7 * 9);
    NURBSUVGRID(s.n, s.m, s.p, s.q, s.U.data(), s.V.data(), 0.1, 0.9, -0.5, 1.5, flag, s.X.data(), s.Y.data(),
                s.Z.data(), s.W.data(), 0.0, 0.0, 7, 9, dg.data(), err);
    ASSERT_EQ(err, 0);
    for (int r = 0; r < 7; ++r)
      for (int c = 0; c < 9; ++c) {
        gp_Pnt q;
        s.occ->D0(0.1 + r * 0.8 / 6, -0.5 + c * 2.0 / 8, q);
        EXPECT_NEAR(q.Distance(gp_Pnt(dg[3 * (r * 9 + c)], dg[3 * (r * 9 + c) + 1], dg[3 * (r * 9 + c) + 2])), 0.0, 1e-10);
      }
  }
}

TEST(NurbsGrids, ClampedCubicGridLinesAndLimits) {
  reset_model();
  // Knots 0 0 0 0 0.5 1 1 1 1: nine lines, the ends at u0 and u1.
  const int n = 4, m = 1, p = 3, q = 1;
  const std::vector<double> U = {0, 0, 0, 0, 0.5, 1, 1, 1, 1}, V = {0, 0, 1, 1};
  std::vector<double> X(10), Y(10), Z(10), W(10, 1.0);
  for (int k = 0; k < 10; ++k) X[std::size_t(k)] = k % 5, Y[std::size_t(k)] = k / 5;
  int fu = 1, fv = 1, nu = 0, nv = 0, err = 0;
  std::vector<float> grid(3 * 100);
  NURBSKNOTGRID(n, m, p, q, U.data(), V.data(), 0.0, 1.0, 0.0, 1.0, 1, X.data(), Y.data(), Z.data(), W.data(), fu, fv,
                nu, nv, grid.data(), err);
  EXPECT_EQ(nu, 9);
  EXPECT_FLOAT_EQ(grid[3 * std::size_t((nu - 1) * nv)], 4.0f) << "the last knot gives the last control column";
  // One point at the single parameters.
  double one[3];
  NURBSUVGRID(n, m, p, q, U.data(), V.data(), 0.0, 1.0, 0.0, 1.0, 1, X.data(), Y.data(), Z.data(), W.data(), 1.0, 0.0,
              1, 1, one, err);
  EXPECT_EQ(err, 0);
  EXPECT_DOUBLE_EQ(one[0], 4.0);
  g_msgs.clear();
  NURBSUVGRID(n, m, p, q, U.data(), V.data(), 0.0, 1.0, 0.0, 1.0, 1, X.data(), Y.data(), Z.data(), W.data(), 0.0, 0.0,
              0, 1, one, err);
  EXPECT_EQ(err, 1);
  // Degree 50 is refused by both.
  const int big = 50;
  std::vector<double> K(110, 0.0);
  for (std::size_t i = 51; i < K.size(); ++i) K[i] = 1.0;
  NURBSUVGRID(big, m, big, q, K.data(), V.data(), 0, 1, 0, 1, 1, X.data(), Y.data(), Z.data(), W.data(), 0, 0, 1, 1,
              one, err);
  EXPECT_EQ(err, 1);
  EXPECT_TRUE(shown(103272));
  NURBSKNOTGRID(big, m, big, q, K.data(), V.data(), 0, 1, 0, 1, 1, X.data(), Y.data(), Z.data(), W.data(), fu, fv, nu,
                nv, grid.data(), err);
  EXPECT_EQ(err, 1);
  EXPECT_TRUE(shown(103260));
}

TEST(BsplPower, PiecesReproduceOpenCascadeBasisValues) {
  reset_model();
  const int p = 3;
  const std::vector<double> t = {0, 0, 0, 0, 0.3, 0.3, 0.7, 1, 1, 1, 1};
  const int n = int(t.size()) - p - 2;
  std::vector<double> coef(std::size_t(n + p + 1) * (p + 1) * (p + 1));
  ASSERT_EQ(bspl_basis_power_coeffs(t.data(), p, n, 1e-3, coef.data()), 1);
  TColStd_Array1OfReal *k;
  TColStd_Array1OfInteger *mu;
  flat_to_occ(t, k, mu);
  for (int f = 0; f <= n; ++f) {
    TColgp_Array1OfPnt poles(1, n + 1);
    for (int i = 0; i <= n; ++i) poles.SetValue(i + 1, gp_Pnt(i == f ? 1 : 0, 0, 0));
    Handle(Geom_BSplineCurve) c = new Geom_BSplineCurve(poles, *k, *mu, p);
    for (int r = 0; r <= p; ++r) {
      const double a = t[std::size_t(f + r)], b = t[std::size_t(f + r + 1)];
      if (b - a < 1e-12) {
        for (int e = 0; e <= p; ++e) EXPECT_EQ(coef[std::size_t((f * (p + 1) + r) * (p + 1) + e)], 0.0);
        continue;
      }
      for (double s : {0.0, 0.25, 0.5, 0.9}) {
        double v = 0;
        for (int e = 0; e <= p; ++e) v += coef[std::size_t((f * (p + 1) + r) * (p + 1) + e)] * std::pow(s, e);
        EXPECT_NEAR(v, c->Value(a + s * (b - a)).X(), 1e-12) << f << " " << r << " " << s;
      }
    }
  }
  delete k, delete mu;
  // The linear Bezier span: 1 - s and s; nothing on the empty spans.
  const double lin[] = {0, 0, 1, 1};
  std::vector<double> c1(3 * 2 * 2);
  bspl_basis_power_coeffs(lin, 1, 1, 1e-3, c1.data());
  EXPECT_EQ(c1[(0 * 2 + 1) * 2 + 0], 1.0);
  EXPECT_EQ(c1[(0 * 2 + 1) * 2 + 1], -1.0);
  EXPECT_EQ(c1[(1 * 2 + 0) * 2 + 1], 1.0);
  EXPECT_EQ(c1[(0 * 2 + 0) * 2 + 0], 0.0);
}

TEST(BsplPower, InversionFindsTheProjectionOfOpenCascade) {
  reset_model();
  Surf s = make_surface(false, 11);
  const std::size_t np = s.X.size();
  std::vector<double> planes(s.X);
  planes.insert(planes.end(), s.Y.begin(), s.Y.end());
  planes.insert(planes.end(), s.Z.begin(), s.Z.end());
  std::vector<double> pts;
  std::mt19937 rng(3);
  std::uniform_real_distribution<double> du(0.05, 0.95), dv(-0.9, 1.9);
  for (int k = 0; k < 12; ++k) {
    gp_Pnt q;
    s.occ->D0(du(rng), dv(rng), q);
    pts.insert(pts.end(), {q.X(), q.Y() + 0.01 * (k % 2), q.Z() + 0.02 * (k % 2)});  // on and near the surface
  }
  gp_Pnt corner;
  s.occ->D0(0.0, -1.0, corner);
  pts.insert(pts.end(), {corner.X(), corner.Y(), corner.Z()});
  const int n = int(pts.size() / 3);
  std::vector<double> out(pts.size()), uv(2 * std::size_t(n));
  ASSERT_EQ(invert_points_on_bspl_surf(s.n, s.m, s.p, s.q, s.U.data(), s.V.data(), 0.0, 1.0, -1.0, 2.0, 1,
                                       planes.data(), s.W.data(), pts.data(), n, out.data(), uv.data(), 1e-3),
            1);
  (void)np;
  for (int k = 0; k + 1 < n; ++k) {
    GeomAPI_ProjectPointOnSurf proj(gp_Pnt(pts[3 * k], pts[3 * k + 1], pts[3 * k + 2]), s.occ);
    ASSERT_GT(proj.NbPoints(), 0);
    double u = 0, v = 0;
    proj.LowerDistanceParameters(u, v);
    EXPECT_NEAR(uv[2 * k], u, 1e-5) << k;
    EXPECT_NEAR(uv[2 * k + 1], v, 1e-5) << k;
    EXPECT_NEAR(gp_Pnt(out[3 * k], out[3 * k + 1], out[3 * k + 2]).Distance(proj.NearestPoint()), 0.0, 1e-5);
  }
  EXPECT_EQ(uv[2 * (n - 1)], 0.0) << "a corner point returns the corner exactly";
  EXPECT_EQ(uv[2 * (n - 1) + 1], -1.0);
}

TEST(NurbsLsq, ANonRationalSurfaceIsReproduced) {
  reset_model();
  Surf s = make_surface(false, 5);
  std::vector<double> X(s.X), Y(s.Y), Z(s.Z);
  int err = 0;
  NURBSLSQFIT(s.n, s.m, s.p, s.q, s.U.data(), s.V.data(), 0.0, 1.0, -1.0, 2.0, 1, X.data(), Y.data(), Z.data(),
              s.W.data(), err);
  ASSERT_EQ(err, 0);
  for (std::size_t k = 0; k < X.size(); ++k) {
    EXPECT_NEAR(X[k], s.X[k], 1e-8);
    EXPECT_NEAR(Y[k], s.Y[k], 1e-8);
    EXPECT_NEAR(Z[k], s.Z[k], 1e-8);
  }
}

TEST(NurbsLsq, BandCholeskyAgreesWithLapack) {
  const int n = 14, bands = 4;
  std::mt19937 rng(9);
  std::uniform_real_distribution<double> d(-1, 1);
  std::vector<double> w(std::size_t(bands * n), 0.0), b(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    for (int j = 1; j < bands && i + j < n; ++j) w[std::size_t(j + i * bands)] = d(rng);
    w[std::size_t(i * bands)] = 8 + d(rng);
    b[std::size_t(i)] = d(rng);
  }
  std::vector<double> ab(w), x(b), diag(static_cast<std::size_t>(n));
  char uplo = 'L';
  int nn = n, kd = bands - 1, ldab = bands, info = 0, nrhs = 1, ldb = n;
  dpbtrf_(&uplo, &nn, &kd, ab.data(), &ldab, &info);
  ASSERT_EQ(info, 0);
  dpbtrs_(&uplo, &nn, &kd, &nrhs, ab.data(), &ldab, x.data(), &ldb, &info);
  BANDCHOLFAC(w.data(), bands, n, diag.data());
  BANDCHOLSOLVE(w.data(), bands, n, b.data());
  for (int i = 0; i < n; ++i) EXPECT_NEAR(b[std::size_t(i)], x[std::size_t(i)], 1e-12);
  // A row without pivot is zeroed, not failed.
  std::vector<double> z = {2, 0, 0, 0, 0, 0};
  std::vector<double> rhs = {4, 5, 6}, dz(3);
  BANDCHOLFAC(z.data(), 2, 3, dz.data());
  BANDCHOLSOLVE(z.data(), 2, 3, rhs.data());
  EXPECT_DOUBLE_EQ(rhs[0], 2.0);
  EXPECT_EQ(rhs[1], 0.0);
}

TEST(DibBits, HeaderAndColourTableSizes) {
  struct Case {
    int header, bits;
    unsigned used;
    int offset;
  } cases[] = {{40, 24, 0, 40}, {40, 8, 0, 40 + 1024}, {40, 1, 20, 40 + 80}, {12, 4, 0, 12 + 48}};
  for (const Case& c : cases) {
    unsigned char dib[64] = {};
    dib[0] = static_cast<unsigned char>(c.header);
    if (c.header == 40) {
      dib[14] = static_cast<unsigned char>(c.bits);
      dib[32] = static_cast<unsigned char>(c.used);
    } else {
      dib[10] = static_cast<unsigned char>(c.bits);
    }
    EXPECT_EQ(find_dib_bits(dib) - dib, c.offset) << c.header << " " << c.bits;
  }
}

std::string line(const IgesLineBlock& b, int i) { return std::string(b.lines + 81 * i, 81); }

TEST(BrepWriters, LinesOfEightyColumnsWithLettersAndSequenceNumbers) {
  reset_brep_writers();
  BrepEntity loop{};
  loop.type = 508;
  IgesLineBlock d{}, p{};
  ASSERT_EQ(write_brep_loop(&loop, &d, &p), 1);
  ASSERT_EQ(d.count, 2);
  ASSERT_EQ(p.count, 1);
  EXPECT_EQ(line(p, 0).substr(0, 20), "0,0,0,0,0,0,0,0,0,0;") << "an empty registry writes 0,0, everywhere";
  EXPECT_EQ(line(p, 0).substr(64), "       1P      1\n");
  EXPECT_EQ(line(d, 0), "     508       1       0       0       0       0       0       0       0D      1\n");
  EXPECT_EQ(line(d, 1), "     508       0       0       1       0       0       0    LOOP       0D      2\n");
  free_line_block(&d);
  free_line_block(&p);

  // A polygon of two points takes three parameter lines; the next entity
  // then has directory numbers 5 and 6 and parameter pointer 5.
  BrepEntity poly{};
  poly.type = 109;
  const double pts[] = {1, 2, 3, 4, 5, 6};
  poly.pts = pts;
  poly.npts = 2;
  poly.ref[0] = &loop;
  write_brep_polygon(&poly, &d, &p);
  ASSERT_EQ(p.count, 3);
  EXPECT_EQ(line(p, 0).substr(0, 12), "504,1,2,0,  ") << "the loop was recorded under its number";
  EXPECT_EQ(line(p, 2).substr(0, 28), "4.000000,5.000000,6.000000; ");
  EXPECT_EQ(line(d, 0).substr(72), "D      3\n");
  free_line_block(&d);
  free_line_block(&p);
  BrepEntity point{};
  point.type = 116;
  write_brep_point(&point, &d, &p);
  EXPECT_EQ(line(d, 0).substr(8, 8), "       5");
  EXPECT_EQ(line(d, 0).substr(72), "D      5\n");
  EXPECT_EQ(line(p, 0).substr(64), "       5P      5\n");
  for (int i = 0; i < 2; ++i) EXPECT_EQ(line(d, i).size(), 81u);
  free_line_block(&d);
  free_line_block(&p);
}

TEST(BrepWriters, SurfaceTakesOneLinePerValue) {
  reset_brep_writers();
  ExchSurface* s = create_exch_surface(3, 2, 4, 3, 0);
  BrepEntity e{};
  e.type = 128;
  e.surf = s;
  IgesLineBlock d{}, p{};
  write_brep_surface(&e, &d, &p);
  EXPECT_EQ(p.count, 1 + 2 + 8 + 6 + 12);
  EXPECT_EQ(line(p, p.count - 1).back(), '\n');
  EXPECT_NE(line(p, p.count - 1).find(";"), std::string::npos);
  for (int i = 0; i < p.count; ++i) EXPECT_EQ(line(p, i)[72], 'P');
  free_line_block(&d);
  free_line_block(&p);
  free_exch_surface(s);
  // Texts of 64 and 65 characters take one and two lines.
  BrepEntity pt{};
  pt.type = 116;
  pt.xyz[0] = 1e15;  // "1000000000000000.000000," is 24 characters
  write_brep_point(&pt, &d, &p);
  const int len = int(std::snprintf(nullptr, 0, "%lf,%lf,%lf;", 1e15, 0.0, 0.0));
  EXPECT_EQ(p.count, (len + 63) / 64);
  free_line_block(&d);
  free_line_block(&p);
}

}  // namespace
