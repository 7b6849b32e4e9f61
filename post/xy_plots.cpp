#include "post/xy_plots.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

#include "analysis/curves/load_curve_store.h"
#include "base/messages.h"
#include "base/questions.h"
#include "graphics/view_state.h"
#include "post/results_display.h"
#include "post/standins_frame.h"

CurveManager CURVEMANAGER;
int XYSECTMODE = 0;

namespace {

constexpr std::size_t TITLE_MAX = 76, AXIS_TITLE_MAX = 75;
constexpr int PICK_TOLERANCE = 6;  // pixels between a click and the curve it picks

void grow_range(XYGraph* g, float xmin, float xmax, float ymin, float ymax) {
  if (g->curves.size() <= 1) {
    g->range[0] = xmin, g->range[1] = ymin, g->range[2] = xmax, g->range[3] = ymax;
  } else {
    g->range[0] = std::min(g->range[0], xmin), g->range[1] = std::min(g->range[1], ymin);
    g->range[2] = std::max(g->range[2], xmax), g->range[3] = std::max(g->range[3], ymax);
  }
  std::copy(g->range, g->range + 4, g->window);
}

void remove_curve(XYCurve* c) {
  if (XYGraph* g = c->graph) std::erase(g->curves, c);
  std::erase_if(CURVEMANAGER.curves, [c](const std::unique_ptr<XYCurve>& p) { return p.get() == c; });
}

// The picked curves, in pick order.
std::vector<XYCurve*> picked_curves(int wanted) {
  std::vector<XYCurve*> picked(CURVEMANAGER.curves.size() + 1, nullptr);
  const int n = select_plot_curves(picked.data(), wanted);
  picked.resize(std::size_t(std::clamp(n, 0, int(CURVEMANAGER.curves.size()))));
  return picked;
}

void print_curve(int number, const XYCurve* c) {
  float r[4] = {0, 0, 0, 0};
  if (c->count() > 0) {
    r[0] = *std::min_element(c->x.begin(), c->x.end()), r[1] = *std::max_element(c->x.begin(), c->x.end());
    r[2] = *std::min_element(c->y.begin(), c->y.end()), r[3] = *std::max_element(c->y.begin(), c->y.end());
  }
  char text[256];
  std::snprintf(text, sizeof text, "%s,%d,%8.3E,%8.3E,%8.3E,%8.3E", c->name.c_str(), c->count(), double(r[0]),
                double(r[1]), double(r[2]), double(r[3]));
  print_msg(number, text);
}

// The graph's number formats and flags stay as the dialogs set them; the
// drawing itself is rebuilt from them.
XYGraph* current_or_none() { return CURVEMANAGER.current; }

}  // namespace

XYGraph* xy_graph_current() { return CURVEMANAGER.current; }

XYGraph* xy_graph_create(const char* title, const char* xtitle, const char* ytitle) {
  std::unique_ptr<XYGraph> g(new (std::nothrow) XYGraph);
  if (!g) return nullptr;
  g->title = std::string(title ? title : "").substr(0, TITLE_MAX);
  g->x_title = std::string(xtitle ? xtitle : "").substr(0, AXIS_TITLE_MAX);
  g->y_title = std::string(ytitle ? ytitle : "").substr(0, AXIS_TITLE_MAX);
  g->structure = int(CURVEMANAGER.graphs.size()) + 1;
  CURVEMANAGER.view_width = WINPIXW[0], CURVEMANAGER.view_height = WINPIXW[1];
  g->viewport[2] = WINPIXW[0], g->viewport[3] = WINPIXW[1];
  XYGraph* raw = g.get();
  CURVEMANAGER.graphs.push_back(std::move(g));
  CURVEMANAGER.current = raw;
  return raw;
}

int xy_graph_add_curve(XYGraph* graph, const char* name, int id, int count, const float* x, const float* y,
                       float xmin, float xmax, float ymin, float ymax, int reserve) {
  if (!graph || count < 0) return 0;
  std::unique_ptr<XYCurve> c(new (std::nothrow) XYCurve);
  if (!c) return 0;
  c->name = std::string(name ? name : "").substr(0, TITLE_MAX);
  c->id = id;
  c->x.reserve(std::size_t(std::max(reserve, count)));
  c->y.reserve(std::size_t(std::max(reserve, count)));
  c->x.assign(x, x + count), c->y.assign(y, y + count);
  c->colour = int(graph->curves.size()) % 15 + 1;
  c->saved_colour = c->colour;
  c->graph = graph;
  graph->curves.push_back(c.get());
  CURVEMANAGER.curves.push_back(std::move(c));
  grow_range(graph, xmin, xmax, ymin, ymax);
  return 1;
}

