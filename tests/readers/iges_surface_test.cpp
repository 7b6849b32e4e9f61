// Surfaces of revolution of the IGES reader, their numeric helpers and the
// knot insertion, judged by OpenCASCADE where it reads the same entity.
#include <gtest/gtest.h>

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_OffsetSurface.hxx>
#include <Geom_Surface.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColStd_Array2OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <TopoDS_Face.hxx>

#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "iges_fixture.h"
#include "iges_reference.h"
#include "geometry/exchange_eval.h"
#include "kvtest.h"
#include "readers/iges/iges_import.h"
#include "readers/iges/iges_knots.h"
#include "readers/iges/iges_loopclean.h"
#include "readers/iges/iges_offset.h"
#include "readers/iges/iges_reader.h"
#include "readers/iges/iges_splfit.h"
#include "readers/iges/iges_surface.h"
#include "readers/igesconv/iges_convert.h"
#include "readers/igesconv/iges_output.h"

extern "C" void dgels_(char* trans, int* m, int* n, int* nrhs, double* a, int* lda, double* b, int* ldb,
                       double* work, int* lwork, int* info);

namespace {

using iges_fixture::Entity;

int import_file(const std::string& path, float factor = 1.0f) {
  int status = 0;
  const int mode = 1;
  iges_import(mode, factor, status, path.c_str(), int(path.size()));
  return status;
}

// A surface as OpenCASCADE holds it: knots with multiplicities.
Handle(Geom_BSplineSurface) occ_surface(int k1, int k2, int m1, int m2, const std::vector<double>& s,
                                        const std::vector<double>& t, const std::vector<double>& x,
                                        const std::vector<double>& y, const std::vector<double>& z,
                                        const std::vector<double>& w) {
  auto knots = [](const std::vector<double>& flat, Handle(TColStd_HArray1OfReal)& k,
                  Handle(TColStd_HArray1OfInteger)& m) {
    std::vector<double> v;
    std::vector<int> c;
    for (double a : flat)
      if (!v.empty() && std::fabs(a - v.back()) < 1e-12)
        ++c.back();
      else
        v.push_back(a), c.push_back(1);
    k = new TColStd_HArray1OfReal(1, int(v.size()));
    m = new TColStd_HArray1OfInteger(1, int(v.size()));
    for (std::size_t i = 0; i < v.size(); ++i) k->SetValue(int(i) + 1, v[i]), m->SetValue(int(i) + 1, c[i]);
  };
  Handle(TColStd_HArray1OfReal) ku, kv;
  Handle(TColStd_HArray1OfInteger) mu, mv;
  knots(s, ku, mu);
  knots(t, kv, mv);
  TColgp_Array2OfPnt poles(1, k1 + 1, 1, k2 + 1);
  TColStd_Array2OfReal wts(1, k1 + 1, 1, k2 + 1);
  for (int j = 0; j <= k2; ++j)
    for (int i = 0; i <= k1; ++i) {
      const std::size_t e = std::size_t(j * (k1 + 1) + i);
      poles.SetValue(i + 1, j + 1, gp_Pnt(x[e], y[e], z[e]));
      wts.SetValue(i + 1, j + 1, w[e]);
    }
  return new Geom_BSplineSurface(poles, wts, ku->Array1(), kv->Array1(), mu->Array1(), mv->Array1(), m1, m2);
}

// The SURF records of a line file with their kind codes and loops.
struct SurfRead {
  Handle(Geom_BSplineSurface) surf;
  int kind = 0;
  std::vector<gp_Pnt> outer;
  std::vector<double> weights;
};
std::vector<SurfRead> surfaces_read(const std::string& path) {
  std::vector<SurfRead> out;
  std::vector<int> kinds;
  {
    std::ifstream in(path);
    std::string l;
    while (std::getline(in, l))
      if (l.rfind("SURF", 0) == 0) {
        std::string h1, h2;
        std::getline(in, h1);
        std::getline(in, h2);
        std::istringstream ss(h2);
        int k1, k2, m1, m2, kind = 0;
        ss >> k1 >> k2 >> m1 >> m2 >> kind;
        kinds.push_back(kind);
      }
  }
  LinStream* s = open_lin_stream(path.c_str(), 0);
  if (!s) return out;
  void* item = nullptr;
  for (int k; (k = read_lin_item(s, &item)) != -1;) {
    if (k == LIN_ITEM_PART) std::free(item);
    if (k == LIN_ITEM_LINE) free_exch_pts(static_cast<ExchPointList*>(item));
    if (k != LIN_ITEM_SURF) continue;
    auto* t = static_cast<ExchTrimSurface*>(item);
    const ExchSurface* f = t->surf;
    const int n = f->ncp_u * f->ncp_v;
    const std::size_t cnt = std::size_t(n);
    std::vector<double> x(cnt), y(cnt), z(cnt), w(cnt, 1.0);
    for (int i = 0; i < n; ++i) {
      x[std::size_t(i)] = f->ctrl_pts[3 * i], y[std::size_t(i)] = f->ctrl_pts[3 * i + 1];
      z[std::size_t(i)] = f->ctrl_pts[3 * i + 2];
      if (f->weights) w[std::size_t(i)] = f->weights[i];
    }
    SurfRead r;
    r.surf = occ_surface(f->ncp_u - 1, f->ncp_v - 1, f->deg_u, f->deg_v,
                         std::vector<double>(f->knots_u, f->knots_u + f->ncp_u + f->deg_u + 1),
                         std::vector<double>(f->knots_v, f->knots_v + f->ncp_v + f->deg_v + 1), x, y, z, w);
    r.weights = w;
    r.kind = out.size() < kinds.size() ? kinds[out.size()] : 0;
    if (t->outer)
      for (int i = 0; i < t->outer->count; ++i)
        r.outer.emplace_back(t->outer->pts[3 * i], t->outer->pts[3 * i + 1], t->outer->pts[3 * i + 2]);
    out.push_back(r);
    free_exch_trim_surface(t);
  }
  close_lin_stream(s);
  return out;
}

// The largest distance of a grid of samples of S from the exact surface.
double deviation(const Handle(Geom_Surface)& s, const Handle(Geom_Surface)& exact, int grid = 12) {
  double u0, u1, v0, v1, worst = 0;
  s->Bounds(u0, u1, v0, v1);
  const TopoDS_Face face = BRepBuilderAPI_MakeFace(exact, 1e-7).Face();
  for (int i = 0; i <= grid; ++i)
    for (int j = 0; j <= grid; ++j) {
      const gp_Pnt p = s->Value(u0 + (u1 - u0) * i / grid, v0 + (v1 - v0) * j / grid);
      GeomAPI_ProjectPointOnSurf proj(p, exact);
      double dist = proj.NbPoints() > 0 ? proj.LowerDistance() : 1e30;
      if (proj.NbPoints() == 0) {  // poles and seams: the distance to the whole face
        BRepExtrema_DistShapeShape ext(BRepBuilderAPI_MakeVertex(p).Vertex(), face);
        if (ext.IsDone()) dist = std::min(dist, ext.Value());
      }
      worst = std::max(worst, dist);
    }
  return worst;
}

// The surface OpenCASCADE builds for the entity with DE number DE.
Handle(Geom_Surface) occ_entity_surface(iges_ref::Occ& occ, int de) {
  Handle(Standard_Transient) ent = occ.model->Entity((de + 1) / 2);
  if (!occ.reader.TransferEntity(ent)) return nullptr;
  const TopoDS_Shape sh = occ.reader.Shape(occ.reader.NbShapes());
  TopExp_Explorer ex(sh, TopAbs_FACE);
  if (!ex.More()) return nullptr;
  return BRep_Tool::Surface(TopoDS::Face(ex.Current()));
}

const char* const AXIS_Z = "110,0.,0.,0.,0.,0.,1.;";
const char* const LINE_GEN = "110,1.,0.,0.,1.,0.,1.;";

// Axis, generatrix (both dependent) and the surface with angles SA, TA.
std::vector<Entity> revolution(const std::string& gen, double sa, double ta) {
  char p[96];
  std::snprintf(p, sizeof p, "120,1,3,%.9f,%.9f;", sa, ta);
  return {{110, AXIS_Z, 0, 0, "00010000"}, {std::atoi(gen.c_str()), gen, 0, 0, "00010000"}, {120, p}};
}

}  // namespace

