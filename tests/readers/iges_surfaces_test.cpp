// The B-spline and trimmed surfaces of the shared IGES files, judged by
// OpenCASCADE's faces of the same entities: the stored surface lies on its
// surface, the model-space loops on its boundary, the parameter loops
// evaluate to their model-space copies, and the faces rebuilt from our
// surfaces and parameter loops have its areas.
#include <gtest/gtest.h>

#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepGProp.hxx>
#include <BRepLib.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <Geom2d_BSplineCurve.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <ShapeFix_Face.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColStd_Array2OfReal.hxx>
#include <TColgp_Array1OfPnt2d.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCone.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <BRepPrimAPI_MakeTorus.hxx>
#include <BRep_Builder.hxx>
#include <IGESControl_Writer.hxx>
#include <IGESSolid_Face.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Face.hxx>
#include <gp_Circ.hxx>
#include <gp_Cylinder.hxx>
#include <gp_Pln.hxx>
#include <gp_Sphere.hxx>
#include <gp_Torus.hxx>

#include <cstring>
#include <map>

#include "geometry/exchange_eval.h"
#include "iges_fixture.h"
#include "iges_reference.h"
#include "kvtest.h"
#include "readers/iges/iges_import.h"
#include "readers/iges/iges_reader.h"
#include "readers/igesconv/iges_convert.h"

namespace {

std::string data_path(const std::string& f) { return kvtest::shared_data_dir() + "/iges/" + f; }

std::vector<int> SURFDE;
int SECONDTRIES = 0;  // second attempts at trimmed surfaces of revolution
void record_surf(const char* routine, int de) {
  if (std::strcmp(routine, "SURF") == 0) SURFDE.push_back(de);
  if (std::strcmp(routine, "TRIMREV144") == 0) ++SECONDTRIES;
}

struct Read {
  std::vector<ExchTrimSurface*> surfs;
  std::vector<std::string> parts;
  ~Read() {
    for (auto* s : surfs) free_exch_trim_surface(s);
  }
};

// Imports FILE into the line file with the file's unit factor; the
// surfaces read back with their parts, and their DE numbers in SURFDE.
void import_surfaces(const std::string& path, Read& r, float& factor) {
  SURFDE.clear();
  SECONDTRIES = 0;
  factor = 1;
  iges_unit_factor(factor, path.c_str());
  IGESCONVTRACE = record_surf;
  int status = 0;
  iges_import(1, factor, status, path.c_str(), int(path.size()));
  IGESCONVTRACE = nullptr;
  ASSERT_EQ(status, 0);
  LinStream* s = open_lin_stream("kryd.lin", 0);
  ASSERT_TRUE(s);
  std::string part;
  void* item = nullptr;
  for (int k; (k = read_lin_item(s, &item)) != -1;) {
    if (k == LIN_ITEM_PART) {
      part = static_cast<char*>(item);
      std::free(item);
    } else if (k == LIN_ITEM_LINE) {
      free_exch_pts(static_cast<ExchPointList*>(item));
    } else if (k == LIN_ITEM_SURF) {
      r.surfs.push_back(static_cast<ExchTrimSurface*>(item));
      r.parts.push_back(part);
    }
  }
  close_lin_stream(s);
}

Handle(Geom_BSplineSurface) to_occ(const ExchSurface* s) {
  TColgp_Array2OfPnt poles(1, s->ncp_u, 1, s->ncp_v);
  TColStd_Array2OfReal w(1, s->ncp_u, 1, s->ncp_v);
  for (int j = 0; j < s->ncp_v; ++j)
    for (int i = 0; i < s->ncp_u; ++i) {
      const double* p = s->ctrl_pts + 3 * (i + j * s->ncp_u);
      poles(i + 1, j + 1) = gp_Pnt(p[0], p[1], p[2]);
      w(i + 1, j + 1) = s->weights ? s->weights[i + j * s->ncp_u] : 1.0;
    }
  auto knots = [](const double* k, int n, TColStd_Array1OfReal*& kv, TColStd_Array1OfInteger*& m) {
    std::vector<double> v;
    std::vector<int> mult;
    for (int i = 0; i < n; ++i) {
      if (!v.empty() && k[i] - v.back() <= 1e-12)
        ++mult.back();
      else
        v.push_back(k[i]), mult.push_back(1);
    }
    kv = new TColStd_Array1OfReal(1, int(v.size()));
    m = new TColStd_Array1OfInteger(1, int(v.size()));
    for (std::size_t i = 0; i < v.size(); ++i) (*kv)(int(i) + 1) = v[i], (*m)(int(i) + 1) = mult[i];
  };
  TColStd_Array1OfReal *ku, *kv;
  TColStd_Array1OfInteger *mu, *mv;
  knots(s->knots_u, s->ncp_u + s->deg_u + 1, ku, mu);
  knots(s->knots_v, s->ncp_v + s->deg_v + 1, kv, mv);
  Handle(Geom_BSplineSurface) g = new Geom_BSplineSurface(poles, w, *ku, *kv, *mu, *mv, s->deg_u, s->deg_v);
  delete ku, delete kv, delete mu, delete mv;
  return g;
}

// The face rebuilt from our surface and parameter loops, as the area check
// wants it.
TopoDS_Face rebuilt_face(const ExchTrimSurface* t, const Handle(Geom_BSplineSurface) & g) {
  BRepBuilderAPI_MakeFace mf(g, Precision::Confusion());
  auto add = [&](const ExchLoop* l, bool first) {
    if (!l || !l->uv || l->count < 3) return;
    std::vector<gp_Pnt2d> pts;
    for (int i = 0; i < l->count; ++i) {
      gp_Pnt2d p(l->uv[2 * i], l->uv[2 * i + 1]);
      if (pts.empty() || p.Distance(pts.back()) > 1e-12) pts.push_back(p);
    }
    if (pts.size() < 3) return;
    if (pts.front().Distance(pts.back()) > 1e-12) pts.push_back(pts.front());
    BRepBuilderAPI_MakeWire w;
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
      TColgp_Array1OfPnt2d cp(1, 2);
      cp(1) = pts[i], cp(2) = pts[i + 1];
      TColStd_Array1OfReal k(1, 2);
      k(1) = 0, k(2) = 1;
      TColStd_Array1OfInteger m(1, 2);
      m(1) = m(2) = 2;
      Handle(Geom2d_BSplineCurve) c = new Geom2d_BSplineCurve(cp, k, m, 1);
      w.Add(BRepBuilderAPI_MakeEdge(c, g).Edge());
    }
    if (first)
      mf = BRepBuilderAPI_MakeFace(g, w.Wire());
    else
      mf.Add(w.Wire());
  };
  add(t->outer, true);
  for (int k = 0; k < t->n_inner; ++k) add(t->inner[k], false);
  TopoDS_Face f = mf.Face();
  BRepLib::BuildCurves3d(f);
  Handle(ShapeFix_Face) fix = new ShapeFix_Face(f);
  fix->Perform();
  return fix->Face();
}

double area(const TopoDS_Shape& s) {
  GProp_GProps p;
  BRepGProp::SurfaceProperties(s, p, 1e-7);
  return p.Mass();
}

