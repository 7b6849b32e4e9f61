#include "analysis/curves/load_curve_command.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "analysis/curves/interval_curve.h"
#include "analysis/curves/load_curve_files.h"
#include "analysis/standins_frame.h"
#include "base/menus.h"
#include "base/messages.h"
#include "base/questions.h"
#include "geometry/line_tools.h"
#include "edit/kernel_neighbours.h"
#include "graphics/primitives.h"
#include "model/picking.h"
#include "model/store.h"
#include "post/xy_plots.h"

namespace {

std::string curve_name(int p) { return std::string(CURVENAME[p], 8); }

// The store positions the list dialog selected (ascending) and whether all
// were.
std::vector<int> select_curves(int mode, int multiple, bool& all) {
  int count = 0;
  int flags[CURVE_MAX] = {};
  select_load_curves(count, flags, mode, multiple);
  std::vector<int> out;
  for (int p = 1; p <= NCURVE; ++p)
    if (flags[p - 1]) out.push_back(p);
  all = !out.empty() && int(out.size()) == NCURVE;
  return out;
}

void delete_curves() {
  for (;;) {
    bool all = false;
    const std::vector<int> picked = select_curves(0, 1, all);
    if (picked.empty()) {
      print_msg(101767, "");
      return;
    }
    if (all) {
      ring_bell();
      if (ask_yes_no_abort_msg(104177, "Delete all load curves?") == 1) {
        remove_all_load_curves();
        print_msg(101765, "");
        return;
      }
      print_msg(101766, "");
      continue;
    }
    for (auto it = picked.rbegin(); it != picked.rend(); ++it) {
      ring_bell();
      if (ask_yes_no_abort_msg(104178, curve_name(*it).c_str()) == 1) remove_load_curve(*it);
    }
    return;
  }
}

void renumber_curve(int p) {
  int number = CURVEID[p];
  for (;;) {
    if (ask_one_int("Renumber Load Curve", "NUMBER", number) != 1) return;
    const int other = find_load_curve(number);
    if (other > 0 && other != p) {
      ring_bell();
      print_msg(101769, "");
      continue;
    }
    if (other == p) {
      print_msg(101770, "");
      return;
    }
    int status = 0;
    renumber_load_curve(p, number, status);
    if (status == 1) return;
  }
}

void rename_curve(int p) {
  char name[8];
  std::memcpy(name, CURVENAME[p], 8);
  for (;;) {
    if (ask_one_text("Rename Load Curve", "NAME", name, 8) != 1) return;
    bool taken = false;
    for (int q = 1; q <= NCURVE && !taken; ++q) taken = std::memcmp(CURVENAME[q], name, 8) == 0;
    if (taken) {
      print_msg(101772, "");
      continue;
    }
    std::memcpy(CURVENAME[p], name, 8);
    return;
  }
}

// The 27-character label of a curve in a graph: name, number (I4), blanks.
std::string graph_label(int p, int width) {
  char text[40];
  std::snprintf(text, sizeof text, "%-8.8s%4d", CURVENAME[p], CURVEID[p] % 10000);
  std::string s(text);
  s.resize(std::size_t(width), ' ');
  return s;
}

}  // namespace

void PLOTLOADCURVES(const int* positions, int& count) {
  if (count > 100) {
    ring_bell();
    print_msg(101776, "");
    count = 100;
  }
  // The ranges over all plotted points, from 0 so that the origin shows.
  float xmin = 0, xmax = 0, ymin = 0, ymax = 0;
  for (int i = 0; i < count; ++i) {
    const int p = positions[i];
    if (p < 1 || p > NCURVE) continue;
    for (int k = 0; k < CURVENPT[p]; ++k) {
      xmin = std::min(xmin, CURVEXY[p][k][0]), xmax = std::max(xmax, CURVEXY[p][k][0]);
      ymin = std::min(ymin, CURVEXY[p][k][1]), ymax = std::max(ymax, CURVEXY[p][k][1]);
    }
  }
  // One label of 28 characters, the points and a colour per plotted curve.
  std::vector<int> counts, colours, numbers;
  std::vector<const float*> xs, ys;
  std::vector<std::vector<float>> values;
  std::string labels;
  for (int i = 0; i < count; ++i) {
    const int p = positions[i];
    if (p < 1 || p > NCURVE) continue;
    std::vector<float> x(std::size_t(CURVENPT[p])), y(std::size_t(CURVENPT[p]));
    for (int k = 0; k < CURVENPT[p]; ++k) x[std::size_t(k)] = CURVEXY[p][k][0], y[std::size_t(k)] = CURVEXY[p][k][1];
    values.push_back(std::move(x)), values.push_back(std::move(y));
    counts.push_back(CURVENPT[p]);
    colours.push_back((p - 1) % 15 + 1);
    numbers.push_back(CURVEID[p]);
    labels += graph_label(p, 28);
  }
  for (std::size_t i = 0; i < counts.size(); ++i) xs.push_back(values[2 * i].data()), ys.push_back(values[2 * i + 1].data());
  const float range[4] = {xmin, xmax, ymin, ymax};
  show_graph(int(counts.size()), counts.data(), xs.data(), ys.data(), colours.data(), labels.c_str(), "", "",
             "    LOAD CURVE", range, numbers.data());
}

