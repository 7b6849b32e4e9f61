// Surface evaluation, metric services and point inversion of the 3-D front
// mesher, judged by OpenCASCADE on random B-spline and NURBS surfaces.
#include <GCPnts_AbscissaPoint.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <GeomConvert.hxx>
#include <GeomLProp_SLProps.hxx>
#include <Geom_SphericalSurface.hxx>
#include <gp_Ax3.hxx>
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "geometry/nurbs_eval.h"
#include "geometry/surf_fixture.h"
#include "mesh/front3d/surf_eval.h"
#include "mesh/front3d/surf_inversion.h"
#include "mesh/front3d/surf_metric.h"

namespace {

using surf_fixture::Surf;

// The model copy of a fixture surface made current, with its tables.
struct Loaded {
  int s = 0;
  SurfNet net = nullptr;
  SurfWeights w = nullptr;
  BinTable bin = nullptr;
  explicit Loaded(const Surf& f) {
    surf_fixture::reset_store();
    s = surf_fixture::store(f);
    LOADCURSURF(s);
    int err = 0;
    input_nurbs_surface_control(s, CURSURF.n, CURSURF.m, &net, err);
    EXPECT_EQ(err, 0);
    if (CURSURF.rational) {
      input_nurbs_surface_weights(s, CURSURF.n, CURSURF.p, CURSURF.m, CURSURF.q, &w, err);
      EXPECT_EQ(err, 0);
      EXPECT_EQ(allocate_memory_for_bin(2, &bin), 0);
      compute_binomial_coefs(2, bin);
    }
  }
  ~Loaded() {
    free_nurbs_surface_weights(CURSURF.n, CURSURF.m, &w);
    free_memory_for_bin(2, &bin);
    free_nurbs_surface_control(CURSURF.n, CURSURF.m, &net);
  }
};

// Clamped knots on 0..1 for n points of degree p, one inner knot repeated
// up to p times when there is room.
std::vector<double> knots_with_repeat(int n, int p, std::mt19937& g) {
  std::vector<double> k(size_t(p + 1), 0.0);
  const int inner = n - p - 1;
  std::uniform_real_distribution<double> r(0.05, 0.95);
  std::vector<double> in;
  for (int i = 0; i < inner; ++i) in.push_back(r(g));
  std::sort(in.begin(), in.end());
  if (inner >= 2) {
    const int rep = std::min(p, inner);
    for (int i = 1; i < rep; ++i) in[size_t(i)] = in[0];
    std::sort(in.begin(), in.end());
  }
  k.insert(k.end(), in.begin(), in.end());
  k.insert(k.end(), size_t(p + 1), 1.0);
  return k;
}

Surf random_surf(int pu, int pv, bool rational, std::mt19937& g) {
  std::uniform_real_distribution<double> h(-1.5, 1.5), wt(0.4, 2.5);
  Surf s;
  s.pu = pu, s.pv = pv;
  s.nu = pu + 4, s.nv = pv + 3;
  s.ku = knots_with_repeat(s.nu, pu, g);
  s.kv = knots_with_repeat(s.nv, pv, g);
  for (int i = 0; i < s.nu; ++i)
    for (int j = 0; j < s.nv; ++j) {
      s.x.push_back(10.0 * i / (s.nu - 1) + 0.3 * h(g));
      s.y.push_back(8.0 * j / (s.nv - 1) + 0.3 * h(g));
      s.z.push_back(h(g));
      if (rational) s.w.push_back(wt(g));
    }
  return s;
}

float dist(const float* a, const gp_Pnt& p) {
  return float(std::sqrt(std::pow(a[0] - p.X(), 2) + std::pow(a[1] - p.Y(), 2) + std::pow(a[2] - p.Z(), 2)));
}
float dist(const float* a, const gp_Vec& p) { return dist(a, gp_Pnt(p.XYZ())); }

// Degrees 1 to 5 each way, rational or not, with repeated inner knots:
// points, grids, tangents, normals and the first fundamental form agree
// with OpenCASCADE within single precision.
TEST(Front3dSurface, EvaluationAgreesWithOpenCascade) {
  std::mt19937 g(7);
  std::uniform_real_distribution<double> par(0.0, 1.0);
  for (int pu = 1; pu <= 5; ++pu)
    for (int pv = 1; pv <= 5; pv += 2)
      for (int rat = 0; rat < 2; ++rat) {
        const Surf f = random_surf(pu, pv, rat == 1, g);
        SCOPED_TRACE("degrees " + std::to_string(pu) + " " + std::to_string(pv) + " rational " +
                     std::to_string(rat));
        Handle(Geom_BSplineSurface) ref = surf_fixture::occ(f);
        Loaded L(f);
        ASSERT_EQ(CURSURF.surf, L.s);
        std::vector<double> us = {0.0, 1.0, 1.0 - 5e-7, f.ku[size_t(pu + 1)]}, vs = {0.0, 1.0, 0.5, f.kv[size_t(pv + 1)]};
        for (int k = 0; k < 12; ++k) us.push_back(par(g)), vs.push_back(par(g));
        for (size_t k = 0; k < us.size(); ++k) {
          const double u = us[k], v = vs[k];
          gp_Pnt P;
          gp_Vec Du, Dv;
          ref->D1(u, v, P, Du, Dv);
          float pt[3] = {0, 0, 0}, S[3], Su[3], Sv[3];
          int err = 1;
          get_point_on_surf(L.net, L.w, u, v, pt, err);
          ASSERT_EQ(err, 0);
          EXPECT_LT(dist(pt, P), 2e-4) << u << " " << v;
          // On an inner knot of lower continuity the two one-sided
          // derivatives are both right: compare derivatives elsewhere.
          if (k == 3) continue;
          get_surf_point_and_tangents(L.s, L.net, L.w, L.bin, u, v, S, Su, Sv, err);
          ASSERT_EQ(err, 0);
          EXPECT_LT(dist(S, P), 2e-4);
          EXPECT_LT(dist(Su, Du), 2e-3 * std::max(1.0, Du.Magnitude()));
          EXPECT_LT(dist(Sv, Dv), 2e-3 * std::max(1.0, Dv.Magnitude()));
          float E, F, G;
          get_surf_metric(L.s, L.net, L.w, L.bin, u, v, E, F, G, err);
          ASSERT_EQ(err, 0);
          EXPECT_NEAR(E, Du.Dot(Du), 4e-3 * Du.Dot(Du) + 1e-4);
          EXPECT_NEAR(F, Du.Dot(Dv), 4e-3 * Du.Magnitude() * Dv.Magnitude() + 1e-4);
          EXPECT_NEAR(G, Dv.Dot(Dv), 4e-3 * Dv.Dot(Dv) + 1e-4);
          GeomLProp_SLProps props(ref, u, v, 1, 1e-9);
          if (props.IsNormalDefined()) {
            float n[3];
            get_unit_normal_from_tangents(Su, Sv, n, err, 0.002);
            ASSERT_EQ(err, 0);
            EXPECT_LT(dist(n, gp_Vec(props.Normal())), 1e-3);
            float n2[3];
            calc_nurbs_surface_normal(L.s, L.net, L.w, L.bin, u, v, n2, err, 0.002);
            EXPECT_EQ(err, 0);
            EXPECT_EQ(n2[0], n[0]);
          }
        }
        // A 7 x 5 grid.
        std::vector<float> gu = {0, 0.1f, 0.33f, 0.5f, 0.71f, 0.9f, 1}, gv = {0, 0.25f, 0.5f, 0.8f, 1};
        std::vector<std::vector<float>> X(7, std::vector<float>(5)), Y = X, Z = X;
        std::vector<float*> xr, yr, zr;
        for (int j = 0; j < 7; ++j) xr.push_back(X[size_t(j)].data()), yr.push_back(Y[size_t(j)].data()), zr.push_back(Z[size_t(j)].data());
        int err = 1;
        const CurSurf& c = CURSURF;
        if (rat)
          get_grid_points_for_nurbs_surf(c.n, c.m, c.p, c.q, c.U, c.V, L.net, L.w, 7, 5, gu.data(), gv.data(), xr.data(), yr.data(), zr.data(), err);
        else
          get_grid_points_for_ibspl_surf(c.n, c.m, c.p, c.q, c.U, c.V, L.net, 7, 5, gu.data(), gv.data(), xr.data(), yr.data(), zr.data(), err);
        ASSERT_EQ(err, 0);
        for (int j = 0; j < 7; ++j)
          for (int k = 0; k < 5; ++k) {
            const float q[3] = {X[size_t(j)][size_t(k)], Y[size_t(j)][size_t(k)], Z[size_t(j)][size_t(k)]};
            EXPECT_LT(dist(q, ref->Value(gu[size_t(j)], gv[size_t(k)])), 2e-4);
          }
      }
}

// A plain in-memory net of (n + 1) x (m + 1) points.
struct Net {
  std::vector<std::vector<std::vector<float>>> pts;
  std::vector<std::vector<float*>> rows;
  std::vector<float**> net;
  std::vector<std::vector<float>> w;
  std::vector<float*> wrows;
  Net(int n, int m, float wval = 1) : pts(size_t(n + 1), std::vector<std::vector<float>>(size_t(m + 1), std::vector<float>(3))) {
    for (int i = 0; i <= n; ++i) {
      rows.emplace_back();
      w.emplace_back(size_t(m + 1), wval);
      for (int j = 0; j <= m; ++j) {
        pts[size_t(i)][size_t(j)] = {float(i), float(j), float(i * j)};
        rows.back().push_back(pts[size_t(i)][size_t(j)].data());
      }
    }
    for (auto& r : rows) net.push_back(r.data());
    for (auto& r : w) wrows.push_back(r.data());
  }
};

// The evaluator's edge cases in one table: result, error flag and the
// console lines.
TEST(Front3dSurface, EvaluatorFixtures) {
  struct Case {
    const char* name;
    int p;               // degree in u (v is linear)
    std::vector<float> U;  // knots in u
    bool rational;
    float weight;        // every weight
    double u;
    int err;
    std::string out;
    float x;  // expected point x when err is 0
  };
  std::vector<float> deg99(100, 0.f), deg100(101, 0.f);
  deg99.insert(deg99.end(), 100, 1.f);
  deg100.insert(deg100.end(), 101, 1.f);
  const std::vector<Case> cases = {
      {"bilinear midpoint", 1, {0, 0, 1, 1}, false, 1, 0.5, 0, "", 0.5f},
      {"bilinear midpoint, rational", 1, {0, 0, 1, 1}, true, 2, 0.5, 0, "", 0.5f},
      {"last knot within 1e-6", 1, {0, 0, 1, 1}, false, 1, 1 - 5e-7, 0, "", 1.0f},
      {"degree 99", 99, deg99, false, 1, 0.5, 0, "", 49.5f},
      {"degree 100", 100, deg100, false, 1, 0.5, 1, "get_point_on_ibspl_surf: out of memory.\n", 0},
      {"degree 100, rational", 100, deg100, true, 1, 0.5, 1, "get_point_on_nurbs_surf: out of memory.\n", 0},
      {"coincident knots", 2, {0, 0, 0.5f, 0.5f, 0.5f, 1, 1}, false, 1, 0.5,
       1, "evaluate_bspl_basis_function: right + left = 0\nget_point_on_ibspl_surf: u_b func failed\n", 0},
      {"zero weight sum", 1, {0, 0, 1, 1}, true, 0, 0.5, 1, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int n = int(c.U.size()) - c.p - 2;
    Net net(n, 1, c.weight);
    const float V[4] = {0, 0, 1, 1};
    float pt[3] = {-7, -7, -7};
    int err = -1;
    testing::internal::CaptureStdout();
    if (c.rational)
      get_point_on_nurbs_surf(n, 1, c.p, 1, c.U.data(), V, net.net.data(), net.wrows.data(), c.u, 0.5, pt, err);
    else
      get_point_on_ibspl_surf(n, 1, c.p, 1, c.U.data(), V, net.net.data(), c.u, 0.5, pt, err);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.out);
    EXPECT_EQ(err, c.err);
    if (c.err == 0) {
      EXPECT_NEAR(pt[0], c.x, 1e-6 * std::max(1.0f, c.x) * 3);
      EXPECT_NEAR(pt[1], 0.5f, 1e-6);
    } else if (c.out.empty()) {
      EXPECT_EQ(pt[0], -7);  // the zero weight sum leaves the point alone
    }
  }
  // The basis routine itself refuses degree 100 with its own line.
  float N[101];
  int err = 0;
  testing::internal::CaptureStdout();
  evaluate_bspl_basis_function(100, 0.5, 100, deg100.data(), N, err);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "evaluate_bspl_basis_function: degree > 99\n");
  EXPECT_EQ(err, 1);
}

