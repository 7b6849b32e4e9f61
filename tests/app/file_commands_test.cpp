// The File commands run by their keywords in a temporary folder, with the
// file names taken from a replayed command string or from a scripted
// chooser, the questions answered by a script and the messages noted by
// number.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "app/command_table.h"
#include "app/config.h"
#include "app/file_commands.h"
#include "app/startup.h"
#include "base/menus.h"
#include "base/messages.h"
#include "base/questions.h"
#include "base/session.h"
#include "call_logs.h"
#include "dieface/command_replay.h"
#include "model/db_format_fixture.h"
#include "model/dbfile.h"
#include "support/kvtest.h"

namespace fs = std::filesystem;

namespace {

std::vector<int> g_msgs;
std::deque<int> g_answers;
int g_questions = 0;
std::vector<std::string> g_menu_items;

struct ChooserRun {
  std::string path;  // the chosen file, empty for none
  int filter;        // the type accepted
  int result;
};
std::deque<ChooserRun> g_chooser;

void note_msg(int number, const char*) { g_msgs.push_back(number); }
int scripted_question(int, const char*) {
  ++g_questions;
  if (g_answers.empty()) return 3;
  int a = g_answers.front();
  g_answers.pop_front();
  return a;
}
void note_menu_item(const char* path, int flag) {
  g_menu_items.push_back(std::string(path) + " " + std::to_string(flag));
}
int scripted_chooser(const char*, char* result, char* folder, const char*, int) {
  if (g_chooser.empty()) {
    result[0] = 0;
    return -1;
  }
  ChooserRun run = g_chooser.front();
  g_chooser.pop_front();
  std::snprintf(result, 1024, "%s", run.path.c_str());
  std::size_t cut = run.path.find_last_of('/');
  if (cut != std::string::npos) std::snprintf(folder, 1024, "%s", run.path.substr(0, cut + 1).c_str());
  FILTERIDX = run.filter;
  return run.result;
}

bool shown(int number) {
  for (int n : g_msgs)
    if (n == number) return true;
  return false;
}

std::vector<std::string> fmgr_calls() {
  std::vector<std::string> out;
  for (const std::string& c : dbfile_call_log())
    if (c.compare(0, 5, "FMGR ") == 0) out.push_back(c);
  return out;
}

class FileCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = kvtest::work_dir() + "/";
    MSGSVC.print_msg = note_msg;
    QUESTIONSVC.ask_yes_no_abort_msg = scripted_question;
    QUESTIONSVC.choose_file_dialog = scripted_chooser;
    MENUSVC.set_menu_item_active = note_menu_item;
    std::snprintf(DBDIR, sizeof DBDIR, "%s", dir.c_str());
    std::snprintf(IMPORTDIR, sizeof IMPORTDIR, "%s", dir.c_str());
    dbtest::fresh_model();
    start_new_model();
    clear_dbfile_call_log();
    g_msgs.clear();
  }
  void TearDown() override { replay_command_string(nullptr); }

  static void run(const char* keyword, const char* words = nullptr) {
    replay_command_string(words);
    CommandHandler handler = find_command(keyword);
    ASSERT_NE(handler, nullptr) << keyword;
    handler();
    replay_command_string(nullptr);
    EXPECT_EQ(check_idle(), 1) << keyword << " ended as a command";
  }
  std::string dir;
};

TEST_F(FileCommands, NewPassesOverNamesTakenByTheModelOrItsScratchFile) {
  kvtest::write_file(dir + "Untitled.kv", "x");
  kvtest::write_file(dir + "Untitled1.scr", "x");
  run("KVMENUFILENEW");
  EXPECT_EQ(std::string(DBPATH), dir + "Untitled2.kv");
  EXPECT_EQ(NPART, 1);
  EXPECT_EQ(g_questions, 0) << "an empty untitled model is not offered for saving";
}

TEST_F(FileCommands, SavedAndReopenedModelKeepsItsDigest) {
  dbtest::build_model();
  const auto before = dbtest::model_digest();
  g_answers = {};
  run("KVMENUFILESAVEAS", "door.kv");
  ASSERT_TRUE(kvtest::file_exists(dir + "door.kv"));
  EXPECT_EQ(std::string(DBPATH), dir + "door.kv");

  g_answers = {2};  // New: do not save the named model again
  run("KVMENUFILENEW");
  EXPECT_EQ(g_questions, 1);
  EXPECT_EQ(NNODE, 0);

  run("KVMENUFILEOPEN", "door.kv");
  EXPECT_EQ(std::string(DBPATH), dir + "door.kv");
  EXPECT_EQ(dbtest::model_digest(), before);
}

TEST_F(FileCommands, OpenRefusesMissingFilesAndFoldersWithoutScratchRoom) {
  dbtest::build_model();
  const auto before = dbtest::model_digest();
  const std::string untitled = DBPATH;
  g_answers = {2, 2};
  run("KVMENUFILEOPEN", "gone.kv");
  EXPECT_TRUE(shown(100131));
  // A name without an extension leaves no room for the scratch-file set.
  kvtest::write_file(dir + "plain", "x");
  run("KVMENUFILEOPEN", "plain");
  EXPECT_TRUE(shown(103302));
  EXPECT_EQ(dbtest::model_digest(), before);
  EXPECT_EQ(std::string(DBPATH), untitled);
}

