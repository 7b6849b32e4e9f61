// The IGES reader on files laid out by hand and on files OpenCASCADE
// writes: the entities and cases the shared files do not carry.
#include <gtest/gtest.h>

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <GC_MakeArcOfEllipse.hxx>
#include <GC_MakeArcOfParabola.hxx>
#include <IGESControl_Controller.hxx>
#include <IGESControl_Writer.hxx>
#include <gp_Ax2.hxx>
#include <gp_GTrsf.hxx>
#include <gp_Elips.hxx>
#include <gp_Parab.hxx>
#include <IGESBasic_SingleParent.hxx>
#include <IGESGeom_Plane.hxx>

#include <cstring>

#include "base/messages.h"
#include "iges_fixture.h"
#include "iges_reference.h"
#include "kvtest.h"
#include "readers/iges/iges_import.h"
#include "readers/iges/iges_reader.h"
#include "readers/igesconv/iges_convert.h"
#include "readers/igesconv/iges_output.h"

namespace {

using iges_fixture::Entity;

// Writes TEXT as "fixture.igs" and imports it into the line file with
// FACTOR; the status.
int import_fixture(const std::string& text, float factor = 1.0f, int status = 0) {
  kvtest::write_file("fixture.igs", text);
  const std::string path = "fixture.igs";
  const int mode = 1;
  iges_import(mode, factor, status, path.c_str(), int(path.size()));
  return status;
}

std::vector<iges_ref::LinLine> lines_read() { return iges_ref::read_lin("kryd.lin"); }

void expect_points(const iges_ref::LinLine& l, const std::vector<gp_Pnt>& want, double tol = 1e-9) {
  ASSERT_EQ(l.pts.size(), want.size());
  for (std::size_t k = 0; k < want.size(); ++k) EXPECT_LE(l.pts[k].Distance(want[k]), tol) << "point " << k;
}

std::vector<std::string> WINDOW;
void window_line(const char* t) { WINDOW.emplace_back(t); }

bool has_message(const std::string& text) {
  for (const std::string& m : iges_run_messages())
    if (m.find(text) != std::string::npos) return true;
  return false;
}

IgesScratch SNAP;
void snapshot(const IgesScratch& s) { SNAP = s; }

}  // namespace

// A point under a matrix that points to a second matrix: the first is
// applied first, as OpenCASCADE places it too.
TEST(IgesFixtures, PointUnderTwoMatrixChain) {
  const std::vector<Entity> ents = {
      {124, "124,1.,0.,0.,0.,0.,1.,0.,5.,0.,0.,1.,0.;"},
      {124, "124,0.,-1.,0.,10.,1.,0.,0.,0.,0.,0.,1.,0.;", 0, iges_fixture::de(0)},
      {116, "116,1.,0.,0.;", 0, iges_fixture::de(1)}};
  const std::string text = iges_fixture::text(ents);
  ASSERT_EQ(import_fixture(text), 0);
  const auto lines = lines_read();
  ASSERT_EQ(lines.size(), 1u);
  expect_points(lines[0], {gp_Pnt(10, 6, 0)});
  // OpenCASCADE's matrices of the file, composed in the chain's order
  // (its reader itself places the point by the first matrix only).
  iges_ref::Occ occ("fixture.igs");
  ASSERT_TRUE(occ.ok);
  Handle(IGESData_IGESEntity) point = occ.model->Entity(3);
  ASSERT_TRUE(point->HasTransf() && point->Transf()->HasTransf());
  gp_XYZ p(1, 0, 0);
  point->Transf()->Value().Transforms(p);
  point->Transf()->Transf()->Value().Transforms(p);
  EXPECT_LE((p - gp_XYZ(10, 6, 0)).Modulus(), 1e-12);
}

// Copious data: pairs at a common height, triples, form 63 closed; points
// with vectors left out with a message, and forms that are not curves
// (13: with vectors) left out.
TEST(IgesFixtures, CopiousData) {
  const std::vector<Entity> ents = {{106, "106,1,3,5.,0.,0.,1.,0.,1.,1.;", 11},
                                    {106, "106,1,3,5.,0.,0.,1.,0.,1.,1.;", 63},
                                    {106, "106,2,2,0.,0.,0.,1.,2.,3.;", 12},
                                    {106, "106,3,2,0.,0.,0.,0.,0.,1.,1.,1.,1.,0.,0.,1.;", 1},
                                    {106, "106,2,2,0.,0.,0.,1.,2.,3.;", 13}};
  ASSERT_EQ(import_fixture(iges_fixture::text(ents)), 0);
  const auto lines = lines_read();
  ASSERT_EQ(lines.size(), 3u);
  expect_points(lines[0], {gp_Pnt(0, 0, 5), gp_Pnt(1, 0, 5), gp_Pnt(1, 1, 5)});
  expect_points(lines[1], {gp_Pnt(0, 0, 5), gp_Pnt(1, 0, 5), gp_Pnt(0, 0, 5)});
  expect_points(lines[2], {gp_Pnt(0, 0, 0), gp_Pnt(1, 2, 3)});
  EXPECT_TRUE(has_message("COPIOUS DATA TYPE 106 WITH IP=3 IGNORED"));
}

