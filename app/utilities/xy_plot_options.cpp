#include "app/utilities/xy_plot_options.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Counter.H>
#include <FL/Fl_Input.H>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/utilities/xy_dialog.h"
#include "base/busy.h"
#include "base/messages.h"
#include "base/questions.h"
#include "post/xy_plots.h"

namespace {

const char* const LINE_STYLES[] = {"Solid", "Dashed", "Dotted", "Dotted Dashed"};
const char* const MARKER_SYMBOLS[] = {"Asterisk",     "Plus",           "Cross",           "Square",
                                      "Diamond",      "Circle",         "Up Triangle",     "Down Trangle",
                                      "Square Plus",  "Diamond Plus",   "Circle Plus",     "Square Cross",
                                      "Circle Cross", "Diamond Cross",  "Square Asterisk", "Diamond Asterisk",
                                      "Circle Asterisk"};
const char* const TITLE_POSITIONS[] = {"Off", "Bottom", "Top"};
const char* const LOG_AXES[] = {"No Log", "Log X", "Log Y", "Log XY"};
const char* const FORMAT_AXES[] = {"X Format", "Y Format"};
const char* const LEGEND_POSITIONS[] = {"Upper Left", "Upper Right", "Lower Left", "Lower Right", "Arbitary"};

Fl_Choice* choice(const XyDialog& d, const char* id) { return d.as<Fl_Choice>(id); }
Fl_Button* check(const XyDialog& d, const char* id) { return d.as<Fl_Button>(id); }

void set_active(const XyDialog& d, std::initializer_list<const char*> ids, bool on) {
  for (const char* id : ids)
    if (Fl_Widget* w = d.get(id)) {
      if (on) w->activate();
      else w->deactivate();
    }
}

void counter(Fl_Counter* c, bool simple, double lo, double hi, double step, double value) {
  if (!c) return;
  if (simple) c->type(FL_SIMPLE_COUNTER);
  c->bounds(lo, hi);
  c->step(step);
  c->lstep(step * 10);
  c->value(value);
}

// Sets a shown flag to the opposite of the wanted state and lets the
// service flip it, so that afterwards the flag equals the check box.
void show_flag(int& flag, bool on, void (*flip)()) {
  flag = on ? 0 : 1;
  flip();
}

void format_fields(const XyDialog& d, const std::string& format) {
  int width = 0, decimals = 0;
  if (!read_number_format(format.c_str(), width, decimals)) return;
  const std::string w = std::to_string(width), p = std::to_string(decimals);
  if (auto* in = d.as<Fl_Input>("ID_INPUT1")) in->value(w.c_str());
  if (auto* in = d.as<Fl_Input>("ID_INPUT2")) in->value(p.c_str());
}

// Runs a modal option loop: each fired control goes to handle; OK or the
// close box ends it.
template <class F>
void option_loop(XyDialog& d, F handle) {
  Fl_Widget* ok = d.get("ID_OK");
  while (Fl_Widget* w = d.next()) {
    if (w == ok) break;
    handle(w);
  }
}

}  // namespace

bool read_number_format(const char* format, int& width, int& decimals) {
  const char* percent = format ? std::strchr(format, '%') : nullptr;
  if (!percent) return false;
  char* end = nullptr;
  width = int(std::strtol(percent + 1, &end, 10));
  const char* point = std::strchr(percent, '.');
  if (!point) return false;
  decimals = int(std::strtol(point + 1, &end, 10));
  return true;
}

FormatCheck build_number_format(const char* width, const char* decimals, bool exponential) {
  FormatCheck r;
  auto empty = [](const char* t) {
    for (; t && *t; ++t)
      if (*t != ' ') return false;
    return true;
  };
  if (empty(decimals)) {
    r.message = 101258;
    return r;
  }
  const int w = empty(width) ? 0 : std::atoi(width);
  if (empty(width) || w < 1 || w > 39) {
    r.message = 101259;
    return r;
  }
  const int p = std::atoi(decimals);
  if (p < 0 || p >= w) {
    r.message = 101258;
    return r;
  }
  std::snprintf(r.format, sizeof r.format, "%%%d.%d%s", w, p, exponential ? "E" : "f");
  return r;
}

