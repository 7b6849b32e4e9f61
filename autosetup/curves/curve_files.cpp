// Reading and writing the curve editor's files.
#include "autosetup/curves/curve_files.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "autosetup/curves/curve_canvas.h"
#include "autosetup/curves/curve_clipboard.h"
#include "autosetup/curves/curve_data.h"
#include "autosetup/curves/curve_dialog.h"
#include "autosetup/curves/curve_formula.h"
#include "autosetup/curves/curve_input.h"
#include "autosetup/curves/curve_operation.h"

namespace {

const char* const RULER = "$---+----1----+----2----+----3----+----4----+----5----+----6----+----7----+----8";

// One line into buf (size bytes with the zero), the newline dropped; the
// rest of an overlong line is dropped too. false at the end of the file
// when nothing was read.
bool read_line(std::FILE* f, char* buf, int size) {
  int n = 0, c;
  bool any = false;
  while ((c = std::fgetc(f)) != EOF) {
    any = true;
    if (c == '\n') break;
    if (n < size - 1) buf[n++] = static_cast<char>(c);
  }
  buf[n] = 0;
  if (n > 0 && buf[n - 1] == '\r') buf[n - 1] = 0;
  return any;
}

bool parse_point(const char* line, CePoint2d& p) {
  const char* format = std::strchr(line, ',') ? "%lf,%lf" : "%lf%lf";
  return std::sscanf(line, format, &p.x, &p.y) == 2;
}

// Fractions (every x at most 1.5 and y at most 2) become percent.
void fractions_to_percent(CePtrList& points) {
  for (CePtrNode* n = points.head(); n; n = n->next) {
    const auto* p = static_cast<CePoint2d*>(n->data);
    if (p->x > 1.5 || p->y > 2) return;
  }
  for (CePtrNode* n = points.head(); n; n = n->next) {
    auto* p = static_cast<CePoint2d*>(n->data);
    p->x *= 100;
    p->y *= 100;
  }
}

int leading_int(const char* s) {
  while (*s == ' ' || *s == '\t') ++s;
  return std::atoi(s);
}

int read_fldcurves(std::FILE* f, CePtrList& points) {
  char line[256];
  bool started = false, true_strain = false, counting = false;
  int n = 0;
  while (read_line(f, line, sizeof line)) {
    if (!started) {
      if (!std::strstr(line, "FLDDATA_TYPE")) continue;
      started = true;
    }
    if (!counting) {
      if (std::strstr(line, "true"))
        true_strain = true;
      else if (std::strstr(line, "engineering"))
        true_strain = false;
      if (std::strstr(line, "RISK_CRACK")) counting = true;
      continue;
    }
    n = leading_int(line);
    if (n != 0) break;
  }
  for (int i = 0; i < n && read_line(f, line, sizeof line); ++i) {
    CePoint2d p;
    if (parse_point(line, p)) points.add_tail(new CePoint2d(p));
  }
  if (n > 0) {
    true_strain_mode = true_strain ? 1 : 0;
    if (!true_strain) fractions_to_percent(points);
  }
  return points.count();
}

int read_diagram(std::FILE* f, CePtrList& points) {
  char line[256];
  int type = 1;
  while (read_line(f, line, sizeof line)) {
    if (std::strstr(line, "$FORM LIMIT DIAGRAM")) {
      if (const char* t = std::strstr(line, "TYPE:")) type = leading_int(t + 5);
      continue;
    }
    CePoint2d p;
    if (parse_point(line, p)) points.add_tail(new CePoint2d(p));
  }
  if (type == 0) {
    true_strain_mode = 1;
  } else {
    true_strain_mode = 0;
    fractions_to_percent(points);
  }
  return points.count();
}

double written_value(double v, int kind) {
  if (kind != CURVE_FLC) return v;
  return true_strain_mode == 1 ? std::exp(v) - 1 : v * 0.01;
}

}  // namespace

const char* curve_kind_tag(int kind) {
  switch (kind) {
    case CURVE_TIME: return "TIME_CURVE";
    case CURVE_FLC: return "FLC_CURVE";
    case CURVE_SSC: return "SSC_CURVE";
    case CURVE_TEMPERATURE: return "TEMPERATURE_CURVE";
    default: return "GENERAL_CURVE";
  }
}

int path_ends_with(const char* text, const char* ext) {
  const size_t n = std::strlen(text), m = std::strlen(ext);
  if (n < m) return 0;
  for (size_t i = 0; i < m; ++i)
    if (std::tolower(static_cast<unsigned char>(text[n - m + i])) != std::tolower(static_cast<unsigned char>(ext[i])))
      return 0;
  return 1;
}

