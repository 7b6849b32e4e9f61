// Undo and redo: five levels, redo after undo, snapshots by section mask.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <string>
#include <vector>

#include "app/resources.h"
#include "db_format_fixture.h"
#include "graphics/model_display.h"
#include "model/db_format.h"
#include "model/scratch_files.h"
#include "model/undo.h"

namespace {

using dbtest::model_digest;

class Undo : public ::testing::Test {
 protected:
  void SetUp() override {
    dbtest::fresh_model();
    init_temp_files();
    open_msg_catalogue();
    ASSERT_EQ(init_undo(), 0);
    dbtest::build_model();
    CALLREDRAW();  // the node status codes as the display leaves them
  }
  void TearDown() override {
    close_undo();
    remove_temp_files();
  }

  // One undoable command that adds a node.
  void node_command(const char* caption) {
    ASSERT_EQ(check_idle(), 1);
    push_undo(0xE, caption);
    EXPECT_EQ(check_idle(), -1);
    float xyz[3] = {static_cast<float>(NNODE), 1.0f, 2.0f};
    add_node(xyz);
    end_command();
    CALLREDRAW();
  }
};

TEST_F(Undo, FiveLevelsBackAndNoFurther) {
  std::vector<std::uint64_t> states{model_digest()};
  for (int i = 1; i <= 6; ++i) {
    node_command(("command " + std::to_string(i)).c_str());
    states.push_back(model_digest());
  }
  EXPECT_EQ(get_undo_depth(), 5);
  EXPECT_STREQ(get_undo_text(0), "command 2");  // the first level was dropped
  int undo_on, redo_on;
  get_undo_buttons(undo_on, redo_on);
  EXPECT_EQ(undo_on, 1);
  EXPECT_EQ(redo_on, 0);
  for (int k = 1; k <= 5; ++k) {
    undo_last();
    EXPECT_EQ(model_digest(), states[6 - k]) << "undo " << k;
  }
  EXPECT_EQ(model_digest(), states[1]) << "the state after the first command";
  get_undo_buttons(undo_on, redo_on);
  EXPECT_EQ(undo_on, 0);
  EXPECT_EQ(redo_on, 1);
  undo_last();  // nothing left
  EXPECT_EQ(model_digest(), states[1]);
  EXPECT_EQ(get_undo_depth(), 0);

  // Redo all five again.
  for (int k = 1; k <= 5; ++k) {
    redo_last();
    EXPECT_EQ(model_digest(), states[1 + k]) << "redo " << k;
  }
  get_undo_buttons(undo_on, redo_on);
  EXPECT_EQ(redo_on, 0);
  redo_last();
  EXPECT_EQ(model_digest(), states[6]);
}

TEST_F(Undo, UndoRedoUndoGivesTheSameStates) {
  node_command("first");
  const auto after_first = model_digest();
  node_command("second");
  const auto after_second = model_digest();
  for (int round = 0; round < 3; ++round) {
    undo_last();
    EXPECT_EQ(model_digest(), after_first) << round;
    redo_last();
    EXPECT_EQ(model_digest(), after_second) << round;
  }
  EXPECT_TRUE(dbtest::msg_shown(100102));
  EXPECT_TRUE(dbtest::msg_shown(100103));
}

TEST_F(Undo, NewCommandAfterUndoDropsTheRedoLevels) {
  for (const char* c : {"a", "b", "c"}) node_command(c);
  undo_last();
  undo_last();
  EXPECT_EQ(get_redo_top(), 3);
  node_command("d");
  EXPECT_EQ(get_redo_top(), 0);
  EXPECT_EQ(get_undo_depth(), 2);
  const auto now = model_digest();
  redo_last();
  EXPECT_EQ(model_digest(), now);
  int undo_on, redo_on;
  get_undo_buttons(undo_on, redo_on);
  EXPECT_EQ(redo_on, 0);
}

TEST_F(Undo, SnapshotByMaskRestoresOnlyItsSections) {
  const auto lines = dbtest::lines_digest(), nodes = dbtest::nodes_digest(),
             parts = dbtest::parts_digest(), elems = dbtest::elems_digest();
  push_undo(0x405, "lines, parts and surfaces");
  // The command changes lines, parts, nodes and elements.
  float pts[6] = {1, 2, 3, 4, 5, 6};
  add_line(1, 2, pts, 0);
  add_part("EXTRA");
  std::memcpy(PARTNAME[1], "RENAMED ", 8);
  float xyz[3] = {9, 9, 9};
  int node = add_node(xyz);
  int beam[2] = {1, node};
  add_elem(1, 2, beam);
  end_command();
  const auto nodes_after = dbtest::nodes_digest(), elems_after = dbtest::elems_digest();
  ASSERT_NE(dbtest::lines_digest(), lines);
  ASSERT_NE(dbtest::parts_digest(), parts);

  undo_last();
  EXPECT_EQ(dbtest::lines_digest(), lines);
  EXPECT_EQ(dbtest::parts_digest(), parts);
  EXPECT_EQ(dbtest::nodes_digest(), nodes_after) << "nodes are not in the snapshot";
  EXPECT_EQ(dbtest::elems_digest(), elems_after) << "elements are not in the snapshot";
  EXPECT_NE(dbtest::nodes_digest(), nodes);
  EXPECT_NE(dbtest::elems_digest(), elems);
}

TEST_F(Undo, SnapshotThatCannotBeWrittenIsNoLevel) {
  node_command("kept");
  const auto after_kept = model_digest();
  // Scratch files cannot grow: the snapshot of the next command fails.
  struct rlimit old;
  getrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit tiny = old;
  tiny.rlim_cur = 16;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
  EXPECT_EQ(push_undo(0xE, "lost"), -1) << "a snapshot that fails is no level";
  setrlimit(RLIMIT_FSIZE, &old);
  EXPECT_TRUE(dbtest::msg_shown(100105)) << "and the user is told";
  float xyz[3] = {static_cast<float>(NNODE), 1.0f, 2.0f};
  add_node(xyz);
  end_command();
  EXPECT_EQ(get_undo_depth(), 1) << "the failed snapshot does not count";
  undo_last();  // undoes "kept": back to the model before it
  EXPECT_NE(model_digest(), after_kept);
  EXPECT_EQ(get_undo_depth(), 0);
}

TEST_F(Undo, SnapshotThatIsWrittenAnswersOne) {
  EXPECT_EQ(push_undo(0xE, "written"), 1);
  end_command();
  EXPECT_EQ(get_undo_depth(), 1);
  EXPECT_FALSE(dbtest::msg_shown(100105));
}

TEST_F(Undo, CaptionsAndDepthLimits) {
  std::string caption(200, 'x');
  node_command(caption.c_str());
  EXPECT_EQ(std::string(get_undo_text(0)), std::string(127, 'x'));
  set_undo_depth(-3);
  EXPECT_EQ(get_undo_depth(), 0);
  EXPECT_EQ(get_undo_mask(), 0);
  set_undo_depth(1);
  EXPECT_EQ(get_undo_mask(), 0xE);

  // With the feature off the buttons stay inactive; snapshots go on.
  set_undo_enabled(0);
  node_command("quiet");
  int undo_on, redo_on;
  get_undo_buttons(undo_on, redo_on);
  EXPECT_EQ(undo_on, 0);
  EXPECT_EQ(get_undo_depth(), 2);
  set_undo_enabled(1);

  // A command that is not undoable ends the redo run.
  undo_last();
  EXPECT_GT(get_redo_top(), 0);
  begin_command();
  EXPECT_EQ(check_idle(), -1);
  end_command();
  EXPECT_EQ(get_redo_top(), 0);
  EXPECT_EQ(check_idle(), 1);
}

TEST_F(Undo, SurfaceSectionCopyAroundATrial) {
  int done = -1;
  snapshot_surf_section(1, done);
  EXPECT_EQ(done, 1) << "nothing to restore";
  snapshot_surf_section(0, done);
  EXPECT_EQ(done, 0);
  snapshot_surf_section(0, done);
  EXPECT_EQ(done, 1) << "a copy is held already";
  snapshot_surf_section(1, done);
  EXPECT_EQ(done, 0);
}

}  // namespace

