// DXF import, judged by ezdxf 0.18 on the real drawings of
// ../shared/data/dxf and by drawings and values worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "kvtest.h"
#include "model/scratch_files.h"
#include "translate/dxf_geometry.h"
#include "translate/dxf_import.h"
#include "translate/dxf_reader.h"

namespace {

std::string dxf_dir() { return kvtest::shared_data_dir() + "/dxf/ezdxf/"; }

#define NEED_DATA()                                                          \
  if (kvtest::shared_data_dir().empty()) GTEST_SKIP() << "no ../shared/data"

struct LinFile {
  std::string head;
  std::vector<std::string> parts;
  std::vector<std::vector<DxfPoint>> lines;
  std::vector<int> line_part;  // index into parts, -1 before any
  std::vector<int> numbers;
  int point_lines = 0;
};

LinFile parse_lin(const std::string& path) {
  LinFile f;
  std::istringstream in(kvtest::read_file(path));
  std::string line;
  std::getline(in, f.head);
  while (std::getline(in, line)) {
    if (line.rfind("PART ", 0) == 0) {
      f.parts.push_back(line.substr(5));
    } else if (line.rfind("LINE", 0) == 0) {
      EXPECT_EQ(line.size(), 12u) << line;
      f.numbers.push_back(std::atoi(line.c_str() + 4));
      f.lines.emplace_back();
      f.line_part.push_back(int(f.parts.size()) - 1);
    } else {
      EXPECT_EQ(line.size(), 60u) << line;
      DxfPoint p{std::atof(line.substr(0, 20).c_str()), std::atof(line.substr(20, 20).c_str()),
                 std::atof(line.substr(40, 20).c_str())};
      if (!f.lines.empty()) f.lines.back().push_back(p);
      ++f.point_lines;
    }
  }
  return f;
}

// The element cards of the NASTRAN file, as written.
std::vector<std::string> element_cards(const std::string& path) {
  std::vector<std::string> out;
  std::istringstream in(kvtest::read_file(path));
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("CTRIA3", 0) == 0 || line.rfind("CQUAD4", 0) == 0) out.push_back(line);
  return out;
}

// Runs a python script of ezdxf on `path`; its standard output.
std::string ezdxf(const std::string& body, const std::string& path) {
  const std::string py = kvtest::work_dir() + "/judge.py";
  kvtest::write_file(py, "import sys, ezdxf\nfrom ezdxf import recover\n" + body);
  return kvtest::run_command("/usr/bin/python3 -W ignore " + py + " '" + path + "' 2>/dev/null");
}

int import(const std::string& file) { return import_dxf_path((dxf_dir() + file).c_str()); }

}  // namespace

// The drawings with the counts they are known for.
TEST(DxfImport, RealDrawings) {
  NEED_DATA();
  {
    SCOPED_TRACE("AC1003_LINE_Example: R2.x, 13 LINE and 9 ARC on layer 1");
    EXPECT_EQ(import("AC1003_LINE_Example.dxf"), 0);
    const LinFile f = parse_lin(dxf_line_file_path());
    EXPECT_EQ(f.head, "KRYD DATA (LARGE)");
    EXPECT_EQ(f.parts, std::vector<std::string>{"1"});
    EXPECT_EQ(f.lines.size(), 22u);
    EXPECT_EQ(f.point_lines, 359);
    for (std::size_t i = 0; i < f.numbers.size(); ++i) EXPECT_EQ(f.numbers[i], int(i) + 1);
    EXPECT_TRUE(element_cards(dxf_nastran_file_path()).empty());
  }
  {
    SCOPED_TRACE("Leica: POINT as two equal points, TEXT skipped");
    EXPECT_EQ(import("Leica_Disto_S910.dxf"), 0);
    const LinFile f = parse_lin(dxf_line_file_path());
    EXPECT_EQ(f.lines.size(), 21u);
    EXPECT_EQ(f.numbers.front(), 1);  // a second import numbers from 1 again
  }
  {
    SCOPED_TRACE("cc_dxflib: a 3-D POLYLINE of 5 vertices");
    EXPECT_EQ(import("cc_dxflib.dxf"), 0);
    const LinFile f = parse_lin(dxf_line_file_path());
    ASSERT_EQ(f.lines.size(), 1u);
    EXPECT_EQ(f.lines[0].size(), 5u);
  }
  {
    SCOPED_TRACE("Minimal AC1006: a quad and a triangle sharing two corners");
    EXPECT_EQ(import("examples_dxf_Minimal_DXF_AC1006.dxf"), 5);
    const auto cards = element_cards(dxf_nastran_file_path());
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0], "CQUAD4         1       1       1       2       3       4");
    EXPECT_EQ(cards[1], "CTRIA3         2       1       1       4       5");
  }
}

