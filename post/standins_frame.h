// The graph and curve objects of the XY plots that the curve editor of the
// kernel uses. Until the XY plots are built, the stand-ins in
// standins_frame.cpp keep the curve in memory, draw nothing and say that
// drawing and editing are not available yet.
#pragma once

#include <string>
#include <vector>

struct XyCurve {
  std::string name;
  int id = -1;
  std::vector<float> x, y;
  float xmin = 0, xmax = 0, ymin = 0, ymax = 0;
};
struct XyGraph {
  std::string title, xlabel, ylabel;
  std::vector<XyCurve> curves;
};

// A graph with its title and axis labels; null when it cannot be made.
XyGraph* xy_graph_create(const char* title, const char* xlabel, const char* ylabel);
// Adds a curve (room for `reserve` points); 1, or 0 when it cannot be made.
int xy_graph_add_curve(XyGraph* graph, const char* name, int id, int count, const float* x,
                       const float* y, float xmin, float xmax, float ymin, float ymax, int reserve);
void xy_graph_draw(XyGraph* graph);
// Point operation in mode 0 or 1 on the first curve.
void xy_graph_point_op(XyGraph* graph, int mode);
// The two further editing operations (k 1 or 2) and the further graph operation.
void xy_graph_edit_op(XyGraph* graph, int k);
void xy_graph_extra_op(XyGraph* graph);
// Copies the first curve's points (at most `max`) and returns their number.
int xy_graph_get_points(const XyGraph* graph, float* x, float* y, int max);
void xy_graph_close(XyGraph* graph);

// The graph that the last xy_graph_create made while it is open (checks).
XyGraph* xy_graph_current();

// The fringe legend of the current levels (a banded legend of up to 30
// bands) with shading off.
void draw_contour_legend(const int& n, const float& maximum, const float& minimum);
