// Test support: every test case runs in a process of its own with its own
// HOME, TMPDIR, working folder and KESTROVA_PATH (see test_main.cpp).
#pragma once
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

class Fl_Window;

namespace kvtest {

// The folder made for the running test case (HOME, TMPDIR and the working
// folder are below it).
const std::string& case_dir();
std::string home_dir();
std::string tmp_dir();
std::string work_dir();

// The installation folder of the build (program, language folders).
std::string install_dir();
// Real files written by other tools, read in place: the folder
// ../shared/data beside the source tree (or $KV_SHARED_DATA_DIR); empty
// when it is not there, and the tests that read it are skipped.
std::string shared_data_dir();
// The source tree and the build tree (only kvtest.cpp holds their absolute
// paths, so that test files compile the same in any clone).
std::string source_dir();
std::string binary_dir();

// A fresh copy of the installation folder, for tests that remove or
// change resources; KESTROVA_PATH is pointed at it.
std::string private_install_copy();

// Starts `argv` (no shell) with `extra_env` added to the environment, its
// standard output into the file `out` and its standard error into `err`
// (the same file when both name it; left as they are when empty). Returns
// the process id, -1 when it did not start.
int start_command(std::vector<std::string> argv, const std::vector<std::string>& extra_env,
                  const std::string& out, const std::string& err);
// start_command with both outputs into `output`, then waits for the end:
// the exit status, 1000 + the signal that ended it, or -1.
int run_command(const std::vector<std::string>& argv, const std::vector<std::string>& extra_env = {},
                const std::string& output = "");
// Runs the packing tool of the build with `args` (no shell); returns its
// exit status, -1 when it did not run.
int run_kvpack(const std::vector<std::string>& args);

// Whole-file helpers.
std::string read_file(const std::string& path);
// Runs a shell command line; its standard output and error together.
std::string run_command(const std::string& command);
void write_file(const std::string& path, const std::string& text);
bool file_exists(const std::string& path);

// Sleeps without touching the toolkit.
void pump_sleep(double seconds);

// GUI helpers (need a display; the gui tests run under Xvfb). Wait for
// what is awaited and for no longer: the times given are limits that only
// a failing test reaches.
// Let the toolkit handle events for about `seconds` (by the clock: prefer
// settle() or wait_until()).
void pump(double seconds);
// Lets the toolkit handle events until `done` answers true or `seconds`
// have passed; the last answer.
bool wait_until(const std::function<bool()>& done, double seconds = 60.0);
// Lets the toolkit run until it has nothing left to do: every event that
// the X server has sent handled and every damaged window drawn. False
// when that takes longer than `seconds`.
bool settle(double seconds = 30.0);
// Run `fn` from the event loop after `seconds`, e.g. to answer a modal
// dialog that the code under test opens (by the clock: prefer when()).
void later(double seconds, std::function<void()> fn);

// The shown top-level window titled `title`; null when there is none.
Fl_Window* shown_window(const char* title);

// One step of a script: `act`, run once `ready` (when given) answers true.
struct Step {
  std::function<void()> act;
  std::function<bool()> ready;
  template <class F>
    requires std::is_invocable_r_v<void, F&> && (!std::is_same_v<std::decay_t<F>, Step>)
  Step(F f) : act(std::move(f)) {}
  Step(std::function<bool()> r, std::function<void()> a) : act(std::move(a)), ready(std::move(r)) {}
};

// Runs the steps one after another from the event loop (e.g. of a modal
// dialog that the code under test runs after this call): each step on a
// later toolkit turn than the one before, so the loop has handled what a
// step did before the next one runs, and not before its condition holds.
// A step whose condition does not hold within `limit` seconds fails the
// test, ends the script and hides every window but the main window, so
// that the dialogs waiting for the rest end.
void script(std::vector<Step> steps, double limit = 30.0);
// Runs `fn` from the event loop as soon as `ready` answers true (a script
// of one step).
void when(std::function<bool()> ready, std::function<void()> fn, double limit = 30.0);

// Builds the main window and shows it with its graphics view, lets the
// toolkit run until the view's first draw is done (failing the test when
// it never comes) and settle()s, then pumps `settle_seconds` more.
void show_main_window(double settle_seconds = 0);
// The message catalogue opened, then show_main_window().
void show_frame();

}  // namespace kvtest
