// The 3-D viewer file, parsed by a Python script that knows only the
// layout (tests/translate/viewer_parse.py: struct, and PIL for the JPEG).
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "graphics/primitives.h"
#include "graphics/view_state.h"
#include "kvtest.h"
#include "tests/translate/script_lines.h"
#include "model/store.h"
#include "tests/translate/fe_workspace.h"
#include "translate/viewer_export.h"

namespace {

std::vector<std::string> parse(const std::string& path) { return script_lines("viewer_parse.py", path); }

bool has(const std::vector<std::string>& l, const std::string& s) { return has_line(l, s); }

std::vector<unsigned char> jpeg_from_pil() {
  const std::string path = kvtest::work_dir() + "/pic.jpg";
  kvtest::run_command({"/usr/bin/python3", "-c",
                       "from PIL import Image; Image.new('RGB', (8, 6), (200, 10, 10)).save('" + path + "', 'JPEG')"});
  const std::string b = kvtest::read_file(path);
  return {b.begin(), b.end()};
}

int part(const char* name, int id, float transp) {
  const int p = ++NPART;
  std::string n = name;
  n.resize(8, ' ');
  std::memcpy(PARTNAME[p], n.data(), 8);
  PARTID[p] = id;
  PARTON[p] = 1;
  PARTTRANSP[p] = transp;
  PARTMAT[p] = p + 2;
  return p;
}

void elem(int id, int type, int p, std::vector<int> nodes) {
  const int e = ++NELEM;
  ELEMREC[e][0] = id;
  for (std::size_t i = 0; i < nodes.size(); ++i) ELEMREC[e][2 + i] = nodes[i];
  SETELCODE(ELCODE[e], type, p, static_cast<int>(nodes.size()), 0, 0, 0);
}

TEST(ViewerFile, BlocksCountsAndOffsets) {
  for (int k = 1; k <= 8; ++k) {
    NODXYZ[k][0] = float(k);
    NODEID[k] = k * 100 + 1;
  }
  NNODE = 8;
  DEFTRANSP = 0.3f;
  const int a = part("SHELLS", 11, 0.0005f), b = part("SOLID", 12, 0.5f);
  elem(101, 4, a, {1, 2, 3, 4});
  elem(102, 5, b, {1, 2, 3, 4, 5, 6, 7, 8});
  elem(103, 1, a, {1, 2});
  // One line of two points in part b.
  NLINE = 1;
  NLPT = 2;
  LINEPK[1] = 2 * 1000 + b;
  LINEXYZ[1][0] = 1;
  LINEXYZ[2][0] = 2;
  // A surface with three loop entries: two trimming loops in model space.
  NSURF = 1;
  SURFREC[1][1] = a;
  SURFREC[1][6] = 3;
  SURFREC[1][7] = 1;
  SLOOP.n = 3;
  SLOOP.v[1] = 2;
  SLOOP.v[2] = 5;
  SLOOP.v[3] = 7;
  SLPXYZ.n = 7;
  for (int p = 1; p <= 7; ++p) SLPXYZ.v[p][0] = float(p);
  VIEWPIX[0] = 100;
  VIEWPIX[1] = 50;
  VIEWWIN[0] = 0, VIEWWIN[1] = 20, VIEWWIN[2] = 0, VIEWWIN[3] = 10;
  VIEWZNF[0] = -100, VIEWZNF[1] = 100;
  for (int i = 0; i < 16; ++i) VIEWMAT[i] = (i % 5 == 0) ? 1.0f : 0.0f;
  const std::string path = kvtest::work_dir() + "/view.q3d";
  std::FILE* f = std::fopen(path.c_str(), "wb");
  const auto jpeg = jpeg_from_pil();
  ASSERT_FALSE(jpeg.empty());
  ASSERT_EQ(write_viewer_file(f, jpeg, 100, 50), 1);
  std::fclose(f);
  const auto l = parse(path);
  ASSERT_FALSE(l.empty());
  std::string all;
  for (const auto& x : l) all += x + "\n";
  SCOPED_TRACE(all);
  EXPECT_EQ(l.back(), "ok");
  EXPECT_EQ(l[0], "header 0 11 1 1 4 4 4 8");
  EXPECT_EQ(l[1], "picture 100 50 " + std::to_string(jpeg.size()) + " JPEG 8 6");
  EXPECT_TRUE(has(l, "display qvx/KESTROVA 5.6 2 2 18 38"));
  EXPECT_TRUE(has(l, "corners 0.000 0.000 100.000 20.000 10.000 100.000"));
  EXPECT_TRUE(has(l, "part SHELLS   11 1 0.0000 3"));
  EXPECT_TRUE(has(l, "part SOLID    12 1 0.3000 4"));
  EXPECT_TRUE(has(l, "dir 0 1 8 3 0 1 2 1 1 1 0 38"));
  EXPECT_TRUE(has(l, "conn 17 406 0 1 2 3 810 0 1 2 3 4 5 6 7 203 0 1"));
  EXPECT_TRUE(has(l, "eids 3 101 102 103"));
  EXPECT_TRUE(has(l, "epids 3 11 12 11"));
  EXPECT_TRUE(has(l, "lcounts 1 200"));
  EXPECT_TRUE(has(l, "lpids 1 12"));
  EXPECT_TRUE(has(l, "sranges 2 1 -1"));
  EXPECT_TRUE(has(l, "spids 1 11"));
  EXPECT_TRUE(has(l, "ccodes 2 200 300"));
  EXPECT_TRUE(has(l, "cpts 15 1 0 0 2 0 0 3 0 0 4 0 0 5 0 0"));
  EXPECT_TRUE(has(l, "facets 0"));
  // The transparencies stay normalised in the model.
  EXPECT_EQ(PARTTRANSP[1], 0.0f);
  EXPECT_EQ(PARTTRANSP[2], 0.3f);
}

TEST(ViewerFile, NoPictureLeavesTheHeaderAlone) {
  const std::string path = kvtest::work_dir() + "/empty.q3d";
  std::FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_EQ(write_viewer_file(f, {}, 0, 0), 1);
  std::fclose(f);
  EXPECT_EQ(kvtest::read_file(path).size(), 64u);
  EXPECT_TRUE(has(parse(path), "only-header"));
  EXPECT_EQ(export_viewer_file("/nonexistent-folder/x.q3d"), -1);
}

}  // namespace