// Imports PATH and compares every surface with OpenCASCADE's face of the
// same entity; the trimmed (and with BASE_AREA all) surfaces' areas with
// OpenCASCADE's and their total with AREA (0: no areas compared, below 0:
// no total).
void check_against_occ(const std::string& path, int surfaces, double area_ref, bool base_area,
                       std::map<int, int>* base_types = nullptr, double shape_tol = 2e-7) {
  Read r;
  float factor = 1;
  import_surfaces(path.c_str(), r, factor);
  ASSERT_EQ(r.surfs.size(), SURFDE.size());
  EXPECT_EQ(int(r.surfs.size()), surfaces);
  if (int(r.surfs.size()) != surfaces)
    for (const std::string& m : iges_run_messages()) std::printf("message: %s\n", m.c_str());
  iges_ref::Occ occ(path);
  ASSERT_TRUE(occ.ok);
  double total = 0, occ_total = 0;
  for (std::size_t k = 0; k < r.surfs.size(); ++k) {
    const int de = SURFDE[k];
    SCOPED_TRACE("DE " + std::to_string(de));
    const ExchTrimSurface* t = r.surfs[k];
    occ.reader.ClearShapes();
    ASSERT_TRUE(occ.reader.TransferEntity(occ.model->Entity((de + 1) / 2)));
    TopExp_Explorer fx(occ.reader.OneShape(), TopAbs_FACE);
    ASSERT_TRUE(fx.More());
    const TopoDS_Face face = TopoDS::Face(fx.Current());
    Bnd_Box box;
    BRepBndLib::Add(face, box);
    const double size = std::sqrt(box.SquareExtent());
    Handle(Geom_Surface) os = BRep_Tool::Surface(face);
    // The stored surface on OpenCASCADE's.
    const ExchSurface* s = t->surf;
    double worst = 0;
    for (int i = 0; i <= 10; ++i)
      for (int j = 0; j <= 10; ++j) {
        double p[3];
        ASSERT_EQ(eval_exch_surf_pt(p, s, s->u_min + (s->u_max - s->u_min) * i / 10,
                                    s->v_min + (s->v_max - s->v_min) * j / 10),
                  1);
        GeomAPI_ProjectPointOnSurf pr(gp_Pnt(p[0], p[1], p[2]), os);
        ASSERT_GT(pr.NbPoints(), 0);
        worst = std::max(worst, pr.LowerDistance());
      }
    EXPECT_LE(worst, shape_tol * size);
    // Loops: model points on OpenCASCADE's boundary, parameter points
    // evaluating to them.
    const std::vector<TopoDS_Edge> edges = iges_ref::edges(face);
    double off_edge = 0, off_copy = 0;
    auto check = [&](const ExchLoop* l) {
      if (!l) return;
      for (int i = 0; i < l->count; ++i) {
        const gp_Pnt q(l->pts[3 * i], l->pts[3 * i + 1], l->pts[3 * i + 2]);
        double d = 1e300;
        for (const TopoDS_Edge& e : edges) d = std::min(d, iges_ref::edge_distance(e, q));
        off_edge = std::max(off_edge, d);
        if (!l->uv) continue;
        double p[3];
        eval_exch_surf_pt(p, s, l->uv[2 * i], l->uv[2 * i + 1]);
        off_copy = std::max(off_copy, q.Distance(gp_Pnt(p[0], p[1], p[2])));
      }
    };
    check(t->outer);
    for (int i = 0; i < t->n_inner; ++i) check(t->inner[i]);
    if (occ.model->Entity((de + 1) / 2)->TypeNumber() == 510) {
      // A face of a solid: as many loops as OpenCASCADE has wires.
      int wires = 0;
      for (TopExp_Explorer wx(face, TopAbs_WIRE); wx.More(); wx.Next()) ++wires;
      EXPECT_EQ((t->outer ? 1 : 0) + t->n_inner, wires);
    }
    EXPECT_LE(off_copy, 1e-6 * size);
    EXPECT_LE(off_edge, 1e-3 * size);
    const int type = occ.model->Entity((de + 1) / 2)->TypeNumber();
    if (base_types && type == 510)
      ++(*base_types)[Handle(IGESSolid_Face)::DownCast(occ.model->Entity((de + 1) / 2))->Surface()->TypeNumber()];
    if (area_ref != 0 && (base_area || type == 143 || type == 144)) {
      const double a = area(rebuilt_face(t, to_occ(s))), b = area(face);
      EXPECT_NEAR(a, b, 0.01 * b);
      total += a, occ_total += b;
    }
  }
  if (area_ref > 0) {
    // OpenCASCADE's own faces come within 0.7% of the areas rebuilt
    // from its surfaces and parameter curves.
    EXPECT_NEAR(occ_total, area_ref, 0.01 * area_ref);
    EXPECT_NEAR(total, area_ref, 0.01 * area_ref);
    std::printf("%s: rebuilt %.3f, OpenCASCADE's faces %.3f, reference %.3f\n", path.c_str(), total, occ_total, area_ref);
  }
  }

}  // namespace

// Every surface of the files with B-spline and parametric spline surfaces: on OpenCASCADE's surface
// of the same entity, its parameter loops evaluating to their model-space
// copies, which lie on OpenCASCADE's face boundary; the rebuilt faces give
// OpenCASCADE's total area.
TEST(IgesSurfaces, BsplineAndTrimmedSurfacesMatchOpenCascade) {
  if (kvtest::shared_data_dir().empty()) GTEST_SKIP() << "the shared data folder is not beside the source tree";
  struct Case {
    const char* file;
    int surfaces;
    double area;  // 0: not compared
    bool base_area;  // the area counts the untrimmed B-spline surfaces too
  };
  for (const Case& c : {Case{"overture/marsCapsule.igs", 9, 415.925, true},
                        Case{"overture/nozzleAndCavity.igs", 8, 1341424.8, true},
                        Case{"overture/heartValve.igs", 17, 3285414.9, false},
                        Case{"overture/ship_part1.igs", 12, 0, true},
                        Case{"pythonocc-demos/surf114.igs", 4, 23771.4, true},
                        Case{"jfriedlein/QPlate-Geometry.iges", 7, 19858.4, true},
                        Case{"jfriedlein/rod_eigth.iges", 6, 673.02, true}}) {
    SCOPED_TRACE(c.file);
    check_against_occ(data_path(c.file), c.surfaces, c.area, c.base_area);
  }
}

// Part names of the surfaces: marsCapsule's trimmed surfaces in the group
// named "SURFACE", heartValve's in the part of the colour its colour
// definition carries.
TEST(IgesSurfaces, SurfacesGoToTheirGroupOrColourParts) {
  if (kvtest::shared_data_dir().empty()) GTEST_SKIP() << "the shared data folder is not beside the source tree";
  for (const auto& [file, part] : std::map<std::string, std::string>{{"overture/marsCapsule.igs", "SURFACE "},
                                                                      {"overture/heartValve.igs", "C001V000"}}) {
    SCOPED_TRACE(file);
    Read r;
    float factor = 1;
    import_surfaces(data_path(file), r, factor);
    ASSERT_FALSE(r.parts.empty());
    for (const std::string& p : r.parts) EXPECT_EQ(p.substr(0, 8), part.substr(0, p.size()));
  }
}

// OpenCASCADE writes in faces mode a plate with a round hole (a trimmed
// plane) and the hole's full-turn wall (a trimmed surface of revolution
// whose loops run in its own parameters along the seam): both come in with
// its areas.
TEST(IgesSurfaces, TrimmedPlaneAndRevolutionWrittenByOpenCascade) {
  const gp_Ax2 frame(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1));
  BRepBuilderAPI_MakePolygon outline(gp_Pnt(-50, -30, 0), gp_Pnt(50, -30, 0), gp_Pnt(50, 30, 0), gp_Pnt(-50, 30, 0),
                                     true);
  BRepBuilderAPI_MakeFace plate(gp_Pln(frame), outline.Wire());
  const TopoDS_Edge circle = BRepBuilderAPI_MakeEdge(gp_Circ(frame, 10)).Edge();
  TopoDS_Wire hole = BRepBuilderAPI_MakeWire(circle).Wire();
  hole.Reverse();
  plate.Add(hole);
  const gp_Ax3 axis(gp_Pnt(0, 0, -20), gp_Dir(0, 0, 1));
  const TopoDS_Face wall = BRepBuilderAPI_MakeFace(gp_Cylinder(axis, 10), 0, 2 * M_PI, 0, 20).Face();
  TopoDS_Compound both;
  BRep_Builder b;
  b.MakeCompound(both);
  b.Add(both, plate.Face());
  b.Add(both, wall);
  const std::string path = kvtest::work_dir() + "/plate_hole.igs";
  IGESControl_Writer w("MM", 0);
  ASSERT_TRUE(w.AddShape(both));
  w.ComputeModel();
  ASSERT_TRUE(w.Write(path.c_str()));
  check_against_occ(path, 2, 6000 - M_PI * 100 + 2 * M_PI * 10 * 20, true);
}

