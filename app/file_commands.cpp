// The File commands: New, Open, Save, Save As, Restart, Import and Export,
// the save question before a model is replaced, and the first model of a
// run.
#include "app/file_commands.h"

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/command_table.h"
#include "app/config.h"
#include "app/defaults.h"
#include "app/questions.h"
#include "app/startup.h"
#include "base/busy.h"
#include "base/defaults.h"
#include "base/menus.h"
#include "base/messages.h"
#include "base/questions.h"
#include "base/session.h"
#include "base/view.h"
#include "dieface/command_replay.h"
#include "dieface/dfe_part_sets.h"
#include "dieface/dieface_data.h"
#include "dieface/profiles.h"
#include "geometry/sym_plane.h"
#include "graphics/model_display.h"
#include "graphics/scene.h"
#include "model/db_sections_process.h"
#include "model/dbfile.h"
#include "model/file_manager.h"
#include "model/parts.h"
#include "model/store.h"
#include "translate/fmgr.h"

int IMPFILTER = 0;
int EXPFILTER = 0;

const char* const IMPORT_FILTER =
    "IGES (*.igs;*.iges)|VDA (*.vda;*.vdas)|LINE DATA (*.lin)|DXF (*.dxf)|STL (*.stl)|"
    "ACIS (*.sat)|CATIA4 (*.model)|CATIA5 (*.CATPart)|STEP (*.stp;*.step)|UG (*.prt)|"
    "PROE (*.prt;*.asm)|[---]|LSDYNA (*.dyn;*.mod;*.k)|NASTRAN (*.dat;*.nas)|ABAQUS (*.inp)|"
    "[---]|DYNAIN (*dynain*)";
const char* const EXPORT_FILTER =
    "IGES (*.igs)|VDA (*.vda)|LINE DATA (*.lin)|ACIS (*.sat)|CATIA4 (*.model)|"
    "CATIA5 (*.CATPart)|STEP (*.stp)|UG (*.prt)|STL (*.stl)|[---]|NASTRAN (*.dat)|"
    "INDEX (*.idx)|ABAQUS (*.inp)|dynain (*.dynain)";

