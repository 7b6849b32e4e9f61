// Runs the real program for whole-program tests: starts it with the test's
// environment, talks to it over its control channel and waits for its end.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kvtest {

class Program {
 public:
  // Starts the program from the installation folder named by KESTROVA_PATH
  // (or the build's own) with `args` as its command line.
  explicit Program(const std::vector<std::string>& args = {},
                   const std::vector<std::string>& extra_env = {});
  ~Program();

  // Sends one command and returns the answer lines (without the sequence
  // number and the closing "end"). Empty on time-out.
  std::vector<std::string> send(const std::string& command, double timeout = 20.0);
  // Sends "state" until the view has had its first draw; returns the state.
  std::vector<std::string> wait_ready(double timeout = 30.0);
  // Sends a command without waiting for its answer.
  void post(const std::string& command);
  // Waits for the end of the process; returns its exit status, or -1 on
  // time-out (the process is then killed), or 1000 + signal.
  int wait_exit(double timeout = 20.0);
  bool running();
  std::string stderr_text() const;
  int pid() const { return pid_; }

 private:
  int pid_ = -1;
  int seq_ = 0;
  int fifo_fd_ = -1;
  int status_ = -2;
  std::string fifo_, reply_, err_;
};

// Sends "state" until `ok` holds (what a command opens comes a toolkit
// turn or more later) or 100 answers have come; the last state.
std::vector<std::string> wait_state(Program& p,
                                    const std::function<bool(const std::vector<std::string>&)>& ok);

// Lines of `state` that start with `prefix` (the prefix removed).
std::vector<std::string> lines_with(const std::vector<std::string>& state, const std::string& prefix);

// Whether a shown window's title ends with `title`.
bool has_window(const std::vector<std::string>& state, const std::string& title);
// The number of message lines that hold `text`.
int count_msg(const std::vector<std::string>& state, const std::string& text);
// Whether a message line holding `text` shows within `tries` states
// 0.05 s apart.
bool shows_msg(Program& p, const std::string& text, int tries = 2400);
// The first answer line of a command ("" on time-out).
std::string first_answer(Program& p, const std::string& command);

// Saves the program's model as `name` in the folder `dir` of its file
// chooser (File > Save As), closes the program (answering No to what it
// asks) and loads the saved file into this process's emptied model store.
// Test failures for each step that does not happen; true when the model
// was loaded.
bool save_close_and_load(Program& p, const std::string& dir, const std::string& name);

}  // namespace kvtest
