#include "app/solver_run.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Window.H>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "analysis/solver_program.h"
#include "app/command_table.h"
#include "app/dialog_builder.h"
#include "app/startup.h"
#include "app/utilities/dialog_placement.h"
#include "app/utilities/value_input.h"
#include "base/defaults.h"
#include "base/menus.h"
#include "base/messages.h"
#include "base/session.h"
#include "model/dbfile.h"
#include "model/undo.h"


namespace {

constexpr int HELP_RUN = 0x10800;
constexpr int HELP_RUN_RESTART = 0x10900;
constexpr int MSG_NOT_WRITABLE = 100056;
constexpr int MSG_NO_FILE = 100117;
constexpr int MSG_START_FAILED = 107311;
constexpr int MSG_NO_FOLDER = 107312;
constexpr long long WORDS_PER_MB = 262144;  // 4-byte words in a megabyte

std::string deck_filter() {
  char pattern[DEFAULT_VALUE_SIZE] = "";
  int state = -1;
  get_default_str("dyna3d filter", 13, state, pattern);
  if (state < 0 || !pattern[0] || std::strlen(pattern) > 9) std::snprintf(pattern, sizeof pattern, "*.dyn");
  return std::string("LSDYNA (") + pattern + ")|All file(*.*)";
}

constexpr const char* RESTART_FILTER = "D3dump (*d3dump*)|Runrsf (*runrsf*)|All files (*.*)";

// The memory of a restart run: 64 MB unless the user types another; 3
// (Cancel) and 2 (Back) come back as they are.
int ask_restart_memory(int& megabytes) {
  char labels[25];
  std::snprintf(labels, sizeof labels, "%-24s", "Memory(Mb)");
  int ints[1] = {64};
  const int types[1] = {0};
  int result = 3;
  lock_menus(0);
  XbInuput("Select Memory", labels, 1, ints, nullptr, nullptr, types, result);
  lock_menus(1);
  megabytes = ints[0];
  return result;
}

void run_command(bool restart) {
  if (check_idle() < 0) return;
  HELPCTX = restart ? HELP_RUN_RESTART : HELP_RUN;
  begin_command();
  struct Ended {
    ~Ended() {
      end_command();
      HELPCTX = 0;
    }
  } ended;
  const std::string filter = restart ? RESTART_FILTER : deck_filter();
  const char* title = restart ? "Dyna Restart File" : "Import File";
  char folder[1024];
  char path[1024];
  RunOptions options = {0, 0};
  for (;;) {
    path[0] = 0;
    std::snprintf(folder, sizeof folder, "%s", DBDIR);
    const int chosen = choose_file(title, path, folder, filter.c_str(), -1);
    if (chosen < 0) return;
    if (chosen == 0 || !path[0]) {
      print_msg(MSG_NO_FILE, "");
      continue;
    }
    int answer;
    if (restart) {
      answer = ask_restart_memory(options.memory);
      if (answer != 2 && answer != 3) answer = 1;
    } else {
      options = {0, 0};
      answer = submit_solver_dialog(options);
    }
    if (answer == 3) return;
    if (answer == 1) break;
  }
  // The deck's folder and name.
  const std::string chosen = path;
  const size_t slash = chosen.find_last_of('/');
  if (slash == std::string::npos) return;
  const std::string deck_dir = chosen.substr(0, slash + 1);
  const std::string deck = chosen.substr(slash + 1);
  std::snprintf(DBDIR, sizeof DBDIR, "%s", deck_dir.c_str());

  char program[1024];
  if (get_solver_program(program) != 0) return;

  char cwd[1024];
  get_cwd_short(cwd, sizeof cwd);
  std::string saved = cwd;
  if (saved.empty() || saved.back() != '/') saved += '/';

  const std::string messag = deck_dir + "messag";
  FILE* fp = std::fopen(messag.c_str(), "w");
  if (!fp) {
    print_msg(MSG_NOT_WRITABLE, "");
    return;
  }
  std::fclose(fp);

  const auto args = solver_arguments(program, restart, deck, options.memory);
  const int error = start_detached(args, deck_dir.c_str());
  if (error == ENOENT && access(deck_dir.c_str(), X_OK) != 0) {
    print_msg(MSG_NO_FOLDER, deck_dir.c_str());
  } else if (error) {
    print_msg(MSG_START_FAILED, std::strerror(error));
  }
  if (chdir(saved.c_str()) != 0) print_msg(100109, saved.c_str());
  std::snprintf(IMPORTDIR, sizeof IMPORTDIR, "%s", DBDIR);
  std::snprintf(DBDIR, sizeof DBDIR, "%s", saved.c_str());
}

}  // namespace

