// The new-curve dialog (number, name and points of a curve added to the
// load-curve store) and the table of the d3plot output-interval curve
// (output times placed by time or by tool displacement).
#include "app/utilities/load_curve_dialogs.h"

#include <FL/Fl_Button.H>
#include <FL/Fl_Input.H>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "analysis/curves/interval_curve.h"
#include "analysis/curves/load_curve_store.h"
#include "app/utilities/cell_table.h"
#include "app/utilities/layout_dialog.h"
#include "base/busy.h"
#include "base/messages.h"
#include "base/picks.h"
#include "base/questions.h"
#include "post/xy_plots.h"

namespace {

LayoutDialog* g_dialog = nullptr;
CellTable* g_table = nullptr;

// The dialog and its table as the module's open dialog while in scope.
struct OpenDialog {
  LayoutDialog d;
  CellTable* table = nullptr;
  OpenDialog(const char* name, int x, int y, int columns, int width, const char* const* titles) : d(name) {
    if (!d.win) return;
    d.win->begin();
    table = new CellTable(x, y, 186, 240);
    d.win->end();
    table->add_columns(columns);
    for (int c = 0; c < columns; ++c) {
      table->set_column_width(c, width);
      table->set_column_title(c, titles[c]);
    }
    table->set_editable(1);
    g_dialog = &d, g_table = table;
  }
  ~OpenDialog() { g_dialog = nullptr, g_table = nullptr; }
};

bool blank(const char* text) {
  for (; text && *text; ++text)
    if (*text != ' ' && *text != '\t' && *text != '\r' && *text != '\n') return false;
  return true;
}

// The number of a cell; false for an empty or non-numeric text.
bool cell_number(const CellTable* t, int row, int col, double& value) {
  const char* text = t->cell_text(row, col);
  if (!text || blank(text)) return false;
  char* end = nullptr;
  value = std::strtod(text, &end);
  while (end && (*end == ' ' || *end == '\t')) ++end;
  return end && end != text && *end == 0;
}

void set_cell(CellTable* t, int row, int col, const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  t->set_cell_text(row, col, text);
}

// The checks of the new-curve dialog's number field: the number, or 0
// after the message that refuses the text.
int typed_curve_number(const char* text) {
  if (!text || !*text) {
    ring_bell();
    print_msg(101031, "");
    return 0;
  }
  for (const char* c = text; *c; ++c)
    if (!(*c >= '0' && *c <= '9') && *c != ' ' && *c != '-') {
      print_msg(101250, "");
      return 0;
    }
  int number = 0;
  if (std::sscanf(text, "%d", &number) != 1) {
    print_msg(101250, "");
    return 0;
  }
  if (number < 1) {
    ring_bell();
    print_msg(101799, "");
    return 0;
  }
  if (find_load_curve(number) != 0) {
    ring_bell();
    print_msg(101035, std::to_string(number).c_str());
    return 0;
  }
  return number;
}

// The typed name blank padded to 8 characters; false after the message
// that refuses it.
bool typed_curve_name(const char* text, char* name) {
  if (!text || blank(text)) {
    ring_bell();
    print_msg(103986, "");
    return false;
  }
  std::memset(name, ' ', 8);
  for (int i = 0; i < 8 && text[i]; ++i) name[i] = text[i];
  for (int p = 1; p <= NCURVE && p <= CURVE_MAX; ++p)
    if (std::memcmp(CURVENAME[p], name, 8) == 0) {
      ring_bell();
      print_msg(103987, "");
      return false;
    }
  return true;
}

// The points of the table's rows: empty rows are skipped, as is a row
// whose X does not lie above the last point taken (message 100985 with the
// row counted from the title row as 1). False after message 100984 when
// the rows hold more points than a curve keeps.
bool typed_points(const CellTable* t, std::vector<float>& x, std::vector<float>& y) {
  x.clear(), y.clear();
  for (int row = 1; row < t->row_count(); ++row) {
    const char* tx = t->cell_text(row, 0);
    const char* ty = t->cell_text(row, 1);
    if (!tx || !ty || !*tx || !*ty) continue;
    double vx = 0, vy = 0;
    const bool numbers = cell_number(t, row, 0, vx) && cell_number(t, row, 1, vy);
    if (numbers && x.size() >= std::size_t(CURVEPT_USE)) {
      ring_bell();
      print_msg(100984, "");
      return false;
    }
    if (!numbers || (!x.empty() && !(float(vx) > x.back()))) {
      char text[96];
      std::snprintf(text, sizeof text, "%d,%f,%f", row + 1, numbers ? vx : 0.0, numbers ? vy : 0.0);
      print_msg(100985, text);
      continue;
    }
    x.push_back(float(vx)), y.push_back(float(vy));
  }
  return true;
}

// The first curve of the graph takes the points; its range follows them
// and the graph is drawn again.
void show_points(XYGraph* graph, int n, const float* x, const float* y) {
  XYCurve& c = *graph->curves.front();
  c.x.assign(x, x + n), c.y.assign(y, y + n);
  refresh_plot_curve();
}

// The values of the table's data rows (a cell that is no number counts 0).
void table_points(const CellTable* t, std::vector<float>& x, std::vector<float>& y) {
  x.clear(), y.clear();
  for (int row = 1; row < t->row_count(); ++row) {
    double vx = 0, vy = 0;
    if (!cell_number(t, row, 0, vx)) vx = 0;
    if (!cell_number(t, row, 1, vy)) vy = 0;
    x.push_back(float(vx)), y.push_back(float(vy));
  }
}

void fill_rows(CellTable* t, int n, const float* x, const float* y) {
  while (t->row_count() > 1) t->delete_row(t->row_count() - 1);
  for (int k = 0; k < n; ++k) {
    const int row = t->append_row();
    if (row < 1) return;
    set_cell(t, row, 0, "%g", x[k]);
    set_cell(t, row, 1, "%g", y[k]);
  }
}

constexpr const char* CSV_FILTER = "Excel file(*.csv)";

// Reads the points of a file of "x,y" lines; false, after its message,
// when the file is missing, a line holds no two numbers or the file holds
// more points than a curve keeps. Blank lines are passed over.
bool read_point_file(const char* path, std::vector<float>& x, std::vector<float>& y) {
  std::FILE* f = std::fopen(path, "r");
  if (!f) {
    print_msg(100131, path);
    return false;
  }
  x.clear(), y.clear();
  char line[1026];
  bool ok = true;
  while (ok && std::fgets(line, sizeof line, f)) {
    if (blank(line)) continue;
    float vx = 0, vy = 0;
    if (std::sscanf(line, "%f,%f", &vx, &vy) != 2) {
      print_msg(103688, "");
      ok = false;
    } else if (x.size() >= std::size_t(CURVEPT_USE)) {
      ring_bell();
      print_msg(100449, "");
      ok = false;
    } else {
      x.push_back(vx), y.push_back(vy);
    }
  }
  std::fclose(f);
  return ok;
}

}  // namespace

