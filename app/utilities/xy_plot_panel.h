// The XY-plot control panel that stays beside a shown graph until OK: the
// graph over the whole view or in a dragged window, erasing, listing, the
// option dialogs, the scale window with four sliders, deleting, the curve
// operations, copying curves into the load-curve store and saving them.
#pragma once

class Fl_Window;

// Runs the panel until its OK (the frame's run_xy_plot_panel).
void run_xy_plot_panel_dialog();
// Builds the panel (once while it exists) at the dialog column position.
Fl_Window* create_xy_plot_panel();

// The slider values of a data range [lo, hi]: three significant digits
// relative to the decimal exponent e, a value s standing for s x 10^(e-2).
struct SliderScale {
  int lo = 0, hi = 0, exponent = 0;
};
SliderScale axis_slider_scale(double lo, double hi);
// The current graph's slider values: x maximum, x minimum, y maximum,
// y minimum, the x and the y exponent.
void axis_slider_scales(int* values);
// The view value of a slider value with the exponent e.
double slider_view_value(int value, int exponent);

void reset_graph_window();
void toggle_graph_window();
// 1 automatic scale (the window controls inactive), 0 user window.
void set_scale_mode_widgets(int mode);

// The panel's targets, kept while the program runs: erase (0 curve screen,
// 1 model, 2 maker's label, 3 all), list (0 point, 1 curve, 2 graph),
// option (0 axis .. 4 legend), and the scale mode (1 automatic, 0 user).
struct XyPanelTargets {
  int erase = 0, list = 0, option = 0, scale_mode = 1;
};
extern XyPanelTargets XYPANELTARGETS;
