#include "kvtest.h"

// gtest before the X headers, whose macros clash with its names.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>
#include <sys/wait.h>

#include <chrono>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <cstdio>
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
std::string shared_data_dir() {
  // KV_SHARED_DATA_DIR in the environment names another copy of the folder.
  const char* env = std::getenv("KV_SHARED_DATA_DIR");
  const std::string dir = env && *env ? env : KV_SHARED_DATA_DIR;
  return fs::is_directory(dir) ? dir : std::string();
}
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

std::string run_command(const std::string& command) {
  std::string out;
  std::FILE* p = popen((command + " 2>&1").c_str(), "r");
  if (!p) return out;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  pclose(p);
  return out;
}

void write_file(const std::string& path, const std::string& text) {
  fs::path p(path);
  if (p.has_parent_path()) fs::create_directories(p.parent_path());
  std::ofstream out(path, std::ios::binary);
  out << text;
}

bool file_exists(const std::string& path) { return fs::exists(path); }

int start_command(std::vector<std::string> argv, const std::vector<std::string>& extra_env,
                  const std::string& out, const std::string& err) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.push_back(*e);
  env.insert(env.end(), extra_env.begin(), extra_env.end());
  std::vector<char*> argv_p, env_p;
  for (std::string& a : argv) argv_p.push_back(a.data());
  argv_p.push_back(nullptr);
  for (std::string& e : env) env_p.push_back(e.data());
  env_p.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  const int flags = O_WRONLY | O_CREAT | O_TRUNC;
  if (!out.empty()) posix_spawn_file_actions_addopen(&fa, 1, out.c_str(), flags, 0644);
  if (!err.empty() && err == out) posix_spawn_file_actions_adddup2(&fa, 1, 2);
  else if (!err.empty()) posix_spawn_file_actions_addopen(&fa, 2, err.c_str(), flags, 0644);
  pid_t pid;
  if (posix_spawn(&pid, argv_p[0], &fa, nullptr, argv_p.data(), env_p.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&fa);
  return pid;
}

int run_command(const std::vector<std::string>& argv, const std::vector<std::string>& extra_env,
                const std::string& output) {
  const int pid = start_command(argv, extra_env, output, output);
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
}

int run_kvpack(const std::vector<std::string>& args) {
  std::vector<std::string> all = {std::string(KV_BINARY_DIR) + "/resources/kvpack"};
  all.insert(all.end(), args.begin(), args.end());
  const int status = run_command(all);
  return status >= 0 && status < 1000 ? status : -1;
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

bool settle(double seconds) {
  auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  for (;;) {
    Fl::check();
    if (fl_display) XSync(fl_display, False);
    if (!Fl::ready() && !Fl::damage()) return true;
    if (std::chrono::steady_clock::now() > until) return false;
  }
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

Fl_Window* shown_window(const char* title) {
  for (Fl_Window* w = Fl::first_window(); w; w = Fl::next_window(w))
    if (w->label() && std::strcmp(w->label(), title) == 0 && w->shown()) return w;
  return nullptr;
}

namespace {
// How often a waiting step looks at its condition again.
constexpr double LOOK_AGAIN = 0.005;

struct Script {
  std::vector<Step> steps;
  std::size_t next = 0;
  double limit = 0;
  std::chrono::steady_clock::time_point since;
  double delay = 0;
};

// Scripts whose next step is due on the toolkit's next turn. A check runs
// once in every turn after the timers, so a timer that it sets fires in
// the next turn, never in the one that ran the last step (a timer set
// from a late timer's callback can fire in the same turn), and whatever
// loop is running has handled a step's effects before the next step.
std::vector<Script*> g_due;

void script_turn(void* data);

void turn_over(void*) {
  std::vector<Script*> due;
  due.swap(g_due);
  for (Script* s : due) Fl::add_timeout(s->delay, script_turn, s);
}

void next_turn(Script* s, double delay) {
  static bool watching = false;
  if (!watching) {
    Fl::add_check(turn_over);
    watching = true;
  }
  s->delay = delay;
  g_due.push_back(s);
}

// Hides every window but the main window, which ends the dialog loops of
// a script that cannot go on.
void close_dialogs() {
  std::vector<Fl_Window*> open;
  for (Fl_Window* w = Fl::first_window(); w; w = Fl::next_window(w))
    if (w != MAINWIN) open.push_back(w);
  for (Fl_Window* w : open) w->hide();
}

void script_turn(void* data) {
  auto* s = static_cast<Script*>(data);
  const auto now = std::chrono::steady_clock::now();
  Step& step = s->steps[s->next];
  if (step.ready && !step.ready()) {
    if (now - s->since > std::chrono::duration<double>(s->limit)) {
      ADD_FAILURE() << "step " << s->next + 1 << " of " << s->steps.size()
                    << " of a script waited " << s->limit << " s for its condition in vain";
      delete s;
      close_dialogs();
      return;
    }
    next_turn(s, LOOK_AGAIN);
    return;
  }
  // The next step is set up before this one acts: an act that opens a
  // dialog of its own runs the rest of the script from that dialog's loop.
  std::function<void()> act = std::move(step.act);
  if (++s->next == s->steps.size()) {
    delete s;
  } else {
    s->since = now;
    next_turn(s, 0);
  }
  act();
}
}  // namespace

void script(std::vector<Step> steps, double limit) {
  if (steps.empty()) return;
  auto* s = new Script{std::move(steps), 0, limit, std::chrono::steady_clock::now()};
  next_turn(s, 0);
}

void when(std::function<bool()> ready, std::function<void()> fn, double limit) {
  std::vector<Step> one;
  one.emplace_back(std::move(ready), std::move(fn));
  script(std::move(one), limit);
}

void show_main_window(double settle_seconds) {
  // Built once a case: a second build would replace the menu items that the
  // first window's menu bar still draws.
  if (!MAINWIN) build_main_window();
  MAINWIN->show();
  graphics_view->show();
  if (!wait_until([] { return FIRSTDRAWDONE != 0; }))
    ADD_FAILURE() << "the graphics view was never drawn";
  settle();
  if (settle_seconds > 0) pump(settle_seconds);
}

void show_frame() {
  open_msg_catalogue();
  show_main_window();
}

}  // namespace kvtest
