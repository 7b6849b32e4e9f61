// The command table (keywords bound to handlers by name), the stand-ins of
// commands whose code is not built yet, and the command and undo-file
// services the frame relies on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "call_logs.h"
#include "app/file_commands.h"
#include "base/command_standins.h"
#include "app/command_table.h"
#include "app/preprocess/mesh_commands.h"
#include "app/file_commands.h"
#include "app/utilities/view_menu.h"
#include "app/messages.h"
#include "app/resources.h"
#include "app/startup.h"
#include "model/dbfile.h"
#include "support/kvtest.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> queued() {
  std::vector<std::string> out;
  for (MsgQueueItem* q = MSGQUEUE; q; q = q->next) out.emplace_back(q->text);
  return out;
}

size_t count_files(const std::string& dir) {
  std::error_code ec;
  size_t n = 0;
  // The files of the scratch folder sit in the folder of their run.
  for (const auto& e : fs::recursive_directory_iterator(dir, ec))
    if (e.is_regular_file()) ++n;
  return n;
}

// Points the temporary folders (and so the scratch folder) at `dir`.
void set_temp_folder(const std::string& dir) {
  for (const char* name : {"TMP", "TEMP", "TMPDIR"}) setenv(name, dir.c_str(), 1);
}

}  // namespace

TEST(CommandTable, RowsAreTheFixedTable) {
  std::set<std::string> names;
  for (const CommandEntry& row : CMDTAB) {
    EXPECT_LT(std::strlen(row.name), sizeof row.name) << row.name;
    EXPECT_NE(row.handler, nullptr) << row.name;
    names.insert(row.name);
  }
  EXPECT_EQ(names.size(), 138u);  // every keyword unique
  // Spot checks of order and binding at the ends and the frame's own rows.
  EXPECT_STREQ(CMDTAB[0].name, "KVMENUFILENEW");
  EXPECT_EQ(CMDTAB[0].handler, &new_db);
  EXPECT_STREQ(CMDTAB[11].name, "KVMENUFILEEXIT");
  EXPECT_EQ(CMDTAB[11].handler, &close_main_window);
  EXPECT_STREQ(CMDTAB[21].name, "KVMENUDUMMY");
  EXPECT_STREQ(CMDTAB[30].name, "KVMENULS-DYNA");
  EXPECT_STREQ(CMDTAB[117].name, "KVMENUNEWDEVELOPMENT");
  EXPECT_STREQ(CMDTAB[126].name, "KVMENUPOSTPROCESS");
  EXPECT_STREQ(CMDTAB[133].name, "DFEMENUBNDNEWDLG");
  EXPECT_STREQ(CMDTAB[136].name, "USERFUNCTION");
}

TEST(CommandTable, FindIsExactAndCaseSensitive) {
  for (const CommandEntry& row : CMDTAB) EXPECT_EQ(find_command(row.name), row.handler) << row.name;
  const char* misses[] = {
      "kvmenufilenew",    // other case
      "KVMENUFILENEW ",   // the menu reader cuts at the first blank, not the table
      "KVMENUFILE",       // prefix of a row
      "KVMENUFILENEWX",   // a row is a prefix of it
      "",
      "KVMENUSETUPANALYSISPARAMETERXXXX",  // longer than 31 characters
  };
  for (const char* k : misses) EXPECT_EQ(find_command(k), nullptr) << '"' << k << '"';
  EXPECT_EQ(find_command(nullptr), nullptr);
}

TEST(CommandTable, StandInSaysSoAndRecordsItsKeyword) {
  open_msg_catalogue();
  clear_standin_command_log();
  const char* keywords[] = {"KVMENULS-DYNA", "KVMENUSETUPPLATENORMAL_V", "DFEMENUADDENDUM",
                            "KVMENUPREELEMENT"};
  for (const char* k : keywords) {
    size_t lines = queued().size();
    find_command(k)();
    auto texts = queued();
    ASSERT_EQ(texts.size(), lines + 1) << k;
    EXPECT_EQ(texts.back(), std::string(k) + " IS NOT AVAILABLE YET");
    ASSERT_FALSE(standin_command_log().empty());
    EXPECT_EQ(standin_command_log().back(), k);
  }
  EXPECT_EQ(standin_command_log().size(), std::size(keywords));
}