// The numeric helpers of the conversions on their stated cases.
TEST(IgesSurfaces, NumericHelpers) {
  iges_clear_messages();
  struct Adj {
    std::vector<double> in, out;
    int st;
    bool msg;
  };
  for (const Adj& c : {Adj{{0, 0.002, 0.004}, {0, 5, 10}, 0, false}, Adj{{1, 2, 3}, {1, 2, 3}, 0, false},
                       Adj{{5, 5}, {5, 5}, 1, false}, Adj{{0, 0.0000005}, {0, 0.0000005}, 1, true}}) {
    iges_clear_messages();
    std::vector<double> t = {0};
    t.insert(t.end(), c.in.begin(), c.in.end());
    int st = -9;
    ADJUST_PRMS(t.data(), int(c.in.size()), st);
    EXPECT_EQ(st, c.st);
    for (std::size_t i = 0; i < c.out.size(); ++i) EXPECT_NEAR(t[i + 1], c.out[i], 1e-12);
    EXPECT_EQ(!iges_run_messages().empty(), c.msg);
  }
  const double id[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, o[3] = {0, 0, 0};
  double p0[3], pm[3] = {-7, -7, -7}, p1[3];
  int st = 5;
  ARCCTRLPTS(o, 1, 0, M_PI / 2, id, p0, pm, p1, st);
  EXPECT_EQ(st, 0);
  EXPECT_NEAR(p0[0], 1, 1e-12);
  EXPECT_NEAR(p0[1], 0, 1e-12);
  EXPECT_NEAR(p1[0], 0, 1e-12);
  EXPECT_NEAR(p1[1], 1, 1e-12);
  EXPECT_NEAR(pm[0], 1, 1e-12);
  EXPECT_NEAR(pm[1], 1, 1e-12);
  ARCCTRLPTS(o, 1, 0, M_PI, id, p0, pm, p1, st);
  EXPECT_EQ(st, 1);
  const double c[3] = {1, 2, 3};
  ARCCTRLPTS(c, 0.00005, 0, 1, id, p0, pm, p1, st);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(p0[k], c[k]);
    EXPECT_EQ(pm[k], c[k]);
    EXPECT_EQ(p1[k], c[k]);
  }

  struct Norm {
    double in[3], out[3], len;
    int st;
  };
  for (const Norm& n : {Norm{{3, 4, 0}, {0.6, 0.8, 0}, 5, 1}, Norm{{0.0000003, 0, 0}, {1, 0, 0}, 0.0000003, 1},
                        Norm{{1e-21, 0, 0}, {0, 0, 0}, 0, -1}}) {
    double v[3] = {n.in[0], n.in[1], n.in[2]}, len = -1;
    int s = 0;
    NORMV3(v, s, len);
    EXPECT_EQ(s, n.st);
    EXPECT_NEAR(len, n.len, 1e-15);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(v[k], n.out[k], 1e-12);
  }

  for (const auto& [text, want] : std::vector<std::pair<std::string, double>>{
           {"12", 12}, {"1E3", 1000}, {"2.5D-1", 0.25}, {"1.5E2.7", 150}, {"-4.", -4}}) {
    double v = 0;
    int s = 1;
    TXT2REAL(text.c_str(), int(text.size()), v, s);
    EXPECT_EQ(s, 0) << text;
    EXPECT_DOUBLE_EQ(v, want) << text;
  }
  double v = 3;
  int s = 0;
  TXT2REAL("1.2X", 4, v, s);
  EXPECT_NE(s, 0);
  TXT2REAL("9", 0, v, s);
  EXPECT_EQ(s, 0);
  EXPECT_EQ(v, 0);
}

