// The length unit of an IGES file's global section.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "readers/iges/iges_import.h"
#include "readers/iges/iges_stream.h"

namespace {

float unit_by_name(const std::string& n) {
  auto is = [&](const char* a, const char* b) { return n == a || n == b; };
  auto starts = [&](const char* a) { return n.compare(0, std::strlen(a), a) == 0; };
  if (is("M", "m")) return 1000.0f;
  if (is("MM", "mm")) return 1.0f;
  if (starts("IN") || starts("in")) return 25.4f;
  if (is("FT", "ft")) return 304.8f;
  if (starts("MI")) return n == "MI" ? 1609000.0f : 0.0254f;
  if (is("KM", "km")) return 1000000.0f;
  if (is("UM", "um")) return 0.001f;
  if (is("CM", "cm")) return 10.0f;
  if (starts("UI") || starts("ui")) return 0.0000254f;
  return 1.0f;
}

float unit_by_flag(int flag, const std::string& name) {
  switch (flag) {
    case 1: return 25.4f;
    case 2: return 1.0f;
    case 3: return unit_by_name(name);
    case 4: return 304.8f;
    case 5: return 1609000.0f;
    case 6: return 1000.0f;
    case 7: return 1000000.0f;
    case 8: return 0.0254f;
    case 9: return 0.001f;
    case 10: return 10.0f;
    case 11: return 0.0000254f;
    default: return 1.0f;
  }
}

bool is_string_field(int f) {
  return f == 3 || f == 4 || f == 5 || f == 6 || f == 12 || f == 15 || f == 18 || f == 21 || f == 22;
}

}  // namespace

void parse_iges_global(const char* text, float& factor) {
  factor = 1.0f;
  if (!text || !*text) return;
  const std::string t(text);
  std::size_t i = 0;
  auto skip_blanks = [&] {
    while (i < t.size() && t[i] == ' ') ++i;
  };
  // Delimiters: a leading delimiter means the default; otherwise 1Hx.
  auto delimiter = [&](char dflt, char& d) -> bool {
    skip_blanks();
    if (i >= t.size()) return false;
    if (t[i] == ',') {
      d = dflt;
      ++i;
      return true;
    }
    if (i + 3 < t.size() && t[i] == '1' && (t[i + 1] == 'H' || t[i + 1] == 'h')) {
      d = t[i + 2];
      i += 3;
      skip_blanks();
      if (i < t.size()) ++i;  // the delimiter after it
      return true;
    }
    return false;
  };
  char pd = ',', rd = ';';
  if (!delimiter(',', pd)) return;
  skip_blanks();
  if (i < t.size() && t[i] == pd) {
    rd = ';';
    ++i;
  } else if (i + 3 < t.size() && t[i] == '1' && (t[i + 1] == 'H' || t[i + 1] == 'h')) {
    rd = t[i + 2];
    i += 3;
    skip_blanks();
    if (i < t.size()) ++i;
  } else {
    return;
  }
  int flag = 1;
  std::string name;
  for (int field = 3; field <= 24; ++field) {
    skip_blanks();
    if (i >= t.size()) return;
    if (t[i] == pd) {  // empty field
      ++i;
      continue;
    }
    if (t[i] == rd) return;  // the section ends early
    if (is_string_field(field)) {
      std::size_t h = i;
      while (h < t.size() && std::isdigit(static_cast<unsigned char>(t[h]))) ++h;
      if (h == i || h >= t.size() || (t[h] != 'H' && t[h] != 'h')) return;
      const long n = std::strtol(t.substr(i, h - i).c_str(), nullptr, 10);
      if (n < 0 || h + 1 + std::size_t(n) > t.size()) return;
      if (field == 15) name = t.substr(h + 1, std::size_t(std::min(n, 31L)));
      i = h + 1 + std::size_t(n);
      skip_blanks();
      if (i < t.size() && t[i] == rd) return field == 24 ? (void)(factor = unit_by_flag(flag, name)) : void();
      if (i < t.size()) ++i;  // the delimiter
      continue;
    }
    const std::size_t end = t.find(pd, i);
    const std::size_t rend = t.find(rd, i);
    std::string f;
    bool last = false;
    if (end == std::string::npos || (rend != std::string::npos && rend < end)) {
      if (rend == std::string::npos) return;
      f = t.substr(i, rend - i);
      last = true;
    } else {
      f = t.substr(i, end - i);
      i = end + 1;
    }
    if (field == 14) {
      std::size_t k = 0;
      while (k < f.size() && f[k] == ' ') ++k;
      if (k < f.size() && std::isdigit(static_cast<unsigned char>(f[k]))) flag = std::atoi(f.c_str() + k);
    }
    if (last) {
      if (field == 24) factor = unit_by_flag(flag, name);
      return;
    }
  }
  factor = unit_by_flag(flag, name);
}

void iges_unit_factor(float& factor, const char* path) {
  factor = 1.0f;
  if (!path) return;
  std::FILE* f = std::fopen(path, "rb");
  if (!f) return;
  std::string text, line;
  int c;
  bool done = false;
  while (!done) {
    line.clear();
    while ((c = std::fgetc(f)) != EOF && c != '\n') line.push_back(char(c));
    if (c == EOF && line.empty()) break;
    if (line.size() >= 80) {
      const char s = line[72];
      if (s == 'G' || s == 'g')
        text.append(line, 0, 72);
      else if (s == 'D' || s == 'd')
        done = true;
    }
    if (c == EOF) break;
  }
  std::fclose(f);
  parse_iges_global(text.c_str(), factor);
}

void kept_global_unit_factor(float& factor) { parse_iges_global(exch_global_text(), factor); }
