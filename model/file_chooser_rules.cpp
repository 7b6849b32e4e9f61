#include "model/file_chooser_rules.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "model/scratch_files.h"

int FILTERIDX = 0;

namespace {

constexpr int MAX_PATTERNS = 10;
constexpr int MAX_PATTERN_CHARS = 23;
constexpr int MAX_WILD_PIECES = 10;
constexpr int MAX_WILD_PIECE_CHARS = 31;

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string with_slash(std::string s) {
  if (s.empty() || s.back() != '/') s += '/';
  return s;
}

std::string absolute(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  char cwd[PATH_MAX];
  if (!getcwd(cwd, sizeof cwd)) return path;
  std::string base = with_slash(cwd);
  if (path == "." || path == "./") return base;
  if (path.rfind("./", 0) == 0) return base + path.substr(2);
  return base + path;
}

}  // namespace

bool is_folder(const std::string& path) {
  struct stat st {};
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::vector<std::string> split_filter_string(const char* filter) {
  std::vector<std::string> entries;
  std::string text = filter ? filter : "";
  if (!text.empty() && text.front() == '|') text.erase(0, 1);
  if (!text.empty() && text.back() == '|') text.pop_back();
  if (text.empty()) return {"*.*"};
  std::size_t start = 0;
  for (;;) {
    const std::size_t bar = text.find('|', start);
    entries.push_back(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  return entries;
}

std::vector<FilterItem> filter_items(const std::vector<std::string>& entries) {
  std::vector<FilterItem> items;
  for (const std::string& e : entries) {
    if (e == "[---]") {
      if (!items.empty()) items.back().divider_after = true;
      continue;
    }
    items.push_back({e, false});
  }
  return items;
}

std::vector<std::string> parse_filter_patterns(const char* entry) {
  std::vector<std::string> patterns;
  if (!entry) return patterns;
  int count = 1;
  for (const char* p = entry; *p; ++p)
    if (*p == ';') ++count;
  count = std::min(count, MAX_PATTERNS);
  const char* p = entry;
  if (const char* open = std::strchr(entry, '(')) p = open + 1;
  std::string current;
  const char* start = p;
  for (; *p && *p != ')'; ++p) {
    if (*p == ';') {
      patterns.push_back(current);
      current.clear();
      if (static_cast<int>(patterns.size()) == count) break;
      continue;
    }
    if (*p == '*' && !(p > start && p[-1] == '.')) continue;
    if (static_cast<int>(current.size()) < MAX_PATTERN_CHARS) current += *p;
  }
  if (static_cast<int>(patterns.size()) < count) patterns.push_back(current);
  return patterns;
}

bool match_file_pattern(const char* folder, const char* name, const char* pattern) {
  if (!name || !pattern || !*name || !*pattern) return false;
  if (std::strlen(name) < std::strlen(pattern)) return false;
  const std::string n = lower(name), pat = lower(pattern);
  if (pat.find(".*") != std::string::npos)
    return !is_folder(std::string(folder ? folder : "") + name);
  if (pat.find('.') == std::string::npos) return n.find(pat) != std::string::npos;
  const std::size_t dot = n.rfind('.');
  return dot != std::string::npos && n.compare(dot, std::string::npos, pat) == 0;
}

int compare_listed_names(const char* a, const char* b) {
  for (;;) {
    const unsigned char ca = static_cast<unsigned char>(*a), cb = static_cast<unsigned char>(*b);
    if (std::isdigit(ca) && std::isdigit(cb)) {
      while (*a == '0') ++a;
      while (*b == '0') ++b;
      const char* ea = a;
      const char* eb = b;
      while (std::isdigit(static_cast<unsigned char>(*ea))) ++ea;
      while (std::isdigit(static_cast<unsigned char>(*eb))) ++eb;
      if (ea - a != eb - b) return (ea - a) < (eb - b) ? -1 : 1;
      for (; a < ea; ++a, ++b)
        if (*a != *b) return *a < *b ? -1 : 1;
      continue;
    }
    const int la = std::tolower(ca), lb = std::tolower(cb);
    if (la != lb) return la < lb ? -1 : 1;
    if (!ca) return 0;
    ++a;
    ++b;
  }
}

bool list_folder_entries(const std::string& folder, std::vector<std::string>& entries) {
  entries.clear();
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return false;
  const std::string base = with_slash(folder);
  while (const dirent* e = readdir(dir)) {
    std::string name = e->d_name;
    if (is_folder(base + name)) name += '/';
    entries.push_back(std::move(name));
  }
  closedir(dir);
  std::sort(entries.begin(), entries.end(), [](const std::string& x, const std::string& y) {
    return compare_listed_names(x.c_str(), y.c_str()) < 0;
  });
  return true;
}

void scan_chooser_folder(const std::string& folder, const std::vector<std::string>& patterns,
                         ChooserListing& listing, NameWidthFn width) {
  listing = ChooserListing{};
  listing.files.resize(patterns.size());
  std::vector<std::string> entries;
  if (!list_folder_entries(folder, entries)) {
    listing.folders = {"./", "../"};
    listing.total = 2;
    return;
  }
  auto measure = [&](const std::string& name) {
    if (!width) return;
    const int w = width(name.c_str());
    if (w > listing.widest) listing.widest = w + 12;
  };
  for (const std::string& entry : entries) {
    if (entry == "./" || entry == "../") continue;
    if (!entry.empty() && entry.back() == '/' && is_folder(folder + entry)) {
      listing.folders.push_back(entry.substr(0, entry.size() - 1));
      measure(listing.folders.back());
      ++listing.total;
      continue;
    }
    for (std::size_t p = 0; p < patterns.size(); ++p) {
      if (match_file_pattern(folder.c_str(), entry.c_str(), patterns[p].c_str())) {
        listing.files[p].push_back(entry);
        measure(entry);
        ++listing.total;
        break;
      }
    }
  }
}

bool listing_has_file(const ChooserListing& listing, const std::string& name) {
  for (const auto& list : listing.files)
    if (std::find(list.begin(), list.end(), name) != list.end()) return true;
  return false;
}

bool go_up_folder(std::string& folder) {
  std::string f = folder;
  if (!f.empty() && f.back() == '/') f.pop_back();
  const std::size_t slash = f.rfind('/');
  if (slash == std::string::npos) return false;
  folder = f.substr(0, slash + 1);
  return true;
}

void push_folder_history(FolderHistory& history, const std::string& folder) {
  history.items.push_back(folder.substr(0, 1023));
}

bool can_go_back(const FolderHistory& history) { return history.items.size() > 1; }

std::string go_back_folder(FolderHistory& history) {
  if (can_go_back(history)) history.items.pop_back();
  return history.items.empty() ? std::string() : history.items.back();
}

bool trim_typed_name(const char* text, std::string& out) {
  if (!text || !*text) return false;
  std::string s = text;
  const std::size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) {
    out.clear();
    return true;
  }
  s = s.substr(first, s.find_last_not_of(' ') - first + 1);
  std::replace(s.begin(), s.end(), '\\', '/');
  out = s;
  return true;
}

int check_typed_name(const std::string& typed, const std::string& folder,
                     const ChooserListing& listing, bool unix_style, std::string& result,
                     const char** message) {
  if (message) *message = nullptr;
  result.clear();
  std::string t = typed;
  while (!t.empty() && t.back() == ' ') t.pop_back();
  if (t.empty()) return -1;
  const std::size_t k = std::min(t.find('/'), t.size());
  bool bad = t.find("//") != std::string::npos;
  for (std::size_t i = 0; i < t.size() && !bad; ++i) {
    const char c = t[i];
    if ((c == ':' && i >= k) || std::strchr("*?\"<>|\\", c)) bad = true;
  }
  if (bad) {
    if (message) *message = MSG_INVALID_FILE;
    return -1;
  }
  if (std::find(listing.folders.begin(), listing.folders.end(), t) != listing.folders.end()) {
    result = folder + t + "/";
    return 1;
  }
  if (t.find('/') == std::string::npos) {
    result = t;
    return 0;
  }
  if (is_folder(t)) {
    result = with_slash(t);
    return 1;
  }
  if (unix_style && t.find(folder) != std::string::npos && t.size() >= folder.size()) {
    const std::string rest = t.substr(folder.size());
    if (rest.find('/') == std::string::npos) {
      result = rest;
      return 0;
    }
  }
  const std::string joined = folder + (t[0] == '/' ? t.substr(1) : t);
  if (is_folder(joined)) {
    result = with_slash(joined);
    return 1;
  }
  if (message) *message = MSG_INVALID_DIR;
  return -1;
}

void complete_file_name(std::string& name, const std::vector<std::string>& patterns) {
  if (patterns.empty()) return;
  const std::string t = lower(name);
  for (const std::string& p : patterns) {
    const std::string lp = lower(p);
    if (lp.find(".*") != std::string::npos || t.find(lp) != std::string::npos) return;
  }
  name += patterns.front();
}

std::string chooser_start_folder(const char* folder) {
  std::string f = folder ? folder : "";
  std::replace(f.begin(), f.end(), '\\', '/');
  if (!f.empty() && is_folder(f)) {
    std::string a = absolute(f);
    if (a.size() > 255) a.resize(255);
    return with_slash(a);
  }
  return absolute("./");
}

// Scratch folder ------------------------------------------------------------

bool match_wildcard(const char* name, const char* pattern) {
  if (!name || !pattern) return false;
  const std::string n = lower(name), p = lower(pattern);
  if (p.find('*') == std::string::npos) return n == p;
  if (p.find_first_not_of('*') == std::string::npos) return true;
  std::vector<std::string> pieces;
  std::size_t start = 0;
  for (;;) {
    const std::size_t star = p.find('*', start);
    std::string piece = p.substr(start, star == std::string::npos ? std::string::npos : star - start);
    if (!piece.empty() && static_cast<int>(pieces.size()) < MAX_WILD_PIECES)
      pieces.push_back(piece.substr(0, MAX_WILD_PIECE_CHARS));
    if (star == std::string::npos) break;
    start = star + 1;
  }
  std::size_t place = 0;
  for (const std::string& piece : pieces) {
    const std::size_t at = n.find(piece);
    if (at == std::string::npos || at < place) return false;
    place = at;
  }
  if (p.front() != '*' && n.compare(0, pieces.front().size(), pieces.front()) != 0) return false;
  if (p.back() != '*') {
    const std::string& last = pieces.back();
    if (n.size() < last.size() || n.compare(n.size() - last.size(), last.size(), last) != 0)
      return false;
  }
  return true;
}

std::vector<std::string> list_matching_files(const char* folder, const char* pattern) {
  std::vector<std::string> names;
  if (!folder || !*folder || !pattern || !*pattern || !is_folder(folder)) return names;
  std::vector<std::string> entries;
  if (!list_folder_entries(folder, entries)) return names;
  const std::string base = with_slash(folder);
  for (const std::string& e : entries) {
    if (e == "./" || e == "../" || (!e.empty() && e.back() == '/')) continue;
    if (match_wildcard(e.c_str(), pattern)) names.push_back(e);
  }
  return names;
}

void clear_scratch_dir() {
  // Only this run's folder: the scratch folder itself is shared by every
  // running copy of the system.
  const std::string folder = temp_run_folder();
  if (folder.empty()) return;
  for (const std::string& name : list_matching_files(folder.c_str(), "*"))
    std::remove((folder + name).c_str());
}

// One run --------------------------------------------------------------------

void init_chooser_state(ChooserState& s, int mode, const char* filter,
                        const std::string& start_folder) {
  s = ChooserState{};
  s.mode = mode;
  s.entries = split_filter_string(filter);
  s.items = filter_items(s.entries);
  if (FILTERIDX < 0 || FILTERIDX >= static_cast<int>(s.items.size())) FILTERIDX = 0;
  s.type = FILTERIDX;
  s.folder = start_folder;
  push_folder_history(s.history, s.folder);
}

std::vector<std::string> chooser_patterns(const ChooserState& s) {
  if (s.all_files && s.mode == CHOOSER_IMPORT) return {".*"};
  if (s.type < 0 || s.type >= static_cast<int>(s.items.size())) return {".*"};
  return parse_filter_patterns(s.items[s.type].text.c_str());
}

void rescan_chooser(ChooserState& s, NameWidthFn width) {
  scan_chooser_folder(s.folder, chooser_patterns(s), s.listing, width);
}

void enter_chooser_folder(ChooserState& s, const std::string& path) {
  s.folder = with_slash(path).substr(0, 1023);
  push_folder_history(s.history, s.folder);
}

AcceptAction accept_chooser_name(ChooserState& s, const char* field, bool from_import,
                                 bool unix_style, const char** message) {
  if (message) *message = nullptr;
  const bool import_press = from_import && s.mode == CHOOSER_IMPORT;
  std::string t;
  const bool present = trim_typed_name(field, t);
  if (!present || (unix_style && t.empty())) {
    s.name.clear();
    if (import_press) return AcceptAction::NOTHING;
    s.result = CHOOSER_CANCELLED;
    return AcceptAction::CLOSED;
  }
  const std::vector<std::string> patterns = chooser_patterns(s);
  std::string checked;
  const int kind = check_typed_name(t, s.folder, s.listing, unix_style, checked, message);
  if (kind < 0) return AcceptAction::STAY;
  if (kind == 1) {
    enter_chooser_folder(s, checked);
    return AcceptAction::FOLDER;
  }
  t = checked;
  if (chooser_completes_name(s.mode)) complete_file_name(t, patterns);
  if (chooser_needs_listed(s.mode)) {
    if (!unix_style) {
      if (!listing_has_file(s.listing, t)) {
        if (message) *message = MSG_INVALID_FILE;
        return AcceptAction::STAY;
      }
    } else {
      // Listed again at the press: the folder may have changed meanwhile.
      std::vector<std::string> entries;
      list_folder_entries(s.folder, entries);
      if (std::find(entries.begin(), entries.end(), t) == entries.end()) {
        if (message) *message = "This file is not in the list!";
        return AcceptAction::STAY;
      }
      bool typed = false;
      for (const std::string& p : patterns)
        if (match_file_pattern(s.folder.c_str(), t.c_str(), p.c_str())) typed = true;
      if (!typed) {
        if (message) *message = "Wrong Filename !        ";
        return AcceptAction::STAY;
      }
    }
  }
  s.name = t;
  FILTERIDX = s.type;
  if (import_press) {
    s.result = CHOOSER_IMPORTED;
    return AcceptAction::IMPORTED;
  }
  s.result = CHOOSER_ACCEPTED;
  return AcceptAction::CLOSED;
}