// A parametric spline of two cubic segments: five points a segment and
// the end point, on the cubics and on OpenCASCADE's curve.
TEST(IgesFixtures, ParametricSpline) {
  // Segment 1 on [0, 1]: x = s, y = s^2, z = 0; segment 2 on [1, 3]:
  // x = 1 + s, y = 1 + 2 s, z = s^3.
  const std::string p =
      "112,3,1,3,2,0.,1.,3.,0.,1.,0.,0.,0.,0.,1.,0.,0.,0.,0.,0.,1.,1.,0.,0.,1.,2.,0.,0.,0.,0.,0.,1.,"
      "3.,1.,0.,0.,5.,2.,0.,0.,8.,12.,6.,1.;";
  ASSERT_EQ(import_fixture(iges_fixture::text({{112, p}})), 0);
  const auto lines = lines_read();
  ASSERT_EQ(lines.size(), 1u);
  std::vector<gp_Pnt> want;
  for (int m = 0; m < 5; ++m) want.emplace_back(m / 5.0, (m / 5.0) * (m / 5.0), 0);
  for (int m = 0; m < 5; ++m) {
    const double s = 2.0 * m / 5;
    want.emplace_back(1 + s, 1 + 2 * s, s * s * s);
  }
  want.emplace_back(3, 5, 8);
  expect_points(lines[0], want, 1e-12);
  iges_ref::Occ occ("fixture.igs");
  occ.reader.TransferRoots();
  const auto edges = iges_ref::edges(occ.reader.OneShape());
  for (const gp_Pnt& q : lines[0].pts) {
    double d = 1e300;
    for (const auto& e : edges) d = std::min(d, iges_ref::edge_distance(e, q));
    EXPECT_LE(d, 1e-7);
  }
}

// A composite curve inside a composite curve: every line is output once,
// as OpenCASCADE's edges.
TEST(IgesFixtures, CompositeInsideComposite) {
  const int l1 = iges_fixture::de(0), l2 = iges_fixture::de(1), in = iges_fixture::de(2), l3 = iges_fixture::de(3);
  const std::vector<Entity> ents = {
      {110, "110,0.,0.,0.,1.,0.,0.;", 0, 0, "00010000"},
      {110, "110,1.,0.,0.,1.,1.,0.;", 0, 0, "00010000"},
      {102, "102,2," + std::to_string(l1) + "," + std::to_string(l2) + ";", 0, 0, "00010000"},
      {110, "110,1.,1.,0.,0.,1.,0.;", 0, 0, "00010000"},
      {102, "102,2," + std::to_string(in) + "," + std::to_string(l3) + ";"}};
  ASSERT_EQ(import_fixture(iges_fixture::text(ents)), 0);
  const auto lines = lines_read();
  ASSERT_EQ(lines.size(), 3u);
  expect_points(lines[0], {gp_Pnt(0, 0, 0), gp_Pnt(1, 0, 0)});
  expect_points(lines[1], {gp_Pnt(1, 0, 0), gp_Pnt(1, 1, 0)});
  expect_points(lines[2], {gp_Pnt(1, 1, 0), gp_Pnt(0, 1, 0)});
  iges_ref::Occ occ("fixture.igs");
  occ.reader.TransferRoots();
  EXPECT_EQ(iges_ref::edges(occ.reader.OneShape()).size(), 3u);
}

