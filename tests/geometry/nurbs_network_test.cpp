// Gordon, Coons and four-sided patch surfaces of the die-face NURBS kernel,
// judged by OpenCASCADE: the network curves are built and evaluated as
// OpenCASCADE curves, the results are evaluated as OpenCASCADE surfaces.
#include <gtest/gtest.h>

#include <GeomAPI_Interpolate.hxx>
#include <TColStd_HArray1OfReal.hxx>
#include <TColgp_HArray1OfPnt.hxx>
#include <cmath>
#include <vector>

#include "dieface/nurbs/network_surfaces.h"
#include "dieface/nurbs/surf_interp.h"
#include "nurbs_kernel_fixture.h"

namespace {

using nurbs_fixture::Curve;
using nurbs_fixture::CurveList;
using nurbs_fixture::Surface;

double F0(double t) { return 1 - 3 * t * t + 2 * t * t * t; }
double F1(double t) { return 3 * t * t - 2 * t * t * t; }

// A compatible curve network over the unit square: family 1 are straight
// cubics C_j(u) = (u + g_j, v_j, h_j), family 2 the curves D_i(s) through
// the points (u_i + g_j, v_j, h_j) at the chord parameters s_j of the
// family-1 stack (interpolated by OpenCASCADE), so that D_i meets C_j at
// u = u_i, s = s_j, where the lofts place them.
struct Network {
  std::vector<double> u = {0.0, 0.3, 0.55, 1.0};
  std::vector<double> v = {0.0, 0.2, 0.45, 0.7, 1.0};
  std::vector<double> s;  // loft parameters of the family-1 curves
  std::vector<Handle(Geom_BSplineCurve)> c1, c2;
  CurveList family1, family2;