// Every polyline point of POLI-ALL210_12 (2-D polylines with an extrusion,
// bulges, closed ones) against ezdxf's paths in world coordinates.
TEST(DxfImport, PolylinesMatchEzdxfPaths) {
  NEED_DATA();
  const std::string path = dxf_dir() + "POLI-ALL210_12.DXF";
  ASSERT_EQ(import_dxf_path(path.c_str()), 4);
  const auto cards = element_cards(dxf_nastran_file_path());
  ASSERT_EQ(cards.size(), 1u);
  EXPECT_EQ(cards[0].substr(0, 6), "CQUAD4");
  const LinFile f = parse_lin(dxf_line_file_path());
  // ezdxf: each polyline as a path flattened finely; every point we wrote
  // must lie on it.
  const std::string out = ezdxf(
      "from ezdxf import path\n"
      "doc = ezdxf.readfile(sys.argv[1])\n"
      "for e in doc.modelspace().query('POLYLINE LWPOLYLINE'):\n"
      "    pts = list(path.make_path(e).flattening(0.0005, segments=64))\n"
      "    print('P', len(pts))\n"
      "    for v in pts: print(v.x, v.y, v.z)\n",
      path);
  std::istringstream in(out);
  std::vector<std::vector<DxfPoint>> ref;
  std::string tag;
  while (in >> tag) {
    int n = 0;
    in >> n;
    ref.emplace_back(std::size_t(n));
    for (DxfPoint& p : ref.back()) in >> p.x >> p.y >> p.z;
  }
  ASSERT_EQ(ref.size(), 30u);
  // Distance of a point to a polyline.
  auto dist = [](const DxfPoint& p, const std::vector<DxfPoint>& pl) {
    double best = 1e300;
    for (std::size_t i = 0; i + 1 < pl.size(); ++i) {
      const DxfPoint& a = pl[i];
      const DxfPoint& b = pl[i + 1];
      const double dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
      const double l2 = dx * dx + dy * dy + dz * dz;
      double t = l2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy + (p.z - a.z) * dz) / l2 : 0;
      t = std::fmax(0, std::fmin(1, t));
      const double ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y, ez = a.z + t * dz - p.z;
      best = std::fmin(best, std::sqrt(ex * ex + ey * ey + ez * ez));
    }
    return best;
  };
  // Our LINE records come one per straight run and one per arc segment, in
  // polyline order: match each record to a polyline it lies on.
  std::size_t poly = 0;
  int matched = 0;
  for (const auto& rec : f.lines) {
    auto on = [&](std::size_t k) {
      for (const DxfPoint& p : rec)
        if (dist(p, ref[k]) > 2e-3) return false;
      return true;
    };
    while (poly < ref.size() && !on(poly)) ++poly;
    ASSERT_LT(poly, ref.size()) << "a LINE record lies on no polyline of ezdxf";
    ++matched;
  }
  EXPECT_EQ(matched, int(f.lines.size()));
  // Every polyline of ezdxf is covered: its points lie on our records.
  for (std::size_t k = 0; k < ref.size(); ++k) {
    std::vector<DxfPoint> ours;
    for (const auto& rec : f.lines) ours.insert(ours.end(), rec.begin(), rec.end());
    for (const DxfPoint& p : ref[k]) ASSERT_LT(dist(p, ours), 2e-2) << "polyline " << k;
  }
}

