#include "model/category_file.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace {

constexpr int LINE_MAX_CHARS = 1023;
constexpr const char* HEADER = "<CATEGORY INFORMATION OF PART>";

// The lines of the file, each up to a line feed or the end of the file and
// at most 1023 characters (a longer line goes on as the next one), without
// its line end.
bool read_lines(const char* path, std::vector<std::string>& lines) {
  FILE* fp = std::fopen(path, "r");
  if (!fp) return false;
  std::string line;
  bool open = false;
  for (int c; (c = std::fgetc(fp)) != EOF;) {
    open = true;
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
      open = false;
      continue;
    }
    line += char(c);
    if (int(line.size()) == LINE_MAX_CHARS) {
      lines.push_back(line);
      line.clear();
      open = false;
    }
  }
  if (open) lines.push_back(line);
  std::fclose(fp);
  for (std::string& l : lines)
    if (!l.empty() && l.back() == '\r') l.pop_back();
  return true;
}

bool starts_with(const std::string& line, const char* key) { return line.rfind(key, 0) == 0; }

// The integer after the "="; the value stays when there is no "=".
void read_value(const std::string& line, int& value) {
  const size_t eq = line.find('=');
  if (eq == std::string::npos) return;
  value = std::atoi(line.c_str() + eq + 1);
}

void copy_field(char* out, const std::string& in, size_t from) {
  const std::string part = from < in.size() ? in.substr(from, CATEGORY_NAME_MAX) : std::string();
  std::memcpy(out, part.c_str(), part.size() + 1);
}

}  // namespace

int read_category_file(CategoryInfo& info) {
  std::vector<std::string> lines;
  if (!read_lines(info.path, lines) || lines.empty() || lines[0] != HEADER) return 0;
  for (size_t i = 1; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (starts_with(line, "NUMBER OF CATEGORIES")) {
      read_value(line, info.count);
    } else if (starts_with(line, "INCLUDE INVISIBLE LAYERS")) {
      read_value(line, info.include_invisible);
    } else if (starts_with(line, "TIP JACK CONVERT")) {
      read_value(line, info.tip_jack);
    } else if (starts_with(line, "OFFSET DIRECTION CONVERT")) {
      read_value(line, info.offset_direction);
    } else if (starts_with(line, "SELECT ALL LAYERS")) {
      read_value(line, info.select_all);
    } else if (starts_with(line, "CATEGORIES:") && info.count != 0 && !info.entries) {
      // Two lines per entry must follow before anything is allocated.
      const size_t left = lines.size() - i - 1;
      if (info.count < 0 || size_t(info.count) > left / 2) {
        info.count = 0;
        return 0;
      }
      info.entries = new (std::nothrow) CategoryEntry[size_t(info.count)];
      if (!info.entries) return 0;
      for (int k = 0; k < info.count; ++k) {
        CategoryEntry& e = info.entries[k];
        copy_field(e.name, lines[++i], 0);
        const std::string& second = lines[++i];
        e.state = second.empty() ? '0' : second[0];
        copy_field(e.text, second, 2);
      }
    }
  }
  // A count without its list has no entries to show or write.
  if (!info.entries) info.count = 0;
  return 1;
}

int write_category_file(const CategoryInfo& info) {
  FILE* fp = std::fopen(info.path, "w");
  if (!fp) return 0;
  std::fprintf(fp, "%s\n", HEADER);
  std::fprintf(fp, "NUMBER OF CATEGORIES= %d\n", info.count);
  std::fprintf(fp, "INCLUDE INVISIBLE LAYERS= %d\n", info.include_invisible);
  std::fprintf(fp, "TIP JACK CONVERT= %d\n", info.tip_jack);
  std::fprintf(fp, "OFFSET DIRECTION CONVERT= %d\n", info.offset_direction);
  std::fprintf(fp, "SELECT ALL LAYERS= %d\n", info.select_all);
  std::fprintf(fp, "CATEGORIES:\n");
  for (int k = 0; k < info.count && info.entries; ++k)
    std::fprintf(fp, "%s\n%c %s\n", info.entries[k].name, info.entries[k].state, info.entries[k].text);
  const bool failed = std::ferror(fp) != 0;
  return std::fclose(fp) == 0 && !failed ? 1 : 0;
}

void free_category_info(CategoryInfo& info) {
  delete[] info.entries;
  info.entries = nullptr;
}