  Network(bool planar, int degree1) {
    std::vector<gp_Pnt> q;  // (g_j, v_j, h_j)
    for (double y : v) q.emplace_back(0.3 * std::sin(3 * y), y, planar ? 0.0 : 0.5 * y * y - 0.2 * y * y * y);
    s.push_back(0);
    for (std::size_t j = 1; j < q.size(); ++j) s.push_back(s.back() + q[j].Distance(q[j - 1]));
    for (double& t : s) t /= s.back();
    for (const gp_Pnt& p : q) {
      TColgp_Array1OfPnt P(1, degree1 + 1);
      for (int k = 0; k <= degree1; ++k) P.SetValue(k + 1, gp_Pnt(p.X() + double(k) / degree1, p.Y(), p.Z()));
      TColStd_Array1OfReal K(1, 2);
      TColStd_Array1OfInteger M(1, 2);
      K.SetValue(1, 0), K.SetValue(2, 1), M.SetValue(1, degree1 + 1), M.SetValue(2, degree1 + 1);
      Handle(Geom_BSplineCurve) c = new Geom_BSplineCurve(P, K, M, degree1);
      if (c1.size() == 2) c->InsertKnot(0.4);  // one curve with a knot the others lack
      c1.push_back(c);
      nurbs_fixture::from_occ(c, &family1.add());
    }
    for (double x : u) {
      Handle(TColgp_HArray1OfPnt) pts = new TColgp_HArray1OfPnt(1, int(q.size()));
      Handle(TColStd_HArray1OfReal) par = new TColStd_HArray1OfReal(1, int(q.size()));
      for (std::size_t j = 0; j < q.size(); ++j) {
        pts->SetValue(int(j) + 1, gp_Pnt(q[j].X() + x, q[j].Y(), q[j].Z()));
        par->SetValue(int(j) + 1, s[j]);
      }
      GeomAPI_Interpolate ip(pts, par, Standard_False, 1e-9);
      ip.Perform();
      c2.push_back(ip.Curve());
      nurbs_fixture::from_occ(ip.Curve(), &family2.add());
    }
  }
};

void expect_near_pt(const gp_Pnt& a, const gp_Pnt& b, double tol, const char* what, double t) {
  EXPECT_LT(a.Distance(b), tol) << what << " at " << t << ": (" << a.X() << ", " << a.Y() << ", " << a.Z() << ") vs ("
                                << b.X() << ", " << b.Y() << ", " << b.Z() << ")";
}

TEST(GordonSurface, PassesThroughEveryNetworkCurve) {
  for (bool planar : {false, true}) {
    SCOPED_TRACE(planar ? "planar network" : "curved network");
    Network net(planar, 3);
    Surface g;
    ASSERT_EQ(build_gordon_surf(&net.family1.list, &net.family2.list, &g), 0);
    EXPECT_EQ(g.degree_u, 3);
    EXPECT_EQ(g.degree_v, 3);
    EXPECT_DOUBLE_EQ(g.u_start, 0.0);
    EXPECT_DOUBLE_EQ(g.v_end, 1.0);
    Handle(Geom_BSplineSurface) S = nurbs_fixture::occ_surface(g);
    for (int k = 0; k <= 20; ++k) {
      const double t = k / 20.0;
      for (std::size_t j = 0; j < net.c1.size(); ++j)
        expect_near_pt(S->Value(t, net.s[j]), net.c1[j]->Value(t), 1e-6, "family 1", t);
      for (std::size_t i = 0; i < net.c2.size(); ++i)
        expect_near_pt(S->Value(net.u[i], t), net.c2[i]->Value(t), 1e-6, "family 2", t);
    }
    // The family-2 curves are not straight, so the loft of family 1 alone
    // misses them between the family-1 curves: the sum did the work.
    if (planar) {
      for (int k = 0; k < g.num_u * g.num_v; ++k) EXPECT_NEAR(g.ctrl_z[k], 0.0, 1e-12);
    }
  }
}

TEST(GordonSurface, LoftOfFamilyOneAloneMissesTheCrossCurves) {
  // Guards the network above: without the Boolean sum the surface would
  // not pass through the family-2 curves.
  Network net(false, 3);
  Surface l1;
  ASSERT_EQ(loft_surf_through_curves(&net.family1.list, &l1), 0);
  Handle(Geom_BSplineSurface) S = nurbs_fixture::occ_surface(l1);
  double worst = 0;
  for (int k = 0; k <= 20; ++k)
    worst = std::max(worst, S->Value(net.u[1], k / 20.0).Distance(net.c2[1]->Value(k / 20.0)));
  EXPECT_GT(worst, 1e-3);
}

TEST(GordonSurface, FamiliesOfDifferentDegreesGiveTheLoftOfFamilyOne) {
  Network net(false, 2);
  Network copy(false, 2);
  Surface g, l1;
  ASSERT_EQ(build_gordon_surf(&net.family1.list, &net.family2.list, &g), 0);
  ASSERT_EQ(loft_surf_through_curves(&copy.family1.list, &l1), 0);
  EXPECT_EQ(g.degree_u, 2);
  Handle(Geom_BSplineSurface) S = nurbs_fixture::occ_surface(g), L = nurbs_fixture::occ_surface(l1);
  for (int a = 0; a <= 10; ++a)
    for (int b = 0; b <= 10; ++b)
      expect_near_pt(S->Value(a / 10.0, b / 10.0), L->Value(a / 10.0, b / 10.0), 1e-9, "loft", a);
}

TEST(GordonSurface, RefusesAFamilyOfOneCurveAndLeavesTheResultEmpty) {
  for (int which : {1, 2}) {
    Network net(false, 3);
    CurveList single;
    nurbs_fixture::from_occ(net.c1[0], &single.add());
    Surface g;
    if (which == 1) {
      EXPECT_EQ(build_gordon_surf(&single.list, &net.family2.list, &g), -1);
    } else {
      EXPECT_EQ(build_gordon_surf(&net.family1.list, &single.list, &g), -1);
    }
    EXPECT_EQ(g.num_u, 0);
    EXPECT_EQ(g.knots_u, nullptr);
    EXPECT_EQ(g.ctrl_x, nullptr);
  }
  Surface g;
  EXPECT_EQ(build_gordon_surf(nullptr, nullptr, &g), -1);
}

// Four boundary curves of the given degrees (1 and 2 share one, 3 and 4
// another) whose corners meet; the interior control points are lifted so
// that the sides are curved.
struct Boundary {
  gp_Pnt P00{0, 0, 0}, P10{2, 0, 0.3}, P01{0, 1.5, -0.2}, P11{2.2, 1.6, 0.5};
  Handle(Geom_BSplineCurve) c[4];
  Curve rec[4];

