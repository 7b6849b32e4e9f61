// Start-up pieces that need no display: the command-line files, the
// choice of the start-up model, the timed backup and the kernel forms.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "call_logs.h"
#include "app/startup.h"
#include "model/dbfile.h"
#include "model/model_files.h"
#include "support/kvtest.h"

namespace {

std::vector<int> kinds() {
  std::vector<int> k;
  for (CmdLineFile* f = CMDFILES; f; f = f->next) k.push_back(f->kind);
  return k;
}

void sort_args(std::vector<std::string> args) {
  args.insert(args.begin(), "kestrova");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  sort_cmdline_files(int(argv.size()), argv.data());
}

}  // namespace

TEST(CommandLine, KindsFollowTheExtension) {
  struct Case {
    const char* name;
    int kind;
  } cases[] = {
      {"model.kv", 0},   {"d.kvx", 0},       {"a.lin", 1},   {"c.LIN", 1},
      {"b.nas", 2},      {"run.dynain", 3},  {"part.igs", -1}, {"noext", -1},
      {"dir.lin/x", -1}, {"/p/q.r/file.nas", 2}, {"a.tar.lin", -1},
  };
  for (const auto& c : cases) EXPECT_EQ(cmdline_file_kind(c.name), c.kind) << c.name;
}

TEST(CommandLine, SingleExistingDatabaseIsOpenedFromItsFolder) {
  std::string db = kvtest::work_dir() + "/sub/model.kv";
  kvtest::write_file(db, "x");
  RESTARTFLAG = 1;  // a pending restart does not win over the command line
  sort_args({db});
  EXPECT_STREQ(DBPATH, db.c_str());
  EXPECT_EQ(std::string(DBDIR), kvtest::work_dir() + "/sub/");
  EXPECT_EQ(RESTARTFLAG, -1);
  choose_startup_model();
  ASSERT_FALSE(dbfile_call_log().empty());
  EXPECT_EQ(dbfile_call_log()[0], "open_startup_db");
}

TEST(CommandLine, MissingSingleFileEmptiesThePath) {
  sort_args({"gone.kv"});
  EXPECT_STREQ(DBPATH, "");
  EXPECT_EQ(RESTARTFLAG, -1);
}

TEST(CommandLine, ImportFilesAreReadIntoANewModelInOrder) {
  sort_args({"a.lin", "b.nas"});
  EXPECT_EQ(kinds(), (std::vector<int>{1, 2}));
  EXPECT_EQ(RESTARTFLAG, 0);
  choose_startup_model();
  EXPECT_EQ(dbfile_call_log(),
            (std::vector<std::string>{"start_model_with_files", "FMGR 2 a.lin", "FMGR 5 b.nas"}));
  EXPECT_EQ(dbfile_call_log().size(), 3u) << "one new model only";
}

TEST(CommandLine, ChoiceOfTheStartupModel) {
  struct Case {
    std::vector<std::string> args;
    int restart;
    std::string first_call;
  } cases[] = {
      {{}, 0, "start_new_model"},
      {{}, 1, "restart_from_file"},
      {{"part.igs"}, 0, "open_startup_db"},
      {{"one.kv", "two.kv"}, 0, "start_model_with_files"},  // both skipped by the loader
  };
  for (auto& c : cases) {
    while (CMDFILES) {
      CmdLineFile* next = CMDFILES->next;
      delete CMDFILES;
      CMDFILES = next;
    }
    RESTARTFLAG = c.restart;
    clear_dbfile_call_log();
    sort_args(c.args);
    choose_startup_model();
    ASSERT_FALSE(dbfile_call_log().empty());
    EXPECT_EQ(dbfile_call_log()[0], c.first_call) << c.args.size();
  }
}

TEST(TimedBackup, SavesOnlyBetweenCommands) {
  BACKUPMIN = 0;  // no re-arming in this test
  clear_dbfile_call_log();
  begin_command();
  auto_backup_timer();
  EXPECT_TRUE(dbfile_call_log().empty()) << "never inside a running command";
  end_command();
  auto_backup_timer();
  EXPECT_EQ(dbfile_call_log(), std::vector<std::string>{"save_db_file timed.kv"});
}

TEST(KernelForms, DatabaseNameIntoABlankPaddedText) {
  std::strcpy(DBPATH, "/m/model.kv");
  char text[20];
  int state = -1;
  get_db_file_name_f("", text, 20, state);
  EXPECT_EQ(state, 1);
  EXPECT_STREQ(text, "/m/model.kv");
  int exact = 11;
  char small[11];
  get_db_file_name_f("", small, exact, state);
  EXPECT_EQ(state, 1);
  EXPECT_EQ(std::string(small, 11), "/m/model.kv");
  get_db_file_name_f("", small, 5, state);
  EXPECT_EQ(state, 0);
}

TEST(KernelForms, FileBesideTheDatabase) {
  std::strcpy(KDBPATH, "/data/job/model.kv      ");
  char path[40];
  db_folder_file_f("model.ssnXXXX", 0, path, 40, 9);
  EXPECT_STREQ(path, "/data/job/model.ssn");
  char tiny[8];
  db_folder_file_f("model.ssn", 0, tiny, 8, 9);
  EXPECT_STREQ(tiny, "/data/j");
}

TEST(Folders, EnvironmentCopyIsCutToTheBuffer) {
  setenv("KV_SOME", "abcdef", 1);
  char buf[4] = "zz";
  copy_env_var("KV_SOME", 0, buf, 4);
  EXPECT_STREQ(buf, "abc");
  copy_env_var("KV_NOT_SET_AT_ALL", 0, buf, 4);
  EXPECT_STREQ(buf, "");
  copy_env_var(nullptr, 0, buf, 4);  // nothing happens
}

TEST(Folders, DocumentsTemporaryAndScratch) {
  char buf[1024];
  get_documents_dir(buf);
  EXPECT_EQ(std::string(buf), kvtest::home_dir() + "/Documents/");
  setenv("XDG_DOCUMENTS_DIR", (kvtest::home_dir() + "/Docs").c_str(), 1);
  get_documents_dir(buf);
  EXPECT_EQ(std::string(buf), kvtest::home_dir() + "/Docs/");
  EXPECT_TRUE(kvtest::file_exists(kvtest::home_dir() + "/Docs"));
  get_scratch_dir(buf);
  EXPECT_EQ(std::string(buf), kvtest::tmp_dir() + "/KV_Temp_Files/");
  EXPECT_TRUE(kvtest::file_exists(buf));
}

TEST(Version, TextKeepsItsTwoTrailingBlanks) { EXPECT_STREQ(version_string(), "qvx/KESTROVA 5.6  "); }
