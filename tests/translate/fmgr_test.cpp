// The import and export dispatcher: the table of translator codes, the
// refusals, the hand-overs around the readers and the IGES unit question.
#include "translate/fmgr.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/defaults.h"
#include "call_logs.h"
#include "kvtest.h"
#include "model/scratch_names.h"
#include <filesystem>
#include "translate/dxf_import.h"
#include "translate/line_data.h"
#include "translate_fixture.h"

using namespace trtest;

namespace {

class Fmgr : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_model();
    clear_standin_command_log();
  }
  void TearDown() override {
    reset_fmgr_calls();
    reset_defaults_service();
  }
};

int run(int code) {
  FMGR(code);
  return code;
}

bool standin_ran(const std::string& name) {
  for (const std::string& s : standin_command_log())
    if (s == name) return true;
  return false;
}

TEST_F(Fmgr, CodesOutsideTheTableAnswerMinusOneAndChangeNothing) {
  const auto before = counts();
  for (int code : {0, 11, 14, 16, 17, 39, -5, 40}) {
    g_msgs.clear();
    EXPECT_EQ(run(code), -1) << code;
    EXPECT_TRUE(shown(100518)) << code;
  }
  EXPECT_EQ(counts(), before);
}

TEST_F(Fmgr, EveryCodeFromZeroToThirtyNineIsAnswered) {
  set_path(kvtest::work_dir() + "/none.dat");
  g_answers.assign(40, 2);
  for (int code = 0; code <= 39; ++code) {
    const bool unknown = code == 0 || code == 11 || code == 14 || code == 16 || code == 17 || code == 39;
    g_msgs.clear();
    clear_standin_command_log();
    const int out = run(code);
    EXPECT_EQ(shown(100518), unknown) << code;
    // Unknown codes and the outside translators (their status) answer -1.
    if (unknown || (code >= 25 && code <= 35)) {
      EXPECT_EQ(out, -1) << code;
    }
    // Code 21 only runs the stub of an absent reader (it prints its name);
    // the line-data (18) and STL (36) exports of an empty model write their
    // file without a message.
    if (!unknown && code != 21 && code != 18 && code != 36) {
      EXPECT_FALSE(g_msgs.empty() && standin_command_log().empty()) << code << " did nothing";
    }
  }
}

TEST_F(Fmgr, ImportsRefusedByTheModelLeaveItAsItWas) {
  NNODE = MAXNID = 1;
  NODEID[1] = 101;
  const auto before = counts();
  const struct {
    int code;
    int msg;
  } cases[] = {{6, 103349}, {7, 103362}, {8, 103364}, {9, 103356}, {21, 103369}, {3, 103821}};
  for (const auto& c : cases) {
    g_msgs.clear();
    run(c.code);
    EXPECT_TRUE(shown(c.msg)) << c.code;
    EXPECT_EQ(counts(), before) << c.code;
  }
  EXPECT_TRUE(shown(103352));
  EXPECT_TRUE(standin_command_log().empty()) << "no reader ran";
}

int g_deck_calls = 0;
void fake_deck(int& status) {
  ++g_deck_calls;
  status = -1;
}

TEST_F(Fmgr, ADeckNeedsAModelWithoutNodesLinePointsAndSurfaces) {
  FMGRCALLS.readdeck = fake_deck;
  NLPT = 1;
  run(3);
  EXPECT_EQ(g_deck_calls, 0) << "lines alone refuse the deck";
  NLPT = 0;
  NELEM = 1;
  run(3);
  EXPECT_EQ(g_deck_calls, 1) << "elements without nodes are accepted";
  EXPECT_TRUE(shown(103354));
}

std::vector<int> g_seen;
void fake_index(const int&, int& status) { status = 1; }
void fake_index_fails(const int&, int& status) { status = -1; }
void fake_beads() {
  ++NPART;
  MAXPID += 5;
  NNODE += 10;
  MAXNID += 10;
  NELEM += 9;
  MAXEID += 9;
  NPROP += 1;
  MAXPRID += 1;
}
void fake_naswrite() { g_seen = counts(); }

TEST_F(Fmgr, NastranExportLeavesEveryCountAsItWas) {
  NPART = MAXPID = 1;
  const auto before = counts();
  FMGRCALLS.writenodeindex = fake_index;
  FMGRCALLS.add_bead_parts = fake_beads;
  FMGRCALLS.naswrite = fake_naswrite;
  run(13);
  EXPECT_NE(g_seen, before) << "the writer saw the bead parts";
  EXPECT_EQ(counts(), before);

  g_seen.clear();
  FMGRCALLS.writenodeindex = fake_index_fails;
  run(13);
  EXPECT_TRUE(shown(104233));
  EXPECT_TRUE(g_seen.empty()) << "no export without the node index";
}

int g_new_parts = 0, g_dynain_status = 1;
void fake_dynain(int& status) {
  for (int i = 0; i < g_new_parts; ++i) {
    ++NPART;
    PARTROLE[NPART] = 0;
  }
  status = g_dynain_status;
}

