// File Run and Run Restart with a fake solver: the arguments it receives,
// the folder it runs in, the submit and memory dialogs driven as a user
// would, and what the commands leave behind.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Browser.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Window.H>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "analysis/solver_program.h"
#include "app/command_table.h"
#include "app/solver_run.h"
#include "base/questions.h"
#include "app/startup.h"
#include "base/session.h"
#include "app/messages.h"
#include "base/messages.h"
#include "support/kvtest.h"

namespace {

std::string g_deck;             // what the chooser answers
std::vector<std::string> g_asked;  // "title|filter" of each chooser call
int g_choices_left = 0;

int fake_chooser(const char* title, char* path, char*, const char* filter, int mode) {
  g_asked.push_back(std::string(title) + "|" + filter + "|" + std::to_string(mode));
  if (g_choices_left-- <= 0) return -1;
  std::snprintf(path, 1024, "%s", g_deck.c_str());
  return 1;
}

std::string cwd() {
  char buf[1024];
  return getcwd(buf, sizeof buf) ? buf : "";
}

// A solver that writes its folder and its arguments, one a line, into the
// file `mark` (whole, by a rename).
std::string fake_solver(const std::string& name, const std::string& mark) {
  const std::string path = kvtest::work_dir() + "/" + name;
  kvtest::write_file(path, "#!/bin/sh\n{ pwd; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > '" + mark +
                               ".tmp'\nmv '" + mark + ".tmp' '" + mark + "'\n");
  chmod(path.c_str(), 0755);
  return path;
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  size_t at = 0;
  while (at < text.size()) {
    size_t nl = text.find('\n', at);
    if (nl == std::string::npos) nl = text.size();
    out.push_back(text.substr(at, nl - at));
    at = nl + 1;
  }
  return out;
}

// True when the message window shows a line that begins like message
// `number` (its text up to the first argument).
bool msg_shown(int number) {
  char text[1024];
  get_msg_text(number, text);
  std::string head = text;
  if (const size_t arg = head.find("%V"); arg != std::string::npos) head.resize(arg);
  for (int i = 1; !head.empty() && MSGBROWS && i <= MSGBROWS->size(); ++i)
    if (std::string(MSGBROWS->text(i)).compare(0, head.size(), head) == 0) return true;
  return false;
}

Fl_Widget* child_labelled(Fl_Window* w, const char* label) {
  for (int i = 0; w && i < w->children(); ++i)
    if (w->child(i)->label() && std::strcmp(w->child(i)->label(), label) == 0) return w->child(i);
  return nullptr;
}

Fl_Input* first_input(Fl_Window* w) {
  for (int i = 0; w && i < w->children(); ++i)
    if (auto* in = dynamic_cast<Fl_Input*>(w->child(i)); in && in->visible()) return in;
  return nullptr;
}

// Steps that answer the dialog titled `title`: the memory typed (empty keeps
// it), then the button.
std::vector<kvtest::Step> answer(const char* title, std::string memory, const char* button,
                                 std::string* seen_memory = nullptr) {
  return {kvtest::Step(
      [title] { return kvtest::shown_window(title) != nullptr; },
      [title, memory, button, seen_memory] {
        Fl_Window* w = kvtest::shown_window(title);
        Fl_Input* in = first_input(w);
        if (seen_memory && in) *seen_memory = in->value();
        if (in && !memory.empty()) in->value(memory.c_str());
        if (auto* b = child_labelled(w, button)) b->do_callback();
      })};
}

class SolverRun : public ::testing::Test {
 protected:
  void SetUp() override {
    kvtest::show_frame();
    frame_chooser = QUESTIONSVC.choose_file_dialog;
    QUESTIONSVC.choose_file_dialog = fake_chooser;
    g_asked.clear();
    jobs = kvtest::work_dir() + "/jobs";
    std::filesystem::create_directories(jobs);
    mark = kvtest::work_dir() + "/solver.out";
    std::snprintf(SOLVERS, sizeof SOLVERS, "%s", fake_solver("lsdyna_s", mark).c_str());
    std::snprintf(SOLVERD, sizeof SOLVERD, "%s", fake_solver("lsdyna_d", mark + ".d").c_str());
    set_solver_single_precision(1);
    std::snprintf(DBDIR, sizeof DBDIR, "%s/", kvtest::work_dir().c_str());
  }
  void TearDown() override { QUESTIONSVC.choose_file_dialog = frame_chooser; }
  int (*frame_chooser)(const char*, char*, char*, const char*, int) = nullptr;

