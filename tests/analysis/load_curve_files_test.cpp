// The curve-file readers: fixtures of the three layouts laid out by hand,
// and real keyword decks compared with an independent reader
// (tests/analysis/define_curves.py).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/curves/load_curve_files.h"
#include "analysis/curves/load_curve_store.h"
#include "curve_messages.h"
#include "kvtest.h"
#include "base/questions.h"
#include "model/dbfile.h"
#include "model/kernel_units.h"
#include "translate/file_prompts.h"

namespace {

// Reads a file through the layout dispatcher; the count it reports.
int read_curves(const std::string& path) {
  EXPECT_EQ(trans_channel_open(LUNWRK, path.c_str(), "rb"), 0) << path;
  int count = 0;
  READCURVEUNIT(LUNWRK, count);
  trans_channel_close(LUNWRK);
  return count;
}

int read_text(const std::string& text) {
  const std::string path = kvtest::work_dir() + "/curves.cur";
  kvtest::write_file(path, text);
  return read_curves(path);
}

std::string name_of(int p) { return std::string(CURVENAME[p], 8); }

void seed(int number) {
  const float xy[1][2] = {{0.0f, 1.0f}};
  append_load_curve(number, 0, "OLD     ", 1, xy);
}

struct Reported {
  std::vector<int> numbers;
  std::string count;  // the argument of message 101781
};
Reported reported() {
  Reported r{curvetest::numbers(), ""};
  for (const auto& p : curvetest::printed())
    if (p.number == 101781) r.count = p.text;
  return r;
}

TEST(LoadCurveFiles, KrydFile) {
  curvetest::listen();
  seed(7);
  // Columns: CURVE 1-5, number 6-10, kind 10-14, name 17-24; points 2F10.3.
  const int count = read_text(
      "$ a comment before the header\n"
      "$ KRYD LOAD CURVE\n"
      "$ points in F10.3\n"
      "CURVE   7  11   PUNCH   \n"
      "     12345       2.5\n"
      "   20.0      1.5E+01\n"
      "CURVE   9     0  EMPTY   \n"
      "CURVE  12     0  DIE     \n"
      "       1.0       2.0\n"
      "END\n"
      "CURVE  13     0  AFTER   \n"
      "       1.0       2.0\n");
  EXPECT_EQ(count, 2);
  ASSERT_EQ(NCURVE, 3);
  // The number in use gives last issued + 1 with both numbers.
  EXPECT_EQ(CURVEID[2], 8);
  EXPECT_EQ(CURVEKIND[2], 11);
  EXPECT_EQ(name_of(2), "PUNCH   ");
  ASSERT_EQ(CURVENPT[2], 2);
  EXPECT_FLOAT_EQ(CURVEXY[2][0][0], 12.345f);
  EXPECT_FLOAT_EQ(CURVEXY[2][0][1], 2.5f);
  EXPECT_FLOAT_EQ(CURVEXY[2][1][0], 20.0f);
  EXPECT_FLOAT_EQ(CURVEXY[2][1][1], 15.0f);
  // The block without points adds nothing and says nothing.
  EXPECT_EQ(CURVEID[3], 12);
  EXPECT_EQ(MAXLCID, 12);
  EXPECT_EQ(reported().numbers, (std::vector<int>{101029, 101781}));
  EXPECT_EQ(curvetest::printed()[0].text, "       7,       8");
  EXPECT_EQ(reported().count, "     2");
}

TEST(LoadCurveFiles, KrydFaults) {
  struct Fault {
    const char* what;
    std::string lines;
    int stored;
    std::vector<int> messages;
  };
  std::string many = "CURVE   1     0  LONG    \n";
  for (int i = 0; i < 500; ++i) many += "       1.0       2.0\n";
  const std::vector<Fault> faults = {
      {"a bad number", "CURVE   1     0  A       \n       1.0       2.0\nCURVE  x2     0  B\n", 1, {101795}},
      {"a bad kind", "CURVE   1  x1   A       \n       1.0       2.0\n", 0, {101797}},
      {"a bad point", "CURVE   1     0  A       \n       1.0       2.0\n       1.0      2..0\n", 0, {101798}},
      {"a 500th point", many, 0, {100449}},
  };
  for (const Fault& f : faults) {
    SCOPED_TRACE(f.what);
    curvetest::listen();
    NCURVE = 0;
    read_text("$ KRYD LOAD CURVE\n" + f.lines);
    EXPECT_EQ(NCURVE, f.stored);
    std::vector<int> expected = f.messages;
    expected.push_back(101781);
    EXPECT_EQ(reported().numbers, expected);
  }
}

TEST(LoadCurveFiles, DefineCurveCards) {
  curvetest::listen();
  const int count = read_text(
      "*KEYWORD\n"
      "*DEFINE_CURVE\n"
      "$     LCID      SIDR       SFA       SFO\n"
      "         7         0       2.0       3.0\n"
      "0.0, 1.5\n"
      "$ a comment between points\n"
      "  1.0\t2.5   9.9\n"
      "  lone\n"
      "*define_curve\n"
      "$CURVENAME  HARD            3\n"
      "        20\n"
      "  0.5  1e2\n"
      "*DEFINE_CURVE\n"
      "     bad\n"
      "  0.5  1e2\n"
      "*DEFINE_CURVE_TITLE\n"
      "A title line\n"
      "         9\n"
      "  1.0  2.0\n"
      "*END\n");
  EXPECT_EQ(count, 3);
  ASSERT_EQ(NCURVE, 3);
  EXPECT_EQ(CURVEID[1], 7);
  EXPECT_EQ(name_of(1), "LDCU0007");
  ASSERT_EQ(CURVENPT[1], 2);  // unscaled, the one-field line skipped
  EXPECT_EQ(CURVEXY[1][1][0], 1.0f);
  EXPECT_EQ(CURVEXY[1][1][1], 2.5f);
  EXPECT_EQ(name_of(2), "HARD    ");
  EXPECT_EQ(CURVEKIND[2], 3);
  EXPECT_EQ(CURVEXY[2][0][1], 100.0f);
  EXPECT_EQ(CURVEID[3], 9);
  EXPECT_EQ(CURVENPT[3], 1);
  EXPECT_EQ(reported().numbers, (std::vector<int>{101795, 101781}));
  EXPECT_EQ(curvetest::printed()[1].text, "     bad");  // the refused card echoed
}

// The layout that save_picked_curves writes.
std::string counted(const std::vector<std::pair<std::string, std::vector<std::pair<double, double>>>>& cs,
                    int announced) {
  char buf[128];
  std::snprintf(buf, sizeof buf, "%5d", announced);
  std::string s = buf;
  for (const auto& [name, pts] : cs) {
    std::snprintf(buf, sizeof buf, "\n    %d '%s'", int(pts.size()), name.c_str());
    s += buf;
    for (const auto& [x, y] : pts) {
      std::snprintf(buf, sizeof buf, "\n%14.5E%14.5E", x, y);
      s += buf;
    }
  }
  return s + "\n";
}

TEST(LoadCurveFiles, CountedCurveList) {
  curvetest::listen();
  seed(4);
  EXPECT_EQ(read_text(counted({{"FORCE", {{0.0, -1.5e3}, {0.25, 12345.0}}}, {"NONE", {}}, {"TRAVEL", {{1.0, 2.0}}}},
                              3)),
            3);
  ASSERT_EQ(NCURVE, 3);
  EXPECT_EQ(name_of(2), "FORCE   ");
  EXPECT_EQ(CURVEID[2], 5);
  EXPECT_EQ(CURVEID[3], 6);
  EXPECT_EQ(name_of(3), "TRAVEL  ");
  EXPECT_FLOAT_EQ(CURVEXY[2][0][1], -1500.0f);
  EXPECT_FLOAT_EQ(CURVEXY[2][1][0], 0.25f);
  EXPECT_FLOAT_EQ(CURVEXY[2][1][1], 12345.0f);
  EXPECT_EQ(reported().numbers, (std::vector<int>{101781}));

  // A file that ends inside the points of its last curve.
  curvetest::listen();
  std::string cut = counted({{"A", {{0.0, 1.0}}}, {"B", {{0.0, 1.0}, {1.0, 2.0}}}}, 2);
  cut.resize(cut.rfind('\n', cut.size() - 2) + 1);
  EXPECT_EQ(read_text(cut), 1);
  EXPECT_EQ(NCURVE, 4);
  EXPECT_EQ(name_of(4), "A       ");
  EXPECT_EQ(reported().numbers, (std::vector<int>{101778, 101781}));
}

// Every curve of a real deck equals what the independent reader finds.
void compare_with_reader(const std::string& deck, const std::vector<std::pair<int, int>>& expected) {
  std::memset(&LCURVES, 0, sizeof LCURVES);
  curvetest::listen();
  const std::string out = kvtest::work_dir() + "/reader.txt";
  ASSERT_EQ(kvtest::run_command({"/usr/bin/python3", kvtest::source_dir() + "/tests/analysis/define_curves.py", deck},
                                {}, out),
            0);
  std::istringstream in(kvtest::read_file(out));
  std::vector<std::pair<int, int>> peer;
  std::vector<std::vector<double>> values;
  std::string row;
  while (std::getline(in, row)) {
    std::istringstream r(row);
    int number = 0, n = 0;
    r >> number >> n;
    peer.push_back({number, n});
    values.emplace_back();
    double v;
    while (r >> v) values.back().push_back(v);
  }
  EXPECT_EQ(peer, expected);
  EXPECT_EQ(read_curves(deck), int(expected.size()));
  ASSERT_EQ(NCURVE, int(peer.size()));
  for (int p = 1; p <= NCURVE; ++p) {
    SCOPED_TRACE(p);
    EXPECT_EQ(CURVEID[p], peer[std::size_t(p - 1)].first);
    ASSERT_EQ(CURVENPT[p], peer[std::size_t(p - 1)].second);
    for (int i = 0; i < CURVENPT[p]; ++i) {
      EXPECT_EQ(CURVEXY[p][i][0], float(values[std::size_t(p - 1)][std::size_t(2 * i)]));
      EXPECT_EQ(CURVEXY[p][i][1], float(values[std::size_t(p - 1)][std::size_t(2 * i + 1)]));
    }
  }
  EXPECT_EQ(curvetest::numbers(), std::vector<int>{101781});
}

TEST(LoadCurveFiles, RealDecksEqualAnIndependentReader) {
  const std::string data = kvtest::shared_data_dir();
  if (data.empty()) GTEST_SKIP() << "no shared data folder";
  const std::string k = data + "/keyword/";
  {
    SCOPED_TRACE("bird.k");
    compare_with_reader(k + "lsdyna-mesh-reader/bird.k", {{1, 2}, {2, 8}});
    EXPECT_EQ(name_of(2), "LDCU0002");
  }
  {
    SCOPED_TRACE("EXP_SC_JOINT_SCREW.key");
    compare_with_reader(k + "lsdyna-mesh-reader/EXP_SC_JOINT_SCREW.key", {{1000000, 3}, {1000001, 9}, {10000007, 6}});
    EXPECT_EQ(name_of(3), "LDCU0000");  // 10000007 has more digits than a name
  }
  for (const char* deck : {"QPlate-918el_numExS05.k", "tensSpeci_coarse_numExS05.k"}) {
    SCOPED_TRACE(deck);
    compare_with_reader(k + "jfriedlein/" + deck, {{1, 2}});
  }
}

}  // namespace

