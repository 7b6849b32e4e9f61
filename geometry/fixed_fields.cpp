#include "geometry/fixed_fields.h"

#include <cmath>
#include <cstdio>

namespace {

std::string fit(const std::string& text, int width) {
  if (int(text.size()) > width) return std::string(std::size_t(width), '*');
  return std::string(std::size_t(width - int(text.size())), ' ') + text;
}

}  // namespace

std::string field_f(double v, int width, int decimals) {
  if (!std::isfinite(v)) return std::string(std::size_t(width), '*');
  char t[64];
  std::snprintf(t, sizeof t, "%.*f", decimals, v);
  return fit(t, width);
}

std::string field_e(double v, int width, int decimals) {
  if (!std::isfinite(v)) return std::string(std::size_t(width), '*');
  const bool negative = v < 0;
  double a = std::fabs(v);
  int exponent = 0;
  long long digits = 0;
  const double scale = std::pow(10.0, decimals);
  if (a > 0) {
    exponent = int(std::floor(std::log10(a))) + 1;
    double m = a / std::pow(10.0, exponent);
    if (m < 0.1) m *= 10, --exponent;  // rounding of the logarithm
    if (m >= 1.0) m /= 10, ++exponent;
    digits = std::llround(m * scale);
    if (digits >= (long long)scale) digits = std::llround(scale / 10), ++exponent;
  }
  char t[64];
  std::snprintf(t, sizeof t, "%s.%0*lldE%c%02d", negative ? "-" : "0", decimals, digits,
                exponent < 0 ? '-' : '+', std::abs(exponent));
  return fit(t, width);
}

std::string field_i(long long v, int width) {
  char t[32];
  std::snprintf(t, sizeof t, "%lld", v);
  return fit(t, width);
}
