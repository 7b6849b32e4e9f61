#include "app/utilities/xy_plot_panel.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Slider.H>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/utilities/curve_pick.h"
#include "app/utilities/load_curve_dialogs.h"
#include "app/utilities/xy_dialog.h"
#include "app/utilities/xy_plot_options.h"
#include "base/messages.h"
#include "graphics/view_state.h"
#include "post/xy_plots.h"

XyPanelTargets XYPANELTARGETS;

namespace {

constexpr const char* PANEL = "uti_loadcurve_inputcurve.dlg";
const char* const ERASE_ITEMS[] = {"Curve Screen", "Model", "QVX Label", "All"};
const char* const LIST_ITEMS[] = {"Point", "Curve", "Graph"};
const char* const OPTION_ITEMS[] = {"Axis", "Curve", "Graph", "Grid", "Legend"};

XyDialog* g_panel = nullptr;
int g_start[6] = {0, 0, 0, 0, 0, 0};  // slider values at the panel start

Fl_Widget* control(const char* id) { return g_panel ? g_panel->get(id) : nullptr; }
Fl_Slider* slider(int k) {
  char id[16];
  std::snprintf(id, sizeof id, "ID_SLIDER%d", k);
  return dynamic_cast<Fl_Slider*>(control(id));
}
Fl_Button* button(const char* id) { return dynamic_cast<Fl_Button*>(control(id)); }

// The integer part of a value that carries the noise of float data: a value
// a hair's breadth below an integer counts as that integer.
int whole(double v) {
  const double r = std::round(v);
  if (std::fabs(v - r) < 1e-4 * std::max(1.0, std::fabs(v))) return int(r);
  return int(std::trunc(v));
}

// The index of the first listed text that occurs in the item's text; the
// old target when none does.
int target_of(const Fl_Choice* c, const char* const* items, int n, int old) {
  const char* text = c && c->text() ? c->text() : "";
  for (int i = 0; i < n; ++i)
    if (std::strstr(text, items[i])) return i;
  return old;
}

void set_sliders(const int* v) {
  Fl_Slider *s1 = slider(1), *s2 = slider(2), *s3 = slider(3), *s4 = slider(4);
  if (!s1 || !s2 || !s3 || !s4) return;
  // x maximum, x minimum, y maximum, y minimum.
  s1->bounds(v[1], v[0]), s2->bounds(v[1], v[0]);
  s1->value(v[1]), s2->value(v[0]);
  s3->bounds(v[3], v[2]), s4->bounds(v[3], v[2]);
  s3->value(v[3]), s4->value(v[2]);
}

void show_exponents(const int* v) {
  char text[16];
  std::snprintf(text, sizeof text, "E%+03d", v[4]);
  if (Fl_Widget* w = control("ID_LABEL13")) w->copy_label(text);
  std::snprintf(text, sizeof text, "E%+03d", v[5]);
  if (Fl_Widget* w = control("ID_LABEL14")) w->copy_label(text);
}

// Runs a routine with the panel deactivated.
template <class F>
void with_panel_off(F f) {
  if (g_panel && g_panel->win) g_panel->win->deactivate();
  f();
  if (g_panel && g_panel->win) g_panel->win->activate();
}

void slider_moved(int k) {
  XYGraph* g = CURVEMANAGER.current;
  Fl_Slider* s = slider(k);
  if (!g || !s) return;
  const int value = int(s->value());
  const double v = slider_view_value(value, k <= 2 ? g_start[4] : g_start[5]);
  switch (k) {
    case 1:
      g->window[0] = float(v);
      if (Fl_Slider* o = slider(2)) o->minimum(value);
      break;
    case 2:
      g->window[2] = float(v);
      if (Fl_Slider* o = slider(1)) o->maximum(value);
      break;
    case 3:
      g->window[1] = float(v);
      if (Fl_Slider* o = slider(4)) o->minimum(value);
      break;
    case 4:
      g->window[3] = float(v);
      if (Fl_Slider* o = slider(3)) o->maximum(value);
      break;
  }
}

}  // namespace