namespace {

// The names listed under a heading of the log.
std::vector<std::string> logged_list(const std::string& heading) {
  std::istringstream in(kvtest::read_file(dxf_log_file_path()));
  std::vector<std::string> out;
  std::string line;
  bool on = false;
  while (std::getline(in, line)) {
    if (line.rfind("*** list of", 0) == 0) {
      on = line.rfind(heading, 0) == 0;
      continue;
    }
    if (on && (line.empty() || line.find(' ') != std::string::npos)) break;
    if (on) out.push_back(line);
  }
  return out;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) out.push_back(line);
  return out;
}

}  // namespace

// Binary drawings: the R2000 file (codes of two bytes, values of every
// code range) keeps in step and lists ezdxf's layers; the R12 file (codes
// of one byte) gives ezdxf's three LINEs.
TEST(DxfImport, BinaryDrawingsAgreeWithEzdxf) {
  NEED_DATA();
  EXPECT_EQ(import("bin_dxf_r2000.dxf"), 0);
  const std::string layers = ezdxf(
      "doc = ezdxf.readfile(sys.argv[1])\nfor l in doc.layers: print(l.dxf.name)\n",
      dxf_dir() + "bin_dxf_r2000.dxf");
  EXPECT_EQ(logged_list("*** list of layers: "), lines_of(layers));
  EXPECT_NE(kvtest::read_file(dxf_log_file_path()).find("EOF encountered!"), std::string::npos);

  EXPECT_EQ(import("bin_dxf_r12.dxf"), 0);
  const LinFile f = parse_lin(dxf_line_file_path());
  std::istringstream ref(ezdxf(
      "doc = ezdxf.readfile(sys.argv[1])\n"
      "for e in doc.modelspace().query('LINE'):\n"
      "    print(*e.dxf.start, *e.dxf.end)\n",
      dxf_dir() + "bin_dxf_r12.dxf"));
  ASSERT_EQ(f.lines.size(), 3u);
  for (const auto& rec : f.lines) {
    ASSERT_EQ(rec.size(), 2u);
    for (const DxfPoint& p : rec) {
      double x, y, z;
      ref >> x >> y >> z;
      EXPECT_NEAR(p.x, x, 1e-9 * std::fabs(x) + 1e-9);
      EXPECT_NEAR(p.y, y, 1e-9 * std::fabs(y) + 1e-9);
      EXPECT_NEAR(p.z, z, 1e-9);
    }
  }
}

// A binary drawing cut anywhere ends the reading with result 1 and never
// reads past the bytes it has.
TEST(DxfImport, TruncatedBinaryIsRefused) {
  NEED_DATA();
  const std::string bytes = kvtest::read_file(dxf_dir() + "bin_dxf_r2000.dxf");
  const std::string path = kvtest::work_dir() + "/cut.dxf";
  for (std::size_t n : {std::size_t(23), std::size_t(100), bytes.size() / 2, bytes.size() - 3}) {
    kvtest::write_file(path, bytes.substr(0, n));
    EXPECT_EQ(import_dxf_path(path.c_str()), 1) << n;
  }
  EXPECT_EQ(import_dxf_path((kvtest::work_dir() + "/missing.dxf").c_str()), 1);
}

namespace {

// An ASCII drawing of the given groups (code, value pairs) with an
// ENTITIES section, and optionally BLOCKS before it.
std::string drawing(const std::vector<std::pair<int, std::string>>& entities,
                    const std::vector<std::pair<int, std::string>>& blocks = {}) {
  std::string s;
  auto put = [&](int c, const std::string& v) { s += std::to_string(c) + "\n" + v + "\n"; };
  if (!blocks.empty()) {
    put(0, "SECTION");
    put(2, "BLOCKS");
    for (const auto& g : blocks) put(g.first, g.second);
    put(0, "ENDSEC");
  }
  put(0, "SECTION");
  put(2, "ENTITIES");
  for (const auto& g : entities) put(g.first, g.second);
  put(0, "ENDSEC");
  put(0, "EOF");
  return s;
}

int import_text(const std::string& text) {
  const std::string path = kvtest::work_dir() + "/hand.dxf";
  kvtest::write_file(path, text);
  return import_dxf_path(path.c_str());
}

}  // namespace