namespace {

// A dialog's own snapshot file is written again and again: each save
// replaces what the file held, and a restore brings back the last save.
TEST_F(Undo, DialogSnapshotsReplaceTheFileAndComeBack) {
  FILE* f = open_temp_file();
  ASSERT_NE(f, nullptr);
  for (int i = 0; i < 40; ++i) {
    float xyz[3] = {float(i), 3.0f, 4.0f};
    add_node(xyz);
  }
  CALLREDRAW();
  ASSERT_EQ(save_db_snapshot(f, 0xE), 1);  // the larger model first
  struct stat st {};
  ASSERT_EQ(fstat(fileno(f), &st), 0);
  const off_t large = st.st_size;

  dbtest::fresh_model();
  dbtest::build_model();
  CALLREDRAW();
  const std::uint64_t small = model_digest();
  ASSERT_EQ(save_db_snapshot(f, 0xE), 1);
  ASSERT_EQ(fstat(fileno(f), &st), 0);
  EXPECT_LT(st.st_size, large) << "the old snapshot's tail is gone";

  float xyz[3] = {9.0f, 9.0f, 9.0f};
  add_node(xyz);
  EXPECT_EQ(restore_db_snapshot(f, 0xE), 1);
  CALLREDRAW();
  EXPECT_EQ(model_digest(), small);
  close_temp_file(f);

  // Without a file nothing is written or read.
  EXPECT_EQ(save_db_snapshot(nullptr, 0xE), -1);
  EXPECT_EQ(restore_db_snapshot(nullptr, 0xE), -1);
  EXPECT_EQ(model_digest(), small);
}

}  // namespace
