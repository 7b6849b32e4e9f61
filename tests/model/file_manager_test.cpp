#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/defaults.h"
#include "app/file_commands.h"
#include "app/startup.h"
#include "kvtest.h"
#include "model/compaction.h"
#include "graphics/graphics.h"
#include "model/db_format.h"
#include "model/db_tables.h"
#include "model/dbfile.h"
#include "model/file_manager.h"
#include "model/kernel_params.h"
#include "model/model_files.h"
#include "model/nodes_elements.h"
#include "model/parts.h"
#include "model/store.h"

namespace fs = std::filesystem;

namespace {

class FileManager : public ::testing::Test {
 protected:
  void SetUp() override {
    set_model_workspace_values();
    INITSURFCAPS();
    DBPATH[0] = 0;
    STOREMSG = 0;
    load_defaults();
  }
  void TearDown() override { CLOSESCRSET(); }

  static void run(int command, int draw = 0, int unit = 0) { FMGRCMD(command, draw, unit); }
  static void name_db(const std::string& path) {
    std::snprintf(DBPATH, sizeof DBPATH, "%s", path.c_str());
  }
  // A small model: one part with a shell on four nodes.
  static void build_model() {
    int part = add_part("DOOR");
    int nodes[4];
    const float xyz[4][3] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
    for (int i = 0; i < 4; ++i) nodes[i] = add_node(xyz[i]);
    add_elem(part, 4, nodes);
  }
};

// New under the name of an existing database: the file is kept as a copy
// with the full name and ".old" appended (replacing an older copy), the
// original goes only once the copy holds the same bytes, and nothing of
// the previous model survives.
TEST_F(FileManager, NewOverExistingFileKeepsAVerifiedFullNameCopy) {
  const std::string db = kvtest::work_dir() + "/a_database_name_longer_than_24_characters.kv";
  kvtest::write_file(db, "the model of the door");
  kvtest::write_file(db + ".old", "an older copy");
  name_db(db);
  build_model();
  PLNORM = 1;
  run(FMGR_NEW);
  EXPECT_EQ(STOREMSG, 101750);
  EXPECT_EQ(kvtest::read_file(db + ".old"), "the model of the door");
  EXPECT_FALSE(kvtest::file_exists(db));
  EXPECT_FALSE(kvtest::file_exists(kvtest::work_dir() + "/a_database_name_longer_th.old"));
  for (int counter : {NNODE, NELEM, NPART, NLINE, NSURF, MAXNID, MAXEID, MAXPID, CURPART})
    EXPECT_EQ(counter, 0);
  EXPECT_EQ(PLNORM, -1);
  EXPECT_EQ(IDRAW, -1);
  EXPECT_EQ(std::string(TOOLNAMES.names[1], 10), "PUNCH     ");
  EXPECT_TRUE(kvtest::file_exists(kvtest::work_dir() + "/a_database_name_longer_than_24_characters.scr"));
}

TEST_F(FileManager, NewUnderAFreshNameMakesNoCopy) {
  const std::string db = kvtest::work_dir() + "/fresh.kv";
  name_db(db);
  run(FMGR_NEW);
  EXPECT_NE(STOREMSG, 101750);
  EXPECT_FALSE(kvtest::file_exists(db + ".old"));
  EXPECT_TRUE(kvtest::file_exists(kvtest::work_dir() + "/fresh.scr"));
}

// When no copy can be made beside the file, the file stays as it was.
TEST_F(FileManager, NewNeverDeletesAFileWithoutItsCopy) {
  const std::string db = kvtest::work_dir() + "/kept.kv";
  kvtest::write_file(db, "precious");
  fs::create_directory(db + ".old");  // the copy cannot be written there
  name_db(db);
  run(FMGR_NEW);
  EXPECT_EQ(STOREMSG, 109171);
  EXPECT_EQ(kvtest::read_file(db), "precious");
}

TEST_F(FileManager, UnitSystemOfANewModelSetsTheFactors) {
  const struct {
    int unit;  // "unit system" minus one
    float stress, density;
  } cases[] = {{0, 1.0f, 1.0f}, {1, 1.0f, 1e6f}, {2, 0.001f, 1000.0f}, {3, 1e6f, 1e12f}};
  for (const auto& c : cases) {
    name_db(kvtest::work_dir() + "/units.kv");
    run(FMGR_NEW, 1, c.unit);
    EXPECT_FLOAT_EQ(STRESSFAC, c.stress) << c.unit;
    EXPECT_FLOAT_EQ(DENSFAC, c.density) << c.unit;
  }
}

TEST_F(FileManager, TriangleShellsOnlyForTheLowerCaseSetting) {
  for (const char* value : {"triangle", "Triangle", "quadrangle"}) {
    DefaultSetting s{};
    std::snprintf(s.key, sizeof s.key, "2d element type");
    std::snprintf(s.value.text, sizeof s.value.text, "%s", value);
    s.flags = DEFAULT_STRING;
    store_default(s);
    name_db(kvtest::work_dir() + "/shape.kv");
    run(FMGR_NEW);
    EXPECT_EQ(ELEM2DTRI, std::string(value) == "triangle" ? 1 : 0) << value;
  }
}

// Open reads the database file named by the current path into the emptied
// workspace.
TEST_F(FileManager, OpenReadsTheDatabaseIntoAFreshWorkspace) {
  const std::string db = kvtest::work_dir() + "/door.kv";
  name_db(db);
  run(FMGR_NEW);
  build_model();
  ASSERT_EQ(save_db_file(db.c_str()), 1);
  const int saved_nodes = NNODE, saved_elems = NELEM;
  const float extra[3] = {5, 5, 5};
  add_node(extra);
  run(FMGR_OPEN);
  EXPECT_EQ(NNODE, saved_nodes);
  EXPECT_EQ(NELEM, saved_elems);
  EXPECT_EQ(NPART, 1);
  EXPECT_TRUE(kvtest::file_exists(db)) << "open never touches the database file";
}

TEST_F(FileManager, OpenOfAMissingFileLeavesAnEmptyModel) {
  name_db(kvtest::work_dir() + "/missing.kv");
  build_model();
  run(FMGR_OPEN);
  EXPECT_EQ(STOREMSG, 100131);
  EXPECT_EQ(NNODE, 0);
  EXPECT_EQ(NELEM, 0);
}

TEST_F(FileManager, EndRemovesTheScratchSetAndTheSettings) {
  name_db(kvtest::work_dir() + "/end.kv");
  run(FMGR_NEW);
  ASSERT_TRUE(kvtest::file_exists(kvtest::work_dir() + "/end.scr"));
  run(FMGR_END);
  EXPECT_FALSE(kvtest::file_exists(kvtest::work_dir() + "/end.scr"));
  EXPECT_EQ(DEFAULTS, nullptr);
}

TEST_F(FileManager, OtherCommandNumbersDoNothing) {
  build_model();
  run(5);
  EXPECT_EQ(NNODE, 4);
}

// Restart reads the restart file beside the database; once read, the
// restart file is removed and the model goes on under the database's name.
// The database file itself is not touched.
TEST_F(FileManager, RestartReadsTheRestartFileAndGoesOnUnderTheDatabaseName) {
  const std::string dir = kvtest::work_dir();
  const std::string db = dir + "/door.kv", restart = dir + "/door.restart";
  name_db(restart);
  run(FMGR_NEW);
  build_model();
  ASSERT_EQ(save_db_file(restart.c_str()), 1);
  const int saved_nodes = NNODE;
  kvtest::write_file(db, "an older state of the door");
  std::snprintf(DBDIR, sizeof DBDIR, "%s", dir.c_str());
  std::snprintf(DBNAME, sizeof DBNAME, "%s", "door.kv");
  RESTARTFLAG = 1;

  restart_from_file();
  EXPECT_EQ(RESTARTFLAG, 0);
  EXPECT_EQ(NNODE, saved_nodes);
  EXPECT_FALSE(kvtest::file_exists(restart));
  EXPECT_EQ(kvtest::read_file(db), "an older state of the door");
  EXPECT_EQ(std::string(DBPATH), db);

  // Without a restart file the database itself is read and kept.
  ASSERT_EQ(save_db_file(db.c_str()), 1);
  const std::string saved = kvtest::read_file(db);
  const float extra[3] = {5, 5, 5};
  add_node(extra);
  restart_from_file();
  EXPECT_EQ(NNODE, saved_nodes);
  EXPECT_EQ(kvtest::read_file(db), saved);
  EXPECT_EQ(std::string(DBPATH), db);
}

}  // namespace
