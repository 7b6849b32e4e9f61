// IGES export: number and line layouts worked out by hand, and every file
// written read back by OpenCASCADE's IGES reader.
#include <gtest/gtest.h>

#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepGProp.hxx>
#include <BRep_Tool.hxx>
#include <GProp_GProps.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <IGESControl_Reader.hxx>
#include <IGESData_IGESEntity.hxx>
#include <IGESData_IGESModel.hxx>
#include <IGESGeom_BSplineCurve.hxx>
#include <IGESGeom_BSplineSurface.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColStd_Array2OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include <cmath>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "base/messages.h"
#include "base/questions.h"
#include "geometry/iges_faces.h"
#include "geometry/pool_surface.h"
#include "kernel_scripts.h"
#include "kvtest.h"
#include "model/dbfile.h"
#include "model/file_manager.h"
#include "model/store.h"
#include "translate/fmgr.h"
#include "translate_fixture.h"
#include "translate/iges_export.h"
#include "vda_statements.h"

namespace {

std::vector<std::pair<int, std::string>> g_msgs;

struct Capture {
  MessageService saved = MSGSVC;
  QuestionService saved_q = QUESTIONSVC;
  Capture() {
    g_msgs.clear();
    MSGSVC.print_msg = [](int n, const char* t) { g_msgs.emplace_back(n, t ? t : ""); };
    QUESTIONSVC.ask_yes_no_always = [](int& a, const char*, int) { a = 1; };
  }
  ~Capture() {
    MSGSVC = saved;
    QUESTIONSVC = saved_q;
    clear_scripts();
  }
  // The count a closing message gave, 0 when none.
  static int count(int msg) {
    for (const auto& m : g_msgs)
      if (m.first == msg) return std::atoi(m.second.c_str());
    return 0;
  }
  static bool said(int msg) {
    for (const auto& m : g_msgs)
      if (m.first == msg) return true;
    return false;
  }
};

void fresh_model() {
  set_model_workspace_values();
  reset_model_store();
}

// The IGES file read by OpenCASCADE: entities by type.
struct ReadBack {
  IGESControl_Reader reader;
  Handle(IGESData_IGESModel) model;
  std::map<int, int> types;
  bool ok = false;
  explicit ReadBack(const std::string& path) {
    ok = reader.ReadFile(path.c_str()) == IFSelect_RetDone;
    if (!ok) return;
    model = reader.IGESModel();
    for (int i = 1; i <= model->NbEntities(); ++i) ++types[model->Entity(i)->TypeNumber()];
  }
  std::vector<Handle(IGESData_IGESEntity)> of_type(int t) const {
    std::vector<Handle(IGESData_IGESEntity)> out;
    for (int i = 1; i <= model->NbEntities(); ++i)
      if (model->Entity(i)->TypeNumber() == t) out.push_back(model->Entity(i));
    return out;
  }
};

// Knots as a flat list become values and multiplicities.
struct SplitKnots {
  TColStd_Array1OfReal values;
  TColStd_Array1OfInteger mults;
  explicit SplitKnots(const std::vector<double>& k) {
    std::vector<double> ku;
    std::vector<int> mu;
    for (double v : k) {
      if (!ku.empty() && std::fabs(v - ku.back()) < 1e-12) {
        ++mu.back();
      } else {
        ku.push_back(v);
        mu.push_back(1);
      }
    }
    values.Resize(1, int(ku.size()), false);
    mults.Resize(1, int(mu.size()), false);
    for (std::size_t i = 0; i < ku.size(); ++i) {
      values(int(i) + 1) = ku[i];
      mults(int(i) + 1) = mu[i];
    }
  }
};

// A surface from poles and weights (u fastest, by callback) and flat knots.
template <typename Pole>
Handle(Geom_BSplineSurface) make_surface(int nu, int nv, int du, int dv, const std::vector<double>& ku,
                                         const std::vector<double>& kv, Pole pole) {
  TColgp_Array2OfPnt poles(1, nu, 1, nv);
  TColStd_Array2OfReal w(1, nu, 1, nv);
  for (int i = 0; i < nu; ++i)
    for (int j = 0; j < nv; ++j) pole(i, j, poles(i + 1, j + 1), w(i + 1, j + 1));
  const SplitKnots u(ku), v(kv);
  return new Geom_BSplineSurface(poles, w, u.values, v.values, u.mults, v.mults, du, dv);
}

Handle(Geom_BSplineCurve) to_curve(const Handle(IGESGeom_BSplineCurve)& c) {
  const int n = c->NbPoles(), deg = c->Degree();
  TColgp_Array1OfPnt poles(1, n);
  for (int i = 0; i < n; ++i) poles(i + 1) = c->Pole(i);
  std::vector<double> k;
  for (int i = -deg; i <= c->UpperIndex() + 1; ++i) k.push_back(c->Knot(i));
  const SplitKnots sk(k);
  return new Geom_BSplineCurve(poles, sk.values, sk.mults, deg);
}

Handle(Geom_BSplineSurface) to_surface(const Handle(IGESGeom_BSplineSurface)& s) {
  const int du = s->DegreeU(), dv = s->DegreeV();
  std::vector<double> ku, kv;
  for (int i = -du; i <= s->UpperIndexU() + 1; ++i) ku.push_back(s->KnotU(i));
  for (int i = -dv; i <= s->UpperIndexV() + 1; ++i) kv.push_back(s->KnotV(i));
  return make_surface(s->NbPolesU(), s->NbPolesV(), du, dv, ku, kv,
                      [&](int i, int j, gp_Pnt& p, double& w) {
                        p = s->Pole(i, j);
                        w = s->Weight(i, j);
                      });
}

// Distance of a point from a curve (its ends included).
double curve_distance(const gp_Pnt& p, const Handle(Geom_BSplineCurve)& g) {
  double d = std::fmin(p.Distance(g->StartPoint()), p.Distance(g->EndPoint()));
  GeomAPI_ProjectPointOnCurve proj(p, g);
  if (proj.NbPoints() > 0) d = std::fmin(d, proj.LowerDistance());
  return d;
}

// A value as the file keeps it: six decimals, cut after the fourth.
double cut4(double v) {
  const double six = std::round(v * 1e6) / 1e6;
  return std::trunc(six * 1e4) / 1e4;
}

// Model surface a from the pools, every value cut to four decimals.
Handle(Geom_BSplineSurface) model_surface_cut(int a) {
  const int* w = SURFREC[a];
  const int* h = &SIPOOL.v[w[3]];
  const int nu = h[0] + 1, nv = h[1] + 1, du = h[2], dv = h[3], form = h[4];
  const float* r = &SRPOOL.v[w[4]];
  std::vector<double> ku, kv;
  for (int i = 0; i < nu + du + 1; ++i) ku.push_back(cut4(r[i]));
  for (int i = 0; i < nv + dv + 1; ++i) kv.push_back(cut4(r[nu + du + 1 + i]));
  const float* wt = form > 10 ? r + nu + du + 1 + nv + dv + 1 : nullptr;
  return make_surface(nu, nv, du, dv, ku, kv, [&](int i, int j, gp_Pnt& q, double& wq) {
    const float* p = SCPXYZ.v[w[5] + i + j * nu];
    q = gp_Pnt(cut4(p[0]), cut4(p[1]), cut4(p[2]));
    wq = wt ? cut4(wt[i + j * nu]) : 1.0;
  });
}

std::string extract_of(const std::string& body) {
  const std::string path = kvtest::work_dir() + "/iges.sc1";
  kvtest::write_file(path, "KRYD DATA\n" + body);
  return path;
}

std::string pt(double x, double y, double z) {
  char buf[80];
  std::snprintf(buf, sizeof buf, "    %16.9f    %16.9f    %16.9f\n", x, y, z);
  return buf;
}

}  // namespace