// A plane without a bounding curve: a flat square of half-width 1000.1
// around its symbol point moved onto the plane, whatever size the file
// gives, and its outline and diagonals; the square's corners as the file's
// plane equation and the frame of the dominant axis give them.
TEST(IgesSurfaces, UnboundedPlaneIsASquareAroundItsSymbolPoint) {
  kvtest::write_file("plane.igs", iges_fixture::text({{108, "108,0.,0.,2.,10.,0,10.,20.,0.,3.;"}}));
  Read r;
  float factor = 1;
  import_surfaces("plane.igs", r, factor);
  ASSERT_EQ(r.surfs.size(), 1u);
  const ExchSurface* s = r.surfs[0]->surf;
  ASSERT_EQ(s->ncp_u * s->ncp_v, 4);
  const double h = 1000.1 / std::sqrt(2.0);
  const gp_Pnt want[4] = {gp_Pnt(10, 20 - 2 * h, 5), gp_Pnt(10 + 2 * h, 20, 5), gp_Pnt(10 - 2 * h, 20, 5),
                          gp_Pnt(10, 20 + 2 * h, 5)};
  for (int k = 0; k < 4; ++k)
    EXPECT_LE(gp_Pnt(s->ctrl_pts[3 * k], s->ctrl_pts[3 * k + 1], s->ctrl_pts[3 * k + 2]).Distance(want[k]), 1e-6)
        << "corner " << k;
  ASSERT_TRUE(r.surfs[0]->outer);
  EXPECT_EQ(r.surfs[0]->outer->count, 5);
  const std::vector<iges_ref::LinLine> lines = iges_ref::read_lin("kryd.lin");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_LE(lines[0].pts[0].Distance(want[0]), 1e-6);
  EXPECT_LE(lines[0].pts[1].Distance(want[3]), 1e-6);
  EXPECT_LE(lines[1].pts[0].Distance(want[1]), 1e-6);
  EXPECT_LE(lines[1].pts[1].Distance(want[2]), 1e-6);
}

// Copious data of 1200 points: LINE items of 500, 500 and 202 points, the
// second starting at the 500th point and the third at the 999th.
TEST(IgesSurfaces, LongCopiousDataIsSplitIntoSharedEndLines) {
  std::string params = "106,1,1200,0.";
  for (int i = 1; i <= 1200; ++i) params += "," + std::to_string(i) + ".," + std::to_string(2 * i) + ".";
  params += ";";
  kvtest::write_file("copious.igs", iges_fixture::text({{106, params, 1}}));
  Read r;
  float factor = 1;
  import_surfaces("copious.igs", r, factor);
  const std::vector<iges_ref::LinLine> lines = iges_ref::read_lin("kryd.lin");
  ASSERT_EQ(lines.size(), 3u);
  const std::size_t counts[3] = {500, 500, 202};
  const int starts[3] = {1, 500, 999};
  for (int k = 0; k < 3; ++k) {
    ASSERT_EQ(lines[std::size_t(k)].pts.size(), counts[k]);
    EXPECT_LE(lines[std::size_t(k)].pts[0].Distance(gp_Pnt(starts[k], 2 * starts[k], 0)), 1e-9);
  }
  EXPECT_LE(lines[2].pts.back().Distance(gp_Pnt(1200, 2400, 0)), 1e-9);
}

// A plane surface (190): the 1000 x 1000 square around its location point,
// u along n x e1 and v along e1, e1 the x axis projected onto the plane
// with the sign of the normal's x, and its outline.
TEST(IgesSurfaces, PlaneSurfaceIsASquareAroundItsLocation) {
  using iges_fixture::de;
  struct Case {
    double n[3];
    gp_Vec e1;
  };
  const double r = 1 / std::sqrt(2.0);
  for (const Case& c : {Case{{0, 0, 1}, gp_Vec(1, 0, 0)}, Case{{1, 0, 0}, gp_Vec(0, 1, 0)},
                        Case{{-1, 1, 0}, gp_Vec(-r, -r, 0)}}) {
    const std::string n = std::to_string(c.n[0]) + "," + std::to_string(c.n[1]) + "," + std::to_string(c.n[2]);
    kvtest::write_file("plane190.igs",
                       iges_fixture::text({{116, "116,1.,2.,3.,0;", 0, 0, "00010000"},
                                           {123, "123," + n + ";", 0, 0, "00010000"},
                                           {190, "190," + std::to_string(de(0)) + "," + std::to_string(de(1)) + ";"}}));
    Read rd;
    float factor = 1;
    import_surfaces("plane190.igs", rd, factor);
    ASSERT_EQ(rd.surfs.size(), 1u);
    const ExchSurface* s = rd.surfs[0]->surf;
    gp_Vec nv(c.n[0], c.n[1], c.n[2]);
    nv.Normalize();
    const gp_Vec e2 = nv.Crossed(c.e1);
    const double sa[4] = {-500, -500, 500, 500}, sb[4] = {-500, 500, -500, 500};
    for (int k = 0; k < 4; ++k) {
      const gp_Pnt want = gp_Pnt(1, 2, 3).Translated(c.e1 * sa[k] + e2 * sb[k]);
      EXPECT_LE(gp_Pnt(s->ctrl_pts[3 * k], s->ctrl_pts[3 * k + 1], s->ctrl_pts[3 * k + 2]).Distance(want), 1e-6);
    }
    ASSERT_TRUE(rd.surfs[0]->outer);
    EXPECT_EQ(rd.surfs[0]->outer->count, 5);
  }
}

// A right circular cylindrical surface (192): exact arcs of its radius
// about its axis, 1000 long centred on the location point, closed around
// the axis, with the outline of both end circles and the seam (93 points).
TEST(IgesSurfaces, CylindricalSurfaceIsExactAroundItsAxis) {
  using iges_fixture::de;
  kvtest::write_file("cyl192.igs",
                     iges_fixture::text({{116, "116,1.,2.,3.,0;", 0, 0, "00010000"},
                                         {123, "123,0.,0.,2.;", 0, 0, "00010000"},
                                         {192, "192," + std::to_string(de(0)) + "," + std::to_string(de(1)) + ",10.;"}}));
  Read rd;
  float factor = 1;
  import_surfaces("cyl192.igs", rd, factor);
  ASSERT_EQ(rd.surfs.size(), 1u);
  const ExchSurface* s = rd.surfs[0]->surf;
  EXPECT_TRUE(s->flags & EXCH_CLOSED_U);
  double zlo = 1e300, zhi = -1e300;
  for (int i = 0; i <= 30; ++i)
    for (int j = 0; j <= 4; ++j) {
      double p[3];
      ASSERT_EQ(eval_exch_surf_pt(p, s, s->u_min + (s->u_max - s->u_min) * i / 30, s->v_min + (s->v_max - s->v_min) * j / 4), 1);
      EXPECT_NEAR(std::hypot(p[0] - 1, p[1] - 2), 10.0, 2e-7 * 1000);  // the line file keeps 10 digits
      zlo = std::min(zlo, p[2]), zhi = std::max(zhi, p[2]);
    }
  EXPECT_NEAR(zlo, -497, 1e-6);
  EXPECT_NEAR(zhi, 503, 1e-6);
  ASSERT_TRUE(rd.surfs[0]->outer);
  EXPECT_EQ(rd.surfs[0]->outer->count, 93);
}

// Ruled surfaces on two line rails, and on a line and an arc, as
// OpenCASCADE reads the same entities: the direction flag 1 joins the first
// point of one rail to the last point of the other.
TEST(IgesSurfaces, RuledSurfacesMatchOpenCascade) {
  using iges_fixture::de;
  const std::string dep = "00010000";
  for (const std::string rail2 : {"110,0.,5.,3.,10.,5.,0.;", "100,0.,5.,0.,10.,0.,0.,0.;"})
    for (int dirflg : {0, 1}) {
      SCOPED_TRACE(rail2 + " DIRFLG " + std::to_string(dirflg));
      kvtest::write_file("ruled.igs", iges_fixture::text({{110, "110,0.,0.,0.,10.,0.,0.;", 0, 0, dep},
                                                          {rail2.substr(0, 3) == "110" ? 110 : 100, rail2, 0, 0, dep},
                                                          {118, "118," + std::to_string(de(0)) + "," +
                                                                    std::to_string(de(1)) + "," +
                                                                    std::to_string(dirflg) + ",0;"}}));
      check_against_occ(kvtest::work_dir() + "/ruled.igs", 1, -1, true);
    }
}