TEST_F(Fmgr, DynainPartsTakeTheBlankRoleOnlyFromARead) {
  NPART = 2;
  PARTROLE[1] = 1, PARTMAT[1] = 3, PARTPROP[1] = 2;
  FMGRCALLS.readdynain = fake_dynain;
  g_new_parts = 2;
  run(22);
  EXPECT_EQ(PARTROLE[1], 0);
  for (int p : {3, 4}) {
    EXPECT_EQ(PARTROLE[p], 1);
    EXPECT_EQ(PARTMAT[p], 3);
    EXPECT_EQ(PARTPROP[p], 2);
  }
  // A read that failed takes nothing away from the blank.
  NPART = 2;
  PARTROLE[1] = 1;
  g_new_parts = 0;
  g_dynain_status = -1;
  run(22);
  EXPECT_EQ(PARTROLE[1], 1);
}

const char* g_convert = nullptr;
void fake_defaults(const char* key, int length, int& state, char* text) {
  state = -1;
  if (g_convert && std::string(key, std::size_t(length)) == "convert data to lsdyna") {
    state = 0;
    std::snprintf(text, 80, "%s", g_convert);
  }
}
void fake_nasread(const int&, int& status) { status = 1; }

TEST_F(Fmgr, ImportedDataAreConvertedOnlyWhenTheSettingBeginsWithYes) {
  DEFAULTSSVC.get_default_str = fake_defaults;
  FMGRCALLS.nasread = fake_nasread;
  const struct {
    const char* value;
    bool converted;
  } cases[] = {{"yes", true}, {"yes please", true}, {"no", false}, {"Yes", false}, {nullptr, false}};
  for (const auto& c : cases) {
    g_convert = c.value;
    clear_standin_command_log();
    g_msgs.clear();
    run(5);
    EXPECT_EQ(standin_ran("CONVMATPROP") && standin_ran("CONVSPRINGS") && standin_ran("CONVTYPES"),
              c.converted)
        << (c.value ? c.value : "(absent)");
    EXPECT_EQ(shown(103368), c.converted);
  }
}

double g_scale = 1.0, g_passed = 0.0;
int g_iges_status = 0;
std::string g_dbpath_seen;
void fake_scale(double& s, const char*, const int&) { s = g_scale; }
void fake_iges(const int&, const double& s, int& status, const char*, const int&) {
  g_passed = s;
  g_dbpath_seen = DBPATH;
  status = g_iges_status;
}

TEST_F(Fmgr, IgesScaleIsAskedForUnlessItIsOneAndDbPathComesBack) {
  FMGRCALLS.get_iges_unit_scale = fake_scale;
  FMGRCALLS.read_iges_file = fake_iges;
  std::snprintf(DBPATH, sizeof DBPATH, "/models/door.kv");
  set_path("/cad/door.igs");
  const struct {
    double scale;
    int answer;
    bool asked;
    double passed;
  } cases[] = {{1000.0, 2, true, -1000.0}, {1000.0, 1, true, 1000.0}, {1.000005, 2, false, 1.000005},
               {1.0, 2, false, 1.0}};
  for (const auto& c : cases) {
    g_scale = c.scale;
    g_answers = {c.answer};
    g_asked.clear();
    EXPECT_EQ(run(1), 0);
    EXPECT_EQ(!g_asked.empty() && g_asked[0] == 104670, c.asked) << c.scale;
    EXPECT_DOUBLE_EQ(g_passed, c.passed);
    EXPECT_EQ(g_dbpath_seen, "/cad/door.igs");
    EXPECT_STREQ(DBPATH, "/models/door.kv");
  }
  g_iges_status = 1;
  g_scale = 1.0;
  EXPECT_EQ(run(1), -1) << "a failed read is a failure to the caller";
}

void fake_stl_export(int& result) { result = 0; }

TEST_F(Fmgr, AnStlFileThatCouldNotBeWrittenIsAFailure) {
  FMGRCALLS.export_stl = fake_stl_export;
  EXPECT_EQ(run(36), -1);
}

TEST_F(Fmgr, LinesBecomePlotElementsAfterAnImportInThatMode) {
  const std::string path = kvtest::work_dir() + "/two.lin";
  kvtest::write_file(path, "PART A\nLINE       1\n    0.0000    0.0000    0.0000\n    1.0000    1.0000    0.0000\n");
  set_path(path);
  LINEELMODE = 1;
  int code = 2;
  FMGR(code);
  LINEELMODE = 0;
  EXPECT_EQ(NELEM, 2);
  EXPECT_TRUE(shown(103359));
}

std::string g_dxf_path;
void fake_dxf(const char* path, int& result) {
  g_dxf_path = path;
  kvtest::write_file(dxf_line_file_path(), "PART DXF\nLINE       1\n    0.0000    0.0000    0.0000\n    1.0000    1.0000    0.0000\n");
  result = 0;
}

TEST_F(Fmgr, DxfImportHandsTheWholePathOverAndReadsTheLineData) {
  FMGRCALLS.read_dxf_file = fake_dxf;
  // A path of more than 200 characters reaches the converter whole.
  const std::string dir = kvtest::work_dir() + "/" + std::string(120, 'd') + "/" + std::string(100, 'e');
  std::filesystem::create_directories(dir);
  const std::string path = dir + "/drawing.dxf";
  kvtest::write_file(path, "0\nEOF\n");
  set_path(path);
  std::snprintf(DBPATH, sizeof DBPATH, "%s/door.kv", kvtest::work_dir().c_str());
  int code = 23;
  FMGR(code);
  EXPECT_EQ(g_dxf_path, path);
  EXPECT_EQ(NLINE, 1);
  EXPECT_EQ(std::string(PARTNAME[1], 8), "DXF     ");
}

}  // namespace
