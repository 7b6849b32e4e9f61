// The VDA-FS writer (VDA-FS 2.0): the driver with the header and end
// records, and the points and curves of the line table.
#include "translate/vda_export.h"

#include <cmath>
#include <cstdarg>
#include <cstring>
#include <string>

#include "base/messages.h"
#include "base/questions.h"
#include "graphics/date_stamps.h"
#include "model/dbfile.h"
#include "model/store.h"
#include "translate/export_format.h"
#include "translate/fe_translators.h"

int vda_active_parts_only = 0;

void vda_line(std::FILE* f, int& line_count, const std::string& text) {
  std::fprintf(f, "%-71.71s %08d\n", text.c_str(), 10 * line_count);
  ++line_count;
}

std::string vda_fmt(const char* format, ...) {
  char buffer[160];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  return buffer;
}

std::string vda_real(double v, int width, int decimals) { return c_e3(v, width, decimals, true); }

void vda_value_lines(std::FILE* f, int& line_count, const std::vector<double>& values,
                     const std::string& first_lead) {
  std::string text = first_lead;
  int in_line = 0;
  for (double v : values) {
    text += vda_real(v, 18, 9) + ",";
    if (++in_line == 3) {
      vda_line(f, line_count, text);
      text = std::string(12, ' ');
      in_line = 0;
    }
  }
  if (in_line > 0) vda_line(f, line_count, text);
}

namespace {

double distance(const VdaPoint& a, const VdaPoint& b) {
  return std::sqrt((b[0] - a[0]) * (b[0] - a[0]) + (b[1] - a[1]) * (b[1] - a[1]) + (b[2] - a[2]) * (b[2] - a[2]));
}

}  // namespace

std::vector<VdaPoint> vda_distinct_points(const std::vector<VdaPoint>& points) {
  std::vector<VdaPoint> kept;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (i > 0 && distance(points[i - 1], points[i]) < 1e-9) continue;
    kept.push_back(points[i]);
  }
  return kept;
}

double vda_write_polyline_curve(std::FILE* f, int& line_count, int number, const std::vector<VdaPoint>& pts) {
  const int segments = int(pts.size()) - 1;
  std::vector<double> t(pts.size(), 0.0);
  for (std::size_t j = 1; j < pts.size(); ++j) t[j] = t[j - 1] + distance(pts[j - 1], pts[j]);
  vda_line(f, line_count, vda_fmt("CUR%-7d = CURVE/  %5d,", number, segments));
  vda_value_lines(f, line_count, t);
  for (int j = 0; j < segments; ++j) {
    const VdaPoint &a = pts[std::size_t(j)], &b = pts[std::size_t(j) + 1];
    vda_line(f, line_count,
             vda_fmt("    %4d,   ", 2) + vda_real(a[0], 18, 9) + "," + vda_real(b[0] - a[0], 18, 9) + "," +
                 vda_real(a[1], 18, 9) + ",");
    const bool last = j + 1 == segments;
    vda_line(f, line_count,
             std::string(12, ' ') + vda_real(b[1] - a[1], 18, 9) + "," + vda_real(a[2], 18, 9) + "," +
                 vda_real(b[2] - a[2], 18, 9) + (last ? "" : ","));
  }
  return t.back();
}

