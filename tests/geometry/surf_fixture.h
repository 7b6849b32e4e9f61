// Test surfaces held three ways: in the model store (for the current-
// surface evaluator), as an OpenCASCADE B-spline surface (the reference),
// and as plain arrays.
#pragma once

#include <Geom_BSplineSurface.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColStd_Array2OfReal.hxx>
#include <TColgp_Array2OfPnt.hxx>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

#include "dieface/nurbs_records.h"
#include "graphics/primitives.h"
#include "model/compaction.h"
#include "model/store.h"
#include "model/surfaces.h"

namespace surf_fixture {

// A surface by its full knot vectors (with repeats) and control points,
// point (i, j) at index i * nv + j (i the u index).
struct Surf {
  int nu = 0, nv = 0, pu = 0, pv = 0;
  std::vector<double> ku, kv;
  std::vector<double> x, y, z, w;  // w empty: polynomial
};

inline void reset_store() {
  INITSURFCAPS();
  NSURF = MAXSID = 0;
  SIPOOL.n = SRPOOL.n = SCPXYZ.n = SLOOP.n = SLPXYZ.n = 0;
  NPART = 2;
  CURPART = 1;
  PARTON[1] = PARTON[2] = 1;
}

// An empty surface store and an empty line table with room for the line
// commands; nothing is drawn while they run.
inline void reset_line_store() {
  reset_store();
  NLINE = NLPT = MAXLID = 0;
  LINECAP = 150000;
  LPTCAP = 900000;
  IDRAW = -1;
}

// Clamped uniform knots for n control points of degree p on 0..1.
inline std::vector<double> clamped(int n, int p, double a = 0, double b = 1) {
  std::vector<double> k;
  for (int i = 0; i <= p; ++i) k.push_back(a);
  const int inner = n - p - 1;
  for (int i = 1; i <= inner; ++i) k.push_back(a + (b - a) * i / (inner + 1));
  for (int i = 0; i <= p; ++i) k.push_back(b);
  return k;
}

// A wavy surface over [0, 10] x [0, 8] with the given counts and degrees.
inline Surf wavy(int nu, int nv, int pu, int pv, bool rational) {
  Surf s;
  s.nu = nu, s.nv = nv, s.pu = pu, s.pv = pv;
  s.ku = clamped(nu, pu);
  s.kv = clamped(nv, pv);
  for (int i = 0; i < nu; ++i)
    for (int j = 0; j < nv; ++j) {
      s.x.push_back(10.0 * i / (nu - 1));
      s.y.push_back(8.0 * j / (nv - 1));
      s.z.push_back(std::sin(0.7 * i) + 0.5 * std::cos(1.3 * j));
      if (rational) s.w.push_back(1.0 + 0.3 * ((i + 2 * j) % 3));
    }
  return s;
}

// Stores the surface as model surface (returns its index).
inline int store(const Surf& s, int part = 1) {
  NurbsSurface r;
  init_nurbs_surf(&r);
  r.num_u = s.nu;
  r.num_v = s.nv;
  r.degree_u = s.pu;
  r.degree_v = s.pv;
  auto dup = [](const std::vector<double>& v) {
    auto* d = static_cast<double*>(std::malloc(sizeof(double) * v.size()));
    for (size_t k = 0; k < v.size(); ++k) d[k] = v[k];
    return d;
  };
  r.knots_u = dup(s.ku);
  r.knots_v = dup(s.kv);
  r.ctrl_x = dup(s.x);
  r.ctrl_y = dup(s.y);
  r.ctrl_z = dup(s.z);
  r.polynomial = s.w.empty() ? 1 : 0;
  if (!s.w.empty()) r.weights = dup(s.w);
  r.u_start = s.ku[size_t(s.pu)];
  r.u_end = s.ku[size_t(s.nu)];
  r.v_start = s.kv[size_t(s.pv)];
  r.v_end = s.kv[size_t(s.nv)];
  const int a = add_db_surf(part, &r);
  free_nurbs_surf(&r);
  return a;
}

// The bilinear plane x = size u, y = size v, z = 0 over the unit square,
// stored (returns its index).
inline int store_square_plane(double size) {
  Surf f;
  f.nu = f.nv = 2, f.pu = f.pv = 1;
  f.ku = f.kv = clamped(2, 1);
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) f.x.push_back(size * i), f.y.push_back(size * j), f.z.push_back(0);
  return store(f);
}

// The OpenCASCADE surface of the same data (knot vectors split into
// distinct values and multiplicities).
inline void split_knots(const std::vector<double>& k, std::vector<double>& val, std::vector<int>& mult) {
  for (double v : k) {
    if (!val.empty() && std::fabs(v - val.back()) < 1e-12)
      ++mult.back();
    else
      val.push_back(v), mult.push_back(1);
  }
}

inline Handle(Geom_BSplineSurface) occ(const Surf& s) {
  TColgp_Array2OfPnt poles(1, s.nu, 1, s.nv);
  TColStd_Array2OfReal weights(1, s.nu, 1, s.nv);
  for (int i = 0; i < s.nu; ++i)
    for (int j = 0; j < s.nv; ++j) {
      const size_t k = size_t(i * s.nv + j);
      poles.SetValue(i + 1, j + 1, gp_Pnt(s.x[k], s.y[k], s.z[k]));
      weights.SetValue(i + 1, j + 1, s.w.empty() ? 1.0 : s.w[k]);
    }
  std::vector<double> uv, vv;
  std::vector<int> um, vm;
  split_knots(s.ku, uv, um);
  split_knots(s.kv, vv, vm);
  TColStd_Array1OfReal uk(1, int(uv.size())), vk(1, int(vv.size()));
  TColStd_Array1OfInteger umu(1, int(um.size())), vmu(1, int(vm.size()));
  for (size_t k = 0; k < uv.size(); ++k) uk.SetValue(int(k) + 1, uv[k]), umu.SetValue(int(k) + 1, um[k]);
  for (size_t k = 0; k < vv.size(); ++k) vk.SetValue(int(k) + 1, vv[k]), vmu.SetValue(int(k) + 1, vm[k]);
  if (s.w.empty()) return new Geom_BSplineSurface(poles, uk, vk, umu, vmu, s.pu, s.pv);
  return new Geom_BSplineSurface(poles, weights, uk, vk, umu, vmu, s.pu, s.pv);
}

}  // namespace surf_fixture
