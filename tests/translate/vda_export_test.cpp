// VDA-FS export: the line layout and records worked out by hand, and the
// faces of real IGES files written, read back by the VDA-FS reader and
// compared with OpenCASCADE's evaluation of the surfaces as exported.
#include <gtest/gtest.h>

#include <Geom_BSplineSurface.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <GeomConvert.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <Geom_SphericalSurface.hxx>
#include <gp_Ax3.hxx>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "geometry/iges_faces.h"
#include "geometry/pool_surface.h"
#include "kvtest.h"
#include "occ_surface.h"
#include "translate_fixture.h"

using namespace trtest;
namespace fs = std::filesystem;

namespace {

std::vector<std::string> lines_of(const std::string& path) {
  std::vector<std::string> out;
  std::istringstream in(kvtest::read_file(path));
  std::string line;
  while (std::getline(in, line)) out.push_back(line);
  return out;
}

// Every line 80 columns, column 72 blank, sequence numbers 10, 20, ... in
// columns 73 to 80.
void expect_layout(const std::vector<std::string>& lines) {
  for (std::size_t k = 0; k < lines.size(); ++k) {
    ASSERT_EQ(lines[k].size(), 80u) << k << ": " << lines[k];
    EXPECT_EQ(lines[k][71], ' ') << lines[k];
    char seq[16];
    std::snprintf(seq, sizeof seq, "%08d", int(10 * (k + 1)));
    EXPECT_EQ(lines[k].substr(72), seq) << lines[k];
  }
}

std::string text(const std::string& line) {
  std::string t = line.substr(0, 72);
  while (!t.empty() && t.back() == ' ') t.pop_back();
  return t;
}

// The numbers of the statement of entity `name` (from its "/" on, columns
// 1 to 72 of its lines joined, split at commas).
std::vector<double> statement_values(const std::vector<std::string>& lines, const std::string& name) {
  std::string joined;
  bool inside = false;
  for (const std::string& l : lines) {
    std::string t = l.substr(0, 72);
    const auto eq = t.find('=');
    if (eq != std::string::npos && t[0] != ' ') {
      if (inside) break;
      std::string n = t.substr(0, eq);
      n.erase(n.find_last_not_of(' ') + 1);
      if (n != name) continue;
      inside = true;
      t = t.substr(t.find('/') + 1);
    }
    if (inside) joined += t;
  }
  std::vector<double> out;
  std::stringstream ss(joined);
  std::string tok;
  while (std::getline(ss, tok, ','))
    if (tok.find_first_not_of(' ') != std::string::npos) out.push_back(std::strtod(tok.c_str(), nullptr));
  return out;
}

// The largest distance between the patches of SURF `name`, evaluated from
// their power series on a 4 x 4 grid each, and the surface at the same
// parameters (the breakpoints moved to start at the surface's own start).
double patch_error(const std::vector<std::string>& lines, const std::string& name, const Handle(Geom_BSplineSurface)& s) {
  const std::vector<double> v = statement_values(lines, name);
  std::size_t i = 0;
  const int nps = int(v[i++]), npt = int(v[i++]);
  std::vector<double> bs(v.begin() + 2, v.begin() + 3 + nps), bt(v.begin() + 3 + nps, v.begin() + 4 + nps + npt);
  i = 4 + std::size_t(nps + npt);
  double u0, u1, v0, v1;
  s->Bounds(u0, u1, v0, v1);
  double worst = 0;
  for (int pt = 0; pt < npt; ++pt)
    for (int ps = 0; ps < nps; ++ps) {
      const int k = int(v[i++]), l = int(v[i++]);
      const double* a = &v[i];
      i += 3 * std::size_t(k * l);
      for (int gi = 0; gi <= 3; ++gi)
        for (int gj = 0; gj <= 3; ++gj) {
          const double sg = gi / 3.0, tg = gj / 3.0;
          double p[3] = {0, 0, 0};
          for (int d = 0; d < 3; ++d)
            for (int b = 0; b < l; ++b)
              for (int c = 0; c < k; ++c) p[d] += a[d * k * l + b * k + c] * std::pow(sg, c) * std::pow(tg, b);
          const double u = u0 + bs[std::size_t(ps)] - bs[0] + sg * (bs[std::size_t(ps) + 1] - bs[std::size_t(ps)]);
          const double w = v0 + bt[std::size_t(pt)] - bt[0] + tg * (bt[std::size_t(pt) + 1] - bt[std::size_t(pt)]);
          worst = std::max(worst, s->Value(u, w).Distance(gp_Pnt(p[0], p[1], p[2])));
        }
    }
  return worst;
}

class VdaExport : public ::testing::Test {
 protected:
  void SetUp() override { reset_model(); }
  std::string path = kvtest::work_dir() + "/out.vda";
  int export_file() {
    set_path(path);
    int code = 19;
    FMGR(code);
    return code;
  }
  int import_file() {
    reset_model();
    set_path(path);
    int code = 20;
    FMGR(code);
    return code;
  }
  void add_line(int part, const std::vector<std::array<float, 3>>& pts) {
    for (const auto& p : pts) {
      ++NLPT;
      for (int k = 0; k < 3; ++k) LINEXYZ[NLPT][k] = p[k];
    }
    ++NLINE;
    LINEID[NLINE] = ++MAXLID;
    LINEPK[NLINE] = NLPT * 1000 + part;
  }
  void add_parts(int n) {
    NPART = MAXPID = n;
    for (int p = 1; p <= n; ++p) PARTON[p] = 1;
  }
};

TEST_F(VdaExport, EmptyModelGivesHeaderAndEndRecord) {
  ASSERT_EQ(export_file(), 19);
  const auto lines = lines_of(path);
  ASSERT_EQ(lines.size(), 29u);
  expect_layout(lines);
  EXPECT_EQ(text(lines[0]), "VDA00001 = HEADER  / 20");
  EXPECT_EQ(text(lines[1]), std::string(71, '*'));
  EXPECT_EQ(text(lines[2]), "VDAFS VERSION       : 2.0");
  EXPECT_EQ(text(lines[20]), std::string(71, '*'));
  EXPECT_EQ(text(lines[21]), "$$" + std::string(69, '*'));
  EXPECT_EQ(lines[23].rfind("$$           KESTROVA 5.6    ", 0), 0u) << lines[23];
  EXPECT_EQ(lines[28], "VDA00001 = END" + std::string(58, ' ') + "00000290");
  EXPECT_TRUE(shown(100229));
  EXPECT_EQ(text_of(100242), "0");
}

TEST_F(VdaExport, PointsAndCurvesOfTheLineTable) {
  add_parts(2);
  add_line(1, {{1, 2, 3}});                             // a point
  add_line(1, {{0, 0, 0}, {3, 4, 0}});                  // one segment, length 5
  add_line(1, {{5, 5, 5}, {5, 5, 5.0000000001f}});     // no distinct points: nothing
  add_line(2, {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 2, 0}});  // a repeated point dropped
  ASSERT_EQ(export_file(), 19);
  auto lines = lines_of(path);
  expect_layout(lines);
  lines.erase(lines.begin(), lines.begin() + 28);
  const std::vector<std::string> want = {
      "P1         = POINT/  1.0000000E+000,  2.0000000E+000,  3.0000000E+000",
      "CUR1       = CURVE/      1,",
      "              0.000000000E+000,  5.000000000E+000,",
      "       2,     0.000000000E+000,  3.000000000E+000,  0.000000000E+000,",
      "              4.000000000E+000,  0.000000000E+000,  0.000000000E+000",
      "CUR2       = CURVE/      2,",
      "              0.000000000E+000,  1.000000000E+000,  3.000000000E+000,",
      "       2,     0.000000000E+000,  1.000000000E+000,  0.000000000E+000,",
      "              0.000000000E+000,  0.000000000E+000,  0.000000000E+000,",
      "       2,     1.000000000E+000,  0.000000000E+000,  0.000000000E+000,",
      "              2.000000000E+000,  0.000000000E+000,  0.000000000E+000",
      "VDA00001 = END",
  };
  ASSERT_EQ(lines.size(), want.size());
  for (std::size_t k = 0; k < want.size(); ++k) EXPECT_EQ(text(lines[k]), want[k]) << k;
  EXPECT_EQ(text_of(100242), "1");
  EXPECT_EQ(text_of(100243), "2");