SliderScale axis_slider_scale(double lo, double hi) {
  SliderScale s;
  const double c = lo > 0 ? hi : std::max(-lo, hi);
  if (c >= 1) {
    int e = 0;
    for (double m = c; m / 10 >= 1; m /= 10) ++e;
    const double p = std::pow(10.0, e + 1);
    s.lo = whole(lo / p * 1000), s.hi = whole(hi / p * 1000), s.exponent = e;
  } else if (c > 1e-11) {
    int e = 0;
    for (double m = c; m < 1; m *= 10) --e;
    const double p = std::pow(10.0, -e);
    s.lo = whole(lo * p * 100), s.hi = whole(hi * p * 100), s.exponent = e;
  }
  return s;
}

double slider_view_value(int value, int exponent) { return value * std::pow(10.0, exponent) / 100; }

void axis_slider_scales(int* values) {
  std::fill(values, values + 6, 0);
  const XYGraph* g = CURVEMANAGER.current;
  if (!g) return;
  const SliderScale x = axis_slider_scale(g->range[0], g->range[2]);
  const SliderScale y = axis_slider_scale(g->range[1], g->range[3]);
  values[0] = x.hi, values[1] = x.lo, values[2] = y.hi, values[3] = y.lo;
  values[4] = x.exponent, values[5] = y.exponent;
}

void set_scale_mode_widgets(int mode) {
  if (Fl_Button* b = button("ID_RADIOBOX3")) b->value(mode == 1);
  if (Fl_Button* b = button("ID_RADIOBOX4")) b->value(mode != 1);
  for (const char* id : {"ID_BUTTON4", "ID_SLIDER1", "ID_SLIDER2", "ID_SLIDER3", "ID_SLIDER4", "ID_LABEL5", "ID_LABEL6",
                         "ID_LABEL9", "ID_LABEL10", "ID_LABEL13", "ID_LABEL14"}) {
    if (Fl_Widget* w = control(id)) {
      if (mode == 1) w->deactivate();
      else w->activate();
    }
  }
}

void reset_graph_window() {
  XYGraph* g = CURVEMANAGER.current;
  if (!g) return;
  std::copy(g->range, g->range + 4, g->window);
  g->scale_mode = 0, g->rebuild = 0;
  redraw_graph(g);
}

void toggle_graph_window() {
  XYGraph* g = CURVEMANAGER.current;
  Fl_Button* in_window = button("ID_RADIOBOX2");
  if (in_window && in_window->value()) {
    int x = 0, y = 0, w = 0, h = 0;
    pick_view_rectangle(x, y, w, h);
    CURVEMANAGER.view_width = WINPIXW[0], CURVEMANAGER.view_height = WINPIXW[1];
    if (h < CURVEMANAGER.view_height / 5.0) {
      ring_bell();
      print_msg(100462, "");
      return;
    }
    if (w < CURVEMANAGER.view_width / 5.0) {
      ring_bell();
      print_msg(100463, "");
      return;
    }
    if (!g) return;
    g->in_window = CURVEMANAGER.in_window = 1;
    g->viewport[0] = x, g->viewport[1] = y, g->viewport[2] = w, g->viewport[3] = h;
    g->rebuild = 0;
  } else if (Fl_Button* full = button("ID_RADIOBOX1"); full && full->value()) {
    CURVEMANAGER.in_window = 0;
    if (g) g->in_window = 0, g->rebuild = 0;
  }
  if (g) redraw_graph(g);
}

Fl_Window* create_xy_plot_panel() {
  if (g_panel) return g_panel->win;
  g_panel = new XyDialog(PANEL);
  if (!g_panel->win) {
    delete g_panel;
    g_panel = nullptr;
    return nullptr;
  }
  for (const char* id : {"ID_RADIOBOX1", "ID_RADIOBOX2", "ID_RADIOBOX3", "ID_RADIOBOX4"})
    if (Fl_Button* b = button(id)) b->type(FL_RADIO_BUTTON);
  for (int k = 1; k <= 4; ++k)
    if (Fl_Slider* s = slider(k)) s->type(FL_HOR_NICE_SLIDER), s->step(1);
  fill_choice(dynamic_cast<Fl_Choice*>(control("ID_CHOICE1")), ERASE_ITEMS, 4);
  fill_choice(dynamic_cast<Fl_Choice*>(control("ID_CHOICE2")), LIST_ITEMS, 3);
  fill_choice(dynamic_cast<Fl_Choice*>(control("ID_CHOICE3")), OPTION_ITEMS, 5);
  return g_panel->win;
}