TEST_F(FileCommands, SaveAsCopiesTheScratchSetAndRemovesOnlyTheOldSsnAndAdp) {
  dbtest::build_model();
  run("KVMENUFILESAVEAS", "door.kv");
  fs::create_directories(dir + "b");
  for (const char* ext : SCRATCH_SET_EXTENSIONS) kvtest::write_file(dir + "door." + ext, ext);
  std::snprintf(DBDIR, sizeof DBDIR, "%s", (dir + "b/").c_str());
  run("KVMENUFILESAVEAS", "panel.kv");
  EXPECT_EQ(std::string(DBPATH), dir + "b/panel.kv");
  for (const char* ext : SCRATCH_SET_EXTENSIONS) {
    const std::string e = ext;
    EXPECT_EQ(kvtest::read_file(dir + "b/panel." + e), e) << e;
    EXPECT_EQ(kvtest::file_exists(dir + "door." + e), e != "ssn" && e != "adp") << e;
  }
}

TEST_F(FileCommands, RestartReloadsTheDatabaseAfterSavingTheStateOnYes) {
  dbtest::build_model();
  run("KVMENUFILESAVEAS", "door.kv");
  const auto saved = dbtest::model_digest();
  NODXYZ[1][2] += 7.0f;  // an unsaved edit
  const auto changed = dbtest::model_digest();
  const int changed_nodes = NNODE;

  g_answers = {1};  // yes: the present state goes to the chosen file first
  run("KVMENUFILERESTART", "state.kv");
  EXPECT_EQ(dbtest::model_digest(), saved);
  EXPECT_EQ(std::string(DBPATH), dir + "door.kv");
  NODXYZ[1][2] += 7.0f;
  g_answers = {2};  // no: straight back to the database
  run("KVMENUFILERESTART");
  EXPECT_EQ(dbtest::model_digest(), saved);

  g_answers = {2};
  ASSERT_TRUE(kvtest::file_exists(dir + "state.kv"));
  run("KVMENUFILEOPEN", "state.kv");
  EXPECT_EQ(std::string(DBPATH), dir + "state.kv");
  EXPECT_EQ(NNODE, changed_nodes);
  EXPECT_EQ(dbtest::model_digest(), changed);
}

TEST_F(FileCommands, StartUpModelByRestartFlagAndCommandLine) {
  dbtest::build_model();
  run("KVMENUFILESAVEAS", "door.kv");
  const auto saved = dbtest::model_digest();
  ASSERT_EQ(save_db_file((dir + "door.restart").c_str()), 1);
  kvtest::write_file(dir + "a.lin", "");
  kvtest::write_file(dir + "b.dynain", "");
  struct Case {
    int restart;
    std::vector<std::string> files;  // {} no command line
    const char* first;
    std::vector<std::string> fmgr;
    std::string db;
  } cases[] = {
      {1, {}, "restart_from_file", {}, "door.kv"},
      {-1, {"door.kv"}, "open_startup_db", {}, "door.kv"},
      {0, {}, "start_new_model", {}, "Untitled.kv"},
      {0, {"door.kv"}, "open_startup_db", {}, "door.kv"},
      {0, {"a.lin"}, "start_model_with_files", {"FMGR 2 " + dir + "a.lin"}, "Untitled.kv"},
      {0,
       {"a.lin", "b.dynain"},
       "start_model_with_files",
       {"FMGR 2 " + dir + "a.lin", "FMGR 22 " + dir + "b.dynain"},
       "Untitled.kv"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first + std::string(" ") + std::to_string(c.files.size()));
    while (CMDFILES) {
      CmdLineFile* next = CMDFILES->next;
      delete CMDFILES;
      CMDFILES = next;
    }
    std::snprintf(DBDIR, sizeof DBDIR, "%s", dir.c_str());
    std::snprintf(DBNAME, sizeof DBNAME, "door.kv");
    ASSERT_EQ(chdir(dir.c_str()), 0);
    std::vector<std::string> args = {"kestrova"};
    for (const std::string& f : c.files) args.push_back(dir + f);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    RESTARTFLAG = c.restart;
    sort_cmdline_files(int(argv.size()), argv.data());
    clear_dbfile_call_log();
    choose_startup_model();
    ASSERT_FALSE(dbfile_call_log().empty());
    EXPECT_EQ(dbfile_call_log()[0], c.first);
    EXPECT_EQ(fmgr_calls(), c.fmgr);
    if (c.db == "door.kv")
      EXPECT_EQ(std::string(DBPATH), dir + c.db);
    else  // the earlier new models took the first untitled names
      EXPECT_EQ(std::string(DBPATH).compare(0, dir.size() + 8, dir + "Untitled"), 0) << DBPATH;
    EXPECT_EQ(RESTARTFLAG, 0);
    if (c.db == "door.kv") {
      EXPECT_EQ(dbtest::model_digest(), saved);
    }
  }
  EXPECT_FALSE(kvtest::file_exists(dir + "door.restart")) << "a restart file is read once";
}