// Planes bounded by a circle and by a composite of lines, tilted by their
// own matrix: the trimmed patch with its loop, as OpenCASCADE reads them.
TEST(IgesSurfaces, BoundedPlanesMatchOpenCascade) {
  using iges_fixture::de;
  const std::string dep = "00010000";
  const std::vector<iges_fixture::Entity> circle = {
      {124, "124,1.,0.,0.,5.,0.,0.8,-0.6,0.,0.,0.6,0.8,2.;"},
      {100, "100,0.,1.,2.,11.,2.,11.,2.;", 0, 0, dep},
      {108, "108,0.,0.,1.,0.," + std::to_string(de(1)) + ",0.,0.,0.,0.;", 0, de(0)}};
  const std::vector<iges_fixture::Entity> polygon = {
      {110, "110,0.,0.,0.,40.,0.,0.;", 0, 0, dep},
      {110, "110,40.,0.,0.,40.,30.,0.;", 0, 0, dep},
      {110, "110,40.,30.,0.,0.,0.,0.;", 0, 0, dep},
      {102, "102,3," + std::to_string(de(0)) + "," + std::to_string(de(1)) + "," + std::to_string(de(2)) + ";", 0, 0,
       dep},
      {108, "108,0.,0.,1.,0.," + std::to_string(de(3)) + ",0.,0.,0.,0.;"}};
  for (const auto* ents : {&circle, &polygon}) {
    kvtest::write_file("bplane.igs", iges_fixture::text(*ents));
    check_against_occ(kvtest::work_dir() + "/bplane.igs", 1, ents == &circle ? M_PI * 100 : 600, true);
  }
}

namespace {

// A box of 100 x 60 x 40 mm with a round hole of radius 10 through its top
// and bottom: seven faces, 26685 mm2.
TopoDS_Shape box_with_hole() {
  const TopoDS_Shape box = BRepPrimAPI_MakeBox(gp_Pnt(-50, -30, 0), 100, 60, 40).Shape();
  const TopoDS_Shape hole = BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(0, 0, -10), gp_Dir(0, 0, 1)), 10, 60).Shape();
  return BRepAlgoAPI_Cut(box, hole).Shape();
}

// SHAPE written by OpenCASCADE in B-rep mode in UNIT with its surface
// conversion mode.
std::string write_brep(const TopoDS_Shape& shape, const std::string& name, const char* unit, int convert) {
  const std::string path = kvtest::work_dir() + "/" + name;
  Interface_Static::SetIVal("write.convertsurface.mode", convert);
  IGESControl_Writer w(unit, 1);
  EXPECT_TRUE(w.AddShape(shape));
  w.ComputeModel();
  EXPECT_TRUE(w.Write(path.c_str()));
  Interface_Static::SetIVal("write.convertsurface.mode", 0);
  return path;
}

}  // namespace

// A solid written by OpenCASCADE in B-rep mode (186, 514, 510, 508, 504,
// 502): every face comes in on its base surface with OpenCASCADE's wires
// as loops and its area, in both surface modes and in millimetres and
// metres alike.
TEST(IgesSurfaces, BrepSolidFacesMatchOpenCascade) {
  const TopoDS_Shape solid = box_with_hole();
  const double area_ref = 2 * (6000 + 4000 + 2400) - 2 * M_PI * 100 + 2 * M_PI * 10 * 40;
  for (int convert : {0, 1})
    for (const char* unit : {"MM", "M"}) {
      const std::string name = std::string("box_hole_") + unit + std::to_string(convert) + ".igs";
      SCOPED_TRACE(name);
      std::map<int, int> bases;
      check_against_occ(write_brep(solid, name, unit, convert), 7, area_ref, true, &bases);
      EXPECT_EQ(bases, convert == 0 ? (std::map<int, int>{{190, 6}, {192, 1}}) : (std::map<int, int>{{120, 1}, {190, 6}}));
    }
}

// Cones, spheres and tori of solids written with their own surface types
// (194, 196, 198) are reported as not supported and leave no surface.
TEST(IgesSurfaces, BrepFacesOnConesSpheresAndToriAreReported) {
  TopoDS_Compound c;
  BRep_Builder b;
  b.MakeCompound(c);
  b.Add(c, BRepPrimAPI_MakeCone(10, 5, 20).Shape());
  b.Add(c, BRepPrimAPI_MakeSphere(gp_Pnt(50, 0, 0), 10).Shape());
  b.Add(c, BRepPrimAPI_MakeTorus(gp_Ax2(gp_Pnt(100, 0, 0), gp_Dir(0, 0, 1)), 20, 5).Shape());
  const std::string path = write_brep(c, "analytic.igs", "MM", 0);
  Read r;
  float factor = 1;
  import_surfaces(path, r, factor);
  const std::vector<int>& u = iges_unsupported_types();
  for (int t : {194, 196, 198}) EXPECT_NE(std::find(u.begin(), u.end(), t), u.end()) << t;
  // The cone's two plane ends remain.
  EXPECT_EQ(r.surfs.size(), 2u);
}

// A surface whose knots do not start or end with full multiplicity (an
// unclamped quadratic in u over 0..6) is cut to its natural domain 2..4:
// knots 2, 2, 2, 3, 4, 4, 4 and four control points a row, on
// OpenCASCADE's surface of the same entity.
TEST(IgesSurfaces, UnclampedSurfaceIsCutToItsDomain) {
  std::string p = "128,3,1,2,1,0,0,1,0,0,0.,1.,2.,3.,4.,5.,6.,0.,0.,1.,1.";
  for (int i = 0; i < 8; ++i) p += ",1.";
  const double pts[8][3] = {{0, 0, 0}, {10, 0, 5}, {20, 0, -3}, {30, 0, 2},
                            {0, 10, 1}, {10, 10, 6}, {20, 10, -2}, {30, 10, 0}};
  for (const auto& q : pts) p += "," + std::to_string(q[0]) + "," + std::to_string(q[1]) + "," + std::to_string(q[2]);
  p += ",2.,4.,0.,1.;";
  kvtest::write_file("unclamped.igs", iges_fixture::text({{128, p}}));
  Read r;
  float factor = 1;
  import_surfaces("unclamped.igs", r, factor);
  ASSERT_EQ(r.surfs.size(), 1u);
  const ExchSurface* s = r.surfs[0]->surf;
  EXPECT_EQ(s->ncp_u, 4);
  EXPECT_EQ(std::vector<double>(s->knots_u, s->knots_u + s->ncp_u + s->deg_u + 1),
            (std::vector<double>{2, 2, 2, 3, 4, 4, 4}));
  check_against_occ("unclamped.igs", 1, 0, true);
}

// ship_part1's B-spline surfaces keep the file's control points: each pole
// equals OpenCASCADE's within 1.2e-7 of its coordinates.
TEST(IgesSurfaces, ShipPartPolesEqualOpenCascades) {
  if (kvtest::shared_data_dir().empty()) GTEST_SKIP() << "the shared data folder is not beside the source tree";
  const std::string path = data_path("overture/ship_part1.igs");
  Read r;
  float factor = 1;
  import_surfaces(path, r, factor);
  ASSERT_EQ(r.surfs.size(), SURFDE.size());
  ASSERT_FALSE(r.surfs.empty());
  iges_ref::Occ occ(path);
  ASSERT_TRUE(occ.ok);
  int compared = 0;
  for (std::size_t k = 0; k < r.surfs.size(); ++k) {
    SCOPED_TRACE("DE " + std::to_string(SURFDE[k]));
    occ.reader.ClearShapes();
    ASSERT_TRUE(occ.reader.TransferEntity(occ.model->Entity((SURFDE[k] + 1) / 2)));
    TopExp_Explorer fx(occ.reader.OneShape(), TopAbs_FACE);
    ASSERT_TRUE(fx.More());
    Handle(Geom_Surface) g = BRep_Tool::Surface(TopoDS::Face(fx.Current()));
    if (auto t = Handle(Geom_RectangularTrimmedSurface)::DownCast(g)) g = t->BasisSurface();
    Handle(Geom_BSplineSurface) b = Handle(Geom_BSplineSurface)::DownCast(g);
    ASSERT_FALSE(b.IsNull());
    const ExchSurface* s = r.surfs[k]->surf;
    ASSERT_EQ(s->ncp_u, b->NbUPoles());
    ASSERT_EQ(s->ncp_v, b->NbVPoles());
    for (int j = 0; j < s->ncp_v; ++j)
      for (int i = 0; i < s->ncp_u; ++i) {
        const double* p = s->ctrl_pts + 3 * (i + j * s->ncp_u);
        const gp_Pnt q = b->Pole(i + 1, j + 1);
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(p[c], q.Coord(c + 1), 1.2e-7 * std::fabs(q.Coord(c + 1)) + 1e-12);
      }
    ++compared;
  }
  EXPECT_EQ(compared, 12);
}