// A quarter turn of a line about the z axis: one rational arc, the stated
// weights and middle points, kind 11 and a boundary loop of 33 points; the
// surface lies on OpenCASCADE's surface of revolution of the same file.
TEST(IgesSurfaces, QuarterTurnOfLine) {
  const std::string text = iges_fixture::text(revolution(LINE_GEN, 0, M_PI / 2));
  kvtest::write_file("rev.igs", text);
  ASSERT_EQ(import_file("rev.igs"), 0);
  const auto surfs = surfaces_read("kryd.lin");
  ASSERT_EQ(surfs.size(), 1u);
  const SurfRead& r = surfs[0];
  EXPECT_EQ(r.kind, 11);
  EXPECT_EQ(r.surf->NbUPoles(), 3);
  EXPECT_EQ(r.surf->NbVPoles(), 2);
  ASSERT_EQ(r.weights.size(), 6u);
  for (int row = 0; row < 2; ++row) {
    EXPECT_DOUBLE_EQ(r.weights[std::size_t(3 * row)], 1);
    EXPECT_NEAR(r.weights[std::size_t(3 * row + 1)], 0.70710677, 1e-7);
    EXPECT_DOUBLE_EQ(r.weights[std::size_t(3 * row + 2)], 1);
  }
  EXPECT_LE(r.surf->Pole(2, 1).Distance(gp_Pnt(1, 1, 0)), 1e-6);
  EXPECT_LE(r.surf->Pole(2, 2).Distance(gp_Pnt(1, 1, 1)), 1e-6);
  ASSERT_EQ(r.outer.size(), 33u);
  EXPECT_LE(r.outer.front().Distance(r.outer.back()), 0);
  EXPECT_LE(r.outer[15].Distance(gp_Pnt(0, 1, 0)), 1e-6);

  iges_ref::Occ occ("rev.igs");
  ASSERT_TRUE(occ.ok);
  Handle(Geom_Surface) exact = occ_entity_surface(occ, 5);
  ASSERT_FALSE(exact.IsNull());
  EXPECT_LE(deviation(r.surf, exact), 1e-6);
}

// Full turns through the running import: two halves of two arcs each,
// never closed around the axis, together the whole turn; a start angle
// above 2 pi converts both halves. A circular-arc generatrix (a sphere) is
// sampled: its surface stays within the chord bound of its 40 steps.
TEST(IgesSurfaces, FullTurnsAndSampledGeneratrix) {
  struct Case {
    const char* gen;
    double sa, ta;
    std::size_t surfaces;
    int kind;
    double tol;
  };
  const double sag = 2 * (1 - std::cos(M_PI / 80));  // radius 2, half an arc of 40 steps of pi
  for (const Case& c : {Case{LINE_GEN, 0, 2 * M_PI, 2, 11, 1e-6}, Case{LINE_GEN, 7, 7 + 2 * M_PI, 2, 11, 1e-6},
                        Case{LINE_GEN, 0, 7, 1, 11, 1e-6}, Case{LINE_GEN, 7, 8, 1, 11, 1e-6},
                        Case{"100,0.,0.,0.,0.,-2.,0.,2.;", 0, 2 * M_PI, 2, 11, sag * 1.01}}) {
    SCOPED_TRACE(std::to_string(c.sa) + " to " + std::to_string(c.ta) + " " + c.gen);
    std::vector<Entity> ents = revolution(c.gen, c.sa, c.ta);
    if (ents[1].type == 100) {
      // The arc lies in the x-z plane: a matrix turns its x-y plane up.
      ents.push_back({124, "124,1.,0.,0.,0.,0.,0.,-1.,0.,0.,1.,0.,0.;"});
      ents[1].matrix = iges_fixture::de(3);
    }
    kvtest::write_file("rev.igs", iges_fixture::text(ents));
    ASSERT_EQ(import_file("rev.igs"), 0);
    const auto surfs = surfaces_read("kryd.lin");
    ASSERT_EQ(surfs.size(), c.surfaces);
    iges_ref::Occ occ("rev.igs");
    ASSERT_TRUE(occ.ok);
    Handle(Geom_Surface) exact = occ_entity_surface(occ, 5);
    ASSERT_FALSE(exact.IsNull());
    for (const SurfRead& r : surfs) {
      EXPECT_EQ(r.kind, c.kind);
      EXPECT_LE(deviation(r.surf, exact), c.tol);
      // A half turn is two arcs.
      if (c.surfaces == 2) {
        EXPECT_EQ(r.surf->NbUPoles(), 5);
      }
    }
  }
}

