// Profile data: "profile_out.tmp" (written by the profile component) is
// converted into framed binary records on saving; on loading the records
// become "profile_in.tmp" again, which the profile component reads.
#include "model/db_sections_profiles.h"

#include <cstdlib>
#include <cstring>

#include "base/messages.h"
#include "model/db_sections.h"
#include "model/db_sections_util.h"

using namespace dbsec;

namespace {

constexpr int FLAG_COUNT = -1000;
constexpr char OUT_TMP[] = "profile_out.tmp";
constexpr char IN_TMP[] = "profile_in.tmp";
constexpr int LINE_SIZE = 1025;

// Field kinds after a line's leading number: 'd' "%8d", 'i' "%1d", 'f'
// "%10.4f".
struct TypeLayout {
  std::vector<const char*> lines;
  std::vector<int> records;  // words per binary record, in binary order
};

const TypeLayout* layout_of(int type) {
  static const TypeLayout t0{{"diifffff", "ddiiddd"}, {15}};
  static const TypeLayout t3{{"ddd", "ffffff", "dd"}, {3, 6, 2}};
  static const TypeLayout t4{{"ddddddd", "fd"}, {9}};
  static const TypeLayout t5{{"dffff", "ffff", "fff", "fff", "ffff", "ffff", "f"},
                             {6, 4, 6, 7, 1}};
  static const TypeLayout t7{{"dddd", "fff", "fff", "d"}, {4, 3, 3, 1}};
  switch (type) {
    case 0: return &t0;
    case 3: return &t3;
    case 4: return &t4;
    case 5: return &t5;
    case 7: return &t7;
    default: return nullptr;
  }
}

// Binary position of each number of a type 5 record in line order: the
// fourth float of line 6 travels with line 1.
// Line order: line 1 (int, 4 floats) 0-4, line 2 5-8, lines 3 and 4 9-14,
// line 5 15-18, line 6 19-22, line 7 23. Binary order: the int and floats
// of line 1, the fourth float of line 6; line 2; lines 3 and 4; line 5 and
// the first three floats of line 6; line 7.
constexpr int T5_ORDER[24] = {0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12,
                              13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 5, 23};

bool next_line(FILE* in, char* line) {
  if (std::fgets(line, LINE_SIZE, in) == nullptr) return false;
  line[std::strcspn(line, "\r\n")] = '\0';
  return true;
}

// Scans the fields of one line after its leading number.
bool scan_line(const char* line, const char* kinds, std::vector<std::uint32_t>& words) {
  const char* p = line;
  std::strtol(p, const_cast<char**>(&p), 10);
  for (const char* k = kinds; *k; ++k) {
    while (*p == ' ' || *p == '\t') ++p;
    if (*p != ',') return false;
    ++p;
    char* end = nullptr;
    std::uint32_t w = 0;
    if (*k == 'f') {
      const float v = std::strtof(p, &end);
      std::memcpy(&w, &v, 4);
    } else {
      const int v = static_cast<int>(std::strtol(p, &end, 10));
      std::memcpy(&w, &v, 4);
    }
    if (end == p) return false;
    p = end;
    words.push_back(w);
  }
  return true;
}

void print_line(FILE* out, int lead, const char* kinds, const std::uint32_t* words) {
  std::fprintf(out, "%d", lead);
  for (const char* k = kinds; *k; ++k, ++words) {
    if (*k == 'f') {
      float v;
      std::memcpy(&v, words, 4);
      std::fprintf(out, ",%10.4f", static_cast<double>(v));
    } else {
      int v;
      std::memcpy(&v, words, 4);
      std::fprintf(out, *k == 'i' ? ",%1d" : ",%8d", v);
    }
  }
  std::fputc('\n', out);
}

int write_flag(DbFile& f, int value) { return db_write_rec_count(f, FLAG_COUNT, &value, 4); }

// The lines of a type 1 or 6 record.
const char* const GROUP_LINES[] = {"iddddddd", "fff", "fff", "fff", "fff", "ddd", "fffff", "d"};

}  // namespace

// ---------------------------------------------------------------------------
// Stand-in of the profile data.

std::string PROFILE_TEXT;

