// Stand-in for the database file and file menu services until that subsystem is built.
#include "model/dbfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/command_standins.h"
#include "app/messages.h"
#include "app/startup.h"
#include "app/window_state.h"

int DBOPEN = 0;

namespace {

constexpr int UNDO_LEVELS = 5;
int g_command_depth = 0;
FILE* g_undo_files[UNDO_LEVELS][2];
std::string g_undo_names[UNDO_LEVELS][2];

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

// The current database's file name without its folder and extension.
std::string db_base_name_of_path() {
  const char* slash = std::strrchr(DBPATH, '/');
  std::string name = slash ? slash + 1 : DBPATH;
  size_t dot = name.find_last_of('.');
  if (dot != std::string::npos) name.erase(dot);
  return name;
}

}  // namespace

void begin_command() { ++g_command_depth; }

void end_command() {
  if (g_command_depth > 0) --g_command_depth;
}

int check_idle() { return g_command_depth > 0 ? -1 : 1; }

void file_exists(const char* path, int& result) { result = readable(path) ? 1 : 0; }

int is_folder_writable(const char* folder) {
  if (!folder || !*folder) return -1;
  struct stat st;
  if (stat(folder, &st) != 0 || !S_ISDIR(st.st_mode)) return -1;
  std::string pattern = folder;
  if (pattern.back() != '/') pattern += '/';
  pattern += "kvwtestXXXXXX";
  int fd = mkstemp(pattern.data());
  if (fd < 0) return -1;
  close(fd);
  unlink(pattern.c_str());
  return 0;
}

void clear_scratch_dir() {
  char dir[1024];
  get_scratch_dir(dir);
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    if (entry.is_regular_file(ec)) std::filesystem::remove(entry.path(), ec);
  }
}

void make_scratch_name(const char* name, const int& name_length, char* result,
                       const int& result_length) {
  if (!name || !result || name_length < 1 || name_length > 1024 || result_length < 1) return;
  std::string given(name, strnlen(name, size_t(name_length)));
  while (!given.empty() && given.back() == ' ') given.pop_back();
  size_t cut = given.find_last_of("/\\");
  std::string folder = cut == std::string::npos ? std::string() : given.substr(0, cut + 1);
  std::string file = cut == std::string::npos ? given : given.substr(cut + 1);
  size_t dot = file.find_last_of('.');
  std::string ext = dot == std::string::npos ? std::string() : file.substr(dot);
  std::string base = db_base_name_of_path();
  if (base.empty()) base = "Utitled";
  std::string whole = folder + base + ext;
  if (whole.size() >= size_t(result_length)) whole = base + ext;
  if (whole.size() >= size_t(result_length)) whole.clear();
  std::memset(result, ' ', size_t(result_length));
  std::memcpy(result, whole.data(), whole.size());
  result[whole.size()] = 0;
}

void make_scratch_name(const char* name, char* result, int size) {
  if (!name) return;
  make_scratch_name(name, int(strnlen(name, 1024)), result, size);
}

int choose_file(const char* title, char*, const char*, const char*, int) {
  record(std::string("choose_file ") + (title ? title : ""));
  return 0;
}

const char* choose_file(const char* title, const char*, const char*) {
  record(std::string("choose_file ") + (title ? title : ""));
  return nullptr;
}

int create_undo_files() {
  close_undo_files();
  char dir[1024];
  get_scratch_dir(dir);
  for (int level = 0; level < UNDO_LEVELS; ++level) {
    for (int k = 0; k < 2; ++k) {
      char name[1100];
      std::snprintf(name, sizeof name, "%skvundo%x_%d%c", dir, unsigned(getpid()), level + 1,
                    k ? 'r' : 'u');
      FILE* f = std::fopen(name, "w+b");
      if (!f) {
        close_undo_files();
        return -1;
      }
      g_undo_files[level][k] = f;
      g_undo_names[level][k] = name;
    }
  }
  return 0;
}

void close_undo_files() {
  for (int level = 0; level < UNDO_LEVELS; ++level) {
    for (int k = 0; k < 2; ++k) {
      if (g_undo_files[level][k]) {
        std::fclose(g_undo_files[level][k]);
        g_undo_files[level][k] = nullptr;
        std::remove(g_undo_names[level][k].c_str());
      }
      g_undo_names[level][k].clear();
    }
  }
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

void save_db_file(const char* name) { record(std::string("save_db_file ") + (name ? name : "")); }

void save_restart_file() { record("save_restart_file"); }

// Nothing is stored yet: only a named database counts as needing a save.
int model_needs_saving() {
  record("model_needs_saving");
  std::string base = db_base_name_of_path();
  if (!base.empty() && base.rfind("Untitled", 0) != 0) return 2;
  return 0;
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
void clear_dbfile_call_log() { calls().clear(); }