void plot_option_dialog(int target) {
  if (!CURVEMANAGER.current) {
    ring_bell();
    print_msg(100889, "");
    return;
  }
  Fl_Window* panel = xy_dialog_window("uti_loadcurve_inputcurve.dlg");
  if (panel) panel->deactivate();
  switch (target) {
    case 0: axis_option_dialog(); break;
    case 1: {
      std::vector<XYCurve*> picked(CURVEMANAGER.curves.size() + 1, nullptr);
      if (select_plot_curves(picked.data(), 1) >= 1 && picked[0]) curve_option_dialog(picked[0]);
      break;
    }
    case 2: graph_option_dialog(CURVEMANAGER.current); break;
    case 3: grid_option_dialog(); break;
    case 4: legend_option_dialog(); break;
    default: break;
  }
  if (panel) panel->activate();
}

void axis_option_dialog() {
  XYGraph* g = CURVEMANAGER.current;
  if (!g) return;
  XyDialog d("uti_loadcurve_axisoption.dlg");
  Fl_Choice* colour = choice(d, "ID_CHOICE1");
  auto* size = d.as<Fl_Counter>("ID_COUNTER1");
  auto *x_title = d.as<Fl_Input>("ID_INPUT1"), *y_title = d.as<Fl_Input>("ID_INPUT2");
  if (!d.win || !colour || !size || !x_title || !y_title) return;
  fill_colour_choice(colour);
  counter(size, true, 1, 10, 1, 1);
  x_title->value(g->x_title.c_str());
  y_title->value(g->y_title.c_str());
  g->axis_colour = 1;
  redraw_axes();
  option_loop(d, [&](Fl_Widget* w) {
    if (w == size) {
      g->axis_text_size[0] = g->axis_text_size[1] = float(size->value() / 10);
      apply_axis_text_size();
    } else if (w == colour) {
      g->axis_colour = chosen_colour_index(colour);
      redraw_axes();
    } else if (w == x_title || w == y_title) {
      (w == x_title ? g->x_title : g->y_title) = std::string(static_cast<Fl_Input*>(w)->value()).substr(0, 74);
      redraw_axes();
    }
  });
}

void curve_option_dialog(XYCurve* curve) {
  if (!curve) return;
  XYGraph* g = curve->graph;
  XyDialog d("uti_loadcurve_curveoption.dlg");
  Fl_Choice *style = choice(d, "ID_CHOICE1"), *colour = choice(d, "ID_CHOICE2"), *symbol = choice(d, "ID_CHOICE3"),
            *marker_colour = choice(d, "ID_CHOICE4");
  auto* name = d.as<Fl_Input>("ID_INPUT1");
  Fl_Button* markers = check(d, "ID_CHECKBOX1");
  auto *interval = d.as<Fl_Counter>("ID_COUNTER1"), *size = d.as<Fl_Counter>("ID_COUNTER2");
  if (!d.win || !style || !colour || !symbol || !marker_colour || !name || !markers || !interval || !size) return;
  fill_choice(style, LINE_STYLES, 4);
  fill_colour_choice(colour);
  fill_choice(symbol, MARKER_SYMBOLS, 17);
  fill_colour_choice(marker_colour);
  marker_colour->value(1);
  counter(interval, true, 1, 100, 1, 5);
  counter(size, false, 0.5, 5, 0.1, 1);
  unhighlight_curve(g, curve);
  if (g) g->rebuild = 0;
  redraw_graph(g);
  if (curve->colour < 1 || curve->colour > 15) curve->colour = 1;
  colour->value(curve->colour - 1);
  style->value(curve->line_style >= 1 && curve->line_style <= 4 ? curve->line_style - 1 : 0);
  name->value(curve->name.c_str());
  markers->value(0);
  set_active(d, {"ID_CHOICE3", "ID_CHOICE4", "ID_COUNTER1", "ID_COUNTER2"}, false);
  option_loop(d, [&](Fl_Widget* w) {
    if (w == style) {
      curve->line_style = style->value() + 1;
      redraw_graph(g);
      return;
    }
    if (w == colour) {
      curve->colour = chosen_colour_index(colour);
    } else if (w == markers) {
      const bool on = markers->value() != 0;
      set_active(d, {"ID_CHOICE3", "ID_CHOICE4", "ID_COUNTER1", "ID_COUNTER2"}, on);
      curve->marker = on ? 1 : 0;
      if (on) curve->marker_colour = chosen_colour_index(marker_colour), curve->marker_symbol = symbol->value() + 1;
    } else if (w == symbol) {
      curve->marker_symbol = symbol->value() + 1;
    } else if (w == marker_colour) {
      curve->marker_colour = chosen_colour_index(marker_colour);
    } else if (w == interval) {
      curve->marker_interval = int(interval->value());
    } else if (w == size) {
      curve->marker_size = float(size->value() / 10);
    } else if (w == name) {
      curve->name = std::string(name->value()).substr(0, 76);
    } else {
      return;
    }
    if (g) g->rebuild = 0;
    redraw_graph(g);
  });
  redraw_graph(g);
}