// Entities laid out by hand and the lines they give.
TEST(DxfImport, HandDrawings) {
  {
    SCOPED_TRACE("one LINE on layer 0, its end given before its start");
    ASSERT_EQ(import_text(drawing({{0, "LINE"}, {8, "0"}, {11, "4"}, {21, "5"}, {31, "6"},
                                   {10, "1"}, {20, "2"}, {30, "3"}})),
              0);
    EXPECT_EQ(kvtest::read_file(dxf_line_file_path()),
              "KRYD DATA (LARGE)\nPART 0\nLINE       1\n"
              "    1.0000000000E+00    2.0000000000E+00    3.0000000000E+00\n"
              "    4.0000000000E+00    5.0000000000E+00    6.0000000000E+00\n");
    EXPECT_EQ(kvtest::read_file(dxf_nastran_file_path()),
              "TITLE = Translated from AutoCAD DXF\nBEGIN BULK\nENDDATA");
  }
  {
    SCOPED_TRACE("a CIRCLE of radius 2: 37 points round from (2, 0, 0)");
    ASSERT_EQ(import_text(drawing({{0, "CIRCLE"}, {8, "C"}, {10, "0"}, {20, "0"}, {30, "0"},
                                   {40, "2"}})),
              0);
    const LinFile f = parse_lin(dxf_line_file_path());
    ASSERT_EQ(f.lines.size(), 1u);
    ASSERT_EQ(f.lines[0].size(), 37u);
    EXPECT_NEAR(f.lines[0][0].x, 2, 1e-9);
    EXPECT_NEAR(f.lines[0][36].x, 2, 1e-8);
    EXPECT_NEAR(f.lines[0][36].y, 0, 1e-8);
    EXPECT_NEAR(f.lines[0][9].y, 2, 1e-8);
  }
  {
    SCOPED_TRACE("an ELLIPSE ending below its start runs on through the full turn");
    ASSERT_EQ(import_text(drawing({{0, "ELLIPSE"}, {10, "0"}, {20, "0"}, {30, "0"}, {11, "2"},
                                   {21, "0"}, {31, "0"}, {40, "0.5"}, {41, "4.71238898038"},
                                   {42, "1.57079632679"}})),
              0);
    const LinFile f = parse_lin(dxf_line_file_path());
    ASSERT_EQ(f.lines[0].size(), 37u);
    EXPECT_NEAR(f.lines[0][0].y, -1, 1e-9);   // from the bottom
    EXPECT_NEAR(f.lines[0][18].x, 2, 1e-9);   // through the right end
    EXPECT_NEAR(f.lines[0][36].y, 1, 1e-9);   // to the top
  }
  {
    SCOPED_TRACE("closed LWPOLYLINE square: one record of 5 points; open one with a bulge");
    ASSERT_EQ(import_text(drawing({{0, "LWPOLYLINE"}, {90, "4"}, {70, "1"}, {10, "0"}, {20, "0"},
                                   {10, "1"}, {20, "0"}, {10, "1"}, {20, "1"}, {10, "0"}, {20, "1"},
                                   {0, "LWPOLYLINE"}, {90, "3"}, {70, "0"}, {10, "0"}, {20, "0"},
                                   {10, "2"}, {20, "0"}, {42, "1"}, {10, "4"}, {20, "0"}})),
              0);
    const LinFile f = parse_lin(dxf_line_file_path());
    ASSERT_EQ(f.lines.size(), 3u);
    ASSERT_EQ(f.lines[0].size(), 5u);
    EXPECT_NEAR(f.lines[0][4].x, 0, 1e-12);
    EXPECT_NEAR(f.lines[0][4].y, 0, 1e-12);
    EXPECT_EQ(f.lines[1].size(), 2u);
    ASSERT_EQ(f.lines[2].size(), 37u);
    EXPECT_NEAR(f.lines[2][18].x, 3, 1e-9);  // the half circle over (2,0)-(4,0)
    EXPECT_NEAR(std::fabs(f.lines[2][18].y), 1, 1e-9);
  }
  {
    SCOPED_TRACE("a 3 x 4 polygon mesh: 12 GRIDs and 6 quads; closed in N 8");
    std::vector<std::pair<int, std::string>> g = {{0, "POLYLINE"}, {8, "M"}, {70, "16"},
                                                  {71, "3"}, {72, "4"}};
    for (int i = 0; i < 12; ++i) {
      g.insert(g.end(), {{0, "VERTEX"}, {70, "64"}, {10, std::to_string(i / 4)},
                         {20, std::to_string(i % 4)}, {30, "0"}});
    }
    g.push_back({0, "SEQEND"});
    EXPECT_EQ(import_text(drawing(g)), 12);
    EXPECT_EQ(element_cards(dxf_nastran_file_path()).size(), 6u);
    g[2].second = "48";
    EXPECT_EQ(import_text(drawing(g)), 12);
    EXPECT_EQ(element_cards(dxf_nastran_file_path()).size(), 8u);
  }
}

