#include "graphics/message_history.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/history_window.h"
#include "base/messages.h"
#include "edit/unit_end.h"
#include "model/kernel_units.h"
#include "model/model_files.h"

namespace {

constexpr int MSG_KEYS1 = 102719;
constexpr int MSG_KEYS2 = 102720;
constexpr int MSG_NO_REOPEN = 102721;
constexpr int MSG_READ_ERROR = 102722;

// The history file's name: the open unit's, else the one kept for it.
std::string history_path() {
  std::string path = unit_path(LUNMSG);
  if (!path.empty()) return path;
  path.assign(MSGFILENAME, strnlen(MSGFILENAME, sizeof MSGFILENAME));
  while (!path.empty() && path.back() == ' ') path.pop_back();
  return path;
}

void show_prompt(const char* text, int code) {
  char line[51];
  std::memset(line, 0, sizeof line);
  std::strncpy(line, text, 50);
  const int length = 50;
  prompt(line, length, code);
}

// The file read line by line: where each line starts.
struct HistoryFile {
  FILE* f = nullptr;
  std::vector<long> starts;
};

// Counts the lines; false on a read error.
bool count_lines(HistoryFile& h) {
  if (std::fseek(h.f, 0, SEEK_SET) != 0) return false;
  h.starts.clear();
  long pos = 0;
  bool at_start = true;
  for (;;) {
    const int c = std::fgetc(h.f);
    if (c == EOF) break;
    if (at_start) h.starts.push_back(pos);
    at_start = c == '\n';
    ++pos;
  }
  return !std::ferror(h.f);
}

// Shows lines first .. first + 19 (those that exist); false on a read
// error.
bool show_page(HistoryFile& h, int first) {
  clear_history_window();
  const int count = int(h.starts.size());
  char line[HISTORY_SHOWN + 1];
  for (int row = 1; row <= HISTORY_ROWS; ++row) {
    std::memset(line, ' ', HISTORY_SHOWN);
    line[HISTORY_SHOWN] = 0;
    const int n = first + row - 1;
    if (n >= 1 && n <= count) {
      if (std::fseek(h.f, h.starts[size_t(n - 1)], SEEK_SET) != 0) return false;
      for (int k = 0; k < HISTORY_SHOWN; ++k) {
        const int c = std::fgetc(h.f);
        if (c == EOF || c == '\n') break;
        line[k] = char(c);
      }
      if (std::ferror(h.f)) return false;
    }
    const int length = HISTORY_SHOWN;
    write_string_in_history_window(line, length, row);
  }
  return true;
}

void read_error() {
  print_msg(MSG_READ_ERROR, "");
  skip_to_end(LUNMSG);
}

}  // namespace

void WRITEHISTORY(const char* text, const void*, const int& n) {
  FILE* f = unit_stream(LUNMSG);
  if (!f) return;
  char line[HISTORY_LINE + 1];
  std::memset(line, ' ', HISTORY_LINE);
  line[HISTORY_LINE] = '\n';
  const int k = n < 0 ? 0 : n > HISTORY_LINE ? HISTORY_LINE : n;
  if (text && k > 0) std::memcpy(line, text, size_t(k));
  // A sequential write: the line just written ends the file.
  std::fseek(f, 0, SEEK_CUR);
  if (std::fwrite(line, 1, sizeof line, f) != sizeof line) return;
  std::fflush(f);
  const long end = std::ftell(f);
  if (end >= 0 && ftruncate(fileno(f), end) != 0) return;
}

void BROWSEHISTORY() {
  print_msg(MSG_KEYS1, "");
  print_msg(MSG_KEYS2, "");
  // Reopened as an old file. When that fails the file is made anew once and
  // the browser returns with nothing shown.
  const std::string path = history_path();
  unit_close(LUNMSG, false);
  struct stat st {};
  if (path.empty() || stat(path.c_str(), &st) != 0 || unit_open(LUNMSG, path.c_str(), UNIT_FORMATTED) != 0) {
    print_msg(MSG_NO_REOPEN, path.c_str());
    if (!path.empty() && unit_open(LUNMSG, path.c_str(), UNIT_FORMATTED) == 0) skip_to_end(LUNMSG);
    return;
  }
  HistoryFile h;
  h.f = unit_stream(LUNMSG);
  if (!h.f || !count_lines(h)) {
    read_error();
    return;
  }
  const int count = int(h.starts.size());
  map_history_window();
  auto top = [&] {
    show_prompt("YOU HAVE REACHED THE TOP OF FILE", 33);
    show_prompt("PRESS ARROW DOWN KEY OR RETURN TO EXIT", 39);
    ring_bell();
    return 1;
  };
  auto bottom = [&] {
    show_prompt("YOU HAVE REACHED THE BOTTOM OF FILE", 36);
    show_prompt("PRESS ARROW UP KEY OR RETURN TO EXIT", 37);
    ring_bell();
    return count > HISTORY_ROWS ? count - HISTORY_ROWS + 1 : 1;
  };
  int first = count <= HISTORY_ROWS ? top() : count - HISTORY_ROWS + 1;
  for (;;) {
    if (!show_page(h, first)) {
      read_error();
      return;
    }
    int code = 0;
    do {
      event_message_history(code);
    } while (code < 1 || code > 4);
    if (code == 1) {
      first = first - 1 <= HISTORY_ROWS ? top() : first - HISTORY_ROWS;
    } else if (code == 2) {
      first = first + 2 * HISTORY_ROWS - 1 >= count ? bottom() : first + HISTORY_ROWS;
    } else if (code == 3) {
      unmap_history_window();
      skip_to_end(LUNMSG);
      return;
    }
  }
}