void graph_option_dialog(XYGraph* g) {
  if (!g) return;
  XyDialog d("uti_loadcurve_graphoption.dlg");
  Fl_Button* fill = check(d, "ID_CHECKBOX1");
  Fl_Choice *fill_colour = choice(d, "ID_CHOICE1"), *position = choice(d, "ID_CHOICE2"),
            *title_colour = choice(d, "ID_CHOICE3");
  auto* title = d.as<Fl_Input>("ID_INPUT1");
  auto* size = d.as<Fl_Counter>("ID_COUNTER1");
  if (!d.win || !fill || !fill_colour || !position || !title_colour || !title || !size) return;
  fill_colour_choice(fill_colour);
  fill_colour_choice(title_colour);
  fill_choice(position, TITLE_POSITIONS, 3);
  position->value(g->title_position >= 0 && g->title_position <= 2 ? g->title_position : 0);
  counter(size, false, 0.1, 10, 0.1, 1);
  title->value(g->title.c_str());
  g->fill_colour = g->title_colour = 1;
  fill->value(0);
  set_active(d, {"ID_CHOICE1", "ID_LABEL2"}, false);
  option_loop(d, [&](Fl_Widget* w) {
    if (w == fill) {
      const bool on = fill->value() != 0;
      if (on) g->fill_colour = chosen_colour_index(fill_colour);
      set_active(d, {"ID_CHOICE1", "ID_LABEL2"}, on);
      show_flag(g->fill_shown, on, toggle_graph_fill);
    } else if (w == fill_colour) {
      g->fill_colour = chosen_colour_index(fill_colour);
      redraw_graph(g);
    } else if (w == position) {
      if (position->value() != g->title_position) {
        g->title_position = position->value();
        g->rebuild = 0;
        redraw_graph(g);
      }
    } else if (w == title_colour) {
      g->title_colour = chosen_colour_index(title_colour);
      redraw_graph(g);
    } else if (w == size) {
      g->title_size = float(size->value());
      layout_title();
      redraw_graph(g);
    } else if (w == title) {
      g->title = std::string(title->value()).substr(0, 76);
      redraw_graph(g);
    }
  });
}

