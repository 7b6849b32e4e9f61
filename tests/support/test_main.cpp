// Test main. Every test case runs in a child process of its own, forked
// from this program once it has started, with a clean set of folders and
// environment (HOME, TMPDIR, working folder, KESTROVA_PATH), so that the
// configuration file, scratch files, default files and model store of one
// case never meet another's. The parent only lists the cases, starts the
// children one after another, waits for each (at most 300 s, then kills
// it) and prints a summary; it never opens the toolkit or the
// display, so each child opens its own.
//
// A run that selects a single case (--gtest_filter=Suite.Name) runs it in
// this process, as a debugger wants it. GTEST_TOTAL_SHARDS and
// GTEST_SHARD_INDEX select a share of the cases as usual; --kv_xvfb starts
// a private X server for the run (one per program, so that windows of
// programs run side by side never cover each other).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/frame_services.h"
#include "kvtest.h"

namespace fs = std::filesystem;

namespace kvtest {
extern std::string g_case_dir;
}

namespace {

// The time each case has (KV_TEST_CASE_SECONDS changes it).
double case_seconds() {
  const char* s = std::getenv("KV_TEST_CASE_SECONDS");
  return s && std::atof(s) > 0 ? std::atof(s) : 300.0;
}
// A child's exit status for a skipped case.
constexpr int SKIPPED_STATUS = 77;

std::string test_root() {
  const char* base = std::getenv("KV_TEST_ROOT");
  if (base && *base) return base;
  const char* tmp = std::getenv("TMPDIR");
  return tmp && *tmp ? tmp : "/tmp";
}

// Makes the case's folders and points the environment at them.
void enter_case_folders() {
  std::string templ = test_root() + "/kvtest-XXXXXX";
  if (!mkdtemp(templ.data())) {
    perror("mkdtemp");
    std::abort();
  }
  kvtest::g_case_dir = templ;
  fs::create_directories(templ + "/home/Documents");
  fs::create_directories(templ + "/tmp");
  fs::create_directories(templ + "/work");
  setenv("HOME", (templ + "/home").c_str(), 1);
  setenv("TMPDIR", (templ + "/tmp").c_str(), 1);
  setenv("TMP", (templ + "/tmp").c_str(), 1);
  setenv("TEMP", (templ + "/tmp").c_str(), 1);
  unsetenv("XDG_DOCUMENTS_DIR");
  setenv("KESTROVA_PATH", KV_INSTALL_DIR, 1);
  setenv("KESTROVA_TEST", "1", 1);
  if (chdir((templ + "/work").c_str()) != 0) std::abort();
}

// Removes the case's folders when it passed (KV_KEEP_TEST_DIRS keeps them).
class FolderOfTheCase : public testing::EmptyTestEventListener {
  void OnTestEnd(const testing::TestInfo& info) override {
    if (info.result()->Passed() && !std::getenv("KV_KEEP_TEST_DIRS")) {
      if (chdir("/") == 0) {
        std::error_code ec;
        fs::remove_all(kvtest::g_case_dir, ec);
      }
    }
  }
};

// Runs the cases that the flags select in this process, in one set of
// folders (a single case).
int run_here() {
  enter_case_folders();
  testing::UnitTest::GetInstance()->listeners().Append(new FolderOfTheCase);
  return RUN_ALL_TESTS();
}

// The full names of the cases that the filter and the shard select, in
// gtest's order. Asks gtest itself: a listing run sets should_run().
std::vector<std::string> selected_cases() {
  fflush(stdout);
  const int saved = dup(1);
  const int null = open("/dev/null", O_WRONLY);
  dup2(null, 1);
  close(null);
  GTEST_FLAG_SET(list_tests, true);
  if (RUN_ALL_TESTS() != 0) fprintf(stderr, "kvtest: the listing of the cases failed\n");
  GTEST_FLAG_SET(list_tests, false);
  fflush(stdout);
  dup2(saved, 1);
  close(saved);
  std::vector<std::string> names;
  const testing::UnitTest* all = testing::UnitTest::GetInstance();
  for (int s = 0; s < all->total_test_suite_count(); ++s) {
    const testing::TestSuite* suite = all->GetTestSuite(s);
    for (int t = 0; t < suite->total_test_count(); ++t) {
      const testing::TestInfo* info = suite->GetTestInfo(t);
      if (info->should_run()) names.push_back(std::string(suite->name()) + "." + info->name());
    }
  }
  return names;
}

volatile sig_atomic_t g_child = 0;   // process group of the running case
volatile sig_atomic_t g_server = 0;  // the private X server

void end_run(int sig) {
  if (g_child > 0) kill(-g_child, SIGKILL);
  if (g_server > 0) kill(g_server, SIGTERM);
  signal(sig, SIG_DFL);
  raise(sig);
}

// Starts a private X server; sets DISPLAY and software rendering for the
// children. False when it does not come up.
bool start_x_server() {
  int fds[2];
  if (pipe(fds) != 0) return false;
  const pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    close(fds[0]);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    const std::string fd = std::to_string(fds[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "+extension",
           "GLX", "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
    _exit(127);
  }
  g_server = pid;
  close(fds[1]);
  std::string number;
  char c;
  while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  if (number.empty()) {
    fprintf(stderr, "kvtest: the private X server (Xvfb) did not start\n");
    return false;
  }
  setenv("DISPLAY", (":" + number).c_str(), 1);
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
  return true;
}

void stop_x_server() {
  if (g_server <= 0) return;
  kill(g_server, SIGTERM);
  int status;
  waitpid(g_server, &status, 0);
  g_server = 0;
}

struct Outcome {
  enum Kind { PASSED, SKIPPED, FAILED, CRASHED, TIMED_OUT } kind;
  int code;
  double seconds;
};

// Runs one case in a forked child, its output going to `log`.
Outcome run_child(const std::string& name, int log) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t parent = getpid();
  sigset_t chld, old;
  sigemptyset(&chld);
  sigaddset(&chld, SIGCHLD);
  sigprocmask(SIG_BLOCK, &chld, &old);
  fflush(nullptr);
  const pid_t pid = fork();
  if (pid < 0) {
    perror("fork");
    std::exit(2);
  }
  if (pid == 0) {
    sigprocmask(SIG_SETMASK, &old, nullptr);
    signal(SIGINT, SIG_DFL);
    signal(SIGTERM, SIG_DFL);
    signal(SIGHUP, SIG_DFL);
    setpgid(0, 0);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(1);
    dup2(log, 1);
    dup2(log, 2);
    close(log);
    unsetenv("GTEST_TOTAL_SHARDS");
    unsetenv("GTEST_SHARD_INDEX");
    unsetenv("GTEST_SHARD_STATUS_FILE");
    GTEST_FLAG_SET(filter, name);
    const int failed = run_here();
    const bool skipped = testing::UnitTest::GetInstance()->skipped_test_count() > 0;
    fflush(nullptr);
    std::exit(failed ? 1 : skipped ? SKIPPED_STATUS : 0);
  }
  setpgid(pid, pid);
  g_child = pid;
  const double limit = case_seconds();
  int status = 0;
  bool timed_out = false;
  for (;;) {
    const pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) break;
    const double used =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (used >= limit) {
      timed_out = true;
      kill(-pid, SIGKILL);
      waitpid(pid, &status, 0);
      break;
    }
    const double left = limit - used;
    timespec wait{time_t(left), long((left - double(time_t(left))) * 1e9)};
    sigtimedwait(&chld, nullptr, &wait);
  }
  kill(-pid, SIGKILL);  // whatever the case started and left behind
  g_child = 0;
  sigprocmask(SIG_SETMASK, &old, nullptr);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (timed_out) return {Outcome::TIMED_OUT, 0, seconds};
  if (WIFSIGNALED(status)) return {Outcome::CRASHED, WTERMSIG(status), seconds};
  const int code = WEXITSTATUS(status);
  if (code == 0) return {Outcome::PASSED, 0, seconds};
  if (code == SKIPPED_STATUS) return {Outcome::SKIPPED, 0, seconds};
  return {Outcome::FAILED, code, seconds};
}

