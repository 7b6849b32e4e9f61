#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/config.h"
#include "app/startup.h"
#include "graphics/graphics.h"
#include "support/kvtest.h"

namespace fs = std::filesystem;

namespace {

std::string docs() { return kvtest::home_dir() + "/Documents/"; }
std::string ini() { return docs() + "kestrova.ini"; }

std::string pair(const char* key, const std::string& value) {
  return std::string(key) + "\n" + value + "\n";
}

}  // namespace

TEST(ConfigFile, MissingFileGivesTheDefaults) {
  ASSERT_FALSE(kvtest::file_exists(ini()));
  EXPECT_EQ(read_ini(), 1);
  EXPECT_EQ(std::string(STARTDIR), docs());
  EXPECT_EQ(std::string(DBDIR), docs());
  EXPECT_EQ(std::string(IMPORTDIR), docs());
  EXPECT_EQ(std::string(SOLVERS), kvtest::install_dir() + "/lsdyna");
  EXPECT_EQ(std::string(SOLVERD), kvtest::install_dir() + "/lsdyna_d");
  EXPECT_EQ(LANGIDX, 0);
  EXPECT_EQ(RESTARTFLAG, 0);
  EXPECT_STREQ(BACKUPFILE, "timed.kv");
  EXPECT_STREQ(DBNAME, "Untitled.kv");
  unsigned char top[3], bottom[3];
  get_background_top(top);
  for (int k = 0; k < 3; ++k) bottom[k] = BGBOTTOM[k];
  EXPECT_EQ(top[0] + top[1] + top[2], 0);
  EXPECT_EQ(bottom[0], 24);
  EXPECT_EQ(bottom[1], 64);
  EXPECT_EQ(bottom[2], 128);
}

TEST(ConfigFile, WithoutProductFolderNothingIsRead) {
  kvtest::write_file(ini(), pair("[SYSTEM_LANGUAGE]", "Korean"));
  unsetenv("KESTROVA_PATH");
  EXPECT_EQ(read_ini(), -1);
  EXPECT_EQ(LANGIDX, 0);
}

TEST(ConfigFile, ReadsTheSettings) {
  std::string dbdir = kvtest::work_dir() + "/models";
  fs::create_directories(dbdir);
  std::string text =
      "#KESTROVA configure file\n" + pair("[FILE_DIALOG_STYLE]", "7") +
      pair("[SYSTEM_LANGUAGE]", "cyrillic") + pair("[LAST_DATABASE_PATH]", dbdir) +
      pair("[LS-DYNA_SOLVER]", "/opt/old/solver") + pair("[LS-DYNA_SOLVER_D]", "/opt/d/solver") +
      pair("[QVX-POSTPROCESS]", "/opt/post") + pair("[QVX-ZUQDSA]", "/opt/dsa") +
      pair("[AUTOBACKUPFILE]", "") + pair("[AUTOBACKUPTIME]", "-5") +
      pair("[LAST_IMPORT_PATH]", "/no/such/folder") + pair("[AUTORESTART]", "2") +
      pair("[LAST_DBFILE_NAME]", "panel.kv") + pair("[MATERIAL_LIB_TYPE]", "4") +
      pair("[FADE_BACKGROUND]", "3") + pair("[BACKGROUND_TOP_COLOR]", "255,255") +
      pair("[BACKGROUND_BOTTOM_COLOR]", " 1, 2 ,3") +
      pair("[LAST_CHECK_UPDATE]", std::string(32, 'x')) +
      pair("[UPDATE_SERVER]", "updates.example.org") +
      // Not a key line (trailing blank): the line after it is no value.
      "[LAST_DBFILE_NAME] \n[MATERIAL_LIB_TYPE]\n2\n" + "[LAST_CHECK_UPDATE]";
  kvtest::write_file(ini(), text);
  BACKUPMIN = 9;
  ASSERT_EQ(read_ini(), 1);
  EXPECT_EQ(DLGSTYLE, 1);
  EXPECT_EQ(LANGIDX, 8);
  EXPECT_EQ(std::string(DBDIR), dbdir + "/");
  EXPECT_EQ(std::string(STARTDIR), dbdir + "/");
  EXPECT_STREQ(SOLVERS, "/opt/old/solver");
  EXPECT_STREQ(SOLVERD, "/opt/d/solver");
  EXPECT_STREQ(POSTPROG, "/opt/post");
  EXPECT_STREQ(DSAPROG, "/opt/dsa");
  EXPECT_STREQ(BACKUPFILE, "timed.kv");
  EXPECT_EQ(BACKUPMIN, 0);
  EXPECT_EQ(std::string(IMPORTDIR), dbdir + "/");
  EXPECT_EQ(RESTARTFLAG, 0);
  EXPECT_STREQ(DBNAME, "panel.kv");
  EXPECT_EQ(MATLIBTYPE, 2);
  EXPECT_EQ(FADEBG, 1);
  unsigned char top[3], bottom[3];
  get_background_top(top);
  for (int k = 0; k < 3; ++k) bottom[k] = BGBOTTOM[k];
  EXPECT_EQ(top[0], 255);
  EXPECT_EQ(top[1], 255);
  EXPECT_EQ(top[2], 0);
  EXPECT_EQ(bottom[0], 1);
  EXPECT_EQ(bottom[1], 2);
  EXPECT_EQ(bottom[2], 3);
  EXPECT_STREQ(LASTUPDATE, "");  // 32 characters, then a key as last line
  EXPECT_STREQ(UPDATEHOST, "updates.example.org");
}

