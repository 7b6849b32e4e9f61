// NurbsCurve and NurbsSurface records of the die-face NURBS kernel beside
// their OpenCASCADE counterparts, the independent judge of the kernel tests.
#pragma once

#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColStd_Array2OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <cstdlib>
#include <cstring>
#include <gp_Pnt.hxx>
#include <memory>
#include <vector>

#include "dieface/nurbs_records.h"
#include "geometry/bspline_curve.h"
#include "geometry/geometry_base.h"

namespace nurbs_fixture {

struct Curve : NurbsCurve {
  Curve() { init_bspl_curve(this); }
  Curve(const Curve&) = delete;
  ~Curve() { free_bspl_curve(this); }
};

struct Surface : NurbsSurface {
  Surface() { init_nurbs_surf(this); }
  Surface(const Surface&) = delete;
  ~Surface() { free_nurbs_surf(this); }
};

// Distinct values and multiplicities of a flat knot vector.
inline void split_knots(const double* flat, int n, std::vector<double>& k, std::vector<int>& m) {
  for (int i = 0; i < n; ++i) {
    if (!k.empty() && flat[i] == k.back()) {
      ++m.back();
    } else {
      k.push_back(flat[i]);
      m.push_back(1);
    }
  }
}

inline void to_occ(const std::vector<double>& k, const std::vector<int>& m, TColStd_Array1OfReal& K,
                   TColStd_Array1OfInteger& M) {
  for (std::size_t i = 0; i < k.size(); ++i) K.SetValue(int(i) + 1, k[i]), M.SetValue(int(i) + 1, m[i]);
}

// A polynomial curve record from its flat knots and control points.
inline void fill_curve(NurbsCurve* c, int degree, const std::vector<double>& knots, const std::vector<gp_Pnt>& pts) {
  init_bspl_curve(c);
  c->degree = degree;
  c->n_ctrl = int(pts.size());
  c->n_knots = int(knots.size());
  c->knots = static_cast<double*>(std::malloc(knots.size() * sizeof(double)));
  c->ctrl = static_cast<double*>(std::malloc(3 * pts.size() * sizeof(double)));
  std::memcpy(c->knots, knots.data(), knots.size() * sizeof(double));
  for (std::size_t i = 0; i < pts.size(); ++i)
    c->ctrl[3 * i] = pts[i].X(), c->ctrl[3 * i + 1] = pts[i].Y(), c->ctrl[3 * i + 2] = pts[i].Z();
}

// The record of an OpenCASCADE curve (flat knots, poles; weights ignored).
inline void from_occ(const Handle(Geom_BSplineCurve) & g, NurbsCurve* c) {
  TColStd_Array1OfReal flat(1, g->NbPoles() + g->Degree() + 1);
  g->KnotSequence(flat);
  std::vector<double> knots(flat.begin(), flat.end());
  std::vector<gp_Pnt> pts;
  for (int i = 1; i <= g->NbPoles(); ++i) pts.push_back(g->Pole(i));
  fill_curve(c, g->Degree(), knots, pts);
}

inline Handle(Geom_BSplineCurve) occ_curve(const NurbsCurve& c) {
  std::vector<double> k;
  std::vector<int> m;
  split_knots(c.knots, c.n_knots, k, m);
  TColStd_Array1OfReal K(1, int(k.size()));
  TColStd_Array1OfInteger M(1, int(k.size()));
  to_occ(k, m, K, M);
  TColgp_Array1OfPnt P(1, c.n_ctrl);
  for (int i = 0; i < c.n_ctrl; ++i) P.SetValue(i + 1, gp_Pnt(c.ctrl[3 * i], c.ctrl[3 * i + 1], c.ctrl[3 * i + 2]));
  return new Geom_BSplineCurve(P, K, M, c.degree);
}

// The surface record as an OpenCASCADE surface (which refuses knot vectors
// whose counts do not fit, so building it checks the record too).
inline Handle(Geom_BSplineSurface) occ_surface(const NurbsSurface& s) {
  std::vector<double> ku, kv;
  std::vector<int> mu, mv;
  split_knots(s.knots_u, s.num_u + s.degree_u + 1, ku, mu);
  split_knots(s.knots_v, s.num_v + s.degree_v + 1, kv, mv);
  TColStd_Array1OfReal KU(1, int(ku.size())), KV(1, int(kv.size()));
  TColStd_Array1OfInteger MU(1, int(ku.size())), MV(1, int(kv.size()));
  to_occ(ku, mu, KU, MU);
  to_occ(kv, mv, KV, MV);
  TColgp_Array2OfPnt P(1, s.num_u, 1, s.num_v);
  TColStd_Array2OfReal W(1, s.num_u, 1, s.num_v);
  for (int i = 0; i < s.num_u; ++i)
    for (int j = 0; j < s.num_v; ++j) {
      const int k = i * s.num_v + j;
      P.SetValue(i + 1, j + 1, gp_Pnt(s.ctrl_x[k], s.ctrl_y[k], s.ctrl_z[k]));
      W.SetValue(i + 1, j + 1, s.polynomial ? 1.0 : s.weights[k]);
    }
  if (s.polynomial) return new Geom_BSplineSurface(P, KU, KV, MU, MV, s.degree_u, s.degree_v);
  return new Geom_BSplineSurface(P, W, KU, KV, MU, MV, s.degree_u, s.degree_v);
}

// The record of an OpenCASCADE surface (empty record expected).
inline void from_occ(const Handle(Geom_BSplineSurface) & g, NurbsSurface* s) {
  init_nurbs_surf(s);
  s->num_u = g->NbUPoles();
  s->num_v = g->NbVPoles();
  s->degree_u = g->UDegree();
  s->degree_v = g->VDegree();
  TColStd_Array1OfReal fu(1, s->num_u + s->degree_u + 1), fv(1, s->num_v + s->degree_v + 1);
  g->UKnotSequence(fu);
  g->VKnotSequence(fv);
  auto doubles = [](std::size_t n) { return static_cast<double*>(std::malloc(n * sizeof(double))); };
  s->knots_u = doubles(std::size_t(fu.Length()));
  s->knots_v = doubles(std::size_t(fv.Length()));
  for (int i = 0; i < fu.Length(); ++i) s->knots_u[i] = fu(i + 1);
  for (int i = 0; i < fv.Length(); ++i) s->knots_v[i] = fv(i + 1);
  const std::size_t cells = std::size_t(s->num_u) * std::size_t(s->num_v);
  s->ctrl_x = doubles(cells);
  s->ctrl_y = doubles(cells);
  s->ctrl_z = doubles(cells);
  s->polynomial = g->IsURational() || g->IsVRational() ? 0 : 1;
  if (!s->polynomial) s->weights = doubles(cells);
  for (int i = 0; i < s->num_u; ++i)
    for (int j = 0; j < s->num_v; ++j) {
      const int k = i * s->num_v + j;
      const gp_Pnt p = g->Pole(i + 1, j + 1);
      s->ctrl_x[k] = p.X(), s->ctrl_y[k] = p.Y(), s->ctrl_z[k] = p.Z();
      if (!s->polynomial) s->weights[k] = g->Weight(i + 1, j + 1);
    }
  s->u_start = s->knots_u[s->degree_u];
  s->u_end = s->knots_u[s->num_u];
  s->v_start = s->knots_v[s->degree_v];
  s->v_end = s->knots_v[s->num_v];
}

// A list of curve pointers that owns its curves.
struct CurveList {
  DynArray list{};
  std::vector<std::unique_ptr<Curve>> curves;
  CurveList() { init_dyn_array(&list, DYN_PTR); }
  ~CurveList() { clear_dyn_array(&list); }
  Curve& add() {
    curves.push_back(std::make_unique<Curve>());
    append_dyn_array_ptr(&list, curves.back().get());
    return *curves.back();
  }
};

}  // namespace nurbs_fixture