// The surfaces of revolution of the shared files, converted where the
// import leaves them to the trimmed-surface writer: on OpenCASCADE's
// surface of the same entity.
namespace {
std::map<int, BsplineSurfaceRec> CONVERTED;
void convert_all(const IgesScratch& s) {
  for (const auto& [de, dp] : s.sc5) {
    if (dp.type != 120) continue;
    ParDirRecord pd;
    char line[82];
    if (!read_pardir(dp.prec, pd) || !read_parline(dp.prec, line)) continue;
    int rec = dp.prec, laxis = 0, cgen = 0, ierr = 0, ieof = 0, grec = 0, gtype = 0, code = 0;
    double sa = 0, ta = 0, a[3], d[3];
    READT120(rec, line, pd, 2, laxis, cgen, sa, ta, ierr, ieof);
    if (ierr != 0) continue;
    AXIS120(laxis, cgen, sa, ta, a, d, grec, gtype, ierr, 2);
    if (ierr != 0) continue;
    CONV120(a, d, cgen, sa, ta, de, dp.prec, ierr, code);
    if (ierr == 0 && !BSSURF.s.empty()) CONVERTED[de] = BSSURF;
  }
}
}  // namespace

TEST(IgesSurfaces, SharedFileRevolutionsLieOnOpenCascadeSurfaces) {
  if (kvtest::shared_data_dir().empty()) GTEST_SKIP() << "the shared data folder is not beside the source tree";
  for (const char* f : {"jfriedlein/QPlate-Geometry.iges", "jfriedlein/rod_eigth.iges"}) {
    SCOPED_TRACE(f);
    const std::string path = kvtest::shared_data_dir() + "/iges/" + f;
    CONVERTED.clear();
    IGESSCRATCHTRACE = convert_all;
    ASSERT_EQ(import_file(path), 0);
    IGESSCRATCHTRACE = nullptr;
    ASSERT_FALSE(CONVERTED.empty());
    iges_ref::Occ occ(path);
    ASSERT_TRUE(occ.ok);
    for (const auto& [de, b] : CONVERTED) {
      SCOPED_TRACE(de);
      Handle(Geom_Surface) exact = occ_entity_surface(occ, de);
      ASSERT_FALSE(exact.IsNull());
      Handle(Geom_BSplineSurface) mine = occ_surface(b.k1, b.k2, b.m1, b.m2, b.s, b.t, b.x, b.y, b.z, b.w);
      double u0, u1, v0, v1;
      mine->Bounds(u0, u1, v0, v1);
      const double size = mine->Value(u0, v0).Distance(mine->Value(u1, v1)) + mine->Value(u0, v0).Distance(mine->Value(u0, v1));
      // Line generatrix: exact up to rounding; sampled arcs of 40 steps:
      // within their chord sag.
      const double tol = b.k2 == 1 ? 1e-6 * size : size * (1 - std::cos(M_PI / 40));
      EXPECT_LE(deviation(mine, exact), tol);
    }
  }
}

// Knot insertion keeps the curve: the knots and control points agree with
// OpenCASCADE's insertion into the same curve.
TEST(IgesSurfaces, KnotInsertionAgreesWithOpenCascade) {
  struct Case {
    std::vector<float> t;
    float u;
    int r;
    std::vector<float> want;
  };
  const std::vector<float> cubic = {0, 0, 0, 0, 1, 1, 1, 1}, inner = {0, 0, 0, 0, 0.5f, 1, 1, 1, 1};
  for (const Case& c : {Case{cubic, 0.5f, 1, {0, 0, 0, 0, 0.5f, 1, 1, 1, 1}},
                        Case{inner, 0.5f, 1, inner},
                        Case{inner, 0.5000001f, 3, {0, 0, 0, 0, 0.5f, 0.5f, 0.5f, 1, 1, 1, 1}},
                        Case{inner, 0.25f, 2, {0, 0, 0, 0, 0.25f, 0.25f, 0.5f, 1, 1, 1, 1}}}) {
    const int p = 3, n = int(c.t.size()) - p - 2;
    std::vector<float> cp(std::size_t(n + 1) * 4);
    for (int i = 0; i <= n; ++i) {
      const float w = 1.0f + 0.25f * float(i % 2);
      cp[std::size_t(4 * i)] = float(i) * w, cp[std::size_t(4 * i + 1)] = float(i * i % 3) * w;
      cp[std::size_t(4 * i + 2)] = 0.5f * w, cp[std::size_t(4 * i + 3)] = w;
    }
    std::vector<float> tnew(c.t.size() + std::size_t(c.r)), cpnew((std::size_t(n + 1 + c.r)) * 4);
    int nnew = 0, status = 0;
    insert_knot_update_bspline_curve(c.u, c.r, c.t.data(), n, p, tnew.data(), nnew, 1e-5f, status,
                                     reinterpret_cast<const float(*)[4]>(cp.data()),
                                     reinterpret_cast<float(*)[4]>(cpnew.data()));
    ASSERT_EQ(status, 0);
    ASSERT_EQ(nnew + p + 2, int(c.want.size()));
    for (std::size_t i = 0; i < c.want.size(); ++i) EXPECT_FLOAT_EQ(tnew[i], c.want[i]);
    // OpenCASCADE: the same rational curve, the same insertion.
    TColgp_Array1OfPnt poles(1, n + 1);
    TColStd_Array1OfReal wts(1, n + 1);
    for (int i = 0; i <= n; ++i) {
      const float w = cp[std::size_t(4 * i + 3)];
      poles.SetValue(i + 1, gp_Pnt(cp[std::size_t(4 * i)] / w, cp[std::size_t(4 * i + 1)] / w,
                                   cp[std::size_t(4 * i + 2)] / w));
      wts.SetValue(i + 1, w);
    }
    std::vector<double> kv;
    std::vector<int> mv;
    for (float k : c.t)
      if (!kv.empty() && kv.back() == k)
        ++mv.back();
      else
        kv.push_back(k), mv.push_back(1);
    TColStd_Array1OfReal ka(1, int(kv.size()));
    TColStd_Array1OfInteger ma(1, int(kv.size()));
    for (std::size_t i = 0; i < kv.size(); ++i) ka.SetValue(int(i) + 1, kv[i]), ma.SetValue(int(i) + 1, mv[i]);
    // The knot inserted at its new multiplicity (OpenCASCADE raises it to M
    // when asked not to add).
    const double at = tnew[std::size_t(p + 1)];
    int have = 0;
    for (float k : c.want) have += std::fabs(k - float(at)) < 1e-6f ? 1 : 0;
    Handle(Geom_BSplineCurve) ref = new Geom_BSplineCurve(poles, wts, ka, ma, p);
    ref->InsertKnot(at, have, 1e-5, false);
    ASSERT_EQ(ref->NbPoles(), nnew + 1);
    for (int i = 0; i <= nnew; ++i) {
      const float w = cpnew[std::size_t(4 * i + 3)];
      EXPECT_NEAR(w, ref->Weight(i + 1), 1e-5) << i;
      const gp_Pnt q(cpnew[std::size_t(4 * i)] / w, cpnew[std::size_t(4 * i + 1)] / w, cpnew[std::size_t(4 * i + 2)] / w);
      EXPECT_LE(q.Distance(ref->Pole(i + 1)), 1e-5) << i;
    }
  }
}

