// OpenCASCADE reference curves for the interpolation tests.
#pragma once

#include <GeomAPI_Interpolate.hxx>
#include <Geom_BSplineCurve.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <math_Gauss.hxx>
#include <math_Matrix.hxx>
#include <math_Vector.hxx>
#include <TColStd_HArray1OfReal.hxx>
#include <TColgp_HArray1OfPnt.hxx>
#include <gp_Vec.hxx>

#include <vector>

namespace curve_oracle {

struct P3 {
  double x, y, z;
};

// Derivative at the first (end = false) or last point of the parabola
// through three points at the given parameters (Lagrange form).
inline P3 parabola_end_tangent(const P3& a, const P3& b, const P3& c, double ta, double tb,
                               double tc, bool end) {
  const double t = end ? tc : ta;
  const double la = ((t - tb) + (t - tc)) / ((ta - tb) * (ta - tc));
  const double lb = ((t - ta) + (t - tc)) / ((tb - ta) * (tb - tc));
  const double lc = ((t - ta) + (t - tb)) / ((tc - ta) * (tc - tb));
  return {la * a.x + lb * b.x + lc * c.x, la * a.y + lb * b.y + lc * c.y,
          la * a.z + lb * b.z + lc * c.z};
}

// The open cubic through the points at the parameters with the parabola
// end tangents (the Bessel end conditions).
inline Handle(Geom_BSplineCurve) bessel(const std::vector<P3>& q, const std::vector<double>& t) {
  const int n = int(q.size());
  Handle(TColgp_HArray1OfPnt) pts = new TColgp_HArray1OfPnt(1, n);
  Handle(TColStd_HArray1OfReal) par = new TColStd_HArray1OfReal(1, n);
  for (int k = 0; k < n; ++k) {
    pts->SetValue(k + 1, gp_Pnt(q[size_t(k)].x, q[size_t(k)].y, q[size_t(k)].z));
    par->SetValue(k + 1, t[size_t(k)]);
  }
  GeomAPI_Interpolate ip(pts, par, Standard_False, 1e-9);
  const P3 d0 = parabola_end_tangent(q[0], q[1], q[2], t[0], t[1], t[2], false);
  const size_t l = size_t(n - 1);
  const P3 d1 = parabola_end_tangent(q[l - 2], q[l - 1], q[l], t[l - 2], t[l - 1], t[l], true);
  ip.Load(gp_Vec(d0.x, d0.y, d0.z), gp_Vec(d1.x, d1.y, d1.z), Standard_False);
  ip.Perform();
  return ip.Curve();
}

// The periodic C2 cubic with its knots at the parameters through the
// points (the first point not repeated; t holds one more parameter, that of
// the junction). OpenCASCADE's own periodic interpolation chooses other
// knots, so the curve is solved here from OpenCASCADE's periodic basis:
// column j of the collocation matrix is the curve with pole j = 1.
inline Handle(Geom_BSplineCurve) periodic(const std::vector<P3>& q, const std::vector<double>& t) {
  const int n = int(q.size());
  TColStd_Array1OfReal knots(1, n + 1);
  TColStd_Array1OfInteger mults(1, n + 1);
  for (int k = 0; k <= n; ++k) knots.SetValue(k + 1, t[size_t(k)]), mults.SetValue(k + 1, 1);
  TColgp_Array1OfPnt poles(1, n);
  math_Matrix M(1, n, 1, n);
  for (int j = 1; j <= n; ++j) {
    for (int i = 1; i <= n; ++i) poles.SetValue(i, gp_Pnt(i == j ? 1 : 0, 0, 0));
    Geom_BSplineCurve unit(poles, knots, mults, 3, Standard_True);
    for (int k = 1; k <= n; ++k) M(k, j) = unit.Value(t[size_t(k - 1)]).X();
  }
  math_Gauss lu(M);
  math_Vector bx(1, n), by(1, n), bz(1, n), x(1, n), y(1, n), z(1, n);
  for (int k = 1; k <= n; ++k) bx(k) = q[size_t(k - 1)].x, by(k) = q[size_t(k - 1)].y, bz(k) = q[size_t(k - 1)].z;
  lu.Solve(bx, x);
  lu.Solve(by, y);
  lu.Solve(bz, z);
  for (int i = 1; i <= n; ++i) poles.SetValue(i, gp_Pnt(x(i), y(i), z(i)));
  return new Geom_BSplineCurve(poles, knots, mults, 3, Standard_True);
}

}  // namespace curve_oracle
