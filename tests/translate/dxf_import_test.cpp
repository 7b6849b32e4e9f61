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

int import(const std::string& file) { return read_dxf_file((dxf_dir() + file).c_str()); }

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
  ASSERT_EQ(read_dxf_file(path.c_str()), 4);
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