void write_profile_out_tmp(int& out) {
  out = 0;
  if (PROFILE_TEXT.empty()) return;
  FILE* fp = std::fopen(OUT_TMP, "w");
  if (fp == nullptr) return;
  std::fprintf(fp, "%s,KESTROVA DFE PROFILE DATA R2.0\n", "profile");
  std::fputs(PROFILE_TEXT.c_str(), fp);
  std::fclose(fp);
  out = 1;
}

void get_profile_ring_flag(int& out) {
  const std::size_t end = PROFILE_TEXT.find_last_not_of("\r\n");
  const std::size_t start = end == std::string::npos ? 0 : PROFILE_TEXT.rfind('\n', end);
  const std::string last =
      end == std::string::npos
          ? ""
          : PROFILE_TEXT.substr(start == std::string::npos ? 0 : start + 1,
                                end - (start == std::string::npos ? 0 : start + 1) + 1);
  out = std::atoi(last.c_str()) == -2 ? 1 : 0;
}

void read_profile_in_tmp(int& out) {
  FILE* fp = std::fopen(IN_TMP, "r");
  if (fp == nullptr) {
    print_msg(101493, IN_TMP);
    out = -1;
    return;
  }
  std::string text;
  char buf[LINE_SIZE];
  bool first = true;
  while (std::fgets(buf, sizeof buf, fp) != nullptr) {
    if (!first) text += buf;
    first = first && std::strchr(buf, '\n') == nullptr;
  }
  std::fclose(fp);
  std::remove(IN_TMP);
  PROFILE_TEXT = text;
  out = 1;
}

// ---------------------------------------------------------------------------
// Text records into binary records.

int parse_profile_group_lines(FILE* text, const char* line, std::vector<std::uint32_t>& words) {
  char next[LINE_SIZE];
  if (!scan_line(line, GROUP_LINES[0], words)) return -1;
  for (int k = 1; k < 8; ++k)
    if (!next_line(text, next) || !scan_line(next, GROUP_LINES[k], words)) return -1;
  int n = 0;
  std::memcpy(&n, &words.back(), 4);
  if (n < 0) return -1;
  for (int k = 0; k <= n; ++k)
    if (!next_line(text, next) || !scan_line(next, "d", words)) return -1;
  return 0;
}

int parse_profile_type5_lines(FILE* text, const char* line, std::vector<std::uint32_t>& words) {
  const TypeLayout* t = layout_of(5);
  if (!scan_line(line, t->lines[0], words)) return -1;
  char next[LINE_SIZE];
  for (std::size_t k = 1; k < t->lines.size(); ++k)
    if (!next_line(text, next) || !scan_line(next, t->lines[k], words)) return -1;
  return 0;
}

int convert_profile_record(DbFile& f, FILE* text, char* line) {
  const char c = line[0];
  if (std::strchr("0134567", c) == nullptr || c == '\0') return 1;
  const int type = c - '0';
  std::vector<std::uint32_t> words;
  std::vector<int> records;
  if (type == 1 || type == 6) {
    if (parse_profile_group_lines(text, line, words) < 0) return -1;
    const int n = static_cast<int>(words.size()) - 30;
    records = {8, 3, 3, 3, 3, 3, 5, 1};
    if (n > 0) records.push_back(n);
    records.push_back(1);
  } else if (type == 5) {
    if (parse_profile_type5_lines(text, line, words) < 0) return -1;
    std::vector<std::uint32_t> binary(24);
    for (int k = 0; k < 24; ++k) binary[static_cast<std::size_t>(T5_ORDER[k])] = words[static_cast<std::size_t>(k)];
    words = binary;
    records = layout_of(5)->records;
  } else {
    const TypeLayout* t = layout_of(type);
    if (!scan_line(line, t->lines[0], words)) return -1;
    char next[LINE_SIZE];
    for (std::size_t k = 1; k < t->lines.size(); ++k)
      if (!next_line(text, next) || !scan_line(next, t->lines[k], words)) return -1;
    records = t->records;
  }
  wr_ints(f, {type});
  std::size_t at = 0;
  for (int r : records) {
    wr_words(f, &words[at], r);
    at += static_cast<std::size_t>(r);
  }
  return f.write_failed ? -1 : 1;
}

