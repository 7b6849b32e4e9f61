// Scratch-file names and file utilities.
//
// Files are only ever removed when they are known to be this model's own:
// an untitled database file that holds a saved model is kept, whoever
// wrote it, and a writable-folder probe uses a name created exclusively.
#include "model/scratch_names.h"

#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/messages.h"
#include "base/session.h"
#include "model/parts.h"
#include "model/store.h"

char WORKDIR[1024] = {0};

namespace {

// Text up to its first zero byte or its length, trailing blanks and zero
// bytes removed.
std::string kernel_text(const char* text, int length) {
  if (!text || length < 1) return std::string();
  std::string s(text, strnlen(text, static_cast<std::size_t>(length)));
  while (!s.empty() && (s.back() == ' ' || s.back() == 0)) s.pop_back();
  return s;
}

void put_result(char* out, int out_length, const std::string& text) {
  if (!out || out_length < 1) return;
  std::size_t n = text.size();
  if (n > static_cast<std::size_t>(out_length - 1)) n = static_cast<std::size_t>(out_length - 1);
  std::memcpy(out, text.data(), n);
  out[n] = 0;
}

std::size_t last_separator(const std::string& s) { return s.find_last_of("/\\"); }

std::string file_part(const std::string& s) {
  std::size_t cut = last_separator(s);
  return cut == std::string::npos ? s : s.substr(cut + 1);
}

// The first two records of a database file (version text, date) can be read.
bool holds_database_header(const char* path) {
  FILE* f = std::fopen(path, "rb");
  if (!f) return false;
  int c1 = 0, c2 = 0, c3 = 0, c4 = 0;
  char version[10], date[24];
  bool ok = std::fread(&c1, 4, 1, f) == 1 && std::fread(version, 10, 1, f) == 1 &&
            std::fread(&c2, 4, 1, f) == 1 && std::fread(&c3, 4, 1, f) == 1 &&
            std::fread(date, 24, 1, f) == 1 && std::fread(&c4, 4, 1, f) == 1 &&
            std::memcmp(version, "VERSION ", 8) == 0;
  std::fclose(f);
  return ok;
}

}  // namespace

void blank_fill_str(char* buffer, int n) {
  if (!buffer || n < 1) return;
  std::memset(buffer, ' ', static_cast<std::size_t>(n - 1));
  buffer[n - 1] = 0;
}

int can_open_file(const char* path) {
  if (!path || !*path) return -1;
  FILE* f = std::fopen(path, "rb");
  if (!f) return -1;
  std::fclose(f);
  return 1;
}

void file_exists(const char* path, int& status) { status = can_open_file(path) > 0 ? 1 : 0; }

void save_work_dir() { get_cwd_short(WORKDIR, sizeof WORKDIR); }

void restore_work_dir(int& status) {
  status = 1;
  if (chdir(WORKDIR) != 0) {
    ring_bell();
    print_msg(100109, WORKDIR);
    status = -1;
  }
}

int copy_file(const char* source, const char* target) {
  if (!source || !target) return -1;
  FILE* in = std::fopen(source, "rb");
  if (!in) return -1;
  FILE* out = std::fopen(target, "wb");
  if (!out) {
    std::fclose(in);
    return -1;
  }
  char buffer[65536];
  std::size_t n;
  bool ok = true;
  while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0)
    if (std::fwrite(buffer, 1, n, out) != n) {
      ok = false;
      break;
    }
  if (std::ferror(in)) ok = false;
  std::fclose(in);
  if (std::fclose(out) != 0) ok = false;
  return ok ? 1 : -1;
}

void move_file(const char* source, int source_length, const char* target, int target_length) {
  if (source_length < 1 || target_length < 1) return;
  std::string from = kernel_text(source, source_length);
  std::string to = kernel_text(target, target_length);
  if (from.empty() || to.empty()) return;
  // The whole names are used; the source goes only when the copy is complete.
  if (can_open_file(from.c_str()) < 0) return;
  if (copy_file(from.c_str(), to.c_str()) < 0) return;
  std::remove(from.c_str());
}

void path_dir_part(const char* path, int length, char* out, int out_length) {
  blank_fill_str(out, out_length);
  if (!path || length < 1 || !out || out_length < 1) return;
  const std::size_t len = strnlen(path, static_cast<std::size_t>(length));
  std::size_t start = 0;
  while (start < len && path[start] == ' ') ++start;
  if (start == len) start = 0;
  std::size_t end = static_cast<std::size_t>(length);
  for (std::size_t i = len; i > 0; --i)
    if (path[i - 1] == '/' || path[i - 1] == '\\') {
      end = i - 1;
      break;
    }
  if (end > len) end = len;
  if (end <= start) {
    out[0] = 0;
    return;
  }
  put_result(out, out_length, std::string(path + start, end - start));
}

void path_file_part(const char* path, int length, char* out, int out_length) {
  blank_fill_str(out, out_length);
  if (!out || out_length < 1) return;
  put_result(out, out_length, file_part(kernel_text(path, length)));
}

