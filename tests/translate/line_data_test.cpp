// Line-data files: the writer and the reader give back the same model, and
// hand-written files show what the reader makes of each record.
#include "translate/line_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "geometry/exchange_stream.h"
#include "kvtest.h"
#include "translate/exchange_records.h"
#include "translate_fixture.h"

using namespace trtest;

namespace {

class LineData : public ::testing::Test {
 protected:
  void SetUp() override { reset_model(); }
  void TearDown() override { reset_fmgr_calls(); }
  std::string file(const std::string& name, const std::string& text) {
    const std::string path = kvtest::work_dir() + "/" + name;
    kvtest::write_file(path, text);
    return path;
  }
  int import(const std::string& path) {
    set_path(path);
    int code = 2;
    FMGR(code);
    return code;
  }
};

int add_part_named(const char* name) {
  int index = 0;
  add_exch_part(&index, name, 1);
  std::memset(PARTNAME[index], ' ', PARTNAME_LEN);
  std::memcpy(PARTNAME[index], name, std::strlen(name));
  return index;
}

void add_line(int part, const std::vector<std::array<double, 3>>& pts) {
  ExchPointList* l = create_exch_pts(int(pts.size()));
  for (std::size_t i = 0; i < pts.size(); ++i)
    for (int c = 0; c < 3; ++c) l->pts[3 * i + c] = pts[i][std::size_t(c)];
  store_exch_pts(l, part);
  free_exch_pts(l);
}

ExchLoop* loop(int n, double r, double cx, double cy, bool uv) {
  ExchLoop* l = create_exch_loop(n, uv ? 1 : 0);
  for (int i = 0; i < n; ++i) {
    const double a = 2 * M_PI * i / n;
    l->pts[3 * i] = 10 * (cx + r * std::cos(a));
    l->pts[3 * i + 1] = 10 * (cy + r * std::sin(a));
    l->pts[3 * i + 2] = 0.123456789;
    if (uv) {
      l->uv[2 * i] = cx + r * std::cos(a);
      l->uv[2 * i + 1] = cy + r * std::sin(a);
    }
  }
  return l;
}

// A 3 x 4 surface of degrees 2 and 3 (weights when rational) with its outer
// loop (with or without parameter points) and inner loops.
void add_surface(int part, bool rational, bool outer_uv, int inner) {
  ExchSurface* s = create_exch_surface(2, 3, 3, 4, rational ? 1 : 0);
  const double ku[] = {0, 0, 0, 1, 1, 1}, kv[] = {0, 0, 0, 0, 1, 1, 1, 1};
  std::memcpy(s->knots_u, ku, sizeof ku);
  std::memcpy(s->knots_v, kv, sizeof kv);
  for (int i = 0; i < 12; ++i) {
    s->ctrl_pts[3 * i] = 10.0 * (i % 3) + 0.000123456;
    s->ctrl_pts[3 * i + 1] = 7.5 * (i / 3) - 1234.56789;
    s->ctrl_pts[3 * i + 2] = std::sin(i) * 3.3;
    if (rational) s->weights[i] = 1.0 + 0.25 * (i % 2);
  }
  ExchTrimSurface* t = create_exch_trim_surface();
  t->surf = s;
  t->outer = loop(40, 0.45, 0.5, 0.5, outer_uv);
  if (inner) {
    t->inner = static_cast<ExchLoop**>(std::calloc(std::size_t(inner), sizeof(ExchLoop*)));
    t->n_inner = inner;
    for (int i = 0; i < inner; ++i) t->inner[i] = loop(12, 0.05, 0.3 + 0.3 * i, 0.5, true);
  }
  t->trimmed = outer_uv || inner ? 1 : 0;
  ASSERT_EQ(store_exch_trim_surf(t, part), 1);
  free_exch_trim_surface(t);
}

struct Snapshot {
  std::vector<std::string> parts;
  std::vector<int> line_parts;
  std::vector<float> line_pts;
  std::vector<std::array<int, 8>> surfs;  // part, kind, loops, loop flag, 4 pool lengths
  std::vector<int> ipool, loops;
  std::vector<float> rpool, cpts, lpts;
};

Snapshot snapshot() {
  Snapshot s;
  for (int p = 1; p <= NPART; ++p) s.parts.emplace_back(PARTNAME[p], PARTNAME_LEN);
  for (int a = 1; a <= NLINE; ++a) s.line_parts.push_back(IMOD1000(LINEPK[a]));
  for (int i = 1; i <= NLPT; ++i) s.line_pts.insert(s.line_pts.end(), LINEXYZ[i], LINEXYZ[i] + 3);
  for (int a = 1; a <= NSURF; ++a) {
    const int* r = SURFREC[a];
    s.surfs.push_back({r[1], r[2], r[6], r[9], 0, 0, 0, 0});
  }
  s.ipool.assign(SIPOOL.v + 1, SIPOOL.v + 1 + SIPOOL.n);
  s.rpool.assign(SRPOOL.v + 1, SRPOOL.v + 1 + SRPOOL.n);
  for (int i = 1; i <= SCPXYZ.n; ++i) s.cpts.insert(s.cpts.end(), SCPXYZ.v[i], SCPXYZ.v[i] + 3);
  s.loops.assign(SLOOP.v + 1, SLOOP.v + 1 + SLOOP.n);
  for (int i = 1; i <= SLPXYZ.n; ++i) s.lpts.insert(s.lpts.end(), SLPXYZ.v[i], SLPXYZ.v[i] + 3);
  return s;
}

TEST_F(LineData, WrittenModelReadsBackTheSame) {
  const int a = add_part_named("DIE"), b = add_part_named("PUNCH"), c = add_part_named("EMPTY");
  (void)c;
  add_line(a, {{0, 0, 0}, {1.25, 2, 3}, {-4.5e-3, 6e5, 7}});
  add_line(a, {{0.1234567, -98765.43, 1e-7}, {3, 2, 1}});
  add_line(a, {{1, 1, 1}, {2, 3, 1}});
  add_surface(a, false, false, 0);  // one loop entry
  add_surface(a, true, true, 0);    // two
  add_line(b, {{5, 5, 5}, {6, 7, 5}, {9, 5, 5}, {9, 9, 9}});
  add_surface(b, false, false, 2);  // five: outer, two inner, two inner parameter loops
  add_surface(b, true, true, 1);    // four
  const Snapshot before = snapshot();

  const std::string path = kvtest::work_dir() + "/model.lin";
  set_path(path);
  g_answers = {2};  // all parts
  int code = 18;
  FMGR(code);
  EXPECT_EQ(code, 18);
  ASSERT_TRUE(shown(103823));

  reset_model();
  EXPECT_EQ(import(path), 2);
  const Snapshot after = snapshot();
  // An empty part is written but not made again by the reader.
  EXPECT_EQ(after.parts, (std::vector<std::string>{"DIE     ", "PUNCH   "}));
  EXPECT_EQ(before.parts.size(), 3u);
  EXPECT_EQ(after.line_parts, before.line_parts);
  EXPECT_EQ(after.line_pts, before.line_pts) << "nine digits give back every float";
  EXPECT_EQ(after.surfs, before.surfs);
  EXPECT_EQ(after.ipool, before.ipool);
  EXPECT_EQ(after.rpool, before.rpool);
  EXPECT_EQ(after.cpts, before.cpts);
  EXPECT_EQ(after.loops, before.loops);
  EXPECT_EQ(after.lpts, before.lpts);
  const std::string text = kvtest::read_file(path);
  EXPECT_EQ(text.substr(0, 25), "KRYD DATA (LARGE FORMAT)\n");
  EXPECT_NE(text.find("\n     0.125000000E+01     0.200000000E+01     0.300000000E+01\n"), std::string::npos);
  EXPECT_NE(text.find("PART EMPTY   \n"), std::string::npos) << "an empty part keeps its record";
}

TEST_F(LineData, HiddenPartsStayOutWhenOnlyShownPartsAreWritten) {
  const int a = add_part_named("A"), b = add_part_named("B");
  add_line(a, {{0, 0, 0}, {1, 1, 0}});
  add_line(b, {{0, 0, 5}, {1, 1, 5}});
  PARTON[a] = 0;
  const std::string path = kvtest::work_dir() + "/shown.lin";
  set_path(path);
  g_answers = {1};
  int code = 18;
  FMGR(code);
  const std::string text = kvtest::read_file(path);
  EXPECT_EQ(text.find("PART A"), std::string::npos);
  EXPECT_NE(text.find("PART B       \nLINE       1\n"), std::string::npos) << "numbers without a gap";
}

std::string pt(double x, double y, double z) {
  char t[64];
  std::snprintf(t, sizeof t, "%10.4f%10.4f%10.4f\n", x, y, z);
  return t;
}

TEST_F(LineData, ALineClosedByLineIsSimplifiedOneClosedByPartIsNot) {
  const std::string text = "KRYD DATA\nPART A\nLINE       1\n" + pt(0, 0, 0) + pt(1, 0.0005, 0) +
                           pt(2, 0, 0) + "LINE       2\n" + pt(0, 5, 0) + pt(1, 5.0005, 0) +
                           pt(2, 5, 0) + "PART B\n";
  EXPECT_EQ(import(file("simple.lin", text)), 2);
  ASSERT_EQ(NLINE, 2);
  EXPECT_EQ(IDIV1000(LINEPK[1]), 2) << "the middle point lies within 0.001 of the chord";
  EXPECT_EQ(IDIV1000(LINEPK[2]) - IDIV1000(LINEPK[1]), 3);
  EXPECT_EQ(NPART, 1) << "a trailing part record with nothing after it is taken back";
  EXPECT_EQ(std::string(PARTNAME[1], 8), "A       ");
}

TEST_F(LineData, ALineKeepsFiveHundredPoints) {
  std::string text = "PART A\nLINE       1\n";
  for (int i = 0; i < 600; ++i) text += pt(i, i % 2, 0);
  EXPECT_EQ(import(file("long.lin", text)), 2) << "a file without header reads in the normal format";
  ASSERT_EQ(NLINE, 1);
  EXPECT_EQ(NLPT, 500);
  EXPECT_EQ(text_of(103240), "  500,    1");
}

TEST_F(LineData, PartNamesAreUpperCasedMadeUniqueAndBlankparIsHidden) {
  add_part_named("ABCDEFGH");
  const std::string text = "KRYD DATA\nPART ABCDEFGH\nLINE       1\n" + pt(0, 0, 0) + pt(1, 1, 0) +
                           "PART blankpar\nLINE       2\n" + pt(0, 0, 0) + pt(1, 2, 0) +
                           "PART blankpar\nLINE       3\n" + pt(0, 0, 0) + pt(1, 3, 0);
  import(file("names.lin", text));
  ASSERT_EQ(NPART, 4);
  EXPECT_EQ(std::string(PARTNAME[2], 8), "ABCDE000");
  EXPECT_EQ(std::string(PARTNAME[4], 8), "BLANK000") << "the lower-case name matches no part of the read";
  EXPECT_EQ(std::string(PARTNAME[3], 8), "BLANKPAR");
  EXPECT_EQ(PARTON[3], 0);
  EXPECT_EQ(PARTON[2], 1);
  EXPECT_EQ(IMOD1000(LINEPK[3]), 4);
}

TEST_F(LineData, ADroppedSurfaceLeavesEveryPoolAsItWas) {
  std::string text = "KRYD DATA\nPART A\nSURF       1\n    1    0    1     0\n    1    1    1    1    1\n";
  text += pt(0, 0, 1) + pt(1, 0, 0).substr(0, 10) + "\n";
  text += pt(0, 0, 1) + pt(1, 0, 0).substr(0, 10) + "\n";
  text += pt(0, 0, 0) + pt(1, 0, 0) + pt(0, 1, 0) + pt(1, 1, 0);
  text += pt(0, 1, 0).substr(0, 20) + "\n" + pt(0, 1, 0).substr(0, 20) + "\n";
  text += "LINE       1\n";
  for (int i = 0; i < 501; ++i) text += pt(0.001 * i, 0, 0);
  text += "LINE       2\n" + pt(0, 0, 0) + pt(1, 1, 1);
  const auto before = counts();
  import(file("bigloop.lin", text));
  EXPECT_TRUE(shown(103253));
  EXPECT_EQ(text_of(103253), "  500,    1");
  EXPECT_EQ(NSURF, 0);
  for (std::size_t k : {8u, 9u, 10u, 11u, 12u, 13u, 14u}) EXPECT_EQ(counts()[k], before[k]) << k;
  EXPECT_EQ(NLINE, 1) << "the line after the surface is read";
}

TEST_F(LineData, ASurfaceThatCannotBeReadIsLeftOutAndItsLoopsReadAsLines) {
  std::string text = "KRYD DATA\nPART A\nSURF       1\n    1    0    1     0\n    1    1    1    1    1\n";
  text += "    0.0000    0.0000\nLINE       1\n" + pt(0, 0, 0) + pt(1, 1, 0);
  import(file("badsurf.lin", text));
  EXPECT_TRUE(shown(103264));
  EXPECT_EQ(NSURF, 0);
  EXPECT_EQ(NLINE, 1) << "the loop after the unreadable block is an ordinary line";
}

TEST_F(LineData, AReadThatStopsEarlyIsAFailureAndKeepsWhatItRead) {
  LINECAP = 1;
  const std::string text = "PART A\nLINE       1\n" + pt(0, 0, 0) + pt(1, 1, 0) + "LINE       2\n" +
                           pt(0, 0, 0) + pt(1, 2, 0);
  EXPECT_EQ(import(file("full.lin", text)), -1);
  EXPECT_TRUE(shown(102046));
  EXPECT_EQ(NLINE, 1);
  EXPECT_EQ(import(kvtest::work_dir() + "/missing.lin"), -1);
  EXPECT_TRUE(shown(103195));
}

TEST_F(LineData, AFileWhoseNameBeginsWithStopIsRead) {
  EXPECT_EQ(import(file("Stopper.lin", "PART S\nLINE       1\n" + pt(0, 0, 0) + pt(1, 1, 1))), 2);
  EXPECT_EQ(NLINE, 1);
}

TEST_F(LineData, LinesBecomePlotElementsOfTheLastPart) {
  add_part_named("A");
  add_part_named("B");
  add_line(1, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
  add_line(1, {{0, 1, 0}, {1, 1, 0}});
  LINESTOPLOTELS();
  ASSERT_EQ(NNODE, 5);
  ASSERT_EQ(NELEM, 5);
  EXPECT_EQ(ELEMREC[3][2], ELEMREC[3][3]) << "the last point of a line joins itself";
  EXPECT_EQ(ELEMREC[5][2], ELEMREC[5][3]);
  EXPECT_EQ(ELEMREC[1][3], 2);
  EXPECT_EQ(ELPART(ELCODE[1]), 2);
  EXPECT_EQ(ELTYPE(ELCODE[1]), ELT_PLOTEL);

  NNODE = 999000;
  const int nelem = NELEM;
  for (int i = 0; i < 2000; ++i) add_line(1, {{double(i), 0, 0}});
  LINESTOPLOTELS();
  EXPECT_TRUE(shown(100333));
  EXPECT_EQ(NELEM, nelem);
}

TEST_F(LineData, DataLinesHoldTwentyColumnFields) {
  const std::string path = kvtest::work_dir() + "/fields.txt";
  std::FILE* f = std::fopen(path.c_str(), "w");
  LINWRITEDATA(f, 1.5, -0.000123456789, 0.0, 3);
  LINWRITEDATA(f, 12345678901.0, 0, 0, 1);
  LINWRITEDATA(f, 1, 2, 3, 4);
  std::fclose(f);
  EXPECT_EQ(kvtest::read_file(path),
            "     0.150000000E+01    -0.123456789E-03     0.000000000E+00\n"
            "     0.123456789E+11\n");
}

}  // namespace