// An exact rational quarter cylinder of radius 3 (u round, v along z).
Surf quarter_cylinder() {
  Surf s;
  s.nu = 3, s.nv = 2, s.pu = 2, s.pv = 1;
  s.ku = {0, 0, 0, 1, 1, 1};
  s.kv = {0, 0, 1, 1};
  const double px[3] = {3, 3, 0}, py[3] = {0, 3, 0 + 3}, w[3] = {1, std::sqrt(0.5), 1};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 2; ++j) {
      s.x.push_back(px[i]);
      s.y.push_back(i == 0 ? 0 : py[i]);
      s.z.push_back(5.0 * j);
      s.w.push_back(w[i]);
    }
  return s;
}

TEST(Front3dSurface, CurveLengthAndMetricEdges) {
  Loaded L(quarter_cylinder());
  float E1, F1, G1, E2, F2, G2, len = -1;
  int err = 0;
  get_surf_metric(L.s, L.net, L.w, L.bin, 0, 0.5, E1, F1, G1, err);
  ASSERT_EQ(err, 0);
  get_surf_metric(L.s, L.net, L.w, L.bin, 1, 0.5, E2, F2, G2, err);
  ASSERT_EQ(err, 0);
  // Along the arc at mid height: the quarter circle, with and without end forms.
  for (int flags = 0; flags < 2; ++flags) {
    get_surf_curve_length(L.s, L.net, L.w, L.bin, flags, flags, E1, F1, G1, E2, F2, G2, 0, 0.5, 1, 0.5, len, 0.01);
    EXPECT_NEAR(len, 1.5 * M_PI, 2e-3);
  }
  // A diagonal: the helix-like curve against OpenCASCADE's arc length of
  // the same parameter line (a tolerance that stays below 500 pieces).
  get_surf_curve_length(L.s, L.net, L.w, L.bin, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.5, 1, len, 0.05);
  {
    Handle(Geom_BSplineSurface) ref = surf_fixture::occ(quarter_cylinder());
    double sum = 0;
    gp_Pnt prev = ref->Value(0, 0);
    for (int k = 1; k <= 4000; ++k) {
      const gp_Pnt q = ref->Value(0.5 * k / 4000.0, k / 4000.0);
      sum += prev.Distance(q);
      prev = q;
    }
    EXPECT_NEAR(len, sum, 3e-3 * sum);
  }
  // A = B: one piece of length 0.
  get_surf_curve_length(L.s, L.net, L.w, L.bin, 0, 0, 0, 0, 0, 0, 0, 0, 0.25, 0.25, 0.25, 0.25, len, 0.01);
  EXPECT_EQ(len, 0);
  // Tolerance below 1e-4: the two chords through the midpoint.
  get_surf_curve_length(L.s, L.net, L.w, L.bin, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.5, 1, 0.5, len, 1e-5);
  EXPECT_NEAR(len, 2 * 3 * std::sqrt(2 - std::sqrt(2.0)), 1e-3);  // two chords of 45 degrees
  // A piece limit: a tiny tolerance records 500 pieces only, less than the arc.
  get_surf_curve_length(L.s, L.net, L.w, L.bin, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.5, 1, 0.5, len, 1e-4);
  EXPECT_LT(len, 1.5 * M_PI * 0.5);
  EXPECT_GT(len, 0);
  // An indefinite form: length 0 and flag 1.
  get_metric_length(1, 2, 1, 0, 0, 1, -1, len, err);
  EXPECT_EQ(err, 1);
  EXPECT_EQ(len, 0);
  get_mean_metric_length(1, 0, 1, 1, 2, 1, 0, 0, 1, -1, len, err);
  EXPECT_EQ(err, 1);
  // Degenerate tangents.
  const float zero[3] = {0, 0, 0}, ex[3] = {1, 0, 0}, tiny[3] = {0, 0.002f, 0};
  float n[3];
  get_unit_normal_from_tangents(ex, tiny, n, err, 0.002);
  EXPECT_EQ(err, 1);
  get_metric_from_tangents(ex, zero, E1, F1, G1, err);
  EXPECT_EQ(err, 1);
  // No net: the flag, outputs untouched.
  float S[3] = {9, 9, 9};
  get_surf_point_and_tangents(L.s, nullptr, L.w, L.bin, 0.5, 0.5, S, nullptr, nullptr, err);
  EXPECT_EQ(err, 1);
  EXPECT_EQ(S[0], 9);
  get_surf_point_and_tangents(L.s, L.net, nullptr, L.bin, 0.5, 0.5, S, nullptr, nullptr, err);
  EXPECT_EQ(err, 1);
  get_point_on_surf(L.net, nullptr, 0.5, 0.5, S, err);  // rational without weights
  EXPECT_EQ(err, 1);
  EXPECT_EQ(S[0], 9);
}

