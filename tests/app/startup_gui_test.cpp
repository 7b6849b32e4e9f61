// The whole program, started as a user starts it: the main window, its menu
// bar and message window, and the single way out.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/kvtest.h"
#include "support/program.h"

namespace fs = std::filesystem;
using kvtest::lines_with;
using kvtest::Program;

namespace {

int count_files(const std::string& dir) {
  if (!fs::exists(dir)) return 0;
  int n = 0;
  // The files of the scratch folder sit in the folder of their run, which
  // goes with them.
  for (auto& e : fs::recursive_directory_iterator(dir)) {
    (void)e;
    ++n;
  }
  return n;
}

bool contains(const std::vector<std::string>& lines, const std::string& text) {
  for (const auto& l : lines)
    if (l.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace

TEST(Startup, MainWindowMenuBarMessagesAndViewThenCleanExit) {
  Program p;
  auto st = p.wait_ready();
  ASSERT_FALSE(st.empty()) << p.stderr_text();

  auto title = lines_with(st, "title ");
  ASSERT_EQ(title.size(), 1u);
  EXPECT_EQ(title[0].rfind("qvx/KESTROVA 5.6   - ", 0), 0u) << title[0];
  EXPECT_NE(title[0].find("Untitled.kv"), std::string::npos) << title[0];

  std::vector<std::string> expected = {"File",     "Parts",      "Preprocess", "DFE",
                                       "BSE",      "PostProcess", "SCP",       "DSA",
                                       "QuickSetup", "Analysis", "Tools",      "Option",
                                       "View",     "Utilities",  "Help"};
  EXPECT_EQ(lines_with(st, "menu "), expected);

  auto msgs = lines_with(st, "msg ");
  ASSERT_FALSE(msgs.empty());
  EXPECT_NE(msgs[0].find("KESTROVA 5.6"), std::string::npos) << msgs[0];

  // Under Xvfb without a window manager the work area is the whole screen.
  // The toolkit keeps room for a title bar above the window at (0, 0).
  auto main = lines_with(st, "main ");
  ASSERT_EQ(main.size(), 1u);
  EXPECT_NE(main[0].find(" 1274 1001"), std::string::npos) << main[0];
  auto view = lines_with(st, "view ");
  ASSERT_EQ(view.size(), 1u);
  EXPECT_EQ(view[0], "200 62 1074 836 1");
  EXPECT_EQ(lines_with(st, "lamp "), std::vector<std::string>{"63"});

  std::string scratch = kvtest::tmp_dir() + "/KV_Temp_Files";
  EXPECT_GT(count_files(scratch), 0) << "the undo snapshot files live in the scratch folder";

  p.post("close");
  EXPECT_EQ(p.wait_exit(), 0) << p.stderr_text();
  EXPECT_TRUE(kvtest::file_exists(kvtest::home_dir() + "/Documents/kestrova.ini"));
  EXPECT_EQ(count_files(scratch), 0);
}

TEST(Startup, EscapeDoesNotCloseTheMainWindow) {
  Program p;
  ASSERT_FALSE(p.wait_ready().empty());
  p.send("key Escape");
  EXPECT_FALSE(p.send("state").empty());
  EXPECT_TRUE(p.running());
  p.post("close");
  EXPECT_EQ(p.wait_exit(), 0);
}

TEST(Startup, MissingMenuFileGivesNoMenuBarAndSaysSo) {
  std::string inst = kvtest::private_install_copy();
  fs::remove(inst + "/English/kestrova.mnu");
  Program p;
  auto st = p.wait_ready();
  ASSERT_FALSE(st.empty()) << p.stderr_text();
  EXPECT_FALSE(lines_with(st, "nomenubar").empty());
  EXPECT_TRUE(contains(lines_with(st, "msg "),
                       "CAN NOT OPEN THE FILE:kestrova.mnu, THE MENU WILL NOT DISPLAY"));
  p.post("close");
  EXPECT_EQ(p.wait_exit(), 0);
}

TEST(Startup, MissingLanguageFolderFallsBackToEnglish) {
  kvtest::write_file(kvtest::home_dir() + "/Documents/kestrova.ini", "[SYSTEM_LANGUAGE]\nJapanese\n");
  Program p;
  auto st = p.wait_ready();
  ASSERT_FALSE(st.empty()) << p.stderr_text();
  auto msgs = lines_with(st, "msg ");
  EXPECT_TRUE(contains(msgs, "CAN NOT FIND THE RESOURCE FILES FOR Japanese, USE ENGLISH RESOURCE"));
  // The English menu bar is there all the same.
  EXPECT_FALSE(lines_with(st, "menu ").empty());
  p.post("close");
  EXPECT_EQ(p.wait_exit(), 0);
}

TEST(Startup, PendingAutomaticRestartKeepsTheConfigurationFile) {
  std::string ini = kvtest::home_dir() + "/Documents/kestrova.ini";
  kvtest::write_file(ini, "[AUTORESTART]\n1\n");
  Program p;
  ASSERT_FALSE(p.wait_ready().empty()) << p.stderr_text();
  p.post("close");
  // A restarted model may ask whether to save it first: not this time.
  for (int i = 0; i < 20 && p.running(); ++i) p.send("press No", 1.0);
  EXPECT_EQ(p.wait_exit(), 0);
  // Closing clears the pending restart, so the file is written.
  std::string text = kvtest::read_file(ini);
  EXPECT_NE(text.find("[AUTORESTART]"), std::string::npos);
}

TEST(Startup, HandOverStartsThePostProcessorWithItsArgumentsAndRestartsLater) {
  std::string inst = kvtest::private_install_copy();
  std::string out = kvtest::home_dir() + "/args.txt";
  // The outside program records its arguments, one per line.
  std::string fake = inst + "/qvxpostprocessor";
  kvtest::write_file(fake, "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > '" + out + "'\n");
  fs::permissions(fake, fs::perms::owner_all);
  // A database folder whose name a shell would split or unquote.
  std::string odd = kvtest::home_dir() + "/my \"jobs\" $x; y";
  fs::create_directories(odd);
  std::string ini = kvtest::home_dir() + "/Documents/kestrova.ini";
  kvtest::write_file(ini, "[LAST_DATABASE_PATH]\n" + odd + "\n");

  Program p;
  ASSERT_FALSE(p.wait_ready().empty()) << p.stderr_text();
  p.post("menu PostProcess");
  for (int i = 0; i < 50 && !kvtest::file_exists(out); ++i) {
    p.send("press Yes", 2.0);
    if (!p.running()) break;
  }
  EXPECT_EQ(p.wait_exit(), 0) << p.stderr_text();
  for (int i = 0; i < 50 && kvtest::read_file(out).empty(); ++i) kvtest::pump_sleep(0.1);
  std::string args = kvtest::read_file(out);
  EXPECT_EQ(args, inst + "\n" + inst + "/kestrova\n" + odd + "/\n");
  std::string text = kvtest::read_file(ini);
  EXPECT_NE(text.find("[AUTORESTART]\n1"), std::string::npos) << text;
}
