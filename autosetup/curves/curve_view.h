// The view of the curve editor's canvas: the window of data values shown,
// its mapping to pixels, the tick-step rule, fit, zoom and pan, and the
// view changes that follow curve operations and strain conversion. The
// edit state of the canvas lives beside it (curve_canvas.h).
#pragma once

#include "autosetup/framework/ce_containers.h"
#include "autosetup/framework/ce_values.h"

// The view and edit state of a curve canvas widget.
struct CurveViewState {
  // View window and the window saved at the last button press.
  double xmax = 1, ymax = 1, xmin = 0, ymin = 0;
  double saved_xmax = 1, saved_ymax = 1, saved_xmin = 0, saved_ymin = 0;
  // Tick steps and the steps of the last fit or window zoom.
  double xstep = 0.02, ystep = 0.02, xref_step = 0.02, yref_step = 0.02;
  // Tick origins and the last labelled ticks.
  double xorigin = 0, yorigin = 0, xlast_label = 0, ylast_label = 0;
  int xinterval = 10, yinterval = 10;
  // Widget geometry and the plot rectangle, window-relative pixels.
  int x = 0, y = 0, w = 0, h = 0;
  int left = 0, right = 0, bottom = 0, top = 0;
  int margin = 50;

  // Edit state.
  int current = -1;
  int show_all = 0;
  int long_cursor = 1;
  int list_selection = 0;
  int nearest_found = 0;
  int near_point = 0;
  int rubber_band = 0;
  int cursor_visible = 1;
  int preview = 0;
  int kind = 0;        // CurveKind
  int mode = -1;       // EditMode
  CePoint2d flc_reference;
  CePoint2d press_data, press_pixel, pointer_data, pointer_pixel;
  CePoint2d highlighted;
  CePoint2d neighbour_a, neighbour_b, neighbour_a_pixel, neighbour_b_pixel;
  char mode_name[16] = "";
};

// Strain measure of forming-limit curves shown by the editor: 1 true strain,
// 0 engineering strain in percent.
extern int true_strain_mode;

// Tick origin, label interval and step for the axis range [min, max]; false
// (interval 10, nothing else written) for a range below 1e-12 or above 1e10.
bool choose_axis_step(double min, double max, double& origin, int& interval, double& step);

// Plot rectangle from the widget geometry and the margin.
void compute_plot_rect(CurveViewState& v);
// Data values to pixels and back, in place, keeping fractions.
void data_to_pixel(const CurveViewState& v, CePoint2d& p);
void pixel_to_data(const CurveViewState& v, CePoint2d& p);
// The pixel position of a data point.
CePoint2d view_pixel(const CurveViewState& v, CePoint2d p);

// The start view of a curve kind.
void reset_view_for_kind(CurveViewState& v, int kind);
// Fits the window to the points of pts (CePoint2d pointers) and of the
// extra lists (shown clipboard curves; may be null / 0).
void fit_view_to_points(CurveViewState& v, const CePtrList& pts, const CePtrList* const* extra = nullptr,
                        int extra_count = 0);
// True when the list has points and all lie strictly inside the window.
bool points_inside_view(const CurveViewState& v, const CePtrList& pts);
// True when p lies on the border of the window.
bool point_on_view_border(const CurveViewState& v, const CePoint2d& p);
// True when p lies strictly inside the window or on its border.
bool point_shown_in_view(const CurveViewState& v, const CePoint2d& p);

// Zoom to the rectangle between the press and pointer data positions.
void zoom_view_to_rect(CurveViewState& v);
// Pan and drag zoom from the window saved at the press.
void pan_view(CurveViewState& v);
void zoom_view_by_drag(CurveViewState& v);
// Wheel zoom: amount <= 0 zooms in by one step, > 0 out.
void zoom_view_by_wheel(CurveViewState& v, int amount);
// View changes after curve operations: 3 mirror x, 33 mirror y, 4 exchange.
void apply_operation_to_view(CurveViewState& v, int operation);
// Rescales the view for a change of true_strain_mode.
void rescale_view_for_strain(CurveViewState& v);

// Drops the zeros right after the sign of every exponent and ends the text
// at its first ")".
void trim_exponent_zeros(char* text);
// "%.5g" with the leading zeros of an exponent removed (1e+005 -> 1e+5).
void format_g5(double value, char* out, int size);
// An axis label: "0.0" for magnitudes up to 1e-8, else format_g5.
void format_axis_label(double value, char* out, int size);