std::vector<std::string> solver_arguments(const std::string& program, bool restart,
                                          const std::string& deck, long long megabytes) {
  std::vector<std::string> args{program};
  if (megabytes > 0) {
    args.push_back((restart ? "R=" : "i=") + deck);
    args.push_back("memory=" + std::to_string(megabytes * WORDS_PER_MB));
  } else {
    args.push_back((restart ? "r=" : "i=") + deck);
  }
  return args;
}

int start_detached(const std::vector<std::string>& args, const char* folder) {
  if (args.empty()) return EINVAL;
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  // The grandchild runs the solver; the child ends at once and is reaped
  // here, so nothing is left to wait for. The pipe closes on a successful
  // exec and carries the error number otherwise.
  int pipe_fd[2];
  if (pipe2(pipe_fd, O_CLOEXEC) != 0) return errno;
  const pid_t child = fork();
  if (child < 0) {
    const int e = errno;
    close(pipe_fd[0]);
    close(pipe_fd[1]);
    return e;
  }
  if (child == 0) {
    close(pipe_fd[0]);
    setsid();
    const pid_t runner = fork();
    if (runner == 0) {
      int e = 0;
      if (folder && *folder && chdir(folder) != 0) {
        e = errno;
      } else {
        execv(argv[0], argv.data());
        e = errno;
      }
      ssize_t w = write(pipe_fd[1], &e, sizeof e);
      (void)w;
      _exit(127);
    }
    if (runner < 0) {
      int e = errno;
      ssize_t w = write(pipe_fd[1], &e, sizeof e);
      (void)w;
    }
    _exit(0);
  }
  close(pipe_fd[1]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  int error = 0;
  ssize_t got;
  while ((got = read(pipe_fd[0], &error, sizeof error)) < 0 && errno == EINTR) {
  }
  close(pipe_fd[0]);
  return got == ssize_t(sizeof error) ? error : 0;
}

int submit_solver_dialog(RunOptions& options) {
  DialogLayout layout("submit_dyna_file.dlg");
  if (build_dlg_layout(&layout, 0, 110, 1) != 1) return 3;
  Fl_Group* group = layout.window();
  Fl_Window* win = group ? group->as_window() : nullptr;
  if (!win) return 3;
  win->end();
  auto* input = static_cast<Fl_Input*>(find_layout_control(&layout, "ID_INPUT"));
  auto* single = static_cast<Fl_Button*>(find_layout_control(&layout, "ID_CHECKBOX_SINGLE"));
  auto* dbl = static_cast<Fl_Button*>(find_layout_control(&layout, "ID_CHECKBOX_DOUBLE"));
  if (input) input->value("256");
  options.memory = 256;
  if (options.precision < 0) {
    if (single) single->deactivate();
    if (dbl) dbl->deactivate();
  } else {
    const int s = solver_single_precision();
    if (single) single->value(s ? 1 : 0);
    if (dbl) dbl->value(s ? 0 : 1);
  }
  int result = 0;
  auto press = [](Fl_Widget*, void* data) {
    auto* r = static_cast<std::pair<int*, int>*>(data);
    *r->first = r->second;
  };
  std::pair<int*, int> ok{&result, 1}, back{&result, 2}, cancel{&result, 3};
  if (Fl_Widget* w = find_layout_control(&layout, "ID_OK")) w->callback(press, &ok);
  if (Fl_Widget* w = find_layout_control(&layout, "ID_BACK")) w->callback(press, &back);
  if (Fl_Widget* w = find_layout_control(&layout, "ID_CANCEL")) w->callback(press, &cancel);
  win->callback(press, &cancel);  // the close box cancels
  int x = 0, y = 0;
  get_dialog_origin(&x, &y);
  win->position(x, y);
  push_dialog_origin(0, win->h() + 20, win);
  win->set_modal();
  win->show();
  while (result == 0 && win->shown()) Fl::wait();
  if (result == 0) result = 3;
  if (result == 1) {
    const long value = input ? std::strtol(input->value(), nullptr, 10) : 1;
    options.memory = value <= 1 ? 1 : value > 0x7fffffffL ? 0x7fffffff : int(value);
    if (single && single->active()) {
      set_solver_single_precision(single->value() ? 1 : 0);
      options.precision = single->value() ? 1 : 0;
    }
  }
  win->hide();
  pop_dialog_origin(win);
  return result;
}

void run_solver() { run_command(false); }
void run_solver_restart() { run_command(true); }