// Tabulated cylinders through the running import: the stated line and
// polyline cases, a circular directrix closed in u, a directrix under a
// matrix (the generatrix turns with it); each on OpenCASCADE's surface of
// the same entity (within the chord sag of 40 steps for the arcs).
TEST(IgesSurfaces, TabulatedCylinders) {
  struct Case {
    Entity dir;
    const char* l;
    std::vector<double> knots;
    int kind;
    double tol;
    bool matrix;
  };
  const double sag = 1 - std::cos(M_PI / 40);  // radius 1, full circle in 40 steps
  const std::vector<Case> cases = {
      {{110, "110,0.,0.,0.,2.,0.,0.;", 0, 0, "00010000"}, "0.,0.,3.", {0, 0, 1, 1}, 11, 1e-9, false},
      {{106, "106,2,4,0.,0.,0.,1.,0.,0.,2.,0.,0.,4.,0.,0.;", 12, 0, "00010000"}, "0.,0.,3.",
       {0, 0, 0.25, 0.5, 1, 1}, 11, 1e-9, false},
      {{100, "100,0.,0.,0.,1.,0.,1.,0.;", 0, 0, "00010000"}, "1.,0.,2.", {}, 12, sag * 1.01, false},
      {{110, "110,0.,0.,0.,2.,0.,0.;", 0, 0, "00010000"}, "0.,1.,0.", {0, 0, 1, 1}, 11, 1e-9, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dir.params);
    std::vector<Entity> ents = {c.dir, {122, std::string("122,1,") + c.l + ";"}};
    if (c.matrix) {  // a quarter turn about x on the directrix and the cylinder alike
      ents.push_back({124, "124,1.,0.,0.,0.,0.,0.,-1.,0.,0.,1.,0.,0.;"});
      ents[0].matrix = ents[1].matrix = iges_fixture::de(2);
    }
    kvtest::write_file("tab.igs", iges_fixture::text(ents));
    ASSERT_EQ(import_file("tab.igs"), 0);
    const auto surfs = surfaces_read("kryd.lin");
    ASSERT_EQ(surfs.size(), 1u);
    const SurfRead& r = surfs[0];
    EXPECT_EQ(r.kind, c.kind);
    EXPECT_EQ(r.surf->NbVPoles(), 2);
    if (!c.knots.empty()) {
      std::vector<double> flat;
      for (int i = 1; i <= r.surf->NbUKnots(); ++i)
        for (int m = 0; m < r.surf->UMultiplicity(i); ++m) flat.push_back(r.surf->UKnot(i));
      ASSERT_EQ(flat.size(), c.knots.size());
      for (std::size_t i = 0; i < flat.size(); ++i) EXPECT_NEAR(flat[i], c.knots[i], 1e-12);
    }
    if (c.knots.size() == 4 && !c.matrix) {
      EXPECT_LE(r.surf->Pole(1, 2).Distance(gp_Pnt(0, 0, 3)), 1e-12);
      EXPECT_LE(r.surf->Pole(2, 2).Distance(gp_Pnt(2, 0, 3)), 1e-12);
    }
    EXPECT_EQ(r.outer.size(), std::size_t(2 * r.surf->NbUPoles() + 1));
    iges_ref::Occ occ("tab.igs");
    ASSERT_TRUE(occ.ok);
    Handle(Geom_Surface) exact = occ_entity_surface(occ, 3);
    ASSERT_FALSE(exact.IsNull());
    EXPECT_LE(deviation(r.surf, exact), c.tol);
  }
}

