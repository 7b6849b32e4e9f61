#include "app/config.h"

#include "model/scratch_names.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/boxes.h"
#include "app/messages.h"
#include "app/resources.h"
#include "app/startup.h"
#include "analysis/tool_setup.h"
#include "app/text_readers.h"
#include "graphics/graphics.h"

int DLGSTYLE = 0;
char POSTPROG[1024];
char DSAPROG[1024];
int MATLIBTYPE = 0;
char LASTUPDATE[32];
char UPDATEHOST[256];
char OLDSOLVER[1024];

namespace {

constexpr int MSG_NO_PRODUCT_PATH = 100232;
constexpr int MSG_INI_NOT_WRITTEN = 109112;

constexpr int MAX_UNKNOWN_KEYS = 64;

// Key/value pairs of keys this version does not know, written back as read.
std::vector<std::pair<std::string, std::string>> g_unknown;

// Temporary files handed out by open_ini_for_write and not yet closed.
struct PendingWrite {
  FILE* file;
  std::string temp;
  std::string target;
};
std::vector<PendingWrite> g_pending;

const char* const KNOWN_KEYS[] = {
    "[FILE_DIALOG_STYLE]", "[SYSTEM_LANGUAGE]",   "[LAST_DATABASE_PATH]",
    "[LS-DYNA_SOLVER]",    "[LS-DYNA_SOLVER_S]",  "[LS-DYNA_SOLVER_D]",
    "[QVX-POSTPROCESS]",   "[QVX-ZUQDSA]",        "[AUTOBACKUPFILE]",
    "[AUTOBACKUPTIME]",    "[LAST_IMPORT_PATH]",  "[AUTORESTART]",
    "[LAST_DBFILE_NAME]",  "[MATERIAL_LIB_TYPE]", "[FADE_BACKGROUND]",
    "[BACKGROUND_TOP_COLOR]", "[BACKGROUND_BOTTOM_COLOR]", "[LAST_CHECK_UPDATE]",
    "[MATERIAL_PATH]",     "[UPDATE_SERVER]",
};

bool is_known_key(const char* line) {
  for (const char* k : KNOWN_KEYS)
    if (std::strcmp(line, k) == 0) return true;
  return false;
}

bool looks_like_key(const char* line) {
  size_t n = std::strlen(line);
  return n >= 2 && line[0] == '[' && line[n - 1] == ']';
}

// Copies text into a buffer of size bytes; false (buffer unchanged) when
// it does not fit.
bool set_text(char* buffer, size_t size, const char* text) {
  size_t n = std::strlen(text);
  if (n >= size) return false;
  std::memcpy(buffer, text, n + 1);
  return true;
}

int read_number(const char* text) { return get_csv_int_unquoted(text, 1); }

void documents_dir(char* buffer) { get_documents_dir(buffer); }


void set_folder_with_separator(char* buffer, const char* folder) {
  char tmp[1024];
  size_t n = std::strlen(folder);
  bool sep = n > 0 && (folder[n - 1] == '/' || folder[n - 1] == '\\');
  if (std::snprintf(tmp, sizeof tmp, "%s%s", folder, sep ? "" : "/") >= static_cast<int>(sizeof tmp))
    return;
  std::memcpy(buffer, tmp, sizeof tmp);
}

void read_language(const char* value) {
  LANGIDX = 0;
  size_t n = std::strlen(value);
  if (n >= 1 && n <= 15) {
    char wanted[16];
    for (size_t i = 0; i <= n; ++i)
      wanted[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(value[i])));
    for (int k = 0; k < 17; ++k) {
      char name[16];
      for (size_t i = 0; i < sizeof name; ++i) {
        name[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(LANGTAB[k][i])));
        if (!name[i]) break;
      }
      name[15] = '\0';
      if (std::strcmp(name, wanted) == 0) {
        LANGIDX = k;
        return;
      }
    }
  }
  msg_box("Warning:The value of [SYSTEM_LANGUAGE] is not right,\n"
          "the program will use the default language(ENGLISH).");
}

void read_database_path(const char* value, const char* docs) {
  if (is_folder(value)) {
    if (test_dir_writable(value) == 0) {
      set_folder_with_separator(STARTDIR, value);
      set_folder_with_separator(DBDIR, value);
    }
    return;
  }
  if (*value && chdir(value) == 0) {
    if (chdir(DBDIR) != 0) {
      // The working folder stays where the value led; nothing else to do.
    }
    set_folder_with_separator(DBDIR, value);
    set_folder_with_separator(STARTDIR, value);
    return;
  }
  set_text(STARTDIR, sizeof STARTDIR, docs);
  set_text(DBDIR, sizeof DBDIR, docs);
}

