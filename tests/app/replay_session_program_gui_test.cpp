// File > Replay Session in the running program: a session file laid out by
// hand is replayed; a cursor zoom followed by a recorded view shows that
// view without zooming, a message-history pick opens the history, and a
// file that ends in the middle of a command hands back to the user.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <string>
#include <vector>

#include "graphics/view_state.h"
#include "support/kvtest.h"
#include "support/program.h"

using kvtest::count_msg;
using kvtest::first_answer;
using kvtest::has_window;
using kvtest::Program;
using kvtest::wait_state;

namespace {

constexpr char ENDED[] = "THE REPLAY OF THE SESSION FILE HAS ENDED.";
constexpr char ENTER_COMMAND[] = "ENTER COMMAND-";

// Menu picks (I4, 1X, A), a 999 pick and its view record (four
// list-directed lines), and at the end a cursor zoom (View command 16)
// whose view record never comes.
const char* const SESSION =
    "  16 ZO-ZOOM AT CURSOR\n"
    " 999\n"
    " -50.0  150.0  -40.0  110.0\n"
    "  0.0 1.0 0.0\n"
    "  0.0 0.0 1.0\n"
    "  1.0 0.0 0.0\n"
    "   0 MH-MESSAGE HISTORY\n"
    "  16 ZO-ZOOM AT CURSOR\n";

// Chooses `name` in `folder` through the program's file chooser.
void choose_in_chooser(Program& p, const std::string& title, const std::string& folder,
                       const std::string& name) {
  auto s = wait_state(p, [&](const auto& st) { return has_window(st, title); });
  ASSERT_TRUE(has_window(s, title)) << p.stderr_text();
  p.send("input 1 " + folder);
  p.send("press Open");
  p.send("input 1 " + name);
  p.send("press Open");
  s = wait_state(p, [&](const auto& st) { return !has_window(st, title); });
  ASSERT_FALSE(has_window(s, title));
}

// Answers the stepwise-or-continuous question once it shows.
bool answer(Program& p, const std::string& button) {
  for (int i = 0; i < 100; ++i) {
    if (first_answer(p, "press " + button) == "ok") return true;
    kvtest::pump_sleep(0.05);
  }
  return false;
}

}  // namespace

TEST(ReplaySessionProgram, RecordedViewHistoryAndEndMidway) {
  const std::string folder = kvtest::work_dir() + "/sessions";
  kvtest::write_file(folder + "/door.ses", SESSION);

  Program p;
  ASSERT_FALSE(p.wait_ready().empty()) << p.stderr_text();
  ASSERT_EQ(first_answer(p, "menu File/Replay Session..."), "ok");
  choose_in_chooser(p, "Replay Session", folder, "door.ses");
  ASSERT_TRUE(answer(p, "No"));  // continuous

  // The history pick opens the history window; leaving it lets the replay
  // go on to the end of the file.
  auto s = wait_state(p, [](const auto& st) { return has_window(st, "Message History"); });
  ASSERT_TRUE(has_window(s, "Message History")) << p.stderr_text();
  EXPECT_EQ(count_msg(s, ENDED), 0);
  ASSERT_EQ(first_answer(p, "key Escape"), "ok");
  s = wait_state(p, [](const auto& st) { return count_msg(st, ENDED) == 1; });
  EXPECT_FALSE(has_window(s, "Message History"));
  EXPECT_EQ(count_msg(s, ENDED), 1);
  EXPECT_EQ(count_msg(s, ENTER_COMMAND), 1);
  EXPECT_EQ(count_msg(s, "MH-MESSAGE HISTORY"), 1);

  // The program is the user's again: the next command asks as usual.
  ASSERT_EQ(first_answer(p, "menu File/Replay Session..."), "ok");
  s = wait_state(p, [](const auto& st) { return has_window(st, "Replay Session"); });
  ASSERT_TRUE(has_window(s, "Replay Session"));
  ASSERT_EQ(first_answer(p, "press Cancel"), "ok");
  s = wait_state(p, [](const auto& st) { return !has_window(st, "Replay Session"); });

  // The saved model keeps the recorded view: the zooms were never run. An
  // untitled model is saved in the folder of its title.
  const auto title = kvtest::lines_with(p.send("state"), "title ");
  ASSERT_FALSE(title.empty());
  const std::size_t dash = title[0].find(" - "), cut = title[0].rfind('/');
  ASSERT_TRUE(dash != std::string::npos && cut != std::string::npos && cut > dash);
  std::string db_folder = title[0].substr(dash + 3, cut + 1 - (dash + 3));
  db_folder.erase(0, db_folder.find_first_not_of(' '));
  ASSERT_TRUE(kvtest::save_close_and_load(p, db_folder, "replayed.kv"));
  const float window[4] = {-50.0f, 150.0f, -40.0f, 110.0f};
  const float axes[3][3] = {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}};
  for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(VIEWWIN[k], window[k]) << k;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) EXPECT_FLOAT_EQ(VIEWAXES[r][c], axes[r][c]) << r << c;
  // The session file is the user's: read, never changed.
  EXPECT_EQ(kvtest::read_file(folder + "/door.ses"), SESSION);
}

TEST(ReplaySessionProgram, StepwiseReplayEndsOnE) {
  const std::string folder = kvtest::work_dir() + "/steps";
  kvtest::write_file(folder + "/steps.ses", "   0 AB-FIRST PICK\n   0 CD-SECOND PICK\n");
  Program p;
  ASSERT_FALSE(p.wait_ready().empty()) << p.stderr_text();
  ASSERT_EQ(first_answer(p, "menu File/Replay Session..."), "ok");
  choose_in_chooser(p, "Replay Session", folder, "steps.ses");
  ASSERT_TRUE(answer(p, "Yes"));  // stepwise
  // The first pick is shown and waits for an answer; E ends the replay
  // before the second.
  auto s = wait_state(p, [](const auto& st) { return count_msg(st, "AB-FIRST PICK") == 1; });
  ASSERT_EQ(count_msg(s, "AB-FIRST PICK"), 1) << p.stderr_text();
  bool typed = false;
  for (int i = 0; i < 100 && !typed; ++i) {
    typed = first_answer(p, "input 1 e") == "ok";
    if (!typed) kvtest::pump_sleep(0.05);
  }
  ASSERT_TRUE(typed);
  ASSERT_EQ(first_answer(p, "press OK"), "ok");
  s = wait_state(p, [](const auto& st) { return count_msg(st, ENDED) == 1; });
  EXPECT_EQ(count_msg(s, ENDED), 1);
  EXPECT_EQ(count_msg(s, "CD-SECOND PICK"), 0);

  // A session "file" that is a pipe is refused before anything changes.
  ASSERT_EQ(mkfifo((folder + "/pipe.ses").c_str(), 0644), 0);
  ASSERT_EQ(first_answer(p, "menu File/Replay Session..."), "ok");
  choose_in_chooser(p, "Replay Session", folder, "pipe.ses");
  ASSERT_TRUE(answer(p, "No"));
  s = wait_state(p, [](const auto& st) { return count_msg(st, "CANNOT BE READ") == 1; });
  EXPECT_EQ(count_msg(s, "THE SESSION FILE " + folder + "/pipe.ses CANNOT BE READ; NOTHING IS REPLAYED."), 1);
  EXPECT_EQ(count_msg(s, ENDED), 1);
  p.post("close");
  for (int i = 0; i < 20 && p.running(); ++i) p.send("press No", 1.0);
  EXPECT_EQ(p.wait_exit(), 0);
}