TEST_F(FileCommands, ReplayedImportsKeepThePathAndTakeTheCodeOfTheExtension) {
  fs::create_directories(dir + "CAD");
  const std::string stl = kvtest::shared_data_dir() + "/stl/other/blender_cube_binary.stl";
  run("KVMENUFILEIMPORT", (dir + "CAD/Door.IGS panel.stp noextension").c_str());
  EXPECT_EQ(fmgr_calls(), (std::vector<std::string>{"FMGR 1 " + dir + "CAD/Door.IGS"}));
  EXPECT_EQ(std::string(CHOOSERDIR), dir + "CAD/");
  EXPECT_EQ(std::string(IMPORTDIR), dir + "CAD/");
  EXPECT_TRUE(shown(103605)) << "nothing was read";
  clear_dbfile_call_log();
  run("KVMENUFILEIMPORT", "panel.stp");
  run("KVMENUFILEIMPORT", "noextension");
  run("KVMENUFILEIMPORT", stl.c_str());
  EXPECT_EQ(fmgr_calls(), (std::vector<std::string>{"FMGR 31 " + dir + "CAD/panel.stp",
                                                    "FMGR 24 " + stl}));
  EXPECT_EQ(NPART, 1) << "PART000 made again after the empty model lost it";
}

TEST_F(FileCommands, ChosenDeckReplacesTheModelAfterTheSaveQuestion) {
  dbtest::build_model();
  const std::string deck = dir + "decks/door.k";
  fs::create_directories(dir + "decks");
  kvtest::write_file(deck, "*KEYWORD\n*END\n");
  g_chooser = {{deck, 11, 1}};
  g_answers = {3};  // cancel keeps the model
  run("KVMENUFILEIMPORT");
  EXPECT_TRUE(fmgr_calls().empty());
  EXPECT_GT(NNODE, 0);

  g_chooser = {{deck, 11, 2}};  // the chooser would come back, but a deck ends the import
  g_answers = {2};
  run("KVMENUFILEIMPORT");
  EXPECT_EQ(g_questions, 2);
  EXPECT_EQ(fmgr_calls(), (std::vector<std::string>{"FMGR 3 " + deck}));
  EXPECT_EQ(NNODE, 0) << "a new model took the deck";
  EXPECT_EQ(std::string(DBPATH), dir + "decks/Untitled.kv");
  EXPECT_EQ(std::string(DBDIR), dir + "decks/");
}

TEST_F(FileCommands, DynainImportActivatesTheToolsItemsAndExportTakesTheIndexCode) {
  const std::string dynain = dir + "run.dynain";
  kvtest::write_file(dynain, "*KEYWORD\n");
  g_chooser = {{dir + "gone.dynain", 14, 2}, {dynain, 14, 1}};
  run("KVMENUFILEIMPORT");
  EXPECT_TRUE(shown(100131));
  EXPECT_EQ(fmgr_calls(), (std::vector<std::string>{"FMGR 22 " + dynain}));
  EXPECT_EQ(IMPFILTER, 14);
  EXPECT_EQ(std::count(g_menu_items.begin(), g_menu_items.end(), "Tools#Result Mapping 1"), 2);
  EXPECT_EQ(std::count(g_menu_items.begin(), g_menu_items.end(), "Tools#Dynain Contour 1"), 2);

  clear_dbfile_call_log();
  g_chooser = {{dir + "out/door.idx", 10, 1}};
  run("KVMENUFILEEXPORT");
  EXPECT_EQ(fmgr_calls(), (std::vector<std::string>{"FMGR 15 " + dir + "out/door.idx"}));
  EXPECT_EQ(EXPFILTER, 10);
}

TEST(FileNameEntry, ReplayJoinsTheFolderAndTheNextWordOrGivesTheBareFolder) {
  char result[1024] = "", folder[1024] = "/p/";
  replay_command_string("a.kv");
  EXPECT_EQ(choose_file("t", result, folder, "*.kv", 3), 1);
  EXPECT_STREQ(result, "/p/a.kv");
  EXPECT_EQ(choose_file("t", result, folder, "*.kv", 3), 1);
  EXPECT_STREQ(result, "/p/");
  replay_command_string(nullptr);
}

TEST(FileNameEntry, SplitAndExportNames) {
  std::string name, ext;
  split_file_name("/a.b/door.x.kv", name, ext);
  EXPECT_EQ(name, "door");
  EXPECT_EQ(ext, "x.kv");
  split_file_name("plain", name, ext);
  EXPECT_EQ(name, "plain");
  EXPECT_EQ(ext, "");
  std::snprintf(DBPATH, sizeof DBPATH, "/w/Untitled.kv");
  std::snprintf(LASTIMPORT, sizeof LASTIMPORT, "/cad/door.igs");
  char buffer[1024];
  default_export_name(buffer);
  EXPECT_STREQ(buffer, "/cad/door.kv");
  LASTIMPORT[0] = 0;
  default_export_name(buffer);
  EXPECT_STREQ(buffer, "/w/Untitled.kv");
}

}  // namespace
