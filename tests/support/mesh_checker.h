// The one judge of every surface mesher's output: conformity (every
// interior edge in exactly two elements, the boundary edges exactly the
// input segments, one orientation, no unused or foreign node), agreement
// with the exact surface (element normals, distance of edge midpoints and
// centroids), and the mesh area beside OpenCASCADE's exact area and
// BRepMesh_IncrementalMesh's at the same deflection.
//
// Header only: a test target that includes it links TKMesh, TKTopAlgo and
// TKGeomAlgo.
#pragma once

#include <BRepGProp.hxx>
#include <BRepTools.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRep_Tool.hxx>
#include <GProp_GProps.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <GeomLProp_SLProps.hxx>
#include <Geom_Surface.hxx>
#include <Poly_Triangulation.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS_Face.hxx>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace mesh_check {

// An element by its 3 or 4 model nodes (counter-clockwise or clockwise as
// the mesher writes them).
struct Elem {
  std::array<int, 4> n{};
  int count = 3;
};

struct Report {
  int elements = 0, triangles = 0, quads = 0;
  int nonconforming_edges = 0;  // undirected edges in more than two elements
  int open_edges = 0;           // edges in one element that are no input segment
  int missing_segments = 0;     // input segments not an edge of exactly one element
  int orientation_flips = 0;    // interior edges run the same way by both elements
  int unused_nodes = 0;         // given nodes no element uses
  int foreign_nodes = 0;        // element nodes neither given nor boundary
  int degenerate = 0;           // elements with a repeated node or no area
  int normal_flips = 0;         // elements whose normal is off the majority side by 60 degrees or more
  int normal_sign = 0;          // +1 when the elements face the surface normal, -1 when against
  double max_deviation = 0;     // largest distance of an edge midpoint or centroid from the surface
  double area = 0;
  double min_angle = 180;       // smallest corner angle, degrees
  bool conforming() const {
    return nonconforming_edges == 0 && open_edges == 0 && missing_segments == 0 && orientation_flips == 0 &&
           unused_nodes == 0 && foreign_nodes == 0 && degenerate == 0;
  }
  std::string text() const {
    char b[512];
    std::snprintf(b, sizeof b,
                  "%d elements (%d tri, %d quad); nonconforming %d, open %d, missing %d, flips %d, unused %d, "
                  "foreign %d, degenerate %d, normal flips %d (side %+d), deviation %.4g, area %.6g, min angle %.1f",
                  elements, triangles, quads, nonconforming_edges, open_edges, missing_segments, orientation_flips,
                  unused_nodes, foreign_nodes, degenerate, normal_flips, normal_sign, max_deviation, area, min_angle);
    return b;
  }
};

inline double tri_area(const double* a, const double* b, const double* c) {
  const double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]}, v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
  const double x = u[1] * v[2] - u[2] * v[1], y = u[2] * v[0] - u[0] * v[2], z = u[0] * v[1] - u[1] * v[0];
  return 0.5 * std::sqrt(x * x + y * y + z * z);
}