namespace {

// Writes the edge with OpenCASCADE's IGES writer and imports the file; the
// LINE records and OpenCASCADE's re-read edges.
void occ_written_conic(const TopoDS_Edge& edge, int type, int form) {
  IGESControl_Controller::Init();
  IGESControl_Writer w("MM", 0);
  ASSERT_TRUE(w.AddShape(edge));
  ASSERT_TRUE(w.Write("conic.igs"));
  iges_ref::Occ occ("conic.igs");
  bool found = false;
  for (int i = 1; i <= occ.model->NbEntities(); ++i)
    found |= occ.model->Entity(i)->TypeNumber() == type && occ.model->Entity(i)->FormNumber() == form;
  ASSERT_TRUE(found) << "OpenCASCADE wrote no " << type << " form " << form;
  int status = 0;
  const int mode = 1;
  const float factor = 1;
  iges_import(mode, factor, status, "conic.igs", 9);
  ASSERT_EQ(status, 0);
  const auto lines = lines_read();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].pts.size(), 31u);
  occ.reader.TransferRoots();
  const auto edges = iges_ref::edges(occ.reader.OneShape());
  ASSERT_EQ(edges.size(), 1u);
  for (const gp_Pnt& q : lines[0].pts) EXPECT_LE(iges_ref::edge_distance(edges[0], q), 1e-6 * 50);
  TopoDS_Vertex v0, v1;
  TopExp::Vertices(edges[0], v0, v1);
  EXPECT_LE(lines[0].pts.front().Distance(BRep_Tool::Pnt(v0)), 1e-6 * 50);
  EXPECT_LE(lines[0].pts.back().Distance(BRep_Tool::Pnt(v1)), 1e-6 * 50);
}

}  // namespace

// Conic arcs as OpenCASCADE writes them (a matrix places the conic).
TEST(IgesFixtures, OpenCascadeEllipseAndParabola) {
  const gp_Ax2 ax(gp_Pnt(3, -2, 7), gp_Dir(1, 1, 1), gp_Dir(1, -1, 0));
  Handle(Geom_TrimmedCurve) e = GC_MakeArcOfEllipse(gp_Elips(ax, 20, 8), 0.3, 2.5, true);
  {
    SCOPED_TRACE("ellipse");
    occ_written_conic(BRepBuilderAPI_MakeEdge(e), 104, 1);
  }
  Handle(Geom_TrimmedCurve) p = GC_MakeArcOfParabola(gp_Parab(ax, 4), -6, 9, true);
  {
    SCOPED_TRACE("parabola");
    occ_written_conic(BRepBuilderAPI_MakeEdge(p), 104, 3);
  }
}

// A curve on a surface whose model-space curve is a conic arc is output as
// that arc.
TEST(IgesFixtures, CurveOnSurfaceOverConic) {
  // x^2/16 + y^2/4 = 1: A = 1, C = 4, F = -16; from (4, 0) to (0, 2).
  const std::vector<Entity> ents = {{104, "104,1.,0.,4.,0.,0.,-16.,0.,4.,0.,0.,2.;", 1, 0, "00010500"},
                                    {142, "142,0,0,0," + std::to_string(iges_fixture::de(0)) + ",2;"}};
  ASSERT_EQ(import_fixture(iges_fixture::text(ents)), 0);
  const auto lines = lines_read();
  ASSERT_EQ(lines.size(), 1u);
  ASSERT_EQ(lines[0].pts.size(), 31u);
  for (const gp_Pnt& q : lines[0].pts) EXPECT_NEAR(q.X() * q.X() / 16 + q.Y() * q.Y() / 4, 1.0, 1e-9);
  EXPECT_LE(lines[0].pts.front().Distance(gp_Pnt(4, 0, 0)), 1e-12);
  EXPECT_LE(lines[0].pts.back().Distance(gp_Pnt(0, 2, 0)), 1e-12);
}

// A refused file, a file that cannot be read and a run stopped by bad
// records all end in failure, and the message window says why.
TEST(IgesFixtures, RefusedAndFailedRunsFail) {
  MSGSVC.add_msg_line = window_line;
  std::string binary = iges_fixture::text({{116, "116,1.,2.,3.;"}});
  binary[72] = 'B';
  WINDOW.clear();
  EXPECT_EQ(import_fixture(binary), -1);
  EXPECT_NE(std::find(WINDOW.begin(), WINDOW.end(), "IGES FILE IS A BINARY FILE"), WINDOW.end());

  WINDOW.clear();
  int status = 0;
  const int mode = 1;
  const float factor = 1;
  iges_import(mode, factor, status, "missing.igs", 11);
  EXPECT_EQ(status, -1);
  EXPECT_FALSE(WINDOW.empty());

  // 1001 parameter records whose directory pointer is not a number.
  std::string bad = iges_fixture::text({{116, "116,1.,2.,3.;"}});
  const std::size_t t = bad.rfind('\n', bad.size() - 2) + 1;
  std::string tail = bad.substr(t);
  bad.erase(t);
  for (int k = 0; k < 1001; ++k) {
    char b[96];
    std::snprintf(b, sizeof b, "%-64s %7s%c%7d\n", "116,1.,2.,3.;", "abc", 'P', 2 + k);
    bad += b;
  }
  bad += tail;
  WINDOW.clear();
  EXPECT_EQ(import_fixture(bad), -1);
  EXPECT_NE(std::find(WINDOW.begin(), WINDOW.end(), "TOO MANY BAD PARAMETER RECORDS"), WINDOW.end());
  reset_message_service();
}

