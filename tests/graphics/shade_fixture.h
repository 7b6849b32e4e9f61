// Trimmed surfaces for the shading tests, held twice: in the model's
// surface pools (with their model-space and parameter-space loops) and as
// an OpenCASCADE face from the same poles, knots, weights and parameter
// loops (loop edges are straight segments in parameter space), with the
// reference mesh, the face classifier and the checks of a shaded mesh.
#pragma once

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepClass_FaceClassifier.hxx>
#include <BRepLib.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRep_Tool.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <Geom2d_Line.hxx>
#include <Poly_Triangulation.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Wire.hxx>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "../geometry/pool_surface.h"
#include "model/store.h"

namespace shadefix {

using UV = std::vector<std::array<double, 2>>;  // open loop, first point not repeated

struct Fixture {
  std::string name;
  surf_fixture::Surf s;
  std::vector<UV> loops;  // empty: untrimmed; else the outer loop, then holes
};

inline UV circle(double cu, double cv, double ru, double rv, int n) {
  UV l;
  for (int i = 0; i < n; ++i) {
    const double t = 2 * M_PI * i / n;
    l.push_back({cu + ru * std::cos(t), cv + rv * std::sin(t)});
  }
  return l;
}

inline UV rect(double u0, double u1, double v0, double v1) { return {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}}; }

inline double signed_area(const UV& l) {
  double a = 0;
  for (size_t i = 0; i < l.size(); ++i) {
    const auto& p = l[i];
    const auto& q = l[(i + 1) % l.size()];
    a += 0.5 * (p[0] * q[1] - q[0] * p[1]);
  }
  return a;
}

inline UV oriented(UV l, bool ccw) {
  if ((signed_area(l) > 0) != ccw) std::reverse(l.begin(), l.end());
  return l;
}

// A flat square of side `size` in z = 0 (degree 1) on the knot range
// [u0, u1] x [v0, v1].
inline surf_fixture::Surf flat(double size, double u0 = 0, double u1 = 1, double v0 = 0, double v1 = 1,
                               double x0 = 0) {
  surf_fixture::Surf s;
  s.nu = s.nv = 2;
  s.pu = s.pv = 1;
  s.ku = {u0, u0, u1, u1};
  s.kv = {v0, v0, v1, v1};
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) s.x.push_back(x0 + size * i), s.y.push_back(size * j), s.z.push_back(0);
  return s;
}

// A rational quarter cylinder of radius r: u runs along the arc from the
// x axis to the y axis, v along the axis over 0..h.
inline surf_fixture::Surf cylinder90(double r, double h) {
  surf_fixture::Surf s;
  s.nu = 3, s.nv = 2, s.pu = 2, s.pv = 1;
  s.ku = {0, 0, 0, 1, 1, 1};
  s.kv = {0, 0, 1, 1};
  const double px[3] = {r, r, 0}, py[3] = {0, r, r}, w[3] = {1, std::sqrt(0.5), 1};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 2; ++j) s.x.push_back(px[i]), s.y.push_back(py[i]), s.z.push_back(h * j), s.w.push_back(w[i]);
  return s;
}

// A bicubic dome patch whose first control row collapses to the apex.
inline surf_fixture::Surf collapsed_row() {
  surf_fixture::Surf s;
  s.nu = s.nv = 4;
  s.pu = s.pv = 3;
  s.ku = surf_fixture::clamped(4, 3);
  s.kv = surf_fixture::clamped(4, 3);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      const double rad = 30.0 * i, ang = 0.5 * M_PI * j / 3;
      s.x.push_back(rad * std::cos(ang));
      s.y.push_back(rad * std::sin(ang));
      s.z.push_back(i == 0 ? 40.0 : 40.0 - 4.0 * i * i);
    }
  return s;
}