// Ruled surfaces on rails of the other curve types: two quadratic B-spline
// curves sampled at five equal parameter steps (segments times degree, plus
// one), also under a matrix of the ruled surface; copious data, a
// parametric spline and a composite of two lines against a line, resampled
// by arc length (which cuts the rails' corners by up to 2% of their size).
// Flat pairs give OpenCASCADE's area (all its faces: it cuts the surface at
// the composite's joints).
TEST(IgesSurfaces, RuledSurfacesOnOtherRailsMatchOpenCascade) {
  using iges_fixture::de;
  const std::string dep = "00010000";
  const std::string b1 = "126,2,2,0,0,1,0,0.,0.,0.,1.,1.,1.,1.,1.,1.,0.,0.,0.,5.,4.,2.,10.,0.,0.,0.,1.,0.,0.,1.;";
  const std::string b2 = "126,2,2,0,0,1,0,0.,0.,0.,1.,1.,1.,1.,1.,1.,0.,5.,0.,5.,9.,-2.,10.,5.,0.,0.,1.,0.,0.,1.;";
  const std::string copious = "106,1,4,0.,0.,0.,3.,-1.,6.,0.5,10.,0.;";
  const std::string spline =
      "112,3,1,2,1,0.,10.,0.,1.,0.,0.,0.,-0.2,0.02,0.,0.,0.,0.,0.,10.,1.,0.,0.,0.,0.2,0.02,0.,0.,0.,0.,0.;";
  const std::string line = "110,0.,5.,0.,10.,5.,0.;";
  const std::string move = "124,0.,-1.,0.,3.,1.,0.,0.,4.,0.,0.,1.,5.;";
  // Rails T1/R1 and T2/R2 under a ruled surface, placed by a matrix when
  // PLACED.
  auto ruled = [&](int t1, const std::string& r1, int t2, const std::string& r2, bool placed) {
    std::vector<iges_fixture::Entity> e;
    if (placed) e.push_back({124, move});
    const int i0 = int(e.size());
    e.push_back({t1, r1, 0, 0, dep});
    e.push_back({t2, r2, 0, 0, dep});
    e.push_back({118, "118," + std::to_string(de(i0)) + "," + std::to_string(de(i0 + 1)) + ",0,0;", 0,
                 placed ? de(0) : 0});
    return e;
  };
  struct Case {
    const char* name;
    std::vector<iges_fixture::Entity> ents;
    double tol;  // of the surface's points against OpenCASCADE's, by size
    int ncp;     // control points along the rails, 0 unchecked
    double area;  // of OpenCASCADE's faces, when they are flat
  };
  const std::vector<Case> cases = {
      {"two B-splines", ruled(126, b1, 126, b2, false), 0.02, 5, 0},
      {"two B-splines, placed", ruled(126, b1, 126, b2, true), 0.02, 5, 0},
      {"copious data and line", ruled(106, copious, 110, line, false), 0.025, 4, 51.2236},
      {"copious data and line, placed", ruled(106, copious, 110, line, true), 0.025, 4, 51.2236},
      {"parametric spline and line", ruled(112, spline, 110, line, false), 0.025, 0, 50 + 10 * 0.5 * 2 / 3},
      {"composite and line",
       {{110, "110,0.,0.,0.,4.,-2.,0.;", 0, 0, dep},
        {110, "110,4.,-2.,0.,10.,0.,0.;", 0, 0, dep},
        {102, "102,2," + std::to_string(de(0)) + "," + std::to_string(de(1)) + ";", 0, 0, dep},
        {110, line, 0, 0, dep},
        {118, "118," + std::to_string(de(2)) + "," + std::to_string(de(3)) + ",0,0;"}},
       0,
       0,
       60}};
  for (std::size_t k = 0; k < cases.size(); ++k) {
    const Case& c = cases[k];
    SCOPED_TRACE(c.name);
    const std::string name = kvtest::work_dir() + "/ruled" + std::to_string(k) + ".igs";
    kvtest::write_file(name, iges_fixture::text(c.ents));
    Read r;
    float factor = 1;
    import_surfaces(name, r, factor);
    ASSERT_EQ(r.surfs.size(), 1u);
    if (c.ncp) {
      EXPECT_EQ(r.surfs[0]->surf->ncp_u, c.ncp);
    }
    if (c.area > 0) {
      IGESControl_Reader occ;
      ASSERT_EQ(occ.ReadFile(name.c_str()), IFSelect_RetDone);
      occ.TransferRoots();
      if (occ.NbShapes() > 0) {
        EXPECT_NEAR(area(occ.OneShape()), c.area, 1e-3 * c.area);
      }
      EXPECT_NEAR(area(rebuilt_face(r.surfs[0], to_occ(r.surfs[0]->surf))), c.area, 0.02 * c.area);
    }
    if (c.tol > 0) check_against_occ(name, 1, -1, true, nullptr, c.tol);
  }
}

namespace {

// A trimmed surface (144) on the B-spline surface SURF whose outer
// boundary is a curve on it (142): the model curve MODEL (copious data of
// form 2) and, when given, the parameter curve PARAM (form 1), preferring
// the model curve unless PARAM is given.
std::string trimmed_fixture(const std::string& surf, const std::string& model, const std::string& param = "") {
  using iges_fixture::de;
  const std::string dep = "00010000";
  std::vector<iges_fixture::Entity> e = {{128, surf, 0, 0, dep}};
  if (!param.empty()) e.push_back({106, param, 1, 0, dep});
  e.push_back({106, model, 2, 0, dep});
  const int m = int(e.size()) - 1;
  e.push_back({142, "142,0," + std::to_string(de(0)) + "," + (param.empty() ? "0" : std::to_string(de(1))) + "," +
                        std::to_string(de(m)) + "," + (param.empty() ? "2" : "1") + ";",
               0, 0, dep});
  e.push_back({144, "144," + std::to_string(de(0)) + ",1,0," + std::to_string(de(m + 1)) + ";"});
  return iges_fixture::text(e);
}

// Imports FILE and gives the surfaces read.
void import_file(const std::string& file, Read& r) {
  float factor = 1;
  import_surfaces(file, r, factor);
}

// The points of the square LO..HI, PER_SIDE to a side from the corner
// (LO, LO) on, as copious data fields (x, y and with Z a zero z), without
// the closing point.
std::string square_points(double lo, double hi, int per_side, bool z) {
  const double c[5][2] = {{lo, lo}, {hi, lo}, {hi, hi}, {lo, hi}, {lo, lo}};
  std::string out;
  for (int side = 0; side < 4; ++side)
    for (int i = 0; i < per_side; ++i) {
      const double t = double(i) / per_side;
      char pt[80];
      std::snprintf(pt, sizeof pt, ",%.6f,%.6f%s", c[side][0] + t * (c[side + 1][0] - c[side][0]),
                    c[side][1] + t * (c[side + 1][1] - c[side][1]), z ? ",0." : "");
      out += pt;
    }
  return out;
}

const std::string UNITPLANE =
    "128,1,1,1,1,0,0,1,0,0,0.,0.,1.,1.,0.,0.,1.,1.,1.,1.,1.,1.,0.,0.,0.,10.,0.,0.,0.,10.,0.,10.,10.,0.,0.,1.,0.,1.;";

}  // namespace