int test_dir_writable(const char* folder) {
  if (!folder || !*folder) return -1;
  struct stat st;
  if (stat(folder, &st) != 0 || !S_ISDIR(st.st_mode) || access(folder, X_OK) != 0) return -1;
  std::string probe = folder;
  if (probe.back() != '/' && probe.back() != '\\') probe += '/';
  probe += "kvwtestXXXXXX";
  int fd = mkstemp(probe.data());
  if (fd < 0) return -1;
  close(fd);
  unlink(probe.c_str());
  return 0;
}

void get_db_file_name(char* out) {
  if (!out) return;
  put_result(out, 1024, file_part(kernel_text(DBPATH, 1024)));
}

void make_scratch_name(const char* name, const int& name_length, char* out, const int& out_length) {
  if (!name || !out || name_length < 1 || name_length > 1024 || out_length < 1) return;
  blank_fill_str(out, out_length);
  std::string base = file_part(kernel_text(DBPATH, 1024));
  if (base.empty()) base = "Utitled.kv";
  std::size_t dot = base.find_last_of('.');
  if (dot != std::string::npos && dot > 0) base.erase(dot);
  std::string given = kernel_text(name, name_length);
  std::size_t cut = last_separator(given);
  std::string folder = cut == std::string::npos ? std::string() : given.substr(0, cut + 1);
  std::size_t ext_at = given.find_last_of('.');
  std::string ext = ext_at == std::string::npos ? given : given.substr(ext_at);
  const std::size_t room = static_cast<std::size_t>(out_length - 1);
  std::string whole = folder + base + ext;
  if (whole.size() > room) whole = base + ext;
  if (whole.size() > room) return;
  put_result(out, out_length, whole);
}

void make_scratch_name(const char* name, char* out, int size) {
  if (!name) return;
  make_scratch_name(name, static_cast<int>(strnlen(name, 1024)), out, size);
}

void make_db_dir_scratch_name(const char* name, const int& name_length, char* out,
                              const int& out_length) {
  if (!name || !out || name_length < 1 || name_length > 1024 || out_length < 1) return;
  blank_fill_str(out, out_length);
  std::string db = kernel_text(DBPATH, 1024);
  std::size_t cut = last_separator(db);
  std::string folder = cut == std::string::npos ? std::string() : db.substr(0, cut + 1);
  std::string scratch;
  if (out_length > 1) {
    std::string buffer(static_cast<std::size_t>(out_length), ' ');
    const int inner = out_length - 1;
    make_scratch_name(name, name_length, buffer.data(), inner);
    scratch.assign(buffer.c_str());
  }
  blank_fill_str(out, out_length);
  put_result(out, out_length, folder + scratch);
}

int trimmed_len(const char* text, int length) {
  if (!text || length < 1) return 0;
  for (int i = 0; i < length; ++i)
    if (text[i] == 0 || text[i] == '\n' || text[i] == '\r' || text[i] == 14) return i;
  int n = length;
  while (n > 0 && text[n - 1] == ' ') --n;
  return n;
}

void upper_case_str(char* text, int length) {
  if (!text) return;
  for (int i = 0; i < length; ++i)
    text[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[i])));
}

void make_unique_part_name(char* name, const int& length) {
  if (!name || length < PARTNAME_LEN) return;
  char candidate[PARTNAME_LEN + 1];
  std::memcpy(candidate, name, PARTNAME_LEN);
  candidate[PARTNAME_LEN] = 0;
  if (find_part_index_by_name(candidate) > 0) {
    char stem[6];
    std::memcpy(stem, name, 5);
    stem[5] = 0;
    for (int k = 0; k < 1000; ++k) {
      char numbered[32];
      std::snprintf(numbered, sizeof numbered, "%s%03d", stem, k);
      std::memcpy(candidate, numbered, PARTNAME_LEN);
      if (find_part_index_by_name(candidate) <= 0) break;
    }
  }
  std::memcpy(name, candidate, PARTNAME_LEN);
}

int check_untitled_db() {
  std::string file = file_part(kernel_text(DBPATH, 1024));
  if (file.size() > 59) file.resize(59);
  if (file.compare(0, 8, "Untitled") != 0) return 2;
  const bool empty = !(NPART > 0 && (NLPT > 0 || NNODE > 0 || NSURF > 0));
  const std::string path = kernel_text(DBPATH, 1024);
  if (can_open_file(path.c_str()) < 0) return empty ? 0 : 1;
  // A file that holds a saved model is kept: it may be another copy's.
  if (!holds_database_header(path.c_str())) std::remove(path.c_str());
  return empty ? 0 : 1;
}

int create_replacement_file(std::string& temp, const std::string& target) {
  int fd = mkstemp(temp.data());
  if (fd < 0) return -1;
  struct stat st;
  mode_t mode;
  if (stat(target.c_str(), &st) == 0) {
    mode = st.st_mode & 07777;
  } else {
    mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }
  // When the permissions cannot be set, the file keeps its private ones.
  (void)fchmod(fd, mode);
  return fd;
}