  static Handle(Geom_BSplineCurve)
      side(const gp_Pnt& a, const gp_Pnt& b, int degree, const std::vector<double>& inner, double lift) {
    const int n = degree + 1 + int(inner.size());
    TColgp_Array1OfPnt P(1, n);
    for (int k = 0; k < n; ++k) {
      const double t = double(k) / (n - 1);
      const double bump = (k == 0 || k == n - 1) ? 0.0 : lift * std::sin(3.0 * t + k);
      P.SetValue(k + 1, gp_Pnt(a.X() + t * (b.X() - a.X()) + 0.1 * bump, a.Y() + t * (b.Y() - a.Y()) - 0.2 * bump,
                               a.Z() + t * (b.Z() - a.Z()) + bump));
    }
    TColStd_Array1OfReal K(1, int(inner.size()) + 2);
    TColStd_Array1OfInteger M(1, int(inner.size()) + 2);
    K.SetValue(1, 0), M.SetValue(1, degree + 1);
    for (std::size_t i = 0; i < inner.size(); ++i) K.SetValue(int(i) + 2, inner[i]), M.SetValue(int(i) + 2, 1);
    K.SetValue(int(inner.size()) + 2, 1), M.SetValue(int(inner.size()) + 2, degree + 1);
    return new Geom_BSplineCurve(P, K, M, degree);
  }

  Boundary(int degree12, int degree34) {
    c[0] = side(P00, P10, degree12, {0.4}, 0.3);
    c[1] = side(P01, P11, degree12, {0.4}, -0.2);
    c[2] = side(P00, P01, degree34, {0.3, 0.7}, 0.25);
    c[3] = side(P10, P11, degree34, {0.3, 0.7}, 0.15);
    for (int k = 0; k < 4; ++k) nurbs_fixture::from_occ(c[k], &rec[k]);
  }