// xyz(n) gives the coordinates of node n. segments: the directed input
// boundary segments (either direction may appear in the mesh). nodes: the
// nodes the mesh must use (the boundary nodes and the ones the mesher
// made). surf: the exact surface, or null to skip the geometric checks.
template <class Xyz>
Report check(const std::vector<Elem>& elems, const std::vector<std::pair<int, int>>& segments,
             const std::set<int>& nodes, Xyz xyz, const Handle(Geom_Surface)& surf) {
  Report r;
  r.elements = int(elems.size());
  std::map<std::pair<int, int>, std::vector<int>> edges;  // undirected -> +1 / -1 per use (a < b runs a -> b)
  std::set<int> used;
  std::vector<std::array<double, 3>> normals;
  // One projector with a sample tree over the surface serves every point.
  GeomAPI_ProjectPointOnSurf proj;
  if (!surf.IsNull()) {
    double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
    surf->Bounds(u0, u1, v0, v1);
    proj.Init(surf, u0, u1, v0, v1, Extrema_ExtAlgo_Tree);
  }
  for (const Elem& e : elems) {
    (e.count == 4 ? r.quads : r.triangles)++;
    std::set<int> distinct(e.n.begin(), e.n.begin() + e.count);
    if (int(distinct.size()) != e.count) {
      ++r.degenerate;
      continue;
    }
    double p[4][3];
    for (int k = 0; k < e.count; ++k) {
      used.insert(e.n[size_t(k)]);
      if (!nodes.count(e.n[size_t(k)])) ++r.foreign_nodes;
      const auto x = xyz(e.n[size_t(k)]);
      for (int c = 0; c < 3; ++c) p[k][c] = x[size_t(c)];
      const int a = e.n[size_t(k)], b = e.n[size_t((k + 1) % e.count)];
      edges[{std::min(a, b), std::max(a, b)}].push_back(a < b ? 1 : -1);
    }
    double area = tri_area(p[0], p[1], p[2]) + (e.count == 4 ? tri_area(p[0], p[2], p[3]) : 0);
    if (!(area > 1e-12)) ++r.degenerate;
    r.area += area;
    // Normal: Newell's sum; corner angles.
    double nrm[3] = {0, 0, 0};
    for (int k = 0; k < e.count; ++k) {
      const double* a = p[k];
      const double* b = p[(k + 1) % e.count];
      nrm[0] += (a[1] - b[1]) * (a[2] + b[2]);
      nrm[1] += (a[2] - b[2]) * (a[0] + b[0]);
      nrm[2] += (a[0] - b[0]) * (a[1] + b[1]);
      const double* c = p[(k + e.count - 1) % e.count];
      const double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]}, v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
      const double lu = std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
      const double lv = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
      if (lu > 0 && lv > 0)
        r.min_angle = std::min(r.min_angle, std::acos(std::clamp((u[0] * v[0] + u[1] * v[1] + u[2] * v[2]) / (lu * lv), -1.0, 1.0)) * 180 / M_PI);
    }
    if (surf.IsNull()) continue;
    const double ln = std::sqrt(nrm[0] * nrm[0] + nrm[1] * nrm[1] + nrm[2] * nrm[2]);
    gp_Pnt centre(0, 0, 0);
    for (int k = 0; k < e.count; ++k) centre.SetXYZ(centre.XYZ() + gp_XYZ(p[k][0], p[k][1], p[k][2]) / e.count);
    proj.Perform(centre);
    if (proj.NbPoints() == 0) continue;
    r.max_deviation = std::max(r.max_deviation, proj.LowerDistance());
    double pu = 0, pv = 0;
    proj.LowerDistanceParameters(pu, pv);
    GeomLProp_SLProps props(surf, pu, pv, 1, 1e-9);
    if (props.IsNormalDefined() && ln > 0) {
      const gp_Dir d = props.Normal();
      normals.push_back({(nrm[0] * d.X() + nrm[1] * d.Y() + nrm[2] * d.Z()) / ln, 0, 0});
    }
    for (int k = 0; k < e.count; ++k) {
      const double* a = p[k];
      const double* b = p[(k + 1) % e.count];
      proj.Perform(gp_Pnt((a[0] + b[0]) / 2, (a[1] + b[1]) / 2, (a[2] + b[2]) / 2));
      if (proj.NbPoints() > 0) r.max_deviation = std::max(r.max_deviation, proj.LowerDistance());
    }
  }
  std::set<std::pair<int, int>> bdy;
  for (auto [a, b] : segments)
    if (a != b) bdy.insert({std::min(a, b), std::max(a, b)});
  for (const auto& [key, uses] : edges) {
    if (uses.size() > 2) ++r.nonconforming_edges;
    if (uses.size() == 2 && uses[0] == uses[1]) ++r.orientation_flips;
    if (uses.size() == 1 && !bdy.count(key)) ++r.open_edges;
  }
  for (const auto& key : bdy) {
    auto it = edges.find(key);
    if (it == edges.end() || it->second.size() != 1) ++r.missing_segments;
  }
  for (int n : nodes)
    if (!used.count(n)) ++r.unused_nodes;
  int pos = 0, neg = 0;
  for (const auto& d : normals) (d[0] > 0 ? pos : neg)++;
  r.normal_sign = pos >= neg ? 1 : -1;
  for (const auto& d : normals)
    if (r.normal_sign * d[0] < 0.5) ++r.normal_flips;
  return r;
}

// The undirected edges (smaller node first) used by one element only.
inline std::vector<std::pair<int, int>> free_edges(const std::vector<Elem>& elems) {
  std::map<std::pair<int, int>, int> use;
  for (const Elem& e : elems)
    for (int k = 0; k < e.count; ++k) {
      const int a = e.n[size_t(k)], b = e.n[size_t((k + 1) % e.count)];
      use[{std::min(a, b), std::max(a, b)}]++;
    }
  std::vector<std::pair<int, int>> out;
  for (const auto& [e, n] : use)
    if (n == 1) out.push_back(e);
  return out;
}

// The exact area of a face.
inline double face_area(const TopoDS_Face& f) {
  // The adaptive integration: the fixed Gauss rule alone misses the area
  // of faces whose edges are B-splines with many knots (0.06 % on the
  // holed plane faces of nozzleAndCavity read as written).
  GProp_GProps g;
  BRepGProp::SurfaceProperties(f, g, 1e-9);
  return g.Mass();
}

