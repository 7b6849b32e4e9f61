#include "kvtest.h"

#include <FL/Fl.H>

#include <spawn.h>
#include <unistd.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/graphics_view.h"
#include "app/graphics_view_widget.h"
#include "app/main_window.h"
#include "app/resources.h"
#include "app/startup.h"

namespace fs = std::filesystem;

extern char** environ;

namespace kvtest {

std::string g_case_dir;  // set by test_main.cpp

const std::string& case_dir() { return g_case_dir; }
std::string home_dir() { return g_case_dir + "/home"; }
std::string tmp_dir() { return g_case_dir + "/tmp"; }
std::string work_dir() { return g_case_dir + "/work"; }
std::string install_dir() { return KV_INSTALL_DIR; }
std::string shared_data_dir() { return KV_SHARED_DATA_DIR; }
std::string source_dir() { return KV_SOURCE_DIR; }
std::string binary_dir() { return KV_BINARY_DIR; }

std::string private_install_copy() {
  std::string dst = g_case_dir + "/install";
  fs::remove_all(dst);
  fs::copy(install_dir(), dst, fs::copy_options::recursive);
  setenv("KESTROVA_PATH", dst.c_str(), 1);
  return dst;
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void write_file(const std::string& path, const std::string& text) {
  fs::path p(path);
  if (p.has_parent_path()) fs::create_directories(p.parent_path());
  std::ofstream out(path, std::ios::binary);
  out << text;
}

bool file_exists(const std::string& path) { return fs::exists(path); }

int run_kvpack(const std::vector<std::string>& args) {
  std::vector<std::string> all = {std::string(KV_BINARY_DIR) + "/resources/kvpack"};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void pump_sleep(double seconds) { usleep(useconds_t(seconds * 1e6)); }

void pump(double seconds) {
  double left = seconds;
  while (left > 0) {
    Fl::wait(0.01);
    left -= 0.01;
  }
}

bool wait_until(const std::function<bool()>& done, double seconds) {
  auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return done();
    Fl::wait(0.02);
  }
  return true;
}

namespace {
void run_later_cb(void* data) {
  auto* fn = static_cast<std::function<void()>*>(data);
  (*fn)();
  delete fn;
}
}  // namespace

void later(double seconds, std::function<void()> fn) {
  Fl::add_timeout(seconds, run_later_cb, new std::function<void()>(std::move(fn)));
}

namespace {
struct Steps {
  std::vector<std::function<void()>> list;
  size_t next = 0;
  std::chrono::steady_clock::time_point due;
};
void step_check(void* data) {
  auto* s = static_cast<Steps*>(data);
  if (std::chrono::steady_clock::now() < s->due) return;
  if (s->next < s->list.size()) {
    s->due = std::chrono::steady_clock::now() + std::chrono::milliseconds(150);
    s->list[s->next++]();
  }
  if (s->next >= s->list.size()) {
    Fl::remove_check(step_check, data);
    delete s;
  }
}
}  // namespace

void script(std::vector<std::function<void()>> steps) {
  auto* s = new Steps{std::move(steps), 0, std::chrono::steady_clock::now() + std::chrono::milliseconds(150)};
  Fl::add_check(step_check, s);
}

void show_main_window(double settle) {
  build_main_window();
  MAINWIN->show();
  graphics_view->show();
  wait_until([] { return FIRSTDRAWDONE != 0; });
  pump(settle);
}

void show_frame() {
  open_msg_catalogue();
  show_main_window();
}

}  // namespace kvtest
