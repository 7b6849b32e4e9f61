#include "app/utilities/curve_pick.h"

#include <FL/Fl.H>
#include <FL/Fl_Input.H>

#include <algorithm>
#include <cstdio>
#include <new>
#include <vector>

#include "app/button_list.h"
#include "app/icon_bar.h"
#include "app/screen_interaction.h"
#include "app/utilities/palette.h"
#include "app/utilities/xy_dialog.h"
#include "base/busy.h"
#include "base/messages.h"
#include "graphics/view_state.h"
#include "post/results_display.h"
#include "post/xy_plots.h"

namespace {

constexpr int ROW_BACKGROUND = 56;

// The picking dialog while it is open.
struct Picking {
  ButtonList* list = nullptr;
  std::vector<XYCurve*> candidates;  // one per listed row
  std::vector<int> stack;            // selected rows in pick order
  int done = 0;                      // 1 accepted, 3 aborted
  bool foreign = false;
  int wanted = 0;
};
Picking* g_pick = nullptr;

unsigned curve_colour(const XYCurve* c) {
  const int index = c->colour >= 1 && c->colour <= 15 ? c->colour : 15;
  return get_palette_color(index - 1);
}

int listed_row(const XYCurve* c) {
  const auto it = std::find(g_pick->candidates.begin(), g_pick->candidates.end(), c);
  return it == g_pick->candidates.end() ? -1 : int(it - g_pick->candidates.begin());
}

bool is_selected(int row) { return std::find(g_pick->stack.begin(), g_pick->stack.end(), row) != g_pick->stack.end(); }

void select_row(int row) {
  if (is_selected(row)) return;
  XYCurve* c = g_pick->candidates[std::size_t(row)];
  g_pick->stack.push_back(row);
  // The colours the row had before the curve turns to the highlight.
  const unsigned colour = curve_colour(c);
  set_button_item_label_color(g_pick->list, row, ROW_BACKGROUND);
  set_button_item_color(g_pick->list, row, int(colour));
  if (ButtonListItem* item = button_list_item_at(g_pick->list, row)) item->selected = 1;
  highlight_curve(c->graph, c);
  redraw_graph(c->graph);
}

void deselect_row(int row) {
  const auto it = std::find(g_pick->stack.begin(), g_pick->stack.end(), row);
  if (it == g_pick->stack.end()) return;
  g_pick->stack.erase(it);
  XYCurve* c = g_pick->candidates[std::size_t(row)];
  unhighlight_curve(c->graph, c);
  set_button_item_label_color(g_pick->list, row, int(curve_colour(c)));
  set_button_item_color(g_pick->list, row, ROW_BACKGROUND);
  if (ButtonListItem* item = button_list_item_at(g_pick->list, row)) item->selected = -1;
  redraw_graph(c->graph);
}

void accept_when_complete() {
  if (g_pick->wanted > 0 && int(g_pick->stack.size()) >= g_pick->wanted) g_pick->done = 1;
}

// A click on a listed row: the list has already turned its state.
void toggle_listed_curve(Fl_Widget*, ButtonListItem* item) {
  if (!g_pick) return;
  const int row = button_list_index_of(g_pick->list, item);
  if (row < 0) return;
  if (is_selected(row)) {
    deselect_row(row);
  } else {
    select_row(row);
    accept_when_complete();
  }
}

void select_all_listed_curves() {
  for (int row = 0; row < int(g_pick->candidates.size()); ++row) select_row(row);
}

void unselect_last_curve() {
  if (!g_pick->stack.empty()) deselect_row(g_pick->stack.back());
}

// The thirteen operations of the panel, in button order.
struct CurveOperations {
  XyDialog* dialog = nullptr;
  bool done = false;
};
CurveOperations* g_ops = nullptr;

void run_operation(Fl_Widget*, void* data) {
  if (!g_ops || !g_ops->dialog || !g_ops->dialog->win) return;
  g_ops->dialog->win->deactivate();
  const auto op = reinterpret_cast<int (*)()>(data);
  op();
  if (g_ops && g_ops->dialog && g_ops->dialog->win) g_ops->dialog->win->activate();
}

void run_arithmetic(Fl_Widget*, void* data) {
  if (!g_ops || !g_ops->dialog || !g_ops->dialog->win) return;
  const auto value = std::int32_t(reinterpret_cast<std::intptr_t>(data));
  const int operation = value >= 0 && value <= 2 ? value : 3;
  g_ops->dialog->win->deactivate();
  curve_arithmetic(operation);
  if (g_ops && g_ops->dialog && g_ops->dialog->win) g_ops->dialog->win->activate();
}

void* as_data(int (*op)()) { return reinterpret_cast<void*>(op); }
void* as_data(std::intptr_t v) { return reinterpret_cast<void*>(v); }

IconBarItem g_operation_items[] = {
    {ICON_XPM, nullptr, nullptr, nullptr, "Plus", run_arithmetic, as_data(std::intptr_t(0)), nullptr, 0},
    {ICON_XPM, nullptr, nullptr, nullptr, "Minus", run_arithmetic, as_data(std::intptr_t(1)), nullptr, 0},
    {ICON_XPM, nullptr, nullptr, nullptr, "Multiply", run_arithmetic, as_data(std::intptr_t(2)), nullptr, 0},
    {ICON_XPM, nullptr, nullptr, nullptr, "Divide", run_arithmetic, as_data(std::intptr_t(3)), nullptr, 0},
    {ICON_XPM, nullptr, nullptr, nullptr, "Differentiate", run_operation, as_data(differentiate_curves), nullptr, 0},
    {ICON_XPM, nullptr, nullptr, nullptr, "Integrate", run_operation, as_data(integrate_curves), nullptr, 0},
    {ICON_XPM, nullptr, nullptr, nullptr, "Scale", run_operation, as_data(scale_curves), nullptr, 0},
    {ICON_XPM, nullptr, nullptr, nullptr, "Translate", run_operation, as_data(translate_curves), nullptr, 0},
    {ICON_XPM, nullptr, nullptr, nullptr, "Copy", run_operation, as_data(copy_curves), nullptr, 0},
    {ICON_XPM, nullptr, nullptr, nullptr, "Negate", run_operation, as_data(negate_curves), nullptr, 0},
    {ICON_XPM, nullptr, nullptr, nullptr, "Switch", run_operation, as_data(switch_curves_xy), nullptr, 0},
    {ICON_XPM, nullptr, nullptr, nullptr, "Resultant", run_operation, as_data(resultant_curves), nullptr, 0},
    {ICON_XPM, nullptr, nullptr, nullptr, "Cross Plot", run_operation, as_data(cross_plot_curves), nullptr, 0},
    {ICON_END, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
};

// The pick dialog of await_graph_pick stays open between calls.
XyDialog* g_response = nullptr;

}  // namespace

ButtonList* curve_pick_list() { return g_pick ? g_pick->list : nullptr; }

void pick_curve_in_graph(int button, int x, int y) {
  if (!g_pick) return;
  if (button == 2) {
    g_pick->done = 1;
    return;
  }
  XYCurve* c = find_curve_at(x, y);
  if (!c) return;
  const int row = listed_row(c);
  if (button == 3) {
    if (row >= 0) deselect_row(row);
    return;
  }
  if (button != 1 || row < 0 || is_selected(row)) return;
  if (g_pick->foreign && c->graph == CURVEMANAGER.current) return;
  select_row(row);
  accept_when_complete();
}

namespace frame {

int select_plot_curves(XYCurve** picked, int wanted) {
  const bool foreign = wanted < 0;
  if (foreign) wanted = 0;
  CurveManager& m = CURVEMANAGER;
  if (!m.current && !m.in_window) return 0;
  const std::size_t candidates = foreign || m.in_window ? m.curves.size() : m.current->curves.size();
  if (candidates == 0) {
    ring_bell();
    print_msg(101256, "");
    return 0;
  }
  Picking* pick = new (std::nothrow) Picking;
  if (pick) {
    try {
      pick->candidates.reserve(candidates);
      pick->stack.reserve(candidates);
    } catch (const std::bad_alloc&) {
      delete pick;
      pick = nullptr;
    }
  }
  if (!pick) {
    report_alloc_failure();
    return 0;
  }
  if (g_pick) {
    delete pick;
    return 0;
  }
  pick->foreign = foreign;
  pick->wanted = wanted;
  int result = 0;
  {
    XyDialog d("uti_loadcurve_selectcurve.dlg");
    Fl_Widget *all = d.get("ID_All"), *ok = d.get("ID_OK"), *undo = d.get("ID_UNDO"), *abort = d.get("ID_ABORT");
    if (!d.win || !all || !ok || !undo || !abort) {
      delete pick;
      return 0;
    }
    d.win->begin();
    pick->list = init_button_list(5, 5, 186, 125);
    pick->list->end();
    d.win->end();
    set_button_list_row_height(pick->list, 25);
    set_button_list_mode(pick->list, 0);
    set_button_list_rows(pick->list, 5);
    g_pick = pick;
    auto list_curve = [&](XYCurve* c) {
      char label[96];
      std::snprintf(label, sizeof label, "%d-%s", int(pick->candidates.size()) + 1, c->name.c_str());
      if (add_button_list_item_cb(pick->list, label, int(curve_colour(c)), ROW_BACKGROUND, toggle_listed_curve, c))
        pick->candidates.push_back(c);
    };
    if (foreign) {
      for (const auto& c : m.curves)
        if (c->graph != m.current) list_curve(c.get());
    } else if (m.in_window) {
      for (const auto& c : m.curves)
        if (c->graph && c->graph->in_window) list_curve(c.get());
    } else {
      for (XYCurve* c : m.current->curves) list_curve(c);
    }
    if (pick->candidates.empty()) {
      print_msg(101264, "");
      g_pick = nullptr;
      delete pick;
      return 0;
    }
    d.win->size(196, 193);
    d.win->redraw();
    set_cross_cursor();
    print_msg(101266, "");
    begin_view_push_latch(1);
    while (!pick->done) {
      if (!d.win->shown()) {
        pick->done = 3;  // the close box aborts
        break;
      }
      if (Fl_Widget* w = Fl::readqueue()) {
        if (w == all) select_all_listed_curves();
        else if (w == ok) pick->done = 1;
        else if (w == undo) unselect_last_curve();
        else if (w == abort) pick->done = 3;
        continue;
      }
      const int button = take_view_push(1) ? 1 : take_view_push(2) ? 2 : take_view_push(3) ? 3 : 0;
      if (button) {
        int x = 0, y = 0;
        get_view_mouse_pos(x, y);
        pick_curve_in_graph(button, x, y);
        continue;
      }
      Fl::wait(0.1);
    }
    end_view_push_latch();
    XYCurve* last = nullptr;
    for (int row : pick->stack) {
      XYCurve* c = pick->candidates[std::size_t(row)];
      if (wanted != 1) unhighlight_curve(c->graph, c);
      last = c;
    }
    if (last) redraw_graph(last->graph);
    if (pick->done == 1) {
      for (int row : pick->stack) picked[result++] = pick->candidates[std::size_t(row)];
    }
    g_pick = nullptr;
    set_default_cursor();
  }
  delete pick;
  return result;
}

void await_graph_pick(int& state, float& x, float& y) {
  if (!g_response) {
    g_response = new XyDialog("uti_loadcurve_userresponse.dlg");
    if (!g_response->win) {
      delete g_response;
      g_response = nullptr;
      state = 3;
      return;
    }
  }
  Fl_Widget *done = g_response->get("ID_DONE"), *exit = g_response->get("ID_EXIT");
  set_cross_cursor();
  begin_view_push_latch(1);
  state = -1;
  while (state < 0) {
    if (!g_response->win->shown()) {
      state = 3;
      break;
    }
    if (Fl_Widget* w = Fl::readqueue()) {
      if (w == done) state = 4;
      else if (w == exit) state = 3;
      continue;
    }
    if (take_view_push(1)) {
      int px = 0, py = 0;
      get_view_mouse_pos(px, py);
      x = float(px);
      y = float(WINPIXW[1] - py);
      state = 0;
      break;
    }
    Fl::wait(0.1);
  }
  end_view_push_latch();
  set_default_cursor();
  if (state != 0) {
    delete g_response;
    g_response = nullptr;
  }
  reset_pick_state();
}

}  // namespace frame

void curve_operation_panel() {
  if (g_ops) return;
  CurveOperations ops;
  XyDialog d("uti_loadcurve_curveoperation.dlg");
  Fl_Widget* ok = d.get("ID_OK");
  auto* group = dynamic_cast<Fl_Group*>(d.get("ID_GROUP1"));
  if (!d.win || !ok || !group) return;
  Fl_Widget* buttons[13];
  for (int i = 0; i < 13; ++i) {
    char id[24];
    std::snprintf(id, sizeof id, "ID_BUTTON%d", i + 1);
    buttons[i] = d.get(id);
  }
  IconBar bar;
  init_icon_bar(&bar, buttons, g_operation_items, group, d.get("ID_LABEL2"));
  set_icon_bar_sticky(&bar, 0);
  ops.dialog = &d;
  g_ops = &ops;
  // Other windows stay usable while the panel waits for its OK.
  while (!ops.done) {
    if (!d.win->shown()) break;
    if (Fl_Widget* w = Fl::readqueue()) {
      if (w == ok) ops.done = true;
      continue;
    }
    Fl::wait(0.1);
  }
  g_ops = nullptr;
  d.win->hide();
  free_icon_bar(&bar);
}

void input_graph_point(int& result, float& x, float& y) {
  result = 4;
  XyDialog d("uti_loadcurve_inputpoint.dlg");
  auto* in_x = d.as<Fl_Input>("ID_INPUT1");
  auto* in_y = d.as<Fl_Input>("ID_INPUT2");
  Fl_Widget *done = d.get("ID_DONE"), *exit = d.get("ID_EXIT");
  if (!d.win || !in_x || !in_y || !done || !exit) return;
  while (Fl_Widget* w = d.next()) {
    if (w == exit) return;
    if (w != done) continue;
    float a = 0, b = 0;
    std::sscanf(in_x->value(), "%f", &a);
    std::sscanf(in_y->value(), "%f", &b);
    x = a, y = b;
    result = 0;
    return;
  }
}
