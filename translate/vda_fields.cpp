// The field readers of VDA-FS statements: names, integers and reals from
// comma-separated lists that run over 80-column records (columns 1-72).
#include <algorithm>
#include <cctype>
#include <charconv>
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

// A field of at most 80 characters without its leading and trailing
// blanks.
struct Field {
  char text[81];
  int len;
  void set(const char* from, int n) {
    while (n > 0 && *from == ' ') ++from, --n;
    while (n > 0 && from[n - 1] == ' ') --n;
    len = std::min(n, 80);
    std::memcpy(text, from, std::size_t(len));
    text[len] = 0;
  }
};

bool blank(const char* from, int n) {
  for (int i = 0; i < n; ++i)
    if (from[i] != ' ') return false;
  return true;
}

// The text of the next field up to its comma (the comma's column becomes
// pos). A list continues on the next record (records with "$" in column 1
// passed over) when the rest of the statement area is blank; with `last`
// the rest of the area is the field.
bool next_field(int& pos, char* buf, Field& field, bool last) {
  for (;;) {
    const int from = std::min(pos, kArea);
    const void* comma = std::memchr(buf + from, ',', std::size_t(kArea - from));
    if (comma) {
      const int c = int(static_cast<const char*>(comma) - buf) + 1;
      field.set(buf + pos, c - 1 - pos);
      pos = c;
      return true;
    }
    if (!blank(buf + from, kArea - from)) {
      pos = kArea + 1;
      if (!last) return false;
      field.set(buf + from, kArea - from);
      return true;
    }
    do {
      if (!next_record(buf)) return false;
    } while (buf[0] == '$');
    pos = 0;
  }
}

void report_bad_number(const Field& field) {
  char text[128];
  std::snprintf(text, sizeof text, "%s,%8d", field.text, INPREC);
  print_msg(103223, text);
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The value of a real field of at most 22 significant columns: with a
// decimal point its written value, without one 17 implied decimals.
bool convert_real(const Field& f, double& value) {
  if (f.len == 0) return false;
  const char* text = f.text;
  int len = f.len;
  char cut[32];
  if (len > 22) {
    int e = -1;
    for (int i = 0; i < len; ++i)
      if (text[i] == 'E' || text[i] == 'e') {
        e = i;
        break;
      }
    if (e < 0 || e + 1 >= len) return false;
    const int k = len - e;
    if (k >= 22) return false;
    std::memcpy(cut, text, std::size_t(22 - k));
    std::memcpy(cut + 22 - k, text + e, std::size_t(k));
    text = cut;
    len = 22;
  }
  // Mantissa and exponent, blanks dropped.
  char mant[32], expo[32];
  int nm = 0, ne = 0, digits = 0;
  bool point = false, in_exp = false;
  for (int i = 0; i < len; ++i) {
    const char c = text[i];
    if (c == ' ') continue;
    if (!in_exp && (c == 'E' || c == 'e' || c == 'D' || c == 'd')) {
      in_exp = true;
      continue;
    }
    if (in_exp) {
      if (!(is_digit(c) || ((c == '+' || c == '-') && ne == 0))) return false;
      expo[ne++] = c;
    } else {
      if (c == '.') {
        if (point) return false;
        point = true;
      } else if (is_digit(c)) {
        ++digits;
      } else if (!((c == '+' || c == '-') && nm == 0)) {
        return false;
      }
      mant[nm++] = c;
    }
  }
  if (digits == 0 || (in_exp && (ne == 0 || !is_digit(expo[ne - 1])))) return false;
  long x = 0;
  if (ne) {
    expo[ne] = 0;
    x = std::strtol(expo, nullptr, 10);
  }
  if (!point) x -= 17;
  const char* m = mant;
  int n = nm;
  if (*m == '+') ++m, --n;
  double v = 0;
  const auto r = std::from_chars(m, m + n, v);
  if (r.ec != std::errc() || r.ptr != m + n) return false;
  value = x ? v * std::pow(10.0, double(x)) : v;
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
  Field field;
  if (!next_field(pos, buf, field, false)) return;
  if (field.len == 0 || field.len > 8) return;
  char* end = nullptr;
  const long v = std::strtol(field.text, &end, 10);
  if (*end || !is_digit(field.text[field.len - 1])) {
    report_bad_number(field);
    return;
  }
  value = int(v);
  err = 0;
}

void VDAGETREAL(int& pos, double& value, char* buf, int& err, const int& last) {
  err = 1;
  Field field;
  const int before = pos;
  if (!next_field(pos, buf, field, last == 1)) return;
  const bool no_comma = pos > kArea;
  if (field.len == 0) return;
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
