// Resource folders per language, the dialog archive reader and the message
// catalogue index.
//
// Both archive readers check every count, offset and name length they read
// against the size of the file before they allocate or seek: a damaged
// archive gives "no entry" (dialogs) or a closed catalogue (messages).
#include "app/resources.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "app/boxes.h"
#include "app/messages.h"

const char LANGTAB[17][16] = {
    "English",  "Chinese",  "Japanese", "Korean",    "Arabic",     "Armenian",
    "Baltic",   "Central Europe",       "Cyrillic",  "Georgian",   "Greek",
    "Hebrew",   "India",    "Thai",     "Chinese_tw", "Turkic",    "Vietnamese",
};

MsgFileIndex MSGINDEX;

bool is_folder(const char* path) {
  if (!path || !*path) return false;
  struct stat st;
  return stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

namespace {

// A regular file that can be opened for reading.
bool readable_file(const char* path) {
  struct stat st;
  return stat(path, &st) == 0 && !S_ISDIR(st.st_mode) && access(path, R_OK) == 0;
}

long file_size(std::FILE* f) {
  struct stat st;
  if (fstat(fileno(f), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return static_cast<long>(st.st_size);
}

bool read_int(std::FILE* f, bool swap, int& value) {
  int v;
  if (std::fread(&v, 4, 1, f) != 1) return false;
  if (swap) reverse_bytes(&v, 4);
  value = v;
  return true;
}

bool read_table(std::FILE* f, bool swap, int* table, int n) {
  if (n > 0 && std::fread(table, 4, static_cast<size_t>(n), f) != static_cast<size_t>(n)) return false;
  if (swap)
    for (int i = 0; i < n; ++i) reverse_bytes(&table[i], 4);
  return true;
}

enum class HeaderState { ok, short_or_magic, damaged };

// Reads and checks the header of an archive. On `ok` the file stands at the
// key table and `count`, `data` and `size` are known to fit the file.
HeaderState read_header(std::FILE* f, const char* magic, bool& swap, int& count, long& data,
                        long& size) {
  char head[21];
  if (std::fread(head, 1, 21, f) != 21 || std::memcmp(head, magic, 21) != 0)
    return HeaderState::short_or_magic;
  int word = 0, n = 0, d = 0;
  if (std::fseek(f, 4, SEEK_CUR) != 0 || !read_int(f, false, word)) return HeaderState::short_or_magic;
  swap = word != 1;
  if (!read_int(f, swap, n) || !read_int(f, swap, d)) return HeaderState::short_or_magic;
  size = file_size(f);
  count = n;
  data = d;
  if (size < ARCHIVE_HEADER_SIZE || n < 0) return HeaderState::damaged;
  // Both tables must lie inside the file, and so must the data start.
  if (static_cast<long long>(n) * 8 > size - ARCHIVE_HEADER_SIZE) return HeaderState::damaged;
  if (d < 0 || d > size) return HeaderState::damaged;
  return HeaderState::ok;
}

// The end table must run forward from 0 and stay inside the file.
bool ends_fit(const int* ends, int n, long data, long size) {
  int prev = 0;
  for (int i = 0; i < n; ++i) {
    if (ends[i] < prev) return false;
    prev = ends[i];
  }
  return n == 0 || static_cast<long long>(data) + ends[n - 1] <= size;
}

void lower_copy(char* dst, const char* src, size_t n) {
  size_t i = 0;
  for (; i < n && src[i]; ++i) dst[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(src[i])));
  dst[i] = 0;
}

}  // namespace

int get_resource_path(char* name) {
  const char* root = std::getenv("KESTROVA_PATH");
  if (!root) {
    fatal_box("get resource path:", "The env. variable 'KESTROVA_PATH' is not set!");
    std::exit(4);
  }
  if (!name) return -1;
  if (LANGIDX >= 17 || LANGIDX < 0) LANGIDX = 0;

  char file[1024];
  std::snprintf(file, sizeof file, "%s", name);
  char english[1024];
  if (std::snprintf(english, sizeof english, "%s/%s/%s", root, LANGTAB[0], file) >= 1024) return -1;

  char folder[1024];
  std::snprintf(folder, sizeof folder, "%s/%s/", root, LANGTAB[LANGIDX]);
  const char* chosen = english;
  char local[1024];
  char text[1200];
  if (!is_folder(folder)) {
    std::snprintf(text, sizeof text, "CAN NOT FIND THE RESOURCE FILES FOR %s, USE ENGLISH RESOURCE",
                  LANGTAB[LANGIDX]);
    show_msg(text);
    LANGIDX = 0;
  } else if (std::snprintf(local, sizeof local, "%s%s", folder, file) < 1024) {
    if (readable_file(local)) {
      chosen = local;
    } else {
      std::snprintf(text, sizeof text, "CAN NOT FIND THE RESOURCE FILE: %s, USE ENGLISH RESOURCE", local);
      show_msg(text);
    }
  }
  if (!readable_file(chosen)) return -1;
  std::memcpy(name, chosen, std::strlen(chosen) + 1);
  return 0;
}

char* read_dlg_archive_entry(const char* name) {
  if (!name || std::strlen(name) > ARCHIVE_NAME_MAX) return nullptr;
  char path[1024] = "kestrova.cdf";
  // A name that resolves to nothing is not looked for in the working folder.
  std::FILE* f = get_resource_path(path) == 0 ? std::fopen(path, "rbe") : nullptr;
  if (!f) {
    char text[1100];
    std::snprintf(text, sizeof text, "Can't open file:%s", path);
    fatal_box("Create Dialog", text);
    std::exit(4);
  }

  bool swap = false;
  int n = 0;
  long data = 0, size = 0;
  if (read_header(f, DLG_ARCHIVE_MAGIC, swap, n, data, size) != HeaderState::ok || n == 0) {
    std::fclose(f);
    return nullptr;
  }
  int* keys = new (std::nothrow) int[n];
  int* ends = new (std::nothrow) int[n];
  char* found = nullptr;
  if (keys && ends && read_table(f, swap, keys, n) && read_table(f, swap, ends, n) &&
      ends_fit(ends, n, data, size)) {
    char wanted[ARCHIVE_NAME_MAX + 1];
    lower_copy(wanted, name, ARCHIVE_NAME_MAX);
    for (int i = 0; i < n; ++i) {
      const int start = i ? ends[i - 1] : 0;
      const int length = ends[i] - start;
      // A name longer than its entry means a damaged table; a name over the
      // limit can never be asked for.
      if (keys[i] < 0 || keys[i] > length) break;
      if (keys[i] > ARCHIVE_NAME_MAX) continue;
      char stored[ARCHIVE_NAME_MAX + 1];
      if (std::fseek(f, data + start, SEEK_SET) != 0 ||
          std::fread(stored, 1, static_cast<size_t>(keys[i]), f) != static_cast<size_t>(keys[i]))
        break;
      stored[keys[i]] = 0;
      lower_copy(stored, stored, static_cast<size_t>(keys[i]));
      if (std::strcmp(stored, wanted) != 0) continue;
      found = static_cast<char*>(std::malloc(static_cast<size_t>(length) + 1));
      if (!found) break;
      if (std::fseek(f, data + start, SEEK_SET) != 0 ||
          std::fread(found, 1, static_cast<size_t>(length), f) != static_cast<size_t>(length)) {
        std::free(found);
        found = nullptr;
        break;
      }
      found[length] = 0;
      break;
    }
  }
  delete[] keys;
  delete[] ends;
  std::fclose(f);
  return found;
}

void close_msg_catalogue() {
  delete[] MSGINDEX.numbers;
  delete[] MSGINDEX.ends;
  if (MSGINDEX.file) std::fclose(MSGINDEX.file);
  MSGINDEX = MsgFileIndex{};
}

void open_msg_catalogue() {
  if (MSGINDEX.file) return;
  char path[1024] = "kestrova.cmf";
  std::FILE* f = get_resource_path(path) == 0 ? std::fopen(path, "rbe") : nullptr;
  char text[1200];
  if (!f) {
    std::snprintf(text, sizeof text, "CAN NOT OPEN THE FILE:%s, THE MESSAGE WILL NOT DISPLAY", path);
    show_msg(text);
    return;
  }
  bool swap = false;
  int n = 0;
  long data = 0, size = 0;
  HeaderState state = read_header(f, MSG_CATALOGUE_MAGIC, swap, n, data, size);
  if (state == HeaderState::short_or_magic || (state == HeaderState::ok && n == 0) ||
      (state == HeaderState::damaged && n <= 0)) {
    std::fclose(f);
    return;
  }
  MSGINDEX.file = f;
  MSGINDEX.count = n;
  MSGINDEX.data = data;
  MSGINDEX.size = size;
  bool ok = state == HeaderState::ok;
  if (ok) {
    MSGINDEX.numbers = new (std::nothrow) int[n];
    MSGINDEX.ends = MSGINDEX.numbers ? new (std::nothrow) int[n] : nullptr;
    ok = MSGINDEX.numbers && MSGINDEX.ends && read_table(f, swap, MSGINDEX.numbers, n) &&
         read_table(f, swap, MSGINDEX.ends, n) && ends_fit(MSGINDEX.ends, n, data, size);
  }
  if (!ok) {
    close_msg_catalogue();
    std::snprintf(text, sizeof text, "THE FILE %s IS DAMAGED, THE MESSAGE WILL NOT DISPLAY", path);
    show_msg(text);
  }
}

int read_msg_entry(int number, char* text) {
  if (!text) return -1;
  if (!MSGINDEX.file || MSGINDEX.count <= 0 || !MSGINDEX.numbers || !MSGINDEX.ends) return -1;
  int low = 0, high = MSGINDEX.count - 1;
  while (low <= high) {
    const int mid = (low + high) / 2;
    const int key = MSGINDEX.numbers[mid];
    if (key < number) {
      low = mid + 1;
    } else if (key > number) {
      high = mid - 1;
    } else {
      const int start = mid ? MSGINDEX.ends[mid - 1] : 0;
      size_t length = static_cast<size_t>(MSGINDEX.ends[mid] - start);
      if (length > 1023) length = 1023;
      size_t got = 0;
      if (std::fseek(MSGINDEX.file, MSGINDEX.data + start, SEEK_SET) == 0)
        got = std::fread(text, 1, length, MSGINDEX.file);
      text[got] = 0;
      return static_cast<int>(std::strlen(text));
    }
  }
  return -1;
}
