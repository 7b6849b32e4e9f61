// The OpenCASCADE bridge as the surface evaluators use it: the surface is
// built from the model's pools at each call, so it always matches them.
#include "edit/occ_surface_bridge.h"

#include <Geom_BSplineSurface.hxx>
#include <Standard_Failure.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColStd_Array2OfReal.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <gp_Pnt.hxx>
#include <gp_Vec.hxx>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "geometry/nurbs_eval.h"
#include "model/store.h"

int ALTSURFEVAL = 0;

namespace {

// Distinct knots and their multiplicities of a float knot vector.
void split_knots(const float* k, int count, std::vector<double>& knots, std::vector<int>& mults) {
  for (int i = 0; i < count; ++i) {
    if (!knots.empty() && double(k[i]) == knots.back()) {
      ++mults.back();
    } else {
      knots.push_back(k[i]);
      mults.push_back(1);
    }
  }
}


// The B-spline surface of model surface n built from its pools (the
// caller's current surface is kept); null when it cannot be built.
Handle(Geom_BSplineSurface) build_surface(const int& n) {
  if (n < 1 || n > NSURF) return nullptr;
  auto keep = std::make_unique<CurSurf>(CURSURF);
  LOADCURSURF(n);
  const CurSurf s = CURSURF;
  CURSURF = *keep;
  if (s.surf != n || s.n < 1 || s.m < 1) return nullptr;
  SurfNet net = nullptr;
  SurfWeights w = nullptr;
  int failed = 0;
  input_nurbs_surface_control(n, s.n, s.m, &net, failed);
  if (failed) return nullptr;
  if (s.rational) {
    input_nurbs_surface_weights(n, s.n, s.p, s.m, s.q, &w, failed);
    if (failed) {
      free_nurbs_surface_control(s.n, s.m, &net);
      return nullptr;
    }
  }
  std::vector<double> uk, vk;
  std::vector<int> um, vm;
  split_knots(s.U, s.n + s.p + 2, uk, um);
  split_knots(s.V, s.m + s.q + 2, vk, vm);
  TColgp_Array2OfPnt poles(1, s.n + 1, 1, s.m + 1);
  TColStd_Array2OfReal weights(1, s.n + 1, 1, s.m + 1);
  for (int i = 0; i <= s.n; ++i)
    for (int j = 0; j <= s.m; ++j) {
      poles.SetValue(i + 1, j + 1, gp_Pnt(net[i][j][0], net[i][j][1], net[i][j][2]));
      weights.SetValue(i + 1, j + 1, w ? double(w[i][j]) : 1.0);
    }
  free_nurbs_surface_control(s.n, s.m, &net);
  if (w) free_nurbs_surface_weights(s.n, s.m, &w);
  TColStd_Array1OfReal uknots(1, int(uk.size())), vknots(1, int(vk.size()));
  TColStd_Array1OfInteger umults(1, int(um.size())), vmults(1, int(vm.size()));
  for (std::size_t i = 0; i < uk.size(); ++i) uknots.SetValue(int(i) + 1, uk[i]), umults.SetValue(int(i) + 1, um[i]);
  for (std::size_t i = 0; i < vk.size(); ++i) vknots.SetValue(int(i) + 1, vk[i]), vmults.SetValue(int(i) + 1, vm[i]);
  try {
    return new Geom_BSplineSurface(poles, weights, uknots, vknots, umults, vmults, s.p, s.q);
  } catch (const Standard_Failure&) {
    return nullptr;
  }
}

}  // namespace

void occ_surf_normal(const int& n, float u, float v, float* normal, int& err, float tol) {
  err = 1;
  Handle(Geom_BSplineSurface) surface = build_surface(n);
  if (surface.IsNull()) return;
  gp_Pnt p;
  gp_Vec du, dv;
  try {
    surface->D1(double(u), double(v), p, du, dv);
  } catch (const Standard_Failure&) {
    return;
  }
  const double t = tol > 0.0f ? double(tol) : 0.01;
  if (du.Magnitude() <= t || dv.Magnitude() <= t) return;
  gp_Vec nrm = du.Normalized().Crossed(dv.Normalized());
  if (nrm.Magnitude() <= t) return;
  nrm.Normalize();
  normal[0] = float(nrm.X());
  normal[1] = float(nrm.Y());
  normal[2] = float(nrm.Z());
  err = 0;
}

void altsurf_point(const int& n, const float& u, const float& v, float* point) {
  Handle(Geom_BSplineSurface) surface = build_surface(n);
  if (surface.IsNull()) return;
  gp_Pnt p;
  try {
    surface->D0(double(u), double(v), p);
  } catch (const Standard_Failure&) {
    return;
  }
  point[0] = float(p.X());
  point[1] = float(p.Y());
  point[2] = float(p.Z());
}