TEST(IgesFormat, NumbersAsWritten) {
  struct Case {
    double v;
    const char* text;
  } cases[] = {{12.5, "12.5"},   {3, "3.0"},          {0.123456, "0.1234"}, {-0.00004, "-0.0"},
               {0.0025, "0.0025"}, {-2.25, "-2.25"},  {99999999.5, "99999999.5"},
               {1234.56789, "1234.5678"}};
  for (const Case& c : cases) {
    std::string t;
    ASSERT_TRUE(format_iges_real(c.v, t)) << c.v;
    EXPECT_EQ(t, c.text) << c.v;
  }
  std::string t;
  EXPECT_FALSE(format_iges_real(100000001.0, t));
  EXPECT_TRUE(iges_int_text(-100000000, t));
  EXPECT_EQ(t, "-100000000");
  EXPECT_FALSE(iges_int_text(100000001, t));
}

TEST(IgesFormat, GlobalAndLines) {
  const int date[3] = {5, 3, 126}, time[3] = {7, 8, 9};
  const std::string g = iges_global_text("MY PART.igs", 0, date, time);
  EXPECT_EQ(g.substr(0, 14), "1H,,1H;,,2HMY,");
  EXPECT_NE(g.find(",2,2HMM,1,1.0,13H260305.070809,0.01,100000.,,,6,0;"), std::string::npos);
  EXPECT_NE(iges_global_text("a.igs", 1, date, time).find(",6,1HM,"), std::string::npos);
  EXPECT_EQ(format_p_line(7, 12, "110,1.0;"),
            "110,1.0;" + std::string(56, ' ') + "       7P     12");
  // Packing: a value ending exactly in column 64 stays; one more moves.
  const std::string path = kvtest::work_dir() + "/p.igs";
  IgesFile f;
  ASSERT_TRUE(f.open(path.c_str(), g));
  f.begin(106);  // "106," then 59 columns of "1," pairs... 
  for (int i = 0; i < 30; ++i) f.add_int(1);  // 4 + 60 = 64 columns
  f.add_int(22);                              // 3 more: next line
  EXPECT_EQ(f.finish(106, 0, 0, 1, 12), 1);
  ASSERT_TRUE(f.close());
  std::istringstream in(kvtest::read_file(path));
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  for (const std::string& l : lines) EXPECT_EQ(l.size(), 80u) << l;
  ASSERT_GE(lines.size(), 6u);
  EXPECT_EQ(lines[0].substr(72), "S      1");
  const std::string& p1 = lines[lines.size() - 3];
  EXPECT_EQ(p1.substr(0, 64), "106," + [] {
              std::string s;
              for (int i = 0; i < 30; ++i) s += "1,";
              return s;
            }());
  EXPECT_EQ(p1.substr(64), "       1P      1");
  EXPECT_EQ(lines[lines.size() - 2].substr(0, 9), "22,0,0;  ");
  EXPECT_EQ(lines.back(), "S      1G      3D      2P      2" + std::string(40, ' ') + "T      1");
}

