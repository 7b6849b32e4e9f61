#include "translate/export_format.h"

#include <cstdio>
#include <cstdlib>

std::string c_e3(double v, int width, int decimals, bool upper) {
  char b[64];
  std::snprintf(b, sizeof b, upper ? "%.*E" : "%.*e", decimals, v);
  std::string s = b;
  const std::size_t e = s.find(upper ? 'E' : 'e');
  if (e != std::string::npos) {
    std::string digits = s.substr(e + 2);
    while (digits.size() < 3) digits.insert(0, 1, '0');
    s = s.substr(0, e + 2) + digits;
  }
  if (static_cast<int>(s.size()) < width) s.insert(0, std::size_t(width) - s.size(), ' ');
  return s;
}
