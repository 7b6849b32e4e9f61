// The curve editor's files: the bytes written, read back against bytes laid
// out by hand, the forgiving readers and their limits.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "autosetup/curves/curve_data.h"
#include "autosetup/curves/curve_files.h"
#include "autosetup/curves/curve_view.h"
#include "support/kvtest.h"

namespace {

using Pts = std::vector<CePoint2d>;

struct List {
  CePtrList list{10};
  explicit List(const Pts& pts = {}) {
    for (const CePoint2d& p : pts) list.add_tail(new CePoint2d(p));
  }
  ~List() { clear(); }
  void clear() {
    for (CePtrNode* n = list.head(); n; n = n->next) delete static_cast<CePoint2d*>(n->data);
    list.remove_all();
  }
  Pts points() const {
    Pts out;
    for (CePtrNode* n = list.head(); n; n = n->next) out.push_back(*static_cast<CePoint2d*>(n->data));
    return out;
  }
};

std::string path_of(const char* name) { return kvtest::work_dir() + "/" + name; }

std::string written(const char* name, const Pts& pts, int kind) {
  List l(pts);
  const std::string path = path_of(name);
  EXPECT_EQ(write_curve_file(path.c_str(), l.list, kind), 1);
  return kvtest::read_file(path);
}

Pts read_back(const std::string& text, const char* name, int* result = nullptr) {
  const std::string path = path_of(name);
  kvtest::write_file(path, text);
  List l;
  const int r = read_curve_file(path.c_str(), l.list);
  if (result) *result = r;
  return l.points();
}

void expect_points(const Pts& got, const Pts& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].x, want[i].x, 1e-9) << "point " << i;
    EXPECT_NEAR(got[i].y, want[i].y, 1e-9) << "point " << i;
  }
}

struct StrainMode : ::testing::Test {
  void TearDown() override { true_strain_mode = 0; }
};

}  // namespace

// (0, 0), (1, 2.5) as a general curve: the count in five columns, the
// header, and each number right-aligned in 14 columns; as CSV two lines.
TEST(CurveFiles, WrittenBytesMatchTheLayout) {
  EXPECT_EQ(written("a.cur", {{0, 0}, {1, 2.5}}, CURVE_GENERAL),
            "    1\n"
            "    2 'Unnamed' 'GENERAL_CURVE'\n"
            "   0.00000E+00   0.00000E+00\n"
            "   1.00000E+00   2.50000E+00\n");
  EXPECT_EQ(written("a.csv", {{0, 0}, {1, 2.5}}, CURVE_GENERAL), "0.000000,0.000000\n1.000000,2.500000\n");
  EXPECT_EQ(written("b.CSV", {{-1, 3}}, CURVE_TIME), "-1.000000,3.000000\n") << "the extension's case is ignored";
  const struct {
    int kind;
    const char* tag;
  } TAGS[] = {{CURVE_GENERAL, "GENERAL_CURVE"}, {CURVE_TIME, "TIME_CURVE"},       {CURVE_FLC, "FLC_CURVE"},
              {CURVE_SSC, "SSC_CURVE"},         {CURVE_TEMPERATURE, "TEMPERATURE_CURVE"}, {7, "GENERAL_CURVE"}};
  for (const auto& t : TAGS) EXPECT_STREQ(curve_kind_tag(t.kind), t.tag);
  List empty;
  EXPECT_EQ(write_curve_file(path_of("none.cur").c_str(), empty.list, 0), 0) << "nothing written without points";
  List one({{1, 1}});
  EXPECT_EQ(write_curve_file("/nonexistent/folder/x.cur", one.list, 0), -1);
}

// Forming-limit values leave as engineering fractions whatever the editor
// shows: percent x 0.01, true strain through e^v - 1.
TEST_F(StrainMode, FormingLimitValuesAreWrittenAsFractions) {
  true_strain_mode = 0;
  EXPECT_EQ(written("f.fld", {{-20, 40}}, CURVE_FLC),
            "    1\n    1 'Unnamed' 'FLC_CURVE'\n  -2.00000E-01   4.00000E-01\n");
  true_strain_mode = 1;
  char want[64];
  std::snprintf(want, sizeof want, "%lf,%lf\n", std::exp(0.1) - 1, std::exp(0.2) - 1);
  EXPECT_EQ(written("f.csv", {{0.1, 0.2}}, CURVE_FLC), want);
}