void read_colour(const char* value, bool top) {
  unsigned char rgb[3];
  for (int i = 0; i < 3; ++i) rgb[i] = static_cast<unsigned char>(get_csv_int_unquoted(value, i + 1));
  if (top) set_background_top(rgb);
  else set_background_bottom(rgb);
}

void remember_unknown(const char* key, const char* value) {
  for (auto& kv : g_unknown) {
    if (kv.first == key) {
      kv.second = value;
      return;
    }
  }
  if (static_cast<int>(g_unknown.size()) < MAX_UNKNOWN_KEYS) g_unknown.emplace_back(key, value);
}

void apply_setting(const char* key, const char* value, const char* docs) {
  auto is = [key](const char* k) { return std::strcmp(key, k) == 0; };
  if (is("[FILE_DIALOG_STYLE]")) {
    DLGSTYLE = read_number(value) != 0 ? 1 : 0;
  } else if (is("[SYSTEM_LANGUAGE]")) {
    read_language(value);
  } else if (is("[LAST_DATABASE_PATH]")) {
    read_database_path(value, docs);
  } else if (is("[LS-DYNA_SOLVER]")) {
    if (*value && set_text(OLDSOLVER, sizeof OLDSOLVER, value)) {
      set_text(SOLVERS, sizeof SOLVERS, value);
      set_text(SOLVERD, sizeof SOLVERD, value);
    }
  } else if (is("[LS-DYNA_SOLVER_S]")) {
    if (*value) set_text(SOLVERS, sizeof SOLVERS, value);
  } else if (is("[LS-DYNA_SOLVER_D]")) {
    if (*value) set_text(SOLVERD, sizeof SOLVERD, value);
  } else if (is("[QVX-POSTPROCESS]")) {
    if (*value) set_text(POSTPROG, sizeof POSTPROG, value);
  } else if (is("[QVX-ZUQDSA]")) {
    if (*value) set_text(DSAPROG, sizeof DSAPROG, value);
  } else if (is("[AUTOBACKUPFILE]")) {
    if (*value) set_text(BACKUPFILE, sizeof BACKUPFILE, value);
  } else if (is("[AUTOBACKUPTIME]")) {
    if (*value) {
      int minutes = read_number(value);
      BACKUPMIN = minutes < 0 ? 0 : minutes;
    }
  } else if (is("[LAST_IMPORT_PATH]")) {
    if (!(is_folder(value) && set_text(IMPORTDIR, sizeof IMPORTDIR, value)))
      set_text(IMPORTDIR, sizeof IMPORTDIR, STARTDIR);
  } else if (is("[AUTORESTART]")) {
    RESTARTFLAG = read_number(value) == 1 ? 1 : 0;
  } else if (is("[LAST_DBFILE_NAME]")) {
    if (*value) set_text(DBNAME, sizeof DBNAME, value);
  } else if (is("[MATERIAL_LIB_TYPE]")) {
    int t = read_number(value);
    MATLIBTYPE = (t >= 1 && t <= 3) ? t : 0;
  } else if (is("[FADE_BACKGROUND]")) {
    FADEBG = read_number(value) != 0 ? 1 : 0;
  } else if (is("[BACKGROUND_TOP_COLOR]")) {
    read_colour(value, true);
  } else if (is("[BACKGROUND_BOTTOM_COLOR]")) {
    read_colour(value, false);
  } else if (is("[LAST_CHECK_UPDATE]")) {
    size_t n = std::strlen(value);
    if (n >= 1 && n <= 31) set_text(LASTUPDATE, sizeof LASTUPDATE, value);
    else LASTUPDATE[0] = '\0';
  } else if (is("[MATERIAL_PATH]")) {
    set_material_path(is_folder(value) ? value : docs);
  } else if (is("[UPDATE_SERVER]")) {
    if (*value) set_text(UPDATEHOST, sizeof UPDATEHOST, value);
  }
}

void report_not_written(const std::string& path) { print_msg(MSG_INI_NOT_WRITTEN, path.c_str()); }

// The file to replace: the configuration file itself, or what it links to.
std::string ini_target() {
  char path[1024];
  get_ini_path(path, sizeof path);
  char resolved[PATH_MAX];
  struct stat st;
  if (lstat(path, &st) == 0 && S_ISLNK(st.st_mode) && realpath(path, resolved)) return resolved;
  return path;
}