// The area of BRepMesh_IncrementalMesh's triangulation of a copy of the
// face at the given deflection, with its triangle count.
inline double brepmesh_area(const TopoDS_Face& face, double deflection, int* triangles = nullptr) {
  TopoDS_Face f = face;
  BRepTools::Clean(f);
  BRepMesh_IncrementalMesh mesher(f, deflection, false, 0.5, false);
  TopLoc_Location loc;
  Handle(Poly_Triangulation) t = BRep_Tool::Triangulation(f, loc);
  if (triangles) *triangles = t.IsNull() ? 0 : t->NbTriangles();
  if (t.IsNull()) return 0;
  double area = 0;
  for (int i = 1; i <= t->NbTriangles(); ++i) {
    int a = 0, b = 0, c = 0;
    t->Triangle(i).Get(a, b, c);
    const gp_Pnt pa = t->Node(a).Transformed(loc), pb = t->Node(b).Transformed(loc), pc = t->Node(c).Transformed(loc);
    const double x[3] = {pa.X(), pa.Y(), pa.Z()}, y[3] = {pb.X(), pb.Y(), pb.Z()}, z[3] = {pc.X(), pc.Y(), pc.Z()};
    area += tri_area(x, y, z);
  }
  return area;
}

// Element quality measured alike for every mesh: the smallest corner
// angle, the smallest scaled Jacobian (per corner, the sine of its angle
// signed by the element's normal; a triangle's scaled by 2 / sqrt 3 so an
// equilateral one rates 1) and the largest quad skew (|cos| of the angle
// between the lines joining opposite edge midpoints).
struct Quality {
  int elements = 0, triangles = 0, quads = 0;
  double min_angle = 180, min_jacobian = 1, max_skew = 0;
  double quad_share() const { return elements ? double(quads) / elements : 0; }
};
template <class Xyz>
Quality quality(const std::vector<Elem>& elems, Xyz xyz) {
  Quality q;
  for (const Elem& e : elems) {
    ++q.elements;
    (e.count == 4 ? q.quads : q.triangles)++;
    double p[4][3], nrm[3] = {0, 0, 0};
    for (int k = 0; k < e.count; ++k) {
      const auto x = xyz(e.n[size_t(k)]);
      for (int c = 0; c < 3; ++c) p[k][c] = x[size_t(c)];
    }
    for (int k = 0; k < e.count; ++k) {  // Newell's normal
      const double* a = p[k];
      const double* b = p[(k + 1) % e.count];
      nrm[0] += (a[1] - b[1]) * (a[2] + b[2]), nrm[1] += (a[2] - b[2]) * (a[0] + b[0]);
      nrm[2] += (a[0] - b[0]) * (a[1] + b[1]);
    }
    const double nl = std::sqrt(nrm[0] * nrm[0] + nrm[1] * nrm[1] + nrm[2] * nrm[2]);
    const double scale = e.count == 3 ? 2 / std::sqrt(3.0) : 1;
    for (int k = 0; k < e.count; ++k) {
      const double* a = p[k];
      const double* b = p[(k + 1) % e.count];
      const double* c = p[(k + e.count - 1) % e.count];
      const double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]}, v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
      const double lu = std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
      const double lv = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
      if (!(lu > 0 && lv > 0 && nl > 0)) {
        q.min_angle = 0, q.min_jacobian = std::min(q.min_jacobian, 0.0);
        continue;
      }
      const double cosa = std::clamp((u[0] * v[0] + u[1] * v[1] + u[2] * v[2]) / (lu * lv), -1.0, 1.0);
      q.min_angle = std::min(q.min_angle, std::acos(cosa) * 180 / M_PI);
      const double x[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
      const double sine = (x[0] * nrm[0] + x[1] * nrm[1] + x[2] * nrm[2]) / (lu * lv * nl);
      q.min_jacobian = std::min(q.min_jacobian, std::min(1.0, scale * sine));
    }
    if (e.count == 4) {
      double m[4][3], a[3], b[3];
      for (int k = 0; k < 4; ++k)
        for (int c = 0; c < 3; ++c) m[k][c] = 0.5 * (p[k][c] + p[(k + 1) % 4][c]);
      for (int c = 0; c < 3; ++c) a[c] = m[2][c] - m[0][c], b[c] = m[3][c] - m[1][c];
      const double la = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
      const double lb = std::sqrt(b[0] * b[0] + b[1] * b[1] + b[2] * b[2]);
      if (la > 0 && lb > 0) q.max_skew = std::max(q.max_skew, std::fabs(a[0] * b[0] + a[1] * b[1] + a[2] * b[2]) / (la * lb));
    }
  }
  return q;
}

}  // namespace mesh_check
