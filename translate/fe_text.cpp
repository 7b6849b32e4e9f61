#include "translate/fe_text.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace fetext {

bool TextFile::load(std::FILE* f) {
  bytes.clear();
  starts.clear();
  if (!f) return false;
  char buf[1 << 16];
  std::size_t got;
  while ((got = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, got);
  if (std::ferror(f)) return false;
  starts.push_back(0);
  for (std::size_t i = 0; i < bytes.size(); ++i)
    if (bytes[i] == '\n') starts.push_back(i + 1);
  if (starts.back() != bytes.size()) starts.push_back(bytes.size() + 1);
  return true;
}

std::string_view TextFile::line80(std::size_t i, char* b) const {
  std::size_t s = starts[i];
  std::size_t e = starts[i + 1] - 1;  // the "\n" or one past the end
  if (e > bytes.size()) e = bytes.size();
  if (e > s && bytes[e - 1] == '\r') --e;
  std::size_t n = e - s < 80 ? e - s : 80;
  std::memcpy(b, bytes.data() + s, n);
  std::memset(b + n, ' ', 80 - n);
  b[80] = 0;
  return {b, 80};
}

std::vector<std::string_view> list_entries(std::string_view line) {
  std::vector<std::string_view> out;
  std::size_t i = 0, n = line.size();
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\0'; };
  while (i < n && blank(line[i])) ++i;
  while (i < n) {
    if (line[i] == '/') break;
    std::size_t s = i;
    while (i < n && !blank(line[i]) && line[i] != ',' && line[i] != '/') ++i;
    out.push_back(line.substr(s, i - s));
    while (i < n && blank(line[i])) ++i;
    if (i < n && line[i] == ',') {
      ++i;
      while (i < n && blank(line[i])) ++i;
      // a comma directly at the end of the line gives no further entry
    }
  }
  return out;
}

bool parse_int(std::string_view s, int& v) {
  if (s.empty() || s.size() > 15) return false;
  char b[16];
  std::memcpy(b, s.data(), s.size());
  b[s.size()] = 0;
  char* end = nullptr;
  errno = 0;
  long long x = std::strtoll(b, &end, 10);
  if (end != b + s.size() || errno != 0 || x < -2147483647LL || x > 2147483647LL) return false;
  v = static_cast<int>(x);
  return true;
}

bool parse_real(std::string_view s, double& v) {
  if (s.empty() || s.size() > 40) return false;
  char b[41];
  for (std::size_t i = 0; i < s.size(); ++i) b[i] = (s[i] == 'd' || s[i] == 'D') ? 'E' : s[i];
  b[s.size()] = 0;
  if (!(b[0] == '+' || b[0] == '-' || b[0] == '.' || (b[0] >= '0' && b[0] <= '9'))) return false;
  char* end = nullptr;
  v = std::strtod(b, &end);
  return end == b + s.size() && std::isfinite(v);
}

std::vector<std::string_view> fixed_fields(std::string_view line, const int* widths, int n) {
  std::vector<std::string_view> out;
  std::size_t pos = 0;
  for (int k = 0; k < n; ++k) {
    std::size_t w = static_cast<std::size_t>(widths[k]);
    if (pos >= line.size()) {
      out.emplace_back();
      continue;
    }
    std::string_view f = line.substr(pos, w);
    std::size_t comma = f.find(',');
    if (comma != std::string_view::npos) {
      out.push_back(f.substr(0, comma + 1));
      pos += comma + 1;
    } else {
      out.push_back(f);
      pos += w;
    }
  }
  return out;
}

namespace {
std::string strip_blanks(std::string_view f) {
  std::string s;
  for (char c : f)
    if (c != ' ' && c != '\t' && c != '\0') s += c;
  return s;
}
}  // namespace

bool field_int(std::string_view f, int& v) {
  if (!f.empty() && f.back() == ',') f.remove_suffix(1);
  std::string s = strip_blanks(f);
  if (s.empty()) {
    v = 0;
    return true;
  }
  return parse_int(s, v);
}

bool field_real(std::string_view f, int decimals, double& v) {
  if (!f.empty() && f.back() == ',') {
    f.remove_suffix(1);
    decimals = 0;
  }
  std::string s = strip_blanks(f);
  if (s.empty()) {
    v = 0;
    return true;
  }
  if (!parse_real(s, v)) return false;
  if (decimals > 0 && s.find('.') == std::string::npos) {
    // Implied decimals apply to the mantissa only.
    std::size_t e = s.find_first_of("eEdD");
    double mant = 0;
    if (!parse_real(s.substr(0, e), mant)) return false;
    v = v / mant * (mant / std::pow(10.0, decimals));
    if (mant == 0) v = 0;
  }
  return true;
}

int find_param(std::string_view line, std::string_view word, int first, int last) {
  for (int c = first; c <= last; ++c) {
    std::size_t p = static_cast<std::size_t>(c - 1);
    if (p + word.size() + 1 > line.size()) break;
    if (line.substr(p, word.size()) == word && line[p + word.size()] == '=') return c;
  }
  return 0;
}

std::string param_value(std::string_view line, int col, int last) {
  std::string v;
  for (int c = col; c <= last && c <= static_cast<int>(line.size()); ++c) {
    char ch = line[static_cast<std::size_t>(c - 1)];
    if (ch == ' ' || ch == ',' || ch == '\0') break;
    v += ch;
  }
  return v;
}

std::string name8(std::string_view s) {
  std::string n(s.substr(0, 8));
  n.resize(8, ' ');
  return n;
}

std::string stars(int w) { return std::string(static_cast<std::size_t>(w), '*'); }

std::string fmt_i(long long v, int w, int m) {
  std::string digits = std::to_string(v < 0 ? -v : v);
  if (static_cast<int>(digits.size()) < m) digits.insert(0, std::size_t(m - int(digits.size())), '0');
  if (v < 0) digits.insert(0, 1, '-');
  if (static_cast<int>(digits.size()) > w) return stars(w);
  return std::string(std::size_t(w - int(digits.size())), ' ') + digits;
}

std::string fmt_f(double v, int w, int d) {
  char b[400];
  std::snprintf(b, sizeof b, "%.*f", d, v);
  std::string s = b;
  if (s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);  // -0.000
  if (static_cast<int>(s.size()) > w) {
    // Drop the leading "0" of a magnitude below 1 before giving up.
    std::size_t z = s[0] == '-' ? 1 : 0;
    if (s.size() > z + 1 && s[z] == '0' && s[z + 1] == '.') s.erase(z, 1);
    if (static_cast<int>(s.size()) > w) return stars(w);
  }
  return std::string(std::size_t(w - int(s.size())), ' ') + s;
}

namespace {
// Mantissa digits (d of them) and exponent of |v| written as 0.ddd x 10^e.
void mantissa(double a, int d, std::string& digits, int& e) {
  if (a == 0) {
    digits.assign(std::size_t(d), '0');
    e = 0;
    return;
  }
  char b[64];
  std::snprintf(b, sizeof b, "%.*e", d - 1, a);  // x.xxxe+yy
  std::string s = b;
  std::size_t ep = s.find('e');
  digits = s.substr(0, 1) + (d > 1 ? s.substr(2, std::size_t(d - 1)) : "");
  e = std::atoi(s.c_str() + ep + 1) + 1;
}
std::string exponent(int e, int digits) {
  std::string s = std::to_string(e < 0 ? -e : e);
  if (static_cast<int>(s.size()) > digits) return "";
  s.insert(0, std::size_t(digits - int(s.size())), '0');
  return std::string(e < 0 ? "-" : "+") + s;
}
}  // namespace

std::string fmt_e(double v, int w, int d) {
  std::string digits;
  int e = 0;
  mantissa(std::fabs(v), d, digits, e);
  std::string ex = exponent(e, 2);
  if (ex.empty()) return stars(w);
  std::string body = "." + digits + "E" + ex;
  if (v < 0) body.insert(0, 1, '-');
  if (static_cast<int>(body.size()) > w) return stars(w);
  if (static_cast<int>(body.size()) < w) body.insert(v < 0 ? 1 : 0, 1, '0');
  return std::string(std::size_t(w - int(body.size())), ' ') + body;
}

std::string fmt_1pe(double v, int w, int d) {
  char b[64];
  std::snprintf(b, sizeof b, "%.*e", d, std::fabs(v));
  std::string s = b;
  std::size_t ep = s.find('e');
  std::string ex = exponent(std::atoi(s.c_str() + ep + 1), 2);
  if (ex.empty()) return stars(w);
  std::string body = (v < 0 ? "-" : "") + s.substr(0, ep) + "E" + ex;
  if (static_cast<int>(body.size()) > w) return stars(w);
  return std::string(std::size_t(w - int(body.size())), ' ') + body;
}

}  // namespace fetext