  // The solver's folder and arguments once it has run.
  std::vector<std::string> solver_saw(const std::string& which) {
    EXPECT_TRUE(kvtest::wait_until([&] { return kvtest::file_exists(which); }, 30)) << "the solver ran";
    return lines(kvtest::read_file(which));
  }
  std::string jobs, mark;
};

TEST_F(SolverRun, RunStartsTheSolverOnTheDeckInItsFolder) {
  g_deck = jobs + "/door.dyn";
  g_choices_left = 1;
  const std::string here = cwd();
  std::string shown;
  kvtest::script(answer("Submit Job", "", "OK", &shown));
  run_solver();
  EXPECT_EQ(shown, "256");
  EXPECT_EQ(HELPCTX, 0);
  EXPECT_EQ(solver_saw(mark), (std::vector<std::string>{jobs, "i=door.dyn", "memory=67108864"}));
  EXPECT_EQ(cwd(), here);
  EXPECT_TRUE(kvtest::file_exists(jobs + "/messag"));
  EXPECT_EQ(std::string(IMPORTDIR), jobs + "/");
  EXPECT_EQ(std::string(DBDIR), here + "/");
  ASSERT_EQ(g_asked.size(), 1u);
  EXPECT_EQ(g_asked[0], "Import File|LSDYNA (*.dyn)|All file(*.*)|-1");
}

TEST_F(SolverRun, BackChoosesAgainAndOddNamesArriveWhole) {
  // Back reopens the chooser; the second deck has a blank and a ';' in its
  // name, and memory 0 is taken as 1.
  g_deck = jobs + "/a b;x.dyn";
  g_choices_left = 2;
  auto steps = answer("Submit Job", "", "Back");
  for (auto& s : answer("Submit Job", "0", "OK")) steps.push_back(s);
  kvtest::script(steps);
  run_solver();
  EXPECT_EQ(g_asked.size(), 2u);
  EXPECT_EQ(solver_saw(mark), (std::vector<std::string>{jobs, "i=a b;x.dyn", "memory=262144"}));
}

TEST_F(SolverRun, DoublePrecisionRunsTheOtherProgramAndCancelStartsNothing) {
  g_deck = jobs + "/door.dyn";
  g_choices_left = 2;
  kvtest::script({kvtest::Step([] { return kvtest::shown_window("Submit Job") != nullptr; },
                               [] {
                                 Fl_Window* w = kvtest::shown_window("Submit Job");
                                 auto* dbl = static_cast<Fl_Button*>(child_labelled(w, "Double precision"));
                                 ASSERT_TRUE(dbl);
                                 dbl->setonly();
                                 dbl->do_callback();
                                 child_labelled(w, "OK")->do_callback();
                               })});
  run_solver();
  EXPECT_EQ(solver_single_precision(), 0);
  EXPECT_EQ(solver_saw(mark + ".d").at(1), "i=door.dyn");

  std::filesystem::remove(jobs + "/messag");
  kvtest::script(answer("Submit Job", "", "Cancel"));
  run_solver();
  EXPECT_FALSE(kvtest::file_exists(jobs + "/messag")) << "the command ended before the solver";
}

TEST_F(SolverRun, RestartAsksForTheMemoryInItsOwnDialog) {
  g_deck = jobs + "/d3dump01";
  g_choices_left = 1;
  std::string shown;
  kvtest::script(answer("Select Memory", "", "OK", &shown));
  run_solver_restart();
  EXPECT_EQ(shown, "64");
  EXPECT_EQ(solver_saw(mark), (std::vector<std::string>{jobs, "R=d3dump01", "memory=16777216"}));
  ASSERT_EQ(g_asked.size(), 1u);
  EXPECT_EQ(g_asked[0], "Dyna Restart File|D3dump (*d3dump*)|Runrsf (*runrsf*)|All files (*.*)|-1");
}

TEST_F(SolverRun, FolderThatCannotTakeTheMessageFileStartsNothing) {
  std::filesystem::create_directories(jobs + "/messag");  // a folder where the file would go
  g_deck = jobs + "/door.dyn";
  g_choices_left = 1;
  kvtest::script(answer("Submit Job", "", "OK"));
  run_solver();
  EXPECT_TRUE(msg_shown(100056));
  EXPECT_FALSE(msg_shown(107311));
}

TEST_F(SolverRun, CallerWithoutAPrecisionChoiceGetsInactiveBoxes) {
  bool single_active = true, double_active = true;
  kvtest::script({kvtest::Step([] { return kvtest::shown_window("Submit Job") != nullptr; },
                               [&] {
                                 Fl_Window* w = kvtest::shown_window("Submit Job");
                                 single_active = child_labelled(w, "Single precision")->active();
                                 double_active = child_labelled(w, "Double precision")->active();
                                 first_input(w)->value("300");
                                 child_labelled(w, "OK")->do_callback();
                               })});
  RunOptions options{0, -1};
  EXPECT_EQ(submit_solver_dialog(options), 1);
  EXPECT_FALSE(single_active);
  EXPECT_FALSE(double_active);
  EXPECT_EQ(options.memory, 300);
  EXPECT_EQ(options.precision, -1);
  EXPECT_EQ(solver_single_precision(), 1);
}

TEST(SolverArguments, CommandLinesOfBothCommands) {
  struct Case {
    bool restart;
    long long megabytes;
    std::vector<std::string> expect;
  } cases[] = {
      {false, 256, {"ls", "i=door.dyn", "memory=67108864"}},
      {false, 0, {"ls", "i=door.dyn"}},
      {true, 64, {"ls", "R=door.dyn", "memory=16777216"}},
      {true, 0, {"ls", "r=door.dyn"}},
      // 8192 MB and more do not wrap in 32 bits.
      {false, 8192, {"ls", "i=door.dyn", "memory=2147483648"}},
      {false, 2147483647LL, {"ls", "i=door.dyn", "memory=562949953159168"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(solver_arguments("ls", c.restart, "door.dyn", c.megabytes), c.expect) << c.megabytes;
}

TEST_F(SolverRun, FailedStartIsReported) {
  const std::string bad = kvtest::work_dir() + "/bad_solver";
  kvtest::write_file(bad, "#!/nonexistent/interpreter\n");
  chmod(bad.c_str(), 0755);
  EXPECT_EQ(start_detached({bad, "i=x.dyn"}, kvtest::work_dir().c_str()), ENOENT);
  EXPECT_EQ(start_detached({"/bin/true"}, (kvtest::work_dir() + "/none").c_str()), ENOENT);
  EXPECT_EQ(start_detached({"/bin/true"}, kvtest::work_dir().c_str()), 0);

  std::snprintf(SOLVERS, sizeof SOLVERS, "%s", bad.c_str());
  g_deck = jobs + "/door.dyn";
  g_choices_left = 1;
  const std::string here = cwd();
  kvtest::script(answer("Submit Job", "", "OK"));
  run_solver();
  EXPECT_TRUE(msg_shown(107311));
  EXPECT_EQ(cwd(), here);
}

}  // namespace