// A block with one LINE inserted twice on layer A, once at scale 2; a
// block that inserts itself is written once and the loop is cut.
TEST(DxfImport, InsertsAndBlockCycles) {
  const std::vector<std::pair<int, std::string>> blocks = {
      {0, "BLOCK"},  {8, "B"},   {2, "SEG"}, {10, "0"},  {20, "0"}, {30, "0"}, {0, "LINE"},
      {8, "B"},      {10, "0"},  {20, "0"},  {30, "0"},  {11, "1"}, {21, "0"}, {31, "0"},
      {0, "ENDBLK"}, {0, "BLOCK"}, {2, "LOOP"}, {0, "LINE"}, {10, "0"}, {20, "0"}, {30, "0"},
      {11, "0"},     {21, "1"},  {31, "0"},  {0, "INSERT"}, {2, "LOOP"}, {10, "5"}, {20, "0"},
      {30, "0"},     {0, "ENDBLK"}};
  ASSERT_EQ(import_text(drawing({{0, "INSERT"}, {8, "A"}, {2, "SEG"}, {10, "10"}, {20, "0"},
                                 {30, "0"}, {0, "INSERT"}, {8, "A"}, {2, "SEG"}, {10, "0"},
                                 {20, "5"}, {30, "0"}, {41, "2"}, {42, "2"}, {43, "2"},
                                 {0, "INSERT"}, {8, "L"}, {2, "LOOP"}},
                                blocks)),
            0);
  const LinFile f = parse_lin(dxf_line_file_path());
  EXPECT_EQ(f.parts, (std::vector<std::string>{"A", "L"}));
  ASSERT_EQ(f.lines.size(), 3u);
  EXPECT_NEAR(f.lines[0][0].x, 10, 1e-12);
  EXPECT_NEAR(f.lines[0][1].x, 11, 1e-12);
  EXPECT_NEAR(f.lines[1][1].x, 2, 1e-12);
  EXPECT_NEAR(f.lines[1][1].y, 5, 1e-12);
  // LOOP: its own LINE once; the insert of itself inside it is cut.
  EXPECT_NEAR(f.lines[2][1].y, 1, 1e-12);
  EXPECT_NE(kvtest::read_file(dxf_log_file_path()).find("inserts itself"), std::string::npos);
}