void copy_log(int log) {
  lseek(log, 0, SEEK_SET);
  char buf[65536];
  ssize_t n;
  fflush(stdout);
  while ((n = read(log, buf, sizeof buf)) > 0)
    if (write(1, buf, size_t(n)) < 0) break;
}

// Runs each case in a child of its own; a summary at the end. Non-zero
// when any case failed, crashed or ran out of time.
int run_each(const std::vector<std::string>& names, const char* program) {
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) signal(sig, end_run);
  std::string log_name = test_root() + "/kvtest-log-XXXXXX";
  const int log = mkstemp(log_name.data());
  if (log < 0) {
    perror("mkstemp");
    return 2;
  }
  unlink(log_name.c_str());
  const bool verbose = std::getenv("KV_TEST_VERBOSE") != nullptr;
  std::vector<std::string> failed, skipped;
  double total = 0;
  for (const std::string& name : names) {
    if (ftruncate(log, 0) != 0) perror("ftruncate");
    lseek(log, 0, SEEK_SET);
    const Outcome o = run_child(name, log);
    total += o.seconds;
    const char* what = "";
    switch (o.kind) {
      case Outcome::PASSED: what = "ok"; break;
      case Outcome::SKIPPED: what = "skipped"; break;
      case Outcome::FAILED: what = "FAILED"; break;
      case Outcome::CRASHED: what = "CRASHED"; break;
      case Outcome::TIMED_OUT: what = "TIMED OUT"; break;
    }
    const bool bad = o.kind != Outcome::PASSED && o.kind != Outcome::SKIPPED;
    if (bad || verbose) {
      printf("---- %s: output\n", name.c_str());
      copy_log(log);
    }
    if (o.kind == Outcome::CRASHED)
      printf("%-9s %6.2f s  %s (signal %d: %s)\n", what, o.seconds, name.c_str(), o.code,
             strsignal(o.code));
    else if (o.kind == Outcome::TIMED_OUT)
      printf("%-9s %6.2f s  %s (killed after %.0f s)\n", what, o.seconds, name.c_str(),
             case_seconds());
    else
      printf("%-9s %6.2f s  %s\n", what, o.seconds, name.c_str());
    fflush(stdout);
    if (bad) failed.push_back(name);
    if (o.kind == Outcome::SKIPPED) skipped.push_back(name);
  }
  close(log);
  printf("%s: %zu cases, %zu failed, %zu skipped, %.1f s\n", program, names.size(), failed.size(),
         skipped.size(), total);
  for (const std::string& s : skipped) printf("  skipped: %s\n", s.c_str());
  for (const std::string& f : failed) printf("  FAILED:  %s\n", f.c_str());
  return failed.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // The frame answers the services of the lower layers, as in the program
  // (plain function slots: nothing of the toolkit is opened here).
  install_frame_services();
  bool private_display = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--kv_xvfb") == 0) {
      private_display = true;
    } else {
      fprintf(stderr, "%s: unknown argument %s\n", argv[0], argv[i]);
      return 2;
    }
  }
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
  const std::vector<std::string> names = selected_cases();
  if (private_display && !names.empty() && !start_x_server()) return 2;
  int result;
  if (names.size() == 1 && !private_display) {
    GTEST_FLAG_SET(filter, names[0]);
    unsetenv("GTEST_TOTAL_SHARDS");
    unsetenv("GTEST_SHARD_INDEX");
    result = run_here();
  } else {
    const char* slash = std::strrchr(argv[0], '/');
    result = run_each(names, slash ? slash + 1 : argv[0]);
  }
  stop_x_server();
  return result;
}