// Model-space loops mapped onto a bent B-spline surface (z = 10 u (1 - u)
// over x = 10 u, y = 10 v): a rectangle of straight 3-D chords gets points
// where the surface leaves the chords, so that no chord of the loop stands
// more than 0.05 off its surface; a figure eight and a loop that spans no
// area are refused with their messages.
TEST(IgesSurfaces, ModelLoopsAreRefinedAndChecked) {
  const std::string surf =
      "128,2,1,2,1,0,0,1,0,0,0.,0.,0.,1.,1.,1.,0.,0.,1.,1.,1.,1.,1.,1.,1.,1.,0.,0.,0.,5.,0.,5.,10.,0.,0.,0.,10.,0.,"
      "5.,10.,5.,10.,10.,0.,0.,1.,0.,1.;";
  auto file = [&](const std::string& polygon) { return trimmed_fixture(surf, polygon); };
  {
    kvtest::write_file("bent.igs", file("106,2,5,1.,2.,.9,9.,2.,.9,9.,8.,.9,1.,8.,.9,1.,2.,.9;"));
    Read r;
    float factor = 1;
    import_surfaces("bent.igs", r, factor);
    ASSERT_EQ(r.surfs.size(), 1u);
    const ExchLoop* l = r.surfs[0]->outer;
    ASSERT_TRUE(l && l->uv);
    EXPECT_GT(l->count, 9);
    double worst = 0;
    for (int i = 0; i + 1 < l->count; ++i) {
      double m[3];
      eval_exch_surf_pt(m, r.surfs[0]->surf, 0.5 * (l->uv[2 * i] + l->uv[2 * i + 2]),
                        0.5 * (l->uv[2 * i + 1] + l->uv[2 * i + 3]));
      const gp_Pnt a(l->pts[3 * i], l->pts[3 * i + 1], l->pts[3 * i + 2]),
          b(l->pts[3 * i + 3], l->pts[3 * i + 4], l->pts[3 * i + 5]), p(m[0], m[1], m[2]);
      worst = std::max(worst, p.Distance(a) + p.Distance(b) - a.Distance(b));
    }
    EXPECT_LE(worst, 0.05);
  }
  for (const auto& [polygon, message] : std::vector<std::pair<std::string, std::string>>{
           {"106,2,5,1.,2.,.9,9.,8.,.9,9.,2.,.9,1.,8.,.9,1.,2.,.9;", "CROSSES ITSELF"},
           {"106,2,4,1.,2.,.9,9.,2.,.9,5.,2.,2.5,1.,2.,.9;", "SPANS NO AREA"}}) {
    SCOPED_TRACE(message);
    kvtest::write_file("bent.igs", file(polygon));
    Read r;
    float factor = 1;
    import_surfaces("bent.igs", r, factor);
    EXPECT_TRUE(r.surfs.empty());
    bool said = false;
    for (const std::string& m : iges_run_messages()) said = said || m.find(message) != std::string::npos;
    EXPECT_TRUE(said);
  }
}

// A loop through the apex of a patch whose edge v = 0 collapses to a
// point turns there along the collapsed edge: the corner (1, 0) joins the
// apex to the edge u = 1, and the face is the right half of the triangle.
TEST(IgesSurfaces, LoopThroughACollapsedEdgeGetsItsCorner) {
  kvtest::write_file(
      "apex.igs",
      trimmed_fixture(
          "128,1,1,1,1,0,0,1,0,0,0.,0.,1.,1.,0.,0.,1.,1.,1.,1.,1.,1.,0.,0.,0.,0.,0.,0.,-5.,10.,0.,5.,10.,0.,0.,1.,0.,1.;",
          "106,2,5,0.,10.,0.,0.,0.,0.,2.5,5.,0.,5.,10.,0.,0.,10.,0.;"));
  Read r;
  import_file("apex.igs", r);
  ASSERT_EQ(r.surfs.size(), 1u);
  const ExchLoop* l = r.surfs[0]->outer;
  ASSERT_TRUE(l && l->uv);
  bool corner = false;
  for (int i = 0; i < l->count; ++i) corner = corner || std::hypot(l->uv[2 * i] - 1, l->uv[2 * i + 1]) < 1e-9;
  EXPECT_TRUE(corner);
  EXPECT_NEAR(area(rebuilt_face(r.surfs[0], to_occ(r.surfs[0]->surf))), 25.0, 0.25);
}

namespace {

// Imports TEXT as FILE: one surface, whose outer loop (the square 1..9 on
// the plane 10 x 10) has at most MAX_POINTS points and the square's area.
void expect_thinned_square(const std::string& file, const std::string& text, int max_points) {
  kvtest::write_file(file, text);
  Read r;
  import_file(file, r);
  ASSERT_EQ(r.surfs.size(), 1u);
  ASSERT_TRUE(r.surfs[0]->outer);
  EXPECT_LE(r.surfs[0]->outer->count, max_points);
  EXPECT_NEAR(area(rebuilt_face(r.surfs[0], to_occ(r.surfs[0]->surf))), 64.0, 1e-6);
}

}  // namespace

// A model-space loop of 801 points, 200 on each side of a square, is
// thinned to a few dozen points before it is mapped; the face keeps its
// area.
TEST(IgesSurfaces, LongModelLoopsAreThinned) {
  const std::string poly = "106,2,801" + square_points(1, 9, 200, true) + ",1.,1.,0.;";
  expect_thinned_square("square801.igs", trimmed_fixture(UNITPLANE, poly), 40);
}

// A model-space circle of 3000 points (radius 400 on a plane of 1000 by
// 1000) whose points step in and out by 0.011, turning 3 degrees at each
// point: every stretch bends too much for the chord filter, so the loop
// stays above 500 points through its nine passes and is thinned by turning
// angle instead; the face keeps the circle's area.
TEST(IgesSurfaces, WavyModelLoopsFallBackToTheAngleThinning) {
  std::string poly = "106,2,3001";
  for (int i = 0; i <= 3000; ++i) {
    const double a = 2 * M_PI * (i % 3000) / 3000.0, r = 400 + (i % 2 ? 0.011 : -0.011);
    char pt[64];
    std::snprintf(pt, sizeof pt, ",%.6f,%.6f,0.", 500 + r * std::cos(a), 500 + r * std::sin(a));
    poly += pt;
  }
  poly += ";";
  const std::string name = kvtest::work_dir() + "/wavy.igs";
  std::string plane = UNITPLANE;
  for (std::size_t at; (at = plane.find(",10.")) != std::string::npos;) plane.replace(at, 4, ",1000.");
  kvtest::write_file(name, trimmed_fixture(plane, poly));
  Read r;
  import_file(name, r);
  ASSERT_EQ(r.surfs.size(), 1u);
  ASSERT_TRUE(r.surfs[0]->outer);
  EXPECT_LE(r.surfs[0]->outer->count, 500);
  // The waves add as much area as they take.
  const double expected = M_PI * 400 * 400;
  EXPECT_NEAR(area(rebuilt_face(r.surfs[0], to_occ(r.surfs[0]->surf))), expected, 0.01 * expected);
}

namespace {

// FILE gives no surface, the message of the point outside the domain, and
// the square of its model curve (1..9) as one line.
void expect_square_as_line(const std::string& file) {
  Read r;
  import_file(file, r);
  EXPECT_TRUE(r.surfs.empty());
  bool said = false;
  for (const std::string& m : iges_run_messages()) said = said || m.find("outside the domain of p record") != std::string::npos;
  EXPECT_TRUE(said);
  const auto lines = iges_ref::read_lin("kryd.lin");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].pts.size(), 5u);
  EXPECT_LE(lines[0].pts[2].Distance(gp_Pnt(9, 9, 0)), 1e-9);
}

}  // namespace

