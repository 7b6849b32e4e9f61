// The field readers of VDA-FS statements: names, integers and reals from
// comma-separated lists that run over 80-column records (columns 1-72).
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/messages.h"
#include "translate/vda_reader.h"

int INPREC = 0;

namespace {

const std::vector<std::string>* g_records = nullptr;

constexpr int kArea = 72;

// Record INPREC + 1 into buf (80 characters, blank padded).
bool next_record(char* buf) {
  if (!g_records || INPREC + 1 >= int(g_records->size())) return false;
  ++INPREC;
  const std::string& r = (*g_records)[std::size_t(INPREC)];
  std::memset(buf, ' ', 80);
  std::memcpy(buf, r.data(), std::min<std::size_t>(80, r.size()));
  buf[80] = 0;
  return true;
}

char col(const char* buf, int c) { return buf[c - 1]; }

std::string trim(const std::string& s) {
  std::size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
  return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

// The text of the next field up to its comma (the comma's column becomes
// pos). A list continues on the next record (records with "$" in column 1
// passed over) when the rest of the statement area is blank; with `last`
// the rest of the area is the field.
bool next_field(int& pos, char* buf, std::string& field, bool last) {
  for (;;) {
    int c = pos + 1;
    while (c <= kArea && col(buf, c) != ',') ++c;
    if (c <= kArea) {
      field.assign(buf + pos, std::size_t(c - 1 - pos));
      pos = c;
      return true;
    }
    const std::string rest(buf + std::min(pos, kArea), std::size_t(kArea - std::min(pos, kArea)));
    if (!trim(rest).empty()) {
      pos = kArea + 1;
      if (!last) return false;
      field = rest;
      return true;
    }
    do {
      if (!next_record(buf)) return false;
    } while (buf[0] == '$');
    pos = 0;
  }
}

void report_bad_number(const std::string& field) {
  char text[128];
  std::snprintf(text, sizeof text, "%s,%8d", trim(field).c_str(), INPREC);
  print_msg(103223, text);
}

// The value of a real field of at most 22 significant columns: with a
// decimal point its written value, without one 17 implied decimals.
bool convert_real(std::string field, double& value) {
  field = trim(field);
  if (field.empty()) return false;
  if (field.size() > 22) {
    const std::size_t e = field.find_first_of("Ee");
    if (e == std::string::npos || e + 1 >= field.size()) return false;
    const std::string exponent = field.substr(e);
    field = field.substr(0, 22 - exponent.size()) + exponent;
  }
  std::string text;
  for (char ch : field)
    if (ch != ' ') text += ch;
  std::size_t e = text.find_first_of("EeDd");
  std::string mantissa = e == std::string::npos ? text : text.substr(0, e);
  std::string exponent = e == std::string::npos ? std::string() : text.substr(e + 1);
  if (mantissa.empty() || mantissa == "+" || mantissa == "-") return false;
  char* end = nullptr;
  double m = std::strtod(mantissa.c_str(), &end);
  if (*end || mantissa.find_first_of("0123456789") == std::string::npos ||
      mantissa.find_first_of("eEnNiIxX") != std::string::npos)
    return false;
  long x = 0;
  if (!exponent.empty()) {
    x = std::strtol(exponent.c_str(), &end, 10);
    if (*end || exponent == "+" || exponent == "-") return false;
  }
  if (mantissa.find('.') == std::string::npos) x -= 17;
  value = m * std::pow(10.0, double(x));
  return std::isfinite(value);
}

}  // namespace

void set_vda_records(const std::vector<std::string>* records) { g_records = records; }

void VDAGETNAME(int& pos, char* name, char* buf, int& err) {
  err = 1;
  int c = pos + 1;
  for (;;) {
    while (c <= kArea && col(buf, c) == ' ') ++c;
    if (c <= kArea) break;
    if (!next_record(buf)) return;
    c = 1;
  }
  const int start = c;
  while (c <= kArea && col(buf, c) != ' ' && col(buf, c) != ',' && col(buf, c) != '/') ++c;
  if (c > kArea) {
    pos = kArea + 1;
    return;
  }
  if (c - start > 15) return;
  std::memset(name, ' ', 15);
  name[15] = 0;
  std::memcpy(name, buf + start - 1, std::size_t(c - start));
  pos = c;
  if (col(buf, c) == ' ') {
    int d = c;
    while (d <= kArea && col(buf, d) != ',' && col(buf, d) != '/') ++d;
    pos = d;
  }
  err = 0;
}

void VDAGETINT(int& pos, int& value, char* buf, int& err) {
  err = 1;
  std::string field;
  if (!next_field(pos, buf, field, false)) return;
  const std::string t = trim(field);
  if (t.empty() || t.size() > 8) return;
  char* end = nullptr;
  const long v = std::strtol(t.c_str(), &end, 10);
  if (*end || !std::isdigit(static_cast<unsigned char>(t.back()))) {
    report_bad_number(field);
    return;
  }
  value = int(v);
  err = 0;
}

void VDAGETREAL(int& pos, double& value, char* buf, int& err, const int& last) {
  err = 1;
  std::string field;
  const int before = pos;
  if (!next_field(pos, buf, field, last == 1)) return;
  const bool no_comma = pos > kArea;
  if (trim(field).empty()) return;
  if (!convert_real(field, value)) {
    if (no_comma) {
      std::printf("ERROR ENCOUNTERED WHILE READING REAL VARIABLE\n%.80s\nK, I=%d %d\n", buf,
                  before + 1, pos);
    }
    report_bad_number(field);
    return;
  }
  if (no_comma && std::fabs(value) < 1e-20) value = 0.0;
  err = 0;
}
