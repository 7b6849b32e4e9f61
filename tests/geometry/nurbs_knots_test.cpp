// Knot insertion, refinement, degree elevation and knot-vector helpers of
// the die-face NURBS kernel, judged by OpenCASCADE's own insertion and
// degree elevation on the same surfaces and curves.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "dieface/nurbs/curve_knots.h"
#include "dieface/nurbs/surf_knots.h"
#include "nurbs_kernel_fixture.h"

namespace {

using nurbs_fixture::Curve;
using nurbs_fixture::CurveList;
using nurbs_fixture::Surface;

// A wavy surface of degrees (pu, pv) with the given interior knots, rational
// (uneven weights) on request, as an OpenCASCADE surface.
Handle(Geom_BSplineSurface)
    wavy(int pu, int pv, const std::vector<double>& iu, const std::vector<double>& iv, bool rational) {
  auto knots = [](int p, const std::vector<double>& inner, TColStd_Array1OfReal*& K, TColStd_Array1OfInteger*& M) {
    std::vector<double> k;
    std::vector<int> m;
    k.push_back(0), m.push_back(p + 1);
    for (double v : inner) {
      if (v == k.back())
        ++m.back();
      else
        k.push_back(v), m.push_back(1);
    }
    k.push_back(1), m.push_back(p + 1);
    K = new TColStd_Array1OfReal(1, int(k.size()));
    M = new TColStd_Array1OfInteger(1, int(k.size()));
    nurbs_fixture::to_occ(k, m, *K, *M);
  };
  TColStd_Array1OfReal *KU, *KV;
  TColStd_Array1OfInteger *MU, *MV;
  knots(pu, iu, KU, MU);
  knots(pv, iv, KV, MV);
  const int nu = pu + 1 + int(iu.size()), nv = pv + 1 + int(iv.size());
  TColgp_Array2OfPnt P(1, nu, 1, nv);
  TColStd_Array2OfReal W(1, nu, 1, nv);
  for (int i = 1; i <= nu; ++i)
    for (int j = 1; j <= nv; ++j) {
      P.SetValue(i, j, gp_Pnt(i + 0.1 * j, j - 0.05 * i, std::sin(0.9 * i) * std::cos(0.7 * j)));
      W.SetValue(i, j, 1.0 + 0.3 * std::sin(double(i * 3 + j)));
    }
  Handle(Geom_BSplineSurface) s = rational ? new Geom_BSplineSurface(P, W, *KU, *KV, *MU, *MV, pu, pv)
                                           : new Geom_BSplineSurface(P, *KU, *KV, *MU, *MV, pu, pv);
  delete KU, delete KV, delete MU, delete MV;
  return s;
}

void expect_same_net(const NurbsSurface& s, const Handle(Geom_BSplineSurface) & g, double tol) {
  ASSERT_EQ(s.num_u, g->NbUPoles());
  ASSERT_EQ(s.num_v, g->NbVPoles());
  ASSERT_EQ(s.degree_u, g->UDegree());
  ASSERT_EQ(s.degree_v, g->VDegree());
  TColStd_Array1OfReal fu(1, g->NbUPoles() + g->UDegree() + 1), fv(1, g->NbVPoles() + g->VDegree() + 1);
  g->UKnotSequence(fu);
  g->VKnotSequence(fv);
  for (int i = 0; i < fu.Length(); ++i) EXPECT_NEAR(s.knots_u[i], fu(i + 1), 1e-12) << "knot u " << i;
  for (int i = 0; i < fv.Length(); ++i) EXPECT_NEAR(s.knots_v[i], fv(i + 1), 1e-12) << "knot v " << i;
  for (int i = 0; i < s.num_u; ++i)
    for (int j = 0; j < s.num_v; ++j) {
      const int k = i * s.num_v + j;
      const gp_Pnt p = g->Pole(i + 1, j + 1);
      EXPECT_LE(p.Distance(gp_Pnt(s.ctrl_x[k], s.ctrl_y[k], s.ctrl_z[k])), tol) << "pole " << i << ", " << j;
      if (!s.polynomial) {
        EXPECT_NEAR(s.weights[k], g->Weight(i + 1, j + 1), tol);
      }
    }
}

TEST(SurfKnotInsertion, MatchesOpenCascadeInBothDirections) {
  struct Case {
    bool rational, along_v;
    double value;
    const char* what;
  };
  for (const Case& c : {Case{false, false, 0.5, "poly u, new value"}, Case{false, true, 0.25, "poly v, existing value"},
                        Case{true, false, 0.7, "rational u"}, Case{true, true, 0.25, "rational v, existing value"},
                        Case{false, false, 0.6, "poly u, second copy"}}) {
    SCOPED_TRACE(c.what);
    Handle(Geom_BSplineSurface) g = wavy(3, 2, {0.3, 0.6}, {0.25, 0.5}, c.rational);
    Surface s;
    nurbs_fixture::from_occ(g, &s);
    const int before = c.along_v ? s.num_v : s.num_u;
    ASSERT_EQ(c.along_v ? insert_surf_knot_v(&s, c.value, 0) : insert_surf_knot_u(&s, c.value, 0), 0);
    EXPECT_EQ(c.along_v ? s.num_v : s.num_u, before + 1);
    if (c.along_v)
      g->InsertVKnot(c.value, 1, 0.0, Standard_True);
    else
      g->InsertUKnot(c.value, 1, 0.0, Standard_True);
    expect_same_net(s, g, 1e-12);
  }
}

TEST(SurfKnotInsertion, RefusedValuesLeaveTheSurfaceUnchanged) {
  Handle(Geom_BSplineSurface) g = wavy(3, 3, {0.5, 0.5, 0.5}, {0.4}, false);  // u knot 0.5 of multiplicity 3
  Surface s;
  nurbs_fixture::from_occ(g, &s);
  struct Case {
    bool along_v;
    double value;
    int refuse;
  };
  for (const Case& c :
       {Case{false, 0.0, 0}, Case{false, 1.0, 0}, Case{true, 1.0, 0}, Case{false, -2e-6, 0}, Case{true, 1.0 + 2e-6, 0},
        Case{true, 0.4, 1}, Case{true, 0.4 + 5e-7, 1}, Case{false, 0.0, 1}}) {
    SCOPED_TRACE(::testing::Message() << (c.along_v ? "v " : "u ") << c.value << " refuse " << c.refuse);
    EXPECT_EQ(c.along_v ? insert_surf_knot_v(&s, c.value, c.refuse) : insert_surf_knot_u(&s, c.value, c.refuse), -1);
    expect_same_net(s, g, 0.0);
  }
  // Multiplicity 3 = degree takes one more copy, then no further one.
  EXPECT_EQ(insert_surf_knot_u(&s, 0.5, 0), 0);
  EXPECT_EQ(insert_surf_knot_u(&s, 0.5, 0), -1);
  // A value 5e-7 from a knot counts as that knot but is stored as given.
  EXPECT_EQ(insert_surf_knot_v(&s, 0.4 + 5e-7, 0), 0);
  EXPECT_DOUBLE_EQ(s.knots_v[5], 0.4 + 5e-7);
  // The rational twins refuse a polynomial surface.
  EXPECT_EQ(insert_surf_knot_u_rational(&s, 0.2, 0), -1);
  EXPECT_EQ(insert_surf_knot_u(nullptr, 0.2, 0), -1);
}

TEST(SurfKnotRefinement, InsertsOnlyTheMissingValuesOnce) {
  Handle(Geom_BSplineSurface) g = wavy(3, 3, {0.5}, {0.5}, false);
  Surface s;
  nurbs_fixture::from_occ(g, &s);
  const double list[] = {0.0, 0.3, 0.3000004, 0.5, 1.0, 1.5, -0.2};
  refine_surf_knots_u(&s, list, 7);
  g->InsertUKnot(0.3, 1, 0.0, Standard_True);
  expect_same_net(s, g, 1e-12);
  refine_surf_knots_v(&s, list + 1, 1);
  EXPECT_EQ(s.num_v, 6);
}

TEST(SurfDegreeElevation, MatchesOpenCascade) {
  struct Case {
    bool rational, in_u;
    std::vector<double> inner;
  };
  for (const Case& c : {Case{false, false, {}}, Case{false, false, {0.5}}, Case{false, true, {0.3, 0.6, 0.6}},
                        Case{true, false, {0.4}}, Case{true, true, {0.4}}}) {
    SCOPED_TRACE(::testing::Message() << (c.rational ? "rational " : "polynomial ") << (c.in_u ? "u" : "v") << ", "
                                      << c.inner.size() << " inner knots");
    Handle(Geom_BSplineSurface) g =
        c.in_u ? wavy(2, 3, c.inner, {0.5}, c.rational) : wavy(3, 3, {0.5}, c.inner, c.rational);
    Surface s;
    nurbs_fixture::from_occ(g, &s);
    if (c.in_u) {
      elevate_surf_degree_u(&s);
      g->IncreaseDegree(g->UDegree() + 1, g->VDegree());
    } else {
      elevate_surf_degree_v(&s);
      g->IncreaseDegree(g->UDegree(), g->VDegree() + 1);
    }
    expect_same_net(s, g, 1e-10);
  }
}

TEST(KnotVectors, MergeSnapAndElevatedVector) {
  const double a[] = {0, 0, 0, 0, 0.5, 1, 1, 1, 1}, b[] = {0, 0, 0, 0, 0.3, 1, 1, 1, 1};
  double* m = nullptr;
  int n = 0;
  merge_knot_values(a, 9, b, 9, &m, &n);
  ASSERT_EQ(n, 4);
  EXPECT_EQ(std::vector<double>(m, m + n), (std::vector<double>{0, 0.3, 0.5, 1}));
  std::free(m);
  const double close[] = {0.1000008, 0.1, 0.1000004, 0.1000015};
  merge_knot_values(close, 3, nullptr, 0, &m, &n);
  EXPECT_EQ(n, 1);
  std::free(m);
  merge_knot_values(close + 1, 1, close + 3, 1, &m, &n);
  EXPECT_EQ(n, 2);
  std::free(m);
  merge_knot_values(nullptr, 0, nullptr, 0, &m, &n);
  EXPECT_EQ(m, nullptr);
  EXPECT_EQ(n, 0);

  double t[] = {0, 0.3333334, 1};
  const double src[] = {0, 0.3333333, 1};
  EXPECT_EQ(snap_knots_to(t, 3, src, 3), 3);
  EXPECT_EQ(t[1], 0.3333333);
  double guarded[] = {0.5, 0.5000005};  // the source value lies within 1e-4 of the previous target
  const double src2[] = {0.5000001};
  snap_knots_to(guarded, 2, src2, 1);
  EXPECT_EQ(guarded[0], 0.5000001);
  EXPECT_EQ(guarded[1], 0.5000005);
  EXPECT_EQ(compare_double_tol(&a[5], &src[2]), 0);

  struct Case {
    std::vector<double> in;
    int n;
    std::vector<double> out;
  };
  for (const Case& c : {Case{{0, 0, 0, 0, 1, 1, 1, 1}, 4, {0, 0, 0, 0, 0, 1, 1, 1, 1, 1}},
                        Case{{0, 0, 0, 0, 0.5, 1, 1, 1, 1}, 5, {0, 0, 0, 0, 0, 0.5, 0.5, 1, 1, 1, 1, 1}},
                        Case{{0, 0, 0, 0, 0.5, 0.5, 1, 1, 1, 1}, 6, {0, 0, 0, 0, 0, 0.5, 0.5, 0.5, 1, 1, 1, 1, 1}}}) {
    double* k = nullptr;
    int count = 0;
    elevate_knot_vector(c.in.data(), c.n, 3, &k, &count);
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(std::vector<double>(k, k + count), c.out);
    std::free(k);
  }
}

TEST(SurfSwapCopy, TransposesTheNetAndTheParameterLoops) {
  Handle(Geom_BSplineSurface) g = wavy(3, 2, {0.4}, {}, true);
  Surface s, t, back;
  nurbs_fixture::from_occ(g, &s);
  s.trim_state = 1;
  const double lu[] = {0.1, 0.2}, lv[] = {0.5, 0.6};
  ASSERT_GE(append_nurbs_loop(s.loops_u, lu, 2), 0);
  ASSERT_GE(append_nurbs_loop(s.loops_v, lv, 2), 0);
  ASSERT_EQ(copy_nurbs_surf_swap_uv(&s, &t), 0);
  EXPECT_EQ(t.num_u, s.num_v);
  EXPECT_EQ(t.degree_v, 3);
  EXPECT_EQ(t.ctrl_x[2 * t.num_v + 4], s.ctrl_x[4 * s.num_v + 2]);
  EXPECT_EQ(t.weights[1 * t.num_v + 3], s.weights[3 * s.num_v + 1]);
  auto* u0 = static_cast<DynArray*>(get_dyn_array_ptr(t.loops_u, 0));
  EXPECT_EQ(get_dyn_array_double(u0, 1), 0.6);
  ASSERT_EQ(copy_nurbs_surf_swap_uv(&t, &back), 0);
  expect_same_net(back, g, 0.0);
  EXPECT_EQ(copy_nurbs_surf_swap_uv(nullptr, &back), -1);
}

// --- curves ---

Handle(Geom_BSplineCurve) wavy_curve(int p, const std::vector<double>& inner, double a = 0, double b = 1) {
  const int n = p + 1 + int(inner.size());
  TColgp_Array1OfPnt P(1, n);
  for (int i = 1; i <= n; ++i) P.SetValue(i, gp_Pnt(i, std::sin(1.3 * i), 0.2 * i * i));
  TColStd_Array1OfReal K(1, int(inner.size()) + 2);
  TColStd_Array1OfInteger M(1, int(inner.size()) + 2);
  K.SetValue(1, a), M.SetValue(1, p + 1);
  for (std::size_t i = 0; i < inner.size(); ++i)
    K.SetValue(int(i) + 2, a + inner[i] * (b - a)), M.SetValue(int(i) + 2, 1);
  K.SetValue(int(inner.size()) + 2, b), M.SetValue(int(inner.size()) + 2, p + 1);
  return new Geom_BSplineCurve(P, K, M, p);
}

void expect_same_curve(const NurbsCurve& c, const Handle(Geom_BSplineCurve) & g, double tol) {
  ASSERT_EQ(c.n_ctrl, g->NbPoles());
  TColStd_Array1OfReal f(1, g->NbPoles() + g->Degree() + 1);
  g->KnotSequence(f);
  for (int i = 0; i < f.Length(); ++i) EXPECT_NEAR(c.knots[i], f(i + 1), 1e-12) << "knot " << i;
  for (int i = 0; i < c.n_ctrl; ++i)
    EXPECT_LE(g->Pole(i + 1).Distance(gp_Pnt(c.ctrl[3 * i], c.ctrl[3 * i + 1], c.ctrl[3 * i + 2])), tol)
        << "pole " << i;
}

TEST(CurveKnots, InsertionMatchesOpenCascadeAndRefusesFullKnots) {
  Handle(Geom_BSplineCurve) g = wavy_curve(3, {0.5});
  Curve c;
  nurbs_fixture::from_occ(g, &c);
  for (double t : {0.2, 0.5, 0.5}) {
    insert_curve_knot(&c, t);
    g->InsertKnot(t, 1, 0.0, Standard_True);
    expect_same_curve(c, g, 1e-12);
  }
  for (double t : {0.0, 1.0, 1.5, -0.1}) {
    insert_curve_knot(&c, t);
    expect_same_curve(c, g, 1e-12);
  }
  // A knot of multiplicity p takes one more copy (the curve splits there,
  // its shape stays), then no further one.
  insert_curve_knot(&c, 0.5);
  ASSERT_EQ(c.n_ctrl, g->NbPoles() + 1);
  insert_curve_knot(&c, 0.5);
  EXPECT_EQ(c.n_ctrl, g->NbPoles() + 1);
  for (int k = 0; k <= 20; ++k) {
    double p[3];
    ASSERT_EQ(eval_bspl_curve_pt(&c, k / 20.0, p), 0);
    EXPECT_LT(g->Value(k / 20.0).Distance(gp_Pnt(p[0], p[1], p[2])), 1e-12);
  }
}

TEST(CurveKnots, RationalInsertionMatchesOpenCascade) {
  // Weights sit one per point while the points interleave x, y, z: both
  // must follow the cut.
  Handle(Geom_BSplineCurve) g = wavy_curve(3, {0.4});
  const double w[] = {1.0, 0.5, 2.0, 0.8, 1.5};
  for (int i = 0; i < g->NbPoles(); ++i) g->SetWeight(i + 1, w[i]);
  Curve c;
  nurbs_fixture::from_occ(g, &c);
  c.weights = static_cast<double*>(std::malloc(sizeof(w)));
  std::memcpy(c.weights, w, sizeof(w));
  c.polynomial = 0;
  for (double t : {0.25, 0.4, 0.7}) {
    insert_curve_knot(&c, t);
    g->InsertKnot(t, 1, 0.0, Standard_True);
    expect_same_curve(c, g, 1e-12);
    for (int i = 0; i < c.n_ctrl; ++i) EXPECT_NEAR(c.weights[i], g->Weight(i + 1), 1e-12) << "weight " << i;
  }
}

TEST(CurveKnots, CommonKnotsKeepTheShapes) {
  // A pair made compatible, and a list unified onto one range.
  Handle(Geom_BSplineCurve) ga = wavy_curve(3, {0.3}), gb = wavy_curve(3, {0.6});
  Curve a, b;
  nurbs_fixture::from_occ(ga, &a);
  nurbs_fixture::from_occ(gb, &b);
  make_curves_compatible(&a, &b);
  ga->InsertKnot(0.6);
  gb->InsertKnot(0.3);
  expect_same_curve(a, ga, 1e-12);
  expect_same_curve(b, gb, 1e-12);

  CurveList list;
  Handle(Geom_BSplineCurve) g0 = wavy_curve(3, {0.5}, 0, 2), g1 = wavy_curve(3, {0.25});
  nurbs_fixture::from_occ(g0, &list.add());
  nurbs_fixture::from_occ(g1, &list.add());
  unify_curve_knots(&list.list);
  const Curve& c0 = *list.curves[0];
  const Curve& c1 = *list.curves[1];
  ASSERT_EQ(c0.n_knots, c1.n_knots);
  for (int i = 0; i < c0.n_knots; ++i) EXPECT_NEAR(c0.knots[i], c1.knots[i], 1e-12);
  EXPECT_EQ(c1.knots[c1.n_knots - 1], 2.0);
  Handle(Geom_BSplineCurve) o0 = nurbs_fixture::occ_curve(c0), o1 = nurbs_fixture::occ_curve(c1);
  for (int k = 0; k <= 10; ++k) {
    EXPECT_LT(o0->Value(0.2 * k).Distance(g0->Value(0.2 * k)), 1e-12);
    EXPECT_LT(o1->Value(0.2 * k).Distance(g1->Value(0.1 * k)), 1e-12);
  }
}

TEST(CurveKnots, ReverseAndReparameterise) {
  Handle(Geom_BSplineCurve) g = wavy_curve(3, {0.2, 0.7});
  Curve c;
  nurbs_fixture::from_occ(g, &c);
  reverse_curve(&c);
  g->Reverse();
  expect_same_curve(c, g, 0.0);
  reparam_curve(&c, 10, 20);
  EXPECT_NEAR(c.knots[4], 13, 1e-12);
  EXPECT_NEAR(c.knots[5], 18, 1e-12);
  EXPECT_EQ(c.knots[0], 10);
  EXPECT_EQ(c.knots[c.n_knots - 1], 20);
  reparam_curve(&c, 5, 5);
  EXPECT_EQ(c.knots[0], 10);
}

}  // namespace
