// Line-data transfer of the model: parts found, created and twinned by
// name, and lines and surfaces through a line-data file and back.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/messages.h"
#include "geometry/pool_surface.h"
#include "kvtest.h"
#include "model/compaction.h"
#include "model/file_manager.h"
#include "model/store.h"
#include "translate/exchange_records.h"
#include "translate/lin_transfer.h"

namespace {

void fresh_model() {
  set_model_workspace_values();
  reset_model_store();
  INITSURFCAPS();
}

std::string part_name(int i) {
  std::string s(PARTNAME[i], 8);
  for (char& c : s)
    if (c == '\0') c = ' ';
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

const char* kPoint = "    1.0000000000E+00    2.0000000000E+00    3.0000000000E+00\n";

std::string lin_of(const std::vector<std::string>& parts) {
  std::string s = "KRYD DATA (LARGE FORMAT)\n";
  int n = 0;
  for (const std::string& p : parts) {
    if (!p.empty()) s += "PART " + p + "\n";
    char head[16];
    std::snprintf(head, sizeof head, "LINE%8d\n", ++n);
    s += head;
    s += kPoint;
    s += kPoint;
  }
  return s;
}

int import_text(const std::string& text) {
  const std::string path = kvtest::work_dir() + "/in.lin";
  kvtest::write_file(path, text);
  return import_lin_file(path.c_str());
}

}  // namespace

// Names: A, B, A make two parts, both A records in the first; geometry
// before any PART goes to part 1; BLANKPAR comes hidden; a name that the
// model had before the import gets a numbered twin, again and again.
TEST(LinTransfer, PartsByName) {
  fresh_model();
  ASSERT_EQ(import_text(lin_of({"A       ", "B       ", "A       "})), 0);
  ASSERT_EQ(NPART, 2);
  EXPECT_EQ(part_name(1), "A");
  EXPECT_EQ(part_name(2), "B");
  EXPECT_EQ(NLINE, 3);
  EXPECT_EQ(IMOD1000(LINEPK[3]), 1);

  fresh_model();
  ASSERT_EQ(import_text("KRYD DATA (LARGE FORMAT)\nLINE       1\n" + std::string(kPoint) + kPoint +
                        "PART BLANKPAR\nLINE       2\n" + kPoint + kPoint),
            0);
  // The line before any PART record: part 1 (made by BLANKPAR here).
  EXPECT_EQ(NPART, 1);
  EXPECT_EQ(PARTON[1], 0);

  fresh_model();
  ASSERT_EQ(import_text(lin_of({"PUNCH   "})), 0);
  ASSERT_EQ(import_text(lin_of({"PUNCH   "})), 0);
  ASSERT_EQ(import_text(lin_of({"PUNCH   "})), 0);
  ASSERT_EQ(NPART, 3);
  EXPECT_EQ(part_name(2), "PUNCH  1");
  EXPECT_EQ(part_name(3), "PUNCH  2");
}

// Lines and trimmed surfaces out and back in: the points bit for bit.
TEST(LinTransfer, RoundTrip) {
  fresh_model();
  ASSERT_EQ(import_text(lin_of({"DIE     "})), 0);
  // Lines of 1, 2, 500 points in part 1.
  for (int n : {1, 2, 500}) {
    for (int i = 0; i < n; ++i) {
      ++NLPT;
      LINEXYZ[NLPT][0] = 0.1f * float(i) + 1.0f / 3.0f;
      LINEXYZ[NLPT][1] = -7.0f / float(i + 1);
      LINEXYZ[NLPT][2] = 1e-3f * float(i * i);
    }
    LINEPK[++NLINE] = NLPT * 1000 + 1;
  }
  pool_surface::Spec s = pool_surface::bilinear();
  s.loops = {pool_surface::square(0, 1, 0, 1), pool_surface::square(0.1f, 0.9f, 0.1f, 0.9f)};
  s.loop_flag = 1;
  pool_surface::put(s);
  const std::string out = kvtest::work_dir() + "/out.lin";
  ASSERT_EQ(export_lin_file(out.c_str(), 0), 0);
  const int lines = NLINE, points = NLPT, surfs = NSURF, loop_points = SLPXYZ.n;
  std::vector<float> xyz(&LINEXYZ[1][0], &LINEXYZ[1][0] + 3 * points);
  fresh_model();
  ASSERT_EQ(import_lin_file(out.c_str()), 0);
  EXPECT_EQ(NLINE, lines);
  EXPECT_EQ(NLPT, points);
  EXPECT_EQ(NSURF, surfs);
  EXPECT_EQ(SLPXYZ.n, loop_points);
  for (int i = 0; i < 3 * points; ++i) ASSERT_EQ((&LINEXYZ[1][0])[i], xyz[std::size_t(i)]) << i;
  // Active only with every part hidden: the head line alone.
  for (int p = 1; p <= NPART; ++p) PARTON[p] = 0;
  ASSERT_EQ(export_lin_file(out.c_str(), 1), 0);
  EXPECT_EQ(kvtest::read_file(out), "KRYD DATA (LARGE FORMAT)\n");
}