// Seven-digit pointers, four-digit types and Hollerith text with
// delimiters in it are read whole.
TEST(IgesFixtures, LongPointersTypesAndHollerithText) {
  const int first = 1000001;
  auto de = [&](int i) { return std::to_string(iges_fixture::de(i, first)); };
  const std::vector<Entity> ents = {
      {110, "110,0.,0.,0.,1.,0.,0.;", 0, 0, "00010000"},
      {110, "110,1.,0.,0.,1.,1.,0.;", 0, 0, "00010000"},
      {102, "102,2," + de(0) + "," + de(1) + ";"},
      {124, "124,1.,0.,0.,0.,0.,1.,0.,0.,0.,0.,1.,7.;"},
      {116, "116,1.,2.,3.;", 0, iges_fixture::de(3, first)},
      {5001, "5001,1.;"},
      {406, "406,1,7HA,B;C D;", 15},
      {402, "402,1," + de(4) + ",0,1," + de(6) + ";", 7}};
  IGESSCRATCHTRACE = snapshot;
  ASSERT_EQ(import_fixture(iges_fixture::text(ents, 2, "MM", first)), 0);
  IGESSCRATCHTRACE = nullptr;
  EXPECT_EQ(SNAP.sc7[iges_fixture::de(0, first)].owner_type, 102);
  EXPECT_EQ(SNAP.sc7[iges_fixture::de(1, first)].owner_de, iges_fixture::de(2, first));
  EXPECT_EQ(iges_unsupported_types(), std::vector<int>{5001});
  const auto lines = lines_read();
  ASSERT_EQ(lines.size(), 3u);
  expect_points(lines[2], {gp_Pnt(1, 2, 10)});
  EXPECT_EQ(lines[2].part.substr(0, 8), "A,B;C D ");
  EXPECT_EQ(lines[0].part.substr(0, 8), "C000V000");
}

// The units of a run: a factor scales every coordinate, a negative one
// leaves them as the file holds them.
TEST(IgesFixtures, UnitFactorScalesOutput) {
  const std::string text = iges_fixture::text({{110, "110,1.,2.,3.,4.,5.,6.;"}}, 1, "IN");
  float f = 0;
  kvtest::write_file("fixture.igs", text);
  iges_unit_factor(f, "fixture.igs");
  EXPECT_FLOAT_EQ(f, 25.4f);
  ASSERT_EQ(import_fixture(text, 25.4f), 0);
  expect_points(lines_read()[0], {gp_Pnt(25.4, 50.8, 76.2), gp_Pnt(101.6, 127, 152.4)}, 1e-5);
  ASSERT_EQ(import_fixture(text, -25.4f), 0);
  expect_points(lines_read()[0], {gp_Pnt(1, 2, 3), gp_Pnt(4, 5, 6)});
}

// Global sections by hand: unit flags, unit names, delimiters and short
// sections.
TEST(IgesFixtures, GlobalSectionUnits) {
  auto g = [](const std::string& flag, const std::string& name) {
    return "1H,,1H;,4Htest,8Htest.igs,4Htest,4Htest,32,38,6,308,15,4Htest,1.," + flag + "," + name +
           ",1,0.01,15H20260101.000000,1.E-06,100.,4Htest,4Htest,11,0,15H20260101.000000;";
  };
  const struct {
    std::string text;
    float factor;
  } cases[] = {{g("2", "2HMM"), 1.0f},
               {g("1", "4HINCH"), 25.4f},
               {g("", "4HINCH"), 25.4f},
               {g("3", "2HMM"), 1.0f},
               {g("3", "4HINCH"), 25.4f},
               {g("3", "2HFT"), 304.8f},
               {g("3", "1HM"), 1000.0f},
               {g("3", "3HMIL"), 0.0254f},
               {g("3", "2HMI"), 1609000.0f},
               {g("3", "3HUIN"), 0.0000254f},
               {g("3", "2HXX"), 1.0f},
               {g("6", "1HM"), 1000.0f},
               {",, 4Htest , 8Htest.igs,4Htest,4Htest, 32, 38, 6, 308, 15, 4Htest, 1., 6 , 1HM, 1, 0.01, "
                "15H20260101.000000, 1.E-06, 100., 4Htest, 4Htest, 11, 0, 15H20260101.000000;",
                1000.0f},
               {"1H/,1H#,4Htest/8Htest.igs/4Htest/4Htest/32/38/6/308/15/4Htest/1./6/1HM/1/0.01/"
                "15H20260101.000000/1.E-06/100./4Htest/4Htest/11/0/15H20260101.000000#",
                1000.0f},
               {"1H,,1H;,4Htest,8Htest.igs,4Htest,4Htest,32,38,6,308,15,4Htest,1.,6,1HM,1,0.01,15H20260101.000000,"
                "1.E-06,100.;",
                1.0f},
               {"", 1.0f}};
  for (const auto& c : cases) {
    float f = 0;
    parse_iges_global(c.text.c_str(), f);
    EXPECT_FLOAT_EQ(f, c.factor) << c.text;
  }
}