// The banded least-squares fit agrees with LAPACK's dense least squares on
// the weighted collocation matrix (every span holding data), and
// reproduces data taken from a line.
TEST(IgesSurfaces, SplineFitAgreesWithLapack) {
  struct Case {
    std::vector<double> knots;
    int k, ntau;
  };
  for (const Case& c : {Case{{0, 0, 1, 1}, 2, 5}, Case{{0, 0, 0, 0, 1, 2, 3, 3, 3, 3}, 4, 40},
                        Case{{0, 0, 0, 0.5, 0.7, 2, 2, 2}, 3, 25}, Case{{0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1}, 6, 30}}) {
    const int k = c.k, n = int(c.knots.size()) - k;
    SCOPED_TRACE("order " + std::to_string(k));
    std::vector<double> t = {0}, tau = {0}, g = {0}, w = {0};
    t.insert(t.end(), c.knots.begin(), c.knots.end());
    const double a = c.knots.front(), b = c.knots.back();
    for (int l = 0; l < c.ntau; ++l) {
      const double x = a + (b - a) * (l + 0.5) / c.ntau;
      tau.push_back(x);
      g.push_back(k == 2 ? 3 - 2 * x : std::sin(3 * x) + x * x);
      w.push_back(1 + 0.5 * std::cos(7.0 * l));
    }
    std::vector<double> coef(std::size_t(n) + 1, 0.0);
    SPLFIT(t.data(), n, k, c.ntau, tau.data(), g.data(), w.data(), coef.data());
    // Dense: rows sqrt(w) B_j(tau), column-major for LAPACK.
    int m = c.ntau, nn = n, nrhs = 1, lda = m, ldb = m, info = 0, lwork = -1;
    std::vector<double> am(std::size_t(m) * std::size_t(n));
    std::vector<double> bm(static_cast<std::size_t>(m));
    for (int l = 0; l < m; ++l) {
      const double sw = std::sqrt(w[std::size_t(l + 1)]);
      for (int j = 0; j < n; ++j)
        am[std::size_t(j) * std::size_t(m) + std::size_t(l)] = sw * calc_bspl_basis(tau[std::size_t(l + 1)], j, k - 1, c.knots.data());
      bm[std::size_t(l)] = sw * g[std::size_t(l + 1)];
    }
    char tr = 'N';
    double q = 0;
    dgels_(&tr, &m, &nn, &nrhs, am.data(), &lda, bm.data(), &ldb, &q, &lwork, &info);
    lwork = int(q);
    std::vector<double> work(static_cast<std::size_t>(lwork));
    dgels_(&tr, &m, &nn, &nrhs, am.data(), &lda, bm.data(), &ldb, work.data(), &lwork, &info);
    ASSERT_EQ(info, 0);
    for (int j = 0; j < n; ++j) EXPECT_NEAR(coef[std::size_t(j + 1)], bm[std::size_t(j)], 1e-9) << j;
    if (k == 2) {  // the line 3 - 2x reproduced
      EXPECT_NEAR(coef[1], 3, 1e-12);
      EXPECT_NEAR(coef[2], 1, 1e-12);
    }
  }
  // One coefficient of order 1: the weighted mean.
  const double t1[] = {0, 0, 1}, tau[] = {0, 0.1, 0.5, 0.9}, g[] = {0, 2, 4, 9}, w[] = {0, 1, 2, 1};
  double coef[2] = {0, 0};
  SPLFIT(t1, 1, 1, 3, tau, g, w, coef);
  EXPECT_NEAR(coef[1], (2 + 8 + 9) / 4.0, 1e-12);
}

// Loop clean-up: a square stays as it is; a figure eight gets its crossing
// point and keeps its larger lobe; a pinch (a loop touching itself) keeps
// the larger part; close points go, and the freed tail repeats the
// closing point.
TEST(IgesSurfaces, PlanarLoopCleanUp) {
  {
    std::vector<float> x = {0, 1, 1, 0, 0}, y = {0, 0, 1, 1, 0};
    const auto x0 = x, y0 = y;
    int simple = -1;
    check_simple_loop(5, x.data(), y.data(), simple);
    EXPECT_EQ(simple, 1);
    clean_planar_loop(5, x.data(), y.data());
    EXPECT_EQ(x, x0);
    EXPECT_EQ(y, y0);
  }
  {
    // Figure eight: the bow tie (0,0) (6,2) (6,0) (0,4), crossing at
    // (4, 4/3); the left lobe (area 8) is larger than the right (area 2).
    std::vector<float> x = {0, 6, 6, 0, 0}, y = {0, 2, 0, 4, 0};
    int simple = -1;
    check_simple_loop(5, x.data(), y.data(), simple);
    EXPECT_EQ(simple, 0);
    clean_planar_loop(5, x.data(), y.data());
    std::vector<Pt2> pts;
    for (int i = 0; i < 5; ++i) pts.push_back({x[std::size_t(i)], y[std::size_t(i)]});
    EXPECT_EQ(is_simple_polyline(5, pts.data(), 0), 1);
    EXPECT_EQ(x.back(), x.front());
    EXPECT_EQ(y.back(), y.front());
    bool crossing = false;
    for (const Pt2& q : pts) crossing = crossing || (std::fabs(q.x - 4) < 1e-5 && std::fabs(q.y - 4.0 / 3) < 1e-5);
    EXPECT_TRUE(crossing);
    for (const Pt2& q : pts) EXPECT_LE(q.x, 4 + 1e-5);
  }
  {
    // A pinch: the loop passes through (1, 0) twice, its small lobe
    // crossing the base line; the square survives, the part of the lobe
    // outside it goes.
    std::vector<float> x = {0, 1, 1.5f, 1.5f, 1, 2, 2, 0, 0}, y = {0, 0, -0.5f, 0.5f, 0, 0, 2, 2, 0};
    clean_planar_loop(9, x.data(), y.data());
    for (std::size_t i = 0; i < x.size(); ++i) EXPECT_GE(y[i], -1e-6) << i;
    EXPECT_EQ(x.back(), x.front());
    EXPECT_EQ(y.back(), y.front());
  }
  {
    // Two points closer than the tolerance in a crossing loop: one goes;
    // the freed tail repeats the closing point.
    Pt2 p[4] = {{0, 0}, {1, 0}, {1.0001, 0}, {2, 0}};
    int m = 0;
    remove_close_points(4, p, m, 0.0005);
    EXPECT_EQ(m, 3);
    EXPECT_EQ(p[2].x, 2);
  }
  Pt2 out;
  EXPECT_EQ(cross_segments_2d({0, 0}, {1, 1}, {1, 0}, {0, 1}, out, 1e-6), 1);
  EXPECT_NEAR(out.x, 0.5, 1e-12);
  EXPECT_NEAR(out.y, 0.5, 1e-12);
  EXPECT_EQ(cross_segments_2d({0, 0}, {1, 1}, {1, 1}, {2, 0}, out, 1e-6), 0);
}