  // Only the parts turned on: the curve of part 2 alone, numbered 1.
  PARTON[1] = 0;
  g_msgs.clear();
  g_answers = {1};
  ASSERT_EQ(export_file(), 19);
  lines = lines_of(path);
  EXPECT_EQ(text(lines[28]), "CUR1       = CURVE/      2,");
  EXPECT_EQ(text_of(100242), "0");
  EXPECT_EQ(text_of(100243), "1");

  // Read back: the point, the two curves (and the parts' lines).
  PARTON[1] = 1;
  ASSERT_EQ(export_file(), 19);
  ASSERT_EQ(import_file(), 20);
  EXPECT_EQ(NLINE, 3);
}

TEST_F(VdaExport, BilinearSurfaceAndShiftedKnots) {
  add_parts(1);
  pool_surface::put(pool_surface::bilinear());
  pool_surface::Spec wide = pool_surface::bilinear({0, 0, 100, 100});
  wide.kv = {0, 0, 10, 10};
  wide.range[1] = 100, wide.range[3] = 10;
  pool_surface::put(wide);
  ASSERT_EQ(export_file(), 19);
  auto lines = lines_of(path);
  expect_layout(lines);
  lines.erase(lines.begin(), lines.begin() + 28);
  const std::vector<std::string> want = {
      "SUR1       = SURF /     1,     1,",
      "              0.000000000E+000,  1.000000000E+000,  0.000000000E+000,",
      "              1.000000000E+000,",
      "   2,   2,    0.000000000E+000,  1.000000000E+000,  0.000000000E+000,",
      "              0.000000000E+000,  0.000000000E+000,  0.000000000E+000,",
      "              1.000000000E+000,  0.000000000E+000,  0.000000000E+000,",
      "              0.000000000E+000,  0.000000000E+000,  0.000000000E+000,",
      "SUR2       = SURF /     1,     1,",
      "-5.000000000E+001,  5.000000000E+001,  0.000000000E+000,",
  };
  for (std::size_t k = 0; k < 8; ++k) EXPECT_EQ(text(lines[k]), want[k]) << k;
  EXPECT_EQ(text(lines[8]), std::string(13, ' ') + want[8]) << "u from -50 to 50, v from 0 to 10";
  EXPECT_EQ(lines.size(), 7u + 7u + 1u) << "no trimming records";
  EXPECT_EQ(text_of(100217), "2");
  EXPECT_EQ(text_of(100222), "0");
}