int xy_graph_get_points(const XYGraph* graph, float* x, float* y, int max) {
  if (!graph || graph->curves.empty()) return 0;
  const XYCurve& c = *graph->curves.front();
  const int n = std::min(c.count(), max);
  for (int i = 0; i < n; ++i) x[i] = c.x[std::size_t(i)], y[i] = c.y[std::size_t(i)];
  return n;
}

void xy_graph_close(XYGraph* graph) {
  if (!graph) return;
  for (XYCurve* c : std::vector<XYCurve*>(graph->curves)) remove_curve(c);
  if (CURVEMANAGER.current == graph) CURVEMANAGER.current = nullptr;
  std::erase_if(CURVEMANAGER.graphs, [graph](const std::unique_ptr<XYGraph>& p) { return p.get() == graph; });
}

void show_graph(int n, const int* counts, const float* const* xs, const float* const* ys, const int* colours,
                const char* labels, const char* xtitle, const char* ytitle, const char* title, const float* range,
                const int* ids) {
  n = std::clamp(n, 0, 100);
  auto field = [](const char* text, int width) {
    std::string s(text ? text : "", 0, text ? std::min<std::size_t>(std::strlen(text), std::size_t(width)) : 0);
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
  };
  XYGraph* graph = xy_graph_create(title, field(xtitle, 24).c_str(), field(ytitle, 24).c_str());
  if (!graph) {
    report_alloc_failure();
    return;
  }
  for (int i = 0; i < n; ++i) {
    const int m = std::max(counts[i], 0);
    float r[4] = {0, 0, 0, 0};
    if (m > 0) {
      r[0] = *std::min_element(xs[i], xs[i] + m), r[1] = *std::max_element(xs[i], xs[i] + m);
      r[2] = *std::min_element(ys[i], ys[i] + m), r[3] = *std::max_element(ys[i], ys[i] + m);
    }
    const std::string label(labels ? labels + std::size_t(i) * 28 : "", labels ? 28 : 0);
    if (!xy_graph_add_curve(graph, field(label.c_str(), 28).c_str(), ids ? ids[i] : -1, m, xs[i], ys[i], r[0], r[1], r[2], r[3], m)) {
      report_alloc_failure();
      break;
    }
    XYCurve* c = graph->curves.back();
    c->colour = colours && colours[i] >= 1 && colours[i] <= 15 ? colours[i] : c->colour;
    c->saved_colour = c->colour;
  }
  if (range) {
    graph->range[0] = range[0], graph->range[1] = range[2], graph->range[2] = range[1], graph->range[3] = range[3];
    std::copy(graph->range, graph->range + 4, graph->window);
  }
  redraw_graph(graph);
  run_xy_plot_panel();
}

void refresh_plot_curve() {
  XYGraph* g = current_or_none();
  if (!g) {
    print_msg(100439, "");
    return;
  }
  if (!g->curves.empty() && g->curves.front()->count() > 0) {
    const XYCurve& c = *g->curves.front();
    g->range[0] = *std::min_element(c.x.begin(), c.x.end()), g->range[2] = *std::max_element(c.x.begin(), c.x.end());
    g->range[1] = *std::min_element(c.y.begin(), c.y.end()), g->range[3] = *std::max_element(c.y.begin(), c.y.end());
    if (g->scale_mode == 0) std::copy(g->range, g->range + 4, g->window);
  }
  redraw_graph(g);
}

void redraw_graph(XYGraph* graph) {
  if (!graph) return;
  graph->rebuild = 1;
  draw_graph_structures(graph);
}

void highlight_curve(XYGraph* graph, XYCurve* curve) {
  if (!curve || curve->highlighted) return;
  curve->saved_colour = curve->colour;
  curve->colour = 15;
  curve->highlighted = 1;
  if (graph) graph->rebuild = 0;
}