void grid_option_dialog() {
  XYGraph* g = CURVEMANAGER.current;
  if (!g) return;
  XyDialog d("uti_loadcurve_gridoption.dlg");
  Fl_Button *grid = check(d, "ID_CHECKBOX1"), *exponential = check(d, "ID_CHECKBOX2");
  Fl_Choice *style = choice(d, "ID_CHOICE1"), *logs = choice(d, "ID_CHOICE2"), *colour = choice(d, "ID_CHOICE3"),
            *axis = choice(d, "ID_CHOICE4");
  auto *width = d.as<Fl_Input>("ID_INPUT1"), *decimals = d.as<Fl_Input>("ID_INPUT2");
  Fl_Widget* apply = d.get("ID_BUTTON1");
  if (!d.win || !grid || !exponential || !style || !logs || !colour || !axis || !width || !decimals || !apply) return;
  fill_choice(style, LINE_STYLES, 4);
  fill_choice(logs, LOG_AXES, 4);
  fill_colour_choice(colour);
  fill_choice(axis, FORMAT_AXES, 2);
  g->grid_colour = 1;
  set_grid_colour();
  style->value(g->grid_style >= 1 && g->grid_style <= 4 ? g->grid_style - 1 : 0);
  logs->value(g->log_x && g->log_y ? 3 : g->log_x ? 1 : g->log_y ? 2 : 0);
  grid->value(0);
  set_active(d, {"ID_CHOICE1", "ID_LABEL1"}, false);
  show_flag(g->grid_shown, false, toggle_grid);
  exponential->value(1);
  format_fields(d, g->x_format);
  option_loop(d, [&](Fl_Widget* w) {
    if (w == grid) {
      const bool on = grid->value() != 0;
      set_active(d, {"ID_CHOICE1", "ID_LABEL1"}, on);
      show_flag(g->grid_shown, on, toggle_grid);
    } else if (w == style) {
      g->grid_style = style->value() + 1;
      apply_grid_style();
    } else if (w == logs) {
      const int item = logs->value();
      g->log_x = item == 1 || item == 3 ? 1 : 0;
      g->log_y = item == 2 || item == 3 ? 1 : 0;
      redraw_graph(g);
    } else if (w == colour) {
      g->grid_colour = chosen_colour_index(colour);
      set_grid_colour();
    } else if (w == axis) {
      format_fields(d, axis->value() == 1 ? g->y_format : g->x_format);
    } else if (w == apply) {
      const FormatCheck f = build_number_format(width->value(), decimals->value(), exponential->value() != 0);
      if (f.message) {
        print_msg(f.message, "");
        return;
      }
      (axis->value() == 1 ? g->y_format : g->x_format) = f.format;
      redraw_graph(g);
    }
  });
}

void legend_option_dialog() {
  XYGraph* g = CURVEMANAGER.current;
  if (!g) return;
  XyDialog d("uti_loadcurve_legendoption.dlg");
  Fl_Button *shown = check(d, "ID_CHECKBOX1"), *samples = check(d, "ID_CHECKBOX2"), *frame = check(d, "ID_CHECKBOX3");
  Fl_Choice* position = choice(d, "ID_CHOICE1");
  if (!d.win || !shown || !samples || !frame || !position) return;
  fill_choice(position, LEGEND_POSITIONS, 5);
  position->value(1);
  shown->value(1), samples->value(1), frame->value(1);
  option_loop(d, [&](Fl_Widget* w) {
    if (w == shown) {
      const bool on = shown->value() != 0;
      set_active(d, {"ID_CHECKBOX2", "ID_CHECKBOX3", "ID_LABEL1", "ID_CHOICE1"}, on);
      show_flag(g->legend_shown, on, toggle_legend);
    } else if (w == samples) {
      show_flag(g->legend_samples, samples->value() != 0, toggle_legend_samples);
    } else if (w == frame) {
      show_flag(g->legend_frame, frame->value() != 0, toggle_legend_frame);
    } else if (w == position) {
      d.win->deactivate();
      set_busy_lamp();
      const bool user = position->value() == 4;
      if (user) set_cross_cursor();
      g->legend_position = position->value();
      place_legend();
      set_default_cursor();
      set_ready_lamp();
      d.win->activate();
    }
  });
}