// One or five loops with the parameter-loop flag; three loop entries; a
// cut range without parameter loops: the FACE bounds and messages.
TEST_F(VdaExport, TrimmingRecordsOfTheLoopCases) {
  add_parts(1);
  using pool_surface::square;
  pool_surface::Spec a = pool_surface::bilinear();
  a.loops = {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}}, square(0, 1, 0, 1)};
  a.loop_flag = 1;
  pool_surface::put(a);
  pool_surface::Spec b = pool_surface::bilinear();
  b.loops = {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 0}},
             {{0.2f, 0.2f, 0}, {0.4f, 0.2f, 0}, {0.4f, 0.4f, 0}, {0.2f, 0.2f, 0}},
             {{0.2f, 0.2f, 0}, {0.4f, 0.2f, 0}, {0.4f, 0.4f, 0}, {0.2f, 0.2f, 0}}};
  b.loop_flag = 1;
  pool_surface::put(b);
  pool_surface::Spec c = pool_surface::bilinear();
  c.range[1] = 0.5f;
  c.loops = {{{0, 0, 0}, {0.5f, 0, 0}, {0.5f, 1, 0}, {0, 1, 0}, {0, 0, 0}}};
  pool_surface::put(c);
  ASSERT_EQ(export_file(), 19);
  const auto lines = lines_of(path);
  expect_layout(lines);
  std::vector<std::string> faces;
  for (std::size_t k = 0; k < lines.size(); ++k)
    if (lines[k].rfind("FAC", 0) == 0) faces.push_back(text(lines[k]));
  ASSERT_EQ(faces.size(), 3u);
  EXPECT_EQ(faces[0], "FAC1       = FACE/SUR1    ,     1,");
  EXPECT_EQ(faces[1], "FAC2       = FACE/SUR2    ,     2,") << "three entries: two boundaries";
  EXPECT_EQ(faces[2], "FAC3       = FACE/SUR3    ,     1,");
  EXPECT_TRUE(shown(100212));
  EXPECT_EQ(text_of(100221), "4");
  // The rectangle of the cut range: (0, 0) to (0.5, 1), perimeter 3.
  std::string all;
  for (const auto& l : lines) all += text(l) + "\n";
  EXPECT_NE(all.find("CON4       = CONS/SUR3     ,  CUR4     ,"), std::string::npos) << all;
  EXPECT_NE(all.find("     1, CON4     ,  0.000000000E+000,  3.000000000E+000,"), std::string::npos);

  // The reader takes every face back with its boundaries.
  ASSERT_EQ(import_file(), 20);
  ASSERT_EQ(NSURF, 3);
  EXPECT_EQ(SURFREC[1][6], 2);
  EXPECT_EQ(SURFREC[2][6], 4);
  EXPECT_EQ(SURFREC[3][6], 2);
}

