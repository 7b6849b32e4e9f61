// Stand-ins of the XY plots and the results display.
#include "post/standins_frame.h"

#include <algorithm>
#include <new>

#include "base/command_standins.h"
#include "graphics/neighbours.h"
#include "graphics/standins_display.h"
#include "model/fringe.h"
#include "model/part_neighbours.h"
#include "model/part_ops.h"

namespace {
XyGraph* g_current = nullptr;
}

XyGraph* xy_graph_current() { return g_current; }

XyGraph* xy_graph_create(const char* title, const char* xlabel, const char* ylabel) {
  XyGraph* g = new (std::nothrow) XyGraph;
  if (!g) return nullptr;
  g->title = title ? title : "";
  g->xlabel = xlabel ? xlabel : "";
  g->ylabel = ylabel ? ylabel : "";
  g_current = g;
  return g;
}

int xy_graph_add_curve(XyGraph* graph, const char* name, int id, int count, const float* x,
                               const float* y, float xmin, float xmax, float ymin, float ymax,
                               int reserve) {
  if (!graph) return 0;
  XyCurve c;
  c.name = name ? name : "";
  c.id = id;
  c.x.reserve(size_t(std::max(reserve, count)));
  c.y.reserve(size_t(std::max(reserve, count)));
  for (int i = 0; i < count; ++i) {
    c.x.push_back(x[i]);
    c.y.push_back(y[i]);
  }
  c.xmin = xmin, c.xmax = xmax, c.ymin = ymin, c.ymax = ymax;
  graph->curves.push_back(std::move(c));
  return 1;
}

// Nothing is drawn and no operation runs until the XY plots are built.
void xy_graph_draw(XyGraph*) { standin_command("xy_graph_draw"); }
void xy_graph_point_op(XyGraph*, int) { standin_command("xy_graph_point_op"); }
void xy_graph_edit_op(XyGraph*, int) { standin_command("xy_graph_edit_op"); }
void xy_graph_extra_op(XyGraph*) { standin_command("xy_graph_extra_op"); }
int xy_graph_get_points(const XyGraph* graph, float* x, float* y, int max) {
  if (!graph || graph->curves.empty()) return 0;
  const XyCurve& c = graph->curves.front();
  int n = std::min(int(c.x.size()), max);
  for (int i = 0; i < n; ++i) x[i] = c.x[i], y[i] = c.y[i];
  return n;
}
void xy_graph_close(XyGraph* graph) {
  if (graph == g_current) g_current = nullptr;
  delete graph;
}

void draw_contour_legend(const int&, const float&, const float&) {}

// Results display: no parts lack results while no results can be read.
int parts_lack_results() {
  standin_command("parts_lack_results");
  return 0;
}

// Result display: no result frames are shown, so nothing changes.
int RESVISCHANGED = 0;
void pause_result_display() {}
void resume_result_display() {}
int result_visibility_changed() { return 0; }
void store_result_visibility() {}
int RESFRAMEON = 0;
// The result list follows the element order.
int fringe_result_position(int e) { return e; }

// Results display: no frames, so no legend or fit.
int FRAMESON = 0;
int FRAMEMODE = 1;
int FRAMEBASE = 0;
void rebuild_legend() {}
void fit_result_model() {}

// XY plots: no recording of postings.
int RECORDFLAG = 0;
int record_posting(int, int) { return 1; }
// No plot layout exists.
int plot_layout_active() { return 0; }
