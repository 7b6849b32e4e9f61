// The File menu services: the commands are stand-ins until they are built.
#include "model/dbfile.h"

#include "graphics/hardcopy/hardcopy.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/command_standins.h"
#include "base/messages.h"
#include "base/session.h"
#include "base/busy.h"
#include "base/view.h"
#include "base/defaults.h"
#include "base/questions.h"
#include "model/file_manager.h"
#include "model/parts.h"

int DBOPEN = 0;
void (*DBFILETRACE)(const char* call) = nullptr;

namespace {

void record(const std::string& call) {
  if (DBFILETRACE) DBFILETRACE(call.c_str());
}

bool readable(const char* path) {
  if (!path || !*path) return false;
  FILE* f = std::fopen(path, "rb");
  if (!f) return false;
  std::fclose(f);
  return true;
}

}  // namespace

int is_folder_writable(const char* folder) { return test_dir_writable(folder); }

void clear_scratch_dir() {}

int choose_file(const char* title, char*, const char*, const char*, int) {
  record(std::string("choose_file ") + (title ? title : ""));
  return 0;
}

const char* choose_file(const char* title, const char*, const char*) {
  record(std::string("choose_file ") + (title ? title : ""));
  return nullptr;
}

// A new untitled model: Untitled.kv in the working folder, numbered while a
// file of that name or its .scr companion exists.
void new_model() {
  record("new_model");
  char cwd[1024];
  get_cwd_short(cwd, sizeof cwd);
  std::string folder = cwd;
  if (!folder.empty() && folder.back() != '/') folder += '/';
  std::string path;
  for (int n = 0;; ++n) {
    std::string name = n ? "Untitled" + std::to_string(n) + ".kv" : std::string("Untitled.kv");
    path = folder + name;
    if (!readable(path.c_str()) && !readable((path + ".scr").c_str())) break;
  }
  std::snprintf(DBPATH, sizeof DBPATH, "%s", path.c_str());
  // The model through the file manager, with the draw type (1-5, default
  // 2) and the unit system (1-4) of the default settings; part PART000
  // becomes the current part.
  load_defaults();
  int state = -1, draw = 2, unit = 1;
  get_default_int("draw type", 9, state, draw);
  if (state < 0 || draw < 1 || draw > 5) draw = 2;
  get_default_int("unit system", 11, state, unit);
  if (state < 0 || unit < 1 || unit > 4) unit = 1;
  const int cmd = FMGR_NEW, draw_choice = draw - 1, unit_choice = unit - 1;
  FMGRCMD(cmd, draw_choice, unit_choice);
  int part = get_or_add_part("PART000");
  if (part > 0) set_current_part(part);
  set_main_title(DBPATH);
  print_msg(100048, "");
}

int open_model_file(const char* path, int command) {
  if (!path || !*path || !readable(path)) {
    ring_bell();
    print_msg(100131, path ? path : "");
    return -1;
  }
  std::snprintf(DBPATH, sizeof DBPATH, "%s", path);
  load_defaults();
  const int cmd = command == FMGR_RESTART ? FMGR_RESTART : FMGR_OPEN, zero = 0;
  FMGRCMD(cmd, zero, zero);
  set_main_title(DBPATH);
  return 1;
}

void restart_model() {
  record("restart_model");
  RESTARTFLAG = 0;
  std::string name = DBNAME;
  std::size_t dot = name.find_last_of('.');
  std::string base = dot == std::string::npos ? name : name.substr(0, dot);
  std::string folder = DBDIR;
  if (!folder.empty() && folder.back() != '/') folder += '/';
  const std::string database = folder + name;
  std::string restart = folder + base + ".restart";
  if (!readable(restart.c_str())) {
    ring_bell();
    print_msg(100131, restart.c_str());
    restart = database;
    if (!readable(restart.c_str())) return;
  }
  if (open_model_file(restart.c_str(), FMGR_RESTART) != 1) return;
  // Once the restart file is read and the database file is still there,
  // the restart file has done its work: the model carries the database's
  // name from here on.
  if (restart != database && readable(database.c_str())) {
    std::remove(restart.c_str());
    std::snprintf(DBPATH, sizeof DBPATH, "%s", database.c_str());
    set_main_title(DBPATH);
  }
}

void open_cmdline_db() {
  record("open_cmdline_db");
  RESTARTFLAG = 0;
  std::string path = DBPATH;
  new_model();
  if (!readable(path.c_str())) {
    ring_bell();
    print_msg(100131, path.c_str());
    return;
  }
  open_model_file(path.c_str(), FMGR_OPEN);
}

void load_cmdline_files(CmdLineFile* list) {
  new_model();
  record("load_cmdline_files");
  for (CmdLineFile* f = list; f; f = f->next) {
    if (f->kind >= 1 && f->kind <= 3) record(std::string("import ") + f->path);
  }
}

void load_cmdline_files() { load_cmdline_files(CMDFILES); }

void save_restart_file() { record("save_restart_file"); }

int model_needs_saving() {
  record("model_needs_saving");
  return check_untitled_db();
}

void store_start_folder() { record("store_start_folder"); }

// Offers to save a model that holds data; false when the user stays.
static bool offer_save() {
  if (model_needs_saving() <= 0) return true;
  int answer = ask_yes_no_abort_msg(104133, "");
  if (answer == 3) return false;
  if (answer == 1) save_current_db();
  return true;
}

void file_new() {
  record("file_new");
  if (!offer_save()) return;
  new_model();
}

void file_open() {
  record("file_open");
  if (!offer_save()) return;
  const char* path = choose_file("Open", "*.kv", nullptr);
  if (!path) return;
  open_model_file(path, FMGR_OPEN);
}
void file_restart() {
  record("file_restart");
  if (!offer_save()) return;
  restart_model();
}

void file_print() {
  record("file_print");
  if (HCSET && HCSET->PrintToFile)
    print_view_cmd();
  else
    print_to_printer();
}

void dbfile_record(const std::string& call) { record(call); }