// Counts from the file are checked before use: a SPLINE whose knots are
// not n + p + 1, one that counts more values than the file can hold, a polyface index beyond its vertices and an INSERT array
// of 32767 x 32767 are skipped; what else the drawing holds is imported.
TEST(DxfImport, BadCountsAreSkipped) {
  std::vector<std::pair<int, std::string>> g = {
      {0, "SPLINE"}, {71, "3"}, {72, "4"},  {73, "4"}, {40, "0"}, {40, "0"}, {40, "1"}, {40, "1"},
      {10, "0"},     {20, "0"}, {30, "0"},  {10, "1"}, {20, "0"}, {30, "0"}, {10, "2"}, {20, "0"},
      {30, "0"},     {10, "3"}, {20, "0"},  {30, "0"}, {0, "SPLINE"}, {71, "3"},
      {72, "2000000000"}, {73, "1999999996"}, {0, "INSERT"}, {2, "X"}, {70, "32767"},
      {71, "32767"}, {0, "POLYLINE"}, {70, "64"}, {71, "3"}, {72, "2"}};
  for (int i = 0; i < 3; ++i)
    g.insert(g.end(), {{0, "VERTEX"}, {70, "192"}, {10, std::to_string(i)}, {20, "0"}, {30, "0"}});
  g.insert(g.end(), {{0, "VERTEX"}, {70, "128"}, {71, "1"}, {72, "2"}, {73, "3"}});
  g.insert(g.end(), {{0, "VERTEX"}, {70, "128"}, {71, "1"}, {72, "2"}, {73, "9"}});
  g.insert(g.end(), {{0, "SEQEND"}, {0, "LINE"}, {10, "0"}, {20, "0"}, {30, "0"}, {11, "1"},
                     {21, "1"}, {31, "1"}});
  EXPECT_EQ(import_text(drawing(g)), 3);
  EXPECT_EQ(element_cards(dxf_nastran_file_path()).size(), 1u);
  EXPECT_EQ(parse_lin(dxf_line_file_path()).lines.size(), 1u);
  const std::string log = kvtest::read_file(dxf_log_file_path());
  EXPECT_NE(log.find("SPLINE"), std::string::npos);
  EXPECT_NE(log.find("INSERT"), std::string::npos);
  EXPECT_NE(log.find("polyface"), std::string::npos);
}

