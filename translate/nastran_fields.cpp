#include "translate/nastran_fields.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

void nas_set_line(NasLine& line, const char* p, int n, bool tabs) {
  int k = n < 80 ? n : 80;
  std::memcpy(line.text, p, std::size_t(k));
  if (k > 0 && n <= 80 && p[k - 1] == '\r') --k;  // a line ended by CR LF
  if (tabs)
    for (char* t = line.text;
         (t = static_cast<char*>(std::memchr(t, '\t', std::size_t(line.text + k - t))));)
      *t++ = ' ';
  std::memset(line.text + k, ' ', std::size_t(80 - k));
  line.text[80] = '\0';
}

bool nas_blank(const NasLine& line, int c1, int c2) {
  for (int c = c1; c <= c2; ++c)
    if (line.text[c - 1] != ' ') return false;
  return true;
}

bool nas_cols_are(const NasLine& line, int c1, const char* text) {
  const int n = int(std::strlen(text));
  return c1 - 1 + n <= 80 && std::memcmp(line.text + c1 - 1, text, n) == 0;
}

bool nas_int(const NasLine& line, int c1, int c2, int& value) {
  const char* p = line.text + c1 - 1;
  const char* const e = line.text + c2;
  while (p < e && *p == ' ') ++p;
  if (p == e) {
    value = 0;
    return true;
  }
  bool neg = false;
  if (*p == '+' || *p == '-') neg = *p++ == '-';
  long long v = 0;
  bool digits = false;
  for (; p < e; ++p) {
    const unsigned d = unsigned(*p - '0');
    if (d < 10) {
      v = v * 10 + d;
      digits = true;
      if (v > 2147483647LL) return false;
    } else if (*p != ' ') {
      return false;
    }
  }
  if (!digits) return false;
  value = int(neg ? -v : v);
  return true;
}

bool nas_real_text(const char* p, int n, int implied, double& value) {
  char buf[48];
  int k = 0;
  for (int i = 0; i < n; ++i)
    if (p[i] != ' ') {
      if (k >= 40) return false;
      buf[k++] = p[i];
    }
  if (k == 0) {
    value = 0.0;
    return true;
  }
  // Mantissa: sign, digits, optional point and digits.
  int i = 0;
  bool neg = false;
  if (buf[i] == '+' || buf[i] == '-') neg = buf[i++] == '-';
  double mant = 0.0;
  int ndig = 0, frac = 0;
  bool point = false;
  for (; i < k; ++i) {
    const char c = buf[i];
    if (c >= '0' && c <= '9') {
      mant = mant * 10.0 + (c - '0');
      ++ndig;
      if (point) ++frac;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (ndig == 0) return false;
  int expo = 0;
  if (i < k) {
    char c = buf[i];
    if (c == 'E' || c == 'e' || c == 'D' || c == 'd') c = buf[++i];
    if (i >= k) return false;
    bool eneg = false;
    if (c == '+' || c == '-') {
      eneg = c == '-';
      ++i;
    } else if (!(buf[i - 1] == 'E' || buf[i - 1] == 'e' || buf[i - 1] == 'D' ||
                 buf[i - 1] == 'd')) {
      return false;
    }
    int ed = 0;
    for (; i < k; ++i) {
      if (buf[i] < '0' || buf[i] > '9') return false;
      expo = expo * 10 + (buf[i] - '0');
      if (++ed > 4) return false;
    }
    if (ed == 0) return false;
    if (eneg) expo = -expo;
  }
  const int scale = expo - (point ? frac : implied);
  static const double p10[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                 1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  double v = mant;
  if (scale > 0 && scale <= 22)
    v = mant * p10[scale];
  else if (scale < 0 && scale >= -22)
    v = mant / p10[-scale];
  else if (scale != 0)
    v = mant * std::pow(10.0, scale);
  value = neg ? -v : v;
  return std::isfinite(value);
}

bool nas_real(const NasLine& line, int c1, int c2, int implied, double& value) {
  return nas_real_text(line.text + c1 - 1, c2 - c1 + 1, implied, value);
}

namespace {
std::string stars(int w) { return std::string(std::size_t(w), '*'); }
std::string right(int w, const std::string& s) {
  if (int(s.size()) > w) return stars(w);
  return std::string(std::size_t(w - int(s.size())), ' ') + s;
}
}  // namespace

std::string fmt_i(int w, long long v) { return right(w, std::to_string(v)); }

std::string fmt_i0(int w, int m, long long v) {
  std::string d = std::to_string(v < 0 ? -v : v);
  if (int(d.size()) < m) d = std::string(std::size_t(m - int(d.size())), '0') + d;
  return right(w, (v < 0 ? "-" : "") + d);
}

std::string fmt_f(int w, int d, double v) {
  if (!std::isfinite(v)) return stars(w);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", d, v);
  std::string s = buf;
  if (s == "-0." + std::string(std::size_t(d), '0') || (d == 0 && s == "-0")) s.erase(0, 1);
  return right(w, s);
}

namespace {
// Mantissa digits (d of them, rounded) and exponent for 0.1 <= m < 1.
void split_e(double a, int d, std::string& digits, int& expo) {
  if (a == 0.0) {
    digits = std::string(std::size_t(d), '0');
    expo = 0;
    return;
  }
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*e", d - 1, a);  // x.xxxe+yy
  std::string s = buf;
  const auto e = s.find('e');
  digits = s.substr(0, 1) + (d > 1 ? s.substr(2, std::size_t(d - 1)) : "");
  expo = std::atoi(s.c_str() + e + 1) + 1;
}
std::string exp_text(int expo) {
  char buf[16];
  if (std::abs(expo) < 100)
    std::snprintf(buf, sizeof buf, "E%c%02d", expo < 0 ? '-' : '+', std::abs(expo));
  else
    std::snprintf(buf, sizeof buf, "%c%03d", expo < 0 ? '-' : '+', std::abs(expo));
  return buf;
}
}  // namespace

std::string fmt_e(int w, int d, double v) {
  if (!std::isfinite(v)) return stars(w);
  std::string digits;
  int expo = 0;
  split_e(std::fabs(v), d, digits, expo);
  std::string s = (v < 0 ? "-" : "") + std::string(".") + digits + exp_text(expo);
  if (int(s.size()) < w) s = (v < 0 ? "-0." : "0.") + digits + exp_text(expo);
  return right(w, s);
}

std::string fmt_1pe(int w, int d, double v) {
  if (!std::isfinite(v)) return stars(w);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*E", d, v);
  std::string s = buf;
  // Two exponent digits as the field notation writes them.
  const auto e = s.find('E');
  int expo = std::atoi(s.c_str() + e + 1);
  s = s.substr(0, e) + exp_text(expo);
  return right(w, s);
}

std::string fmt_a(int w, const char* text, int n) {
  std::string s(text, std::size_t(n < 0 ? 0 : n));
  if (int(s.size()) > w) s.resize(std::size_t(w));
  s.resize(std::size_t(w), ' ');
  return s;
}