int write_profile_section(DbFile& f) {
  int have = 0;
  write_profile_out_tmp(have);
  if (have != 1) {
    write_flag(f, 0);
    return -1;
  }
  FILE* text = std::fopen(OUT_TMP, "r");
  if (text == nullptr) {
    msg(100095, OUT_TMP);
    write_flag(f, 0);
    return -1;
  }
  write_flag(f, 1);
  char line[LINE_SIZE];
  while (next_line(text, line)) convert_profile_record(f, text, line);
  int ring = 0;
  get_profile_ring_flag(ring);
  write_flag(f, ring == 1 ? -2 : -1);
  std::fclose(text);
  std::remove(OUT_TMP);
  return f.write_failed ? -1 : 1;
}

// ---------------------------------------------------------------------------
// Binary records into the text file.

namespace {

// Reads `n` words of one binary record (its count fields not compared).
bool read_words(DbFile& f, std::vector<std::uint32_t>& words, int n) {
  const std::size_t at = words.size();
  words.resize(at + static_cast<std::size_t>(n));
  return db_read_rec(f, n > 0 ? &words[at] : nullptr, 4u * static_cast<std::size_t>(n), 1) >= 0;
}

// Reads one typed record and writes its lines; false on a short file.
bool copy_record(DbFile& f, FILE* out, int type) {
  std::vector<std::uint32_t> w;
  if (type == 1 || type == 6) {
    for (int r : {8, 3, 3, 3, 3, 3, 5, 1})
      if (!read_words(f, w, r)) return false;
    int n = 0;
    std::memcpy(&n, &w.back(), 4);
    if (n < 0 || !db_bytes_remain(f, 4LL * n)) return false;
    if (n > 0 && !read_words(f, w, n)) return false;
    if (!read_words(f, w, 1)) return false;
    std::size_t at = 0;
    print_line(out, type, GROUP_LINES[0], &w[at]);
    at += 8;
    for (int k = 1; k < 8; ++k) {
      print_line(out, 1, GROUP_LINES[k], &w[at]);
      at += std::strlen(GROUP_LINES[k]);
    }
    for (int k = 0; k <= n; ++k, ++at) print_line(out, 1, "d", &w[at]);
    return true;
  }
  const TypeLayout* t = layout_of(type);
  for (int r : t->records)
    if (!read_words(f, w, r)) return false;
  if (type == 5) {
    std::vector<std::uint32_t> lines(24);
    for (int k = 0; k < 24; ++k) lines[static_cast<std::size_t>(k)] = w[static_cast<std::size_t>(T5_ORDER[k])];
    w = lines;
  }
  std::size_t at = 0;
  for (const char* kinds : t->lines) {
    print_line(out, type, kinds, &w[at]);
    at += std::strlen(kinds);
  }
  return true;
}

}  // namespace

int read_profile_section(DbFile& f) {
  progress(f, 100033);
  free_all_profile_data();
  int flag = 0;
  if (db_read_rec(f, &flag, 4, 1) < 0) return -1;
  if (flag == 0) return 0;
  FILE* out = std::fopen(IN_TMP, "w");
  if (out == nullptr) {
    msg(100034, IN_TMP);
    return -1;
  }
  std::fputs("KESTROVA DFE PROFILE DATA 2.0\n", out);
  for (;;) {
    int count = 0;
    if (db_read_count(f, count) < 0) {
      std::fclose(out);
      return -1;
    }
    if (count == 4) {
      int type = 0, closing = 0;
      if (db_read_int(f, type) < 0 || read_db_rec_len(f, closing) < 0) {
        std::fclose(out);
        return -1;
      }
      if (type < 0) {
        std::fprintf(out, "%2d\n", type);
        break;
      }
      if (type == 2 || type > 7) break;
      if (type == 6) std::printf("ityp = %d\n", type);
      if (!copy_record(f, out, type)) {
        std::fclose(out);
        return -1;
      }
      continue;
    }
    int value = 0, closing = 0;
    if (db_read_int(f, value) < 0 || read_db_rec_len(f, closing) < 0) {
      std::fclose(out);
      return -1;
    }
    std::fprintf(out, "%2d\n", value);
    break;
  }
  std::fclose(out);
  int status = 0;
  read_profile_in_tmp(status);
  return status;
}
