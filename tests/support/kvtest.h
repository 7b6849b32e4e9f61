// Test support: every test case runs in a process of its own with its own
// HOME, TMPDIR, working folder and KESTROVA_PATH (see test_main.cpp).
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace kvtest {

// The folder made for the running test case (HOME, TMPDIR and the working
// folder are below it).
const std::string& case_dir();
std::string home_dir();
std::string tmp_dir();
std::string work_dir();

// The installation folder of the build (program, language folders).
std::string install_dir();
// Real files written by other tools, read in place.
std::string shared_data_dir();
// The source tree and the build tree (only kvtest.cpp holds their absolute
// paths, so that test files compile the same in any clone).
std::string source_dir();
std::string binary_dir();

// A fresh copy of the installation folder, for tests that remove or
// change resources; KESTROVA_PATH is pointed at it.
std::string private_install_copy();

// Runs the packing tool of the build with `args` (no shell); returns its
// exit status, -1 when it did not run.
int run_kvpack(const std::vector<std::string>& args);

// Whole-file helpers.
std::string read_file(const std::string& path);
void write_file(const std::string& path, const std::string& text);
bool file_exists(const std::string& path);

// Sleeps without touching the toolkit.
void pump_sleep(double seconds);

// GUI helpers (need a display; the gui tests run under Xvfb).
// Let the toolkit handle events for about `seconds`.
void pump(double seconds);
// Lets the toolkit handle events until `done` answers true or `seconds`
// have passed (by the clock, however many events arrive); the last answer.
bool wait_until(const std::function<bool()>& done, double seconds = 60.0);
// Run `fn` from the event loop after `seconds`, e.g. to answer a modal
// dialog that the code under test opens.
void later(double seconds, std::function<void()> fn);

// Runs the steps one after another from the event loop (e.g. of a modal
// dialog): at most one step at the start of each toolkit wait, 0.15 s
// apart, so the loop always handles what a step queued before the next
// step runs.
void script(std::vector<std::function<void()>> steps);

// Builds the main window and shows it with its graphics view, lets the
// toolkit run until the view's first draw is done and then `settle`
// seconds more.
void show_main_window(double settle = 0.2);
// The message catalogue opened, then show_main_window().
void show_frame();

}  // namespace kvtest