namespace {

struct Handed {
  int space = -1;
  std::vector<std::vector<gp_Pnt>> loops;
};
Handed HANDED;

void record_loops(const char* routine, int) {
  if (std::strcmp(routine, "PROC144") != 0) return;
  HANDED = Handed{LOOPSPACE, {}};
  int first = 1;
  for (int b = 1; b <= LOOPDATA.nbnd; ++b) {
    HANDED.loops.emplace_back();
    for (int i = first; i <= LOOPDATA.bndlastpt[b]; ++i) HANDED.loops.back().emplace_back(CRVX[i], CRVY[i], CRVZ[i]);
    first = LOOPDATA.bndlastpt[b] + 1;
  }
}

std::string num(int v) { return std::to_string(v); }

}  // namespace

// A bounded surface whose first boundary has parameter-space curves and
// whose second has model-space curves only: every loop in model space.
TEST(IgesFixtures, BoundedSurfaceLoopsShareOneSpace) {
  const std::string dep = "00010000";
  using iges_fixture::de;
  const std::vector<Entity> ents = {
      {128,
       "128,1,1,1,1,0,0,1,0,0,0.,0.,1.,1.,0.,0.,1.,1.,1.,1.,1.,1.,0.,0.,5.,10.,0.,5.,0.,10.,5.,10.,10.,5.,0.,1.,0.,"
       "1.;",
       0, 0, dep},
      {106, "106,2,5,0.,0.,5.,10.,0.,5.,10.,10.,5.,0.,10.,5.,0.,0.,5.;", 12, 0, dep},
      {106, "106,1,5,0.,0.,0.,1.,0.,1.,1.,0.,1.,0.,0.;", 11, 0, dep},
      {106, "106,2,5,3.,3.,5.,7.,3.,5.,7.,7.,5.,3.,7.,5.,3.,3.,5.;", 12, 0, dep},
      {141, "141,1,0," + num(de(0)) + ",1," + num(de(1)) + ",1,1," + num(de(2)) + ";", 0, 0, dep},
      {141, "141,0,0," + num(de(0)) + ",1," + num(de(3)) + ",1,0;", 0, 0, dep},
      {143, "143,1," + num(de(0)) + ",2," + num(de(4)) + "," + num(de(5)) + ";"}};
  IGESCONVTRACE = record_loops;
  HANDED = Handed{};
  ASSERT_EQ(import_fixture(iges_fixture::text(ents)), 0);
  IGESCONVTRACE = nullptr;
  EXPECT_EQ(HANDED.space, 2);
  ASSERT_EQ(HANDED.loops.size(), 2u);
  for (const auto& l : HANDED.loops) {
    ASSERT_GE(l.size(), 5u);
    for (const gp_Pnt& p : l) EXPECT_DOUBLE_EQ(p.Z(), 5.0);
  }
  EXPECT_LE(HANDED.loops[0][2].Distance(gp_Pnt(10, 10, 5)), 1e-12);
}

