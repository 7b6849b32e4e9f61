#include "program.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "kvtest.h"
#include "model/db_format.h"
#include "model/file_manager.h"
#include "model/store.h"

extern char** environ;

namespace kvtest {

Program::Program(const std::vector<std::string>& args, const std::vector<std::string>& extra_env) {
  static int counter = 0;
  std::string base = case_dir() + "/control" + std::to_string(counter++);
  fifo_ = base + ".in";
  reply_ = base + ".out";
  err_ = base + ".err";
  mkfifo(fifo_.c_str(), 0600);
  fifo_fd_ = open(fifo_.c_str(), O_RDWR | O_NONBLOCK);

  const char* path = std::getenv("KESTROVA_PATH");
  std::vector<std::string> argv = {std::string(path && *path ? path : KV_INSTALL_DIR) + "/kestrova"};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<std::string> env = {"KESTROVA_CONTROL=" + fifo_, "KESTROVA_CONTROL_REPLY=" + reply_};
  env.insert(env.end(), extra_env.begin(), extra_env.end());
  pid_ = start_command(argv, env, "", err_);
}

Program::~Program() {
  if (running()) {
    kill(pid_, SIGKILL);
    int st;
    waitpid(pid_, &st, 0);
  }
  if (fifo_fd_ >= 0) close(fifo_fd_);
}

void Program::post(const std::string& command) {
  std::string line = std::to_string(++seq_) + " " + command + "\n";
  if (write(fifo_fd_, line.data(), line.size()) < 0) perror("control");
}

std::vector<std::string> Program::send(const std::string& command, double timeout) {
  post(command);
  std::string tag = std::to_string(seq_) + " ";
  auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout);
  while (std::chrono::steady_clock::now() < until) {
    std::vector<std::string> out;
    bool done = false;
    std::ifstream in(reply_);
    std::string line;
    while (std::getline(in, line)) {
      if (line.rfind(tag, 0) != 0) continue;
      std::string rest = line.substr(tag.size());
      if (rest == "end") {
        done = true;
        break;
      }
      out.push_back(rest);
    }
    if (done) return out;
    if (!running()) return {};
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return {};
}

std::vector<std::string> Program::wait_ready(double timeout) {
  auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout);
  while (std::chrono::steady_clock::now() < until && running()) {
    auto st = send("state", 5.0);
    for (const auto& l : st) {
      if (l.rfind("view ", 0) == 0 && l.size() > 2 && l.back() == '1') return st;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return {};
}

bool Program::running() {
  if (pid_ <= 0 || status_ != -2) return false;
  int st;
  pid_t r = waitpid(pid_, &st, WNOHANG);
  if (r == 0) return true;
  if (r == pid_) status_ = WIFEXITED(st) ? WEXITSTATUS(st) : 1000 + WTERMSIG(st);
  return false;
}

int Program::wait_exit(double timeout) {
  auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout);
  while (running()) {
    if (std::chrono::steady_clock::now() > until) {
      kill(pid_, SIGKILL);
      int st;
      waitpid(pid_, &st, 0);
      status_ = -1;
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return status_;
}

std::string Program::stderr_text() const { return read_file(err_); }

std::vector<std::string> wait_state(Program& p,
                                    const std::function<bool(const std::vector<std::string>&)>& ok) {
  std::vector<std::string> s;
  for (int i = 0; i < 100; ++i) {
    s = p.send("state");
    if (ok(s)) break;
    pump_sleep(0.1);
  }
  return s;
}

std::vector<std::string> lines_with(const std::vector<std::string>& state, const std::string& prefix) {
  std::vector<std::string> out;
  for (const auto& l : state)
    if (l.rfind(prefix, 0) == 0) out.push_back(l.substr(prefix.size()));
  return out;
}

bool has_window(const std::vector<std::string>& state, const std::string& title) {
  for (const auto& line : lines_with(state, "window "))
    if (line.size() >= title.size() && line.compare(line.size() - title.size(), title.size(), title) == 0)
      return true;
  return false;
}

int count_msg(const std::vector<std::string>& state, const std::string& text) {
  int n = 0;
  for (const auto& m : lines_with(state, "msg "))
    if (m.find(text) != std::string::npos) ++n;
  return n;
}

bool shows_msg(Program& p, const std::string& text, int tries) {
  for (int i = 0; i < tries; ++i) {
    if (count_msg(p.send("state"), text) > 0) return true;
    pump_sleep(0.05);
  }
  return false;
}

std::string first_answer(Program& p, const std::string& command) {
  const auto lines = p.send(command);
  return lines.empty() ? std::string() : lines.front();
}

bool save_close_and_load(Program& p, const std::string& dir, const std::string& name) {
  const std::string path = dir + name;
  bool ok = p.send("replay " + name).at(0) == "ok" && p.send("menu File/Save As...").at(0) == "ok";
  EXPECT_TRUE(ok);
  bool titled = false;
  for (int i = 0; i < 100 && !titled; ++i) {
    for (const auto& t : lines_with(p.send("state"), "title "))
      titled = titled || t.find(path) != std::string::npos;
    if (!titled) pump_sleep(0.05);
  }
  EXPECT_TRUE(titled) << "the title names " << path;
  EXPECT_EQ(p.send("replay").at(0), "ok");
  p.post("close");
  for (int i = 0; i < 20 && p.running(); ++i) p.send("press No", 1.0);
  EXPECT_EQ(p.wait_exit(), 0);

  set_model_workspace_values();
  reset_model_store();
  FILE* fp = std::fopen(path.c_str(), "rb");
  EXPECT_TRUE(fp) << path;
  if (!fp) return false;
  const int loaded = load_db_file(fp);
  std::fclose(fp);
  EXPECT_GE(loaded, 0);
  return ok && titled && loaded >= 0;
}

}  // namespace kvtest