TEST(ConfigFile, LanguageNames) {
  struct Case {
    const char* value;
    int index;
  } cases[] = {{"CENTRAL EUROPE", 7}, {"Japanese", 2}, {"", 0}, {"Klingon", 0},
               {"a name far too long for any", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    kvtest::write_file(ini(), pair("[SYSTEM_LANGUAGE]", c.value));
    LANGIDX = 5;
    read_ini();
    EXPECT_EQ(LANGIDX, c.index);
  }
}

TEST(ConfigFile, MissingDatabaseFolderGivesTheDocumentsFolder) {
  kvtest::write_file(ini(), pair("[LAST_DATABASE_PATH]", "/no/such/place"));
  read_ini();
  EXPECT_EQ(std::string(DBDIR), docs());
  EXPECT_EQ(std::string(STARTDIR), docs());
}

TEST(ConfigFile, RoundTripKeepsEverySetting) {
  std::string dbdir = kvtest::work_dir() + "/db/";
  fs::create_directories(dbdir);
  kvtest::write_file(ini(), pair("[QVX-ZUQDSA]", "/opt/zuq30") +
                                pair("[LS-DYNA_SOLVER]", "/opt/old") +
                                pair("[LS-DYNA_SOLVER_S]", "/opt/s") +
                                pair("[SOME_NEWER_KEY]", "value, with comma") +
                                pair("[SYSTEM_LANGUAGE]", "Korean") +
                                pair("[BACKGROUND_TOP_COLOR]", "10,20,30") +
                                pair("[LAST_CHECK_UPDATE]", "March 5, 2019") +
                                pair("[MATERIAL_PATH]", dbdir));
  ASSERT_EQ(read_ini(), 1);
  std::strcpy(DBDIR, dbdir.c_str());
  std::strcpy(IMPORTDIR, dbdir.c_str());
  BACKUPMIN = 15;
  std::strcpy(BACKUPFILE, "backup.kv");
  std::strcpy(DBNAME, "door.kv");
  DLGSTYLE = 1;
  MATLIBTYPE = 3;
  std::strcpy(POSTPROG, "/opt/post");
  std::strcpy(UPDATEHOST, "update.example.net");
  EXPECT_EQ(save_ini(), 1);

  std::string text = kvtest::read_file(ini());
  EXPECT_EQ(text.rfind("#KESTROVA configure file\n", 0), 0u);
  EXPECT_NE(text.find("[SOME_NEWER_KEY]\nvalue, with comma\n"), std::string::npos);
  EXPECT_NE(text.find("[QVX-ZUQDSA]\n/opt/zuq30\n"), std::string::npos);
  EXPECT_NE(text.find("[LS-DYNA_SOLVER]\n/opt/old\n"), std::string::npos);
  EXPECT_NE(text.find("[SYSTEM_LANGUAGE]\nKorean\n"), std::string::npos);
  EXPECT_NE(text.find("[MATERIAL_PATH]\n" + dbdir + "\n"), std::string::npos);

  // Everything comes back on the next read.
  DBDIR[0] = IMPORTDIR[0] = BACKUPFILE[0] = DBNAME[0] = POSTPROG[0] = DSAPROG[0] = '\0';
  UPDATEHOST[0] = LASTUPDATE[0] = '\0';
  BACKUPMIN = DLGSTYLE = MATLIBTYPE = LANGIDX = 0;
  ASSERT_EQ(read_ini(), 1);
  EXPECT_EQ(std::string(DBDIR), dbdir);
  EXPECT_EQ(std::string(IMPORTDIR), dbdir);
  EXPECT_EQ(BACKUPMIN, 15);
  EXPECT_STREQ(BACKUPFILE, "backup.kv");
  EXPECT_STREQ(DBNAME, "door.kv");
  EXPECT_EQ(DLGSTYLE, 1);
  EXPECT_EQ(MATLIBTYPE, 3);
  EXPECT_EQ(LANGIDX, 3);
  EXPECT_STREQ(POSTPROG, "/opt/post");
  EXPECT_STREQ(DSAPROG, "/opt/zuq30");
  EXPECT_STREQ(SOLVERS, "/opt/s");  // the newer key still wins over the older one
  EXPECT_STREQ(SOLVERD, "/opt/old");
  EXPECT_STREQ(UPDATEHOST, "update.example.net");
  EXPECT_STREQ(LASTUPDATE, "March 5, 2019");
  unsigned char top[3];
  get_background_top(top);
  EXPECT_EQ(top[0], 10);
  EXPECT_EQ(top[2], 30);

  // A second write gives the same text.
  EXPECT_EQ(save_ini(), 1);
  EXPECT_EQ(kvtest::read_file(ini()), text);
}

TEST(ConfigFile, PendingRestartRefusesTheNormalWriters) {
  std::string text = "#x\n" + pair("[AUTORESTART]", "1") + pair("[LAST_DBFILE_NAME]", "a.kv");
  kvtest::write_file(ini(), text);
  EXPECT_EQ(ini_restart_pending(), 1);
  EXPECT_EQ(open_ini_for_write(), nullptr);
  EXPECT_EQ(save_ini(), 0);
  EXPECT_EQ(kvtest::read_file(ini()), text);

  // The restart itself writes without the check.
  RESTARTFLAG = 0;
  EXPECT_EQ(save_ini_always(), 1);
  EXPECT_NE(kvtest::read_file(ini()).find("[AUTORESTART]\n0\n"), std::string::npos);
  EXPECT_EQ(ini_restart_pending(), 0);
  EXPECT_EQ(save_ini(), 1);
}

TEST(ConfigFile, WritingGoesThroughATemporaryFile) {
  std::string old = pair("[LAST_DBFILE_NAME]", "keep.kv");
  kvtest::write_file(ini(), old);
  chmod(ini().c_str(), 0640);

  FILE* f = open_ini_for_write();
  ASSERT_NE(f, nullptr);
  write_ini(f);
  std::fflush(f);
  // Until the writer is closed, the old file is there as it was: a crash
  // now loses nothing.
  EXPECT_EQ(kvtest::read_file(ini()), old);
  EXPECT_EQ(close_ini(f), 1);
  EXPECT_NE(kvtest::read_file(ini()).find("[FILE_DIALOG_STYLE]"), std::string::npos);
  struct stat st;
  ASSERT_EQ(stat(ini().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);

  // A discarded writer leaves the file alone; no temporary files remain.
  f = open_ini_for_write();
  ASSERT_NE(f, nullptr);
  std::fputs("garbage", f);
  discard_ini(f);
  EXPECT_NE(kvtest::read_file(ini()).find("[FILE_DIALOG_STYLE]"), std::string::npos);
  int entries = 0;
  for (const auto& e : fs::directory_iterator(docs())) {
    (void)e;
    ++entries;
  }
  EXPECT_EQ(entries, 1);
}

TEST(ConfigFile, AFailedWriteIsReported) {
  // A folder where the file should be: the new file cannot be put in place.
  fs::create_directories(ini());
  EXPECT_EQ(save_ini_always(), 0);
  EXPECT_TRUE(fs::is_directory(ini()));
  int entries = 0;
  for (const auto& e : fs::directory_iterator(docs())) {
    (void)e;
    ++entries;
  }
  EXPECT_EQ(entries, 1);  // the temporary file is gone again
}
