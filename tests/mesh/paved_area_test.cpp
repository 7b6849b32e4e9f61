// Where the area of a paved face goes: on heartValve's strongly bent faces
// the quad paver's mesh falls short of the face's area by a few percent at
// size 20. The mesh itself covers the face exactly: in (u, v) its elements
// tile the polygon of the boundary nodes with no fold, gap or overlap, and
// the same elements subdivided on the surface (each one cut at the surface
// points of its parameter midpoints) converge, with the square of the
// element size, to the area OpenCASCADE gives for the surface inside that
// polygon. The shortfall is the chord effect of flat elements over the
// curvature (the paver sizes by element size only), plus, on the smallest
// faces, the straight boundary segments between nodes that lie on the
// curved trim edges.
#include <gtest/gtest.h>

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepLib.hxx>
#include <GCE2d_MakeSegment.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>

#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "geometry/iges_faces.h"
#include "kvtest.h"
#include "mesher_fixture.h"

namespace {

using namespace mesher_fixture;

double tri_area(const gp_Pnt& a, const gp_Pnt& b, const gp_Pnt& c) {
  return 0.5 * gp_Vec(a, b).Crossed(gp_Vec(a, c)).Magnitude();
}

// The area of the elements, each cut into m x m pieces at the surface
// points of a bilinear (quad) or linear (triangle) map of its corners'
// parameters.
double subdivided_area(const Handle(Geom_Surface)& s, const std::vector<mesh_check::Elem>& elems,
                       const std::map<int, gp_Pnt2d>& uv, int m) {
  double area = 0;
  for (const mesh_check::Elem& e : elems) {
    gp_Pnt2d w[4];
    for (int k = 0; k < e.count; ++k) w[k] = uv.at(e.n[size_t(k)]);
    if (e.count == 3) w[3] = w[2];
    auto at = [&](int i, int j) {
      const double a = double(i) / m, b = double(j) / m;
      if (e.count == 3)  // i along 0-1, j along 0-2, i + j <= m
        return s->Value(w[0].X() + a * (w[1].X() - w[0].X()) + b * (w[2].X() - w[0].X()),
                        w[0].Y() + a * (w[1].Y() - w[0].Y()) + b * (w[2].Y() - w[0].Y()));
      const double c[4] = {(1 - a) * (1 - b), a * (1 - b), a * b, (1 - a) * b};
      return s->Value(c[0] * w[0].X() + c[1] * w[1].X() + c[2] * w[2].X() + c[3] * w[3].X(),
                      c[0] * w[0].Y() + c[1] * w[1].Y() + c[2] * w[2].Y() + c[3] * w[3].Y());
    };
    for (int i = 0; i < m; ++i)
      for (int j = 0; j < m; ++j) {
        if (e.count == 4) {
          const gp_Pnt A = at(i, j), B = at(i + 1, j), C = at(i + 1, j + 1), D = at(i, j + 1);
          area += tri_area(A, B, C) + tri_area(A, C, D);
        } else if (i + j < m) {
          area += tri_area(at(i, j), at(i + 1, j), at(i, j + 1));
          if (i + j + 1 < m) area += tri_area(at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
        }
      }
  }
  return area;
}

// The exact area of the surface inside the boundary's parameter polygon.
double polygon_face_area(const Handle(Geom_Surface)& s, const Boundary& b) {
  std::unique_ptr<BRepBuilderAPI_MakeFace> face;
  for (size_t l = 0, a = 0; l < b.ends.size(); a = size_t(b.ends[l]), ++l) {
    BRepBuilderAPI_MakeWire wire;
    for (size_t k = a; k + 1 < size_t(b.ends[l]); ++k) {
      const gp_Pnt2d p(b.u[k], b.v[k]), q(b.u[k + 1], b.v[k + 1]);
      if (p.Distance(q) > 1e-12) wire.Add(BRepBuilderAPI_MakeEdge(GCE2d_MakeSegment(p, q).Value(), s).Edge());
    }
    if (!face) face = std::make_unique<BRepBuilderAPI_MakeFace>(s, wire.Wire(), true);
    else face->Add(wire.Wire());
  }
  TopoDS_Face f = face->Face();
  BRepLib::BuildCurves3d(f);
  return std::fabs(mesh_check::face_area(f));
}

TEST(PavedArea, ShortfallIsTheChordOfFlatElements) {
  const std::string data = kvtest::shared_data_dir();
  if (data.empty()) GTEST_SKIP() << "the shared data folder is not beside the source tree";
  const float size = 20;
  IgesRun run;
  ASSERT_TRUE(load_iges_run(data, 3, size, run));  // heartValve.igs
  for (size_t i = 0; i < run.faces.size(); ++i) {
    SCOPED_TRACE("face " + std::to_string(i));
    const Boundary& b = run.bdys[i];
    const MeshRun r = run_mesher(quad_paver, b, size, run.chord);
    ASSERT_EQ(r.fail, 0);
    const auto elems = r.elems();
    const Handle(Geom_Surface) s = run.faces[i].occ;
    // Parameters: the boundary's own; the paver's nodes projected (they lie
    // on the surface).
    std::map<int, gp_Pnt2d> uv;
    for (size_t k = 0; k < b.nodes.size(); ++k) uv[b.nodes[k]] = gp_Pnt2d(b.u[k], b.v[k]);
    double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
    s->Bounds(u0, u1, v0, v1);
    GeomAPI_ProjectPointOnSurf proj;
    proj.Init(s, u0, u1, v0, v1, Extrema_ExtAlgo_Tree);
    for (const auto& e : elems)
      for (int k = 0; k < e.count; ++k) {
        const int n = e.n[size_t(k)];
        if (uv.count(n)) continue;
        proj.Perform(gp_Pnt(NODXYZ[n][0], NODXYZ[n][1], NODXYZ[n][2]));
        ASSERT_GT(proj.NbPoints(), 0);
        EXPECT_LT(proj.LowerDistance(), 1e-3) << "node " << n;
        double pu = 0, pv = 0;
        proj.LowerDistanceParameters(pu, pv);
        uv[n] = gp_Pnt2d(pu, pv);
      }
    // In (u, v) the elements tile the boundary polygon: none is folded, and
    // their areas add up to the polygon's.
    double polygon = 0, tiled = 0;
    for (size_t l = 0, a = 0; l < b.ends.size(); a = size_t(b.ends[l]), ++l)
      for (size_t k = a; k + 1 < size_t(b.ends[l]); ++k)
        polygon += 0.5 * (double(b.u[k]) * b.v[k + 1] - double(b.u[k + 1]) * b.v[k]);
    for (const auto& e : elems) {
      double a = 0;
      for (int k = 0; k < e.count; ++k) {
        const gp_Pnt2d& p = uv[e.n[size_t(k)]];
        const gp_Pnt2d& q = uv[e.n[size_t((k + 1) % e.count)]];
        a += 0.5 * (p.X() * q.Y() - q.X() * p.Y());
      }
      EXPECT_GT(a, 0) << "a folded element";
      tiled += a;
    }
    EXPECT_NEAR(tiled, polygon, 1e-5 * polygon);
    // On the surface: the shortfall against the area inside the polygon
    // falls about fourfold with each halving of the pieces.
    const double exact = mesh_check::face_area(run.faces[i].face);
    const double inside = polygon_face_area(s, b);
    EXPECT_LT(exact - inside, 0.01 * exact);  // the straight boundary segments
    double shortfall[3];
    for (int level = 0; level < 3; ++level) shortfall[level] = (inside - subdivided_area(s, elems, uv, 1 << level)) / inside;
    EXPECT_LT(std::fabs(shortfall[2]), 0.003);
    for (int level = 1; level < 3; ++level)
      if (shortfall[level - 1] > 1e-3) {
        EXPECT_GT(shortfall[level], 0);
        EXPECT_NEAR(shortfall[level - 1] / shortfall[level], 4, 1) << "level " << level;
      }
  }
}

}  // namespace
