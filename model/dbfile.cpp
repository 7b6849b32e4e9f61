// The File menu services: the commands are stand-ins until they are built.
#include "model/dbfile.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/command_standins.h"
#include "app/messages.h"
#include "app/startup.h"
#include "app/window_state.h"

int DBOPEN = 0;

namespace {

std::vector<std::string>& calls() {
  static std::vector<std::string> log;
  return log;
}

void record(const std::string& call) { calls().push_back(call); }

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
  set_main_title(DBPATH);
  print_msg(100048, "");
}

void restart_model() {
  record("restart_model");
  RESTARTFLAG = 0;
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
  std::snprintf(DBPATH, sizeof DBPATH, "%s", path.c_str());
  set_main_title(DBPATH);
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

void file_new() { standin_command("KVMENUFILENEW"); }
void file_open() { standin_command("KVMENUFILEOPEN"); }
void file_restart() { standin_command("KVMENUFILERESTART"); }
void save_current_db() {
  record("save_current_db");
  standin_command("KVMENUFILESAVE");
}
void file_save_as() { standin_command("KVMENUFILESAVEAS"); }
void file_import() { standin_command("KVMENUFILEIMPORT"); }
void file_export() { standin_command("KVMENUFILEEXPORT"); }
void file_run_solver() { standin_command("KVMENUFILERUN"); }
void file_run_restart() { standin_command("KVMENUFILERUNR"); }
void file_print() { standin_command("KVMENUFILEPRINT"); }
void file_print_setup() { standin_command("KVMENUFILEPRINTSETUP"); }

const std::vector<std::string>& dbfile_call_log() { return calls(); }
void dbfile_record(const std::string& call) { record(call); }
void clear_dbfile_call_log() { calls().clear(); }