FILE* open_temp_for(const std::string& target) {
  std::string temp = target + ".XXXXXX";
  int fd = create_replacement_file(temp, target);
  if (fd < 0) {
    report_not_written(target);
    return nullptr;
  }
  FILE* f = fdopen(fd, "w");
  if (!f) {
    close(fd);
    unlink(temp.c_str());
    report_not_written(target);
    return nullptr;
  }
  g_pending.push_back({f, temp, target});
  return f;
}

}  // namespace

void get_ini_path(char* buffer, int size) {
  if (!buffer || size < 1) return;
  char docs[1024];
  documents_dir(docs);
  if (std::snprintf(buffer, static_cast<size_t>(size), "%skestrova.ini", docs) >= size) buffer[0] = '\0';
}

int read_ini() {
  // 1. The working folder is the first database folder.
  char cwd[1024];
  if (!getcwd(cwd, sizeof cwd - 2)) std::strcpy(cwd, ".");
  set_folder_with_separator(STARTDIR, cwd);
  set_text(DBDIR, sizeof DBDIR, STARTDIR);

  // 2. The product folder.
  const char* product = std::getenv("KESTROVA_PATH");
  if (!product) {
    print_msg(MSG_NO_PRODUCT_PATH, "");
    return -1;
  }

  // 3. Solver programs in the product folder.
  std::snprintf(SOLVERS, sizeof SOLVERS, "%s/lsdyna", product);
  std::snprintf(SOLVERD, sizeof SOLVERD, "%s/lsdyna_d", product);

  // 4. The file.
  char docs[1024];
  documents_dir(docs);
  char path[1024];
  get_ini_path(path, sizeof path);

  // 5. Background colours.
  static const unsigned char top[3] = {0, 0, 0};
  static const unsigned char bottom[3] = {24, 64, 128};
  set_background_top(top);
  set_background_bottom(bottom);
  g_unknown.clear();

  // 6. No file: the folders are the documents folder.
  FILE* f = path[0] ? std::fopen(path, "r") : nullptr;
  if (!f) {
    set_text(STARTDIR, sizeof STARTDIR, docs);
    set_text(DBDIR, sizeof DBDIR, docs);
    set_text(IMPORTDIR, sizeof IMPORTDIR, docs);
    return 1;
  }

  // 7. Key lines and their value lines.
  char line[TEXT_LINE_MAX + 1];
  char value[TEXT_LINE_MAX + 1];
  bool have_line = read_text_line(f, line) >= 0;
  while (have_line) {
    if (is_known_key(line)) {
      if (read_text_line(f, value) < 0 && value[0] == '\0') value[0] = '\0';
      apply_setting(line, value, docs);
      have_line = read_text_line(f, line) >= 0;
    } else if (looks_like_key(line)) {
      // A key of another version: its value is kept for writing back. A
      // known key right after it is read as a key, as it would have been.
      std::string key = line;
      if (read_text_line(f, value) < 0 && value[0] == '\0') {
        remember_unknown(key.c_str(), "");
        break;
      }
      if (is_known_key(value)) {
        remember_unknown(key.c_str(), "");
        std::memcpy(line, value, sizeof line);
        continue;
      }
      remember_unknown(key.c_str(), value);
      have_line = read_text_line(f, line) >= 0;
    } else {
      have_line = read_text_line(f, line) >= 0;
    }
  }
  std::fclose(f);
  return 1;
}

int ini_restart_pending() {
  char path[1024];
  get_ini_path(path, sizeof path);
  FILE* f = path[0] ? std::fopen(path, "r") : nullptr;
  if (!f) return 0;
  char line[TEXT_LINE_MAX + 1];
  int pending = 0;
  while (read_text_line(f, line) >= 0 || line[0]) {
    if (std::strcmp(line, "[AUTORESTART]") == 0) {
      read_text_line(f, line);
      pending = read_number(line) == 1 ? 1 : 0;
      break;
    }
  }
  std::fclose(f);
  return pending;
}

FILE* open_ini_for_write() {
  if (ini_restart_pending()) return nullptr;
  return open_temp_for(ini_target());
}