// The outputs go to this run's scratch folder, never beside the drawing,
// and the dispatcher's entry maps the failures to 1 and 2.
TEST(DxfImport, OutputsStayInTheScratchFolder) {
  const std::string dir = kvtest::work_dir() + "/drawings";
  kvtest::run_command("mkdir -p '" + dir + "'");
  const std::string path = dir + "/d.dxf";
  kvtest::write_file(path, drawing({{0, "POINT"}, {10, "1"}, {20, "2"}, {30, "3"}}));
  int result = -9;
  char name[200];
  std::snprintf(name, sizeof name, "%-199s", path.c_str());
  convert_dxf_file(name, 199, result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(kvtest::run_command("ls '" + dir + "'"), "d.dxf\n");
  EXPECT_EQ(dxf_line_file_path().rfind(std::string(temp_run_folder()), 0), 0u);
  const LinFile f = parse_lin(dxf_line_file_path());
  ASSERT_EQ(f.lines.size(), 1u);
  EXPECT_EQ(f.lines[0].size(), 2u);
  std::snprintf(name, sizeof name, "%-199s", (dir + "/none.dxf").c_str());
  convert_dxf_file(name, 199, result);
  EXPECT_EQ(result, 1);
}

// Geometry worked out by hand.
TEST(DxfGeometry, AxesArcsBulgesAndSplines) {
  DxfPoint ax, ay;
  ocs_axes({0, 0, -1}, ax, ay);
  EXPECT_EQ(ax.x, -1);
  EXPECT_EQ(ay.y, 1);
  // ARC 350 to 10 degrees sweeps 20 degrees.
  const DxfArc a = circle_arc({0, 0, 0}, 1, 350, 10, {0, 0, 1});
  EXPECT_NEAR(a.end - a.start, 20 * DXF_DEG, 1e-12);
  EXPECT_NEAR(circle_arc({}, 1, 0, 360.0005, {0, 0, 1}).end, 360.0005 * DXF_DEG, 1e-12);
  EXPECT_NEAR(circle_arc({}, 1, 0, 360.001, {0, 0, 1}).end, 360.001 * DXF_DEG - DXF_TURN, 1e-12);
  // Bulges on the chord (0,0)-(2,0): 1 passes through (1,-1), -1 through (1,1).
  const DxfPoint X{1, 0, 0}, Y{0, 1, 0}, N{0, 0, 1};
  auto mid = [&](double b, DxfPoint p1, DxfPoint p2) {
    return arc_points(bulge_to_arc(b, p1, p2, X, Y, N))[18];
  };
  EXPECT_NEAR(mid(1, {0, 0, 0}, {2, 0, 0}).y, -1, 1e-9);
  EXPECT_NEAR(mid(-1, {0, 0, 0}, {2, 0, 0}).y, 1, 1e-9);
  EXPECT_NEAR(bulge_to_arc(0.5, {0, 0, 0}, {0, 2, 0}, X, Y, N).centre.x, -0.75, 1e-12);
  // A clamped cubic: 101 samples from the first to the last control point.
  DxfSpline s;
  s.degree = 3;
  s.knots = {0, 0, 0, 0, 1, 1, 1, 1};
  s.ctrl = {{0, 0, 0}, {1, 2, 0}, {2, 2, 0}, {3, 0, 0}};
  s.weights = {1, 1, 1, 1};
  ASSERT_EQ(sample_spline(s), 0);
  ASSERT_EQ(s.fit.size(), 101u);
  EXPECT_NEAR(s.fit.back().x, 3, 1e-12);
  EXPECT_NEAR(s.fit.back().y, 0, 1e-12);
  EXPECT_NEAR(s.fit[50].y, 1.5, 1e-9);
  // Weights count: a quarter circle as a rational quadratic.
  DxfSpline q;
  q.degree = 2;
  q.knots = {0, 0, 0, 1, 1, 1};
  q.ctrl = {{1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  q.weights = {1, std::sqrt(0.5), 1};
  ASSERT_EQ(sample_spline(q), 0);
  for (const DxfPoint& p : q.fit) EXPECT_NEAR(std::hypot(p.x, p.y), 1, 1e-12);
  EXPECT_EQ(polyline_to_spline(std::vector<DxfPoint>(5), {}, 6, 0).knots,
            (std::vector<double>{0, 0, 0, 0, 1, 2, 2, 2, 2}));
}

// 3DFACE runs as the document holds them: LINE, 3DFACE, 3DFACE, CIRCLE,
// 3DFACE on one layer give one line, a run of two faces, one arc and a run
// of one face; two squares of a run share two points; a face whose fourth
// corner equals its third is a triangle by index; a run over the layers
// A, B, A lies wholly in A.
TEST(DxfDocument, FaceRuns) {
  auto face = [](const char* layer, double x0, double x1) {
    std::vector<std::pair<int, std::string>> g = {{0, "3DFACE"}, {8, layer}};
    const double x[4] = {x0, x1, x1, x0}, y[4] = {0, 0, 1, 1};
    for (int c = 0; c < 4; ++c)
      g.insert(g.end(), {{10 + c, std::to_string(x[c])}, {20 + c, std::to_string(y[c])},
                         {30 + c, "0"}});
    return g;
  };
  std::vector<std::pair<int, std::string>> g = {{0, "LINE"}, {8, "A"}, {10, "0"}, {11, "1"}};
  for (const auto& f : {face("A", 0, 1), face("B", 1, 2)}) g.insert(g.end(), f.begin(), f.end());
  g.insert(g.end(), {{0, "CIRCLE"}, {8, "A"}, {40, "1"}});
  const auto last = face("A", 5, 6);
  g.insert(g.end(), last.begin(), last.end());
  g.insert(g.end(), {{0, "3DFACE"}, {8, "A"}, {10, "0"}, {20, "0"}, {30, "0"}, {11, "1"},
                     {21, "0"}, {31, "0"}, {12, "1"}, {22, "1"}, {32, "0"}, {13, "1"}, {23, "1"},
                     {33, "0"}});
  DxfFile file;
  file.load_bytes(drawing(g));
  DxfDocument doc;
  ASSERT_EQ(read_dxf_document(file, doc), 0);
  ASSERT_EQ(doc.layers.size(), 1u);  // B holds no run of its own
  const DxfEntityLists& l = doc.layers[0].lists;
  EXPECT_EQ(l.lines.size(), 1u);
  EXPECT_EQ(l.arcs.size(), 1u);
  ASSERT_EQ(l.face_runs.size(), 2u);
  EXPECT_EQ(l.face_runs[0].faces.size(), 2u);
  EXPECT_EQ(l.face_runs[0].points.size(), 6u);
  EXPECT_EQ(l.face_runs[0].faces[1].layer, "B");
  ASSERT_EQ(l.face_runs[1].faces.size(), 2u);
  const DxfFace& tri = l.face_runs[1].faces[1];
  EXPECT_EQ(tri.idx[2], tri.idx[3]);
}