void run_xy_plot_panel_dialog() {
  if (g_panel) return;  // the panel of an outer plot is still open
  if (!create_xy_plot_panel()) return;
  CURVEMANAGER.view_width = WINPIXW[0], CURVEMANAGER.view_height = WINPIXW[1];
  axis_slider_scales(g_start);
  set_sliders(g_start);
  show_exponents(g_start);
  if (Fl_Button* b = button("ID_RADIOBOX1")) b->setonly();
  set_scale_mode_widgets(XYPANELTARGETS.scale_mode);
  if (XYSECTMODE == 1) print_msg(101261, "");
  XyPanelTargets& t = XYPANELTARGETS;
  for (;;) {
    Fl_Widget* w = g_panel->next();
    if (!w) {
      g_panel->win->show();  // closing the panel window is ignored
      continue;
    }
    const char* id = nullptr;
    for (const char* candidate : {"ID_OK", "ID_BUTTON1", "ID_BUTTON2", "ID_BUTTON3", "ID_BUTTON4", "ID_BUTTON5",
                                  "ID_BUTTON6", "ID_BUTTON7", "ID_BUTTON8", "ID_CHOICE1", "ID_CHOICE2", "ID_CHOICE3",
                                  "ID_RADIOBOX1", "ID_RADIOBOX2", "ID_RADIOBOX3", "ID_RADIOBOX4", "ID_SLIDER1",
                                  "ID_SLIDER2", "ID_SLIDER3", "ID_SLIDER4"})
      if (control(candidate) == w) id = candidate;
    if (!id) continue;
    const std::string k(id);
    if (k == "ID_OK") break;
    if (k == "ID_BUTTON1") {
      switch (t.erase) {
        case 0: erase_graphs(); break;
        case 1: erase_model_display(); break;
        case 2: erase_maker_label(); break;
        default: erase_all_displays(); break;
      }
    } else if (k == "ID_BUTTON2") {
      with_panel_off([&] {
        if (t.list == 0) list_picked_points();
        else if (t.list == 1) list_picked_curves();
        else list_graph();
      });
    } else if (k == "ID_BUTTON3") {
      plot_option_dialog(t.option);
    } else if (k == "ID_CHOICE1") {
      t.erase = target_of(dynamic_cast<Fl_Choice*>(w), ERASE_ITEMS, 4, t.erase);
    } else if (k == "ID_CHOICE2") {
      t.list = target_of(dynamic_cast<Fl_Choice*>(w), LIST_ITEMS, 3, t.list);
    } else if (k == "ID_CHOICE3") {
      t.option = target_of(dynamic_cast<Fl_Choice*>(w), OPTION_ITEMS, 5, t.option);
    } else if (k == "ID_RADIOBOX1") {
      toggle_graph_window();
    } else if (k == "ID_RADIOBOX2") {
      with_panel_off([] { toggle_graph_window(); });
    } else if (k == "ID_RADIOBOX4") {
      t.scale_mode = 0;
      set_scale_mode_widgets(0);
    } else if (k == "ID_RADIOBOX3") {
      t.scale_mode = 1;
      set_scale_mode_widgets(1);
      reset_graph_window();
      set_sliders(g_start);
    } else if (k == "ID_BUTTON4") {
      if (XYGraph* g = CURVEMANAGER.current) {
        g->scale_mode = 2, g->rebuild = 0;
        redraw_graph(g);
      }
    } else if (k.rfind("ID_SLIDER", 0) == 0) {
      slider_moved(k.back() - '0');
    } else if (k == "ID_BUTTON5") {
      with_panel_off([] { delete_picked_curves(); });
    } else if (k == "ID_BUTTON6") {
      Fl_Window* win = g_panel->win;
      win->hide();
      pop_dialog_origin(win);
      curve_operation_panel();
      push_dialog_origin(0, win->h() + 20, win);
      win->show();
    } else if (k == "ID_BUTTON7") {
      with_panel_off([] { store_picked_curves(); });
    } else if (k == "ID_BUTTON8") {
      with_panel_off([] { save_picked_curves(); });
    }
  }
  delete g_panel;
  g_panel = nullptr;
}