// Small extracts: the entity each free curve becomes.
TEST(IgesWriter, FreeCurvesReadBack) {
  Capture cap;
  const std::string out = kvtest::work_dir() + "/c.igs";
  {
    SCOPED_TRACE("a 2-point line is a 110 of part 1");
    ASSERT_EQ(WRIGES(out.c_str(), IGES_SPLINE,
                     extract_of("PART A       \nLINE       1\n" + pt(0, 0, 0) + pt(1, 2, 3)).c_str()),
              1);
    ReadBack rb(out);
    ASSERT_TRUE(rb.ok);
    EXPECT_EQ(rb.types, (std::map<int, int>{{110, 1}}));
    EXPECT_EQ(rb.model->Entity(1)->RankColor(), 1);
    EXPECT_EQ(Capture::count(103213), 1);
    EXPECT_TRUE(Capture::said(103204));
  }
  {
    SCOPED_TRACE("three collinear points: one cubic piece, or a 106 of 3 points");
    const std::string body = "PART A\nLINE       1\n" + pt(0, 0, 0) + pt(1, 0, 0) + pt(2, 0, 0);
    ASSERT_EQ(WRIGES(out.c_str(), IGES_SPLINE, extract_of(body).c_str()), 1);
    ReadBack rb(out);
    ASSERT_EQ(rb.types, (std::map<int, int>{{126, 1}}));
    auto c = Handle(IGESGeom_BSplineCurve)::DownCast(rb.of_type(126)[0]);
    EXPECT_EQ(c->UpperIndex(), 4);  // 5 control points of one interpolating cubic
    ASSERT_EQ(WRIGES(out.c_str(), IGES_COPIOUS, extract_of(body).c_str()), 1);
    ReadBack rc(out);
    ASSERT_EQ(rc.types, (std::map<int, int>{{106, 1}}));
    EXPECT_EQ(rc.of_type(106)[0]->FormNumber(), 12);
  }
  {
    SCOPED_TRACE("a closed rectangle: four straight pieces, K = 12, closed");
    ASSERT_EQ(WRIGES(out.c_str(), IGES_SPLINE,
                     extract_of("PART A\nLINE       1\n" + pt(0, 0, 0) + pt(4, 0, 0) + pt(4, 2, 0) +
                                pt(0, 2, 0) + pt(0, 0, 0))
                         .c_str()),
              1);
    ReadBack rb(out);
    auto c = Handle(IGESGeom_BSplineCurve)::DownCast(rb.of_type(126)[0]);
    EXPECT_EQ(c->UpperIndex(), 12);
    EXPECT_TRUE(c->IsClosed());
    const auto g = to_curve(c);
    for (const gp_Pnt& p : {gp_Pnt(0, 0, 0), gp_Pnt(4, 0, 0), gp_Pnt(4, 2, 0), gp_Pnt(0, 2, 0),
                            gp_Pnt(2, 0, 0)})
      EXPECT_LT(curve_distance(p, g), 1e-4);
  }
  {
    SCOPED_TRACE("nothing to write leaves no file");
    g_msgs.clear();
    EXPECT_EQ(WRIGES(out.c_str(), IGES_SPLINE, extract_of("PART A\n").c_str()), 0);
    EXPECT_FALSE(kvtest::file_exists(out));
    EXPECT_TRUE(Capture::said(103205));
  }
}

