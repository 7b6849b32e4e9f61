#include <gtest/gtest.h>

#include <Geom_BSplineCurve.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>

#include <cmath>
#include <vector>

#include "geometry/knots.h"
#include "geometry/spline_interp.h"

namespace {

struct Curve {
  int p = 3;
  std::vector<float> U;      // n + p + 2 knots
  std::vector<float> P;      // 3 per point
  int n() const { return int(P.size() / 3) - 1; }
};

Handle(Geom_BSplineCurve) occ(const Curve& c) {
  const int np = c.n() + 1;
  TColgp_Array1OfPnt poles(1, np);
  for (int i = 0; i < np; ++i) poles.SetValue(i + 1, gp_Pnt(c.P[3 * size_t(i)], c.P[3 * size_t(i) + 1], c.P[3 * size_t(i) + 2]));
  std::vector<double> val;
  std::vector<int> mult;
  for (float k : c.U) {
    if (!val.empty() && std::fabs(k - val.back()) < 1e-9)
      ++mult.back();
    else
      val.push_back(k), mult.push_back(1);
  }
  TColStd_Array1OfReal kv(1, int(val.size()));
  TColStd_Array1OfInteger km(1, int(val.size()));
  for (size_t k = 0; k < val.size(); ++k) kv.SetValue(int(k) + 1, val[k]), km.SetValue(int(k) + 1, mult[k]);
  return new Geom_BSplineCurve(poles, kv, km, c.p);
}

// From an OpenCASCADE curve back to flat knots and poles.
Curve from_occ(const Handle(Geom_BSplineCurve)& g) {
  Curve c;
  c.p = g->Degree();
  for (int i = 1; i <= g->NbKnots(); ++i)
    for (int m = 0; m < g->Multiplicity(i); ++m) c.U.push_back(float(g->Knot(i)));
  for (int i = 1; i <= g->NbPoles(); ++i) {
    const gp_Pnt q = g->Pole(i);
    c.P.insert(c.P.end(), {float(q.X()), float(q.Y()), float(q.Z())});
  }
  return c;
}

Curve sample_curve() {
  Curve c;
  c.U = {0, 0, 0, 0, 0.3f, 0.55f, 1, 1, 1, 1};
  const float pts[6][3] = {{0, 0, 0}, {2, 3, 1}, {4, -1, 0}, {6, 2, 2}, {8, 0, -1}, {10, 1, 0}};
  for (const auto& q : pts) c.P.insert(c.P.end(), q, q + 3);
  return c;
}

double max_distance(const Handle(Geom_BSplineCurve)& a, const Handle(Geom_BSplineCurve)& b) {
  double d = 0;
  for (int s = 0; s <= 400; ++s) d = std::max(d, a->Value(s / 400.0).Distance(b->Value(s / 400.0)));
  return d;
}

std::vector<float*> rows(std::vector<float>& pts) {
  std::vector<float*> r;
  for (size_t k = 0; k < pts.size() / 3; ++k) r.push_back(&pts[3 * k]);
  return r;
}

// ---------------------------------------------------------------------------
// Refinement (Oslo) against OpenCASCADE's knot insertion.

TEST(KnotRefine, MatchesOpenCascadeInsertion) {
  Curve c = sample_curve();
  const std::vector<float> extra = {0.1f, 0.3f, 0.42f, 0.42f, 0.8f, 1.0f};
  std::vector<float> V = c.U;
  V.insert(V.end() - 4, {0.1f});
  // Build V in order: the union of U and the new knots (1.0 added once
  // more would raise the end multiplicity; leave the ends).
  V = {0, 0, 0, 0, 0.1f, 0.3f, 0.3f, 0.42f, 0.42f, 0.55f, 0.8f, 1, 1, 1, 1};
  const int m = int(V.size()) - c.p - 2;
  std::vector<float> Q(3 * size_t(m + 1), -7);
  std::vector<float*> pr = rows(c.P), qr = rows(Q);
  int err = 0;
  refine_bspl_curve_control_points(pr.data(), c.n(), c.U.data(), qr.data(), m, V.data(), c.p, err);
  ASSERT_EQ(err, 0);

  Handle(Geom_BSplineCurve) g = occ(c);
  TColStd_Array1OfReal kv(1, 4);
  TColStd_Array1OfInteger km(1, 4);
  const double vals[4] = {0.1, 0.3, 0.42, 0.8};
  const int mults[4] = {1, 1, 2, 1};
  for (int k = 0; k < 4; ++k) kv.SetValue(k + 1, vals[k]), km.SetValue(k + 1, mults[k]);
  g->InsertKnots(kv, km, 1e-7, Standard_True);
  ASSERT_EQ(g->NbPoles(), m + 1);
  for (int i = 0; i <= m; ++i) {
    const gp_Pnt q = g->Pole(i + 1);
    EXPECT_NEAR(Q[3 * size_t(i)], q.X(), 1e-5 * 10) << i;
    EXPECT_NEAR(Q[3 * size_t(i) + 1], q.Y(), 1e-5 * 10) << i;
    EXPECT_NEAR(Q[3 * size_t(i) + 2], q.Z(), 1e-5 * 10) << i;
  }
  // Onto its own knot vector: the same points (the last knot in the last
  // span, never beyond).
  std::vector<float> R(c.P.size());
  std::vector<float*> rr = rows(R);
  refine_bspl_curve_control_points(pr.data(), c.n(), c.U.data(), rr.data(), c.n(), c.U.data(), c.p, err);
  ASSERT_EQ(err, 0);
  for (size_t k = 0; k < R.size(); ++k) EXPECT_NEAR(R[k], c.P[k], 1e-6) << k;
}

TEST(KnotRefine, OrderLimitOfTheWorkRow) {
  for (int p : {19, 20}) {
    Curve c;
    c.p = p;
    for (int k = 0; k <= p; ++k) c.U.push_back(0);
    for (int k = 0; k <= p; ++k) c.U.push_back(1);
    for (int i = 0; i <= p; ++i) c.P.insert(c.P.end(), {float(i), float((i * 7) % 5), 0});
    std::vector<float> V = c.U;
    V.insert(V.begin() + p + 1, 0.5f);
    std::vector<float> Q(3 * size_t(p + 2), -1);
    std::vector<float*> pr = rows(c.P), qr = rows(Q);
    int err = 0;
    refine_bspl_curve_control_points(pr.data(), p, c.U.data(), qr.data(), p + 1, V.data(), p, err);
    if (p == 20) {
      EXPECT_EQ(err, 1);  // order 21: refused, Q unchanged
      EXPECT_EQ(Q[0], -1);
      continue;
    }
    ASSERT_EQ(err, 0);
    Handle(Geom_BSplineCurve) g = occ(c);
    g->InsertKnot(0.5);
    for (int i = 0; i <= p + 1; ++i) EXPECT_NEAR(Q[3 * size_t(i) + 1], g->Pole(i + 1).Y(), 1e-4) << i;
  }
}

// ---------------------------------------------------------------------------
// Union of knot vectors.

std::vector<float> combine(std::vector<float> U1, const std::vector<float>& U2, int p, int& err) {
  std::vector<float> out(U1.size() + U2.size(), -1);
  int nout = 0;
  combine_knot_vectors(U1.data(), int(U1.size()) - p - 2, U2.data(), int(U2.size()) - p - 2, p,
                       out.data(), nout, 1e-6, 0.005, err);
  out.resize(size_t(nout + p + 2));
  return out;
}

TEST(KnotRefine, CombineTable) {
  const int p = 3;
  const std::vector<float> base = {0, 0, 0, 0, 0.3f, 0.6f, 1, 1, 1, 1};
  struct Case {
    const char* what;
    std::vector<float> u1, u2, want;
  } cases[] = {
      {"itself", base, base, base},
      // 0.3004 snaps onto 0.3 (nearer than 0.005) and merges with it.
      {"snap", {0, 0, 0, 0, 0.3004f, 0.8f, 1, 1, 1, 1}, base, {0, 0, 0, 0, 0.3f, 0.6f, 0.8f, 1, 1, 1, 1}},
      // Just inside and just outside the snapping distance.
      {"snap inside", {0, 0, 0, 0, 0.3049f, 0.8f, 1, 1, 1, 1}, base, {0, 0, 0, 0, 0.3f, 0.6f, 0.8f, 1, 1, 1, 1}},
      {"snap outside", {0, 0, 0, 0, 0.3051f, 0.8f, 1, 1, 1, 1}, base,
       {0, 0, 0, 0, 0.3f, 0.3051f, 0.6f, 0.8f, 1, 1, 1, 1}},
      {"far", {0, 0, 0, 0, 0.306f, 0.8f, 1, 1, 1, 1}, base, {0, 0, 0, 0, 0.3f, 0.306f, 0.6f, 0.8f, 1, 1, 1, 1}},
      // Multiplicity 2 in U1 and 1 in U2 stays 2; one only in U2 is added.
      {"multiplicity", {0, 0, 0, 0, 0.6f, 0.6f, 1, 1, 1, 1}, {0, 0, 0, 0, 0.25f, 0.25f, 0.6f, 1, 1, 1, 1},
       {0, 0, 0, 0, 0.25f, 0.25f, 0.6f, 0.6f, 1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    int err = -1;
    const std::vector<float> got = combine(c.u1, c.u2, p, err);
    EXPECT_EQ(err, 0) << c.what;
    ASSERT_EQ(got.size(), c.want.size()) << c.what;
    for (size_t k = 0; k < got.size(); ++k) EXPECT_FLOAT_EQ(got[k], c.want[k]) << c.what << " " << k;
  }
}

TEST(KnotRefine, InsertAtEndAndBreakPoints) {
  const float U[8] = {0, 0, 0, 0, 1, 1, 1, 1};
  float out[16];
  int nout = -1, err = -1;
  insert_this_knot(1.0f, 4, U, 3, 3, out, nout, 1e-6, err);
  EXPECT_EQ(nout, 3);  // already 4 times
  insert_this_knot(1.0f + 5e-7f, 5, U, 3, 3, out, nout, 1e-6, err);
  EXPECT_EQ(nout, 4);
  for (int k = 4; k < 9; ++k) EXPECT_EQ(out[k], 1.0f);
  insert_this_knot(0.4f, 2, U, 3, 3, out, nout, 1e-6, err);
  EXPECT_EQ(nout, 5);
  EXPECT_EQ(out[4], 0.4f);
  EXPECT_EQ(out[5], 0.4f);
  EXPECT_EQ(out[6], 1.0f);

  float brk[8];
  int mult[8], nbrk = 0;
  const float W[7] = {0, 0, 0.5f, 0.5f + 5e-7f, 0.7f, 1, 1};
  collect_break_points(W, 7, brk, nbrk, mult, 1e-6);
  ASSERT_EQ(nbrk, 4);
  EXPECT_EQ(mult[1], 2);
  EXPECT_EQ(find_break_point(0.7f, brk, nbrk, 1e-6), 2);
  EXPECT_EQ(find_break_point(0.71f, brk, nbrk, 1e-6), -1);
  EXPECT_EQ(find_break_point(0.5f, brk, 0, 1e-6), -1);
  int cerr = 0;
  std::vector<float> empty1 = {0, 0, 0, 0, 1, 1, 1, 1};
  float o2[16];
  int n2 = 0;
  combine_knot_vectors(empty1.data(), 3, U, -5, 3, o2, n2, 1e-6, 0.005, cerr);
  EXPECT_EQ(cerr, 1);  // no break points in U2
}

// ---------------------------------------------------------------------------
// Knot removal.

TEST(KnotRemoval, StraightLineLosesEveryInteriorKnot) {
  float Q[8][3];
  for (int k = 0; k < 8; ++k) Q[k][0] = 1.5f * k + 0.1f * (k % 3), Q[k][1] = 2 * Q[k][0], Q[k][2] = -Q[k][0];
  float knots[14], P[10][3];
  int status = 0, count = 0, degree = 0;
  const int closed = 0;
  interpolate_cubic_spline(Q, 8, knots, P, status, closed, count, degree);
  ASSERT_EQ(status, 0);
  const int n = count - 1, p = 3;
  int removed = -1, err = -1;
  remove_knots_as_many_as_possible(P, n, p, knots, n + p + 1, removed, 0.01, err);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(removed, n - p);  // one Bezier segment left
  EXPECT_EQ(knots[3], 0.0f);
  EXPECT_EQ(knots[4], knots[7]);
  // Its points still lie on the line.
  for (int i = 0; i <= p; ++i) EXPECT_NEAR(P[i][1], 2 * P[i][0], 1e-4);
}

TEST(KnotRemoval, InsertedKnotsComeOutAgainWithinTolerance) {
  const Curve c = sample_curve();
  Handle(Geom_BSplineCurve) orig = occ(c);
  Handle(Geom_BSplineCurve) fine = Handle(Geom_BSplineCurve)::DownCast(orig->Copy());
  for (double k : {0.1, 0.2, 0.45, 0.7, 0.85}) fine->InsertKnot(k);
  Curve f = from_occ(fine);
  const int n = f.n();
  int removed = 0, err = 0;
  remove_knots_as_many_as_possible(reinterpret_cast<float(*)[3]>(f.P.data()), n, f.p, f.U.data(),
                                   n + f.p + 1, removed, 0.01, err);
  ASSERT_EQ(err, 0);
  EXPECT_GE(removed, 5);
  f.P.resize(3 * size_t(n + 1 - removed));
  f.U.resize(size_t(n + f.p + 2 - removed));
  EXPECT_LE(max_distance(orig, occ(f)), 0.01 + 1e-5 * 10);

  // A knot the shape needs stays with tolerance 0.
  Curve g = sample_curve();
  const int gn = g.n();
  remove_knots_as_many_as_possible(reinterpret_cast<float(*)[3]>(g.P.data()), gn, g.p, g.U.data(),
                                   gn + g.p + 1, removed, 0.0, err);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(removed, 0);
  // No interior knot: nothing to do, no error.
  Curve b;
  b.U = {0, 0, 0, 0, 1, 1, 1, 1};
  b.P.assign(12, 1.0f);
  remove_knots_as_many_as_possible(reinterpret_cast<float(*)[3]>(b.P.data()), 3, 3, b.U.data(), 7,
                                   removed, 0.1, err);
  EXPECT_EQ(removed, 0);
  EXPECT_EQ(err, 0);
}

TEST(KnotRemoval, SurfaceRowsRemoveTogether) {
  // Rows: the refined sample curve offset in z; row 2 gets a bump that
  // needs the knot 0.45.
  const Curve c = sample_curve();
  Handle(Geom_BSplineCurve) fine = Handle(Geom_BSplineCurve)::DownCast(occ(c)->Copy());
  fine->InsertKnot(0.45);
  const Curve f = from_occ(fine);
  const int nu = 2, n = f.n(), p = f.p;
  for (bool bump : {false, true}) {
    std::vector<std::vector<float>> pts(nu + 1, f.P);
    for (int r = 0; r <= nu; ++r)
      for (int j = 0; j <= n; ++j) pts[size_t(r)][3 * size_t(j) + 2] += float(r);
    if (bump) pts[2][3 * 4 + 1] += 1.0f;
    std::vector<std::vector<float*>> rowp;
    std::vector<float**> net;
    for (auto& r : pts) rowp.push_back(rows(r));
    for (auto& r : rowp) net.push_back(r.data());
    std::vector<float> U = f.U;
    int removed = -1, err = -1;
    remove_bspl_surf_knots_in_v(net.data(), nu, 0, p, U.data(), n + p + 1, 0.01, removed, err);
    EXPECT_EQ(err, 0);
    if (!bump) {
      EXPECT_EQ(removed, 1);
      for (int j = 0; j <= n - 1; ++j)
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(pts[1][3 * size_t(j) + size_t(k)], c.P[3 * size_t(j) + size_t(k)] + (k == 2 ? 1 : 0), 1e-4);
    } else {
      EXPECT_EQ(removed, 0);  // one row keeps the knot for all rows
    }
  }
  // No interior v knot is an error for the surface.
  std::vector<float> row(12, 0.0f), U = {0, 0, 0, 0, 1, 1, 1, 1};
  std::vector<float*> rp = rows(row);
  float** net1[1] = {rp.data()};
  int removed = 0, err = 0;
  remove_bspl_surf_knots_in_v(net1, 0, 0, 3, U.data(), 7, 0.1, removed, err);
  EXPECT_EQ(err, 1);
}

}  // namespace