// A loop without two distinct points bounds nothing: it is left out of the
// face, and no CONS names a curve that was not written.
TEST_F(VdaExport, DegenerateLoopIsLeftOutOfTheFace) {
  add_parts(1);
  pool_surface::Spec a = pool_surface::bilinear();
  a.loops = {{{0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}}, pool_surface::square(0, 1, 0, 1)};
  a.loop_flag = 1;
  pool_surface::put(a);
  ASSERT_EQ(export_file(), 19);
  const std::string all = kvtest::read_file(path);
  EXPECT_NE(all.find("FAC1       = FACE/SUR1    ,     0,"), std::string::npos) << all;
  EXPECT_EQ(all.find("CONS/"), std::string::npos);
  EXPECT_EQ(all.find("CURVE/"), std::string::npos);
}

TEST_F(VdaExport, FailuresEndTheExportWithoutEndRecord) {
  add_parts(1);
  pool_surface::Spec c = pool_surface::bilinear();
  c.range[1] = 0.5f;  // cut, but two loops and no parameter loops
  c.loops = {pool_surface::square(0, 0.5f, 0, 1), pool_surface::square(0, 0.5f, 0, 1)};
  pool_surface::put(c);
  EXPECT_EQ(export_file(), -1);
  EXPECT_TRUE(shown(100214));
  const auto lines = lines_of(path);
  EXPECT_EQ(lines[28].rfind("SUR1", 0), 0u) << "the surface statement is written";
  EXPECT_EQ(lines.back().rfind("VDA00001 = END", 0), std::string::npos) << "no end record";

  reset_model();
  path = kvtest::work_dir() + "/no/such/folder/out.vda";
  EXPECT_EQ(export_file(), -1);
  EXPECT_TRUE(shown(100178));
}