// The joint and split tolerances of model-space loops are millimetres: the
// same boundary written in metres and in millimetres gives the same loop.
TEST(IgesFixtures, ModelLoopTolerancesInMillimetres) {
  const std::string dep = "00010000";
  using iges_fixture::de;
  auto loop_of = [&](double s, int unit_flag, const char* unit, float factor) {
    auto p = [&](double v) { return std::to_string(v * s); };
    const std::vector<Entity> ents = {
        {120, "120,0,0,0.,1.;", 0, 0, dep},
        {110, "110," + p(0) + "," + p(0) + ",0.," + p(100) + "," + p(0) + ",0.;", 0, 0, dep},
        {110, "110," + p(100) + "," + p(0.5) + ",0.," + p(0) + "," + p(50) + ",0.;", 0, 0, dep},
        {102, "102,2," + num(de(1)) + "," + num(de(2)) + ";", 0, 0, dep},
        {142, "142,0," + num(de(0)) + "," + num(de(1)) + "," + num(de(3)) + ",1;", 0, 0, dep},
        {144, "144," + num(de(0)) + ",1,0," + num(de(4)) + ";"}};
    IGESCONVTRACE = record_loops;
    HANDED = Handed{};
    EXPECT_EQ(import_fixture(iges_fixture::text(ents, unit_flag, unit), factor), 0);
    IGESCONVTRACE = nullptr;
    EXPECT_EQ(HANDED.space, 2);
    EXPECT_EQ(HANDED.loops.size(), 1u);
    return HANDED.loops.empty() ? std::vector<gp_Pnt>{} : HANDED.loops[0];
  };
  const std::vector<gp_Pnt> mm = loop_of(1, 2, "MM", 1.0f), m = loop_of(0.001, 6, "M", 1000.0f);
  // Two lines of 21 points and the point that bridges the 0.5 mm gap.
  EXPECT_EQ(mm.size(), 43u);
  ASSERT_EQ(m.size(), mm.size());
  for (std::size_t k = 0; k < mm.size(); ++k) EXPECT_LE(mm[k].Distance(gp_Pnt(m[k].XYZ() * 1000)), 1e-9);
}

// A plane trimmed by holes only is dropped and its boundaries become LINE
// records, scaled by the unit factor like every other line.
TEST(IgesFixtures, DroppedSurfaceLinesAreScaled) {
  const std::string dep = "00010000";
  using iges_fixture::de;
  const std::vector<Entity> ents = {{108, "108,0.,0.,1.,0.,0,0.,0.,0.,0.;", 0, 0, dep},
                                    {100, "100,0.,5.,5.,7.,5.,7.,5.;", 0, 0, dep},
                                    {142, "142,0," + num(de(0)) + "," + num(de(1)) + "," + num(de(1)) + ",1;", 0, 0, dep},
                                    {144, "144," + num(de(0)) + ",0,1,0," + num(de(2)) + ";"}};
  ASSERT_EQ(import_fixture(iges_fixture::text(ents, 1, "IN"), 25.4f), 0);
  const auto lines = lines_read();
  ASSERT_EQ(lines.size(), 1u);
  ASSERT_EQ(lines[0].pts.size(), 41u);
  for (const gp_Pnt& q : lines[0].pts) EXPECT_NEAR(q.Distance(gp_Pnt(127, 127, 0)), 50.8, 1e-5);
}

// A number split across two parameter lines is read whole, by the driver's
// own scan (a point) as by the curve readers (a line).
TEST(IgesFixtures, NumbersSplitAcrossLines) {
  const std::vector<Entity> ents = {{116, "116,1.,2.\n5,3.;"}, {110, "110,0.,0.,0.,1\n2.5,0.,0.;"}};
  ASSERT_EQ(import_fixture(iges_fixture::text(ents)), 0);
  const auto lines = lines_read();
  ASSERT_EQ(lines.size(), 2u);
  expect_points(lines[0], {gp_Pnt(1, 2.5, 3)});
  expect_points(lines[1], {gp_Pnt(0, 0, 0), gp_Pnt(12.5, 0, 0)});
}

// Directory and parameter sections by hand: a parameter record found under
// the sequence number its directory back pointer names, blank lines and
// lower-case "p" lines skipped, the null entity and an incomplete type
// dropped, and parts formed by level on request.
TEST(IgesFixtures, DirectoryAndParameterSections) {
  std::vector<Entity> ents = {{116, "116,1.,2.,3.;"}, {116, "116,4.,5.,6.;"}, {116, "116,7.,8.,9.;"}};
  ents[0].colour = 3, ents[0].level = 7;
  ents[1].colour = 4, ents[1].level = 7;
  ents[2].colour = 3, ents[2].level = 8;
  std::string text = iges_fixture::text(ents);
  // The second point's directory entry says parameter line 5; its line is
  // sequence number 2. Blank lines, a "p" line and a null entity in between.
  const std::size_t d3 = text.find("     116       2");
  ASSERT_NE(d3, std::string::npos);
  text.replace(d3, 16, "     116       5");
  auto card = [](const std::string& data, char section, int seq) {
    char b[96];
    std::snprintf(b, sizeof b, "%-72.72s%c%7d\n", data.c_str(), section, seq);
    return std::string(b);
  };
  char d[80];
  std::snprintf(d, sizeof d, "%8d%8d", 0, 9);
  const std::string null_entity = card(d, 'D', 21) + card("       0", 'D', 22);
  std::snprintf(d, sizeof d, "%8s%8d", "", 9);
  const std::string incomplete = card(d, 'D', 23) + card("     116", 'D', 24);
  const std::size_t p1 = text.find("116,1.,2.,3.;");
  text.insert(p1, null_entity + incomplete + std::string(80, ' ') + "\n" + card("", 'p', 9));
  IGESSCRATCHTRACE = snapshot;
  ASSERT_EQ(import_fixture(text), 0);
  IGESSCRATCHTRACE = nullptr;
  EXPECT_EQ(SNAP.sc5[3].prec, 2);
  EXPECT_EQ(SNAP.sc2[2].de, 3);
  EXPECT_EQ(SNAP.sc5.size(), 3u);
  auto lines = lines_read();
  ASSERT_EQ(lines.size(), 3u);
  expect_points(lines[1], {gp_Pnt(4, 5, 6)});
  EXPECT_EQ(lines[0].part.substr(0, 8), "C003V000");
  EXPECT_EQ(lines[1].part.substr(0, 8), "C004V000");
  // By level: the first two points share a part.
  ASSERT_EQ(import_fixture(text, 1.0f, 1), 0);
  lines = lines_read();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].part.substr(0, 8), "C007V000");
  EXPECT_EQ(lines[1].part.substr(0, 8), "C007V000");
  EXPECT_EQ(lines[2].part.substr(0, 8), "C008V000");
}