namespace {

std::string g_title, g_filter, g_answer;
void chooser(const char* title, const char* filter, int& mode) {
  g_title = title, g_filter = filter;
  mode = g_answer.empty() ? 0 : 1;
  std::memset(FILEPATH, ' ', sizeof FILEPATH);
  std::memcpy(FILEPATH, g_answer.data(), g_answer.size());
}

TEST(LoadCurveFiles, ReadCurveFileChoosesReadsAndCloses) {
  curvetest::listen();
  const std::string path = kvtest::work_dir() + "/press.cur";
  kvtest::write_file(path, "$ KRYD LOAD CURVE\nCURVE   3   0   PRESS   \n       0.0       0.0\n       1.0     100.0\n");
  QUESTIONSVC.choose_file_last_dir = chooser;
  g_answer = "";
  READCURVEFILE();
  EXPECT_EQ(NCURVE, 0);
  EXPECT_TRUE(curvetest::printed().empty());  // a cancelled chooser reads and says nothing
  g_answer = path;
  READCURVEFILE();
  EXPECT_EQ(g_title, "Open Curve File");
  EXPECT_EQ(g_filter, "Kestrova Curve(*.cur)");
  ASSERT_EQ(NCURVE, 1);
  EXPECT_EQ(CURVEID[1], 3);
  EXPECT_EQ(name_of(1), "PRESS   ");
  EXPECT_EQ(CURVEXY[1][1][1], 100.0f);
  EXPECT_EQ(reported().count, "     1");
  EXPECT_EQ(trans_channel(LUNWRK), nullptr);
  reset_question_service();
}

}  // namespace