// Faces of real IGES files (trimmed, some rational): written, then read
// back; each surface read back matches the exported one evaluated by
// OpenCASCADE (non-rational ones to the printed digits, converted rational
// ones to the interpolation), and every loop point lies on its surface.
TEST_F(VdaExport, IgesFacesComeBackFromTheFileAsExported) {
  const std::string data = kvtest::shared_data_dir();
  if (!fs::exists(data + "/iges")) GTEST_SKIP() << "no ../shared/data beside the clone";
  add_parts(8);
  std::vector<iges_faces::Face> faces;
  for (int fi : {4, 5, 3}) {
    auto f = iges_faces::load_file(data, fi);
    faces.insert(faces.end(), f.begin(), f.end());
  }
  ASSERT_FALSE(faces.empty());
  int rational = 0;
  for (const auto& f : faces) rational += f.occ->IsURational() || f.occ->IsVRational();
  ASSERT_EQ(export_file(), 19);
  expect_layout(lines_of(path));
  EXPECT_EQ(text_of(100217), std::to_string(faces.size()));
  EXPECT_EQ(text_of(100218), std::to_string(rational));
  EXPECT_EQ(text_of(100222), std::to_string(faces.size()));
  // Every non-rational face's patches, straight from the file, against
  // OpenCASCADE.
  const auto lines = lines_of(path);
  for (std::size_t k = 0; k < faces.size(); ++k) {
    const auto& s = faces[k].occ;
    if (s->IsURational() || s->IsVRational()) continue;
    double size = 0;
    for (int i = 1; i <= s->NbUPoles(); ++i)
      for (int j = 1; j <= s->NbVPoles(); ++j) size = std::max(size, s->Pole(i, j).XYZ().Modulus());
    EXPECT_LT(patch_error(lines, "SUR" + std::to_string(k + 1), s), 2e-6 * std::max(1.0, size)) << "face " << k;
  }
  ASSERT_EQ(import_file(), 20);
  ASSERT_EQ(NSURF, int(faces.size()));
  for (std::size_t k = 0; k < faces.size(); ++k) {
    const auto& orig = faces[k].occ;
    const Handle(Geom_BSplineSurface) back = occ_surface(int(k) + 1);
    double ou0, ou1, ov0, ov1, bu0, bu1, bv0, bv1;
    orig->Bounds(ou0, ou1, ov0, ov1);
    back->Bounds(bu0, bu1, bv0, bv1);
    const bool rat = orig->IsURational() || orig->IsVRational();
    double size = 0;
    for (int i = 1; i <= orig->NbUPoles(); ++i)
      for (int j = 1; j <= orig->NbVPoles(); ++j) size = std::max(size, orig->Pole(i, j).XYZ().Modulus());
    double worst = 0;
    for (int a = 0; a <= 8; ++a)
      for (int b = 0; b <= 8; ++b) {
        const double su = a / 8.0, sv = b / 8.0;
        const gp_Pnt q = back->Value(bu0 + su * (bu1 - bu0), bv0 + sv * (bv1 - bv0));
        if (!rat) {
          const gp_Pnt p = orig->Value(ou0 + su * (ou1 - ou0), ov0 + sv * (ov1 - ov0));
          worst = std::max(worst, p.Distance(q));
        } else {
          GeomAPI_ProjectPointOnSurf proj(q, orig);
          if (proj.NbPoints() > 0) worst = std::max(worst, proj.LowerDistance());
        }
      }
    // Control points are single precision in the store: 2e-6 of the size
    // for the digits. A rational face is replaced by a bicubic through
    // degree + 2 samples a knot span (a quarter circle on four points
    // keeps within 2e-3 of its radius).
    EXPECT_LT(worst, (rat ? 2e-3 : 2e-6) * std::max(1.0, size)) << "face " << k << (rat ? " (rational)" : "");
    // Loops: as many boundaries as the face has wires, each point on the
    // surface read back.
    const int* rec = SURFREC[k + 1];
    EXPECT_EQ(rec[6], 2 * int(faces[k].loops.size())) << "face " << k;
    double off = 0;
    for (int e = rec[7]; e < rec[7] + rec[6] / 2; ++e) {
      const int first = e > 1 ? SLOOP.v[e - 1] + 1 : 1;
      for (int i = first; i <= SLOOP.v[e]; ++i) {
        GeomAPI_ProjectPointOnSurf proj(gp_Pnt(SLPXYZ.v[i][0], SLPXYZ.v[i][1], SLPXYZ.v[i][2]), back);
        if (proj.NbPoints() > 0) off = std::max(off, proj.LowerDistance());
      }
    }
    EXPECT_LT(off, 1e-3 * std::max(1.0, size)) << "face " << k;
  }
}