void pick_view_rectangle(int& x, int& y, int& width, int& height) {
  print_msg(101100, "");
  print_msg(102503, "");
  set_cross_cursor();
  // The rubber band waits for the press in the view that starts it.
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  pick_screen_line_or_rect(1, x1, y1, x2, y2);
  set_default_cursor();
  x = std::min(x1, x2), y = std::min(y1, y2);
  width = std::abs(x2 - x1) + 1, height = std::abs(y2 - y1) + 1;
}

Fl_Window* load_curve_dialog_window() { return g_dialog ? g_dialog->win : nullptr; }
Fl_Widget* load_curve_dialog_control(const char* id) { return g_dialog ? g_dialog->get(id) : nullptr; }
CellTable* load_curve_dialog_table() { return g_table; }

namespace frame {

void ask_new_curve(char* name, int& number, int& npt, int& result) {
  result = -1;
  npt = 0;
  if (g_dialog || NCURVE >= CURVE_MAX) return;
  const char* const titles[] = {"X", "Y"};
  OpenDialog open("uti_loadcurve_createcurve.dlg", 5, 63, 2, 90, titles);
  LayoutDialog& d = open.d;
  auto* number_field = d.as<Fl_Input>("ID_INPUT1");
  auto* name_field = d.as<Fl_Input>("ID_INPUT2");
  Fl_Widget *add = d.get("ID_BUTTON1"), *ok = d.get("ID_OK"), *cancel = d.get("ID_CANCEL");
  if (!open.table || !number_field || !name_field || !add || !ok || !cancel) return;
  // A curve needs two points: two empty rows to start with.
  open.table->append_row();
  open.table->append_row();
  number_field->value(std::to_string(number).c_str());
  for (;;) {
    Fl_Widget* w = d.next();
    if (!w || w == cancel) return;  // the close box cancels too
    if (w == add) {
      open.table->append_row();
      continue;
    }
    if (w != ok) continue;
    const int typed = typed_curve_number(number_field->value());
    if (typed == 0) continue;
    number = typed;
    char typed_name[8];
    if (!typed_curve_name(name_field->value(), typed_name)) continue;
    std::vector<float> x, y;
    if (!typed_points(open.table, x, y)) continue;
    const int slot = NCURVE + 1;
    for (std::size_t k = 0; k < x.size(); ++k) CURVEXY[slot][k][0] = x[k], CURVEXY[slot][k][1] = y[k];
    std::memcpy(name, typed_name, 8);
    npt = int(x.size());
    result = 1;
    return;
  }
}

void edit_curve_points(int& count, float* x, float* y, const char* name, const int& name_length) {
  XYGraph* graph = xy_graph_current();
  if (!graph || graph->curves.empty()) {
    print_msg(100439, "");
    return;
  }
  if (g_dialog) return;
  const int points = std::clamp(count, 0, CURVEPT_MAX);
  const char* const titles[] = {"X", "Y"};
  {
    OpenDialog open("uti_loadcurve_editcurve.dlg", 5, 40, 2, 90, titles);
    LayoutDialog& d = open.d;
    CellTable* t = open.table;
    Fl_Widget *label = d.get("ID_LABEL1"), *add = d.get("ID_ADD"), *remove = d.get("ID_DELETE"),
              *import = d.get("ID_BT_IMPORT"), *export_ = d.get("ID_BT_EXPORT"), *plot = d.get("ID_PLOT"),
              *ok = d.get("ID_OK"), *cancel = d.get("ID_CANCEL");
    if (!t || !label || !add || !remove || !import || !export_ || !plot || !ok || !cancel) return;
    std::string shown(name ? name : "", name ? std::size_t(std::max(name_length, 0)) : 0);
    shown = shown.substr(0, std::min(shown.size(), std::strlen(shown.c_str())));
    shown.erase(shown.find_last_not_of(' ') + 1);
    label->copy_label(shown.c_str());
    fill_rows(t, points, x, y);
    std::vector<float> tx, ty;
    for (;;) {
      Fl_Widget* w = d.next();
      if (!w || w == cancel) break;  // the close box cancels too
      const int n = t->row_count() - 1;
      const int chosen = t->selected_row() >= 1 && t->selected_row() <= n ? t->selected_row() : n;
      if (w == add) {
        // Pair 500 stays free: a curve keeps at most 499 points.
        if (n >= CURVEPT_USE) {
          ring_bell();
          print_msg(100449, "");
        } else if (n < 1) {
          t->append_row();
        } else {
          t->insert_row_after(chosen);
        }
      } else if (w == remove) {
        if (n < 3) {
          ring_bell();
          print_msg(100447, "");
        } else {
          t->delete_row(chosen);
        }
      } else if (w == import) {
        char path[1024] = "", folder[1024] = "";
        const int r = choose_file_dialog("Import Curve Points", path, folder, CSV_FILTER, 3);
        if ((r != 1 && r != 2) || !path[0]) continue;
        if (!read_point_file(path, tx, ty) || tx.size() < 2) continue;
        fill_rows(t, int(tx.size()), tx.data(), ty.data());
        show_points(graph, int(tx.size()), tx.data(), ty.data());
      } else if (w == export_) {
        char path[1024] = "", folder[1024] = "";
        int r = 2;
        while (r == 2) r = choose_file_dialog("Export Curve Points", path, folder, CSV_FILTER, 4);
        if (r != 1 || !path[0]) continue;
        table_points(t, tx, ty);
        std::FILE* f = std::fopen(path, "w");
        bool written = f != nullptr;
        for (std::size_t k = 0; f && k < tx.size(); ++k) written = std::fprintf(f, "%g,%g\n", tx[k], ty[k]) > 0 && written;
        if (f && std::fclose(f) != 0) written = false;
        if (!written) print_msg(100503, path);
      } else if (w == plot) {
        table_points(t, tx, ty);
        show_points(graph, int(tx.size()), tx.data(), ty.data());
      } else if (w == ok) {
        table_points(t, tx, ty);
        count = int(tx.size());
        std::copy(tx.begin(), tx.end(), x);
        std::copy(ty.begin(), ty.end(), y);
        break;
      }
    }
  }
  show_points(graph, std::clamp(count, 0, CURVEPT_MAX), x, y);
}

int interval_table_dialog(const double* table, const int& n, double* rows, const int& d) {
  if (g_dialog || n < 1 || d < 1) return -1;
  std::vector<VelocityPoint> velocity(static_cast<std::size_t>(n));
  for (int k = 0; k < n; ++k) velocity[std::size_t(k)] = {table[3 * k], table[3 * k + 1], table[3 * k + 2]};
  std::vector<IntervalRow> r(static_cast<std::size_t>(d));
  for (int k = 0; k < d; ++k) r[std::size_t(k)] = {rows[3 * k], rows[3 * k + 1], rows[3 * k + 2]};
  const double total = velocity.back().s;

  const char* const titles[] = {"Time", "Interval", "Dis."};
  OpenDialog open("d3plotcurve_modify.dlg", 5, 70, 3, 55, titles);
  LayoutDialog& dlg = open.d;
  auto* by_displacement = dlg.as<Fl_Button>("ID_DISPLACE");
  auto* from_start = dlg.as<Fl_Button>("ID_FROM");
  Fl_Widget *apply = dlg.get("ID_APPLY"), *ok = dlg.get("ID_OK"), *cancel = dlg.get("ID_CANCEL");
  CellTable* t = open.table;
  if (!t || !by_displacement || !from_start || !apply || !ok || !cancel) return -1;
  by_displacement->value(1);
  from_start->value(1);
  for (int k = 0; k < d; ++k) {
    const int row = t->append_row();
    set_cell(t, row, 0, "%g", r[std::size_t(k)].t);
    set_cell(t, row, 1, "%g", r[std::size_t(k)].dt);
    set_cell(t, row, 2, "%g", r[std::size_t(k)].s);
  }
  // Rows 1 and d are fixed; the inner rows take distances or times.
  auto set_active = [&] {
    const bool by_distance = by_displacement->value() != 0;
    for (int row = 1; row <= d; ++row) {
      const bool inner = row > 1 && row < d;
      t->set_cell_active(row, 0, inner && !by_distance);
      t->set_cell_active(row, 1, 0);
      t->set_cell_active(row, 2, inner && by_distance);
    }
  };
  auto show_distance = [&](int row, double s) {
    set_cell(t, row, 2, "%f", from_start->value() ? s : total - s);
  };
  auto show_rows = [&] {
    for (int k = 0; k < d; ++k) {
      set_cell(t, k + 1, 0, "%f", r[std::size_t(k)].t);
      set_cell(t, k + 1, 1, "%f", r[std::size_t(k)].dt);
      show_distance(k + 1, r[std::size_t(k)].s);
    }
  };
  // The rows as typed, checked; false after the message of the first fault.
  auto read_rows = [&](std::vector<IntervalRow>& typed) {
    typed = r;
    for (int row = 2; row < d; ++row) {
      double v[3] = {0, 0, 0};
      for (int c = 0; c < 3; ++c)
        if (cell_number(t, row, c, v[c])) v[c] = float(v[c]);
      typed[std::size_t(row - 1)] = {v[0], v[1], from_start->value() ? v[2] : total - v[2]};
    }
    if (std::fabs(typed[0].t) >= 1e-6) return print_msg(104303, ""), false;
    if (std::fabs(typed[0].s) >= 1e-6) return print_msg(104307, ""), false;
    for (std::size_t k = 1; k < typed.size(); ++k) {
      if (typed[k].t < typed[k - 1].t) return print_msg(104308, ""), false;
      if (typed[k].t < 0) return print_msg(104309, ""), false;
      if (typed[k].s < typed[k - 1].s) return print_msg(104310, ""), false;
    }
    return true;
  };
  set_active();
  for (;;) {
    Fl_Widget* w = dlg.next();
    if (!w || w == cancel) return -1;
    if (w == by_displacement) {
      set_active();
    } else if (w == from_start) {
      // The distances turn between "from the start" and "to the end".
      for (int row = 1; row <= d; ++row) {
        double v = 0;
        if (cell_number(t, row, 2, v)) set_cell(t, row, 2, "%f", total - v);
      }
      set_cell(t, from_start->value() ? 1 : d, 2, "%f", 0.0);
    } else if (w == apply || w == ok) {
      std::vector<IntervalRow> typed;
      if (!read_rows(typed)) continue;
      if (by_displacement->value()) {
        times_from_displacements(velocity, typed);
        if (w == apply) displacements_from_times(velocity, typed);
      } else {
        displacements_from_times(velocity, typed);
      }
      r = typed;
      if (w == apply) {
        show_rows();
        continue;
      }
      for (int k = 0; k < d; ++k)
        rows[3 * k] = r[std::size_t(k)].t, rows[3 * k + 1] = r[std::size_t(k)].dt, rows[3 * k + 2] = r[std::size_t(k)].s;
      return 1;
    }
  }
}

}  // namespace frame
