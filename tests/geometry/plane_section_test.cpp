// Plane sections of a trimmed bicubic surface with a hole, judged by
// OpenCASCADE: every returned (u, v) evaluated by Geom_BSplineSurface lies
// on the plane, inside the outer loop and outside the hole, and the
// section splits at the hole into two pieces ending where the section of
// the same face by BRepAlgoAPI_Section ends.
#include <gtest/gtest.h>

#include <BRepAlgoAPI_Section.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepLib.hxx>
#include <BRep_Tool.hxx>
#include <Geom2d_Line.hxx>
#include <ShapeFix_Face.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Wire.hxx>
#include <TopoDS_Face.hxx>
#include <gp_Pln.hxx>

#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "geometry/geometry_base.h"
#include "geometry/plane_section.h"
#include "geometry/point_lists.h"
#include "surf_fixture.h"

namespace {

using Uv = std::vector<std::array<double, 2>>;

// The hole: a square of parameter space.
const Uv kHole = {{0.4, 0.35}, {0.6, 0.35}, {0.6, 0.65}, {0.4, 0.65}, {0.4, 0.35}};
const Uv kOuter = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};

DynArray* loop_list(const std::vector<std::vector<double>>& loops) {
  DynArray* list = nullptr;
  for (const auto& l : loops) append_nurbs_loop(list, l.data(), int(l.size()));
  return list;
}

// The surface stored with its outer loop and the hole, both in model
// space and in parameter space.
int store_with_hole(const surf_fixture::Surf& f, const Handle(Geom_BSplineSurface) & g) {
  NurbsSurface r;
  init_nurbs_surf(&r);
  r.num_u = f.nu, r.num_v = f.nv, r.degree_u = f.pu, r.degree_v = f.pv;
  auto dup = [](const std::vector<double>& v) {
    auto* d = static_cast<double*>(std::malloc(sizeof(double) * v.size()));
    for (size_t k = 0; k < v.size(); ++k) d[k] = v[k];
    return d;
  };
  r.knots_u = dup(f.ku), r.knots_v = dup(f.kv);
  r.ctrl_x = dup(f.x), r.ctrl_y = dup(f.y), r.ctrl_z = dup(f.z);
  r.u_start = r.v_start = 0, r.u_end = r.v_end = 1;
  std::vector<std::vector<double>> x, y, z, u, v;
  for (const Uv* l : {&kOuter, &kHole}) {
    x.emplace_back(), y.emplace_back(), z.emplace_back(), u.emplace_back(), v.emplace_back();
    for (const auto& q : *l) {
      const gp_Pnt p = g->Value(q[0], q[1]);
      x.back().push_back(p.X()), y.back().push_back(p.Y()), z.back().push_back(p.Z());
      u.back().push_back(q[0]), v.back().push_back(q[1]);
    }
  }
  r.loops_x = loop_list(x), r.loops_y = loop_list(y), r.loops_z = loop_list(z);
  r.loops_u = loop_list(u), r.loops_v = loop_list(v);
  r.num_loops = 4;
  r.even_loop_lines = 1;
  r.trim_state = 1;
  const int a = add_db_surf(1, &r);
  free_nurbs_surf(&r);
  return a;
}

// The same face in OpenCASCADE, with the hole as a wire of lines in
// parameter space.
TopoDS_Face occ_face_with_hole(const Handle(Geom_BSplineSurface) & g) {
  BRepBuilderAPI_MakeWire mw;
  for (size_t k = 0; k + 1 < kHole.size(); ++k) {
    const gp_Pnt2d a(kHole[k][0], kHole[k][1]), b(kHole[k + 1][0], kHole[k + 1][1]);
    Handle(Geom2d_Line) line = new Geom2d_Line(a, gp_Dir2d(b.X() - a.X(), b.Y() - a.Y()));
    mw.Add(BRepBuilderAPI_MakeEdge(line, g, 0.0, a.Distance(b)).Edge());
  }
  TopoDS_Wire hole = mw.Wire();
  BRepLib::BuildCurves3d(hole);
  BRepBuilderAPI_MakeFace mf(g, 0, 1, 0, 1, 1e-7);
  mf.Add(TopoDS::Wire(hole.Reversed()));
  ShapeFix_Face fix(mf.Face());
  fix.Perform();
  return fix.Face();
}

// The free ends of the section edges (vertices used by one edge).
std::vector<gp_Pnt> occ_section_ends(const TopoDS_Face& face, const gp_Pln& pln) {
  BRepAlgoAPI_Section sec(face, pln);
  sec.Build();
  std::vector<gp_Pnt> pts;
  std::vector<int> uses;
  for (TopExp_Explorer e(sec.Shape(), TopAbs_EDGE); e.More(); e.Next()) {
    TopoDS_Vertex v1, v2;
    TopExp::Vertices(TopoDS::Edge(e.Current()), v1, v2);
    for (const TopoDS_Vertex& v : {v1, v2}) {
      const gp_Pnt p = BRep_Tool::Pnt(v);
      size_t k = 0;
      while (k < pts.size() && pts[k].Distance(p) > 1e-5) ++k;
      if (k == pts.size()) pts.push_back(p), uses.push_back(0);
      ++uses[k];
    }
  }
  std::vector<gp_Pnt> ends;
  for (size_t k = 0; k < pts.size(); ++k)
    if (uses[k] == 1) ends.push_back(pts[k]);
  return ends;
}