  gp_Pnt coons(double u, double v) const {
    const gp_Pnt a = c[0]->Value(u), b = c[1]->Value(u), d = c[2]->Value(v), e = c[3]->Value(v);
    gp_XYZ s = a.XYZ() * F0(v) + b.XYZ() * F1(v) + d.XYZ() * F0(u) + e.XYZ() * F1(u);
    s -= P00.XYZ() * (F0(u) * F0(v)) + P10.XYZ() * (F1(u) * F0(v)) + P01.XYZ() * (F0(u) * F1(v)) +
         P11.XYZ() * (F1(u) * F1(v));
    return gp_Pnt(s);
  }
};

TEST(GordonSurface, TwoCurvesPerFamilyBoundThePatch) {
  // The four sides of a patch as two families: the sides v = 0 and v = 1
  // along u, the sides u = 0 and u = 1 along v.
  Boundary b(3, 3);
  CurveList f1, f2;
  nurbs_fixture::from_occ(b.c[0], &f1.add());
  nurbs_fixture::from_occ(b.c[1], &f1.add());
  nurbs_fixture::from_occ(b.c[2], &f2.add());
  nurbs_fixture::from_occ(b.c[3], &f2.add());
  Surface g;
  ASSERT_EQ(build_gordon_surf(&f1.list, &f2.list, &g), 0);
  Handle(Geom_BSplineSurface) S = nurbs_fixture::occ_surface(g);
  for (int i = 0; i <= 16; ++i) {
    const double t = i / 16.0;
    expect_near_pt(S->Value(t, 0), b.c[0]->Value(t), 1e-9, "v = 0", t);
    expect_near_pt(S->Value(t, 1), b.c[1]->Value(t), 1e-9, "v = 1", t);
    expect_near_pt(S->Value(0, t), b.c[2]->Value(t), 1e-9, "u = 0", t);
    expect_near_pt(S->Value(1, t), b.c[3]->Value(t), 1e-9, "u = 1", t);
  }
}

TEST(BlendCurves, AreTheCubicHermiteFunctions) {
  Curve f0, f1;
  ASSERT_EQ(make_blend_f0(&f0), 0);
  ASSERT_EQ(make_blend_f1(&f1), 0);
  for (int k = 0; k <= 10; ++k) {
    const double t = k / 10.0;
    const gp_Pnt a = nurbs_fixture::occ_curve(f0)->Value(t), b = nurbs_fixture::occ_curve(f1)->Value(t);
    EXPECT_NEAR(a.X(), F0(t), 1e-15);
    EXPECT_NEAR(a.Z(), F0(t), 1e-15);
    EXPECT_NEAR(b.Y(), F1(t), 1e-15);
  }
  EXPECT_EQ(make_blend_f0(nullptr), -1);
}

TEST(CoonsSurface, BoundariesAreTheFourCurvesAndTheInteriorTheCoonsSum) {
  struct Case {
    int degree12, degree34;
  };
  for (const Case& k : {Case{3, 3}, Case{3, 5}, Case{5, 3}, Case{4, 5}}) {
    SCOPED_TRACE(::testing::Message() << "degrees " << k.degree12 << ", " << k.degree34);
    Boundary b(k.degree12, k.degree34);
    Surface s;
    ASSERT_EQ(build_coons_surf(&b.rec[0], &b.rec[1], &b.rec[2], &b.rec[3], &s), 0);
    // The cubic blends are raised to the degree of the curves they meet.
    EXPECT_EQ(s.degree_u, k.degree12);
    EXPECT_EQ(s.degree_v, k.degree34);
    EXPECT_DOUBLE_EQ(s.u_start, 0.0);
    EXPECT_DOUBLE_EQ(s.u_end, 1.0);
    EXPECT_DOUBLE_EQ(s.v_start, 0.0);
    EXPECT_DOUBLE_EQ(s.v_end, 1.0);
    Handle(Geom_BSplineSurface) S = nurbs_fixture::occ_surface(s);
    for (int i = 0; i <= 16; ++i) {
      const double t = i / 16.0;
      expect_near_pt(S->Value(t, 0), b.c[0]->Value(t), 1e-9, "v = 0", t);
      expect_near_pt(S->Value(t, 1), b.c[1]->Value(t), 1e-9, "v = 1", t);
      expect_near_pt(S->Value(0, t), b.c[2]->Value(t), 1e-9, "u = 0", t);
      expect_near_pt(S->Value(1, t), b.c[3]->Value(t), 1e-9, "u = 1", t);
      for (double w : {0.15, 0.5, 0.85}) expect_near_pt(S->Value(t, w), b.coons(t, w), 1e-9, "interior", t);
    }
  }
}

TEST(CoonsSurface, RefusesCurvesThatCannotGiveOneNet) {
  Boundary b(3, 3);
  Surface s;
  // Curves 3 and 4 of different control-point counts.
  Curve other;
  nurbs_fixture::from_occ(Boundary::side(b.P10, b.P11, 3, {0.5}, 0.1), &other);
  EXPECT_EQ(build_coons_surf(&b.rec[0], &b.rec[1], &b.rec[2], &other, &s), -1);
  // Curves 1 and 2 with equal counts but different knots.
  Curve shifted;
  nurbs_fixture::from_occ(Boundary::side(b.P01, b.P11, 3, {0.6}, -0.2), &shifted);
  EXPECT_EQ(build_coons_surf(&b.rec[0], &shifted, &b.rec[2], &b.rec[3], &s), -1);
  // A curve off the unit range.
  Handle(Geom_BSplineCurve) c = Handle(Geom_BSplineCurve)::DownCast(b.c[0]->Copy());
  TColStd_Array1OfReal K(1, c->NbKnots());
  c->Knots(K);
  for (int i = 1; i <= K.Length(); ++i) K.SetValue(i, 2 * K(i));
  c->SetKnots(K);
  Curve wide;
  nurbs_fixture::from_occ(c, &wide);
  EXPECT_EQ(build_coons_surf(&wide, &b.rec[1], &b.rec[2], &b.rec[3], &s), -1);
  EXPECT_EQ(s.num_u, 0);
  EXPECT_EQ(s.ctrl_x, nullptr);
  EXPECT_EQ(build_coons_surf(nullptr, &b.rec[1], &b.rec[2], &b.rec[3], &s), -1);
}

// True when the edge of the surface (sampled at t = 0 .. 1) runs along the
// reference curve in one of the two directions over its whole range.
bool edge_follows(const Handle(Geom_BSplineSurface) & S, int edge, const Handle(Geom_BSplineCurve) & c) {
  const double a = c->FirstParameter(), b = c->LastParameter();
  for (bool reversed : {false, true}) {
    bool ok = true;
    for (int k = 0; k <= 16 && ok; ++k) {
      const double t = k / 16.0;
      const gp_Pnt p = edge == 0   ? S->Value(t, 0)
                       : edge == 1 ? S->Value(t, 1)
                       : edge == 2 ? S->Value(0, t)
                                   : S->Value(1, t);
      ok = p.Distance(c->Value(a + (reversed ? 1 - t : t) * (b - a))) < 1e-9;
    }
    if (ok) return true;
  }
  return false;
}

TEST(FourSidedPatch, CurvesInAnyDirectionBoundThePatch) {
  // Curves in order round the patch, some against the loop, with knots
  // that differ between opposite sides and one curve on [0, 2].
  struct Case {
    bool reverse[4];
  };
  for (const Case& k : {Case{{false, false, false, false}}, Case{{false, false, true, true}},
                        Case{{true, false, true, false}}, Case{{true, true, false, true}}}) {
    Boundary b(3, 3);
    Handle(Geom_BSplineCurve) loop[4] = {b.c[0], b.c[3], b.c[1], b.c[2]};  // bottom, right, top, left
    loop[1] = Boundary::side(b.P10, b.P11, 3, {0.2, 0.5}, 0.15);
    loop[2] = Boundary::side(b.P01, b.P11, 3, {0.65}, -0.2);
    Curve rec[4];
    for (int i = 0; i < 4; ++i) {
      Handle(Geom_BSplineCurve) c = Handle(Geom_BSplineCurve)::DownCast(loop[i]->Copy());
      if (k.reverse[i]) c->Reverse();
      if (i == 1) {
        TColStd_Array1OfReal K(1, c->NbKnots());
        c->Knots(K);
        for (int j = 1; j <= K.Length(); ++j) K.SetValue(j, 2 * K(j));
        c->SetKnots(K);
      }
      loop[i] = c;
      nurbs_fixture::from_occ(c, &rec[i]);
    }
    Surface s;
    ASSERT_EQ(surf_from_four_curves(&rec[0], &rec[1], &rec[2], &rec[3], &s), 0);
    Handle(Geom_BSplineSurface) S = nurbs_fixture::occ_surface(s);
    // Each edge runs along one of the curves, and every curve is used.
    bool used[4] = {false, false, false, false};
    for (int edge = 0; edge < 4; ++edge) {
      int match = -1;
      for (int i = 0; i < 4 && match < 0; ++i)
        if (!used[i] && edge_follows(S, edge, loop[i])) match = i;
      EXPECT_GE(match, 0) << "edge " << edge;
      if (match >= 0) used[match] = true;
    }
    for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(rec[i].knots[rec[i].n_knots - 1], 1.0);
  }
}

TEST(FourSidedPatch, RefusesOppositeCurvesOfDifferentDegree) {
  Boundary b(3, 3);
  Curve quad;
  nurbs_fixture::from_occ(Boundary::side(b.P01, b.P11, 2, {}, -0.2), &quad);
  Surface s;
  EXPECT_EQ(surf_from_four_curves(&b.rec[0], &b.rec[3], &quad, &b.rec[2], &s), -1);
  EXPECT_EQ(s.num_u, 0);
  EXPECT_EQ(s.ctrl_x, nullptr);
}

}  // namespace
