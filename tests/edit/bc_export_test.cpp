// The boundary-condition export: the kind asked in a screen menu, refused
// when the model holds none of it, written into the file chosen.
#include "edit/bc_export.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/messages.h"
#include "dieface/command_replay.h"
#include "edit_fixture.h"
#include "edit/vector_sets.h"
#include "model/part_ops.h"
#include "model/set_records.h"

namespace fs = std::filesystem;

namespace {

std::vector<int> g_numbers;

class BcExport : public edit_test::EditTest {
 protected:
  MessageService saved = MSGSVC;
  void SetUp() override {
    EditTest::SetUp();
    g_numbers.clear();
    MSGSVC.print_msg = [](int n, const char*) { g_numbers.push_back(n); };
    NLOADSET = NSPCSET = NVELNOD = 0;
    VELFLAG = 0;
    STOPPERS.count = 0;
  }
  void TearDown() override {
    replay_command_string(nullptr);
    MSGSVC = saved;
    EditTest::TearDown();
  }
  // The export with menu answer `kind` and `path` as the chosen file.
  void run(int kind, const std::string& path) {
    script_menu_answers({kind});
    replay_command_string(path.c_str());
    bc_export_command();
    replay_command_string(nullptr);
  }
  bool shown(int n) const {
    for (int m : g_numbers)
      if (m == n) return true;
    return false;
  }
};

TEST_F(BcExport, KindsTheModelLacksAreRefusedAndWriteNothing) {
  const std::string path = kvtest::work_dir() + "/bc.txt";
  const struct {
    int kind, msg;
  } cases[] = {{1, 101896}, {2, 104356}, {3, 104357}, {4, 104358}};
  for (const auto& c : cases) {
    g_numbers.clear();
    run(c.kind, path);
    EXPECT_TRUE(shown(c.msg)) << c.kind;
    EXPECT_FALSE(fs::exists(path)) << c.kind;
  }
  g_numbers.clear();
  run(-1, path);  // the menu left
  EXPECT_TRUE(g_numbers.empty());
  EXPECT_FALSE(fs::exists(path));
}

TEST_F(BcExport, VelocitiesDefinedWithoutNodesGiveAnEmptyFile) {
  VELFLAG = 1;
  const std::string path = kvtest::work_dir() + "/vel.txt";
  run(3, path);
  ASSERT_TRUE(fs::exists(path));
  EXPECT_EQ(fs::file_size(path), 0u);
  EXPECT_TRUE(g_numbers.empty());
}

TEST_F(BcExport, AFileThatCannotBeOpenedIsReported) {
  VELFLAG = 1;
  run(3, kvtest::work_dir() + "/no/such/folder/vel.txt");
  EXPECT_TRUE(shown(100503));
}

}  // namespace