int write_vda_points_curves(const char* name, int& curve_count, int& vda_line_count) {
  if (NLINE > LINECAP || NLPT > LPTCAP) {
    print_msg(100239, "");
    return -1;
  }
  std::FILE* f = std::fopen(name, "a");
  if (!f) {
    print_msg(100178, name);
    return -1;
  }
  int points = 0, curves = 0, last = 0;
  for (int i = 1; i <= NLINE; ++i) {
    const int first = last + 1;
    last = IDIV1000(LINEPK[i]);
    const int part = IMOD1000(LINEPK[i]);
    if (part == 0) continue;
    if (part < 0 || last < first) {
      std::fclose(f);
      return -1;
    }
    if (vda_active_parts_only == 1 && PARTON[part] <= 0) continue;
    if (last == first) {
      const float* q = LINEXYZ[first];
      vda_line(f, vda_line_count,
               vda_fmt("P%-6d    = POINT/", ++points) + vda_real(q[0], 16, 7) + "," + vda_real(q[1], 16, 7) + "," +
                   vda_real(q[2], 16, 7));
      continue;
    }
    std::vector<VdaPoint> pts;
    for (int k = first; k <= last; ++k) pts.push_back({LINEXYZ[k][0], LINEXYZ[k][1], LINEXYZ[k][2]});
    pts = vda_distinct_points(pts);
    if (pts.size() < 2) continue;
    vda_write_polyline_curve(f, vda_line_count, ++curves, pts);
  }
  if (std::fclose(f) != 0) {
    print_msg(100173, "");
    return -1;
  }
  print_msg(100242, std::to_string(points).c_str());
  print_msg(100243, std::to_string(curves).c_str());
  curve_count = curves;
  return 1;
}

int write_vda_file() {
  int answer = 2;
  char text[8] = "       ";
  const int number = 104121, length = 7;
  ask_yes_no_msg_f(number, answer, text, length);
  vda_active_parts_only = answer == 1 ? 1 : 2;
  print_msg(100223, "");
  const std::string name(FILEPATH, strnlen(FILEPATH, sizeof FILEPATH));
  std::FILE* f = std::fopen(name.c_str(), "w");
  if (!f) {
    print_msg(100178, name.c_str());
    return -1;
  }
  int today[3], now[3];
  get_today(today);
  get_time_of_day(now);
  const std::string stars(71, '*');
  const std::string header[] = {
      "VDA00001 = HEADER  / 20  ",
      stars,
      "VDAFS VERSION       : 2.0",
      "------------------ SENDER ---------------------------------------------",
      "GESELLSCHAFT       :",
      "NAME DES SENDERS   :",
      "TELEFON            :",
      "ANSCHRIFT          :",
      "SENDESYSTEM        :",
      "DATUM DER SENDUNG  :",
      "NAME DER DATEI     :",
      "------------------ GEGENSTAND -----------------------------------------",
      "NAME DES PROJEKTS  :",
      "GEGENSTANDSCODE    :",
      "VERSION            :",
      "VERTRAULICHKEIT    :",
      "GUELTIGKEITSDATUM  :",
      "------------------ EMPFAENGER -----------------------------------------",
      "GESELLSCHAFT       :",
      "NAME EMPFAENGER    :",
      stars,
      "$$" + std::string(69, '*'),
      "$$",
      "$$" + std::string(11, ' ') + "KESTROVA 5.6" + std::string(4, ' ') +
          vda_fmt("%02d/%02d/%02d %02d:%02d:%02d", today[1], today[0], (today[2] + 1900 - 2000) % 100, now[0],
              now[1], now[2]),
      "$$",
      "$$ WRITTEN BY THE KESTROVA SHEET METAL FORMING PRE- AND POST-PROCESSOR",
      "$$",
      "$$" + std::string(69, '*'),
  };
  int line_count = 1;
  for (const std::string& h : header) vda_line(f, line_count, h);
  if (std::fclose(f) != 0) {
    print_msg(100227, name.c_str());
    return -1;
  }
  int curve_count = 0;
  if (write_vda_points_curves(name.c_str(), curve_count, line_count) == -1) return -1;
  if (write_vda_surfaces(name.c_str(), curve_count, line_count) == -1) return -1;
  f = std::fopen(name.c_str(), "a");
  if (!f) {
    print_msg(100178, name.c_str());
    return -1;
  }
  vda_line(f, line_count, "VDA00001 = END  ");
  if (std::fclose(f) != 0) {
    print_msg(100173, "");
    return -1;
  }
  print_msg(100229, "");
  return 1;
}