namespace {

void add_line(int part, const std::vector<std::array<float, 3>>& pts) {
  for (const auto& p : pts) {
    ++NLPT;
    for (int k = 0; k < 3; ++k) LINEXYZ[NLPT][k] = p[std::size_t(k)];
  }
  ++NLINE;
  LINEPK[NLINE] = NLPT * 1000 + part;
}

void add_part(const char* name, int shown = 1) {
  ++NPART;
  char padded[9];
  std::snprintf(padded, sizeof padded, "%-8s", name);
  std::memcpy(PARTNAME[NPART], padded, 8);
  PARTON[NPART] = shown;
}

}  // namespace

// The whole export of a model: lines of every length and the trimmed faces
// of two real IGES files, as B-splines; OpenCASCADE reads every entity
// back, the counts equal the closing messages, every 126 passes through
// its points, every 128 keeps the model's surface and every trimmed face
// is valid with its wires.
TEST(IgesWriter, ModelExportReadBack) {
  if (kvtest::shared_data_dir().empty()) GTEST_SKIP() << "no ../shared/data";
  Capture cap;
  fresh_model();
  add_part("DIE");
  add_part("DIE");  // twin names become unique in the file
  // Faces of two files go to parts 1 and 2 by their file index.
  iges_faces::Set set;
  {
    auto all = iges_faces::files();
    const std::string dir = kvtest::shared_data_dir();
    iges_faces::Set s = iges_faces::load(dir);
    for (const auto& f : s.faces)
      if (f.file == 0 || f.file == 4) set.faces.push_back(f);
  }
  ASSERT_GT(set.faces.size(), 3u);
  // Keep only the surfaces of the two files.
  std::vector<std::vector<std::array<float, 3>>> lines = {
      {{0, 0, 0}},
      {{0, 0, 0}, {10, 0, 0}},
      {{0, 0, 0}, {5, 1, 0}, {10, 3, 0}, {15, 7, 1}},
      {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 0}}};
  std::vector<std::array<float, 3>> arc;
  for (int i = 0; i <= 40; ++i)
    arc.push_back({float(20 * std::cos(i * 0.05)), float(20 * std::sin(i * 0.05)), 1.5f});
  lines.push_back(arc);
  for (const auto& l : lines) add_line(1, l);
  for (int s = 1; s <= NSURF; ++s)
    if (SURFREC[s][1] != 1 && SURFREC[s][1] != 5) SURFREC[s][6] = 0;  // not written
  for (int s = 1; s <= NSURF; ++s)
    if (SURFREC[s][1] == 5) SURFREC[s][1] = 2;
  NPART = 2;

  const std::string out = kvtest::work_dir() + "/model.igs";
  std::strcpy(FILEPATH, out.c_str());
  script_menu_answers({2});
  ASSERT_EQ(IGESOUT(LINEPK, LINEXYZ), 0);
  ReadBack rb(out);
  ASSERT_TRUE(rb.ok);
  const std::map<int, int> msg_of = {{106, 103207}, {110, 103213}, {116, 103212}, {128, 103211},
                                     {142, 103210}, {144, 103209}, {126, 103208}};
  for (const auto& [type, n] : rb.types) EXPECT_EQ(Capture::count(msg_of.at(type)), n) << type;
  EXPECT_EQ(rb.types[116], 1);
  EXPECT_EQ(rb.types[110], 1);
  EXPECT_EQ(rb.types[144], int(set.faces.size()));
  // The part names in the file's parts: the model keeps its own.
  EXPECT_EQ(std::string(PARTNAME[1], 8), "DIE     ");
  // Every free 126 passes through the points of its line.
  const auto curves = rb.of_type(126);
  int free_checked = 0;
  for (const auto& e : curves) {
    if (e->SubordinateStatus() != 0) continue;
    const auto g = to_curve(Handle(IGESGeom_BSplineCurve)::DownCast(e));
    const auto& l = lines[std::size_t(2 + free_checked)];
    for (const auto& p : l) EXPECT_LT(curve_distance(gp_Pnt(p[0], p[1], p[2]), g), 1e-4);
    ++free_checked;
  }
  EXPECT_EQ(free_checked, 3);
  // Every 128 is the model's surface with its values cut to four decimals.
  const auto surfs = rb.of_type(128);
  ASSERT_EQ(surfs.size(), set.faces.size());
  std::vector<int> exported;
  for (int part = 1; part <= 2; ++part)
    for (int a = 1; a <= NSURF; ++a)
      if (SURFREC[a][1] == part && SURFREC[a][6] > 0) exported.push_back(a);
  ASSERT_EQ(exported.size(), surfs.size());
  double worst = 0;
  for (std::size_t k = 0; k < surfs.size(); ++k) {
    auto is = Handle(IGESGeom_BSplineSurface)::DownCast(surfs[k]);
    const Handle(Geom_BSplineSurface) s = to_surface(is);
    const Handle(Geom_BSplineSurface) cut = model_surface_cut(exported[k]);
    for (int i = 0; i <= 4; ++i)
      for (int j = 0; j <= 4; ++j) {
        const double u = is->UMin() + (is->UMax() - is->UMin()) * i / 4.0;
        const double v = is->VMin() + (is->VMax() - is->VMin()) * j / 4.0;
        const gp_Pnt q = s->Value(u, v);
        const double d = q.Distance(cut->Value(u, v));
        worst = std::fmax(worst, d);
        EXPECT_LT(d, 1e-6) << "surface " << k;
      }
  }
  std::printf("largest distance of a 128 from the cut model surface: %g\n", worst);
  // The faces are valid and keep their wires.
  ASSERT_GT(rb.reader.TransferRoots(), 0);
  std::vector<int> wires;
  for (TopExp_Explorer ex(rb.reader.OneShape(), TopAbs_FACE); ex.More(); ex.Next()) {
    const TopoDS_Face f = TopoDS::Face(ex.Current());
    int n = 0;
    for (TopExp_Explorer w(f, TopAbs_WIRE); w.More(); w.Next()) ++n;
    wires.push_back(n);
    EXPECT_TRUE(BRepCheck_Analyzer(f).IsValid());
  }
  ASSERT_EQ(wires.size(), set.faces.size());
  for (std::size_t k = 0; k < wires.size(); ++k)
    EXPECT_EQ(wires[k], int(set.faces[k].loops.size())) << k;
}