// The SURF header of the line file, column by column.
TEST(IgesFixtures, SurfaceHeaderText) {
  OUTMODE = 1;
  int st = 0;
  OPENLIN(st);
  ASSERT_EQ(st, 0);
  SURFHDR(3, 1, 1, 1, 0, 3, 4, 3, 3, 1);
  CLOSELIN();
  EXPECT_EQ(kvtest::read_file("kryd.lin"),
            "KRYD DATA (LARGE FORMAT)\nSURF      3\n    1    1    1     0\n    3    4    3    3    1\n");
}

// A matrix that names itself as its own matrix is applied once; composite
// curves that own each other end the owner walks.
TEST(IgesFixtures, CyclesOfMatricesAndOwners) {
  using iges_fixture::de;
  std::vector<Entity> ents = {{124, "124,1.,0.,0.,0.,0.,1.,0.,5.,0.,0.,1.,0.;", 0, de(0)},
                              {116, "116,1.,0.,0.;", 0, de(0)},
                              {110, "110,0.,0.,0.,1.,0.,0.;", 0, de(0), "00010000"},
                              {102, "102,2," + num(de(2)) + "," + num(de(4)) + ";", 0, de(0), "00010000"},
                              {102, "102,1," + num(de(3)) + ";", 0, de(0), "00010000"}};
  ASSERT_EQ(import_fixture(iges_fixture::text(ents)), 0);
  const auto lines = lines_read();
  ASSERT_EQ(lines.size(), 2u);
  expect_points(lines[0], {gp_Pnt(1, 5, 0)});
  // The line under its own matrix, then the owner walk reads each status
  // record once (the line's, both composites') and stops where it comes
  // back: three owner matrices.
  expect_points(lines[1], {gp_Pnt(0, 20, 0), gp_Pnt(1, 20, 0)});
}

// Subfigures: an instance of scale 2 whose definition holds a line and a
// nested instance (scale 2, its own translation) of a second definition.
// Each line lies where the instances place it, worked out by hand (scale
// first, then translation, then the instance's matrix, inside the frame of
// the enclosing instance); a definition placed twice comes out twice.
TEST(IgesFixtures, SubfigureInstancesPlaceTheirMembers) {
  struct Case {
    std::vector<Entity> ents;
    std::size_t lines;
    std::vector<std::pair<gp_Pnt, gp_Pnt>> ends;
  };
  const std::vector<Case> cases = {
      {{{110, "110,0.,0.,0.,1.,0.,0.;", 0, 0, "00010000"},
        {308, "308,0,4HBASE,1,1;", 0, 0, "00010200"},
        {408, "408,3,10.,0.,0.,2.;", 0, 0, "00010000"},
        {110, "110,0.,0.,0.,0.,1.,0.;", 0, 0, "00010000"},
        {308, "308,1,5HOUTER,2,7,5;", 0, 0, "00010200"},
        {408, "408,9,0.,5.,0.,2.;"}},
       2,
       {{gp_Pnt(0, 5, 0), gp_Pnt(0, 7, 0)}, {gp_Pnt(20, 5, 0), gp_Pnt(24, 5, 0)}}},
      // Two instances of one definition, the second under a matrix.
      {{{110, "110,1.,1.,0.,2.,1.,0.;", 0, 0, "00010000"},
        {308, "308,0,1HA,1,1;", 0, 0, "00010200"},
        {408, "408,3,1.,2.,3.;"},
        {124, "124,0.,-1.,0.,0.,1.,0.,0.,0.,0.,0.,1.,0.;"},
        {408, "408,3,0.,0.,0.,3.;", 0, iges_fixture::de(3)}},
       2,
       {{gp_Pnt(2, 3, 3), gp_Pnt(3, 3, 3)}, {gp_Pnt(-3, 3, 0), gp_Pnt(-3, 6, 0)}}}};
  for (const Case& c : cases) {
    ASSERT_EQ(import_fixture(iges_fixture::text(c.ents)), 0);
    const auto lines = lines_read();
    ASSERT_EQ(lines.size(), c.lines);
    for (const auto& [a, b] : c.ends) {
      bool found = false;
      for (const auto& l : lines)
        found = found || (l.pts.front().Distance(a) < 1e-9 && l.pts.back().Distance(b) < 1e-9);
      EXPECT_TRUE(found) << a.X() << " " << a.Y() << " " << a.Z();
    }
    // OpenCASCADE reads the same instances and definitions.
    iges_ref::Occ occ("fixture.igs");
    ASSERT_TRUE(occ.ok);
    int instances = 0;
    for (int i = 1; i <= occ.model->NbEntities(); ++i)
      instances += occ.model->Entity(i)->TypeNumber() == 408 ? 1 : 0;
    EXPECT_EQ(instances, std::count_if(c.ents.begin(), c.ents.end(), [](const Entity& e) { return e.type == 408; }));
  }
}

