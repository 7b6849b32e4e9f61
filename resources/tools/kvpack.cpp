// kvpack: packs the text sources of the user interface into the archive
// container read by the program.
//
//   kvpack messages OUT.cmf [--swap] FILE...
//     FILE lines: NUMBER<TAB>text ("#" lines and blank lines ignored).
//     Numbers are unique over all files; entries are sorted ascending and
//     stored zero-terminated (at most 1023 characters each).
//   kvpack dialogs OUT.cdf [--swap] FILE.dlg...
//     One entry per file, named by the file's base name: name, "=", a line
//     break, then every description line zero-terminated, closed by an
//     empty line. Blank lines of the source are left out (an empty line
//     ends a description).
//
// --swap writes the header integers and both tables byte-reversed, as a
// machine of the other byte order would.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr size_t TEXT_MAX = 1023;
constexpr size_t NAME_MAX_BYTES = 127;

struct Entry {
  int32_t key = 0;
  std::string data;
};

[[noreturn]] void fail(const std::string& message) {
  std::fprintf(stderr, "kvpack: %s\n", message.c_str());
  std::exit(1);
}

void usage() {
  std::fprintf(stderr,
               "usage: kvpack messages OUT.cmf [--swap] FILE...\n"
               "       kvpack dialogs OUT.cdf [--swap] FILE.dlg...\n");
  std::exit(2);
}

std::string read_whole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) fail("cannot read " + path + ": " + std::strerror(errno));
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

std::string base_name(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

void put_int(std::string& out, int32_t value, bool swap) {
  unsigned char b[4];
  std::memcpy(b, &value, 4);
  if (swap) std::reverse(b, b + 4);
  out.append(reinterpret_cast<const char*>(b), 4);
}

std::string container(const char* magic, const std::vector<Entry>& entries, bool swap) {
  const size_t n = entries.size();
  const uint64_t data_start = 37 + 8ull * n;
  uint64_t total = data_start;
  for (const Entry& e : entries) total += e.data.size();
  if (total > INT32_MAX) fail("the archive would exceed 2 GB");

  std::string out(magic, 21);       // 20 characters and the zero byte
  out.append(4, '\0');              // reserved
  put_int(out, 1, swap);            // byte-order word
  put_int(out, static_cast<int32_t>(n), swap);
  put_int(out, static_cast<int32_t>(data_start), swap);
  for (const Entry& e : entries) put_int(out, e.key, swap);
  int32_t end = 0;
  for (const Entry& e : entries) {
    end += static_cast<int32_t>(e.data.size());
    put_int(out, end, swap);
  }
  for (const Entry& e : entries) out += e.data;
  return out;
}

// Written beside the target and renamed over it, so that a failed run
// never leaves a half-written archive behind.
void write_atomically(const std::string& path, const std::string& bytes) {
  const std::string temp = path + ".tmp";
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) fail("cannot write " + temp + ": " + std::strerror(errno));
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  ok = (std::fclose(f) == 0) && ok;
  if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
    std::remove(temp.c_str());
    fail("cannot write " + path + ": " + std::strerror(errno));
  }
}

std::vector<Entry> pack_messages(const std::vector<std::string>& files) {
  struct Source {
    std::string file;
    size_t line;
  };
  std::map<int32_t, std::pair<Source, std::string>> messages;
  for (const std::string& file : files) {
    std::vector<std::string> lines = split_lines(read_whole(file));
    for (size_t i = 0; i < lines.size(); ++i) {
      const std::string& line = lines[i];
      const std::string where = file + ":" + std::to_string(i + 1);
      if (line.find_first_not_of(" \t") == std::string::npos || line[0] == '#') continue;
      size_t tab = line.find('\t');
      if (tab == std::string::npos) fail(where + ": expected NUMBER<TAB>text");
      std::string number = line.substr(0, tab);
      char* end = nullptr;
      errno = 0;
      long value = std::strtol(number.c_str(), &end, 10);
      if (number.empty() || *end || errno || value <= 0 || value > INT32_MAX)
        fail(where + ": \"" + number + "\" is not a message number");
      std::string text = line.substr(tab + 1);
      if (text.size() > TEXT_MAX)
        fail(where + ": message " + number + " is longer than 1023 characters");
      if (text.find('\0') != std::string::npos) fail(where + ": message " + number + " holds a zero byte");
      auto found = messages.find(static_cast<int32_t>(value));
      if (found != messages.end()) {
        const Source& first = found->second.first;
        fail("message " + number + " is defined twice: " + first.file + ":" + std::to_string(first.line) +
             " and " + where);
      }
      messages[static_cast<int32_t>(value)] = {Source{file, i + 1}, text};
    }
  }
  std::vector<Entry> entries;
  for (const auto& [number, source_text] : messages) {
    Entry e;
    e.key = number;
    e.data = source_text.second;
    e.data.push_back('\0');
    entries.push_back(std::move(e));
  }
  return entries;
}

std::vector<Entry> pack_dialogs(const std::vector<std::string>& files) {
  std::map<std::string, std::string> seen;  // lower-cased name -> file
  std::vector<Entry> entries;
  for (const std::string& file : files) {
    const std::string name = base_name(file);
    if (name.empty()) fail(file + ": no file name");
    if (name.find('=') != std::string::npos) fail(file + ": the name \"" + name + "\" contains \"=\"");
    if (name.size() > NAME_MAX_BYTES) fail(file + ": the name is longer than 127 bytes");
    auto found = seen.find(lower(name));
    if (found != seen.end())
      fail("dialog \"" + name + "\" is given twice (names ignore case): " + found->second + " and " + file);
    seen[lower(name)] = file;

    Entry e;
    e.key = static_cast<int32_t>(name.size());
    e.data = name + "=\n";
    std::vector<std::string> lines = split_lines(read_whole(file));
    for (size_t i = 0; i < lines.size(); ++i) {
      const std::string& line = lines[i];
      if (line.empty()) continue;
      const std::string where = file + ":" + std::to_string(i + 1);
      if (line.size() > TEXT_MAX) fail(where + ": line longer than 1023 characters");
      if (line.find('\0') != std::string::npos) fail(where + ": line holds a zero byte");
      e.data += line;
      e.data.push_back('\0');
    }
    e.data.push_back('\0');  // the empty line that ends the description
    entries.push_back(std::move(e));
  }
  return entries;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) usage();
  const std::string kind = argv[1];
  const std::string out = argv[2];
  bool swap = false;
  std::vector<std::string> files;
  for (int i = 3; i < argc; ++i) {
    if (std::strcmp(argv[i], "--swap") == 0)
      swap = true;
    else
      files.push_back(argv[i]);
  }
  if (files.empty()) usage();

  if (kind == "messages") {
    write_atomically(out, container("QVX/KESTROVA_MESSAGE", pack_messages(files), swap));
  } else if (kind == "dialogs") {
    write_atomically(out, container("QVX/KESTROVA_DLGFILE", pack_dialogs(files), swap));
  } else {
    usage();
  }
  return 0;
}