// Hidden parts stay out with the active-only answer; an empty model stops
// at once; a cancelled menu writes nothing.
TEST(IgesWriter, ExportChoices) {
  Capture cap;
  fresh_model();
  const std::string out = kvtest::work_dir() + "/x.igs";
  std::strcpy(FILEPATH, out.c_str());
  EXPECT_EQ(IGESOUT(LINEPK, LINEXYZ), -1);
  EXPECT_TRUE(Capture::said(103199));
  add_part("A");
  add_part("B", 0);
  add_line(1, {{0, 0, 0}, {1, 0, 0}});
  add_line(2, {{0, 0, 0}, {0, 1, 0}});
  script_menu_answers({-1});
  EXPECT_EQ(IGESOUT(LINEPK, LINEXYZ), -1);
  EXPECT_FALSE(kvtest::file_exists(out));
  script_menu_answers({1});
  ASSERT_EQ(IGESOUT(LINEPK, LINEXYZ), 0);  // yes: shown parts only
  ReadBack rb(out);
  EXPECT_EQ(rb.types, (std::map<int, int>{{110, 1}}));
}

// The extract: twin part names become PRT00001, PRT00002 in it (the model
// keeps its names); a trimmed surface whose parameter loops span less than
// 0.05 carries its domain times 1000 (the model keeps its values); three
// loop records give a trimmed surface without outer parameter loop
// (N1 = 0, one inner boundary).
TEST(IgesWriter, ExtractNamesTinyDomainsAndLoopLayouts) {
  Capture cap;
  fresh_model();
  add_part("A");
  add_part("A");
  add_part("A");
  pool_surface::Spec s = pool_surface::bilinear();
  s.range[1] = s.range[3] = 1;
  auto model_square = [](float a, float b) {
    std::vector<pool_surface::Pt> l = pool_surface::square(a, b, a, b);
    return l;
  };
  // Outer 3-D loop, hole 3-D loop, hole parameter loop (0.01 x 0.01).
  s.loops = {model_square(0, 1), model_square(0.4f, 0.41f), pool_surface::square(0.4f, 0.41f, 0.4f, 0.41f)};
  s.loop_flag = 1;
  s.part = 3;
  const int a = pool_surface::put(s);
  const std::string extract = kvtest::work_dir() + "/ex.sc1";
  ASSERT_TRUE(write_iges_extract(extract.c_str(), 0));
  const std::string text = kvtest::read_file(extract);
  EXPECT_NE(text.find("PART PRT00001\n"), std::string::npos);
  EXPECT_NE(text.find("PART PRT00002\n"), std::string::npos);
  EXPECT_NE(text.find("PART A       \n"), std::string::npos);
  EXPECT_NE(text.find(" 400.00000"), std::string::npos);  // 0.4 times 1000
  EXPECT_EQ(std::string(PARTNAME[1], 8), "A       ");
  EXPECT_FLOAT_EQ(SRPOOL.v[SURFREC[a][4] + 3], 1.0f);  // the model's knots stay
  const std::string out = kvtest::work_dir() + "/t.igs";
  ASSERT_EQ(WRIGES(out.c_str(), IGES_SPLINE, extract.c_str()), 1);
  ReadBack rb(out);
  ASSERT_TRUE(rb.ok);
  EXPECT_EQ(rb.types[128], 1);
  EXPECT_EQ(rb.types[142], 1);
  EXPECT_EQ(rb.types[144], 1);
  EXPECT_EQ(rb.of_type(128)[0]->SubordinateStatus(), 1);
  EXPECT_EQ(rb.of_type(144)[0]->RankColor(), 3);
  // The 144's parameters: the surface, N1 = 0, N2 = 1, outer 0.
  const std::string igs = kvtest::read_file(out);
  EXPECT_NE(igs.find("144,1,0,1,0,"), std::string::npos);
}