std::vector<std::vector<std::array<double, 3>>> take(PtListNode* lists) {
  std::vector<std::vector<std::array<double, 3>>> out;
  for (PtListNode* l = lists; l; l = l->next) {
    out.emplace_back();
    for (PtNode* n = l->head; n; n = n->next) out.back().push_back({n->pt[0], n->pt[1], n->pt[2]});
  }
  ptlists_free(lists);
  return out;
}

bool in_hole(double u, double v) { return u > 0.4 + 1e-6 && u < 0.6 - 1e-6 && v > 0.35 + 1e-6 && v < 0.65 - 1e-6; }

TEST(PlaneSection, ACutThroughTheHoleSplitsInTwoLikeOpenCascade) {
  surf_fixture::reset_store();
  const surf_fixture::Surf f = surf_fixture::wavy(6, 5, 3, 3, false);
  const Handle(Geom_BSplineSurface) g = surf_fixture::occ(f);
  const int a = store_with_hole(f, g);
  ASSERT_GE(a, 1);
  const TopoDS_Face face = occ_face_with_hole(g);

  // Planes through the hole, tilted ones included.
  const struct {
    float p[3], n[3];
  } planes[] = {{{5, 0, 0}, {1, 0, 0}}, {{5, 4, 0}, {1, 0.3f, 0}}, {{5.2f, 4, 0}, {1, -0.2f, 0.1f}}};
  for (const auto& pl : planes) {
    PtListNode* lists = nullptr;
    section_surf_with_plane(a, pl.p, pl.n, &lists);
    const auto polys = take(lists);
    ASSERT_EQ(polys.size(), 2u) << "split at the hole";
    const gp_Pln pln(gp_Pnt(pl.p[0], pl.p[1], pl.p[2]), gp_Dir(pl.n[0], pl.n[1], pl.n[2]));
    std::vector<gp_Pnt> ours;
    for (const auto& poly : polys) {
      ASSERT_GE(poly.size(), 2u);
      for (const auto& q : poly) {
        EXPECT_GE(q[0], -1e-9);
        EXPECT_LE(q[0], 1 + 1e-9);
        EXPECT_GE(q[1], -1e-9);
        EXPECT_LE(q[1], 1 + 1e-9);
        EXPECT_FALSE(in_hole(q[0], q[1])) << q[0] << ", " << q[1];
        EXPECT_LE(pln.Distance(g->Value(q[0], q[1])), 0.001 + 1e-5);
      }
      ours.push_back(g->Value(poly.front()[0], poly.front()[1]));
      ours.push_back(g->Value(poly.back()[0], poly.back()[1]));
    }
    const std::vector<gp_Pnt> ref = occ_section_ends(face, pln);
    ASSERT_EQ(ref.size(), 4u);
    for (const gp_Pnt& r : ref) {
      double best = 1e9;
      for (const gp_Pnt& o : ours) best = std::min(best, r.Distance(o));
      EXPECT_LT(best, 0.01) << "an end of OpenCASCADE's section at " << r.X() << " " << r.Y() << " " << r.Z();
    }
  }
}

TEST(PlaneSection, APlaneClearOfTheNetEvaluatesNothing) {
  surf_fixture::reset_store();
  const int a = surf_fixture::store(surf_fixture::wavy(6, 5, 3, 3, false));
  const float p[3] = {0, 0, 100}, n[3] = {0, 0, 1};
  SECTIONEVALS = 0;
  PtListNode* lists = nullptr;
  section_surf_with_plane(a, p, n, &lists);
  EXPECT_EQ(lists, nullptr);
  EXPECT_EQ(SECTIONEVALS, 0);
  // No surface, no point: nothing.
  section_surf_with_plane(0, p, n, &lists);
  section_surf_with_plane(a, nullptr, n, &lists);
  EXPECT_EQ(lists, nullptr);

  // The (u, v) at a point of the untrimmed surface: x = 10 u at the
  // Greville points is not exact, so judge by evaluation.
  const Handle(Geom_BSplineSurface) g = surf_fixture::occ(surf_fixture::wavy(6, 5, 3, 3, false));
  const float at[3] = {3.3f, 5.1f, 0};
  double u = -1, v = -1;
  ASSERT_EQ(find_surf_uv_at_xy(at, a, u, v), 1);
  const gp_Pnt q = g->Value(u, v);
  EXPECT_NEAR(q.X(), 3.3, 0.01);
  EXPECT_NEAR(q.Y(), 5.1, 0.01);
  DynArray* us = create_dyn_array(DYN_FLOAT);
  DynArray* vs = create_dyn_array(DYN_FLOAT);
  const float xp[3] = {3.3f, 0, 0}, xn[3] = {1, 0, 0};
  section_uv_lists(a, xp, xn, us, vs);
  EXPECT_GT(get_dyn_array_count(us), 1);
  EXPECT_EQ(get_dyn_array_count(us), get_dyn_array_count(vs));
  clear_dyn_array(us), clear_dyn_array(vs);
  std::free(us), std::free(vs);
}

}  // namespace