// A trimmed surface whose parameter loop crosses itself and runs far
// outside its surface's domain is not written: the message names the
// point, and the boundary's model curve comes out as a line instead.
TEST(IgesSurfaces, ParameterLoopFarOutsideTheDomainIsHandedBack) {
  kvtest::write_file("outside.igs",
                     trimmed_fixture(UNITPLANE, "106,2,5,1.,1.,0.,9.,1.,0.,9.,9.,0.,1.,9.,0.,1.,1.,0.;",
                                     "106,1,6,0.,0.1,0.1,0.9,0.9,0.9,0.1,0.1,0.9,5.,0.5,0.1,0.1;"));
  expect_square_as_line("outside.igs");
}

// The same loop as the boundary of a bounded surface (143): nothing of the
// surface is written and its model curve comes out as a line.
TEST(IgesSurfaces, BoundedSurfaceLoopFarOutsideIsHandedBack) {
  using iges_fixture::de;
  const std::string dep = "00010000";
  std::vector<iges_fixture::Entity> e = {
      {128, UNITPLANE, 0, 0, dep},
      {106, "106,1,6,0.,0.1,0.1,0.9,0.9,0.9,0.1,0.1,0.9,5.,0.5,0.1,0.1;", 1, 0, dep},
      {106, "106,2,5,1.,1.,0.,9.,1.,0.,9.,9.,0.,1.,9.,0.,1.,1.,0.;", 2, 0, dep}};
  e.push_back({141, "141,1,1," + std::to_string(de(0)) + ",1," + std::to_string(de(2)) + ",1,1," +
                        std::to_string(de(1)) + ";",
               0, 0, dep});
  e.push_back({143, "143,1," + std::to_string(de(0)) + ",1," + std::to_string(de(3)) + ";"});
  kvtest::write_file("bounded_outside.igs", iges_fixture::text(e));
  expect_square_as_line("bounded_outside.igs");
}

namespace {

// Imports the fixture ENTS as FILE: the trimmed surface goes to the second
// attempt and comes out as two half turns, each with one outer loop whose
// parameter points evaluate to their model copies.
void import_half_turns(const std::string& file, const std::vector<iges_fixture::Entity>& ents, Read& r) {
  kvtest::write_file(file, iges_fixture::text(ents));
  float factor = 1;
  import_surfaces(file, r, factor);
  EXPECT_EQ(SECONDTRIES, 1);
  ASSERT_EQ(r.surfs.size(), 2u);
  for (const ExchTrimSurface* t : r.surfs) {
    ASSERT_TRUE(t->outer);
    EXPECT_EQ(t->n_inner, 0);
    const ExchLoop* l = t->outer;
    for (int i = 0; i < l->count; ++i) {
      double p[3];
      eval_exch_surf_pt(p, t->surf, l->uv[2 * i], l->uv[2 * i + 1]);
      EXPECT_LE(gp_Pnt(p[0], p[1], p[2]).Distance(gp_Pnt(l->pts[3 * i], l->pts[3 * i + 1], l->pts[3 * i + 2])), 1e-6);
    }
  }
}

// The area of the face OpenCASCADE reads from the entity DE of FILE.
double occ_read_area(const std::string& file, int de) {
  iges_ref::Occ read(file);
  if (!read.ok) return -1;
  read.reader.ClearShapes();
  if (!read.reader.TransferEntity(read.model->Entity((de + 1) / 2))) return -1;
  return area(read.reader.OneShape());
}

}  // namespace

// A trimmed full turn of a cylinder whose loop crosses the seam: mapped onto
// the whole turn the loop would enclose the rest of the turn, so the loop
// goes to the second attempt, which puts out both half turns, each with the
// loop as it lies on that half. Together they have the area of
// OpenCASCADE's face of the same patch and of its reading of the file.
TEST(IgesSurfaces, LoopAcrossTheSeamOfAFullTurnGoesToHalfTurns) {
  Read r;
  ASSERT_NO_FATAL_FAILURE(import_half_turns("seam.igs", iges_fixture::seam_patch_on_cylinder(), r));
  const TopoDS_Face occ =
      BRepBuilderAPI_MakeFace(gp_Cylinder(gp_Ax3(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1)), 10), -0.6, 0.6, 10, 30).Face();
  double total = 0;
  for (const ExchTrimSurface* t : r.surfs) {
    const double a = area(rebuilt_face(t, to_occ(t->surf)));
    EXPECT_NEAR(a, 120, 1.2) << "each half holds half of the patch";
    total += a;
  }
  EXPECT_NEAR(total, area(occ), 0.005 * area(occ));
  const double a = occ_read_area("seam.igs", 11);
  EXPECT_NEAR(a, area(occ), 0.001 * area(occ));
  EXPECT_NEAR(total, a, 0.005 * a);
}

// A loop that bounds nothing on the full turn nor on either half turn (a
// circle round the cylinder): no surface, and the import says so.
TEST(IgesSurfaces, LoopMappedOnNoHalfTurnIsReported) {
  kvtest::write_file("ring.igs", iges_fixture::text(iges_fixture::seam_patch_on_cylinder(true)));
  Read r;
  float factor = 1;
  import_surfaces("ring.igs", r, factor);
  EXPECT_EQ(SECONDTRIES, 1);
  EXPECT_TRUE(r.surfs.empty());
  int said = 0;
  for (const std::string& m : iges_run_messages())
    said += m.find("THE BOUNDARY OF P RECORD") != std::string::npos && m.find("CANNOT BE MAPPED") != std::string::npos;
  EXPECT_EQ(said, 1);
}

// A loop round the pole of a full turn (a circle about the pole of a
// hemisphere) bounds nothing in the parameters of the whole turn; on each
// half turn the points of the other half fall onto the half's edges up to
// the pole, and the loop along them bounds half the cap. Together the
// halves have the area of OpenCASCADE's spherical cap of the same bounds
// (its reading of the file gives no usable face: one of almost no area).
TEST(IgesSurfaces, LoopRoundAPoleGoesToHalfTurns) {
  Read r;
  ASSERT_NO_FATAL_FAILURE(import_half_turns("cap.igs", iges_fixture::cap_round_a_pole(), r));
  double total = 0;
  for (const ExchTrimSurface* t : r.surfs) {
    // The loop runs along both edges of the half turn and reaches the pole.
    const ExchLoop* l = t->outer;
    bool pole = false, low = false, high = false;
    for (int i = 0; i < l->count; ++i) {
      pole = pole || l->uv[2 * i + 1] == t->surf->v_min;
      low = low || l->uv[2 * i] == t->surf->u_min;
      high = high || l->uv[2 * i] == t->surf->u_max;
    }
    EXPECT_TRUE(pole && low && high);
    total += area(rebuilt_face(t, to_occ(t->surf)));
  }
  const TopoDS_Face cap = BRepBuilderAPI_MakeFace(gp_Sphere(gp_Ax3(gp_Pnt(0, 0, 0), gp_Dir(1, 0, 0)), 10), 0,
                                                  2 * M_PI, M_PI / 2 - 0.5, M_PI / 2)
                              .Face();
  const double a = area(cap);
  EXPECT_NEAR(a, 2 * M_PI * 100 * (1 - std::cos(0.5)), 1e-6 * a);
  EXPECT_NEAR(total, a, 0.005 * a);
}

// A torus patch across the seam of the turn with one side on the seam of
// the tube (the outer equator, where the generatrix starts and ends): on
// each half turn, closed along the tube, the points of that side could take
// either end of the tube's parameters; they take the end of the loop's
// other points, here the upper end. The halves have the area of
// OpenCASCADE's torus face of the same bounds and of its reading of the
// file.
TEST(IgesSurfaces, TorusPatchOnTheTubeSeamGoesToHalfTurns) {
  Read r;
  ASSERT_NO_FATAL_FAILURE(import_half_turns("torus.igs", iges_fixture::torus_patch_on_equator(), r));
  double total = 0;
  for (const ExchTrimSurface* t : r.surfs) {
    const ExchLoop* l = t->outer;
    int on_seam = 0;
    for (int i = 0; i < l->count; ++i)
      if (std::fabs(l->pts[3 * i + 2]) < 1e-9) {
        ++on_seam;
        EXPECT_EQ(l->uv[2 * i + 1], t->surf->v_max) << "point " << i;
      }
    EXPECT_GE(on_seam, 10);
    total += area(rebuilt_face(t, to_occ(t->surf)));
  }
  const TopoDS_Face occ = BRepBuilderAPI_MakeFace(gp_Torus(gp_Ax3(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1)), 20, 5), -0.6,
                                                  0.6, 2 * M_PI - 1, 2 * M_PI)
                              .Face();
  const double a = area(occ);
  EXPECT_NEAR(a, 6 * (20 + 5 * std::sin(1.0)), 1e-6 * a);
  EXPECT_NEAR(total, a, 0.005 * a);
  const double b = occ_read_area("torus.igs", 21);
  EXPECT_NEAR(total, b, 0.005 * b);
}