// Chord filters: a straight chain keeps its ends; a semicircle is split
// until every interval is within the deviation; coincident ends of a
// longer arc force a split.
TEST(IgesSurfaces, ChordFilters) {
  std::vector<Pt3f> line;
  for (int i = 0; i < 10; ++i) line.push_back({float(i), 0, 0});
  std::vector<int> sel;
  std::vector<float> s;
  int nsel = 0, err = 0;
  filter_points_by_chord(line.data(), 10, sel, nsel, s, 0.01, err);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(sel, (std::vector<int>{0, 9}));
  std::vector<Pt3f> arc;
  for (int i = 0; i <= 40; ++i) arc.push_back({float(std::cos(M_PI * i / 40)), float(std::sin(M_PI * i / 40)), 0});
  filter_points_by_chord(arc.data(), 41, sel, nsel, s, 0.01, err);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(nsel, int(sel.size()));
  EXPECT_GT(nsel, 2);
  EXPECT_TRUE(std::is_sorted(sel.begin(), sel.end()));
  for (std::size_t k = 0; k + 1 < sel.size(); ++k) {
    const int a = sel[k], b = sel[k + 1];
    const double arcl = s[std::size_t(b)] - s[std::size_t(a)];
    const double chord = std::hypot(arc[std::size_t(b)].x - arc[std::size_t(a)].x, arc[std::size_t(b)].y - arc[std::size_t(a)].y);
    EXPECT_LE((arcl - chord) / chord, 0.01 + 1e-6);
  }
  std::vector<Pt3f> loop = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 0}};
  filter_points_by_chord(loop.data(), 4, sel, nsel, s, 0.01, err);
  EXPECT_GT(nsel, 2);
  std::vector<float> s2;
  filter_point_pairs_by_chord(line.data(), arc.data(), 10, sel, nsel, s, s2, 0.01, 0.01, err);
  EXPECT_GT(nsel, 2);  // the second chain bends
}

// Counts from the file beyond what the surface record holds: a directrix of
// 601 points and a generatrix of 2001 points are refused with their
// message, and nothing is written for them; one point fewer converts.
TEST(IgesSurfaces, OversizedSweepCurvesAreRefused) {
  auto copious = [](int n) {
    std::string p = "106,2," + std::to_string(n);
    for (int i = 0; i < n; ++i) p += "," + std::to_string(i) + ".,0.,0.";
    return p + ";";
  };
  struct Case {
    int type, n;
    bool refused;
  };
  for (const Case& c : {Case{122, 600, false}, Case{122, 601, true}, Case{120, 2000, false}, Case{120, 2001, true}}) {
    SCOPED_TRACE(std::to_string(c.type) + " over " + std::to_string(c.n) + " points");
    std::vector<Entity> ents;
    if (c.type == 122) {
      ents = {{106, copious(c.n), 12, 0, "00010000"}, {122, "122,1,0.,0.,3.;"}};
    } else {
      ents = revolution("106", 0, 1);
      ents[0].params = "110,0.,-1.,0.,1.,-1.,0.;";  // the x axis shifted off the generatrix
      ents[1] = {106, copious(c.n), 12, 0, "00010000"};
    }
    kvtest::write_file("big.igs", iges_fixture::text(ents));
    ASSERT_EQ(import_file("big.igs"), 0);
    const auto surfs = surfaces_read("kryd.lin");
    EXPECT_EQ(surfs.size(), c.refused ? 0u : 1u);
    bool msg = false;
    for (const auto& m : iges_run_messages()) msg = msg || m.find("NUM OF PT ON THE CURVE > MAX") != std::string::npos;
    EXPECT_EQ(msg, c.refused);
  }
}

