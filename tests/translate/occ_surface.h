// A model surface (its pools) as an OpenCASCADE B-spline surface, the
// independent judge of what the translators store.
#pragma once

#include <Geom_BSplineSurface.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColStd_Array2OfReal.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <gp_Pnt.hxx>

#include <vector>

#include "model/store.h"

namespace trtest {

inline void unique_knots(const std::vector<double>& flat, TColStd_Array1OfReal*& k, TColStd_Array1OfInteger*& m) {
  std::vector<double> u;
  std::vector<int> mult;
  for (double v : flat) {
    if (!u.empty() && v == u.back()) {
      ++mult.back();
    } else {
      u.push_back(v);
      mult.push_back(1);
    }
  }
  k = new TColStd_Array1OfReal(1, int(u.size()));
  m = new TColStd_Array1OfInteger(1, int(u.size()));
  for (std::size_t i = 0; i < u.size(); ++i) {
    k->SetValue(int(i) + 1, u[i]);
    m->SetValue(int(i) + 1, mult[i]);
  }
}

inline Handle(Geom_BSplineSurface) occ_surface(int a) {
  const int* rec = SURFREC[a];
  const int* h = &SIPOOL.v[rec[3]];
  const int nu = h[0] + 1, nv = h[1] + 1, pu = h[2], pv = h[3];
  const bool rational = h[4] > 10;
  const float* r = &SRPOOL.v[rec[4]];
  std::vector<double> ku(r, r + nu + pu + 1), kv(r + nu + pu + 1, r + nu + pu + 1 + nv + pv + 1);
  const float* w = r + nu + pu + 1 + nv + pv + 1;
  TColgp_Array2OfPnt poles(1, nu, 1, nv);
  TColStd_Array2OfReal weights(1, nu, 1, nv);
  for (int j = 0; j < nv; ++j)
    for (int i = 0; i < nu; ++i) {
      const float* q = SCPXYZ.v[rec[5] + j * nu + i];
      poles.SetValue(i + 1, j + 1, gp_Pnt(q[0], q[1], q[2]));
      weights.SetValue(i + 1, j + 1, rational ? w[j * nu + i] : 1.0);
    }
  TColStd_Array1OfReal *uk, *vk;
  TColStd_Array1OfInteger *um, *vm;
  unique_knots(ku, uk, um);
  unique_knots(kv, vk, vm);
  Handle(Geom_BSplineSurface) s =
      rational ? new Geom_BSplineSurface(poles, weights, *uk, *vk, *um, *vm, pu, pv)
               : new Geom_BSplineSurface(poles, *uk, *vk, *um, *vm, pu, pv);
  delete uk, delete vk, delete um, delete vm;
  return s;
}

}  // namespace trtest