// A plane with holes (402 form 9): the outer boundary is the parent plane's
// bounding curve, the holes those of the child planes OpenCASCADE reads
// for the same instance; a child that is not a plane is left out. Records
// short of their children, or with two parents, are refused.
namespace {
std::vector<int> BOUNDARY;
void boundary_seen(const char* routine, int) {
  if (std::strcmp(routine, "PLANEBDYCRV") == 0) BOUNDARY = PLANEBDY, BOUNDARY.resize(std::size_t(PLANEN2) + 1);
}
}  // namespace

TEST(IgesFixtures, PlaneWithHolesTakesTheChildPlanesBoundaries) {
  std::vector<Entity> ents = {{100, "100,0.,0.,0.,5.,0.,5.,0.;", 0, 0, "00010000"},
                              {108, "108,0.,0.,1.,0.,1,0.,0.,0.,0.;", 1, 0, "00010000"},
                              {100, "100,0.,2.,0.,3.,0.,3.,0.;", 0, 0, "00010000"},
                              {108, "108,0.,0.,1.,0.,5,0.,0.,0.,0.;", -1, 0, "00010000"},
                              {100, "100,0.,-2.,0.,-1.,0.,-1.,0.;", 0, 0, "00010000"},
                              {108, "108,0.,0.,1.,0.,9,0.,0.,0.,0.;", -1, 0, "00010000"},
                              {110, "110,0.,0.,0.,1.,0.,0.;", 0, 0, "00010000"},
                              {402, "402,1,3,3,7,11,13;", 9}};
  IGESCONVTRACE = boundary_seen;
  BOUNDARY.clear();
  ASSERT_EQ(import_fixture(iges_fixture::text(ents)), 0);
  EXPECT_EQ(BOUNDARY, (std::vector<int>{1, 5, 9}));
  // OpenCASCADE: the parent's and the plane children's bounding curves.
  iges_ref::Occ occ("fixture.igs");
  ASSERT_TRUE(occ.ok);
  Handle(IGESBasic_SingleParent) sp = Handle(IGESBasic_SingleParent)::DownCast(occ.model->Entity(8));
  ASSERT_FALSE(sp.IsNull());
  std::vector<int> want = {
      occ.dnum(Handle(IGESGeom_Plane)::DownCast(sp->SingleParent())->BoundingCurve())};
  for (int i = 1; i <= sp->NbChildren(); ++i) {
    Handle(IGESGeom_Plane) pl = Handle(IGESGeom_Plane)::DownCast(sp->Child(i));
    if (!pl.IsNull()) want.push_back(occ.dnum(pl->BoundingCurve()));
  }
  EXPECT_EQ(BOUNDARY, want);

  for (const std::string& bad : {std::string("402,1,3,3,7,11;"), std::string("402,2,1,3,7;")}) {
    ents.back().params = bad;
    BOUNDARY.clear();
    ASSERT_EQ(import_fixture(iges_fixture::text(ents)), 0);
    EXPECT_TRUE(BOUNDARY.empty()) << bad;
    EXPECT_TRUE(has_message("READING ERROR ON P RECORD")) << bad;
  }
  IGESCONVTRACE = nullptr;
}