int write_curve_file(const char* path, const CePtrList& points, int kind) {
  if (points.count() == 0) return 0;
  std::FILE* f = std::fopen(path, "w");
  if (!f) return -1;
  const bool csv = path_ends_with(path, ".csv");
  if (!csv) {
    std::fprintf(f, "%5d\n", 1);
    std::fprintf(f, "    %d '%s' '%s'\n", points.count(), "Unnamed", curve_kind_tag(kind));
  }
  for (CePtrNode* n = points.head(); n; n = n->next) {
    const auto* p = static_cast<const CePoint2d*>(n->data);
    const double x = written_value(p->x, kind), y = written_value(p->y, kind);
    if (csv)
      std::fprintf(f, "%lf,%lf\n", x, y);
    else
      std::fprintf(f, "%14.5E%14.5E\n", x, y);
  }
  const bool failed = std::ferror(f) != 0;
  return std::fclose(f) != 0 || failed ? -1 : 1;
}

int read_curve_file(const char* path, CePtrList& points) {
  std::FILE* f = std::fopen(path, "r");
  if (!f) return -1;
  free_curve_points(points);
  char line[1024];
  int p = 0, q = 0;
  while (read_line(f, line, sizeof line)) {
    if (std::strstr(line, RULER)) continue;
    if (std::strstr(line, "*END")) break;
    if (std::strchr(line, '$') || std::strchr(line, '*')) {
      free_curve_points(points);
      p = q = 0;
      continue;
    }
    CePoint2d pt;
    if (parse_point(line, pt)) {
      points.add_tail(new CePoint2d(pt));
      ++p;
      q = 0;
    } else {
      ++q;
    }
    if (p > 0 && q > 0) break;
  }
  std::fclose(f);
  if (points.count() > CURVE_FILE_MAX_POINTS) {
    free_curve_points(points);
    return -2;
  }
  return points.count();
}

int read_flc_file(const char* path, CePtrList& points) {
  std::FILE* f = std::fopen(path, "r");
  if (!f) return -1;
  char line[256];
  bool fldcurves = false;
  while (!fldcurves && read_line(f, line, sizeof line))
    if (std::strstr(line, "FLDCURVES")) fldcurves = true;
  std::rewind(f);
  free_curve_points(points);
  const int n = fldcurves ? read_fldcurves(f, points) : read_diagram(f, points);
  std::fclose(f);
  return n;
}

void import_curve_path(CgCrvDlg& d, const char* path) {
  d.import_path = path;
  if (d.canvas) {
    CePtrList& pts = d.canvas->points;
    if (d.kind == CURVE_FLC) {
      if (read_flc_file(path, pts) >= 0) fit_view(*d.canvas);
    } else {
      const int r = read_curve_file(path, pts);
      if (r == -2)
        show_message_box("Too many points.", nullptr, MB_SET_OK, MB_OK);
      else if (r >= 0)
        fit_view(*d.canvas);
    }
    clear_curve_undo(*d.canvas);
  }
  if (d.operation) update_wnd_controls(*d.operation);
  dispatch_wnd_cmd(d.input, "IDC_INPUT_REFRESH_", 0);
  dispatch_wnd_cmd(d.clipboard, "IDC_LIB_RERRESH_", 0);
  dispatch_wnd_cmd(d.formula, "IDC_CNV_STRAIN_", 0);
  update_wnd_controls(d);
}

void export_curve_path(CgCrvDlg& d, const char* chosen) {
  std::string path = chosen;
  if (!path_ends_with(path.c_str(), ".csv")) {
    const char* ext = d.kind == CURVE_FLC ? ".fld" : ".cur";
    if (!path_ends_with(path.c_str(), ext)) path += ext;
  }
  d.export_path = path.c_str();
  if (!d.canvas) return;
  if (write_curve_file(path.c_str(), d.canvas->points, d.kind) < 0) {
    const std::string text = "The curve could not be written to " + path + ".";
    show_message_box(text.c_str(), nullptr, MB_SET_OK, MB_OK);
  }
}

void import_curve_from_dialog(CgCrvDlg& d) {
  const char* filter = d.kind == CURVE_FLC ? "Curve (*.fld)|Curve (*.cur)|Curve (*.csv)|All files (*.*)"
                                           : "Curve (*.cur)|Curve (*.csv)|All files (*.*)";
  CeString path;
  show_owner_dialog(d, 0);
  const int chosen = choose_setup_file(1, path, filter);
  show_owner_dialog(d, 1);
  if (chosen) import_curve_path(d, path.c_str());
}

void export_curve_from_dialog(CgCrvDlg& d) {
  const char* filter = d.kind == CURVE_FLC ? "Curve (*.fld)|Curve (*.cur) |Curve (*.csv)" : "Curve (*.cur)|Curve (*.csv)";
  CeString path;
  show_owner_dialog(d, 0);
  const int chosen = choose_setup_file(2, path, filter);
  show_owner_dialog(d, 1);
  if (chosen) export_curve_path(d, path.c_str());
}