// Export, import, export gives the same bytes in every format.
TEST_F(StrainMode, ExportImportExportGivesTheSameBytes) {
  const Pts pts = {{-12.5, 31.25}, {0, 28.5}, {7.75, 33.125}, {21, 40.0625}};
  for (const char* name : {"r.cur", "r.csv", "r.fld"}) {
    const int kind = std::string(name) == "r.fld" ? CURVE_FLC : CURVE_GENERAL;
    true_strain_mode = 0;
    const std::string first = written(name, pts, kind);
    List back;
    const std::string path = path_of(name);
    if (kind == CURVE_FLC)
      ASSERT_EQ(read_flc_file(path.c_str(), back.list), 4) << name;
    else
      ASSERT_EQ(read_curve_file(path.c_str(), back.list), 4) << name;
    expect_points(back.points(), pts);
    EXPECT_EQ(written(name, back.points(), kind), first) << name;
  }
}

// The reader keeps the points after the last comment or keyword line and
// stops at the first other line after them; 1,500 points is the limit.
TEST(CurveFiles, ReaderEdgeCases) {
  const struct {
    const char* text;
    Pts want;
  } CASES[] = {
      {"*KEYWORD\n*DEFINE_CURVE\n$ lcid sidr\n0,0\n1,10\n*END\n", {{0, 0}, {1, 10}}},
      {"*DEFINE_CURVE\n 5 0 1.0 1.0\n0 0\n2 4\n", {{5, 0}, {0, 0}, {2, 4}}},
      {"x,y\n0.5,1\n1.5,2\n", {{0.5, 1}, {1.5, 2}}},
      {"    1\n    2 'Unnamed' 'TIME_CURVE'\n 1.0E+00 2.0E+00\n 3.0E+00 4.0E+00\n", {{1, 2}, {3, 4}}},
      {"$---+----1----+----2----+----3----+----4----+----5----+----6----+----7----+----8\n1 2\n3 4\n", {{1, 2}, {3, 4}}},
      {"1 1\n2 2\nend of points\n3 3\n", {{1, 1}, {2, 2}}},
      {"1 1\r\n2 2\r\n", {{1, 1}, {2, 2}}},
      {"", {}},
  };
  int i = 0;
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.text);
    expect_points(read_back(c.text, ("e" + std::to_string(i++) + ".cur").c_str()), c.want);
  }
  // A line longer than the buffer is cut, never written past it.
  std::string long_line = "1 2" + std::string(3000, ' ') + "\n3 4\n";
  expect_points(read_back(long_line, "long.cur"), {{1, 2}, {3, 4}});

  List l;
  EXPECT_EQ(read_curve_file(path_of("missing.cur").c_str(), l.list), -1);
  for (int n : {1500, 1501}) {
    std::string text;
    for (int k = 0; k < n; ++k) text += std::to_string(k) + " " + std::to_string(2 * k) + "\n";
    int r = 0;
    const Pts got = read_back(text, "many.cur", &r);
    if (n == 1500) {
      EXPECT_EQ(r, 1500);
      EXPECT_EQ(got.size(), 1500u);
    } else {
      EXPECT_EQ(r, -2);
      EXPECT_TRUE(got.empty());
    }
  }
}

// The two forming-limit layouts and the strain measure they set.
TEST_F(StrainMode, FormingLimitReaders) {
  const struct {
    const char* text;
    int mode_before;
    int mode_after;
    Pts want;
  } CASES[] = {
      {"FLDCURVES\nheader line true\nFLDDATA_TYPE true\nRISK_CRACK\n0\n  3\n-0.2 0.4\n0,0.3\n0.3 0.45\n9 9\n",
       0, 1, {{-0.2, 0.4}, {0, 0.3}, {0.3, 0.45}}},
      {"FLDCURVES\nFLDDATA_TYPE engineering\nRISK_CRACK\n2\n-0.2 0.4\n0.3 0.45\n", 1, 0, {{-20, 40}, {30, 45}}},
      {"FLDCURVES\nFLDDATA_TYPE engineering\nRISK_CRACK\n2\n-20 40\nnot a point\n", 1, 0, {{-20, 40}}},
      {"FLDCURVES\nno type line\n", 1, 1, {}},
      {"$FORM LIMIT DIAGRAM TYPE: 1\n-0.2 0.4\n0 0.3\n", 1, 0, {{-20, 40}, {0, 30}}},
      {"$FORM LIMIT DIAGRAM TYPE: 0\n-0.2,0.4\n", 0, 1, {{-0.2, 0.4}}},
      {"-10 25\n0 22\n20 30\n", 1, 0, {{-10, 25}, {0, 22}, {20, 30}}},
  };
  int i = 0;
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.text);
    const std::string path = path_of(("f" + std::to_string(i++) + ".fld").c_str());
    kvtest::write_file(path, c.text);
    true_strain_mode = c.mode_before;
    List l;
    EXPECT_EQ(read_flc_file(path.c_str(), l.list), int(c.want.size()));
    EXPECT_EQ(true_strain_mode, c.mode_after);
    expect_points(l.points(), c.want);
  }
}