TEST(CommandTable, EntriesNotBuiltYetSaySo) {
  // Plate normal as vectors and as colours say they are not available yet;
  // development 1-6 and mesh refining are bound and do nothing; surface
  // mesh runs its command.
  open_msg_catalogue();
  for (int row : {118, 119, 120, 121, 122, 123, 125}) EXPECT_EQ(CMDTAB[row].handler, empty_command) << row;
  EXPECT_EQ(CMDTAB[124].handler, SURFMESHCMD);
  for (int row : {56, 57}) {
    clear_standin_command_log();
    const size_t lines = queued().size();
    CMDTAB[row].handler();
    ASSERT_EQ(queued().size(), lines + 1) << CMDTAB[row].name;
    EXPECT_EQ(queued().back(), std::string(CMDTAB[row].name) + " IS NOT AVAILABLE YET");
  }
  EXPECT_STREQ(CMDTAB[56].name, "KVMENUSETUPPLATENORMAL_V");
  EXPECT_STREQ(CMDTAB[57].name, "KVMENUSETUPPLATENORMAL_C");
}

TEST(CommandServices, CheckIdleFollowsTheRunningCommand) {
  EXPECT_EQ(check_idle(), 1);
  begin_command();
  EXPECT_EQ(check_idle(), -1);
  begin_command();  // a command run from inside another
  end_command();
  EXPECT_EQ(check_idle(), -1);
  end_command();
  EXPECT_EQ(check_idle(), 1);
  end_command();  // an unmatched end does not drive the count below idle
  begin_command();
  EXPECT_EQ(check_idle(), -1);
  end_command();
}

TEST(CommandServices, UndoFilesInTheScratchFolder) {
  std::string scratch = kvtest::tmp_dir() + "/KV_Temp_Files";
  ASSERT_EQ(create_undo_files(), 0);
  EXPECT_EQ(count_files(scratch), 10u);  // two files for each of five levels
  close_undo_files();
  EXPECT_EQ(count_files(scratch), 0u);
  EXPECT_EQ(is_folder_writable(kvtest::work_dir().c_str()), 0);
  EXPECT_EQ(count_files(kvtest::work_dir()), 0u);  // the probe file is gone
}

TEST(CommandServices, UndoFilesFailCleanlyWithoutAWritableFolder) {
  // /proc takes no new files, whoever runs the test.
  set_temp_folder("/proc");
  EXPECT_EQ(create_undo_files(), -1);
  close_undo_files();
  EXPECT_EQ(is_folder_writable("/proc"), -1);
  EXPECT_EQ(is_folder_writable((kvtest::work_dir() + "/missing").c_str()), -1);
  EXPECT_EQ(is_folder_writable(""), -1);
  EXPECT_EQ(is_folder_writable(nullptr), -1);
}

TEST(CommandServices, ScratchNamesFollowTheCurrentDatabase) {
  struct Case {
    const char* db;
    const char* name;
    int size;
    const char* expected;
  };
  const Case cases[] = {
      {"/data/press/door.kv", "kestrova.ssn", 1024, "door.ssn"},
      {"/data/press/door.kv", "/tmp/run/kestrova.adp", 1024, "/tmp/run/door.adp"},
      {"/data/press/door.kv", "/tmp/run/kestrova.adp", 12, "door.adp"},  // folder left out
      {"", "kestrova.ssn", 1024, "Utitled.ssn"},
  };
  for (const Case& c : cases) {
    std::snprintf(DBPATH, sizeof DBPATH, "%s", c.db);
    char result[1024];
    std::memset(result, 'x', sizeof result);
    make_scratch_name(c.name, result, c.size);
    EXPECT_STREQ(result, c.expected) << c.name << " with " << c.size;
    // The kernel form: blank filled after the name's zero byte.
    EXPECT_EQ(result[std::strlen(c.expected) + 1], ' ');
  }
}