int write_ini(FILE* file) {
  if (!file) return 0;
  unsigned char top[3], bottom[3];
  get_background_top(top);
  for (int k = 0; k < 3; ++k) bottom[k] = BGBOTTOM[k];  // the stored colour, fade or not
  int lang = (LANGIDX >= 0 && LANGIDX < 17) ? LANGIDX : 0;

  std::fputs("#KESTROVA configure file\n", file);
  std::fputs("#[keywords]   value\n", file);
  std::fputs("#[FILE_DIALOG_STYLE]: 0 - WINDOWS style, 1 - UNIX STYLE\n", file);
  std::fputs("#[SYSTEM_LANGUAGE]: ENGLISH,CHINESE,JAPANESE,KOREAN and so on\n", file);
  std::fputs("#[AUTOBACKUPTIME]: <=0 - don't autobackup, >0 - backup time( minutes )\n", file);
  std::fputs("#[AUTORESTART]: 0 - don't autorestart, 1 - autorestart.\n", file);
  std::fprintf(file, "[FILE_DIALOG_STYLE]\n%d\n", DLGSTYLE);
  std::fprintf(file, "[SYSTEM_LANGUAGE]\n%s\n", LANGTAB[lang]);
  std::fprintf(file, "[MATERIAL_LIB_TYPE]\n%d\n", MATLIBTYPE);
  std::fprintf(file, "[FADE_BACKGROUND]\n%d\n", FADEBG);
  std::fprintf(file, "[BACKGROUND_TOP_COLOR]\n%d,%d,%d\n", top[0], top[1], top[2]);
  std::fprintf(file, "[BACKGROUND_BOTTOM_COLOR]\n%d,%d,%d\n", bottom[0], bottom[1], bottom[2]);
  std::fprintf(file, "[LAST_CHECK_UPDATE]\n%s\n", LASTUPDATE);
  std::fprintf(file, "[UPDATE_SERVER]\n%s\n", UPDATEHOST);
  std::fprintf(file, "[LAST_DATABASE_PATH]\n%s\n", DBDIR);
  std::fprintf(file, "[LAST_IMPORT_PATH]\n%s\n", IMPORTDIR);
  // The older single solver key first, so that the two keys after it win.
  if (OLDSOLVER[0]) std::fprintf(file, "[LS-DYNA_SOLVER]\n%s\n", OLDSOLVER);
  std::fprintf(file, "[LS-DYNA_SOLVER_S]\n%s\n", SOLVERS);
  std::fprintf(file, "[LS-DYNA_SOLVER_D]\n%s\n", SOLVERD);
  std::fprintf(file, "[QVX-POSTPROCESS]\n%s\n", POSTPROG);
  std::fprintf(file, "[QVX-ZUQDSA]\n%s\n", DSAPROG);
  std::fprintf(file, "[AUTOBACKUPFILE]\n%s\n", BACKUPFILE);
  std::fprintf(file, "[AUTOBACKUPTIME]\n%d\n", BACKUPMIN);
  std::fprintf(file, "[AUTORESTART]\n%d\n", RESTARTFLAG);
  std::fprintf(file, "[LAST_DBFILE_NAME]\n%s\n", DBNAME);
  const char* material = get_material_path();
  std::fprintf(file, "[MATERIAL_PATH]\n%s\n", material ? material : "");
  for (const auto& kv : g_unknown) std::fprintf(file, "%s\n%s\n", kv.first.c_str(), kv.second.c_str());
  return std::ferror(file) ? 0 : 1;
}

int close_ini(FILE* file) {
  if (!file) return 0;
  PendingWrite w{nullptr, "", ""};
  for (auto it = g_pending.begin(); it != g_pending.end(); ++it) {
    if (it->file == file) {
      w = *it;
      g_pending.erase(it);
      break;
    }
  }
  bool ok = std::fflush(file) == 0 && !std::ferror(file);
  if (ok && fsync(fileno(file)) != 0) ok = false;
  if (std::fclose(file) != 0) ok = false;
  if (!w.file) return ok ? 1 : 0;  // not one of ours: closed only
  if (ok && std::rename(w.temp.c_str(), w.target.c_str()) != 0) ok = false;
  if (!ok) {
    unlink(w.temp.c_str());
    report_not_written(w.target);
    return 0;
  }
  return 1;
}

void discard_ini(FILE* file) {
  if (!file) return;
  for (auto it = g_pending.begin(); it != g_pending.end(); ++it) {
    if (it->file == file) {
      std::fclose(file);
      unlink(it->temp.c_str());
      g_pending.erase(it);
      return;
    }
  }
  std::fclose(file);
}

int save_ini() {
  FILE* f = open_ini_for_write();
  if (!f) return 0;
  write_ini(f);
  return close_ini(f);
}

int save_ini_always() {
  FILE* f = open_temp_for(ini_target());
  if (!f) return 0;
  write_ini(f);
  return close_ini(f);
}