// A single parameter loop on an open B-spline surface whose lobe runs
// back across the loop through a pinch loses the part of the lobe outside
// the loop before it is written.
TEST(IgesSurfaces, SingleParameterLoopIsCleaned) {
  const double x[] = {0, 1, 1.5, 1.5, 1, 2, 2, 0, 0}, y[] = {0, 0, -0.5, 0.5, 0, 0, 2, 2, 0};
  std::string pts;
  for (int i = 0; i < 9; ++i) pts += "," + std::to_string(0.1 + x[i] / 3) + "," + std::to_string(0.3 + y[i] / 3);
  const std::string dep = "00010000";
  kvtest::write_file(
      "pinch.igs",
      iges_fixture::text(
          {{128,
            "128,1,1,1,1,0,0,1,0,0,0.,0.,1.,1.,0.,0.,1.,1.,1.,1.,1.,1.,0.,0.,0.,10.,0.,0.,0.,10.,0.,10.,10.,0.,0.,1.,0.,1.;",
            0, 0, dep},
           {106, "106,1,9,0." + pts + ";", 11, 0, dep},
           {142, "142,0,1,3,0,1;", 0, 0, dep},
           {144, "144,1,1,0,5;"}}));
  Read r;
  float factor = 1;
  import_surfaces("pinch.igs", r, factor);
  ASSERT_EQ(r.surfs.size(), 1u);
  const ExchLoop* l = r.surfs[0]->outer;
  ASSERT_TRUE(l);
  EXPECT_LT(l->count, 9);
  for (int i = 0; i < l->count; ++i) EXPECT_GE(l->uv[2 * i + 1], 0.3 - 1e-6) << i;
}

namespace {

// The surface x = 100 u, y = 100 v, z = 8 u (1 - u): straight along v,
// bent along u, 2 high in the middle.
const std::string ARCH =
    "128,2,1,2,1,0,0,1,0,0,0.,0.,0.,1.,1.,1.,0.,0.,1.,1.,1.,1.,1.,1.,1.,1.,0.,0.,0.,50.,0.,4.,100.,0.,0.,0.,100.,0.,"
    "50.,100.,4.,100.,100.,0.,0.,1.,0.,1.;";

// The farthest any chord of the written loop L strays from the surface:
// the distance of the surface point at the chord's parameter midpoint from
// the chord between its model points.
double worst_sag(const ExchTrimSurface* t, const ExchLoop* l) {
  double worst = 0;
  for (int i = 0; i + 1 < l->count; ++i) {
    double m[3];
    eval_exch_surf_pt(m, t->surf, 0.5 * (l->uv[2 * i] + l->uv[2 * i + 2]), 0.5 * (l->uv[2 * i + 1] + l->uv[2 * i + 3]));
    const gp_Pnt a(l->pts[3 * i], l->pts[3 * i + 1], l->pts[3 * i + 2]),
        b(l->pts[3 * i + 3], l->pts[3 * i + 4], l->pts[3 * i + 5]), p(m[0], m[1], m[2]);
    const gp_Vec ab(a, b), ap(a, p);
    const double s = std::clamp(ap.Dot(ab) / ab.SquareMagnitude(), 0.0, 1.0);
    worst = std::max(worst, p.Distance(a.Translated(s * ab)));
  }
  return worst;
}

// The parameter-record number of the first entity of type TYPE in the
// fixture text.
int precord_of(const std::string& text, int type) {
  const std::string head = std::to_string(type) + ",";
  for (std::size_t a = 0; a < text.size(); a = text.find('\n', a) + 1) {
    if (text.compare(a, head.size(), head) == 0 && text[a + 72] == 'P') return std::atoi(text.substr(a + 73, 7).c_str());
    if (text.find('\n', a) == std::string::npos) break;
  }
  return 0;
}

}  // namespace

// A rectangle on the arch (u 0.1 to 0.9, v 0.2 to 0.8) whose sides across
// the arch are single chords 1.28 below the surface's crown, yet only
// 0.041 shorter than the surface's path (under the 0.05 the mapping
// refines by): given as model points or as parameter points, the written
// loop gets surface points until no chord strays more than the chord
// tolerance (0.2 for loops 80 across) from the surface, every parameter
// point still evaluating to its model copy.
TEST(IgesSurfaces, LoopsCuttingAcrossTheSurfaceAreRefined) {
  const double z = 8 * 0.1 * 0.9;
  char model[160];
  std::snprintf(model, sizeof model, "106,2,5,10.,20.,%.3f,90.,20.,%.3f,90.,80.,%.3f,10.,80.,%.3f,10.,20.,%.3f;", z, z,
                z, z, z);
  const std::string param = "106,1,5,0.,0.1,0.2,0.9,0.2,0.9,0.8,0.1,0.8,0.1,0.2;";
  for (const bool in_parameters : {false, true}) {
    SCOPED_TRACE(in_parameters ? "parameter loop" : "model loop");
    kvtest::write_file("arch.igs", trimmed_fixture(ARCH, model, in_parameters ? param : ""));
    Read r;
    import_file("arch.igs", r);
    ASSERT_EQ(r.surfs.size(), 1u);
    const ExchLoop* l = r.surfs[0]->outer;
    ASSERT_TRUE(l && l->uv);
    EXPECT_GT(l->count, 5);
    EXPECT_LE(worst_sag(r.surfs[0], l), 0.2);
    for (int i = 0; i < l->count; ++i) {
      double p[3];
      eval_exch_surf_pt(p, r.surfs[0]->surf, l->uv[2 * i], l->uv[2 * i + 1]);
      EXPECT_LE(gp_Pnt(p[0], p[1], p[2]).Distance(gp_Pnt(l->pts[3 * i], l->pts[3 * i + 1], l->pts[3 * i + 2])), 1e-9);
    }
    EXPECT_NEAR(area(rebuilt_face(r.surfs[0], to_occ(r.surfs[0]->surf))), 0.6 * 0.8 * 1e4 * (1 + 1e-3), 0.02 * 4800);
  }
}

// A trimmed surface whose inner parameter loop is a bow tie: the surface
// and both loops are still written, and one line of the import's messages
// holds the trimmed surface's parameter-record number right-aligned in
// columns 1 to 7.
TEST(IgesSurfaces, LoopCrossingItselfIsReportedInSevenColumns) {
  const std::string text = iges_fixture::text(iges_fixture::bow_tie_hole_in_square());
  kvtest::write_file("bowtie.igs", text);
  const int prec = precord_of(text, 144);
  ASSERT_GT(prec, 0);
  Read r;
  import_file("bowtie.igs", r);
  ASSERT_EQ(r.surfs.size(), 1u);
  EXPECT_EQ(r.surfs[0]->n_inner, 1);
  char expect[16];
  std::snprintf(expect, sizeof expect, "%7d", prec);
  int lines = 0;
  for (const std::string& m : iges_run_messages()) lines += m == expect;
  EXPECT_EQ(lines, 1);
}

// A parameter loop of 201 points, 50 on each side of a square, comes out
// thinned by arc length to a few points (its corners and the points where
// the thinning halved the loop); the face keeps its area.
TEST(IgesSurfaces, LongParameterLoopsAreThinned) {
  const std::string param = "106,1,201,0." + square_points(0.1, 0.9, 50, false) + ",0.1,0.1;";
  expect_thinned_square(
      "square201.igs", trimmed_fixture(UNITPLANE, "106,2,5,1.,1.,0.,9.,1.,0.,9.,9.,0.,1.,9.,0.,1.,1.,0.;", param), 20);
}