// Stores the fixture in the surface pools; returns its surface index.
inline int store(const Fixture& f, int part) {
  const surf_fixture::Surf& s = f.s;
  Handle(Geom_BSplineSurface) g = surf_fixture::occ(s);
  pool_surface::Spec p;
  p.nu = s.nu - 1, p.nv = s.nv - 1, p.pu = s.pu, p.pv = s.pv;
  p.form = s.w.empty() ? 1 : 11;
  for (double k : s.ku) p.ku.push_back(float(k));
  for (double k : s.kv) p.kv.push_back(float(k));
  for (int j = 0; j < s.nv; ++j)
    for (int i = 0; i < s.nu; ++i) {
      const size_t k = size_t(i * s.nv + j);
      p.cps.push_back({float(s.x[k]), float(s.y[k]), float(s.z[k])});
      if (!s.w.empty()) p.w.push_back(float(s.w[k]));
    }
  p.range[0] = float(s.ku[size_t(s.pu)]), p.range[1] = float(s.ku[size_t(s.nu)]);
  p.range[2] = float(s.kv[size_t(s.pv)]), p.range[3] = float(s.kv[size_t(s.nv)]);
  p.part = part;
  const auto model_loop = [&](const UV& l) {
    std::vector<pool_surface::Pt> m;
    for (const auto& q : l) {
      const gp_Pnt P = g->Value(q[0], q[1]);
      m.push_back({float(P.X()), float(P.Y()), float(P.Z())});
    }
    m.push_back(m.front());
    return m;
  };
  if (f.loops.empty()) {
    p.loops.push_back(model_loop(rect(p.range[0], p.range[1], p.range[2], p.range[3])));
  } else {
    for (const UV& l : f.loops) p.loops.push_back(model_loop(l));
    for (const UV& l : f.loops) {
      std::vector<pool_surface::Pt> m;
      for (const auto& q : l) m.push_back({float(q[0]), float(q[1]), 0});
      m.push_back(m.front());
      p.loops.push_back(m);
    }
    p.loop_flag = 1;
  }
  return pool_surface::put(p);
}

// The parameter loops as the store holds them (floats).
inline std::vector<UV> stored_loops(const Fixture& f) {
  std::vector<UV> out;
  if (f.loops.empty()) {
    const surf_fixture::Surf& s = f.s;
    out.push_back(rect(float(s.ku[size_t(s.pu)]), float(s.ku[size_t(s.nu)]), float(s.kv[size_t(s.pv)]),
                       float(s.kv[size_t(s.nv)])));
    return out;
  }
  for (const UV& l : f.loops) {
    UV m;
    for (const auto& q : l) m.push_back({double(float(q[0])), double(float(q[1]))});
    out.push_back(m);
  }
  return out;
}

inline TopoDS_Wire make_wire(const Handle(Geom_Surface)& g, const UV& l) {
  BRepBuilderAPI_MakeWire mw;
  std::vector<TopoDS_Vertex> vs;
  for (const auto& q : l) vs.push_back(BRepBuilderAPI_MakeVertex(g->Value(q[0], q[1])));
  const size_t n = l.size();
  for (size_t i = 0; i < n; ++i) {
    const auto& a = l[i];
    const auto& b = l[(i + 1) % n];
    const double len = std::hypot(b[0] - a[0], b[1] - a[1]);
    Handle(Geom2d_Line) line = new Geom2d_Line(gp_Pnt2d(a[0], a[1]), gp_Dir2d(b[0] - a[0], b[1] - a[1]));
    mw.Add(BRepBuilderAPI_MakeEdge(line, g, vs[i], vs[(i + 1) % n], 0, len).Edge());
  }
  TopoDS_Wire w = mw.Wire();
  BRepLib::BuildCurves3d(w);
  return w;
}

// The reference face: the outer loop counter-clockwise, holes clockwise in
// parameter space.
inline TopoDS_Face make_face(const Fixture& f) {
  Handle(Geom_BSplineSurface) g = surf_fixture::occ(f.s);
  const std::vector<UV> loops = stored_loops(f);
  BRepBuilderAPI_MakeFace mf(g, make_wire(g, oriented(loops[0], true)), Standard_True);
  for (size_t k = 1; k < loops.size(); ++k) mf.Add(make_wire(g, oriented(loops[k], false)));
  return mf.Face();
}