// The foot point against GeomAPI_ProjectPointOnSurf: points offset along
// the normal of random surfaces, near the trimmed edge, and above the pole
// of a NURBS sphere.
TEST(Front3dSurface, ProjectionAgreesWithOpenCascade) {
  std::mt19937 g(11);
  std::uniform_real_distribution<double> par(0.1, 0.9), off(-0.6, 0.6);
  for (int deg = 2; deg <= 4; ++deg)
    for (int rat = 0; rat < 2; ++rat) {
      Surf f = random_surf(deg, deg, rat == 1, g);
      for (double& z : f.z) z *= 0.3;  // gentle enough for a unique foot
      Handle(Geom_BSplineSurface) ref = surf_fixture::occ(f);
      Loaded L(f);
      for (int k = 0; k < 10; ++k) {
        double u = par(g), v = par(g);
        if (k == 0) u = 0.995;  // near the trimmed edge
        GeomLProp_SLProps props(ref, u, v, 1, 1e-9);
        ASSERT_TRUE(props.IsNormalDefined());
        const gp_Pnt X = props.Value().Translated(gp_Vec(props.Normal()) * off(g));
        const float x[3] = {float(X.X()), float(X.Y()), float(X.Z())};
        const double u0 = std::clamp(u + 0.03, 0.0, 1.0), v0 = v - 0.03;
        const gp_Pnt P0 = ref->Value(u0, v0);
        const float s0[3] = {float(P0.X()), float(P0.Y()), float(P0.Z())};
        float S[3], pu, pv;
        int status = 7;
        project_point_onto_surf(L.s, L.net, L.w, L.bin, x, u0, v0, s0, S, pu, pv, status);
        EXPECT_EQ(status, 0);
        GeomAPI_ProjectPointOnSurf proj(X, ref);
        ASSERT_GT(proj.NbPoints(), 0);
        // Equally near within the iteration's tolerances; the foot itself
        // may slide along a flat valley of the distance (concave side,
        // near the centre of curvature).
        EXPECT_LT(dist(x, gp_Pnt(S[0], S[1], S[2])) - proj.LowerDistance(), 0.004) << deg << " " << rat << " " << k << " ours " << pu << " " << pv << " at " << dist(x, gp_Pnt(S[0], S[1], S[2]))
            << " occ " << proj.LowerDistance();
        EXPECT_LT(dist(S, proj.NearestPoint()), 0.1);
      }
      // Beyond the u = 1 edge: the step is clamped and the point ends on it.
      const gp_Pnt far = ref->Value(1, 0.5).Translated(gp_Vec(3, 0, 0));
      const float x[3] = {float(far.X()), float(far.Y()), float(far.Z())};
      const gp_Pnt P0 = ref->Value(0.9, 0.5);
      const float s0[3] = {float(P0.X()), float(P0.Y()), float(P0.Z())};
      float S[3], pu, pv;
      int status = 0;
      project_point_onto_surf(L.s, L.net, L.w, L.bin, x, 0.9, 0.5, s0, S, pu, pv, status);
      EXPECT_FLOAT_EQ(pu, 1.0f);
    }
  // A NURBS sphere of radius 4: a point above the north pole.
  Handle(Geom_BSplineSurface) sph =
      GeomConvert::SurfaceToBSplineSurface(new Geom_SphericalSurface(gp_Ax3(), 4));
  sph->SetUNotPeriodic();
  Surf f;
  f.nu = sph->NbUPoles(), f.nv = sph->NbVPoles(), f.pu = sph->UDegree(), f.pv = sph->VDegree();
  for (int i = 1; i <= sph->NbUKnots(); ++i)
    for (int r = 0; r < sph->UMultiplicity(i); ++r) f.ku.push_back(sph->UKnot(i));
  for (int i = 1; i <= sph->NbVKnots(); ++i)
    for (int r = 0; r < sph->VMultiplicity(i); ++r) f.kv.push_back(sph->VKnot(i));
  for (int i = 1; i <= f.nu; ++i)
    for (int j = 1; j <= f.nv; ++j) {
      const gp_Pnt q = sph->Pole(i, j);
      f.x.push_back(q.X()), f.y.push_back(q.Y()), f.z.push_back(q.Z()), f.w.push_back(sph->Weight(i, j));
    }
  Loaded L(f);
  const double vtop = f.kv.back();
  for (double h : {0.5, 2.0}) {
    const float x[3] = {0.01f, 0.02f, float(4 + h)};
    const gp_Pnt P0 = sph->Value(1.0, vtop - 0.05);
    const float s0[3] = {float(P0.X()), float(P0.Y()), float(P0.Z())};
    float S[3], pu, pv;
    int status = 0;
    project_point_onto_surf(L.s, L.net, L.w, L.bin, x, 1.0, vtop - 0.05, s0, S, pu, pv, status);
    GeomAPI_ProjectPointOnSurf proj(gp_Pnt(x[0], x[1], x[2]), sph);
    ASSERT_GT(proj.NbPoints(), 0);
    // The iteration stops on the pole (a vanishing tangent), 0.02 from the
    // foot and as near as it within the tolerance.
    EXPECT_LT(dist(S, proj.NearestPoint()), 0.025) << h;
    EXPECT_LT(dist(x, gp_Pnt(S[0], S[1], S[2])) - proj.LowerDistance(), 0.004) << h;
  }
  // On the pole itself a tangent vanishes: the start point comes back at once.
  {
    const gp_Pnt pole = sph->Value(1.0, vtop);
    const float x[3] = {0, 0, 4.3f}, s0[3] = {float(pole.X()), float(pole.Y()), float(pole.Z())};
    float S[3], pu, pv;
    int status = 0;
    project_point_onto_surf(L.s, L.net, L.w, L.bin, x, 1.0, vtop, s0, S, pu, pv, status);
    EXPECT_FLOAT_EQ(pv, float(vtop));
    EXPECT_LT(dist(S, pole), 1e-4);
  }
}

}  // namespace