void unhighlight_curve(XYGraph* graph, XYCurve* curve) {
  if (!curve || !curve->highlighted) return;
  curve->colour = curve->saved_colour;
  curve->highlighted = 0;
  if (graph) graph->rebuild = 0;
}

void graph_frame(const XYGraph* graph, int* frame) {
  if (graph && graph->in_window) {
    std::copy(graph->viewport, graph->viewport + 4, frame);
  } else {
    frame[0] = frame[1] = 0;
    frame[2] = WINPIXW[0], frame[3] = WINPIXW[1];
  }
}

XYCurve* find_curve_at(int x, int y) {
  XYCurve* best = nullptr;
  double best_d = PICK_TOLERANCE;
  for (const auto& owned : CURVEMANAGER.curves) {
    XYCurve* c = owned.get();
    const XYGraph* g = c->graph;
    if (!g || (g != CURVEMANAGER.current && !g->in_window)) continue;
    int f[4];
    graph_frame(g, f);
    const double w = double(g->window[2]) - g->window[0], h = double(g->window[3]) - g->window[1];
    if (f[2] <= 0 || f[3] <= 0 || w == 0 || h == 0) continue;
    auto px = [&](std::size_t k) { return f[0] + (c->x[k] - g->window[0]) / w * f[2]; };
    auto py = [&](std::size_t k) { return f[1] + f[3] - (c->y[k] - g->window[1]) / h * f[3]; };
    for (std::size_t k = 0; k < c->x.size(); ++k) {
      const double ax = px(k), ay = py(k);
      const double bx = k + 1 < c->x.size() ? px(k + 1) : ax, by = k + 1 < c->x.size() ? py(k + 1) : ay;
      const double dx = bx - ax, dy = by - ay, len = dx * dx + dy * dy;
      double t = len > 0 ? ((x - ax) * dx + (y - ay) * dy) / len : 0;
      t = std::clamp(t, 0.0, 1.0);
      const double d = std::hypot(x - (ax + t * dx), y - (ay + t * dy));
      if (d <= best_d) best_d = d, best = c;
    }
  }
  return best;
}

void erase_graphs() {
  CURVEMANAGER.current = nullptr;
  CURVEMANAGER.in_window = 0;
  CURVEMANAGER.curves.clear();
  CURVEMANAGER.graphs.clear();
  erase_graph_structures();
}

void erase_all_displays() {
  erase_graphs();
  erase_model_display();
  erase_maker_label();
}

void list_picked_points() {
  XYGraph* g = current_or_none();
  if (!g) {
    print_msg(100439, "");
    return;
  }
  for (;;) {
    int state = 0;
    float px = 0, py = 0;
    await_graph_pick(state, px, py);
    if (state != 0) return;
    int f[4];
    graph_frame(g, f);
    if (f[2] <= 0 || f[3] <= 0) continue;
    // The pick counts y from the bottom of the view, the frame from its top.
    const float bottom = float(WINPIXW[1] - f[1] - f[3]);
    const double gx = g->window[0] + (px - f[0]) / f[2] * (double(g->window[2]) - g->window[0]);
    const double gy = g->window[1] + (py - bottom) / f[3] * (double(g->window[3]) - g->window[1]);
    char text[64];
    std::snprintf(text, sizeof text, "%8.3E,%8.3E", gx, gy);
    print_msg(101268, text);
  }
}

void list_picked_curves() {
  for (XYCurve* c : picked_curves(0)) print_curve(100104, c);
}

void list_graph() {
  XYGraph* g = current_or_none();
  if (!g) {
    print_msg(100439, "");
    return;
  }
  for (const XYCurve* c : g->curves) {
    char text[128];
    std::snprintf(text, sizeof text, "%s,%d", c->name.c_str(), c->count());
    print_msg(101267, text);
  }
}

void delete_picked_curves() {
  const std::vector<XYCurve*> picked = picked_curves(0);
  std::vector<XYGraph*> touched;
  for (XYCurve* c : picked) {
    if (c->graph && std::find(touched.begin(), touched.end(), c->graph) == touched.end()) touched.push_back(c->graph);
    remove_curve(c);
  }
  for (XYGraph* g : touched) redraw_graph(g);
}

