// Shared pieces of the surface intersection tests and benchmark: B-spline
// surfaces of OpenCASCADE stored in the surface pools (untrimmed, or
// trimmed by parameter loops), SURFINTERSECT in plain-array mode, and the
// two-way distance between its lines and OpenCASCADE's curves.
#pragma once

#include <GeomAPI_IntSS.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_Curve.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <gp_Pnt.hxx>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "geometry/surf_intersect.h"
#include "iges_faces.h"
#include "model/store.h"

namespace ssi_fixture {

using P3 = std::array<double, 3>;
using Polyline = std::vector<P3>;

// The flat patch through corner o spanned by a and b (u along a, v along b).
// GCC takes the 2 x 2 pole array for one written past its end.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
inline Handle(Geom_BSplineSurface) plane_patch(const gp_Pnt& o, const gp_Vec& a, const gp_Vec& b) {
  TColgp_Array2OfPnt poles(1, 2, 1, 2);
  poles.SetValue(1, 1, o);
  poles.SetValue(2, 1, o.Translated(a));
  poles.SetValue(1, 2, o.Translated(b));
  poles.SetValue(2, 2, o.Translated(a + b));
  TColStd_Array1OfReal k(1, 2);
  k.SetValue(1, 0), k.SetValue(2, 1);
  TColStd_Array1OfInteger m(1, 2);
  m.SetValue(1, 2), m.SetValue(2, 2);
  return new Geom_BSplineSurface(poles, k, k, m, m, 1, 1);
}
#pragma GCC diagnostic pop

// The patch of side 2 h about centre c normal to axis k (0 x, 1 y, 2 z).
inline Handle(Geom_BSplineSurface) axis_plane(const gp_Pnt& c, int k, double h) {
  gp_Vec a(0, 0, 0), b(0, 0, 0);
  a.SetCoord((k + 1) % 3 + 1, 2 * h);
  b.SetCoord((k + 2) % 3 + 1, 2 * h);
  return plane_patch(c.Translated(-0.5 * a - 0.5 * b), a, b);
}

// Stores s; with loops (parameter polylines, outer first) it is trimmed,
// without them it is untrimmed with its outline as its one loop.
inline int store(const Handle(Geom_BSplineSurface)& s, std::vector<std::vector<gp_Pnt2d>> loops = {},
                 int part = 1) {
  if (!loops.empty()) return iges_faces::store_face(s, loops, part);
  double u0, u1, v0, v1;
  s->Bounds(u0, u1, v0, v1);
  loops = {{gp_Pnt2d(u0, v0), gp_Pnt2d(u1, v0), gp_Pnt2d(u1, v1), gp_Pnt2d(u0, v1), gp_Pnt2d(u0, v0)}};
  const int a = iges_faces::store_face(s, loops, part);
  SURFREC[a][6] = 1;  // the model-space outline alone
  SURFREC[a][9] = 0;
  return a;
}

struct Result {
  std::vector<Polyline> lines;
  int status = -1;
  int points = 0;
};

// SURFINTERSECT of n1 and n2 into plain arrays, nothing drawn.
inline Result intersect(int n1, int n2, int window = 0, float u0 = 0, float u1 = 0, float v0 = 0, float v1 = 0) {
  static float xyz[SSI_MAXPTS + 1][3], uv1[SSI_MAXPTS + 1][2], uv2[SSI_MAXPTS + 1][2];
  static int le[SSI_MAXLINES + 1];
  int nl = 0, np = 0, status = -1;
  le[0] = 0;
  const int mode = 1, draw = 0, highlight = 0;
  SURFINTERSECT(n1, n2, xyz, le, uv1, uv2, nl, np, mode, draw, u0, u1, v0, v1, window, highlight, status);
  Result r;
  r.status = status;
  r.points = np;
  for (int l = 1; l <= nl; ++l) {
    Polyline p;
    for (int k = le[l - 1] + 1; k <= le[l]; ++k) p.push_back({xyz[k][0], xyz[k][1], xyz[k][2]});
    r.lines.push_back(p);
  }
  return r;
}

inline double dist(const P3& a, const P3& b) { return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]); }

// Distance of p from segment a-b.
inline double seg_dist(const P3& p, const P3& a, const P3& b) {
  double ab[3], ap[3], l2 = 0, t = 0;
  for (int k = 0; k < 3; ++k) ab[k] = b[k] - a[k], ap[k] = p[k] - a[k], l2 += ab[k] * ab[k], t += ab[k] * ap[k];
  t = l2 > 0 ? std::clamp(t / l2, 0.0, 1.0) : 0.0;
  const P3 q = {a[0] + t * ab[0], a[1] + t * ab[1], a[2] + t * ab[2]};
  return dist(p, q);
}

// Distance of p from a set of polylines (a one-point line counts as a point).
inline double set_dist(const P3& p, const std::vector<Polyline>& set) {
  double best = std::numeric_limits<double>::infinity();
  for (const Polyline& l : set) {
    if (l.size() == 1) best = std::min(best, dist(p, l[0]));
    for (std::size_t k = 1; k < l.size(); ++k) best = std::min(best, seg_dist(p, l[k - 1], l[k]));
  }
  return best;
}

// Each curve sampled at n + 1 points over its bounds.
inline Polyline sample_curve(const Handle(Geom_Curve)& c, double a, double b, int n = 400) {
  Polyline out;
  for (int k = 0; k <= n; ++k) {
    const gp_Pnt q = c->Value(a + (b - a) * k / n);
    out.push_back({q.X(), q.Y(), q.Z()});
  }
  return out;
}

inline std::vector<Polyline> intss(const Handle(Geom_Surface)& a, const Handle(Geom_Surface)& b) {
  GeomAPI_IntSS i(a, b, 1e-7);
  std::vector<Polyline> out;
  if (!i.IsDone()) return out;
  for (int k = 1; k <= i.NbLines(); ++k) {
    const Handle(Geom_Curve) c = i.Line(k);
    const double f = std::max(c->FirstParameter(), -1e4), l = std::min(c->LastParameter(), 1e4);
    out.push_back(sample_curve(c, f, l));
  }
  return out;
}

// The larger of the two one-way distances, each over the points that keep
// (a predicate on a point).
template <typename Keep>
double hausdorff(const std::vector<Polyline>& ours, const std::vector<Polyline>& ref, Keep keep) {
  double worst = 0;
  for (const Polyline& l : ours)
    for (const P3& p : l)
      if (keep(p)) worst = std::max(worst, set_dist(p, ref));
  for (const Polyline& l : ref)
    for (const P3& p : l)
      if (keep(p)) worst = std::max(worst, set_dist(p, ours));
  return worst;
}
inline double hausdorff(const std::vector<Polyline>& ours, const std::vector<Polyline>& ref) {
  return hausdorff(ours, ref, [](const P3&) { return true; });
}

}  // namespace ssi_fixture