inline double mesh_area(const TopoDS_Face& face, double deflection = 0.01) {
  BRepMesh_IncrementalMesh mesh(face, deflection);
  TopLoc_Location loc;
  Handle(Poly_Triangulation) t = BRep_Tool::Triangulation(face, loc);
  if (t.IsNull()) return -1;
  double a = 0;
  for (int i = 1; i <= t->NbTriangles(); ++i) {
    int n1, n2, n3;
    t->Triangle(i).Get(n1, n2, n3);
    const gp_Vec e1(t->Node(n1), t->Node(n2)), e2(t->Node(n1), t->Node(n3));
    a += 0.5 * e1.Crossed(e2).Magnitude();
  }
  return a;
}

// Elements first .. last of the model.
inline double shell_area(int first, int last) {
  double a = 0;
  for (int e = first; e <= last; ++e) {
    const int n = ELNNODE(ELCODE[e]);
    const float* p0 = NODXYZ[ELEMREC[e][2]];
    for (int k = 1; k + 1 < n; ++k) {
      const float* p1 = NODXYZ[ELEMREC[e][2 + k]];
      const float* p2 = NODXYZ[ELEMREC[e][3 + k]];
      const gp_Vec e1(p1[0] - p0[0], p1[1] - p0[1], p1[2] - p0[2]), e2(p2[0] - p0[0], p2[1] - p0[1], p2[2] - p0[2]);
      a += 0.5 * e1.Crossed(e2).Magnitude();
    }
  }
  return a;
}

// An element two of whose corners merged into one node: a sliver cut
// along a loop that the node merging closed; it covers nothing.
inline bool collapsed(int e) {
  const int n = ELNNODE(ELCODE[e]);
  for (int i = 0; i < n; ++i)
    for (int k = i + 1; k < n; ++k)
      if (ELEMREC[e][2 + i] == ELEMREC[e][2 + k]) return true;
  return false;
}

// Elements whose centroid, projected onto the face, the classifier puts
// outside it; the count.
inline int centroids_outside(const Fixture& f, const TopoDS_Face& face, int first, int last) {
  Handle(Geom_BSplineSurface) g = surf_fixture::occ(f.s);
  int bad = 0;
  for (int e = first; e <= last; ++e) {
    if (collapsed(e)) continue;
    const int n = ELNNODE(ELCODE[e]);
    gp_XYZ c(0, 0, 0);
    for (int k = 0; k < n; ++k) {
      const float* p = NODXYZ[ELEMREC[e][2 + k]];
      c += gp_XYZ(p[0], p[1], p[2]);
    }
    c /= n;
    GeomAPI_ProjectPointOnSurf proj(gp_Pnt(c), g);
    if (proj.NbPoints() < 1) {
      ++bad;
      continue;
    }
    double u = 0, v = 0;
    proj.LowerDistanceParameters(u, v);
    BRepClass_FaceClassifier cls(face, gp_Pnt2d(u, v), 1e-6);
    if (cls.State() != TopAbs_IN && cls.State() != TopAbs_ON) {
      ++bad;
      std::fprintf(stderr, "element %d centroid outside the face at (%g %g)\n", e, u, v);
    }
  }
  return bad;
}

inline double seg_distance(const double* p, const std::array<double, 2>& a, const std::array<double, 2>& b) {
  const double dx = b[0] - a[0], dy = b[1] - a[1], l2 = dx * dx + dy * dy;
  double t = l2 > 0 ? ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / l2 : 0;
  t = std::fmax(0, std::fmin(1, t));
  return std::hypot(p[0] - a[0] - t * dx, p[1] - a[1] - t * dy);
}