void store_picked_curves() {
  int stored = 0;
  for (XYCurve* c : picked_curves(0)) {
    if (NCURVE >= CURVE_MAX) {
      ring_bell();
      print_msg(101773, "");
      break;
    }
    const int number = MAXLCID + 1;
    char name[32];
    std::snprintf(name, sizeof name, "CUR%-21d", number);
    // Pair 500 stays free in the store: a longer curve keeps its first 499
    // points, and the user is told.
    const int n = std::min(c->count(), int(CURVEPT_USE));
    if (c->count() > n) {
      ring_bell();
      print_msg(100449, "");
    }
    std::vector<float> xy(std::size_t(2 * std::max(n, 1)));
    for (int k = 0; k < n; ++k) xy[std::size_t(2 * k)] = c->x[std::size_t(k)], xy[std::size_t(2 * k + 1)] = c->y[std::size_t(k)];
    if (!append_load_curve(number, CURVEKIND_GENERAL, name, n, reinterpret_cast<const float(*)[2]>(xy.data()))) break;
    ++stored;
  }
  char text[16];
  std::snprintf(text, sizeof text, "%d", stored);
  print_msg(100863, text);
}

bool write_curve_file(const char* path, XYCurve* const* curves, int n) {
  std::FILE* f = std::fopen(path, "w");
  if (!f) return false;
  bool ok = std::fprintf(f, "*KEYWORD\n") > 0;
  for (int i = 0; i < n && ok; ++i) {
    const XYCurve* c = curves[i];
    std::string name = c->name.substr(0, 8);
    name.resize(8, ' ');
    const int number = c->id >= 1 ? c->id : i + 1;
    ok = std::fprintf(f, "*DEFINE_CURVE\n$CURVENAME  %s%10d\n%10d\n", name.c_str(), 0, number) > 0;
    for (int k = 0; k < c->count() && ok; ++k)
      ok = std::fprintf(f, "%20.9E,%20.9E\n", double(c->x[std::size_t(k)]), double(c->y[std::size_t(k)])) > 0;
  }
  ok = ok && std::fprintf(f, "*END\n") > 0;
  if (std::fclose(f) != 0) ok = false;
  return ok;
}

void save_picked_curves() {
  const std::vector<XYCurve*> picked = picked_curves(0);
  if (picked.empty()) return;
  char path[1024] = "", folder[1024] = "";
  int r = 2;
  while (r == 2) r = choose_file_dialog("Save Curves", path, folder, "Kestrova Curve(*.cur)", 2);
  if (r != 1 || !path[0]) return;
  if (!write_curve_file(path, picked.data(), int(picked.size()))) {
    print_msg(100503, path);
    return;
  }
  char text[16];
  std::snprintf(text, sizeof text, "%d", int(picked.size()));
  print_msg(100854, text);
}

void set_grid_colour() { redraw_graph(current_or_none()); }

void apply_grid_style() {
  XYGraph* g = current_or_none();
  if (!g) return;
  if (!g->grid_shown) {
    print_msg(100324, "");
    return;
  }
  redraw_graph(g);
}

void toggle_grid() {
  XYGraph* g = current_or_none();
  if (!g) return;
  print_msg(g->grid_shown ? 100429 : 100430, "");
  g->grid_shown = g->grid_shown ? 0 : 1;
  redraw_graph(g);
}

void apply_axis_text_size() { redraw_graph(current_or_none()); }
void redraw_axes() { redraw_graph(current_or_none()); }
void layout_title() { redraw_graph(current_or_none()); }

void toggle_legend() {
  if (XYGraph* g = current_or_none()) g->legend_shown = g->legend_shown ? 0 : 1, redraw_graph(g);
}
void toggle_legend_samples() {
  if (XYGraph* g = current_or_none()) g->legend_samples = g->legend_samples ? 0 : 1, redraw_graph(g);
}
void toggle_legend_frame() {
  if (XYGraph* g = current_or_none()) g->legend_frame = g->legend_frame ? 0 : 1, redraw_graph(g);
}
void toggle_graph_fill() {
  if (XYGraph* g = current_or_none()) g->fill_shown = g->fill_shown ? 0 : 1, redraw_graph(g);
}

void place_legend() {
  XYGraph* g = current_or_none();
  if (!g) return;
  // Position 4: the user points at the legend's place in the view.
  if (g->legend_position == 4) pick_legend_place(g);
  redraw_graph(g);
}
