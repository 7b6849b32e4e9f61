#include <cmath>
#include <cstring>

#include "translate/iges_export.h"

namespace {

constexpr int kParamCols = 64;

std::string seq(char section, int n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%c%7d", section, n);
  return buf;
}

std::string pad(std::string s, std::size_t n) {
  s.resize(n, ' ');
  return s;
}

}  // namespace

bool iges_int_text(long long v, std::string& out) {
  if (v >= 100000001LL || v <= -100000001LL) return false;
  out = std::to_string(v);
  return true;
}

bool format_iges_real(double v, std::string& out) {
  if (!std::isfinite(v)) return false;
  const double a = std::fabs(v) + 0.00005;
  if (a > 100000000.0) return false;
  int int_cols = a < 10 ? 1 : 1 + int(std::floor(std::log10(a)));
  if (v < 0) ++int_cols;
  const double mag = std::fabs(v);
  const long f = long((mag - std::floor(mag)) * 10000.0);
  int decimals = 1;
  if (f != 0) {
    decimals = 4;
    for (long t = f; t % 10 == 0 && decimals > 1; t /= 10) --decimals;
  }
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.6f", v);
  std::string s = buf;
  const std::size_t dot = s.find('.');
  s.resize(std::min(s.size(), dot + 1 + std::size_t(decimals)));
  out = pad(s, std::size_t(int_cols + 1 + decimals));
  // A value whose integer part grew in the six-decimal text keeps it whole.
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return true;
}

std::string iges_global_text(const std::string& file_name, int metres, const int* date,
                             const int* time) {
  std::string name = file_name.substr(0, std::min<std::size_t>(24, file_name.size()));
  const std::size_t blank = name.find(' ');
  if (blank != std::string::npos) name.resize(blank);
  const std::string banner =
      "KESTROVA VER.5.5,KESTROVA IGES TRANSLATOR, TARVOLEN WORKS, INC.";
  char stamp[32];
  const int yy = date[2] >= 100 ? date[2] - 100 : date[2];
  std::snprintf(stamp, sizeof stamp, "%02d%02d%02d.%02d%02d%02d", yy % 100, date[1], date[0],
                time[0], time[1], time[2]);
  std::string g = "1H,,1H;,,";
  g += std::to_string(name.size()) + "H" + name + ",";
  g += std::to_string(banner.size()) + "H" + banner + ",";
  g += "6H980406,32,38,6,38,15,,1.0,";
  g += metres ? "6,1HM," : "2,2HMM,";
  g += "1,1.0,13H" + std::string(stamp) + ",0.01,100000.,,,6,0;";
  return g;
}

std::string format_p_line(int de, int seq_no, const std::string& text) {
  char tail[20];
  std::snprintf(tail, sizeof tail, " %7dP%7d", de, seq_no);
  return pad(text, kParamCols) + tail;
}

bool IgesFile::open(const char* path, const std::string& global) {
  out_ = std::fopen(path, "w");
  if (!out_) return false;
  if (std::fprintf(out_, "%s%s\n", pad("START IGES DATA FILE", 72).c_str(), seq('S', 1).c_str()) <
      0)
    return false;
  for (std::size_t at = 0; at < global.size(); at += 72)
    std::fprintf(out_, "%s%s\n", pad(global.substr(at, 72), 72).c_str(),
                 seq('G', ++global_lines_).c_str());
  return true;
}

void IgesFile::begin(int type) {
  buf_ = std::to_string(type) + ",";
  entity_lines_.clear();
  error_ = false;
}

void IgesFile::flush_line() {
  entity_lines_.push_back(buf_);
  buf_.clear();
}

namespace {

void put(std::string& buf, std::vector<std::string>& lines, bool& error, const std::string& text,
         char delim) {
  if (buf.size() >= 65) {
    error = true;
    return;
  }
  if (buf.size() + text.size() + 1 > std::size_t(kParamCols)) {
    lines.push_back(buf);
    buf.clear();
  }
  buf += text;
  buf += delim;
  if (delim == ';') {
    lines.push_back(buf);
    buf.clear();
  }
}

}  // namespace

void IgesFile::add_int(long long v, bool last) {
  std::string t;
  if (!iges_int_text(v, t)) {
    error_ = true;
    return;
  }
  put(buf_, entity_lines_, error_, t, last ? ';' : ',');
}

void IgesFile::add_real(double v) {
  std::string t;
  if (!format_iges_real(v, t)) {
    error_ = true;
    return;
  }
  put(buf_, entity_lines_, error_, t, ',');
}

int IgesFile::finish(int type, int sub, int use, int colour, int form) {
  add_int(0);
  add_int(0, true);
  if (error_) return 0;
  const int de = de_lines_ + 1;
  const int first = p_lines_ + 1;
  for (const std::string& line : entity_lines_) psect_ += format_p_line(de, ++p_lines_, line) + "\n";
  const int count = p_lines_ - first + 1;
  char status[16];
  std::snprintf(status, sizeof status, "00%02d%02d00", sub >= 1 && sub <= 3 ? sub : 0,
                use >= 1 && use <= 6 ? use : 0);
  std::fprintf(out_, "%8d%8d%8d%8d%8d%8d%8d%8d%8s%s\n", type, first, 0, 1, 0, 0, 0, 0, status,
               seq('D', ++de_lines_).c_str());
  std::fprintf(out_, "%8d%8d%8d%8d%8d%16s%8s%8d%s\n", type, 0, colour, count, form, "", "", 0,
               seq('D', ++de_lines_).c_str());
  ++entity_count_;
  return de;
}

bool IgesFile::close() {
  if (!out_) return false;
  std::fputs(psect_.c_str(), out_);
  char t[96];
  std::snprintf(t, sizeof t, "S%7dG%7dD%7dP%7d%40sT%7d", 1, global_lines_, de_lines_, p_lines_, "",
                1);
  std::fprintf(out_, "%s\n", t);
  const bool ok = !std::ferror(out_);
  const bool closed = std::fclose(out_) == 0;
  out_ = nullptr;
  psect_.clear();
  return ok && closed;
}