// Edges of elements first .. last (collapsed ones left out) used by one element only and not lying
// on a trimming loop (both ends within `tol` of one loop segment in
// parameter space; the chord of a curved loop image leaves the segment in
// between); the count.
inline int crack_edges(const Fixture& f, int first, int last, bool hanging_nodes = false, double tol = 1e-4) {
  Handle(Geom_BSplineSurface) g = surf_fixture::occ(f.s);
  const std::vector<UV> loops = stored_loops(f);
  std::map<std::pair<int, int>, int> uses;
  for (int e = first; e <= last; ++e) {
    if (collapsed(e)) continue;
    const int n = ELNNODE(ELCODE[e]);
    for (int k = 0; k < n; ++k) {
      const int a = ELEMREC[e][2 + k], b = ELEMREC[e][2 + (k + 1) % n];
      ++uses[{std::min(a, b), std::max(a, b)}];
    }
  }
  const auto uv_of = [&](const float* p, double* uv) {
    GeomAPI_ProjectPointOnSurf proj(gp_Pnt(p[0], p[1], p[2]), g);
    proj.LowerDistanceParameters(uv[0], uv[1]);
  };
  // With hanging nodes allowed, an open edge is closed when the other open
  // edges lying on it (both ends within tol of it) add up to its length,
  // or when it lies on another open edge.
  std::vector<std::pair<int, int>> open;
  for (const auto& [edge, count] : uses)
    if (count == 1) open.push_back(edge);
  const auto on_edge = [&](int n, std::pair<int, int> e) {
    const float* a = NODXYZ[e.first];
    const float* b = NODXYZ[e.second];
    const float* p = NODXYZ[n];
    const gp_Vec ab(a[0] - b[0], a[1] - b[1], a[2] - b[2]) , ap(p[0] - a[0], p[1] - a[1], p[2] - a[2]);
    const double t = -ap.Dot(ab) / ab.SquareMagnitude();
    return t > -1e-9 && t < 1 + 1e-9 && ap.Crossed(ab).Magnitude() / ab.Magnitude() < tol;
  };
  const auto length = [](std::pair<int, int> e) {
    const float* a = NODXYZ[e.first];
    const float* b = NODXYZ[e.second];
    return std::sqrt(double(a[0] - b[0]) * (a[0] - b[0]) + double(a[1] - b[1]) * (a[1] - b[1]) +
                     double(a[2] - b[2]) * (a[2] - b[2]));
  };
  const auto matched = [&](std::pair<int, int> e) {
    double covered = 0;
    for (const auto& o : open) {
      if (o == e) continue;
      if (on_edge(o.first, e) && on_edge(o.second, e)) covered += length(o);
      if (on_edge(e.first, o) && on_edge(e.second, o)) return true;
    }
    return std::fabs(covered - length(e)) < tol;
  };
  int bad = 0;
  for (const auto& [edge, count] : uses) {
    if (count == 2) continue;
    if (count == 1 && hanging_nodes && matched(edge)) continue;
    if (count > 2) {
      ++bad;
      double ua[2], ub[2];
      uv_of(NODXYZ[edge.first], ua), uv_of(NODXYZ[edge.second], ub);
      std::fprintf(stderr, "edge %d-%d (%g %g) (%g %g) used %d times\n", edge.first, edge.second, ua[0], ua[1], ub[0], ub[1], count);
      continue;
    }
    const float* pa = NODXYZ[edge.first];
    const float* pb = NODXYZ[edge.second];
    double ua[2], ub[2];
    uv_of(pa, ua), uv_of(pb, ub);
    bool on = false;
    for (const UV& l : loops)
      for (size_t i = 0; i < l.size() && !on; ++i) {
        const auto& a = l[i];
        const auto& b = l[(i + 1) % l.size()];
        on = seg_distance(ua, a, b) < tol && seg_distance(ub, a, b) < tol;
      }
    if (!on) {
      ++bad;
      std::fprintf(stderr, "open edge %d-%d (%g %g) (%g %g) off the loops\n", edge.first, edge.second, ua[0], ua[1], ub[0], ub[1]);
    }
  }
  return bad;
}

}  // namespace shadefix