namespace {

constexpr const char* DB_FILTER = "database (*.kv)";

void set_text(char* buffer, std::size_t size, const std::string& text) {
  std::snprintf(buffer, size, "%s", text.c_str());
}
template <std::size_t N>
void set_text(char (&buffer)[N], const std::string& text) {
  set_text(buffer, N, text);
}

bool exists(const std::string& path) {
  int status = 0;
  file_exists(path.c_str(), status);
  return !path.empty() && status == 1;
}

std::string folder_of(const std::string& path) {
  std::size_t cut = path.find_last_of("/\\");
  return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

std::string name_of(const std::string& path) {
  std::size_t cut = path.find_last_of("/\\");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::string trim_right(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string with_folder_separator(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

// The text from the last '.' replaced by `ext` (appended without a '.').
std::string replace_extension(const std::string& path, const char* ext) {
  std::size_t dot = path.find_last_of('.');
  std::size_t sep = path.find_last_of("/\\");
  if (dot == std::string::npos || (sep != std::string::npos && dot < sep)) return path + ext;
  return path.substr(0, dot) + ext;
}

bool is_kv_extension(const std::string& path) {
  std::size_t dot = path.find_last_of('.');
  if (dot == std::string::npos) return false;
  std::string ext = path.substr(dot);
  return ext == ".kv" || ext == ".KV";
}

void enter_folder(const char* folder) {
  if (folder && *folder && chdir(folder) != 0) print_msg(100129, folder);
}

// A command from its start to its end: the help code while it runs and the
// command mark (every begin has its end, so the next command may start).
struct FileCommand {
  explicit FileCommand(int help) {
    HELPCTX = help;
    begin_command();
  }
  ~FileCommand() {
    end_command();
    HELPCTX = 0;
  }
};

// After a model change: the Tools items and the undo levels.
void refresh_model_menus() {
  update_tools_menu();
  clear_undo();
}

void new_part000() {
  int part = add_part("PART000");
  if (part > 0) set_current_part(part);
}

void save_in_place() {
  set_busy_lamp();
  set_main_cursor(0);
  lock_menus(0);
  save_db_file(DBPATH);
  write_default_file();
  lock_menus(1);
  set_ready_lamp();
  set_main_cursor(1);
}

int g_in_question = 0;

// The question before the model is replaced: 3 cancelled, 2 not saved, 1
// saved, 0 not asked.
int save_question(bool busy) {
  int state = check_untitled_db();
  if (MODELSTARTED != 1 || state == 0) return 0;
  ring_bell();
  if (busy) set_busy_flag(1);
  int answer = ask_yes_no_abort_msg(104131, "");
  if (busy) set_busy_flag(0);
  if (answer == 1) {
    if (state == 2) {
      save_in_place();
    } else {
      ++g_in_question;
      save_db_as();
      --g_in_question;
    }
  }
  return answer;
}

// The draw type and unit system of a new model from the default settings.
void model_defaults(int& draw, int& unit) {
  int state = -1, value = 0;
  get_default_int("draw type", 9, state, value);
  draw = state < 0 ? 1 : (value >= 1 && value <= 5 ? value - 1 : 0);
  state = -1;
  value = 0;
  get_default_int("unit system", 11, state, value);
  unit = state >= 0 && value >= 1 && value <= 4 ? value - 1 : 0;
}

// A new untitled model; the listed files are read into it, or PART000 is
// made when there are none.
void set_up_untitled_model(CmdLineFile* list, bool with_files) {
  LASTIMPORT[0] = 0;
  char cwd[1024];
  get_cwd_short(cwd, sizeof cwd);
  std::string folder = cwd;
  while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
  if (folder != "/") folder += '/';
  std::string path;
  for (int n = 0;; ++n) {
    std::string base = folder + (n ? "Untitled" + std::to_string(n) : std::string("Untitled"));
    path = base + ".kv";
    if (!exists(path) && !exists(base + ".scr")) break;
  }
  set_text(FILEPATH, path);
  int draw = 1, unit = 0;
  model_defaults(draw, unit);
  set_main_cursor(0);
  set_busy_lamp();
  load_defaults();
  set_text(DBPATH, path);
  const int code = FMGR_NEW;
  FMGRCMD(code, draw, unit);
  if (!with_files || !list) {
    new_part000();
  } else {
    for (CmdLineFile* f = list; f; f = f->next) {
      int fcode = f->kind == 1 ? 2 : f->kind == 2 ? 5 : f->kind == 3 ? 22 : 0;
      if (!fcode) continue;
      set_text(FILEPATH, f->path);
      FMGR(fcode);
    }
  }
  set_ready_lamp();
  set_main_cursor(1);
  MODELSTARTED = 1;
  refresh_model_menus();
  show_current_part();
  set_text(DBPATH, path);
  set_main_title(DBPATH);
  print_msg(100048, "");
}

// The ".kv" name of a model read from a file of another kind.
void name_as_database() {
  if (!is_kv_extension(FILEPATH)) set_text(FILEPATH, replace_extension(FILEPATH, ".kv"));
  set_text(DBPATH, std::string(FILEPATH));
}

std::string lower(std::string text) {
  for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The working folder takes a new file before a translator runs (a file of
// a unique name: the folder's own files are never touched); then the
// translator reads FILEPATH. `report` prints the outcome.
void run_import_translator(int code, const std::string& name, bool report, bool report_refusal) {
  char cwd[1024];
  get_cwd_short(cwd, sizeof cwd);
  if (test_dir_writable(cwd) == 0) {
    if (FILEPATH[0]) set_text(LASTIMPORT, std::string(FILEPATH));
    FMGR(code);
    if (report) print_msg(code == -1 ? 103605 : 100128, name.c_str());
  } else {
    ring_bell();
    print_msg(100123, CHOOSERDIR);
    print_msg(100124, "");
    if (report_refusal) print_msg(103605, name.c_str());
  }
}

// One import loop with the chooser of either style.
void import_with_chooser(bool unix_style) {
  FILTERIDX = IMPFILTER;
  set_text(CHOOSERDIR, std::string(IMPORTDIR));
  for (;;) {
    char result[1024] = "";
    char folder[1024];
    set_text(folder, std::string(CHOOSERDIR));
    // The chooser of the configured style (the one that picked this loop).
    int r = choose_file_dialog("Import File", result, folder, IMPORT_FILTER, 3);
    redraw_frame();
    std::string path = result;
    if (!path.empty()) set_text(CHOOSERDIR, with_folder_separator(folder));
    IMPFILTER = FILTERIDX;
    int code = import_code(FILTERIDX);
    if (!path.empty()) {
      if (code == 22) {
        set_menu_item_active("Tools#Result Mapping", 1);
        set_menu_item_active("Tools#Dynain Contour", 1);
      }
      if (!exists(path)) {
        ring_bell();
        print_msg(100131, path.c_str());
      } else {
        FILEPATH[0] = 0;
        if (code == 3) {
          std::string kept = CHOOSERDIR;
          enter_folder(CHOOSERDIR);
          if (!unix_style) set_text(DBDIR, kept);
          if (ask_save_and_renew() < 0) return;
          set_text(CHOOSERDIR, kept);
          r = 1;
        }
        set_main_cursor(0);
        set_busy_lamp();
        set_text(FILEPATH, path);
        save_work_dir();
        run_import_translator(code, name_of(path), !unix_style, !unix_style);
        set_main_cursor(1);
        set_ready_lamp();
        CALLREDRAW();
        set_text(IMPORTDIR, std::string(CHOOSERDIR));
      }
    }
    if (r != 2) return;
  }
}

}  // namespace

int import_code(int index) {
  static const int codes[] = {1, 20, 2, 23, 24, 25, 26, 27, 31, 33, 35, 3, 5, 6, 22};
  return index >= 0 && index < 15 ? codes[index] : 0;
}

int export_code(int index) {
  static const int codes[] = {12, 19, 18, 28, 29, 30, 32, 34, 36, 13, 15, 37, 38};
  return index >= 0 && index < 13 ? codes[index] : 0;
}

int import_code_of_extension(const std::string& ext) {
  static const struct {
    const char* ext;
    int code;
  } table[] = {{".igs", 1},   {".iges", 1},  {".vda", 20},   {".vdas", 20}, {".lin", 2},
               {".dxf", 23},  {".stl", 24},  {".sat", 25},   {".model", 26}, {".catpart", 27},
               {".stp", 31},  {".step", 31}, {".prt", 33},   {".dyn", 3},   {".mod", 3},
               {".k", 3},     {".dat", 5},   {".nas", 5},    {".inp", 6}};
  for (const auto& e : table)
    if (ext == e.ext) return e.code;
  return 0;
}

int frame::choose_file_dialog(const char* title, char* result, char* folder, const char* filter,
                              int mode) {
  return DLGSTYLE ? choose_file_unix(title, result, folder, filter, mode)
                  : choose_file_windows(title, result, folder, filter, mode);
}

void start_new_model() {
  dbfile_record("start_new_model");
  // A new model is not symmetric until its die preparation says so, and
  // has no die, binder or flange parts.
  free_sym_plane();
  clear_dfe_part_sets();
  set_up_untitled_model(nullptr, false);
}

void start_model_with_files(CmdLineFile* list) {
  dbfile_record("start_model_with_files");
  set_up_untitled_model(list, true);
}

void open_startup_db() {
  dbfile_record("open_startup_db");
  std::string path = FILEPATH;
  RESTARTFLAG = 0;
  start_new_model();
  set_text(FILEPATH, path);
  if (!exists(path)) {
    ring_bell();
    print_msg(100131, path.c_str());
    return;
  }
  std::string folder = folder_of(path);
  set_text(CHOOSERDIR, folder);
  set_text(DBDIR, folder);
  set_text(DBPATH, path);
  enter_folder(DBDIR);
  load_defaults();
  const int code = FMGR_OPEN, zero = 0;
  FMGRCMD(code, zero, zero);
  refresh_model_menus();
  show_current_part();
  name_as_database();
  set_main_title(FILEPATH);
  MODELSTARTED = 1;
}

std::string restart_file_path() {
  return replace_extension(with_folder_separator(DBDIR) + DBNAME, ".restart");
}

void restart_from_file() {
  dbfile_record("restart_from_file");
  RESTARTFLAG = 0;
  save_ini_always();
  const std::string database = with_folder_separator(DBDIR) + DBNAME;
  std::string path = restart_file_path();
  const bool from_restart = exists(path);
  if (!from_restart) {
    ring_bell();
    print_msg(100131, path.c_str());
    path = database;
    if (!exists(path)) return;
  }
  enter_folder(DBDIR);
  set_text(FILEPATH, path);
  set_text(DBPATH, path);
  set_text(CHOOSERDIR, std::string(DBDIR));
  load_defaults();
  const int code = FMGR_OPEN, zero = 0;
  FMGRCMD(code, zero, zero);
  refresh_model_menus();
  show_current_part();
  if (from_restart && exists(database)) {
    std::remove(path.c_str());
    set_text(FILEPATH, database);
    set_text(DBPATH, database);
  }
  name_as_database();
  set_main_title(FILEPATH);
  MODELSTARTED = 1;
}

void save_restart_file() {
  set_text(DBNAME, trim_right(name_of(DBPATH)));
  const std::string path = restart_file_path();
  set_busy_lamp();
  set_main_cursor(0);
  lock_menus(0);
  save_db_file(path.c_str());
  write_default_file();
  lock_menus(1);
  set_ready_lamp();
  set_main_cursor(1);
}

int ask_save_and_renew() {
  if (save_question(false) == 3) return -1;
  reset_dfe_data();
  free_all_profile_data();
  start_new_model();
  return 1;
}

void new_db() {
  if (check_idle() < 0) return;
  FileCommand command(0x10100);
  if (save_question(false) == 3) return;
  reset_dfe_data();
  free_all_profile_data();
  start_new_model();
  CALLREDRAW();
}

void open_db() {
  if (check_idle() < 0) return;
  FileCommand command(0x10200);
  if (save_question(true) == 3) return;
  FILTERIDX = 0;
  char result[1024];
  for (;;) {
    set_text(CHOOSERDIR, std::string(DBDIR));
    char folder[1024];
    set_text(folder, std::string(CHOOSERDIR));
    result[0] = 0;
    int r = choose_file("Open Database", result, folder, DB_FILTER, 1);
    if (r < 0) return;
    if (r == 1) break;
    print_msg(100117, "");
  }
  if (FILTERIDX > 5) {
    print_msg(100118, "");
    return;
  }
  redraw_frame();
  const std::string path = result;
  if (!exists(path)) {
    ring_bell();
    print_msg(100131, path.c_str());
    print_msg(100048, "");
    return;
  }
  if (test_scratch_set_writable(path.c_str()) < 0) {
    print_msg(103302, "");
    return;
  }
  for (const char* model : {"kestrova.ssn", "kestrova.adp"}) {
    char name[1024];
    make_scratch_name(model, name, sizeof name);
    std::string file = trim_right(name);
    if (exists(file)) std::remove(file.c_str());
  }
  set_text(FILEPATH, path);
  set_text(DBPATH, path);
  set_text(DBDIR, std::string(CHOOSERDIR));
  set_busy_lamp();
  lock_menus(0);
  lighting_off();
  load_defaults();
  clear_dfe_part_sets();
  const int code = FMGR_OPEN, zero = 0;
  FMGRCMD(code, zero, zero);
  refresh_model_menus();
  lock_menus(1);
  set_ready_lamp();
  show_current_part();
  if (is_kv_extension(FILEPATH)) set_main_title(FILEPATH);
  CALLREDRAW();
  MODELSTARTED = 1;
}

void save_current_db() {
  if (!g_in_question && check_idle() < 0) return;
  HELPCTX = 0x10400;
  int state = check_untitled_db();
  if (state == 2) {
    set_busy_lamp();
    set_main_cursor(0);
    lock_menus(0);
    save_db_file(DBPATH);
    write_default_file();
    clear_undo();
    set_ready_lamp();
    lock_menus(1);
    set_main_cursor(1);
    print_msg(100048, "");
  } else if (state == 1) {
    set_text(CHOOSERDIR, std::string(IMPORTDIR));
    ++g_in_question;
    save_db_as();
    --g_in_question;
  }
  HELPCTX = 0;
}

void save_db_as() {
  if (!g_in_question && check_idle() < 0) return;
  FileCommand command(0x10500);
  const std::string old_path = trim_right(DBPATH);
  const std::string old_folder = folder_of(old_path);
  const std::string old_name = name_of(old_path);
  const std::size_t dot = old_name.find_last_of('.');
  const std::string old_base = dot == std::string::npos ? old_name : old_name.substr(0, dot);
  const int state = check_untitled_db();
  std::string proposed = DBPATH;
  if (state != 2 && LASTIMPORT[0]) proposed = replace_extension(LASTIMPORT, ".kv");
  const std::string offered = trim_right(name_of(proposed));
  set_text(CHOOSERDIR, std::string(state == 2 ? DBDIR : IMPORTDIR));
  FILTERIDX = 0;
  char result[1024];
  for (;;) {
    set_text(result, offered);
    char folder[1024];
    set_text(folder, std::string(CHOOSERDIR));
    int r = choose_file("Save File As", result, folder, DB_FILTER, 2);
    if (r < 0) return;
    if (r == 0) {
      print_msg(100117, "");
      continue;
    }
    const char* product = std::getenv("KESTROVA_PATH");
    const std::string chooser = with_folder_separator(CHOOSERDIR);
    if (product && *product && chooser == with_folder_separator(DBDIR) &&
        chooser == with_folder_separator(product) && ask_yes_no_msg(104126, "") != 1)
      continue;
    break;
  }
  const std::string path = result;
  set_text(FILEPATH, path);
  if (path.empty() || path.back() == '/' || path.back() == '\\') {
    ring_bell();
    print_msg(100251, path.c_str());
    return;
  }
  set_busy_lamp();
  set_main_cursor(0);
  lock_menus(0);
  set_text(DBDIR, std::string(CHOOSERDIR));
  save_db_file(FILEPATH);
  lock_menus(1);
  set_text(DBPATH, path);
  set_main_title(FILEPATH);
  if (test_scratch_set_writable(path.c_str()) >= 0) {
    enter_folder(DBDIR);
    save_ini();
    write_default_file();
    move_scratch_set(old_base.c_str(), old_folder.c_str(), DBDIR);
  }
  clear_undo();
  set_ready_lamp();
  set_main_cursor(1);
  print_msg(100048, "");
}

void frame::choose_file_last_dir(const char* title, const char* filter, int& mode) {
  int dialog_mode = -1;
  if (mode == 1) {
    set_text(CHOOSERDIR, std::string(check_untitled_db() == 2 ? DBDIR : IMPORTDIR));
    dialog_mode = 2;
  } else if (mode == 2) {
    dialog_mode = 2;
  }
  FILTERIDX = 0;
  char result[1024] = "";
  char folder[1024];
  set_text(folder, std::string(CHOOSERDIR));
  int r = choose_file(title, result, folder, filter, dialog_mode);
  if (r > 0) {
    set_text(FILEPATH, std::string(result));
    mode = 1;
  } else {
    mode = 0;
  }
}

void reload_db() {
  if (check_idle() < 0) return;
  FileCommand command(0x10300);
  int answer = ask_yes_no_abort_msg(104130, "");
  if (answer == 3) return;
  if (answer == 1) {
    const std::string kept = DBPATH;
    int mode = 1;
    choose_file_last_dir("Save File As", "*.kv", mode);
    if (mode != 1) return;
    const std::string path = FILEPATH;
    if (path.empty() || path.back() == '/') {
      ring_bell();
      print_msg(100251, path.c_str());
      return;
    }
    set_text(DBPATH, path);
    set_busy_lamp();
    if (MODELSTARTED == 1)
      save_db_file(DBPATH);
    else
      print_msg(101090, "");
    set_main_title(path.c_str());
    set_ready_lamp();
    set_text(DBPATH, kept);
    set_main_title(DBPATH);
  }
  set_text(FILEPATH, std::string(DBPATH));
  set_busy_lamp();
  lock_menus(0);
  lighting_off();
  load_defaults();
  set_main_cursor(0);
  const int code = FMGR_RESTART, zero = 0;
  FMGRCMD(code, zero, zero);
  if (NPART <= 0) new_part000();
  refresh_model_menus();
  show_current_part();
  set_main_cursor(1);
  lock_menus(1);
  set_ready_lamp();
  print_msg(100048, "");
}

void drop_empty_default_part() {
  if (NPART != 1 || NNODE > 0 || NLPT > 0 || NSURF > 0) return;
  NPART = 0;
  CURPART = 0;
  MAXPID = 0;
  PSERCNT = 0;
  PARTR3[1] = 0;
  show_current_part();
}

void import_windows_style() { import_with_chooser(false); }

void import_unix_style() { import_with_chooser(true); }

void import_by_extension() {
  char word[1024];
  next_command_word(word);
  const std::string path = word;
  const std::string low = lower(path);
  const std::size_t dot = low.find_last_of('.');
  if (dot == std::string::npos) return;
  const int code = import_code_of_extension(low.substr(dot));
  if (!code) return;
  std::string name = path;
  const std::size_t slash = path.find_last_of('/');
  if (slash != std::string::npos) {
    set_text(FILEPATH, path);
    name = path.substr(slash + 1);
    set_text(CHOOSERDIR, path.substr(0, slash + 1));
    enter_folder(CHOOSERDIR);
  } else {
    set_text(FILEPATH, std::string(CHOOSERDIR) + path);
  }
  save_work_dir();
  run_import_translator(code, name, true, true);
  set_text(IMPORTDIR, std::string(CHOOSERDIR));
}

void import_file() {
  if (check_idle() < 0) return;
  HELPCTX = 0x10600;
  lock_menus(0);
  push_undo(0xffff, "IMPORT");
  drop_empty_default_part();
  if (replaying_commands())
    import_by_extension();
  else if (DLGSTYLE == 0)
    import_windows_style();
  else
    import_unix_style();
  end_command();
  save_ini();
  if (CURPART <= 0) {
    int shown = 0;
    for (int p = 1; p <= NPART && !shown; ++p)
      if (PARTON[p] > 0) shown = p;
    if (shown) {
      set_current_part(shown);
    } else if (NPART > 0) {
      set_current_part(NPART);
    } else {
      new_part000();
    }
    show_current_part();
  }
  lock_menus(1);
  HELPCTX = 0;
}

void export_file() {
  if (check_idle() < 0) return;
  FileCommand command(0x10700);
  FILTERIDX = EXPFILTER;
  set_text(CHOOSERDIR, std::string(check_untitled_db() == 2 ? DBDIR : IMPORTDIR));
  char result[1024];
  for (;;) {
    result[0] = 0;
    char folder[1024];
    set_text(folder, std::string(CHOOSERDIR));
    int r = choose_file("Export File", result, folder, EXPORT_FILTER, 4);
    if (r < 0) return;
    if (r == 1) break;
    print_msg(100117, "");
  }
  EXPFILTER = FILTERIDX;
  int code = export_code(FILTERIDX);
  set_text(FILEPATH, std::string(result));
  set_main_cursor(0);
  set_busy_lamp();
  FMGR(code);
  set_main_cursor(1);
  set_ready_lamp();
  set_text(IMPORTDIR, std::string(CHOOSERDIR));
}

void default_export_name(char* buffer) {
  std::string name = DBPATH;
  if (check_untitled_db() != 2 && LASTIMPORT[0]) name = replace_extension(LASTIMPORT, ".kv");
  set_text(buffer, 1024, name);
}
