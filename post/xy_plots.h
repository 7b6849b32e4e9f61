// The XY plots: the manager of the graphs on the screen (CURVEMANAGER), its
// graphs and their curves, and the services that the load-curve command,
// the XY-plot control panel and its option dialogs call on them. Drawing a
// graph goes through draw_graph_structures (post/standins_xyplot.cpp until
// the graph drawing is built); the data, picking bookkeeping, copying into
// the load-curve store and saving to a curve file are here.
#pragma once

#include <memory>
#include <string>
#include <vector>

struct XYGraph;

struct XYCurve {
  std::string name;         // at most 76 characters
  int id = -1;              // the number of the curve it shows, -1 none
  std::vector<float> x, y;  // the points; point count = x.size()
  int colour = 1;           // colour index 1..15
  int line_style = 1;       // 1 solid, 2 dashed, 3 dotted, 4 dotted dashed
  int marker = 0;           // 1 markers drawn
  int marker_symbol = 1;    // 1..17
  int marker_colour = 2;
  int marker_interval = 5;
  float marker_size = 0.1f;
  int highlighted = 0;      // drawn in colour 15, its colour kept in saved_colour
  int saved_colour = 1;
  XYGraph* graph = nullptr;  // the owning graph
  int count() const { return int(x.size()); }
};

struct XYGraph {
  int structure = 0;             // graphics structure number
  std::string title;             // at most 76 characters
  std::vector<XYCurve*> curves;  // owned by CURVEMANAGER
  int viewport[4] = {0, 0, 0, 0};           // x, y, width, height in view pixels
  float range[4] = {0, 0, 1, 1};            // data range: x min, y min, x max, y max
  float window[4] = {0, 0, 1, 1};           // view window, same order
  int scale_mode = 0;                       // 0 data range, 2 user window
  int rebuild = 0;
  int in_window = 0;                        // 1 shown in a window of its own
  int title_position = 2;                   // 0 off, 1 bottom, 2 top
  int title_colour = 1;
  float title_size = 1.0f;
  int fill_colour = 1, fill_shown = 0;
  int grid_shown = 0, grid_colour = 1, grid_style = 1;
  int log_x = 0, log_y = 0;
  int axis_colour = 1;
  float axis_text_size[2] = {0.1f, 0.1f};
  std::string x_title, y_title;  // at most 75 characters each
  int legend_shown = 1, legend_samples = 1, legend_frame = 1;
  int legend_frame_colour = 1;
  int legend_position = 1;       // 0 upper left .. 3 lower right, 4 placed by the user
  std::string x_format = "%10.3E", y_format = "%10.3E";  // at most 19 characters each
};

struct CurveManager {
  int view_width = 0, view_height = 0;  // pixels of the graphics view
  int in_window = 0;                    // graph-in-window mode
  XYGraph* current = nullptr;
  std::vector<std::unique_ptr<XYGraph>> graphs;
  std::vector<std::unique_ptr<XYCurve>> curves;  // all curves of all graphs
};
extern CurveManager CURVEMANAGER;

// Section-curve mode of the XY plots (1: the control panel says so).
extern int XYSECTMODE;

// A new graph made current (title and axis titles); null when it cannot be
// made.
XYGraph* xy_graph_create(const char* title, const char* xtitle, const char* ytitle);
// Adds a curve of count points; the graph's data range and view window grow
// to hold xmin..xmax and ymin..ymax. 1, or 0 when it cannot be made.
int xy_graph_add_curve(XYGraph* graph, const char* name, int id, int count, const float* x,
                       const float* y, float xmin, float xmax, float ymin, float ymax, int reserve);
// Copies the first curve's points (at most `max`) and returns their number.
int xy_graph_get_points(const XYGraph* graph, float* x, float* y, int max);
// Removes the graph and its curves (the current graph becomes none).
void xy_graph_close(XYGraph* graph);
XYGraph* xy_graph_current();
// Point operation in mode 0 or 1 on the first curve, the two further editing
// operations (k 1 or 2) and the further graph operation of the kernel's
// curve editor.
void xy_graph_point_op(XYGraph* graph, int mode);
void xy_graph_edit_op(XYGraph* graph, int k);
void xy_graph_extra_op(XYGraph* graph);

// Draws n point sets (counts[i] points of xs[i], ys[i]; colour index,
// label of 28 characters each) with axis titles of 24 characters and a
// title in a graph of the view, then runs the XY-plot control panel. The
// data range is range (x min, x max, y min, y max) when given, else that of
// the points; ids, when given, are the numbers of the curves shown (kept
// when they are saved).
void show_graph(int n, const int* counts, const float* const* xs, const float* const* ys, const int* colours,
                const char* labels, const char* xtitle, const char* ytitle, const char* title,
                const float* range = nullptr, const int* ids = nullptr);

// Recomputes the range of the current graph's first curve and redraws the
// graph; message 100439 when there is no graph.
void refresh_plot_curve();
// Rebuilds and posts the graph's structures and redraws the view.
void redraw_graph(XYGraph* graph);
void highlight_curve(XYGraph* graph, XYCurve* curve);
void unhighlight_curve(XYGraph* graph, XYCurve* curve);
// The rectangle of the view (x, y from the top, width, height) the graph
// is drawn in.
void graph_frame(const XYGraph* graph, int* frame);
// The curve drawn nearest to the view pixel (y from the top), within a few
// pixels; null when none.
XYCurve* find_curve_at(int x, int y);

void erase_graphs();
void erase_model_display();
void erase_maker_label();
void erase_all_displays();
void list_picked_points();
void list_picked_curves();
void list_graph();
void delete_picked_curves();
void store_picked_curves();
void save_picked_curves();
// Writes the curves to a keyword curve file (*DEFINE_CURVE cards with
// "$CURVENAME" lines); false when the file cannot be written.
bool write_curve_file(const char* path, XYCurve* const* curves, int n);

// The graph-option services of the option dialogs, on the current graph.
void set_grid_colour();
void apply_grid_style();
void toggle_grid();
void apply_axis_text_size();
void redraw_axes();
void toggle_legend();
void toggle_legend_samples();
void toggle_legend_frame();
void place_legend();
void layout_title();
void toggle_graph_fill();

// The curve algebra and the curve operations on picked curves: the number
// of curves made or changed, 0 when nothing was picked.
int curve_arithmetic(int operation);
int negate_curves();
int copy_curves();
int switch_curves_xy();
int translate_curves();
int differentiate_curves();
int integrate_curves();
int resultant_curves();
int cross_plot_curves();
int scale_curves();