// The trimmed faces of the VDA-FS files, imported and exported: OpenCASCADE
// reads one valid face with the loops of the FACE statement (FC267: a
// boundary and a hole; FC268: a boundary). Judged against the VDA-FS text
// itself: every CURVE of the loops runs along the face's wires, the SURF's
// patches lie on the face's surface, and the plane face FC267 has the area
// its loops enclose.
TEST(IgesWriter, VdaFacesReadBackWithTheirLoops) {
  const std::string dir = kvtest::shared_data_dir() + "/vdafs/";
  if (kvtest::shared_data_dir().empty() || !kvtest::file_exists(dir + "FC267.vda"))
    GTEST_SKIP() << "no ../shared/data";
  const struct {
    const char* file;
    const char* face;
    int wires;
  } cases[] = {{"FC267.vda", "FC267", 2}, {"FC268.vda", "FC268", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    trtest::reset_model();
    Capture cap;
    const std::string vda = dir + c.file;
    std::strcpy(FILEPATH, vda.c_str());
    int code = 20;
    FMGR(code);
    ASSERT_EQ(code, 20);
    ASSERT_EQ(NSURF, 1);
    const std::string out = kvtest::work_dir() + "/" + c.face + ".igs";
    std::strcpy(FILEPATH, out.c_str());
    script_menu_answers({2});
    ASSERT_EQ(IGESOUT(LINEPK, LINEXYZ), 0);
    ReadBack rb(out);
    ASSERT_TRUE(rb.ok);
    EXPECT_EQ(rb.types[144], 1);
    EXPECT_EQ(rb.types[128], 1);
    ASSERT_GT(rb.reader.TransferRoots(), 0);
    std::vector<TopoDS_Face> faces;
    for (TopExp_Explorer ex(rb.reader.OneShape(), TopAbs_FACE); ex.More(); ex.Next())
      faces.push_back(TopoDS::Face(ex.Current()));
    ASSERT_EQ(faces.size(), 1u);
    const TopoDS_Face& face = faces[0];
    EXPECT_TRUE(BRepCheck_Analyzer(face).IsValid());
    std::vector<TopoDS_Shape> wires;
    for (TopExp_Explorer w(face, TopAbs_WIRE); w.More(); w.Next()) wires.push_back(w.Current());
    EXPECT_EQ(int(wires.size()), c.wires);

    // The FACE statement: the surface, then per loop its CONS names; a
    // CONS names its CURVE after the surface.
    const auto ftok = trtest::vda_statement(vda, c.face);
    auto name_at = [&](const std::vector<std::string>& tok, std::size_t k) {
      std::string n = tok.at(k);
      n.erase(0, n.find_first_not_of(' '));
      n.erase(n.find_last_not_of(' ') + 1);
      return n;
    };
    const trtest::VdaSurf vs = trtest::vda_surf(vda, name_at(ftok, 0));
    std::size_t i = 1;
    const int loops = int(trtest::vda_num(ftok, i));
    ASSERT_EQ(loops, c.wires);
    double worst_edge = 0;
    std::vector<std::vector<std::array<double, 3>>> param_loops;
    for (int l = 0; l < loops; ++l) {
      const int m = int(trtest::vda_num(ftok, i));
      std::vector<std::array<double, 3>> loop;
      for (int k = 0; k < m; ++k, i += 3) {
        const std::string cons = name_at(ftok, i);
        const std::string curve = name_at(trtest::vda_statement(vda, cons), 1);
        for (const auto& p : trtest::vda_curve_points(vda, curve, 8)) {
          const TopoDS_Vertex v = BRepBuilderAPI_MakeVertex(gp_Pnt(p[0], p[1], p[2]));
          double d = 1e30;
          for (const auto& w : wires) {
            BRepExtrema_DistShapeShape dist(v, w);
            if (dist.IsDone()) d = std::fmin(d, dist.Value());
          }
          worst_edge = std::fmax(worst_edge, d);
        }
        // The parameter curves of a loop chained end to start, each
        // turned as it fits.
        auto uv = trtest::vda_cons_points(vda, cons, 64);
        if (!loop.empty()) {
          auto gap = [&](const std::array<double, 3>& q) {
            return std::hypot(q[0] - loop.back()[0], q[1] - loop.back()[1]);
          };
          if (gap(uv.back()) < gap(uv.front())) std::reverse(uv.begin(), uv.end());
        }
        loop.insert(loop.end(), uv.begin(), uv.end());
      }
      param_loops.push_back(loop);
    }
    std::printf("%s: VDA-FS curve points from the face's wires at most %g\n", c.face, worst_edge);
    EXPECT_LT(worst_edge, 2e-3);

    // The SURF's patches on the face's surface.
    const Handle(Geom_Surface) surf = BRep_Tool::Surface(face);
    double worst_surf = 0;
    for (const auto& pa : vs.patches)
      for (int gi = 0; gi <= 4; ++gi)
        for (int gj = 0; gj <= 4; ++gj) {
          const auto p = pa.at(gi / 4.0, gj / 4.0);
          GeomAPI_ProjectPointOnSurf proj(gp_Pnt(p[0], p[1], p[2]), surf);
          worst_surf = std::fmax(worst_surf, proj.NbPoints() > 0 ? proj.LowerDistance() : 1e30);
        }
    std::printf("%s: VDA-FS patch points from the face's surface at most %g\n", c.face, worst_surf);
    EXPECT_LT(worst_surf, 1e-3);

    GProp_GProps props;
    BRepGProp::SurfaceProperties(face, props);
    const double enclosed = trtest::vda_trimmed_area(vs, param_loops);
    std::printf("%s: face area %.6f, the VDA-FS surface inside its loops %.6f\n", c.face, props.Mass(),
                enclosed);
    EXPECT_NEAR(props.Mass(), enclosed, 1e-3 * enclosed);
  }
}