void NEWLOADCURVE() {
  if (NCURVE >= CURVE_MAX) {
    ring_bell();
    print_msg(101773, "");
    return;
  }
  if (NCURVE == 0) MAXLCID = 0;
  const int proposed = MAXLCID + 1;
  int number = proposed, npt = 0, result = 0;
  char name[8];
  std::memset(name, ' ', sizeof name);
  // The dialog writes the points into the slot behind the last curve.
  const int slot = NCURVE + 1;
  CURVENPT[slot] = 0;
  ask_new_curve(name, number, npt, result);
  if (result == -1) return;
  const int p = append_load_curve(number, CURVEKIND_GENERAL, name, std::min(npt, int(CURVEPT_USE)), CURVEXY[slot]);
  if (p == 0) return;
  if (CURVENPT[p] >= 2) {
    int one = 1;
    PLOTLOADCURVES(&p, one);
    return;
  }
  ring_bell();
  print_msg(101775, "");
  remove_load_curve(p);
  if (MAXLCID == number) --MAXLCID;
}

void EDITLOADCURVE(int& position) {
  if (position < 0) {
    print_msg(101787, "");
    return;
  }
  int p = position;
  if (p == 0) {
    bool all = false;
    const std::vector<int> picked = select_curves(0, 0, all);
    if (picked.empty()) return;
    p = picked.back();
  }
  if (p > NCURVE) return;
  int count = CURVENPT[p];
  std::vector<float> x(CURVEPT_MAX), y(CURVEPT_MAX);
  for (int k = 0; k < count; ++k) x[std::size_t(k)] = CURVEXY[p][k][0], y[std::size_t(k)] = CURVEXY[p][k][1];
  const std::vector<float> x0 = x, y0 = y;
  const std::string label = graph_label(p, 28);
  const int length = 28;
  // The editor works on the curve shown in a graph of its own.
  XYGraph* graph = xy_graph_create("    LOAD CURVE", "", "");
  if (graph) {
    float xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    for (int k = 0; k < count; ++k) {
      const float a = x[std::size_t(k)], b = y[std::size_t(k)];
      xmin = k ? std::min(xmin, a) : a, xmax = k ? std::max(xmax, a) : a;
      ymin = k ? std::min(ymin, b) : b, ymax = k ? std::max(ymax, b) : b;
    }
    xy_graph_add_curve(graph, label.c_str(), CURVEID[p], count, x.data(), y.data(), xmin, xmax, ymin, ymax,
                       CURVEPT_MAX);
    redraw_graph(graph);
  }
  edit_curve_table_dlg(count, x.data(), y.data(), label.c_str(), length);
  if (graph) xy_graph_close(graph);
  count = std::clamp(count, 0, int(CURVEPT_USE));
  if (count == CURVENPT[p] && x == x0 && y == y0) return;
  CURVENPT[p] = count;
  for (int k = 0; k < count; ++k) CURVEXY[p][k][0] = x[std::size_t(k)], CURVEXY[p][k][1] = y[std::size_t(k)];
}

void LOADCURVECMD() {
  for (;;) {
    const int saved = IDRAW;
    IDRAW = 2;
    // The two pick-wait buttons are off while the menu waits; Back stays.
    IPICKST[1] = IPICKST[2] = 0;
    int answer = 1;
    draw_menu_f(1000193, answer);
    IDRAW = saved;
    IPICKST[1] = IPICKST[2] = 1;
    if (answer < 0 || answer > 10) return;
    if (answer == 0) continue;
    const bool needs_curves = answer == 2 || answer == 3 || answer == 4 || answer == 6 || answer == 7 || answer == 8;
    if (needs_curves && NCURVE < 1) {
      ring_bell();
      print_msg(101764, "");
      continue;
    }
    switch (answer) {
      case 1:
        NEWLOADCURVE();
        break;
      case 2:
        delete_curves();
        break;
      case 3: {
        bool all = false;
        select_curves(-1, 1, all);
        break;
      }
      case 4: {
        int zero = 0;
        EDITLOADCURVE(zero);
        break;
      }
      case 5:
        READCURVEFILE();
        break;
      case 6:
      case 7: {
        bool all = false;
        const std::vector<int> picked = select_curves(0, 0, all);
        if (picked.empty()) {
          print_msg(101767, "");
          break;
        }
        if (answer == 6) renumber_curve(picked.back());
        else rename_curve(picked.back());
        break;
      }
      case 8: {
        bool all = false;
        std::vector<int> picked = select_curves(0, 1, all);
        if (picked.empty()) {
          print_msg(101767, "");
          break;
        }
        int n = int(picked.size());
        PLOTLOADCURVES(picked.data(), n);
        break;
      }
      case 9:
        interval_curve_menu();
        break;
      case 10: {
        int result = 0;
        motion_excel_import_f(result);
        break;
      }
      default:
        break;
    }
  }
}