// Offset surfaces over a tabulated cylinder (a plane strip: the offset is
// exact) and over a quarter turn of a cylinder (one polynomial span fitted
// to the moved samples of a rational arc): on the offset, built by
// OpenCASCADE, of OpenCASCADE's base surface of the same entity; the side
// is the one of the indicator (the distance changes sign when the base's
// normal points away from it). A base of another type is skipped.
TEST(IgesSurfaces, OffsetSurfacesLieOnOpenCascadeOffsets) {
  struct Case {
    std::vector<Entity> ents;
    double tol;
    gp_Pnt corner;  // the offset of the base's first corner
  };
  const std::vector<Case> cases = {
      {{{110, "110,0.,0.,0.,2.,0.,0.;", 0, 0, "00010000"},
        {122, "122,1,0.,0.,3.;", 0, 0, "00010000"},
        {140, "140,0.,1.,0.,1.5,3;"}},
       1e-9,
       gp_Pnt(0, 1.5, 0)},
      {{{110, "110,0.,0.,0.,2.,0.,0.;", 0, 0, "00010000"},
        {122, "122,1,0.,0.,3.;", 0, 0, "00010000"},
        {140, "140,0.,-1.,0.,1.5,3;"}},
       1e-9,
       gp_Pnt(0, -1.5, 0)},
      {{{110, AXIS_Z, 0, 0, "00010000"},
        {110, "110,2.,0.,0.,2.,0.,1.;", 0, 0, "00010000"},
        {120, "120,1,3,0.,1.5707963;", 0, 0, "00010000"},
        {140, "140,1.,0.,0.,0.5,5;"}},
       0.1,
       gp_Pnt(2.5, 0, 0)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ents.back().params);
    kvtest::write_file("off.igs", iges_fixture::text(c.ents));
    ASSERT_EQ(import_file("off.igs"), 0);
    const auto surfs = surfaces_read("kryd.lin");
    ASSERT_EQ(surfs.size(), 1u);
    const SurfRead& r = surfs[0];
    double u0, u1, v0, v1;
    r.surf->Bounds(u0, u1, v0, v1);
    EXPECT_LE(r.surf->Value(u0, v0).Distance(c.corner), c.tol);
    EXPECT_FALSE(r.outer.empty());
    iges_ref::Occ occ("off.igs");
    ASSERT_TRUE(occ.ok);
    Handle(Geom_Surface) base = occ_entity_surface(occ, iges_fixture::de(int(c.ents.size()) - 2));
    ASSERT_FALSE(base.IsNull());
    // The side: the indicator against the base's normal next to the
    // middle of the offset.
    GeomAPI_ProjectPointOnSurf mid(r.surf->Value((u0 + u1) / 2, (v0 + v1) / 2), base);
    ASSERT_GT(mid.NbPoints(), 0);
    double pu = 0, pv = 0;
    mid.LowerDistanceParameters(pu, pv);
    gp_Pnt p;
    gp_Vec du, dv;
    base->D1(pu, pv, p, du, dv);
    double ind[3];
    std::sscanf(c.ents.back().params.c_str(), "140,%lf,%lf,%lf", &ind[0], &ind[1], &ind[2]);
    const double d = (du ^ dv).Dot(gp_Vec(ind[0], ind[1], ind[2])) < 0 ? -1 : 1;
    const double dist = d * std::atof(c.ents.back().params.c_str() + c.ents.back().params.rfind(',', c.ents.back().params.rfind(',') - 1) + 1);
    Handle(Geom_Surface) exact = new Geom_OffsetSurface(base, dist);
    EXPECT_LE(deviation(r.surf, exact), c.tol);
  }
  std::vector<Entity> ruled = {{110, "110,0.,0.,0.,2.,0.,0.;", 0, 0, "00010000"}, {140, "140,0.,1.,0.,1.,1;"}};
  kvtest::write_file("off.igs", iges_fixture::text(ruled));
  ASSERT_EQ(import_file("off.igs"), 0);
  EXPECT_TRUE(surfaces_read("kryd.lin").empty());
  bool msg = false;
  for (const auto& m : iges_run_messages()) msg = msg || m.find("SKIP OFFSET SURFACE :") != std::string::npos;
  EXPECT_TRUE(msg);
}

// The null length of a normal and the collapse limits of an edge are
// millimetres: the same vector counts as null in a millimetre file and not
// in a metre file; a cubic basis at its end and middle.
TEST(IgesSurfaces, EvaluationLimitsAreMillimetres) {
  const double saved = UNITSCALE;
  const int saved_noscale = NOSCALE;
  NOSCALE = 0;
  for (const auto& [unit, status] : {std::pair<double, int>{1.0, -1}, {1000.0, 1}}) {
    UNITSCALE = unit;
    double v[3] = {0.001, 0.001, 0.001}, len = 0;
    int st = 0;
    UNITIZE(v, st, len);
    EXPECT_EQ(st, status) << unit;
  }
  // A strip 0.002 wide in v: a collapsed edge in millimetres, not in metres.
  BsplineSurfaceRec b;
  b.k1 = b.k2 = b.m1 = b.m2 = 1;
  b.s = b.t = {0, 0, 1, 1};
  b.x = {0, 0.0004, 0, 0.0004}, b.y = {0, 0, 1, 1}, b.z = {0, 0, 0, 0}, b.w = {1, 1, 1, 1};
  b.u1 = b.v1 = 1, b.polynomial = 1;
  for (const auto& [unit, flag] : {std::pair<double, int>{1.0, 1}, {1000.0, 0}}) {
    UNITSCALE = unit;
    ASSERT_EQ(CHECK_SINGULAR(b, 1), 0);
    EXPECT_EQ(SINGEDGE[4], flag) << unit;
  }
  UNITSCALE = saved, NOSCALE = saved_noscale;
  std::vector<double> n;
  const std::vector<double> t = {0, 0, 0, 0, 1, 1, 1, 1};
  EXPECT_EQ(BASISTAB(3, 3, 1.0, t, n), 3);
  EXPECT_EQ(n, (std::vector<double>{0, 0, 0, 1}));
  BASISTAB(3, 3, 0.5, t, n);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(n[i], (std::vector<double>{0.125, 0.375, 0.375, 0.125})[i], 1e-15);
  std::vector<double> brk;
  EXPECT_EQ(BRKPTS({0, 0, 0, 1, 1, 2, 2, 2}, brk), 0);
  EXPECT_EQ(brk, (std::vector<double>{0, 1, 2}));
}