// A rational octant of a sphere has a pole: all points of one edge
// coincide (at the origin, exactly). Converted with the pole as a column
// and, parameters exchanged, as a row: every point read back lies on the
// sphere within the interpolation's reach (four samples over the quarter
// circle). Stored with the parameter-loop flag but no loops, each gets a
// FACE without boundaries.
TEST_F(VdaExport, RationalSurfaceWithAPoleConverts) {
  add_parts(1);
  Handle(Geom_SphericalSurface) sphere = new Geom_SphericalSurface(gp_Ax3(gp_Pnt(0, 0, -50), gp::DZ()), 50.0);
  Handle(Geom_RectangularTrimmedSurface) octant = new Geom_RectangularTrimmedSurface(sphere, 0, M_PI / 2, 0, M_PI / 2);
  Handle(Geom_BSplineSurface) a = GeomConvert::SurfaceToBSplineSurface(octant);
  Handle(Geom_BSplineSurface) b = Handle(Geom_BSplineSurface)::DownCast(a->Copy());
  b->ExchangeUV();
  ASSERT_TRUE(a->IsURational() || a->IsVRational());
  iges_faces::store_face(a, {}, 1);
  iges_faces::store_face(b, {}, 1);
  ASSERT_EQ(export_file(), 19);
  EXPECT_EQ(text_of(100218), "2");
  const std::string text = kvtest::read_file(path);
  EXPECT_NE(text.find("FAC2       = FACE/SUR2    ,     0,"), std::string::npos);
  ASSERT_EQ(import_file(), 20);
  ASSERT_EQ(NSURF, 2);
  for (int k = 1; k <= 2; ++k) {
    const Handle(Geom_BSplineSurface) back = occ_surface(k);
    double u0, u1, v0, v1;
    back->Bounds(u0, u1, v0, v1);
    double worst = 0;
    std::vector<double> corner(3, 1e30);  // nearest approach to the octant's corners
    const gp_Pnt corners[3] = {gp_Pnt(0, 0, 0), gp_Pnt(50, 0, -50), gp_Pnt(0, 50, -50)};
    for (int i = 0; i <= 10; ++i)
      for (int j = 0; j <= 10; ++j) {
        const gp_Pnt q = back->Value(u0 + (u1 - u0) * i / 10, v0 + (v1 - v0) * j / 10);
        worst = std::max(worst, std::fabs(q.Distance(gp_Pnt(0, 0, -50)) - 50.0));
        for (int c = 0; c < 3; ++c) corner[std::size_t(c)] = std::min(corner[std::size_t(c)], q.Distance(corners[c]));
      }
    EXPECT_LT(worst, 5e-3 * 50) << "surface " << k;
    for (int c = 0; c < 3; ++c) EXPECT_LT(corner[std::size_t(c)], 1e-3) << "surface " << k << " reaches corner " << c;
  }
}

// A knot span shorter than 0.001 gives neither a breakpoint nor a patch.
TEST_F(VdaExport, ShortKnotSpansAreLeftOut) {
  add_parts(1);
  pool_surface::put(pool_surface::bilinear({0, 0, 0.5f, 0.5005f, 1, 1}));
  ASSERT_EQ(export_file(), 19);
  const auto lines = lines_of(path);
  EXPECT_EQ(text(lines[28]), "SUR1       = SURF /     2,     1,");
  EXPECT_EQ(text(lines[29]), "              0.000000000E+000,  5.000000000E-001,  1.000000000E+000,");
  std::size_t patches = 0;
  for (const auto& l : lines) patches += l.rfind("   2,   2,", 0) == 0;
  EXPECT_EQ(patches, 2u);
}

}  // namespace
